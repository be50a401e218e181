#pragma once

#include "application.h"
#include "banc_fenetre.h"

#include <QApplication>
#include <QFont>
#include <QLineEdit>
#include <QString>

// The weighing that the committed screenshot (data/capture.png) shows: the real window with a 437 g package, a
// weighing started, 435 g on the plate and 1 min 23 s on the chronometer. capturer_fenetre grabs it on the offscreen
// platform; the Wayland test grabs it on a compositor and compares.
namespace pesee_capturee {

inline constexpr int paquet = 437;

// The menu bar follows the desktop's font: here a Linux desktop's, the toolkit's default size of the program's own
// family, which every machine has once the program has registered it (on Windows the program sets it itself).
inline void prendreLaPolice()
{
    QApplication::setFont(QFont(QString::fromLatin1(familleDesControles), pointsDuBureau));
}

// Shows the window of `banc` (built with `paquet`) and plays the weighing. Empty when the window shows it, else what
// it shows instead.
inline QString jouer(BancFenetre& banc)
{
    using namespace controles;
    banc.fenetre.show();
    if (!QTest::qWaitForWindowExposed(&banc.fenetre))
        return QStringLiteral("the window was not shown");
    banc.cliquerAuMilieu(Command1);
    // 200 + 100 + 100 + 20 + 10 + 5 = 435 g: two grams missing.
    for (int i : { 1, 2, 3, 5, 6, 8 })
        banc.cliquerAuMilieu(boite(i));

    banc.horloge.secondes += 83;
    const bool tic
        = QTest::qWaitFor([&] { return banc.w<QLineEdit>(tempo)->text() == QLatin1String("00:01:23"); }, 5000);
    if (!tic || banc.w<QLineEdit>(Text1)->text() != QLatin1String("Il manque du poids."))
        return QStringLiteral("not the weighing expected: message line \"%1\", chronometer \"%2\"")
            .arg(banc.w<QLineEdit>(Text1)->text(), banc.w<QLineEdit>(tempo)->text());
    return {};
}

} // namespace pesee_capturee
