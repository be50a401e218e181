/*
 * Tests ListeClasse by building lists from bytes, strings or files and comparing noms() with the
 * expected order. The data-driven slot runs each case twice, once through depuisTexte() and once
 * through lire() on a file written with the same bytes, so both paths must agree. Other slots
 * check what ecrire() leaves on disk, the teacher's edit calls and their return values, and how
 * lire() treats a missing file versus a missing folder.
 */
#include "liste_classe.h"

#include <QDir>
#include <QElapsedTimer>
#include <QFile>
#include <QTemporaryDir>
#include <QTest>

// The class list as the pupil picks a name from it and the teacher's window edits it: the file's lines become names
// one for one, whatever the editor that wrote them, and writing it back replaces it whole.

class TestListeClasse : public QObject {
    Q_OBJECT

private Q_SLOTS:
    void eachLineGivesOneNameOnceInTheFileOrder_data();
    void eachLineGivesOneNameOnceInTheFileOrder();
    void aLongListReadsWhole();
    void theListWrittenBackReadsTheSameAndReplacesTheOldFile();
    void theTeacherAddsPastesAndRemovesPupilsByTheirNormalisedName();
    void aMissingFileIsAnEmptyClassButAMissingFolderIsAnError();
};

namespace {

// The UTF-8 byte order mark: reading must drop it, and ecrire() is expected to put it first.
const QByteArray bom("\xEF\xBB\xBF");
// "Léa" with the accent as a combining mark (NFD), and composed (NFC).
const QByteArray leaDecomposee("Le\xCC\x81"
                               "a");
const QString lea = QStringLiteral(u"L\u00E9a");

} // namespace

void TestListeClasse::eachLineGivesOneNameOnceInTheFileOrder_data()
{
    QTest::addColumn<QByteArray>("fichier");
    QTest::addColumn<QStringList>("noms");

    // clang-format off
    QTest::newRow("plain lines") << QByteArray("Zoé\nAdam\nLéa\n") << QStringList { "Zoé", "Adam", "Léa" };
    QTest::newRow("no line end after the last") << QByteArray("Adam\nLéa") << QStringList { "Adam", "Léa" };
    QTest::newRow("CR LF line ends") << QByteArray("Adam\r\nLéa\r\n") << QStringList { "Adam", "Léa" };
    QTest::newRow("byte order mark") << bom + "Adam\r\nLéa\r\n" << QStringList { "Adam", "Léa" };
    QTest::newRow("blank lines") << QByteArray("\n\nAdam\n  \n\t\nLéa\n\n") << QStringList { "Adam", "Léa" };
    QTest::newRow("blanks around names") << QByteArray("  Adam \t\r\n\tLéa  \n")
                                         << QStringList { "Adam", "Léa" };
    QTest::newRow("inner blanks kept") << QByteArray("Anne Marie\nJean-Luc\n")
                                       << QStringList { "Anne Marie", "Jean-Luc" };
    // A repeated name is dropped where it reappears, so each pupil keeps the position of its first
    // line.
    QTest::newRow("a name twice keeps the first place") << QByteArray("Léa\nAdam\nLéa\nZoé\nAdam\n")
                                                        << QStringList { "Léa", "Adam", "Zoé" };
    QTest::newRow("twice once with blanks") << QByteArray("Adam\n  Adam  \n") << QStringList { "Adam" };
    // The composed and decomposed spellings count as one pupil, and the name kept is the composed
    // form.
    QTest::newRow("twice in two Unicode forms") << "L\xC3\xA9" "a\n" + leaDecomposee + "\n" << QStringList { lea };
    QTest::newRow("decomposed form alone is composed") << leaDecomposee + "\n" << QStringList { lea };
    // Names are not compared case-insensitively, so these are two pupils.
    QTest::newRow("case differs: two pupils") << QByteArray("Léa\nLÉA\n") << QStringList { "Léa", "LÉA" };
    QTest::newRow("quotes and semicolons kept") << QByteArray("Lou \"la\" Brune\nA;B\n")
                                                << QStringList { "Lou \"la\" Brune", "A;B" };
    QTest::newRow("empty file") << QByteArray() << QStringList {};
    QTest::newRow("byte order mark alone") << bom << QStringList {};
    // clang-format on
}

void TestListeClasse::eachLineGivesOneNameOnceInTheFileOrder()
{
    QFETCH(QByteArray, fichier);
    QFETCH(QStringList, noms);
    // The bytes go in as a QByteArrayView; the same bytes are then written to disk and read back
    // through lire().
    QCOMPARE(ListeClasse::depuisTexte(QByteArrayView(fichier)).noms(), noms);

    // The same through a file on disk.
    QTemporaryDir dossier;
    QVERIFY(dossier.isValid());
    QFile f(dossier.filePath(QStringLiteral("eleves.txt")));
    QVERIFY(f.open(QIODevice::WriteOnly));
    f.write(fichier);
    f.close();
    const auto lue = ListeClasse::lire(f.fileName());
    // A successful lire() tests true and its list is reached through ->.
    QVERIFY(lue);
    QCOMPARE(lue->noms(), noms);
}

void TestListeClasse::aLongListReadsWhole()
{
    // 10,000 lines, every tenth a name given again with blanks and CR LF: 9,000 pupils, in order.
    QByteArray fichier = bom;
    QStringList attendus;
    for (int i = 0; i < 10'000; ++i) {
        // Worked case: at i = 9 the line is "  Élève 8 \r\n", which trims to the name already read
        // at i = 8 and is dropped; 1,000 such lines leave 9,000 names.
        if (i % 10 == 9) {
            fichier += "  Élève " + QByteArray::number(i - 1) + " \r\n";
        } else {
            fichier += "Élève " + QByteArray::number(i) + "\r\n";
            attendus.append(QStringLiteral("Élève %1").arg(i));
        }
    }
    QElapsedTimer chrono;
    chrono.start();
    const ListeClasse liste = ListeClasse::depuisTexte(QByteArrayView(fichier));
    // The time is only logged, never checked.
    qInfo("10,000 lines read in %lld ms", chrono.elapsed());
    QCOMPARE(liste.noms(), attendus);
    QVERIFY(liste.contient(QStringLiteral("Élève 8")));
}

void TestListeClasse::theListWrittenBackReadsTheSameAndReplacesTheOldFile()
{
    QTemporaryDir dossier;
    QVERIFY(dossier.isValid());
    const QString fichier = dossier.filePath(QStringLiteral("eleves.txt"));
    QFile ancien(fichier);
    QVERIFY(ancien.open(QIODevice::WriteOnly));
    ancien.write("Ancien\nNom qui part\nEncore un\nEt un autre\n");
    ancien.close();

    const ListeClasse liste = ListeClasse::depuisTexte(QStringLiteral("Zoé\nLou \"la\" Brune\n") + lea);
    QString erreur;
    QVERIFY2(liste.ecrire(fichier, &erreur), qPrintable(erreur));

    QFile f(fichier);
    QVERIFY(f.open(QIODevice::ReadOnly));
    // Every name ends with CR LF, the last one included, and "é" is written as the composed
    // two-byte UTF-8 sequence.
    QCOMPARE(f.readAll(),
        bom
            + "Zoé\r\nLou \"la\" Brune\r\nL\xC3\xA9"
              "a\r\n");
    QCOMPARE(ListeClasse::lire(fichier)->noms(), liste.noms());
    // Nothing but the list is left in the folder (QSaveFile's temporary file is gone).
    QCOMPARE(QDir(dossier.path()).entryList(QDir::Files | QDir::Hidden), QStringList { "eleves.txt" });
}

void TestListeClasse::theTeacherAddsPastesAndRemovesPupilsByTheirNormalisedName()
{
    ListeClasse liste = ListeClasse::depuisTexte(QStringLiteral("Adam\n"));
    // ajouter() trims the name and returns true only when it adds it; a duplicate or an all-blank
    // name gives false.
    QVERIFY(liste.ajouter(QStringLiteral("  Zoé ")));
    QVERIFY(!liste.ajouter(QStringLiteral("Zoé")));
    QVERIFY(!liste.ajouter(QStringLiteral("   ")));
    // A list pasted from a Windows document: CR LF, a byte order mark, names already there.
    QCOMPARE(liste.ajouterTexte(QStringLiteral(u"\uFEFFNina\r\nAdam\r\n\r\n") + QString::fromUtf8(leaDecomposee)
                 + QStringLiteral("\r\n")),
        2);
    // ajouterTexte() returned 2 because only Nina and Léa were new: the byte order mark was
    // dropped, Adam was already there and the blank line was ignored. New names are appended in
    // the order they were pasted.
    QCOMPARE(liste.noms(), (QStringList { "Adam", "Zoé", "Nina", lea }));
    // The decomposed spelling matches the composed name stored in the list, so the removal
    // succeeds.
    QVERIFY(liste.retirer(QString::fromUtf8(leaDecomposee)));
    QVERIFY(!liste.retirer(QStringLiteral("Personne")));
    QVERIFY(!liste.contient(lea));
    QCOMPARE(liste.noms(), (QStringList { "Adam", "Zoé", "Nina" }));
    // A re-added name goes to the end of the list, not back to its former place.
    QVERIFY(liste.ajouter(lea));
    QCOMPARE(liste.noms().last(), lea);
}

void TestListeClasse::aMissingFileIsAnEmptyClassButAMissingFolderIsAnError()
{
    QTemporaryDir dossier;
    QVERIFY(dossier.isValid());
    // A missing file in a folder that exists is read as an empty class, not as a failure.
    const auto vide = ListeClasse::lire(dossier.filePath(QStringLiteral("eleves.txt")));
    QVERIFY(vide);
    QCOMPARE(vide->taille(), 0);
    QString erreur;
    // When the folder itself is missing, lire() fails and fills erreur.
    QVERIFY(!ListeClasse::lire(dossier.filePath(QStringLiteral("absent/eleves.txt")), &erreur));
    QVERIFY(!erreur.isEmpty());
    // Reading created nothing.
    QVERIFY(QDir(dossier.path()).isEmpty(QDir::AllEntries | QDir::Hidden | QDir::NoDotAndDotDot));
}

// Runs the slots under a QCoreApplication, so no display is needed.
QTEST_GUILESS_MAIN(TestListeClasse)
#include "tst_liste_classe.moc"
