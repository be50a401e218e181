#pragma once

#include "exercice.h"
#include "fausse_fenetre.h"
#include "horloge_reglable.h"
#include "tirage_fixe.h"

#include <QList>
#include <QTest>

#include <cstdint>

// The exercise on a window that keeps what it shows, with a clock and a draw that the test sets, in a French
// locale. An input box that the test did not script fails the running test, not the whole program: it is
// answered so that the handler can end (the package's mass, or a maximum in range), and the other tests run.
struct BancExercice {
    // A present-day local date, in seconds.
    static constexpr std::int64_t aujourdhui = std::int64_t { 20000 } * 86400 + 9 * 3600;

    explicit BancExercice(std::int64_t depart = aujourdhui)
        : horloge(depart)
    {
        fenetre.horsScript = [this](const Demande& d) {
            QTest::qFail(
                qPrintable(QStringLiteral("input box \"%1\" opened with no answer left in the script").arg(d.titre)),
                __FILE__, __LINE__);
            return d.placement == Placement::CoinEcran ? QString::number(exercice.etat().paquet)
                                                       : QStringLiteral("1000");
        };
    }

    FausseFenetre fenetre;
    HorlogeReglable horloge;
    TirageFixe hasard;
    Exercice exercice { fenetre, horloge, hasard, QLocale(QLocale::French, QLocale::France) };

    // Starts a weighing whose package weighs `paquet` under a maximum of 1000.
    void demarrer(int paquet)
    {
        hasard.r = (paquet - 0.5) / 1000.0;
        exercice.Command1_Click();
    }

    void poser(const QList<int>& poids)
    {
        for (int i : poids)
            exercice.boite_Click(i);
    }

    const EtatExercice& etat() const { return exercice.etat(); }
};
