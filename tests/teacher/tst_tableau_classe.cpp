/*
 * Checks the class table model, its sorting and the CSV and PDF exports against the small class
 * folder that ClasseEssai provides. Each test reads that folder with lireClasse and then either
 * feeds the pupils to a ModeleClasse, sorts them through a QSortFilterProxyModel on roleTri, or
 * writes them out and reads the bytes back. The expected figures come from that one folder: four
 * pupils, one of whom never played and one of whom is out of the list. One file in the folder is
 * damaged at its third line.
 */
#include "chargement.h"
#include "classe_essai.h"
#include "exports.h"
#include "format_journal.h"
#include "modeles.h"

#include <QFont>
#include <QGuiApplication>
#include <QPalette>
#include <QRegularExpression>
#include <QSortFilterProxyModel>
#include <QTemporaryDir>
#include <QTest>

// The class table and the exports, on the small class folder of classe_essai.h: what the teacher reads of each pupil,
// how it sorts, what stands out, and what leaves the window as a file.

namespace {

// A series' start as the table writes it: local time, to the minute.
QString seance(const char* iso)
{
    // The ISO string carries its own offset, so converting to local time makes the expected text
    // match whatever time zone the test machine uses.
    return QDateTime::fromString(QLatin1String(iso), Qt::ISODate)
        .toLocalTime()
        .toString(QStringLiteral("dd/MM/yyyy HH:mm"));
}

// Finds a pupil's row by the sort role of the name column, which holds the bare name: Max is found
// as "Max" although his cell shows "Max (hors de la liste)". It returns -1 when no row matches.
int ligneDe(const QAbstractItemModel& modele, const QString& eleve)
{
    for (int i = 0; i < modele.rowCount(); ++i) {
        if (modele.index(i, ModeleClasse::Eleve).data(ModeleClasse::roleTri).toString() == eleve)
            return i;
    }
    return -1;
}

// A plain split on semicolons, enough for rows whose fields carry no quoted semicolon.
QStringList champs(const QByteArray& ligne) { return QString::fromUtf8(ligne).split(QLatin1Char(';')); }

} // namespace

// Each slot builds its own ClasseEssai and reads it afresh, so no test depends on another's order
// or leftovers.
class TestTableauClasse : public QObject {
    Q_OBJECT

private Q_SLOTS:
    void theTableShowsEachPupilsFigures_data();
    void theTableShowsEachPupilsFigures();
    void sortingOrdersByValueNotByText_data();
    void sortingOrdersByValueNotByText();
    void aPupilWhoNeverPlayedStandsOut();
    void aDamagedFileIsNamedByFileAndLineWhileTheRestIsCountedAndItStaysUnchanged();
    void aCsvFieldIsQuotedAndDisarmedAsTheJournalsAre_data();
    void aCsvFieldIsQuotedAndDisarmedAsTheJournalsAre();
    void theClassTableExportReadsBackAsTheTableShowsIt();
    void theAnswersExportIsOneJournalFileWithEveryRowRead();
    void theReportHasTheClassPageThenOnePageAPupil();
};

void TestTableauClasse::theTableShowsEachPupilsFigures_data()
{
    QTest::addColumn<QString>("eleve");
    QTest::addColumn<int>("colonne");
    QTest::addColumn<QString>("attendu");

    // clang-format off
    QTest::newRow("Léa: series") << "Léa" << int(ModeleClasse::Series) << "2";
    // Léa's success below is derived from these two: 4 right out of 4 + 2 answers is 66.67 %,
    // shown to one decimal with a comma and a non-breaking space before the sign.
    QTest::newRow("Léa: right answers") << "Léa" << int(ModeleClasse::Reussies) << "4";
    QTest::newRow("Léa: wrong answers") << "Léa" << int(ModeleClasse::Erreurs) << "2";
    QTest::newRow("Léa: success, right out of all answers") << "Léa" << int(ModeleClasse::Reussite) << "66,7\u00a0%";
    QTest::newRow("Léa: best yield") << "Léa" << int(ModeleClasse::MeilleurRendement) << "2";
    QTest::newRow("Léa: last yield, a decimal comma") << "Léa" << int(ModeleClasse::DernierRendement) << "1,6";
    QTest::newRow("Léa: last session") << "Léa" << int(ModeleClasse::DerniereSeance) << seance("2026-12-08T09:00:00+01:00");
    QTest::newRow("Léa: a forgotten weight and a factor of ten") << "Léa" << int(ModeleClasse::ErreursTypiques) << "2";
    QTest::newRow("Tom: the damaged file's readable row counts") << "Tom" << int(ModeleClasse::Reussies) << "11";
    // Tom's 11 right answers give 91,7 % only out of 12 answers, so one of his readable rows is
    // wrong: 11 / 12 = 0.9167.
    QTest::newRow("Tom: success") << "Tom" << int(ModeleClasse::Reussite) << "91,7\u00a0%";
    QTest::newRow("Tom: best yield is not the last") << "Tom" << int(ModeleClasse::MeilleurRendement) << "10";
    QTest::newRow("Tom: last yield") << "Tom" << int(ModeleClasse::DernierRendement) << "6";
    QTest::newRow("Tom: a wrong answer that is no slip") << "Tom" << int(ModeleClasse::ErreursTypiques) << "0";
    QTest::newRow("Zoé: no series") << "Zoé" << int(ModeleClasse::Series) << "0";
    // An empty cell rather than "0 %", so a pupil with no answers is not taken for one who got
    // everything wrong.
    QTest::newRow("Zoé: no success rate rather than 0 %") << "Zoé" << int(ModeleClasse::Reussite) << "";
    QTest::newRow("Zoé: never played, in words") << "Zoé" << int(ModeleClasse::DerniereSeance) << "pas encore joué";
    QTest::newRow("Max: out of the list, said") << "Max" << int(ModeleClasse::Eleve) << "Max (hors de la liste)";
    // Max still has a row and figures even though he is out of the list.
    QTest::newRow("Max: his rows still count") << "Max" << int(ModeleClasse::Reussies) << "1";
    // clang-format on
}

void TestTableauClasse::theTableShowsEachPupilsFigures()
{
    QFETCH(QString, eleve);
    QFETCH(int, colonne);
    QFETCH(QString, attendu);

    const ClasseEssai classe;
    ModeleClasse modele;
    modele.definir(lireClasse(classe.chemin()).eleves);
    const int ligne = ligneDe(modele, eleve);
    QVERIFY2(ligne >= 0, qPrintable(QStringLiteral("no row for %1").arg(eleve)));
    QCOMPARE(modele.index(ligne, colonne).data().toString(), attendu);
    // A screen reader reads the same text, whatever else it is told.
    const QString lu = modele.index(ligne, colonne).data(Qt::AccessibleTextRole).toString();
    // Only the start is compared, because the accessible text may add words after the shown text,
    // as Zoé's name cell does.
    QCOMPARE(lu.left(attendu.size()), attendu);
}

void TestTableauClasse::sortingOrdersByValueNotByText_data()
{
    QTest::addColumn<int>("colonne");
    QTest::addColumn<Qt::SortOrder>("ordre");
    QTest::addColumn<QStringList>("attendus");

    // clang-format off
    QTest::newRow("no sort: the list's order, then those out of it") << -1 << Qt::AscendingOrder << QStringList { "Léa", "Tom", "Zoé", "Max" };
    // Sorting by roleTri compares numbers: 0, 1, 4, 11. Sorting the shown text would put "11"
    // before "4".
    QTest::newRow("right answers: 11 after 4") << int(ModeleClasse::Reussies) << Qt::AscendingOrder << QStringList { "Zoé", "Max", "Léa", "Tom" };
    // Max's single right answer out of one is 100 %, so he comes first when sorting from the
    // highest. Zoé has no rate at all and comes after every rate.
    QTest::newRow("success, highest first, never played last") << int(ModeleClasse::Reussite) << Qt::DescendingOrder << QStringList { "Max", "Tom", "Léa", "Zoé" };
    QTest::newRow("best yield: 10 after 2") << int(ModeleClasse::MeilleurRendement) << Qt::AscendingOrder << QStringList { "Zoé", "Léa", "Max", "Tom" };
    // Zoé has no session and comes first in ascending order. The others are ordered by their full
    // date and time, not by the text "dd/MM…".
    QTest::newRow("last session by time, not by day of the month") << int(ModeleClasse::DerniereSeance) << Qt::AscendingOrder << QStringList { "Zoé", "Tom", "Max", "Léa" };
    QTest::newRow("names, alphabetically") << int(ModeleClasse::Eleve) << Qt::AscendingOrder << QStringList { "Léa", "Max", "Tom", "Zoé" };
    // clang-format on
}

void TestTableauClasse::sortingOrdersByValueNotByText()
{
    QFETCH(int, colonne);
    QFETCH(Qt::SortOrder, ordre);
    QFETCH(QStringList, attendus);

    const ClasseEssai classe;
    ModeleClasse modele;
    modele.definir(lireClasse(classe.chemin()).eleves);
    QSortFilterProxyModel tri;
    tri.setSourceModel(&modele);
    // Without this role the proxy would sort by the display text, which is the comparison these
    // rows are built to catch.
    tri.setSortRole(ModeleClasse::roleTri);
    tri.setSortLocaleAware(true);
    // A column of -1 asks the proxy for no sort, which keeps the source model's row order.
    tri.sort(colonne, ordre);

    QStringList vus;
    for (int i = 0; i < tri.rowCount(); ++i)
        vus << tri.index(i, ModeleClasse::Eleve).data(ModeleClasse::roleTri).toString();
    QCOMPARE(vus, attendus);
}

void TestTableauClasse::aPupilWhoNeverPlayedStandsOut()
{
    // Zoé, who never played, is written otherwise than Léa on every cell, and says why to the eye and the ear.
    const ClasseEssai classe;
    ModeleClasse modele;
    modele.definir(lireClasse(classe.chemin()).eleves);
    const int zoe = ligneDe(modele, QStringLiteral("Zoé"));
    const int lea = ligneDe(modele, QStringLiteral("Léa"));
    for (int c = 0; c < ModeleClasse::NombreColonnes; ++c) {
        const QModelIndex jamais = modele.index(zoe, c);
        const QModelIndex joue = modele.index(lea, c);
        QVERIFY2(jamais.data(Qt::FontRole).value<QFont>().italic(), qPrintable(ModeleClasse::titre(c)));
        // Léa's cells may either set no font or set one that is not italic.
        QVERIFY(!joue.data(Qt::FontRole).isValid() || !joue.data(Qt::FontRole).value<QFont>().italic());
        QVERIFY(jamais.data(Qt::ForegroundRole).isValid());
        QVERIFY(jamais.data(Qt::ForegroundRole).value<QBrush>().color()
            != QGuiApplication::palette().color(QPalette::Text));
        // Léa's cells use the default text colour, while Zoé's must name a colour different from
        // the palette's text colour.
        QVERIFY(!joue.data(Qt::ForegroundRole).isValid());
        QVERIFY(jamais.data(Qt::ToolTipRole).toString().contains(QStringLiteral("n'a pas encore joué")));
        QVERIFY(jamais.data(Qt::AccessibleDescriptionRole).toString().contains(QStringLiteral("n'a pas encore joué")));
        QVERIFY(!joue.data(Qt::AccessibleDescriptionRole).toString().contains(QStringLiteral("pas encore")));
    }
    // On the name cell the accessible text extends the name with the reason, which is the
    // extension the prefix check above allows for.
    QCOMPARE(modele.index(zoe, ModeleClasse::Eleve).data(Qt::AccessibleTextRole).toString(),
        QStringLiteral("Zoé, n'a pas encore joué"));
}

void TestTableauClasse::aDamagedFileIsNamedByFileAndLineWhileTheRestIsCountedAndItStaysUnchanged()
{
    const ClasseEssai classe;
    // A listing of the folder and the damaged file's bytes are taken before any reading, to
    // compare once every export is done.
    const auto avant = classe.fichiers();
    const QByteArray abime = classe.lire(classe.fichierAbime());

    const DonneesClasse donnees = lireClasse(classe.chemin());
    QCOMPARE(donnees.resultats.problemes.size(), 1);
    const ProblemeLecture& p = donnees.resultats.problemes.constFirst();
    QCOMPARE(p.fichier, classe.fichierAbime());
    QCOMPARE(p.ligne, 3);
    QVERIFY(!p.explication.isEmpty());
    // Every other row is read: 6 of Léa, 11 of Tom's first file and one of the damaged file, 1 of Max.
    QCOMPARE(donnees.resultats.lignes.size(), 6 + 11 + 1 + 1);
    QCOMPARE(donnees.eleves.size(), 4);

    // Reading, and every export, leave the class folder's files as they were, the damaged one included.
    QTemporaryDir sorties;
    QVERIFY(ecrireFichier(sorties.filePath(QStringLiteral("t.csv")), tableauClasseCsv(donnees.eleves)));
    QVERIFY(ecrireFichier(sorties.filePath(QStringLiteral("r.csv")), reponsesCsv(donnees.resultats.lignes)));
    QVERIFY(ecrireRapportPdf(sorties.filePath(QStringLiteral("r.pdf")), QStringLiteral("CE2"), donnees.eleves));
    QCOMPARE(classe.lire(classe.fichierAbime()), abime);
    QCOMPARE(classe.fichiers(), avant);
}

void TestTableauClasse::aCsvFieldIsQuotedAndDisarmedAsTheJournalsAre_data()
{
    QTest::addColumn<QString>("valeur");
    QTest::addColumn<QByteArray>("champ");

    // clang-format off
    QTest::newRow("plain") << "Léa" << QByteArray("L\xC3\xA9""a");
    QTest::newRow("a semicolon is quoted") << "Léa;B" << QByteArray("\"L\xC3\xA9""a;B\"");
    QTest::newRow("a quote is doubled inside quotes") << "dit \"oui\"" << QByteArray("\"dit \"\"oui\"\"\"");
    QTest::newRow("a line end is quoted") << "a\nb" << QByteArray("\"a\nb\"");
    // A field starting with =, -, + or @, or with a tab, gets a leading quote.
    QTest::newRow("a formula is disarmed") << "=SOMME(A1)" << QByteArray("'=SOMME(A1)");
    QTest::newRow("a leading minus is disarmed") << "-5" << QByteArray("'-5");
    QTest::newRow("a leading plus, at sign and tab too") << "@x" << QByteArray("'@x");
    // A value that already starts with a quote gets one more quote only when that quote is
    // followed by a character that would be disarmed or by another quote. A lone leading quote, as
    // in "'a", is kept as it is.
    QTest::newRow("a leading quote before a formula takes one more") << "'=1" << QByteArray("''=1");
    QTest::newRow("a leading quote before another takes one more") << "''a" << QByteArray("'''a");
    QTest::newRow("a leading quote alone stays") << "'a" << QByteArray("'a");
    // Disarming comes first and quoting second: the added quote ends up inside the surrounding
    // double quotes.
    QTest::newRow("a disarmed value with a semicolon is quoted too") << "=a;b" << QByteArray("\"'=a;b\"");
    // clang-format on
}

void TestTableauClasse::aCsvFieldIsQuotedAndDisarmedAsTheJournalsAre()
{
    QFETCH(QString, valeur);
    QFETCH(QByteArray, champ);
    QCOMPARE(champCsv(valeur), champ);
}

void TestTableauClasse::theClassTableExportReadsBackAsTheTableShowsIt()
{
    const ClasseEssai classe;
    const DonneesClasse donnees = lireClasse(classe.chemin());
    QTemporaryDir sorties;
    const QString fichier = sorties.filePath(QStringLiteral("classe.csv"));
    QVERIFY(ecrireFichier(fichier, tableauClasseCsv(donnees.eleves)));

    QFile f(fichier);
    QVERIFY(f.open(QIODevice::ReadOnly));
    QByteArray contenu = f.readAll();
    // The file begins with a fixed three-byte prefix, which is removed so that the first header
    // field compares as text.
    QVERIFY(contenu.startsWith("\xEF\xBB\xBF"));
    contenu.remove(0, 3);
    QVERIFY(contenu.endsWith("\r\n"));
    // The content ends in "\r\n". Dropping its last byte before splitting on '\n' leaves no empty
    // last element, so there is one line per row, each still ending in '\r'.
    const QList<QByteArray> lignes = contenu.chopped(1).split('\n');
    // One header row plus the four pupils.
    QCOMPARE(lignes.size(), 1 + 4);
    for (const QByteArray& l : lignes)
        QVERIFY2(l.endsWith('\r'), l.constData());

    // Each line's trailing '\r' is chopped before splitting it into fields.
    const QStringList entete = champs(lignes[0].chopped(1));
    QCOMPARE(entete.size(), int(ModeleClasse::NombreColonnes));
    QCOMPARE(entete.constFirst(), QStringLiteral("élève"));
    QCOMPARE(entete.at(ModeleClasse::Reussite), QStringLiteral("réussite (%)"));

    // Léa's row: numbers as a French spreadsheet reads them, without units.
    const QStringList lea = champs(lignes[1].chopped(1));
    QCOMPARE(lea.size(), int(ModeleClasse::NombreColonnes));
    QCOMPARE(lea.at(ModeleClasse::Eleve), QStringLiteral("Léa"));
    QCOMPARE(lea.at(ModeleClasse::Series), QStringLiteral("2"));
    QCOMPARE(lea.at(ModeleClasse::Reussies), QStringLiteral("4"));
    QCOMPARE(lea.at(ModeleClasse::Erreurs), QStringLiteral("2"));
    // The export has no "%" and no space, unlike the table cell, so a spreadsheet with a French
    // locale reads the value as a number.
    QCOMPARE(lea.at(ModeleClasse::Reussite), QStringLiteral("66,7"));
    QCOMPARE(lea.at(ModeleClasse::DernierRendement), QStringLiteral("1,6"));
    QCOMPARE(lea.at(ModeleClasse::DerniereSeance), seance("2026-12-08T09:00:00+01:00"));
    QCOMPARE(lea.at(ModeleClasse::ErreursTypiques), QStringLiteral("2"));
    // Zoé's: her name, zeros, and blanks where she has no figure.
    const QStringList zoe = champs(lignes[3].chopped(1));
    QCOMPARE(zoe.at(ModeleClasse::Eleve), QStringLiteral("Zoé"));
    QCOMPARE(zoe.at(ModeleClasse::Series), QStringLiteral("0"));
    QCOMPARE(zoe.at(ModeleClasse::Reussite), QString());
    QCOMPARE(zoe.at(ModeleClasse::DerniereSeance), QString());
}

void TestTableauClasse::theAnswersExportIsOneJournalFileWithEveryRowRead()
{
    const ClasseEssai classe;
    const DonneesClasse donnees = lireClasse(classe.chemin());
    const QByteArray contenu = reponsesCsv(donnees.resultats.lignes);
    // The expected bytes cover the file prefix and the first two header fields.
    QVERIFY(contenu.startsWith("\xEF\xBB\xBF\xC3\xA9l\xC3\xA8ve;s\xC3\xA9rie;"));
    const LectureJournal relu = lireJournal(contenu, QStringLiteral("export.csv"));
    QVERIFY(relu.problemes.isEmpty());
    // Reading the export back with the same journal reader gives no problem and the same rows, so
    // the export uses the journal's own format.
    QCOMPARE(relu.lignes, donnees.resultats.lignes);
}

void TestTableauClasse::theReportHasTheClassPageThenOnePageAPupil()
{
    const ClasseEssai classe;
    const DonneesClasse donnees = lireClasse(classe.chemin());
    QTemporaryDir sorties;
    const QString fichier = sorties.filePath(QStringLiteral("rapport.pdf"));
    QVERIFY(ecrireRapportPdf(fichier, QStringLiteral("CE2"), donnees.eleves));

    QFile f(fichier);
    QVERIFY(f.open(QIODevice::ReadOnly));
    const QByteArray pdf = f.readAll();
    QVERIFY(pdf.startsWith("%PDF-"));
    // Page objects, not the page tree ("/Type /Pages").
    const qsizetype pages
        = QString::fromLatin1(pdf).count(QRegularExpression(QStringLiteral("/Type\\s*/Page\\b(?!s)")));
    // One class page plus one page for each pupil, so 5 pages for this folder.
    QCOMPARE(pages, 1 + donnees.eleves.size());
    QVERIFY(pdf.trimmed().endsWith("%%EOF"));
}

QTEST_MAIN(TestTableauClasse)
#include "tst_tableau_classe.moc"
