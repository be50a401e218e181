#include "contenu_dossier.h"
#include "dossier_classe.h"
#include "format_journal.h"
#include "journal.h"
#include "lecteur_resultats.h"

#include <QDir>
#include <QDirIterator>
#include <QProcess>
#include <QStandardPaths>
#include <QTemporaryDir>
#include <QTest>

#ifdef Q_OS_UNIX
#include <signal.h>
#endif

// The journal in real programs (tests/classroom/aide_journal.cpp), as the pupils' computers run it: a row handed over
// survives the program killed a second later, and the next run of the account delivers what waited, once; two
// programs writing for one pupil at once lose nothing; and a class folder that is missing, read-only or taken away
// during a series holds the rows back until it comes back, then gets each of them once.

class TestJournalProcessus : public QObject {
    Q_OBJECT

private Q_SLOTS:
    void rowsSurviveAKillOneSecondLaterAndTheNextRunDeliversThemOnce_data();
    void rowsSurviveAKillOneSecondLaterAndTheNextRunDeliversThemOnce();
    void twoProgramsRecordingForOnePupilAtOnceLoseNothing_data();
    void twoProgramsRecordingForOnePupilAtOnceLoseNothing();
    void rowsWaitWhileTheClassFolderCannotBeWrittenThenArriveOnce_data();
    void rowsWaitWhileTheClassFolderCannotBeWrittenThenArriveOnce();
    void aLiveRunsWaitingRowsAreLeftToItHoweverLongItRuns();
};

namespace {

// One run of the helper, and the lines it printed.
class Aide {
public:
    Aide(const QString& classe, const QString& attente, const QString& marque, const QString& machine,
        const QString& enveloppe = {})
    {
        QStringList arguments { QStringLiteral("--classe"), classe, QStringLiteral("--attente"), attente,
            QStringLiteral("--eleve"), QStringLiteral("Léa"), QStringLiteral("--marque"), marque,
            QStringLiteral("--machine"), machine };
        processus_.setProcessChannelMode(QProcess::ForwardedErrorChannel);
        // Built beside the test: found there, under Wine as well.
        const QString aide = QStandardPaths::findExecutable(
            QStringLiteral("aide_journal"), { QCoreApplication::applicationDirPath() });
        if (enveloppe.isEmpty()) {
            processus_.start(aide, arguments);
        } else {
            arguments.prepend(aide);
            arguments.prepend(classe);
            processus_.start(enveloppe, arguments);
        }
    }

    ~Aide()
    {
        if (processus_.state() != QProcess::NotRunning) {
            processus_.kill();
            processus_.waitForFinished();
        }
    }

    // Waits for the lines, in any order, after those already waited for; false on time out or when the program
    // ends first.
    bool attendre(const QList<QByteArray>& attendues, int ms = 30000)
    {
        QDeadlineTimer limite(ms);
        while (true) {
            while (processus_.canReadLine())
                lignes_.append(processus_.readLine().trimmed());
            qsizetype apres = position_;
            bool toutes = true;
            for (const QByteArray& attendue : attendues) {
                const qsizetype i = lignes_.indexOf(attendue, position_);
                toutes = toutes && i >= 0;
                apres = std::max(apres, i + 1);
            }
            if (toutes) {
                position_ = apres;
                return true;
            }
            if (limite.hasExpired() || processus_.state() == QProcess::NotRunning)
                return false;
            processus_.waitForReadyRead(50);
        }
    }
    bool attendre(const QByteArray& attendue) { return attendre(QList<QByteArray> { attendue }); }

    void envoyer(const QByteArray& commande) { processus_.write(commande + '\n'); }

    void tuer()
    {
        processus_.kill();
        processus_.waitForFinished();
    }

    // Asks the program to end and waits for it.
    bool finir()
    {
        envoyer("fin");
        // It may have ended already while its last line was read (waitForFinished() is then false).
        return attendre("ended") && (processus_.state() == QProcess::NotRunning || processus_.waitForFinished(30000))
            && processus_.exitStatus() == QProcess::NormalExit && processus_.exitCode() == 0;
    }

    QProcess& processus() { return processus_; }

private:
    QProcess processus_;
    QList<QByteArray> lignes_;
    qsizetype position_ = 0;
};

// The answers the helper records: MARQUE-1, MARQUE-2...
QStringList attendues(const QString& marque, int premiere, int derniere)
{
    QStringList r;
    for (int i = premiere; i <= derniere; ++i)
        r.append(marque + u'-' + QString::number(i) + QStringLiteral("; \"g\""));
    return r;
}

QStringList triees(QStringList liste)
{
    liste.sort();
    return liste;
}

// Every answer of the class folder, sorted, and the problems of reading them.
QStringList reponsesDeLaClasse(const QString& classe, QStringList* problemes = nullptr)
{
    const Resultats resultats = LecteurResultats(classe).lire();
    QStringList r;
    for (const auto& l : resultats.lignes)
        r.append(l.reponse);
    if (problemes) {
        for (const auto& p : resultats.problemes)
            problemes->append(p.fichier + QStringLiteral(": ") + p.explication);
    }
    return triees(r);
}

// Every answer kept in a waiting place, sorted.
QStringList reponsesEnAttente(const QString& attente)
{
    QStringList r;
    QDirIterator it(attente, { QStringLiteral("*.csv") }, QDir::Files, QDirIterator::Subdirectories);
    while (it.hasNext()) {
        QFile f(it.next());
        if (f.open(QIODevice::ReadOnly)) {
            for (const auto& l : lireJournal(f.readAll(), f.fileName()).lignes)
                r.append(l.reponse);
        }
    }
    return triees(r);
}

int fichiersDeSerie(const QString& classe)
{
    return int(contenuDe(DossierClasse(classe).resultats()).filter(QStringLiteral(".csv")).size());
}

} // namespace

void TestJournalProcessus::rowsSurviveAKillOneSecondLaterAndTheNextRunDeliversThemOnce_data()
{
    QTest::addColumn<bool>("classePresente");
    QTest::newRow("class folder there") << true;
    QTest::newRow("class folder missing") << false;
}

void TestJournalProcessus::rowsSurviveAKillOneSecondLaterAndTheNextRunDeliversThemOnce()
{
    QFETCH(bool, classePresente);
    QTemporaryDir racine;
    QVERIFY(racine.isValid());
    const QString classe = racine.filePath(QStringLiteral("classe"));
    const QString attente = racine.filePath(QStringLiteral("attente"));
    if (classePresente)
        QVERIFY(QDir().mkpath(classe));

    {
        Aide premier(classe, attente, QStringLiteral("A"), QStringLiteral("poste"));
        premier.envoyer("enregistrer 6");
        QVERIFY(premier.attendre("recorded 6"));
        // The verdict of the last answer has been on the screen for a second.
        QTest::qWait(1000);
        premier.tuer();
    }
    // Every row is on disk: in the class folder, or waiting on the computer's (or both, when the kill came between
    // the delivery and the end of the waiting copy).
    QStringList surDisque = reponsesDeLaClasse(classe) + reponsesEnAttente(attente);
    surDisque.removeDuplicates();
    QCOMPARE(triees(surDisque), attendues("A", 1, 6));
    if (!classePresente) {
        QVERIFY(!QFileInfo::exists(classe));
        QVERIFY(QDir().mkpath(classe));
    }

    // The account's next run delivers what the killed one left, and clears the waiting place.
    {
        Aide second(classe, attente, QStringLiteral("B"), QStringLiteral("poste"));
        QTRY_COMPARE_WITH_TIMEOUT(reponsesDeLaClasse(classe).size(), 6, 20000);
        QVERIFY(second.finir());
    }
    QStringList problemes;
    QCOMPARE(reponsesDeLaClasse(classe, &problemes), attendues("A", 1, 6));
    QCOMPARE(problemes, QStringList {});
    QCOMPARE(fichiersDeSerie(classe), 1);
    QCOMPARE(contenuDe(attente), QStringList {});

    // And a third run finds nothing to deliver again.
    {
        Aide troisieme(classe, attente, QStringLiteral("C"), QStringLiteral("poste"));
        QTest::qWait(500);
        QVERIFY(troisieme.finir());
    }
    QCOMPARE(reponsesDeLaClasse(classe), attendues("A", 1, 6));
}

void TestJournalProcessus::twoProgramsRecordingForOnePupilAtOnceLoseNothing_data()
{
    QTest::addColumn<bool>("memeCompte");
    QTest::newRow("two computers") << false;
    QTest::newRow("one account, program started twice") << true;
}

void TestJournalProcessus::twoProgramsRecordingForOnePupilAtOnceLoseNothing()
{
    QFETCH(bool, memeCompte);
    QTemporaryDir racine;
    QVERIFY(racine.isValid());
    const QString classe = racine.filePath(QStringLiteral("classe"));
    QVERIFY(QDir().mkpath(classe));
    const QString attenteA = racine.filePath(QStringLiteral("attente-a"));
    const QString attenteB = memeCompte ? attenteA : racine.filePath(QStringLiteral("attente-b"));

    {
        Aide a(classe, attenteA, QStringLiteral("A"), QStringLiteral("poste-a"));
        Aide b(
            classe, attenteB, QStringLiteral("B"), memeCompte ? QStringLiteral("poste-a") : QStringLiteral("poste-b"));
        for (int tour = 1; tour <= 3; ++tour) {
            a.envoyer("enregistrer 10");
            b.envoyer("enregistrer 10");
            QVERIFY(a.attendre("recorded " + QByteArray::number(tour * 10)));
            QVERIFY(b.attendre("recorded " + QByteArray::number(tour * 10)));
        }
        QVERIFY(a.finir());
        QVERIFY(b.finir());
    }
    QStringList problemes;
    QCOMPARE(reponsesDeLaClasse(classe, &problemes), triees(attendues("A", 1, 30) + attendues("B", 1, 30)));
    QCOMPARE(problemes, QStringList {});
    QCOMPARE(fichiersDeSerie(classe), 2);
    QCOMPARE(contenuDe(attenteA), QStringList {});
    QCOMPARE(contenuDe(attenteB), QStringList {});
}

void TestJournalProcessus::rowsWaitWhileTheClassFolderCannotBeWrittenThenArriveOnce_data()
{
    QTest::addColumn<QString>("cas");
    QTest::newRow("missing") << "missing";
    QTest::newRow("read-only") << "read-only";
    QTest::newRow("taken away during a series") << "taken away";
}

void TestJournalProcessus::rowsWaitWhileTheClassFolderCannotBeWrittenThenArriveOnce()
{
    QFETCH(QString, cas);
    QTemporaryDir racine;
    QVERIFY(racine.isValid());
    const QString classe = racine.filePath(QStringLiteral("classe"));
    const QString ailleurs = racine.filePath(QStringLiteral("ailleurs"));
    const QString attente = racine.filePath(QStringLiteral("attente"));
    if (cas != QStringLiteral("missing"))
        QVERIFY(QDir().mkpath(classe));

    QString enveloppe;
    if (cas == QStringLiteral("read-only")) {
#ifndef Q_OS_LINUX
        QSKIP("A read-only folder that root cannot write is made with Linux's mount namespaces");
#endif
        enveloppe = QStringLiteral(LECTURE_SEULE);
    }
    Aide aide(classe, attente, QStringLiteral("A"), QStringLiteral("poste"), enveloppe);
    if (!enveloppe.isEmpty() && !aide.attendre("read-only")) {
        aide.processus().waitForFinished();
        if (aide.processus().exitCode() == 77)
            QSKIP("No private mount namespace can be made here, so no folder that root cannot write");
        QFAIL("The read-only wrapper failed");
    }

    if (cas == QStringLiteral("taken away")) {
        aide.envoyer("enregistrer 3");
        QVERIFY(aide.attendre("recorded 3"));
        QTRY_COMPARE_WITH_TIMEOUT(reponsesDeLaClasse(classe).size(), 3, 20000);
        // The share goes in the middle of the series.
        QVERIFY(QDir().rename(classe, ailleurs));
        aide.envoyer("enregistrer 2");
        QVERIFY(aide.attendre("unreachable"));
        QVERIFY(!QFileInfo::exists(classe));
        QVERIFY(QDir().rename(ailleurs, classe));
    } else {
        aide.envoyer("enregistrer 5");
        QVERIFY(aide.attendre({ "unreachable", "kept 5" }));
        QCOMPARE(reponsesEnAttente(attente), attendues("A", 1, 5));
        QTest::qWait(500); // tries again and again, in vain
        if (cas == QStringLiteral("missing")) {
            // A share that is not mounted is never made in its place.
            QVERIFY(!QFileInfo::exists(classe));
            QVERIFY(QDir().mkpath(classe));
        } else {
            QCOMPARE(contenuDe(classe), QStringList {});
#ifdef Q_OS_UNIX
            QCOMPARE(::kill(pid_t(aide.processus().processId()), SIGUSR1), 0);
#endif
            QVERIFY(aide.attendre("writable"));
        }
    }
    QVERIFY(aide.attendre("reachable"));
    QVERIFY(aide.attendre("delivered"));
    aide.envoyer("enregistrer 2");
    QVERIFY(aide.attendre("recorded 7"));
    QVERIFY(aide.finir());

    QStringList problemes;
    QCOMPARE(reponsesDeLaClasse(classe, &problemes), attendues("A", 1, 7));
    QCOMPARE(problemes, QStringList {});
    // The series' rows together, in order.
    QCOMPARE(fichiersDeSerie(classe), 1);
    QCOMPARE(contenuDe(attente), QStringList {});
}

void TestJournalProcessus::aLiveRunsWaitingRowsAreLeftToItHoweverLongItRuns()
{
#ifndef Q_OS_UNIX
    QSKIP("A run is held still with SIGSTOP: POSIX only");
#else
    QTemporaryDir racine;
    QVERIFY(racine.isValid());
    const QString classe = racine.filePath(QStringLiteral("classe"));
    const QString attente = racine.filePath(QStringLiteral("attente"));

    // A run whose rows wait (no class folder yet), started an hour ago, and held still: it is alive.
    Aide premier(classe, attente, QStringLiteral("A"), QStringLiteral("poste"));
    premier.envoyer("enregistrer 5");
    QVERIFY(premier.attendre({ "unreachable", "kept 5" }));
    const QDir attenteClasse(Journal::attenteDeLaClasse(attente, classe));
    const QStringList verrous = attenteClasse.entryList({ QStringLiteral("*.lock") }, QDir::Files);
    QCOMPARE(verrous.size(), 1);
    QFile verrou(attenteClasse.filePath(verrous[0]));
    QVERIFY(verrou.open(QIODevice::ReadOnly));
    QVERIFY(verrou.setFileTime(QDateTime::currentDateTime().addSecs(-3600), QFileDevice::FileModificationTime));
    verrou.close();
    QCOMPARE(::kill(pid_t(premier.processus().processId()), SIGSTOP), 0);
    QVERIFY(QDir().mkpath(classe));

    // Another run of the account for the class delivers none of them: they are the live run's.
    {
        Aide second(classe, attente, QStringLiteral("B"), QStringLiteral("poste"));
        QTest::qWait(1500);
        QVERIFY(second.finir());
    }
    QCOMPARE(reponsesDeLaClasse(classe), QStringList {});
    QCOMPARE(reponsesEnAttente(attente), attendues("A", 1, 5));

    // Going on, the run delivers its own.
    QCOMPARE(::kill(pid_t(premier.processus().processId()), SIGCONT), 0);
    QVERIFY(premier.attendre({ "reachable", "delivered" }));
    QVERIFY(premier.finir());
    QCOMPARE(reponsesDeLaClasse(classe), attendues("A", 1, 5));
    QCOMPARE(contenuDe(attente), QStringList {});
#endif
}

QTEST_GUILESS_MAIN(TestJournalProcessus)
#include "tst_journal_processus.moc"
