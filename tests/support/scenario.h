#pragma once

#include <QObject>
#include <QPointer>
#include <QTimer>
#include <QWidget>

#include <functional>
#include <vector>

// Answers the modal boxes as they open, one step each, in order. A click that opens a box does not
// return until the box is closed, so the steps are given before the click.
//
// A box of another kind than the next step expects fails the running test: the scenario closes it
// and keeps the step for the box it was written for, so the test goes on and ends with its failure.
// A second one in the same scenario ends the program, as the watchdog does: a window that opens a
// box again each time one is closed would otherwise never let the click return.
class Scenario : public QObject {
public:
    using Etape = std::function<void(QWidget* boite)>;

    Scenario();

    template <typename Boite>
    Scenario& puis(std::function<void(Boite*)> etape)
    {
        etapes_.push_back(
            { &Boite::staticMetaObject, [etape](QWidget* ouverte) { etape(static_cast<Boite*>(ouverte)); } });
        return *this;
    }

    // Every step has run.
    bool fini() const { return etapes_.empty(); }

private:
    struct EtapePrevue {
        const QMetaObject* genre; // the kind of box the step is for
        Etape action;
    };

    void repondre();

    QTimer veille_;
    QPointer<QWidget> enCours_;
    std::vector<EtapePrevue> etapes_;
    int boitesInattendues_ = 0;
};
