#pragma once

#include <cstdint>

struct Couleur {
    std::uint8_t rouge = 0;
    std::uint8_t vert = 0;
    std::uint8_t bleu = 0;

    friend bool operator==(const Couleur&, const Couleur&) = default;
};

// Every colour of the window, once: the exercise's verdicts and the window's definition take them from here.
namespace couleurs {
inline constexpr Couleur blanc { 255, 255, 255 };
inline constexpr Couleur noir { 0, 0, 0 };
inline constexpr Couleur vert { 0, 255, 0 };
inline constexpr Couleur rouge { 255, 0, 0 };
inline constexpr Couleur jaune { 255, 255, 0 };
inline constexpr Couleur vertFonce { 0, 128, 0 };
inline constexpr Couleur marine { 0, 0, 128 };
// Each fixed text stands out from its fixed background by at least 4.5 to 1 in luminance, the contrast a
// pupil with low vision needs: so the red on white is a shade darker than pure red, and the reds on the
// black plates a shade lighter than a dark red.
inline constexpr Couleur rougeSurBlanc { 228, 0, 0 };
inline constexpr Couleur briqueSurNoir { 216, 72, 0 };
inline constexpr Couleur rougeSurNoir { 240, 0, 0 };
} // namespace couleurs
