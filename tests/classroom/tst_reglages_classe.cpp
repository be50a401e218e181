/*
 * Checks how the pupil's program reads the teacher's reglages.ini through lireReglages,
 * lireReglagesPrudemment and ecrireReglages. A table of file contents is paired with the presets
 * and French messages each one must give, and one test method replays every row against a real
 * file in a temporary folder. Other tests check three things: what ecrireReglages writes reads
 * back unchanged and silently; reading never creates, rewrites or adds a file; and a file whose
 * opening blocks still yields the defaults once the given delay has passed.
 */
#include "reglages_classe.h"

#include <QDir>
#include <QElapsedTimer>
#include <QFile>
#include <QFileInfo>
#include <QProcess>
#include <QTemporaryDir>
#include <QTest>

// The teacher's presets file, as the pupil's program reads it: what it can use, and what it says of the rest.
class TestReglagesClasse : public QObject {
    Q_OBJECT

private Q_SLOTS:
    void aFileIsReadSettingBySetting_data();
    void aFileIsReadSettingBySetting();
    void whatTheTeachersWindowWritesReadsBackTheSame();
    void readingNeverWritesTheFile();
    void aFileThatHangsLeavesEveryDefaultInTime();
};

namespace {

// Builds the expected presets in the struct's field order, code first and then the instructions,
// so each row can name only the fields it changes and leave the rest at their defaults.
ReglagesClasse reglages(const QString& code, Consignes consignes = {}) { return { code, consignes }; }

} // namespace

void TestReglagesClasse::aFileIsReadSettingBySetting_data()
{
    // The sentinel "absent" means no file is written, so a file whose whole content is those six
    // bytes cannot be a row.
    QTest::addColumn<QByteArray>("contenu"); // "absent" for no file at all
    QTest::addColumn<ReglagesClasse>("attendus");
    QTest::addColumn<QStringList>("messages");

    const QByteArray absent = "absent";
    const QString g = QStringLiteral("[classe]\n");
    // Sets all three instructions away from their defaults, so the "every key" row shows each key
    // taking effect.
    const Consignes tout { .maximum = 500, .chronometreCache = true, .peseesParSerie = 10 };
    // clang-format off
    QTest::newRow("missing: no presets, nothing to say") << absent << ReglagesClasse {} << QStringList {};
    QTest::newRow("empty") << QByteArray() << ReglagesClasse {} << QStringList {};
    QTest::newRow("group alone") << QByteArray("[classe]\n") << ReglagesClasse {} << QStringList {};
    QTest::newRow("every key") << QByteArray("[classe]\ncode=CE2A\nmaximum=500\nchronometre=cache\npesees_par_serie=10\n")
        << reglages("CE2A", tout) << QStringList {};
    // The reader must skip the leading mark, CR LF line ends, blank lines and lines starting with
    // ';' or '#'. It must trim blanks around key and value and give the code in upper case. The
    // maximum of 2.5 shows that it need not be a whole number.
    QTest::newRow("by hand: mark, CR LF, blanks, comments, case of the code")
        << QByteArray("\xEF\xBB\xBF; mis par l'enseignante\r\n\r\n[classe]\r\n  code = ce2a \r\n# fin\r\nmaximum=2.5\r\n")
        << reglages("CE2A", { .maximum = 2.5 }) << QStringList {};
    // "visible" is the default, so accepting it changes nothing and is not reported.
    QTest::newRow("chronometer visible") << QByteArray("[classe]\nchronometre=visible\n") << ReglagesClasse {}
        << QStringList {};
    // Each message names the file, the line counted from 1 with the group line included, the line
    // as written, the reason and the default that applies. A rejected maximum does not stop the
    // next line's series length from being kept.
    QTest::newRow("maximum above") << QByteArray("[classe]\nmaximum=5000\npesees_par_serie=3\n")
        << reglages("", { .peseesParSerie = 3 })
        << QStringList { "reglages.ini, ligne 2 : « maximum=5000 » ignoré : le maximum doit être entre 2 et 1000 ; "
                         "l'élève choisit le maximum." };
    QTest::newRow("maximum below") << QByteArray("[classe]\nmaximum=1\n") << ReglagesClasse {}
        << QStringList { "reglages.ini, ligne 2 : « maximum=1 » ignoré : le maximum doit être entre 2 et 1000 ; "
                         "l'élève choisit le maximum." };
    QTest::newRow("maximum not a number") << QByteArray("[classe]\nmaximum=beaucoup\n") << ReglagesClasse {}
        << QStringList { "reglages.ini, ligne 2 : « maximum=beaucoup » ignoré : le maximum doit être entre 2 et 1000 ; "
                         "l'élève choisit le maximum." };
    QTest::newRow("series length 0") << QByteArray("[classe]\npesees_par_serie=0\n") << ReglagesClasse {}
        << QStringList { "reglages.ini, ligne 2 : « pesees_par_serie=0 » ignoré : le nombre de pesées par série doit "
                         "être entre 1 et 100 ; la série dure jusqu'à Stop." };
    QTest::newRow("series length 101") << QByteArray("[classe]\npesees_par_serie=101\n") << ReglagesClasse {}
        << QStringList { "reglages.ini, ligne 2 : « pesees_par_serie=101 » ignoré : le nombre de pesées par série doit "
                         "être entre 1 et 100 ; la série dure jusqu'à Stop." };
    // Both ends of each range are accepted: 100 weighings and a maximum of 1000.
    QTest::newRow("series length at its bounds") << QByteArray("[classe]\npesees_par_serie=100\nmaximum=1000\n")
        << reglages("", { .maximum = 1000, .peseesParSerie = 100 }) << QStringList {};
    QTest::newRow("chronometer unknown value") << QByteArray("[classe]\nchronometre=cach\xC3\xA9\n") << ReglagesClasse {}
        << QStringList { "reglages.ini, ligne 2 : « chronometre=caché » ignoré : le chronomètre est « visible » ou "
                         "« cache » ; il reste visible." };
    QTest::newRow("bad code") << QByteArray("[classe]\ncode=CE2-A\nmaximum=20\n") << reglages("", { .maximum = 20 })
        << QStringList { "reglages.ini, ligne 2 : « code=CE2-A » ignoré : le code doit avoir de 1 à 16 lettres ou "
                         "chiffres, sans accent ; pas de série commune." };
    QTest::newRow("code with an accent") << QByteArray("[classe]\ncode=\xC3\xA9t\xC3\xA9\n") << ReglagesClasse {}
        << QStringList { "reglages.ini, ligne 2 : « code=été » ignoré : le code doit avoir de 1 à 16 lettres ou "
                         "chiffres, sans accent ; pas de série commune." };
    // Seventeen letters, one above the limit of 16.
    QTest::newRow("code too long") << QByteArray("[classe]\ncode=ABCDEFGHIJKLMNOPQ\n") << ReglagesClasse {}
        << QStringList { "reglages.ini, ligne 2 : « code=ABCDEFGHIJKLMNOPQ » ignoré : le code doit avoir de 1 à 16 "
                         "lettres ou chiffres, sans accent ; pas de série commune." };
    QTest::newRow("unknown key, the others kept") << QByteArray("[classe]\ncode=A1\nmaxi=20\nchronometre=cache\n")
        << reglages("A1", { .chronometreCache = true })
        << QStringList { "reglages.ini, ligne 3 : « maxi=20 » ignoré : clé inconnue (connues : code, maximum, "
                         "chronometre, pesees_par_serie)." };
    QTest::newRow("unknown line") << QByteArray("[classe]\nmaximum 20\n") << ReglagesClasse {}
        << QStringList { "reglages.ini, ligne 2 : « maximum 20 » ignoré : ligne inconnue (attendu : clé=valeur)." };
    // A foreign group's header is reported once, and every key under it is reported as outside
    // [classe] until [classe] starts. The 30 under [classe] is then kept.
    QTest::newRow("other group, and its keys") << QByteArray("[eleves]\nmaximum=20\n[classe]\nmaximum=30\n")
        << reglages("", { .maximum = 30 })
        << QStringList { "reglages.ini, ligne 1 : « [eleves] » ignoré : seul le groupe [classe] est connu.",
                         "reglages.ini, ligne 2 : « maximum=20 » ignoré : hors du groupe [classe]." };
    QTest::newRow("key before any group") << QByteArray("maximum=20\n") << ReglagesClasse {}
        << QStringList { "reglages.ini, ligne 1 : « maximum=20 » ignoré : hors du groupe [classe]." };
    // A later bad value for a key does not fall back to the earlier good one: the key gets its
    // default.
    QTest::newRow("a bad value after a good one: the default") << QByteArray("[classe]\nmaximum=20\nmaximum=0\n")
        << ReglagesClasse {}
        << QStringList { "reglages.ini, ligne 3 : « maximum=0 » ignoré : le maximum doit être entre 2 et 1000 ; "
                         "l'élève choisit le maximum." };
    // An encoding error gives one message and discards the whole file, even its lines that would
    // otherwise be valid.
    QTest::newRow("not UTF-8") << QByteArray("[classe]\ncode=\xE9t\xE9\n") << ReglagesClasse {}
        << QStringList { "reglages.ini n'est pas écrit en UTF-8 : tous les réglages ont leur valeur par défaut." };
    // clang-format on
}

void TestReglagesClasse::aFileIsReadSettingBySetting()
{
    QFETCH(QByteArray, contenu);
    QFETCH(ReglagesClasse, attendus);
    QFETCH(QStringList, messages);

    QTemporaryDir dossier;
    const QString chemin = dossier.filePath(QStringLiteral("reglages.ini"));
    if (contenu != "absent") {
        QFile f(chemin);
        QVERIFY(f.open(QIODevice::WriteOnly));
        f.write(contenu);
    }
    // The list starts with a stale entry, so the QCOMPARE below proves lireReglages replaces its
    // content rather than appending to it.
    QStringList dits { QStringLiteral("left from before") };
    const ReglagesClasse lus = lireReglages(chemin, &dits);
    QCOMPARE(dits, messages);
    // Fields are compared one by one so that a failing row names the field that differs; the later
    // tests rely on ReglagesClasse's operator==.
    QCOMPARE(lus.code, attendus.code);
    QCOMPARE(lus.consignes.maximum, attendus.consignes.maximum);
    QCOMPARE(lus.consignes.chronometreCache, attendus.consignes.chronometreCache);
    QCOMPARE(lus.consignes.peseesParSerie, attendus.consignes.peseesParSerie);
}

void TestReglagesClasse::whatTheTeachersWindowWritesReadsBackTheSame()
{
    QTemporaryDir dossier;
    const QString chemin = dossier.filePath(QStringLiteral("reglages.ini"));
    // Three cases: all defaults, a fractional maximum, and every instruction set at the edge of
    // its range.
    for (const ReglagesClasse& r : { ReglagesClasse {}, reglages("Z9", { .maximum = 2.5 }),
             reglages("CE2A", { .maximum = 1000, .chronometreCache = true, .peseesParSerie = 1 }) }) {
        QVERIFY(ecrireReglages(chemin, r));
        QStringList dits;
        QCOMPARE(lireReglages(chemin, &dits), r);
        // No message on reading back means ecrireReglages writes only lines the reader accepts.
        QCOMPARE(dits, QStringList {});
    }
}

void TestReglagesClasse::readingNeverWritesTheFile()
{
    QTemporaryDir dossier;
    const QString chemin = dossier.filePath(QStringLiteral("reglages.ini"));
    // A missing file is read with no message list; the read must not create the file.
    lireReglages(chemin);
    QVERIFY(!QFileInfo::exists(chemin));
    // The content has an unknown key, which reading reports but must leave in the file.
    const QByteArray abime = "[classe]\nmaxi=20\n";
    {
        QFile f(chemin);
        QVERIFY(f.open(QIODevice::WriteOnly));
        f.write(abime);
    }
    // The modification time is checked as well as the bytes, since rewriting identical bytes would
    // pass the content check alone.
    const QDateTime avant = QFileInfo(chemin).lastModified();
    lireReglages(chemin);
    QFile f(chemin);
    QVERIFY(f.open(QIODevice::ReadOnly));
    QCOMPARE(f.readAll(), abime);
    QCOMPARE(QFileInfo(chemin).lastModified(), avant);
    // Hidden files are listed too, so a leftover backup or temporary copy beside the file would
    // fail this check.
    QCOMPARE(QDir(dossier.path()).entryList(QDir::Files | QDir::Hidden), QStringList { "reglages.ini" });
}

void TestReglagesClasse::aFileThatHangsLeavesEveryDefaultInTime()
{
    QTemporaryDir dossier;
    const QString chemin = dossier.filePath(QStringLiteral("reglages.ini"));
    QVERIFY(ecrireReglages(chemin, reglages("CE2A", { .maximum = 20 })));
    QStringList dits;
    // On an ordinary file the cautious reading with a long delay must give exactly what the plain
    // reading gives.
    QCOMPARE(lireReglagesPrudemment(chemin, std::chrono::seconds(10), &dits), reglages("CE2A", { .maximum = 20 }));
    QVERIFY(dits.isEmpty());

#ifdef Q_OS_LINUX
    // A named pipe stands for a share that hangs: opening it for reading waits for a writer.
    QVERIFY(QFile::remove(chemin));
    // mkfifo exits with 0 on success; the pipe takes the place of the removed settings file.
    QCOMPARE(QProcess::execute(QStringLiteral("mkfifo"), { chemin }), 0);
    QElapsedTimer duree;
    duree.start();
    // With no writer, opening the pipe blocks. The cautious reading must give up after its 200 ms
    // and return the defaults. The 5000 ms bound leaves a wide margin over that delay.
    QCOMPARE(lireReglagesPrudemment(chemin, std::chrono::milliseconds(200), &dits), ReglagesClasse {});
    QVERIFY2(duree.elapsed() < 5000, qPrintable(QString::number(duree.elapsed())));
    QCOMPARE(dits,
        QStringList { "reglages.ini ne répond pas (dossier de la classe trop lent) : tous les réglages ont "
                      "leur valeur par défaut." });
    // The reading left behind ends once the pipe gets a writer.
    QFile ecrivain(chemin);
    // Opening a pipe for writing waits for a reader. It completes here because the abandoned read
    // is still waiting, and it also lets that read finish before the test ends.
    QVERIFY(ecrivain.open(QIODevice::WriteOnly));
    ecrivain.write("[classe]\n");
#endif
}

// Runs the tests with a QCoreApplication, since nothing here needs a window.
QTEST_GUILESS_MAIN(TestReglagesClasse)
#include "tst_reglages_classe.moc"
