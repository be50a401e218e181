#pragma once

#include "fenetre.h"
#include "horloge_reglable.h"
#include "tirage_fixe.h"

#include <QPoint>
#include <QTest>
#include <QWidget>
#include <QWindow>

// The real window with a known package: r = (paquet - 0.5) / 1000 draws that package under the default maximum.
struct BancFenetre {
    explicit BancFenetre(int paquet = 1000)
        : hasard((paquet - 0.5) / 1000)
    {
    }

    HorlogeReglable horloge;
    TirageFixe hasard;
    FenetrePesarine fenetre { horloge, hasard };

    template <typename T = QWidget>
    T* w(Controle c) const
    {
        return qobject_cast<T*>(fenetre.widget(c));
    }

    // A real click, delivered to the window like the mouse's: whatever stands in front receives it.
    void cliquerAuMilieu(Controle c) const
    {
        QWidget* cible = fenetre.widget(c);
        const QPoint point = cible->mapTo(&fenetre, cible->rect().center());
        QTest::mouseClick(fenetre.windowHandle(), Qt::LeftButton, {}, point);
    }
};
