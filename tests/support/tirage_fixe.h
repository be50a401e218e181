#pragma once

#include "hasard.h"

#include <QString>
#include <QStringList>

// Draws the value the test set, every time. It writes its calls down, "reamorcer" and "tirer", in
// their order: a draw made before the reseed would come from the last seed, the same package at
// every start of the program.
class TirageFixe final : public Hasard {
public:
    explicit TirageFixe(double valeur = 0.0)
        : r(valeur)
    {
    }

    void reamorcer() override { appels << QStringLiteral("reamorcer"); }
    double tirer() override
    {
        appels << QStringLiteral("tirer");
        return r;
    }

    // What every draw returns; the test may change it between two starts.
    double r;
    QStringList appels;
};
