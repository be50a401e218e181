#pragma once

#include "controles.h"

#include <QObject>

#include <array>
#include <map>
#include <vector>

class Exercice;
class PlacePoids;
class QWidget;

// How the keyboard moves the focus in the window. Tab follows the buttons and the displays in their tab
// order; the weights that the exercise says stand on view take the focus too, in two groups, the box and
// the plate, which join the chain after the start button: Tab reaches one weight of each group, the one
// the pupil was last on, and the arrows, Home and End move inside the group by the weights' places on
// the screen. Space, Return and Enter on a weight move it. After each change of the window the focus
// goes where the pupil will want it next, and never to nothing.
class Navigation : public QObject {
    Q_OBJECT

public:
    Navigation(QWidget* fenetre, const Exercice& exercice);

    // A weight's place, as the window creates it: from then on its keys come here.
    void ajouterPoids(PlacePoids* place, Controle c);
    // The buttons and the displays, in tab order; the weights follow `depart`.
    void definirTabulation(std::vector<QWidget*> tabulation, QWidget* depart);
    void mettrePremier(QWidget* w);

    // Tab or Shift+Tab from the focused widget; false when the focus is not in the chain.
    bool tabuler(bool suivant);

    // The window changed: the weights that Tab reaches are chosen again, and the focus leaves a place
    // whose weight has just gone, perhaps for a box that opens at once, so that the mark never stays
    // around an empty place behind the box.
    void apresChangement();
    // The focus came to a widget, whichever way: Tab comes back to that weight.
    void retenir(QWidget* focus);

    void focusSurPoids(Controle poids);
    // The weight moved: the focus goes on to the nearest weight left in the same group.
    bool focusVersVoisin(Controle poids);

Q_SIGNALS:
    // The focus may have moved where the toolkit does not tell of it (outside the active window).
    void focusAMarquer();

protected:
    bool eventFilter(QObject* objet, QEvent* event) override;

private:
    bool prendLeFocus(Controle poids) const;
    QWidget* place(Controle poids) const;
    int& courant(Nom groupe) { return groupe == Nom::boite ? courantBoite_ : courantPlateau_; }
    void choisirPoidsAtteints();
    void appliquerTabulation();
    // The weight of the same group that an arrow key reaches, by their places on the screen; -1 for none.
    int voisinALEcran(Controle depuis, int fleche) const;

    QWidget* fenetre_;
    const Exercice& exercice_;
    std::array<PlacePoids*, nombrePoids> boite_ {};
    std::array<PlacePoids*, nombrePoids> baim_ {};
    std::map<const QObject*, Controle> poids_; // each place's weight, found by its widget
    std::vector<QWidget*> tabulation_; // widgets that take the focus, in tab order
    std::vector<QWidget*> chaine_; // the same with the weights, in the order that Tab follows
    QWidget* depart_ = nullptr;
    int courantBoite_ = 0; // the weight of each group that Tab reaches
    int courantPlateau_ = 0;
};
