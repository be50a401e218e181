#pragma once

#include "application.h"
#include "fenetre.h"
#include "hasard.h"
#include "horloge.h"
#include "ligne_commande.h"

#include <QSettings>

#include <memory>

class EcouteJournal;
class FenetreEnseignant;
class Journal;
class QApplication;

// The program as its entry starts it: the toolkit given the program's faces, identity and French texts, the
// system's clock and random source, then what the command line asks. The start-up benchmark starts it the same way.
//
// Without a class, the exercise's window opens and nothing else runs: no file is read or written, no setting kept.
// With one (--classe, or set for the account or the computer), the pupil first says who plays, from the class list,
// and the journal keeps each answer of a pupil of the list; a guest plays as without a class, save that the teacher's
// presets (reglages.ini) hold for everyone of the class. With --enseignant, the
// teacher's window opens instead, on the class set for this computer or given on the command line, if any.
class Programme {
public:
    Programme(QApplication& application, LigneCommande ligne);
    ~Programme();

    // Opens the window the command line asks for; false when nothing is left to open (the pupil closed the box
    // that asks who plays), and the program then ends.
    bool ouvrir();

    // The exercise's window, or the teacher's, once open.
    FenetrePesarine* fenetre() const { return fenetre_.get(); }
    FenetreEnseignant* enseignant() const { return enseignant_.get(); }

private:
    // Runs before the members below are built: the windows need the faces and the identity.
    struct Preparation {
        explicit Preparation(QApplication& application);
    };

    // The settings of the account or of the computer, where a class may be set for them.
    static std::unique_ptr<QSettings> reglages(QSettings::Scope portee);
    bool ouvrirExercice();
    bool ouvrirEnseignant();
    // The class folder this run plays for: the command line's, the account's, the computer's; empty for none.
    QString dossierClasse() const;

    Preparation preparation_;
    LigneCommande ligne_;
    HorlogeSysteme horloge_;
    HasardSysteme hasard_ { horloge_ };
    // The class's common series: every pupil draws the packages from its code instead of the clock.
    std::unique_ptr<HasardCode> hasardCode_;
    // In this order, so that the window goes first and the journal last: the window tells nothing more once the
    // journal is gone, and the journal delivers its last rows as it goes.
    std::unique_ptr<Journal> journal_;
    std::unique_ptr<EcouteJournal> ecoute_;
    std::unique_ptr<FenetrePesarine> fenetre_;
    // The teacher's window keeps the account's settings, where "Utiliser cette classe sur cet ordinateur" writes.
    std::unique_ptr<QSettings> compte_;
    std::unique_ptr<FenetreEnseignant> enseignant_;
};
