#pragma once

#include "controles.h"
#include "couleurs.h"

#include <array>

// What the scale says of the plate against the package.
enum class Verdict { Trop, Manque, Equilibre };

// How the window shows each verdict: the scale's picture, the heights of the two pans, the colour behind the
// small weights on the right pan, and the message line.
//
// The pans are drawn apart from the scale's picture: the package (Image3) stands on the left pan and the
// small weights (Picture2) on the right one, and both move with the beam. Their tops are in twips from the
// window's top: the package at 1240 and the weights at 1610 when the scale is level; with too much weight
// on the plate the right pan sinks (1990) and the package rises (930); with too little the right pan rises
// (1410) and the package sinks (1470).
struct AspectVerdict {
    Verdict verdict;
    Controle image; // the picture that Image1 takes: trop, manque or equilibre
    int hautPaquet; // Image3's top, twips
    int hautCellules; // every Picture2's top, twips
    Couleur fondCellules;
    const char* message; // the message line, UTF-8; a screen reader names the scale after it too
    Couleur couleurMessage;
};

// clang-format off
inline constexpr std::array<AspectVerdict, 3> aspectsVerdicts { {
    { Verdict::Trop,      controles::trop,      930,  1990, couleurs::blanc, "Il y a trop de poids.",      couleurs::rouge },
    { Verdict::Manque,    controles::manque,    1470, 1410, couleurs::blanc, "Il manque du poids.",        couleurs::jaune },
    { Verdict::Equilibre, controles::equilibre, 1240, 1610, couleurs::vert,  "La balance est équilibrée.", couleurs::vert },
} };
// clang-format on

constexpr const AspectVerdict& aspect(Verdict v) { return aspectsVerdicts[static_cast<std::size_t>(v)]; }

static_assert(aspect(Verdict::Trop).verdict == Verdict::Trop && aspect(Verdict::Manque).verdict == Verdict::Manque
        && aspect(Verdict::Equilibre).verdict == Verdict::Equilibre,
    "the verdicts' table follows the enumeration's order");
