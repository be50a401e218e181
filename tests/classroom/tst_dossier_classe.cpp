/*
 * Checks DossierClasse's naming against hostile input. Each name in nomsHostiles is turned into a
 * folder name by nomDossierEleve, checked by fauteWindows against Windows path-component rules,
 * then created under a temporary class's resultats folder to prove it sits exactly one level deep.
 * A second test feeds the same names plus near-twins and requires that a lowercase folder name is
 * shared only by names that normaliserNom maps alike, and that blanks or accent composition never
 * change the folder. A third test pins the series file name that nomFichierSerie builds from the
 * start time, the computer's name and a run number.
 */
#include "dossier_classe.h"

#include <QDir>
#include <QRegularExpression>
#include <QSet>
#include <QTemporaryDir>
#include <QTest>
#include <QTimeZone>

// A pupil's name as typed never becomes a path: whatever the name, its folder is one path component inside
// resultats/, valid on Windows and Linux, and two names never share one.

class TestDossierClasse : public QObject {
    Q_OBJECT

private Q_SLOTS:
    void everyNameGivesOneSafeFolderInsideTheClass_data();
    void everyNameGivesOneSafeFolderInsideTheClass();
    void distinctNamesGetDistinctFoldersAndOneNameAlwaysTheSame();
    void aSeriesFileIsNamedByItsStartTheComputerAndTheRun();
};

namespace {

// clang-format off
const QList<std::pair<const char*, QString>> nomsHostiles = {
    { "plain", QStringLiteral("Léa") },
    { "parent folder", QStringLiteral("../x") },
    { "parents only", QStringLiteral("..") },
    { "dot", QStringLiteral(".") },
    { "slash", QStringLiteral("a/b") },
    { "backslash", QStringLiteral("a\\b") },
    { "absolute path", QStringLiteral("/etc/passwd") },
    { "drive", QStringLiteral("C:\\Windows") },
    { "UNC path", QStringLiteral("\\\\serveur\\partage") },
    { "device CON", QStringLiteral("CON") },
    { "device con lower", QStringLiteral("con") },
    { "device with extension", QStringLiteral("nul.txt") },
    { "device COM1", QStringLiteral("COM1") },
    { "device LPT9", QStringLiteral("LPT9") },
    { "device AUX", QStringLiteral("AUX") },
    { "device PRN with blank", QStringLiteral("PRN ") },
    { "300 characters", QString(300, u'a') },
    { "300 accented characters", QString(300, QChar(0x00E9)) },
    { "emoji", QStringLiteral("🙂🙂🙂") },
    { "emoji and letters", QStringLiteral("Zoé 🦄") },
    { "right-to-left", QStringLiteral(u"\u05E9\u05E8\u05D4") },
    { "right-to-left override", QStringLiteral(u"Ana\u202Egpj.exe") },
    { "trailing dots", QStringLiteral("Adam...") },
    { "trailing blanks", QStringLiteral("Adam   ") },
    { "control characters", QStringLiteral("A\x01\x1F\x7F" "b\tc\nd\re") },
    { "Windows forbidden signs", QStringLiteral("<a>:\"b\"|c?*") },
    { "null character", QString(QChar(0)) + QStringLiteral("x") },
    { "only blanks", QStringLiteral("   ") },
    { "empty", QString() },
    { "ligatures", QStringLiteral("Œdipe Æsa Straße") },
    { "Chinese", QStringLiteral("小明") },
    { "dollar and tilde", QStringLiteral("~$x") },
};
// clang-format on

// A path component Windows accepts: no sign it forbids, no control character, not ending with a dot or a blank,
// not a device's name, with or without an extension.
QString fauteWindows(const QString& nom)
{
    // Signs Windows refuses in a path component, plus every code point from 0 to 0x1F; the doubled
    // backslashes leave the regex a literal backslash inside the class.
    static const QRegularExpression interdits(QStringLiteral("[<>:\"/\\\\|?*\\x00-\\x1F]"));
    // Device names must fill the whole name, compared case-insensitively, and still match with any
    // extension, so nul.txt is caught as well as NUL.
    static const QRegularExpression appareil(
        QStringLiteral("^(CON|PRN|AUX|NUL|COM[0-9¹²³]|LPT[0-9¹²³]|CONIN\\$|CONOUT\\$)(\\..*)?$"),
        QRegularExpression::CaseInsensitiveOption);
    // The empty name and the two dot names are rejected before any other check, so they report
    // this reason rather than a later one.
    if (nom.isEmpty() || nom == QStringLiteral(".") || nom == QStringLiteral(".."))
        return QStringLiteral("empty or dots");
    if (nom.contains(interdits))
        return QStringLiteral("forbidden character");
    // A trailing blank is caught here, before the device test, so PRN followed by a blank reports
    // this reason; the trimming below only matters for blanks in front.
    if (nom.endsWith(u'.') || nom.endsWith(u' '))
        return QStringLiteral("trailing dot or blank");
    if (appareil.match(nom.trimmed()).hasMatch())
        return QStringLiteral("device name");
    // Both counts are capped at 100: QString size counts UTF-16 units, so 300 é characters fail on
    // either count, and since é takes two UTF-8 bytes, a name of 60 of them passes the first test
    // but fails on 120 bytes.
    if (nom.size() > 100 || nom.toUtf8().size() > 100)
        return QStringLiteral("too long");
    // An empty string means the name passes.
    return {};
}

} // namespace

// One data row per entry of nomsHostiles, tagged by its English description.
void TestDossierClasse::everyNameGivesOneSafeFolderInsideTheClass_data()
{
    QTest::addColumn<QString>("eleve");
    for (const auto& [nom, eleve] : nomsHostiles)
        QTest::newRow(nom) << eleve;
}

void TestDossierClasse::everyNameGivesOneSafeFolderInsideTheClass()
{
    QFETCH(QString, eleve);
    const QString nom = DossierClasse::nomDossierEleve(eleve);
    // The reason is computed a second time only to build the failure message.
    QVERIFY2(fauteWindows(nom).isEmpty(), qPrintable(nom + QStringLiteral(": ") + fauteWindows(nom)));

    // One component, directly inside resultats/, which can be made.
    QTemporaryDir racine;
    // Without a temporary root, the remaining checks have nowhere to create folders.
    QVERIFY(racine.isValid());
    const DossierClasse classe(racine.path());
    const QString chemin = classe.dossierEleve(eleve);
    // cleanPath removes any trailing slash or dot segment from the returned path, so this proves
    // the path is resultats plus exactly the name that nomDossierEleve gave.
    QCOMPARE(QDir::cleanPath(chemin), QDir(classe.resultats()).filePath(nom));
    // The cleaned path's parent is resultats itself, so the name can neither climb out of it nor
    // nest a subfolder.
    QCOMPARE(QFileInfo(QDir::cleanPath(chemin)).dir().absolutePath(), QDir(classe.resultats()).absolutePath());
    QVERIFY(QDir().mkpath(chemin));
    // Hidden entries are listed too, so a folder starting with a dot, or any extra directory
    // mkpath made, would show; the list must be exactly the one name.
    QCOMPARE(QDir(classe.resultats()).entryList(QDir::Dirs | QDir::NoDotAndDotDot | QDir::Hidden), QStringList { nom });
}

void TestDossierClasse::distinctNamesGetDistinctFoldersAndOneNameAlwaysTheSame()
{
    QStringList noms;
    for (const auto& entree : nomsHostiles)
        noms.append(entree.second);
    // Names that differ only where the readable part drops them.
    noms << QStringLiteral("Lea") << QStringLiteral("LEA") << QStringLiteral("Léa!") << QStringLiteral("Léa?")
         << QStringLiteral("a_b") << QStringLiteral("a b") << QString(301, u'a') << QStringLiteral("🙂")
         << QStringLiteral("🙃");
    QHash<QString, QString> vus; // folder names, compared as Windows compares them
    for (const QString& eleve : noms) {
        const QString normalise = normaliserNom(eleve);
        const QString dossier = DossierClasse::nomDossierEleve(eleve).toLower();
        // On a collision, both names must normalise to the same string; the value kept for a
        // folder is the last name seen with it.
        if (vus.contains(dossier))
            QCOMPARE(normaliserNom(vus[dossier]), normalise);
        vus.insert(dossier, eleve);
    }
    // The same pupil, however the name came: blanks around it, or its accents composed or not.
    QCOMPARE(DossierClasse::nomDossierEleve(QStringLiteral("  Léa ")),
        DossierClasse::nomDossierEleve(QStringLiteral("Léa")));
    // Léa written as a plain e followed by a separate combining accent must land in the same
    // folder as the precomposed form.
    QCOMPARE(DossierClasse::nomDossierEleve(QString::fromUtf8("Le\xCC\x81"
                                                              "a")),
        DossierClasse::nomDossierEleve(QStringLiteral("Léa")));
    // The teacher recognises the folder.
    QVERIFY(DossierClasse::nomDossierEleve(QStringLiteral("Léa")).startsWith(QStringLiteral("Lea_")));
    // Accents are dropped and a ligature is spelled as two letters, so Léa reads Lea and Œdipe
    // reads OEdipe, each followed by an underscore before the rest of the name.
    QVERIFY(DossierClasse::nomDossierEleve(QStringLiteral("Œdipe")).startsWith(QStringLiteral("OEdipe_")));
}

void TestDossierClasse::aSeriesFileIsNamedByItsStartTheComputerAndTheRun()
{
    const QDateTime debut(QDate(2026, 12, 13), QTime(14, 5, 9), QTimeZone(3600));
    // The start is written as its own wall-clock time, so 14:05:09 at +01:00 gives 140509. The
    // computer's name follows with its dots turned into underscores, then the run number as eight
    // lowercase hex digits padded with zeros.
    QCOMPARE(DossierClasse::nomFichierSerie(debut, QStringLiteral("salle-2.ecole.local"), 0x00c0ffee),
        QStringLiteral("20261213-140509_salle-2_ecole_local_00c0ffee.csv"));
    // The path part of the computer's name is dropped, and CON is harmless here because the
    // component begins with the date.
    QCOMPARE(DossierClasse::nomFichierSerie(debut, QStringLiteral("../CON"), 1),
        QStringLiteral("20261213-140509_CON_00000001.csv"));
    // An empty computer name is replaced by poste.
    QCOMPARE(DossierClasse::nomFichierSerie(debut, QString(), 1), QStringLiteral("20261213-140509_poste_00000001.csv"));
    // A 200-character computer name is shortened enough that the whole file name stays within
    // fauteWindows's 100-character cap.
    QVERIFY(fauteWindows(DossierClasse::nomFichierSerie(debut, QString(200, u'x'), 1)).isEmpty());
}

QTEST_GUILESS_MAIN(TestDossierClasse)
#include "tst_dossier_classe.moc"
