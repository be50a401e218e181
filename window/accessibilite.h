#pragma once

#include "controles.h"

#include <QString>
#include <QWidget>

struct DefinitionControle;

// What a screen reader hears, all in one place.
//
// Each control is named once, when the window is built (nommerControle): a button by its caption, or
// by the name the definition gives one that shows none; a text display by its tooltip, and its label
// beside it says what it counts; a picture that shows no text by its tooltip or by its given name.
// After that, three rules follow the exercise:
//  - a weight is named by its mass and its place ("500 grammes, dans la boîte"), each time the
//    exercise gives it its tooltip (nommerPoids);
//  - the scale takes the name of the verdict picture that it is given (nommerBalance);
//  - the message line's verdict is announced each time it is written, even when it says the same as
//    before (Annonce).
// So after a move the pupil hears, in this order: the weight that the focus goes on to (the toolkit
// tells of the new focus with that weight's name), then the verdict, which the announcement speaks
// whatever has the focus. An empty place of a weight is hidden from screen readers and cannot be
// pressed; a place that holds a weight is a button, which a screen reader presses as a click.

// Installs the accessible interfaces of the program's own widgets (the images, the places of the
// weights, the displays, the announcement).
void installerAccessibilite();

// The name that the window gives a control when it is built; a label is given the display it names.
void nommerControle(QWidget* w, const DefinitionControle& d, QWidget* champ);

// A weight's place, named from the weight's tooltip: its mass and where it stands.
void nommerPoids(QWidget* place, Controle c, const QString& infobulle);

// The scale, named as the verdict picture that it now shows.
void nommerBalance(QWidget* balance, const QWidget* verdict);

// Says a short text to a screen reader each time it is given one, whatever has the focus: the window
// tells the verdict through it after every move. It shows nothing on the screen. It stands in a
// status bar of its own, equally unseen, for a screen reader speaks a message of a status bar without
// saying "notification" before each verdict.
class Annonce : public QWidget {
    Q_OBJECT

public:
    explicit Annonce(QWidget* parent = nullptr);

    void annoncer(const QString& texte);
};

class BarreAnnonces : public QWidget {
    Q_OBJECT

public:
    explicit BarreAnnonces(QWidget* parent = nullptr);
};
