#pragma once

#include "dossier_classe.h"

#include <QByteArray>
#include <QDir>
#include <QDirIterator>
#include <QFile>
#include <QFileInfo>
#include <QMap>
#include <QString>
#include <QTemporaryDir>
#include <QTest>

// A small class folder, written byte by byte in the journal's documented format rather than by the program's own
// writer, so that the teacher's window is checked against the files pupils' computers really leave:
//
//   Léa  two series: 2 right and 1 slip (a 50 g weight forgotten) in 60 s, then 2 right and 1 slip (the mass
//        times ten) in 75 s: 4 right, 2 wrong, 66,7 %, yields 2 then 1,6;
//   Tom  one series of 10 right in 60 s and one wrong that is no slip (yield 10), and a file damaged by hand whose
//        line 2 reads (1 right in 10 s, yield 6) and whose line 3 does not: 11 right, 1 wrong, 91,7 %;
//   Zoé  in the list, never played;
//   Max  rows left after his name left the list: 1 right in 20 s (yield 3).
class ClasseEssai {
public:
    ClasseEssai()
    {
        QVERIFY(dossier_.isValid());
        ecrire(QStringLiteral("eleves.txt"),
            "\xEF\xBB\xBFL\xC3\xA9"
            "a\r\nTom\r\nZo\xC3\xA9\r\n");

        // clang-format off
        ecrireSerie(QStringLiteral("Léa"), "20261201-090000",
            "L\xC3\xA9""a;2026-12-01T09:00:00+01:00;1;350;200+100+50;300;faux;30\r\n"
            "L\xC3\xA9""a;2026-12-01T09:00:00+01:00;1;350;200+100+50;350;juste;40\r\n"
            "L\xC3\xA9""a;2026-12-01T09:00:00+01:00;2;125;100+20+5;125;juste;20\r\n");
        ecrireSerie(QStringLiteral("Léa"), "20261208-090000",
            "L\xC3\xA9""a;2026-12-08T09:00:00+01:00;1;47;20+20+5+2;47;juste;30\r\n"
            "L\xC3\xA9""a;2026-12-08T09:00:00+01:00;2;80;50+20+10;800;faux;25\r\n"
            "L\xC3\xA9""a;2026-12-08T09:00:00+01:00;2;80;50+20+10;80;juste;45\r\n");
        QByteArray dix;
        for (int pesee = 1; pesee <= 10; ++pesee) {
            if (pesee == 4)
                dix += "Tom;2026-12-05T14:00:00+01:00;4;15;10+5;12;faux;3\r\n";
            dix += "Tom;2026-12-05T14:00:00+01:00;" + QByteArray::number(pesee) + ";15;10+5;15;juste;6\r\n";
        }
        ecrireSerie(QStringLiteral("Tom"), "20261205-140000", dix);
        fichierAbime_ = ecrireSerie(QStringLiteral("Tom"), "20261206-100000",
            "Tom;2026-12-06T10:00:00+01:00;1;20;20;20;juste;10\r\n"
            "Tom;2026-12-06T10:00:00+01:00;deux;30;20+10;30;juste;12\r\n");
        ecrireSerie(QStringLiteral("Max"), "20261207-110000",
            "Max;2026-12-07T11:00:00+01:00;1;500;500;500;juste;20\r\n");
        // clang-format on
    }

    QString chemin() const { return dossier_.path(); }
    DossierClasse classe() const { return DossierClasse(dossier_.path()); }
    // The damaged file, relative to the class folder; its line 3 cannot be read.
    const QString& fichierAbime() const { return fichierAbime_; }

    QByteArray lire(const QString& relatif) const
    {
        QFile f(QDir(chemin()).filePath(relatif));
        return f.open(QIODevice::ReadOnly) ? f.readAll() : QByteArray();
    }

    // Every file under the class folder with its bytes, relative path first.
    QMap<QString, QByteArray> fichiers(const QString& sousDossier = QStringLiteral("resultats")) const
    {
        QMap<QString, QByteArray> tous;
        const QDir racine(chemin());
        QDirIterator it(racine.filePath(sousDossier), QDir::Files, QDirIterator::Subdirectories);
        while (it.hasNext()) {
            const QString f = it.next();
            tous.insert(racine.relativeFilePath(f), lire(racine.relativeFilePath(f)));
        }
        return tous;
    }

    // The relative folder of a pupil's results.
    QString dossierEleve(const QString& eleve) const
    {
        return QDir(chemin()).relativeFilePath(classe().dossierEleve(eleve));
    }

private:
    void ecrire(const QString& relatif, const QByteArray& contenu)
    {
        const QString f = QDir(chemin()).filePath(relatif);
        QVERIFY(QDir().mkpath(QFileInfo(f).path()));
        QFile sortie(f);
        QVERIFY(sortie.open(QIODevice::WriteOnly));
        QCOMPARE(sortie.write(contenu), contenu.size());
    }

    QString ecrireSerie(const QString& eleve, const char* debut, const QByteArray& lignes)
    {
        const QString relatif
            = QStringLiteral("%1/%2_poste-1_0000abcd.csv").arg(dossierEleve(eleve), QLatin1String(debut));
        ecrire(relatif,
            "\xEF\xBB\xBF\xC3\xA9l\xC3\xA8ve;s\xC3\xA9rie;pes\xC3\xA9"
            "e;masse du paquet (g);poids sur le plateau;"
            "r\xC3\xA9ponse;r\xC3\xA9sultat;secondes\r\n"
                + lignes);
        return relatif;
    }

    QTemporaryDir dossier_;
    QString fichierAbime_;
};
