#pragma once

#include "application.h"
#include "fenetre.h"
#include "hasard.h"
#include "horloge.h"

class QApplication;

// The program as its entry starts it: the toolkit given the program's faces, identity and French texts, then the
// system's clock and random source, and the main window, not yet shown. The start-up benchmark starts it the same
// way.
class Programme {
public:
    explicit Programme(QApplication& application);

    FenetrePesarine& fenetre() { return fenetre_; }

private:
    // Runs before the members below are built: the window needs the faces and the identity.
    struct Preparation {
        explicit Preparation(QApplication& application);
    };

    Preparation preparation_;
    HorlogeSysteme horloge_;
    HasardSysteme hasard_;
    FenetrePesarine fenetre_;
};
