#pragma once

#include "consignes.h"
#include "ecoute.h"
#include "etat.h"
#include "hasard.h"
#include "horloge.h"
#include "operations.h"

#include <QLocale>

// Successful weighings per minute over a series' seconds, cut (not rounded) to hundredths; 0 when no time has
// passed or the clock was set back.
double rendementParMinute(std::int32_t reussies, std::int64_t secondes);

// The handlers of the weighing exercise. The window calls them, one event at a time, and they show
// their results through the window's controls. The exercise alone knows where each weight lies and how
// far the series has gone: the window asks it.
class Exercice {
public:
    Exercice(OperationsFenetre& fenetre, const Horloge& horloge, Hasard& hasard, QLocale locale = QLocale());

    const EtatExercice& etat() const { return etat_; }

    // Who hears of each series and answer; nobody until set (the exercise then keeps nothing of them).
    void definirEcoute(EcouteExercice* ecoute) { ecoute_ = ecoute; }

    // What the teacher set for the class, before the first start: a fixed maximum hides "Changer", a hidden
    // chronometer hides it and the yield, and a series length ends each series after that many right answers.
    void definirConsignes(const Consignes& consignes);
    const Consignes& consignes() const { return consignes_; }

    // The box that ends a series of a set length, in French: its right answers, its errors and, unless the
    // chronometer is hidden, its duration.
    static QString bilanSerie(std::int32_t reussies, std::int32_t erreurs, std::optional<std::int64_t> secondes);

    // Whether the pupil sees a weight at this place, boite(i) or baim(i), and may move it: on the plate
    // whenever it lies there, in the box while a package is being weighed (the box is shown only then).
    bool poidsPresent(Controle place) const;

    void Command1_Click();
    void boite_Click(int i);
    void baim_Click(int i);
    void Verif();
    void Timer1_Timer();
    void Command2_Click();
    void maxi_Click();

private:
    int sommeSurPlateau() const;
    QList<int> massesSurPlateau() const;
    void demanderReponse();
    void direReponse(const QString& reponse, bool juste);
    void terminerSerie();

    OperationsFenetre& fenetre_;
    const Horloge& horloge_;
    Hasard& hasard_;
    QLocale locale_;
    EtatExercice etat_;
    Consignes consignes_;
    EcouteExercice* ecoute_ = nullptr;
    std::int64_t debutPesee_ = 0; // local date-time of the current weighing's start, in seconds
};
