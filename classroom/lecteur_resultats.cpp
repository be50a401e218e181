#include "lecteur_resultats.h"

#include "dossier_classe.h"

#include <QDir>
#include <QDirIterator>
#include <QFile>

LecteurResultats::LecteurResultats(QString dossierClasse)
    : dossierClasse_(std::move(dossierClasse))
{
}

Resultats LecteurResultats::lire() const
{
    Resultats resultats;
    const QDir classe(dossierClasse_);
    QStringList fichiers;
    QDirIterator it(DossierClasse(dossierClasse_).resultats(), QDir::Files, QDirIterator::Subdirectories);
    while (it.hasNext()) {
        const QString chemin = it.next();
        if (!estCsv(it.fileName()))
            continue;
        // A spreadsheet's lock files ("~$name.csv", ".~lock.name.csv#") lie beside the file it opened.
        if (it.fileName().startsWith(QStringLiteral("~$")) || it.fileName().startsWith(QStringLiteral(".~")))
            continue;
        fichiers.append(chemin);
    }
    fichiers.sort();

    for (const QString& chemin : fichiers) {
        const QString nom = classe.relativeFilePath(chemin);
        QFile f(chemin);
        QByteArray contenu;
        if (f.open(QIODevice::ReadOnly))
            contenu = f.readAll();
        // A failed open and an error during readAll both end here; the problem names the file by
        // its path relative to the class folder.
        if (!f.isOpen() || f.error() != QFileDevice::NoError) {
            resultats.problemes.append({ nom, 0, GenreProbleme::FichierIllisible,
                QStringLiteral("Le fichier ne peut pas être lu : %1").arg(f.errorString()) });
            continue;
        }
        LectureJournal lecture = lireJournal(contenu, nom);
        resultats.lignes.append(std::move(lecture.lignes));
        resultats.problemes.append(std::move(lecture.problemes));
    }
    return resultats;
}
