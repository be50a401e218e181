#pragma once

// La Pesarine is made of three parts:
//  - the exercise (this folder): the state EtatExercice and the handlers that move it on, written
//    against the abstract operations of operations.h, so that it never sees a widget;
//  - the window (window/): the control table, the widgets built from it, and the implementation
//    of these operations with Qt; it forwards every click and tick to the exercise;
//  - the pictures (pictures/): the drawings, embedded in the executable as resources.
// Data flows one way: an event reaches the window, the window calls a handler of Exercice, and the
// handler changes the state and tells the window what to show through OperationsFenetre. The window
// asks the exercise, never its own widgets, where each weight lies and how far the series has gone.

#include "etat.h"

#include <cstddef>
#include <string_view>

// What a control is, which tells what can be asked of it.
enum class Genre {
    Bouton, // picture button: icon above caption
    Texte, // single-line text display, written by the program only
    Etiquette, // fixed text
    Image, // picture stretched to its rectangle
    Poids, // a place where a weight may stand, in the box or on the plate: a click on it moves the weight
    Cellule, // small picture box: picture unscaled from its top-left corner, on a background colour
    Porteur, // picture holder, never shown
    Cadre, // outlined frame with rounded corners, taking no clicks
};

// Every control of the window, once: its name, its kind and its number of elements (1, or one per
// weight for the arrays boite, baim and Picture2, which take the weight index 0 to 11). The names,
// the constants below and what the tests' fake window knows of each control all come from here; the
// window's definition gives each exactly one row, which its build checks. Adding a control: its row here,
// its row in window/definition.cpp, and for a button its click in window/fenetre.cpp; the build insists on
// each.
// clang-format off
#define PESARINE_CONTROLES(X) \
    X(Command1, Bouton, 1)              /* "Démarrer", then "Continuer" */ \
    X(Command2, Bouton, 1)              /* Stop: ends the series */ \
    X(maxi, Bouton, 1)                  /* "Changer": asks for the maximum mass */ \
    X(Text1, Texte, 1)                  /* the message line: the verdict of each move */ \
    X(Text2, Texte, 1)                  /* the maximum mass of a package */ \
    X(pesees, Texte, 1)                 /* weighings answered right in this series */ \
    X(Err, Texte, 1)                    /* wrong answers in this series */ \
    X(tempo, Texte, 1)                  /* the chronometer */ \
    X(rend, Texte, 1)                   /* the yield, weighings per minute */ \
    X(Image1, Image, 1)                 /* the scale, showing its verdict */ \
    X(Image2, Image, 1)                 /* the plate's background */ \
    X(Image3, Image, 1)                 /* the package on the left pan */ \
    X(boite, Poids, nombrePoids)        /* each weight's place in the box */ \
    X(baim, Poids, nombrePoids)         /* each weight's place on the plate */ \
    X(Picture2, Cellule, nombrePoids)   /* each weight's small mark on the right pan */ \
    X(trop, Porteur, 1)                 /* scale picture: too heavy */ \
    X(manque, Porteur, 1)               /* scale picture: too light */ \
    X(equilibre, Porteur, 1)            /* scale picture: level */ \
    X(mini, Porteur, 1)                 /* the small weight that Picture2 shows */ \
    X(Label1, Etiquette, 1)             /* names pesees */ \
    X(Label2, Etiquette, 1)             /* names Err */ \
    X(Label3, Etiquette, 1)             /* names tempo */ \
    X(Label4, Etiquette, 1)             /* names rend */ \
    X(Label5, Etiquette, 1)             /* the author's initials, on the scale */ \
    X(Label6, Etiquette, 1)             /* the year, on the scale */ \
    X(Label7, Etiquette, 1)             /* the maker's mark, on the scale */ \
    X(Label8, Etiquette, 1)             /* names Text2 */ \
    X(Shape1, Cadre, 1)                 /* the frame around the working area */
// clang-format on

enum class Nom {
#define PESARINE_ENUMERATEUR(nom, genre, elements) nom,
    PESARINE_CONTROLES(PESARINE_ENUMERATEUR)
#undef PESARINE_ENUMERATEUR
};

// What the table says of one control.
struct FicheControle {
    std::string_view nom;
    Genre genre;
    int elements;
};

inline constexpr FicheControle fiches[] = {
#define PESARINE_FICHE(nom, genre, elements) { #nom, Genre::genre, elements },
    PESARINE_CONTROLES(PESARINE_FICHE)
#undef PESARINE_FICHE
};

inline constexpr std::size_t nombreNoms = std::size(fiches);

constexpr const FicheControle& fiche(Nom nom) { return fiches[static_cast<std::size_t>(nom)]; }

// One control of the window: a single control, or one element of an array.
struct Controle {
    Nom nom;
    int index = -1; // the weight index for an element of an array, -1 otherwise

    friend bool operator==(const Controle&, const Controle&) = default;
};

constexpr Genre genreDe(Controle c) { return fiche(c.nom).genre; }

// Whether the control exists: a single control without an index, an array's element with one in range.
constexpr bool existe(Controle c)
{
    const int n = fiche(c.nom).elements;
    return n == 1 ? c.index == -1 : c.index >= 0 && c.index < n;
}

// A control is named as in the window's definition: Command1 is a control, boite(3) one element of
// an array.
template <int elements>
struct Designation {
    Nom nom;
    constexpr Controle operator()(int index) const requires(elements > 1) { return { nom, index }; }
    constexpr operator Controle() const requires(elements == 1) { return { nom }; }
};

namespace controles {
#define PESARINE_CONSTANTE(nom, genre, elements) inline constexpr Designation<elements> nom { Nom::nom };
PESARINE_CONTROLES(PESARINE_CONSTANTE)
#undef PESARINE_CONSTANTE
} // namespace controles
