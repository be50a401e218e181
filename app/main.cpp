#include "ligne_commande.h"
#include "programme.h"

#include <QApplication>
#include <QMessageBox>
#include <QtGlobal>

#include <cstdio>
#include <cstdlib>

namespace {

// Without a display the toolkit would abort with a trace that says little to a teacher. Only X11 and Wayland
// need one named in the environment: Windows and macOS always have their own.
bool affichageDisponible()
{
#if defined(Q_OS_UNIX) && !defined(Q_OS_DARWIN) && !defined(Q_OS_ANDROID)
    const QByteArray plateforme = qgetenv("QT_QPA_PLATFORM");
    if (!plateforme.isEmpty() && !plateforme.startsWith("xcb") && !plateforme.startsWith("wayland"))
        return true;
    return !qEnvironmentVariableIsEmpty("DISPLAY") || !qEnvironmentVariableIsEmpty("WAYLAND_DISPLAY");
#else
    return true;
#endif
}

// The help, the version or a mistake of the command line: in the terminal, or in a box on Windows, whose programs
// with a window have no terminal to write to.
int repondre(int argc, char* argv[], const QString& texte, int statut)
{
#ifdef Q_OS_WIN
    QApplication application(argc, argv);
    QMessageBox::information(nullptr, QStringLiteral("La Pesarine"), texte);
#else
    Q_UNUSED(argc);
    Q_UNUSED(argv);
    std::fputs(texte.toLocal8Bit().constData(), statut == EXIT_SUCCESS ? stdout : stderr);
#endif
    return statut;
}

} // namespace

int main(int argc, char* argv[])
{
    QStringList arguments;
    for (int i = 0; i < argc; ++i)
        arguments << QString::fromLocal8Bit(argv[i]);
    const LigneCommande ligne = lireLigneCommande(arguments);
    switch (ligne.action) {
    case LigneCommande::Action::Aide:
        return repondre(argc, argv, aideLigneCommande(), EXIT_SUCCESS);
    case LigneCommande::Action::Version:
        return repondre(argc, argv, versionLigneCommande(), EXIT_SUCCESS);
    case LigneCommande::Action::Erreur:
        return repondre(
            argc, argv, ligne.erreur + QStringLiteral("\n« pesarine --help » dit comment lancer La Pesarine.\n"), 2);
    case LigneCommande::Action::Exercice:
    case LigneCommande::Action::Enseignant:
        break;
    }

    if (!affichageDisponible()) {
        std::fputs("La Pesarine a besoin d'un écran graphique : lancez-la depuis le bureau, ou sans écran avec "
                   "« xvfb-run ./pesarine ».\n",
            stderr);
        return EXIT_FAILURE;
    }

    QApplication application(argc, argv);
    Programme programme(application, ligne);
    if (!programme.ouvrir())
        return EXIT_SUCCESS;
    return application.exec();
}
