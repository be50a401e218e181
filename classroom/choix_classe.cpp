/*
 * Picks the class folder from the first non-blank of these: the option in the arguments, then the
 * account's key, then the computer's key.
 */
#include "choix_classe.h"

namespace {

// Trimmed, so a key holding only spaces counts as absent.
QString reglage(const QSettings& reglages)
{
    return reglages.value(QLatin1StringView(cleDossierClasse)).toString().trimmed();
}

} // namespace

ChoixClasse classeChoisie(const QStringList& arguments, QSettings& utilisateur, const QSettings& systeme)
{
    utilisateur.setFallbacksEnabled(false);
    const QString option = QStringLiteral("--classe");
    for (qsizetype i = 1; i < arguments.size(); ++i) {
        QString dossier;
        // A trailing "--classe" with nothing after it, or a blank value, is skipped and the scan
        // goes on.
        if (arguments[i] == option && i + 1 < arguments.size())
            dossier = arguments[i + 1];
        else if (arguments[i].startsWith(option + u'='))
            dossier = arguments[i].sliced(option.size() + 1);
        if (!dossier.trimmed().isEmpty())
            return { dossier.trimmed(), SourceClasse::LigneDeCommande };
    }
    if (const QString dossier = reglage(utilisateur); !dossier.isEmpty())
        return { dossier, SourceClasse::Compte };
    if (const QString dossier = reglage(systeme); !dossier.isEmpty())
        return { dossier, SourceClasse::Poste };
    // Empty folder, source Aucune.
    return {};
}
