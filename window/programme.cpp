#include "programme.h"

#include "choix_classe.h"
#include "choix_eleve.h"
#include "dossier_classe.h"
#include "ecoute_journal.h"
#include "fenetre_enseignant.h"
#include "journal.h"
#include "liste_prudente.h"
#include "reglages_classe.h"

#include <QApplication>
#include <QDir>
#include <QMessageBox>
#include <QSettings>
#include <QStandardPaths>

#include <cstdio>

using namespace std::chrono_literals;

Programme::Preparation::Preparation(QApplication& application)
{
    substituerPolices();
    preparerApplication(application);
}

Programme::Programme(QApplication& application, LigneCommande ligne)
    : preparation_(application)
    , ligne_(std::move(ligne))
{
}

Programme::~Programme() = default;

bool Programme::ouvrir()
{
    return ligne_.action == LigneCommande::Action::Enseignant ? ouvrirEnseignant() : ouvrirExercice();
}

bool Programme::ouvrirEnseignant()
{
    const QString dossier = dossierClasse();
    compte_ = reglages(QSettings::UserScope);
    enseignant_ = std::make_unique<FenetreEnseignant>(*compte_);
    enseignant_->show();
    // After show(): the class's code, if it has one, is asked in a box over the window. Refused, the window stays,
    // with no class open, and its menu offers another.
    if (!dossier.isEmpty())
        enseignant_->ouvrirClasse(dossier);
    return true;
}

std::unique_ptr<QSettings> Programme::reglages(QSettings::Scope portee)
{
    // On Linux ~/.config/ORGANISATION/APPLICATION.conf for the account and /etc/xdg/ORGANISATION/APPLICATION.conf
    // for the computer; on Windows the same names under HKEY_CURRENT_USER\Software and HKEY_LOCAL_MACHINE\Software.
    return std::make_unique<QSettings>(
        QSettings::NativeFormat, portee, QCoreApplication::organizationDomain(), QCoreApplication::applicationName());
}

QString Programme::dossierClasse() const
{
    QStringList arguments { QCoreApplication::applicationFilePath() };
    if (!ligne_.classe.isEmpty())
        arguments << QStringLiteral("--classe") << ligne_.classe;
    // Read only: asking a setting that was never written creates no file.
    const auto compte = reglages(QSettings::UserScope);
    const auto poste = reglages(QSettings::SystemScope);
    return classeChoisie(arguments, *compte, *poste).dossier;
}

bool Programme::ouvrirExercice()
{
    const QString dossier = dossierClasse();
    QString eleve;
    ReglagesClasse reglages;
    if (!dossier.isEmpty()) {
        const DossierClasse classe(dossier);
        // The teacher's presets, read once, before the pupil plays: what cannot be used keeps its default, and is
        // said here for whoever started the program, and in the teacher's window.
        QStringList messages;
        reglages = lireReglagesPrudemment(classe.reglages(), 2s, &messages);
        for (const QString& message : std::as_const(messages))
            std::fprintf(stderr, "%s\n", message.toLocal8Bit().constData());
        // The account's own place: the rows that wait for the class folder, and the last list read from it.
        const QString local = QStandardPaths::writableLocation(QStandardPaths::AppLocalDataLocation);
        // The class folder's path, made a safe file name as a pupil's name is.
        const QString copie = local + QStringLiteral("/classes/") + DossierClasse::nomDossierEleve(dossier)
            + QStringLiteral("/eleves.txt");
        QString note;
        const ListeClasse liste = lireListePrudemment(classe.listeEleves(), copie, 2s, &note);
        ChoixEleve choix(liste.noms());
        choix.definirNote(note);
        if (choix.exec() != QDialog::Accepted)
            return false;
        eleve = choix.eleve();
        if (!eleve.isEmpty()) {
            journal_ = std::make_unique<Journal>(dossier, local + QStringLiteral("/attente"));
            ecoute_ = std::make_unique<EcouteJournal>(*journal_, eleve, reglages.code);
        }
    }

    if (!reglages.code.isEmpty())
        hasardCode_ = std::make_unique<HasardCode>(reglages.code);
    fenetre_ = std::make_unique<FenetrePesarine>(horloge_, hasardCode_ ? static_cast<Hasard&>(*hasardCode_) : hasard_);
    fenetre_->definirConsignes(reglages.consignes);
    if (!eleve.isEmpty()) {
        fenetre_->definirEleve(eleve);
        fenetre_->definirEcoute(ecoute_.get());
        QObject::connect(journal_.get(), &Journal::etatChange, fenetre_.get(),
            [fenetre = fenetre_.get()](bool joignable) { fenetre->signalerClasseJoignable(joignable); });
    }
    fenetre_->show();
    return true;
}
