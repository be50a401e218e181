/*
 * Turns the program's arguments into a LigneCommande, stopping at the first word that settles the
 * outcome: help, version or an error. Otherwise it returns the exercise or the teacher's window,
 * with the class folder if one was given. Single-dash words are left to the toolkit. The value
 * after those that take one is skipped, so it is not read as a stray argument.
 */
#include "ligne_commande.h"

#include "pesarine_config.h"

#include <algorithm>

namespace {

// The toolkit's options that take a value: the value is the toolkit's too.
bool optionDuToolkitAvecValeur(const QString& mot)
{
    static constexpr const char* avecValeur[]
        = { "-platform", "-platformpluginpath", "-platformtheme", "-plugin", "-qwindowgeometry", "-qwindowicon",
              "-qwindowtitle", "-session", "-style", "-stylesheet", "-display", "-geometry", "-title", "-name" };
    // Only whole words match, so "-style=fusion" carries its own value and the next word is not
    // skipped.
    return std::ranges::any_of(avecValeur, [&](const char* option) { return mot == QLatin1String(option); });
}

LigneCommande erreur(const QString& texte) { return { LigneCommande::Action::Erreur, {}, texte }; }

} // namespace

LigneCommande lireLigneCommande(const QStringList& arguments)
{
    LigneCommande ligne;
    bool enseignant = false;
    // Index 0 is the program's own name.
    for (qsizetype i = 1; i < arguments.size(); ++i) {
        const QString& mot = arguments[i];
        // Words are read in order, so "--help --foo" shows the help while "--foo --help" is an
        // error.
        if (mot == QLatin1String("--help") || mot == QLatin1String("-h") || mot == QLatin1String("-?"))
            return { LigneCommande::Action::Aide, {}, {} };
        if (mot == QLatin1String("--version") || mot == QLatin1String("-v"))
            return { LigneCommande::Action::Version, {}, {} };
        if (mot == QLatin1String("--enseignant")) {
            enseignant = true;
        } else if (mot == QLatin1String("--classe")) {
            // The next word is taken as the folder even if it starts with a dash: "--classe
            // --enseignant" sets classe to "--enseignant". Only an absent or empty word is
            // refused.
            if (i + 1 >= arguments.size() || arguments[i + 1].isEmpty())
                return erreur(QStringLiteral("L'option --classe attend le dossier de la classe."));
            // The pre-increment consumes the value so the loop does not read it again. A repeated
            // --classe keeps the last folder.
            ligne.classe = arguments[++i];
        } else if (mot.startsWith(QLatin1String("--classe="))) {
            // qstrlen("--classe=") is 9, so "--classe=/srv/cm2" gives "/srv/cm2".
            ligne.classe = mot.mid(int(qstrlen("--classe=")));
            if (ligne.classe.isEmpty())
                return erreur(QStringLiteral("L'option --classe attend le dossier de la classe."));
        } else if (mot.startsWith(QLatin1String("--"))) {
            return erreur(QStringLiteral("Option inconnue : %1").arg(mot));
        } else if (mot.startsWith(QLatin1Char('-')) && mot.size() > 1) {
            // One of the toolkit's own, which it reads itself.
            if (optionDuToolkitAvecValeur(mot))
                ++i;
        } else {
            // A lone "-" also ends here, since the single-dash branch needs more than one
            // character.
            return erreur(QStringLiteral("Argument inattendu : %1").arg(mot));
        }
    }
    // --enseignant counts wherever it stands among the other words.
    ligne.action = enseignant ? LigneCommande::Action::Enseignant : LigneCommande::Action::Exercice;
    return ligne;
}

QString aideLigneCommande()
{
    return QStringLiteral("Usage : pesarine [--classe DOSSIER]\n"
                          "        pesarine --enseignant [--classe DOSSIER]\n"
                          "\n"
                          "La Pesarine, exercice de pesée avec une balance à deux plateaux.\n"
                          "\n"
                          "  --classe DOSSIER  joue pour la classe gardée dans DOSSIER : l'élève choisit son\n"
                          "                    prénom, et chacune de ses réponses est gardée dans\n"
                          "                    DOSSIER/resultats/ (avec --enseignant : ouvre cette classe)\n"
                          "  --enseignant      ouvre la fenêtre de l'enseignant : la classe, ses résultats,\n"
                          "                    les exports en CSV et en PDF\n"
                          "  -h, --help        affiche cette aide\n"
                          "  -v, --version     affiche la version\n"
                          "\n"
                          "Sans classe, La Pesarine ne lit ni n'écrit aucun fichier. Une classe peut aussi\n"
                          "être choisie pour un compte, depuis la fenêtre de l'enseignant, ou pour tout\n"
                          "l'ordinateur par l'administrateur (voir « man pesarine »).\n");
}

// The macros are joined by literal concatenation, so both must expand to string literals.
QString versionLigneCommande() { return QStringLiteral(PESARINE_NOM_APPLICATION " " PESARINE_VERSION "\n"); }
