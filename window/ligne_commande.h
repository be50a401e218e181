#pragma once

#include <QString>
#include <QStringList>

// What the command line asks: the exercise (for the class set on this computer, or for the one given), the
// teacher's window, the help or the version. The toolkit's own options (-platform NAME, -style NAME...) are left to
// it; any other word is a mistake, told in French.
struct LigneCommande {
    enum class Action { Exercice, Enseignant, Aide, Version, Erreur };

    Action action = Action::Exercice;
    QString classe; // --classe DOSSIER: empty when not given
    QString erreur; // for Erreur: what is wrong, in French
};

// The arguments as the program received them, its own name first.
LigneCommande lireLigneCommande(const QStringList& arguments);

// What --help and --version print, in French.
QString aideLigneCommande();
QString versionLigneCommande();
