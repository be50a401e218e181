#pragma once

#include "controles.h"

#include <QString>

#include <cstdint>

struct Couleur {
    std::uint8_t rouge = 0;
    std::uint8_t vert = 0;
    std::uint8_t bleu = 0;

    friend bool operator==(const Couleur&, const Couleur&) = default;
};

namespace couleurs {
inline constexpr Couleur blanc { 255, 255, 255 };
inline constexpr Couleur vert { 0, 255, 0 };
inline constexpr Couleur rouge { 255, 0, 0 };
inline constexpr Couleur jaune { 255, 255, 0 };
}

enum class Icone { Aucune, Exclamation };

// Where an input box opens: where the platform puts it, or in the screen's top-left corner (the
// answer box, so that the pupil can still see the plate and may move it aside).
enum class Placement { ParDefaut, CoinEcran };

// The operations on the window's controls. Each acts at once. Texts are the program's own: a line
// break inside a message is the pair line feed, carriage return, and the window shows it as one.
class OperationsFenetre {
public:
    virtual ~OperationsFenetre() = default;

    virtual void definirLegende(Controle bouton, const QString& legende) = 0;
    virtual void montrer(Controle c, bool visible) = 0;
    virtual void mettrePremierDansTabulation(Controle bouton) = 0;

    // A picture is handed over by sharing: both controls show the same picture afterwards.
    virtual void donnerImage(Controle cible, Controle source) = 0;
    virtual void effacerImage(Controle c) = 0;

    virtual void definirHaut(Controle c, int twips) = 0;
    virtual void definirFond(Controle c, Couleur couleur) = 0;
    virtual void definirInfobulle(Controle c, const QString& texte) = 0;
    virtual void definirTexte(Controle c, const QString& texte) = 0;
    virtual void definirCouleurTexte(Controle c, Couleur couleur) = 0;

    virtual void activerMinuterie(bool active) = 0;

    // Modal boxes: they return when closed. The input box returns the text typed, or the empty text
    // when the user cancels or closes it.
    virtual QString demanderTexte(
        const QString& invite, const QString& titre, const QString& propose, Placement placement)
        = 0;
    virtual void afficherMessage(const QString& texte, const QString& titre, Icone icone) = 0;
};
