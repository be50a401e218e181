/*
 * Builds a whole class folder for the benchmarks. It writes a list of numbered pupils, then one
 * journal file per series in each pupil's folder, each file made of the journal's header and rows
 * from the shared CSV writer. Every random value comes from a fixed-seed generator, so the same
 * arguments always produce the same numbers. The function returns false at the first list, folder
 * or file it cannot write.
 */
#pragma once

#include "dossier_classe.h"
#include "format_journal.h"
#include "liste_classe.h"

#include <QDateTime>
#include <QDir>
#include <QFile>
#include <QList>

#include <cstdint>

// A year of a class: each pupil plays every school day or so, and misses about one weighing in five.
inline bool ecrireAnneeDeClasse(const QString& dossier, int eleves, int series, int reponsesParSerie)
{
    const DossierClasse classe(dossier);
    ListeClasse liste;
    for (int e = 0; e < eleves; ++e)
        liste.ajouter(QStringLiteral("Élève %1").arg(e + 1));
    if (!liste.ecrire(classe.listeEleves()))
        return false;

    const QDateTime rentree(QDate(2026, 9, 1), QTime(9, 0));
    const QList<int> boite { 500, 200, 100, 100, 50, 20, 10, 10, 5, 2, 2, 1 };
    std::uint32_t graine = 12345;
    const auto tirer = [&graine](std::uint32_t n) {
        // Linear congruential step; with the fixed seed, the sequence is the same on every run.
        graine = graine * 1664525u + 1013904223u;
        // The low bits of such a generator repeat quickly, so the top 24 bits are the ones used.
        return (graine >> 8) % n;
    };
    for (const QString& nom : liste.noms()) {
        const QString dossierEleve = classe.dossierEleve(nom);
        if (!QDir().mkpath(dossierEleve))
            return false;
        for (int s = 0; s < series; ++s) {
            LigneJournal ligne;
            ligne.eleve = nom;
            // Series start two days apart, up to 20,000 seconds (about 5.5 hours) after 9:00.
            ligne.debutSerie = rentree.addDays(s * 2).addSecs(qint64(tirer(20'000)));
            QByteArray contenu = enteteJournal();
            int pesee = 1;
            for (int r = 0; r < reponsesParSerie; ++r) {
                ligne.pesee = pesee;
                ligne.paquet = int(tirer(999)) + 1;
                ligne.plateau.clear();
                int reste = ligne.paquet;
                // The plateau is built greedily, largest weight first, taking each weight that
                // still fits. For 735 that gives 500, 200, 20, 10, 5. The paquet is at least 1 and
                // the box ends with a 1, so the plateau is never empty and last() below has a
                // weight to read.
                for (int poids : boite) {
                    if (poids <= reste) {
                        ligne.plateau << poids;
                        reste -= poids;
                    }
                }
                // The answer is wrong when the draw is 0, about one time in five.
                ligne.juste = tirer(5) != 0;
                ligne.reponse = QString::number(ligne.juste ? ligne.paquet : ligne.paquet + ligne.plateau.last());
                ligne.secondes = 10 + qint64(tirer(50));
                contenu += ligneCsv(ligne);
                // The weighing number moves on only after a right answer, so a wrong one is
                // followed by a row with the same number.
                if (ligne.juste)
                    ++pesee;
            }
            QFile f(
                QDir(dossierEleve)
                    .filePath(DossierClasse::nomFichierSerie(ligne.debutSerie, QStringLiteral("poste"), 0xbe7c4a11)));
            if (!f.open(QIODevice::WriteOnly) || f.write(contenu) != contenu.size())
                return false;
        }
    }
    return true;
}
