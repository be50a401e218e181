#pragma once

#include "controles.h"

#include "couleurs.h"

#include <QLatin1String>
#include <QString>

// A line break inside a message of the program: line feed, then carriage return. The window shows it as one.
inline constexpr QLatin1String sautDeLigne("\n\r");

enum class Icone { Aucune, Exclamation };

// Where an input box opens: where the platform puts it, or in the screen's top-left corner (the
// answer box, so that the pupil can still see the plate and may move it aside).
enum class Placement { ParDefaut, CoinEcran };

// The operations on the window's controls. Each acts at once on what the window shows, and on nothing else:
// the window never calls the exercise back from inside them. Where the focus goes and what a screen reader is
// told of the weights follow once the handler that made the changes has returned to the window, or has opened
// a box (which runs the event loop while the handler waits at a point where the state is whole). Texts are
// the program's own, with sautDeLigne for a line break.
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
