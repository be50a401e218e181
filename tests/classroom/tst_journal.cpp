#include "contenu_dossier.h"
#include "dossier_classe.h"
#include "format_journal.h"
#include "journal.h"
#include "lecteur_resultats.h"

#include <QDir>
#include <QDirIterator>
#include <QElapsedTimer>
#include <QFile>
#include <QSignalSpy>
#include <QTemporaryDir>
#include <QTest>
#include <QTimeZone>

#ifdef Q_OS_UNIX
#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>
#endif

// The journal in this process: the class folder gets each row once, in one file per series laid out as documented;
// a file there that is not the journal's own is never written over; a gone run's waiting rows are delivered once,
// even when it was killed in the middle of a write; and a delivery that hangs holds back neither the caller nor the
// waiting place, nor the destructor for long.

class TestJournal : public QObject {
    Q_OBJECT

private Q_SLOTS:
    void aJournalGivenNoRowWritesNothing();
    void rowsReachTheClassFolderOnceInOneFilePerSeries();
    void rowsHandedOverJustBeforeTheEndAreAllKept();
    void aFileEditedByHandInTheClassFolderIsNeverWrittenOver();
    void aGoneRunsRowsAreDeliveredOnceAndItsCutLastRowLeftOut();
    void aHangingDeliveryHoldsBackNeitherTheCallerNorTheWaitingPlaceNorTheEnd();
};

namespace {

ReglagesJournal rapide()
{
    ReglagesJournal reglages;
    reglages.machine = QStringLiteral("poste-1");
    reglages.relance = std::chrono::milliseconds(100);
    return reglages;
}

QDateTime debut(int minute) { return QDateTime(QDate(2026, 12, 13), QTime(14, minute, 9), QTimeZone(3600)); }

LigneJournal ligne(const QString& eleve, const QDateTime& serie, int pesee, const QString& reponse)
{
    LigneJournal l;
    l.eleve = eleve;
    l.debutSerie = serie;
    l.pesee = pesee;
    l.paquet = 325;
    l.plateau = { 200, 100, 20, 5 };
    l.reponse = reponse;
    l.juste = reponse == QStringLiteral("325");
    l.secondes = 7;
    return l;
}

QByteArray lire(const QString& fichier)
{
    QFile f(fichier);
    return f.open(QIODevice::ReadOnly) ? f.readAll() : QByteArray();
}

void ecrire(const QString& fichier, const QByteArray& contenu)
{
    QVERIFY(QDir().mkpath(QFileInfo(fichier).absolutePath()));
    QFile f(fichier);
    QVERIFY(f.open(QIODevice::WriteOnly | QIODevice::Truncate));
    QCOMPARE(f.write(contenu), contenu.size());
}

QStringList reponses(const QList<LigneJournal>& lignes)
{
    QStringList r;
    for (const auto& l : lignes)
        r.append(l.reponse);
    return r;
}

} // namespace

void TestJournal::aJournalGivenNoRowWritesNothing()
{
    QTemporaryDir racine;
    QVERIFY(racine.isValid());
    const QString classe = racine.filePath(QStringLiteral("classe"));
    QVERIFY(QDir().mkpath(classe));
    {
        Journal journal(classe, racine.filePath(QStringLiteral("attente")), rapide());
        QTest::qWait(300);
    }
    QCOMPARE(contenuDe(racine.path()), QStringList { "classe" });
}

void TestJournal::rowsReachTheClassFolderOnceInOneFilePerSeries()
{
    QTemporaryDir racine;
    QVERIFY(racine.isValid());
    const QString classe = racine.filePath(QStringLiteral("classe"));
    const QString attente = racine.filePath(QStringLiteral("attente"));
    QVERIFY(QDir().mkpath(classe));

    // Léa's rows with her name's accent composed or not, two series of hers, one of Zoé's between them.
    const QString leaDecomposee = QStringLiteral(u"Le\u0301a");
    const QList<LigneJournal> lignes = {
        ligne(QStringLiteral("Léa"), debut(5), 1, QStringLiteral("-5")),
        ligne(QStringLiteral("Zoé"), debut(6), 1, QStringLiteral("325")),
        ligne(leaDecomposee, debut(5), 1, QStringLiteral("325")),
        ligne(QStringLiteral("Léa"), debut(5), 2, QStringLiteral("a;\"b\"\r\nc")),
        ligne(QStringLiteral("Léa"), debut(40), 1, QString()),
        ligne(QStringLiteral("Léa"), debut(5), 3, QStringLiteral("=1+1")),
    };
    {
        Journal journal(classe, attente, rapide());
        QSignalSpy gardees(&journal, &Journal::ligneGardee);
        QSignalSpy etats(&journal, &Journal::etatChange);
        // Rows the journal cannot name a file for are refused.
        QVERIFY(!journal.enregistrer(ligne(QStringLiteral("  "), debut(5), 1, QStringLiteral("1"))));
        QVERIFY(!journal.enregistrer(ligne(QStringLiteral("Léa"), QDateTime(), 1, QStringLiteral("1"))));
        QVERIFY(!journal.enregistrer(ligne(QStringLiteral("Léa"), debut(5), 0, QStringLiteral("1"))));
        for (const LigneJournal& l : lignes)
            QVERIFY(journal.enregistrer(l));
        QTRY_COMPARE(gardees.size(), lignes.size());
        QTRY_COMPARE(LecteurResultats(classe).lire().lignes.size(), lignes.size());
        QVERIFY(journal.dossierJoignable());
        QCOMPARE(etats.size(), 0);
    }

    const DossierClasse dossier(classe);
    const QString lea = DossierClasse::nomDossierEleve(QStringLiteral("Léa"));
    const QString zoe = DossierClasse::nomDossierEleve(QStringLiteral("Zoé"));
    const QStringList fichiers = contenuDe(dossier.resultats());
    QCOMPARE(fichiers.size(), 5);
    QCOMPARE(fichiers[0], lea);
    QVERIFY(fichiers[1].startsWith(lea + QStringLiteral("/20261213-140509_poste-1_")));
    QVERIFY(fichiers[2].startsWith(lea + QStringLiteral("/20261213-144009_poste-1_")));
    QCOMPARE(fichiers[3], zoe);
    QVERIFY(fichiers[4].startsWith(zoe + QStringLiteral("/20261213-140609_poste-1_")));
    // One run: one random part in every name.
    QCOMPARE(fichiers[1].right(13), fichiers[2].right(13));
    QCOMPARE(fichiers[1].right(13), fichiers[4].right(13));

    // Each series' rows, once, in the order given, the pupil's name composed.
    const auto serie = [&](const QString& fichier) {
        const QByteArray contenu = lire(QDir(dossier.resultats()).filePath(fichier));
        const LectureJournal lecture = lireJournal(contenu, fichier);
        [&] { QVERIFY(lecture.problemes.isEmpty()); }();
        return lecture.lignes;
    };
    LigneJournal premiere = lignes[2];
    premiere.eleve = QStringLiteral("Léa");
    QCOMPARE(serie(fichiers[1]), (QList<LigneJournal> { lignes[0], premiere, lignes[3], lignes[5] }));
    QCOMPARE(serie(fichiers[2]), QList<LigneJournal> { lignes[4] });
    QCOMPARE(serie(fichiers[4]), QList<LigneJournal> { lignes[1] });

    // Delivered, and the run over: nothing waits, not even a lock.
    QCOMPARE(contenuDe(attente), QStringList {});
}

void TestJournal::rowsHandedOverJustBeforeTheEndAreAllKept()
{
    QTemporaryDir racine;
    QVERIFY(racine.isValid());
    const QString classe = racine.filePath(QStringLiteral("classe"));
    QVERIFY(QDir().mkpath(classe));
    const QString attente = racine.filePath(QStringLiteral("attente"));
    // The window closes right after the last answer: the rows still queued are written before the Journal goes, to
    // the class folder or, on a machine too slow to deliver them within the final wait, to the waiting place.
    {
        Journal journal(classe, attente, rapide());
        for (int i = 1; i <= 300; ++i)
            QVERIFY(journal.enregistrer(ligne(QStringLiteral("Léa"), debut(5), i, QString::number(i))));
    }
    QStringList attendues;
    for (int i = 1; i <= 300; ++i)
        attendues.append(QString::number(i));
    QStringList gardees = reponses(LecteurResultats(classe).lire().lignes);
    for (const QString& f : contenuDe(attente).filter(QStringLiteral(".csv"))) {
        for (const QString& r : reponses(lireJournal(lire(QDir(attente).filePath(f)), f).lignes)) {
            if (!gardees.contains(r))
                gardees.append(r);
        }
    }
    QCOMPARE(gardees, attendues);
}

void TestJournal::aFileEditedByHandInTheClassFolderIsNeverWrittenOver()
{
    QTemporaryDir racine;
    QVERIFY(racine.isValid());
    const QString classe = racine.filePath(QStringLiteral("classe"));
    const QString attente = racine.filePath(QStringLiteral("attente"));

    Journal journal(classe, attente, rapide());
    QSignalSpy etats(&journal, &Journal::etatChange);
    QSignalSpy livre(&journal, &Journal::toutLivre);
    // No class folder yet: the row waits, and its file's name shows in the waiting place.
    QVERIFY(journal.enregistrer(ligne(QStringLiteral("Léa"), debut(5), 1, QStringLiteral("1"))));
    QTRY_COMPARE(etats.size(), 1);
    QCOMPARE(etats[0][0].toBool(), false);
    QVERIFY(!journal.dossierJoignable());
    QVERIFY(!QFileInfo::exists(classe));
    QStringList enAttente = contenuDe(attente).filter(QStringLiteral(".csv"));
    QCOMPARE(enAttente.size(), 1);
    // <class>/<run>/<pupil>/<file>.csv
    const QString relatif = enAttente[0].section(u'/', 2);
    QCOMPARE(enAttente[0].section(u'/', 0, 0), QFileInfo(Journal::attenteDeLaClasse(attente, classe)).fileName());

    // Meanwhile a teacher made a file of that name, in the class folder that came back.
    const QString fichier = QDir(DossierClasse(classe).resultats()).filePath(relatif);
    const QByteArray aLaMain = enteteJournal() + "Léa;2026-12-13T14:05:09+01:00;1;325;200+100+20+5;bien;juste;3\r\n";
    ecrire(fichier, aLaMain);
    QTRY_COMPARE(livre.size(), 1);
    QCOMPARE(etats.size(), 2);
    QCOMPARE(etats[1][0].toBool(), true);
    QVERIFY(journal.dossierJoignable());

    QCOMPARE(lire(fichier), aLaMain);
    const QString deuxieme = fichier.chopped(4) + QStringLiteral("_2.csv");
    QCOMPARE(
        lire(deuxieme), enteteJournal() + ligneCsv(ligne(QStringLiteral("Léa"), debut(5), 1, QStringLiteral("1"))));
    // The series goes on in the same second file.
    QVERIFY(journal.enregistrer(ligne(QStringLiteral("Léa"), debut(5), 2, QStringLiteral("2"))));
    QTRY_COMPARE(reponses(lireJournal(lire(deuxieme), deuxieme).lignes), (QStringList { "1", "2" }));
    QCOMPARE(lire(fichier), aLaMain);
}

void TestJournal::aGoneRunsRowsAreDeliveredOnceAndItsCutLastRowLeftOut()
{
    QTemporaryDir racine;
    QVERIFY(racine.isValid());
    const QString classe = racine.filePath(QStringLiteral("classe"));
    const QString attente = racine.filePath(QStringLiteral("attente"));

    // A run killed while it wrote its fourth row to the waiting place, and while it delivered its second row: the
    // class folder's copy stops in the middle of that row.
    const QString eleve = DossierClasse::nomDossierEleve(QStringLiteral("Léa"));
    const QString nom = eleve + QStringLiteral("/20261213-140509_poste-2_0badc0de.csv");
    QByteArray lignes[4];
    for (int i = 0; i < 4; ++i)
        lignes[i] = ligneCsv(ligne(QStringLiteral("Léa"), debut(5), i + 1, QStringLiteral("r\"%1\"").arg(i + 1)));
    const QByteArray complet = enteteJournal() + lignes[0] + lignes[1] + lignes[2];
    ecrire(QDir(Journal::attenteDeLaClasse(attente, classe)).filePath(QStringLiteral("0badc0de/") + nom),
        complet + lignes[3].first(30));
    const QString destination = QDir(DossierClasse(classe).resultats()).filePath(nom);
    ecrire(destination, enteteJournal() + lignes[0] + lignes[1].first(20));

    // A run for another class leaves them alone: they are this class's rows.
    const QString autre = racine.filePath(QStringLiteral("autre"));
    QVERIFY(QDir().mkpath(autre));
    {
        Journal journal(autre, attente, rapide());
        QTest::qWait(300);
    }
    QCOMPARE(contenuDe(autre), QStringList {});
    QCOMPARE(lire(destination), enteteJournal() + lignes[0] + lignes[1].first(20));

    for (int run = 0; run < 2; ++run) {
        Journal journal(classe, attente, rapide());
        if (run == 0) {
            QSignalSpy livre(&journal, &Journal::toutLivre);
            QVERIFY(livre.wait(5000));
        } else {
            QTest::qWait(300);
        }
        // Each row once, whole; the cut fourth one, never put on disk by its run, is left out.
        QCOMPARE(lire(destination), complet);
    }
    QCOMPARE(contenuDe(attente), QStringList {});
    QCOMPARE(contenuDe(DossierClasse(classe).resultats()), (QStringList { eleve, nom }));
}

void TestJournal::aHangingDeliveryHoldsBackNeitherTheCallerNorTheWaitingPlaceNorTheEnd()
{
#ifndef Q_OS_UNIX
    QSKIP("A named pipe stands for the share that hangs: POSIX only");
#else
    QTemporaryDir racine;
    QVERIFY(racine.isValid());
    const QString classe = racine.filePath(QStringLiteral("classe"));
    const QString attente = racine.filePath(QStringLiteral("attente"));
    QVERIFY(QDir().mkpath(classe));
    // A gone run's lock that is a named pipe: opening it to read whose it is blocks, as a dead share's files do.
    const QDir attenteClasse(Journal::attenteDeLaClasse(attente, classe));
    const QString tuyau = attenteClasse.filePath(QStringLiteral("0badc0de.lock"));
    QVERIFY(QDir().mkpath(attenteClasse.filePath(QStringLiteral("0badc0de"))));
    QCOMPARE(::mkfifo(QFile::encodeName(tuyau).constData(), 0600), 0);

    QElapsedTimer chrono;
    {
        ReglagesJournal reglages = rapide();
        reglages.attenteFinale = std::chrono::milliseconds(500);
        Journal journal(classe, attente, reglages);
        QSignalSpy gardees(&journal, &Journal::ligneGardee);
        QTest::qWait(300); // the delivering thread is now stuck on the pipe
        for (int i = 1; i <= 3; ++i)
            QVERIFY(journal.enregistrer(ligne(QStringLiteral("Zoé"), debut(6), i, QString::number(i))));
        // Kept on the computer's disk all the same.
        QTRY_COMPARE(gardees.size(), 3);
        chrono.start();
    }
    // The destructor gave up after its half second; the rows wait for the next run.
    QVERIFY2(chrono.elapsed() < 5000, qPrintable(QString::number(chrono.elapsed())));
    QCOMPARE(LecteurResultats(classe).lire().lignes.size(), 0);
    int lignesEnAttente = 0;
    for (const QString& f : contenuDe(attente).filter(QStringLiteral("Zo")).filter(QStringLiteral(".csv")))
        lignesEnAttente += int(lireJournal(lire(QDir(attente).filePath(f)), f).lignes.size());
    QCOMPARE(lignesEnAttente, 3);

    // The share comes back: the pipe gives an empty file and goes, and the thread left behind ends its work.
    const int ecrivain = ::open(QFile::encodeName(tuyau).constData(), O_WRONLY);
    QVERIFY(ecrivain >= 0);
    QCOMPARE(::unlink(QFile::encodeName(tuyau).constData()), 0);
    ::close(ecrivain);
    QTRY_COMPARE_WITH_TIMEOUT(LecteurResultats(classe).lire().lignes.size(), 3, 10000);
    QTRY_COMPARE_WITH_TIMEOUT(contenuDe(attente), QStringList {}, 10000);
    QTest::qWait(200); // the thread left behind returns
#endif
}

QTEST_GUILESS_MAIN(TestJournal)
#include "tst_journal.moc"
