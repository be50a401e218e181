#pragma once

#include <QImage>
#include <QString>

// What two pictures of the same thing may differ by.
enum class Tolerance {
    // Nothing: the same size, format, palette and pixels.
    Aucune,
    // The smoothing of letters' edges, as another FreeType and another hinting draw them (comparaison_images.cpp
    // gives the rule); a control moved by two pixels or more, missing or recoloured still differs.
    LissageDesLettres,
};

struct Comparaison {
    bool memes = false;
    // What differs and where, for a person; empty when the pictures are the same.
    QString ecart;
    // Pixels that differ at all, and those of them that the tolerance lets pass.
    qsizetype differents = 0;
    qsizetype toleres = 0;
};

// Compares two pictures as pictures, whatever the bytes of their files. An indexed picture must keep its palette
// and its indices, whatever the tolerance, since the window hands the palette's transparent entry to the toolkit.
Comparaison comparerImages(const QImage& attendue, const QImage& obtenue, Tolerance tolerance = Tolerance::Aucune);
