// The class mode's costs: reading a whole class's results and working out the teacher's figures, and recording an
// answer, as the window pays for it and until it is on disk.
//
//   bench_classe [PUPILS SERIES ANSWERS [ROWS]]
//       a class of PUPILS pupils with SERIES series of ANSWERS answers each (30, 150, 15 by default: 67,500 rows) in
//       a temporary folder, then ROWS answers (2000 by default) recorded through a Journal into another.
//
// Exits with a failure when it cannot run, or when the figures read are not those written.

#include "dossier_classe.h"
#include "format_journal.h"
#include "journal.h"
#include "lecteur_resultats.h"
#include "statistiques.h"

#include <QCoreApplication>
#include <QDir>
#include <QElapsedTimer>
#include <QEventLoop>
#include <QFile>
#include <QTemporaryDir>
#include <QTimeZone>
#include <QTimer>

#include <algorithm>
#include <cstdio>
#include <cstdlib>
#include <vector>

namespace {

struct Repartition {
    double mediane;
    double p99;
    double maximum;
};

Repartition repartition(std::vector<double> valeurs)
{
    std::sort(valeurs.begin(), valeurs.end());
    const auto rang = [&](double q) { return valeurs[std::size_t(q * double(valeurs.size() - 1))]; };
    return { rang(0.5), rang(0.99), valeurs.back() };
}

LigneJournal reponse(const QString& eleve, const QDateTime& debut, int pesee, int rang)
{
    LigneJournal l;
    l.eleve = eleve;
    l.debutSerie = debut;
    l.pesee = pesee;
    l.paquet = 2 + (pesee * 37 + rang) % 999;
    l.plateau = { 500, 200, 100, 50, 20, 5, 2 };
    l.juste = rang % 3 != 0;
    l.reponse = l.juste ? QString::number(l.paquet) : QString::number(l.paquet * 10);
    l.secondes = 5 + rang % 40;
    return l;
}

// A class laid out as the Journal lays it: one file per series in each pupil's folder.
qsizetype ecrireClasse(const QString& classe, int eleves, int series, int reponses)
{
    qsizetype lignes = 0;
    const QDateTime premier(QDate(2026, 9, 1), QTime(9, 0, 0), QTimeZone(7200));
    for (int e = 0; e < eleves; ++e) {
        const QString eleve = QStringLiteral("Élève %1").arg(e + 1);
        const QString dossier = DossierClasse(classe).dossierEleve(eleve);
        if (!QDir().mkpath(dossier))
            return -1;
        for (int s = 0; s < series; ++s) {
            const QDateTime debut = premier.addSecs(qint64(s) * 3600 + e);
            QByteArray contenu = enteteJournal();
            for (int r = 0; r < reponses; ++r)
                contenu += ligneCsv(reponse(eleve, debut, r / 2 + 1, r));
            QFile f(QDir(dossier).filePath(DossierClasse::nomFichierSerie(debut, QStringLiteral("salle-1"), s)));
            if (!f.open(QIODevice::WriteOnly) || f.write(contenu) != contenu.size())
                return -1;
            lignes += reponses;
        }
    }
    return lignes;
}

} // namespace

int main(int argc, char* argv[])
{
    QCoreApplication application(argc, argv);
    const int eleves = argc > 3 ? std::atoi(argv[1]) : 30;
    const int series = argc > 3 ? std::atoi(argv[2]) : 150;
    const int reponses = argc > 3 ? std::atoi(argv[3]) : 15;
    const int enregistrements = argc > 4 ? std::atoi(argv[4]) : 2000;
    if (eleves < 1 || series < 1 || reponses < 1 || enregistrements < 1) {
        std::fprintf(stderr, "usage: %s [PUPILS SERIES ANSWERS [ROWS]]\n", argv[0]);
        return EXIT_FAILURE;
    }

    QTemporaryDir racine;
    if (!racine.isValid())
        return EXIT_FAILURE;
    const QString classe = racine.filePath(QStringLiteral("classe"));
    const qsizetype lignes = ecrireClasse(classe, eleves, series, reponses);
    if (lignes < 0) {
        std::fprintf(stderr, "cannot write the class in %s\n", qPrintable(classe));
        return EXIT_FAILURE;
    }
    std::printf("class: %d pupils, %d series each, %d answers a series: %lld rows in %d files\n", eleves, series,
        reponses, static_cast<long long>(lignes), eleves * series);

    // Read and worked out three times: the first read may find the files out of the system's cache.
    QStringList liste;
    for (int e = 0; e < eleves; ++e)
        liste.append(QStringLiteral("Élève %1").arg(e + 1));
    for (int tour = 1; tour <= 3; ++tour) {
        QElapsedTimer chrono;
        chrono.start();
        const Resultats resultats = LecteurResultats(classe).lire();
        const double lecture = double(chrono.nsecsElapsed()) / 1e6;
        const Statistiques stats(resultats.lignes, liste);
        const double total = double(chrono.nsecsElapsed()) / 1e6;
        std::printf("read + aggregate, run %d: %.1f ms (read %.1f ms, aggregate %.1f ms)\n", tour, total, lecture,
            total - lecture);
        if (resultats.lignes.size() != lignes || !resultats.problemes.isEmpty() || stats.eleves().size() != eleves
            || stats.eleves().front().series != series) {
            std::fprintf(stderr, "the class read back is not the one written\n");
            return EXIT_FAILURE;
        }
    }

    // Recording: the time enregistrer() takes on the caller's thread, then the time until the row is on the disk of
    // the waiting place (one row at a time, each waited for).
    const QString autreClasse = racine.filePath(QStringLiteral("autre"));
    QDir().mkpath(autreClasse);
    std::vector<double> appels;
    std::vector<double> surDisque;
    {
        Journal journal(autreClasse, racine.filePath(QStringLiteral("attente")));
        int gardees = 0;
        QObject::connect(&journal, &Journal::ligneGardee, &journal, [&] { ++gardees; });
        // Series of 15 answers, as the class above has them.
        const QDateTime debut = QDateTime::currentDateTime();
        const auto serie = [&](int i) { return debut.addSecs(i / 15); };
        QElapsedTimer chrono;
        for (int i = 0; i < enregistrements; ++i) {
            const LigneJournal l = reponse(QStringLiteral("Léa"), serie(i), i % 15 / 2 + 1, i);
            chrono.start();
            journal.enregistrer(l);
            appels.push_back(double(chrono.nsecsElapsed()) / 1e3);
        }
        QEventLoop boucle;
        QTimer::singleShot(120'000, &boucle, &QEventLoop::quit);
        QObject::connect(&journal, &Journal::ligneGardee, &boucle, [&] {
            if (gardees >= enregistrements)
                boucle.quit();
        });
        if (gardees < enregistrements)
            boucle.exec();

        const int unParUn = std::min(enregistrements, 200);
        for (int i = 0; i < unParUn; ++i) {
            const LigneJournal l = reponse(QStringLiteral("Zoé"), serie(i), i % 15 / 2 + 1, i);
            const int avant = gardees;
            chrono.start();
            journal.enregistrer(l);
            while (gardees == avant)
                QCoreApplication::processEvents(QEventLoop::WaitForMoreEvents);
            surDisque.push_back(double(chrono.nsecsElapsed()) / 1e6);
        }
    }
    const Repartition appel = repartition(appels);
    std::printf("Journal::enregistrer on the calling thread, %d calls: median %.1f us, 99th percentile %.1f us, "
                "longest %.1f us\n",
        enregistrements, appel.mediane, appel.p99, appel.maximum);
    const Repartition disque = repartition(surDisque);
    std::printf("enregistrer to the row synced in the waiting place (local disk), %zu rows: median %.2f ms, 99th "
                "percentile %.2f ms, longest %.2f ms\n",
        surDisque.size(), disque.mediane, disque.p99, disque.maximum);

    const Resultats livres = LecteurResultats(autreClasse).lire();
    if (livres.lignes.size() != qsizetype(enregistrements) + qsizetype(surDisque.size())) {
        std::fprintf(stderr, "%lld rows delivered instead of %lld\n", static_cast<long long>(livres.lignes.size()),
            static_cast<long long>(enregistrements + surDisque.size()));
        return EXIT_FAILURE;
    }
    return EXIT_SUCCESS;
}
