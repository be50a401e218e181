#pragma once

#include <QSettings>
#include <QString>
#include <QStringList>

enum class SourceClasse { Aucune, LigneDeCommande, Compte, Poste };

struct ChoixClasse {
    QString dossier; // empty: no class, and the program reads and writes no file for one
    SourceClasse source = SourceClasse::Aucune;
};

// The key, in both settings, of the class folder ("Utiliser cette classe sur cet ordinateur").
inline constexpr char cleDossierClasse[] = "classe/dossier";

// The class folder this run uses, the first given of:
//   1. "--classe DOSSIER" or "--classe=DOSSIER" in the arguments (as QCoreApplication::arguments() gives them,
//      the program's name first);
//   2. the account's setting;
//   3. the computer's setting, which an administrator deploys.
// A setting that is absent or blank gives way to the next. Reading creates no file. The account's settings are read
// without their fallbacks (setFallbacksEnabled(false)): the computer's setting would otherwise show through them as
// the account's own.
//
// The program passes settings of explicit scope, for instance
//   QSettings utilisateur(QSettings::NativeFormat, QSettings::UserScope, organisation, application);
//   QSettings systeme(QSettings::NativeFormat, QSettings::SystemScope, organisation, application);
// which on Linux are ~/.config/ORGANISATION/APPLICATION.conf and /etc/xdg/ORGANISATION/APPLICATION.conf, and on
// Windows the registry keys HKEY_CURRENT_USER\Software\ORGANISATION\APPLICATION and
// HKEY_LOCAL_MACHINE\Software\ORGANISATION\APPLICATION; tests pass IniFormat files of their own.
ChoixClasse classeChoisie(const QStringList& arguments, QSettings& utilisateur, const QSettings& systeme);
