#include "dossier_classe.h"

#include <QCryptographicHash>
#include <QDir>

namespace {

constexpr qsizetype lettresMaximum = 40;
constexpr qsizetype chiffresHash = 12;
constexpr qsizetype machineMaximum = 30;

// The ASCII letters a few letters of French and its neighbours stand for, beyond accents (which decomposition drops).
QString lettresAscii(QChar c)
{
    switch (c.unicode()) {
    case u'æ':
        return QStringLiteral("ae");
    case u'Æ':
        return QStringLiteral("AE");
    case u'œ':
        return QStringLiteral("oe");
    case u'Œ':
        return QStringLiteral("OE");
    case u'ß':
        return QStringLiteral("ss");
    default:
        return {};
    }
}

bool estAsciiAlphanumerique(QChar c)
{
    return (c >= u'a' && c <= u'z') || (c >= u'A' && c <= u'Z') || (c >= u'0' && c <= u'9');
}

// The ASCII letters and digits of a text, accents dropped, each run of anything else as one '_' (or as the given
// sign when it is one of those kept), no '_' at either end, at most `maximum` characters.
QString partieLisible(const QString& texte, qsizetype maximum, QStringView gardes = {})
{
    QString r;
    bool separateur = false;
    const auto ajouter = [&](QChar c) {
        if (separateur && !r.isEmpty())
            r += u'_';
        separateur = false;
        r += c;
    };
    for (QChar c : texte.normalized(QString::NormalizationForm_D)) {
        if (estAsciiAlphanumerique(c)) {
            ajouter(c);
        } else if (gardes.contains(c)) {
            if (!r.isEmpty())
                ajouter(c);
        } else if (c.category() == QChar::Mark_NonSpacing) {
            continue; // an accent of the letter before
        } else if (const QString lettres = lettresAscii(c); !lettres.isEmpty()) {
            for (QChar l : lettres)
                ajouter(l);
        } else {
            separateur = true;
        }
        if (r.size() >= maximum)
            break;
    }
    r.truncate(maximum);
    while (r.endsWith(u'_') || r.endsWith(u'-'))
        r.chop(1);
    return r;
}

} // namespace

QString normaliserNom(const QString& nom) { return nom.trimmed().normalized(QString::NormalizationForm_C); }

DossierClasse::DossierClasse(QString racine)
    : racine_(std::move(racine))
{
}

QString DossierClasse::listeEleves() const { return QDir(racine_).filePath(QStringLiteral("eleves.txt")); }

QString DossierClasse::codeEnseignant() const { return QDir(racine_).filePath(QStringLiteral("enseignant.ini")); }

QString DossierClasse::reglages() const { return QDir(racine_).filePath(QStringLiteral("reglages.ini")); }

QString DossierClasse::resultats() const { return QDir(racine_).filePath(QStringLiteral("resultats")); }

QString DossierClasse::dossierEleve(const QString& eleve) const
{
    return QDir(resultats()).filePath(nomDossierEleve(eleve));
}

QString DossierClasse::nomDossierEleve(const QString& eleve)
{
    // The hash makes the name unique and ends it with a letter or digit: no reserved device name ("CON", "nul.txt"
    // are "CON_…", "nul_txt_…"), no trailing dot or blank, whatever the letters before it.
    const QByteArray empreinte
        = QCryptographicHash::hash(normaliserNom(eleve).toUtf8(), QCryptographicHash::Sha256).toHex();
    QString lisible = partieLisible(normaliserNom(eleve), lettresMaximum);
    if (lisible.isEmpty())
        lisible = QStringLiteral("eleve");
    return lisible + u'_' + QString::fromLatin1(empreinte.left(chiffresHash));
}

QString DossierClasse::nomMachine(const QString& machine)
{
    const QString nom = partieLisible(machine, machineMaximum, u"-");
    return nom.isEmpty() ? QStringLiteral("poste") : nom;
}

QString DossierClasse::nomFichierSerie(const QDateTime& debutSerie, const QString& machine, quint32 tirage)
{
    const QDateTime local = debutSerie.toOffsetFromUtc(debutSerie.offsetFromUtc());
    return local.toString(QStringLiteral("yyyyMMdd-HHmmss")) + u'_' + nomMachine(machine) + u'_'
        + QStringLiteral("%1").arg(tirage, 8, 16, QLatin1Char('0')) + QStringLiteral(".csv");
}
