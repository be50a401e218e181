/*
 * Exercises the journal's CSV format from both ends: enteteJournal and ligneCsv must produce exact
 * bytes, and lireJournal must turn those bytes back into equal LigneJournal values. Its problems
 * must name the file, the kind and the physical line of each bad row, while the good rows are
 * still returned. The helpers in the anonymous namespace build a reference row whose leading
 * fields are the bytes in debutLigne, and project results onto answers, kinds and line numbers so
 * whole lists can be compared. LecteurResultats is checked to walk a class's resultats tree
 * without changing it, and finDerniereLigne to find where the last complete row of a cut file
 * ends.
 */
#include "format_journal.h"
#include "lecteur_resultats.h"

#include <QCryptographicHash>
#include <QDir>
#include <QFile>
#include <QTemporaryDir>
#include <QTest>
#include <QTimeZone>

// The journal's files as a French spreadsheet opens them and as the teacher's window reads them back: every value
// comes back as it was given, nothing a spreadsheet would run is written as a formula, and a line damaged or edited
// by hand is reported where it is while the others are read.

Q_DECLARE_METATYPE(LigneJournal)

class TestFormatJournal : public QObject {
    Q_OBJECT

private Q_SLOTS:
    void theHeaderIsTheOneASpreadsheetShows();
    void eachRowIsWrittenAsASpreadsheetReadsItAndReadsBackTheSame_data();
    void eachRowIsWrittenAsASpreadsheetReadsItAndReadsBackTheSame();
    void aFileSavedAgainWithoutMarkAndWithLfLineEndsStillReads();
    void columnsAreFoundByTheirNameInTheHeader();
    void theCodeIsWrittenLastAndAFileWrittenBeforeItStillReads();
    void aDamagedLineIsReportedWithItsNumberAndTheOthersAreRead_data();
    void aDamagedLineIsReportedWithItsNumberAndTheOthersAreRead();
    void aFileThatIsNotAJournalIsReportedAndSkipped();
    void theReaderReadsEveryFileOfTheClassAndChangesNone();
    void aTruncatedLastRowIsCutAtTheEndOfTheLastWholeRow();
};

namespace {

// The UTF-8 byte order mark that the header must begin with; the reader also accepts files without
// it.
const QByteArray bom("\xEF\xBB\xBF");
// Nine columns separated by semicolons and ending in CR LF; the accented column names are UTF-8
// bytes after the mark.
const QByteArray entete
    = bom + "élève;série;pesée;masse du paquet (g);poids sur le plateau;réponse;résultat;secondes;code\r\n";

// The offset is given in whole hours, +1 by default, so every reference row starts at
// 14:05:09+01:00.
QDateTime debut(int decalageHeures = 1)
{
    return QDateTime(QDate(2026, 12, 13), QTime(14, 5, 9), QTimeZone(decalageHeures * 3600));
}

// Every field except the answer, the result and the plate is fixed, so a written row begins with
// debutLigne unless a test changes those fields. The code stays empty, which ligneCsv writes as an
// empty last field.
LigneJournal ligne(const QString& reponse, bool juste = false, QList<int> plateau = { 200, 100, 20, 5 })
{
    LigneJournal l;
    l.eleve = QStringLiteral("Léa");
    l.debutSerie = debut();
    l.pesee = 3;
    l.paquet = 325;
    l.plateau = std::move(plateau);
    l.reponse = reponse;
    l.juste = juste;
    l.secondes = 41;
    return l;
}

// The first five fields of a default row as ligneCsv writes them, plate included, each followed by
// its semicolon.
const QByteArray debutLigne = "Léa;2026-12-13T14:05:09+01:00;3;325;200+100+20+5;";

// Only the kinds, in the order lireJournal reported them.
QList<GenreProbleme> genres(const QList<ProblemeLecture>& problemes)
{
    QList<GenreProbleme> r;
    for (const auto& p : problemes)
        r.append(p.genre);
    return r;
}

QList<int> numeros(const QList<ProblemeLecture>& problemes)
{
    QList<int> r;
    for (const auto& p : problemes)
        r.append(p.ligne);
    return r;
}

QStringList reponses(const QList<LigneJournal>& lignes)
{
    QStringList r;
    for (const auto& l : lignes)
        r.append(l.reponse);
    return r;
}

} // namespace

void TestFormatJournal::theHeaderIsTheOneASpreadsheetShows()
{
    QCOMPARE(enteteJournal(), entete);
    // A header with no row behind it is a valid, empty journal.
    QVERIFY(lireJournal(entete, QStringLiteral("f")).problemes.isEmpty());
}

void TestFormatJournal::eachRowIsWrittenAsASpreadsheetReadsItAndReadsBackTheSame_data()
{
    // Each row pairs a value with the exact bytes it must be written as.
    QTest::addColumn<LigneJournal>("donnee");
    QTest::addColumn<QByteArray>("ecrite");

    // A name holding quotes and a semicolon must be quoted as a whole, with its inner quotes
    // doubled.
    LigneJournal guillemets = ligne(QStringLiteral("325"), true);
    guillemets.eleve = QStringLiteral("Lou \"la\"; Brune");
    LigneJournal formuleNom = ligne(QStringLiteral("5"));
    formuleNom.eleve = QStringLiteral("=HYPERLINK(\"x\")");
    // Weights given in no order; the writer puts them largest first.
    LigneJournal desordre = ligne(QStringLiteral("325"), true, { 5, 100, 20, 200 });
    LigneJournal utc = ligne(QStringLiteral("1"));
    utc.debutSerie = debut(0);
    LigneJournal ouest = ligne(QStringLiteral("1"));
    // Minus three and a half hours, to show that the offset keeps its sign and its minutes.
    ouest.debutSerie = QDateTime(QDate(2027, 1, 2), QTime(8, 0, 0), QTimeZone(-(3 * 3600 + 1800)));
    // Twelve weights summing to 1000 and 18000 seconds, to show that no field is cut short.
    LigneJournal grand = ligne(QStringLiteral("1000"), true, { 500, 200, 100, 100, 50, 20, 10, 10, 5, 2, 2, 1 });
    grand.paquet = 1000;
    grand.pesee = 12;
    grand.secondes = 3600 * 5;

    // clang-format off
    QTest::newRow("right answer") << ligne("325", true) << debutLigne + "325;juste;41;\r\n";
    QTest::newRow("wrong answer") << ligne("352") << debutLigne + "352;faux;41;\r\n";
    // An empty answer is written as an empty field, not a quoted one.
    QTest::newRow("Cancel: empty answer") << ligne("") << debutLigne + ";faux;41;\r\n";
    // Leading and trailing blanks are kept as typed, and the reader does not trim the answer.
    QTest::newRow("unit and blanks typed") << ligne(" 325 g ") << debutLigne + " 325 g ;faux;41;\r\n";
    QTest::newRow("semicolon quoted") << ligne("3;25") << debutLigne + "\"3;25\";faux;41;\r\n";
    QTest::newRow("quote doubled") << ligne("32\"5") << debutLigne + "\"32\"\"5\";faux;41;\r\n";
    // A CR first both calls for the apostrophe and, together with the LF, for quotes; the
    // apostrophe goes inside the quotes.
    QTest::newRow("pasted CR LF quoted") << ligne("\r\n325") << debutLigne + "\"'\r\n325\";faux;41;\r\n";
    QTest::newRow("line feed quoted") << ligne("3\n25") << debutLigne + "\"3\n25\";faux;41;\r\n";
    // A value starting with -, +, =, @, tab or CR gets one leading apostrophe so a spreadsheet
    // shows it as text; the reader removes it again.
    QTest::newRow("minus: not a formula") << ligne("-5") << debutLigne + "'-5;faux;41;\r\n";
    QTest::newRow("plus: not a formula") << ligne("+325") << debutLigne + "'+325;faux;41;\r\n";
    QTest::newRow("equals: not a formula") << ligne("=1+1") << debutLigne + "'=1+1;faux;41;\r\n";
    QTest::newRow("at: not a formula") << ligne("@SUM(A1)") << debutLigne + "'@SUM(A1);faux;41;\r\n";
    QTest::newRow("tab first: not a formula") << ligne("\t325") << debutLigne + "'\t325;faux;41;\r\n";
    QTest::newRow("CR first: quoted, not a formula") << ligne("\r325") << debutLigne + "\"'\r325\";faux;41;\r\n";
    QTest::newRow("formula with semicolon") << ligne("=A1;B1") << debutLigne + "\"'=A1;B1\";faux;41;\r\n";
    // An apostrophe followed by an ordinary character is left alone, and the reader leaves it
    // alone too.
    QTest::newRow("apostrophe then text kept") << ligne("'abc") << debutLigne + "'abc;faux;41;\r\n";
    // An apostrophe the reader would otherwise remove, one before a formula sign or before another
    // apostrophe, is protected by one more: ''-5 reads back as '-5, and ''' reads back as ''.
    QTest::newRow("apostrophe then formula sign") << ligne("'-5") << debutLigne + "''-5;faux;41;\r\n";
    QTest::newRow("two apostrophes") << ligne("''") << debutLigne + "''';faux;41;\r\n";
    // A single apostrophe with nothing after it is written as it is.
    QTest::newRow("apostrophe alone") << ligne("'") << debutLigne + "';faux;41;\r\n";
    // Only the first character decides: a minus later in the value adds nothing.
    QTest::newRow("minus inside: nothing added") << ligne("32-5") << debutLigne + "32-5;faux;41;\r\n";
    QTest::newRow("emoji and right-to-left") << ligne("٣٢٥ 🙂") << debutLigne + "٣٢٥ 🙂;faux;41;\r\n";
    QTest::newRow("pupil's name quoted") << guillemets
        << QByteArray("\"Lou \"\"la\"\"; Brune\";2026-12-13T14:05:09+01:00;3;325;200+100+20+5;325;juste;41;\r\n");
    // The apostrophe also guards the pupil's name, and the quoted field keeps it inside the
    // quotes.
    QTest::newRow("pupil's name like a formula") << formuleNom
        << QByteArray("\"'=HYPERLINK(\"\"x\"\")\";2026-12-13T14:05:09+01:00;3;325;200+100+20+5;5;faux;41;\r\n");
    // Written largest first, so the expected bytes are those of the default plate.
    QTest::newRow("plate written largest first") << desordre << debutLigne + "325;juste;41;\r\n";
    QTest::newRow("offset zero") << utc << QByteArray("Léa;2026-12-13T14:05:09+00:00;3;325;200+100+20+5;1;faux;41;\r\n");
    QTest::newRow("negative half-hour offset") << ouest
        << QByteArray("Léa;2027-01-02T08:00:00-03:30;3;325;200+100+20+5;1;faux;41;\r\n");
    QTest::newRow("every weight, long weighing") << grand
        << QByteArray("Léa;2026-12-13T14:05:09+01:00;12;1000;500+200+100+100+50+20+10+10+5+2+2+1;1000;juste;18000;\r\n");
    // clang-format on
}

void TestFormatJournal::eachRowIsWrittenAsASpreadsheetReadsItAndReadsBackTheSame()
{
    QFETCH(LigneJournal, donnee);
    QFETCH(QByteArray, ecrite);
    QCOMPARE(ligneCsv(donnee), ecrite);

    // The row appears twice after the header, so a quoted line end inside it cannot swallow the
    // next row unnoticed.
    const LectureJournal lecture = lireJournal(entete + ecrite + ecrite, QStringLiteral("f"));
    // value(0) gives an empty explanation when there is no problem, so the message is only used on
    // failure.
    QVERIFY2(lecture.problemes.isEmpty(), qPrintable(lecture.problemes.value(0).explication));
    QCOMPARE(lecture.lignes.size(), 2);
    LigneJournal attendue = donnee;
    // The reader keeps the plate in written order, which is descending, so the expected row is
    // sorted the same way.
    std::sort(attendue.plateau.begin(), attendue.plateau.end(), std::greater<>());
    QCOMPARE(lecture.lignes[0], attendue);
    QCOMPARE(lecture.lignes[1], attendue);
    // The start keeps its own offset, as written.
    QCOMPARE(lecture.lignes[0].debutSerie.offsetFromUtc(), donnee.debutSerie.offsetFromUtc());
}

void TestFormatJournal::aFileSavedAgainWithoutMarkAndWithLfLineEndsStillReads()
{
    QByteArray fichier = enteteJournal() + ligneCsv(ligne("3\r\n25")) + ligneCsv(ligne("-5")) + ligneCsv(ligne("1"));
    // Drops the mark and turns every CR LF into a lone LF, including the one inside the quoted
    // answer, which is why that answer reads back with an LF only.
    fichier = fichier.sliced(bom.size()).replace("\r\n", "\n");
    const LectureJournal lecture = lireJournal(fichier, QStringLiteral("f"));
    QVERIFY(lecture.problemes.isEmpty());
    QCOMPARE(reponses(lecture.lignes), (QStringList { "3\n25", "-5", "1" }));
}

void TestFormatJournal::columnsAreFoundByTheirNameInTheHeader()
{
    // A spreadsheet user moved the answer first and added a column of notes after the others.
    const QByteArray fichier = "réponse;élève;série;pesée;masse du paquet (g);poids sur le plateau;résultat;secondes;"
                               "notes\r\n"
                               "'-5;Léa;2026-12-13T14:05:09+01:00;3;325;200+100+20+5;faux;41;à revoir\r\n";
    // Nine columns are found by name even in another order; the extra notes column is ignored, and
    // the absent code column reads as an empty code.
    const LectureJournal lecture = lireJournal(fichier, QStringLiteral("f"));
    QVERIFY(lecture.problemes.isEmpty());
    // The apostrophe before -5 is removed here too, so the row equals the reference row.
    QCOMPARE(lecture.lignes, QList<LigneJournal> { ligne("-5") });
}

void TestFormatJournal::theCodeIsWrittenLastAndAFileWrittenBeforeItStillReads()
{
    // A row of a common series names its code at the end of the row, and reads back with it.
    LigneJournal commune = ligne("325", true);
    commune.code = QStringLiteral("CE2A");
    const QByteArray ecrite = ligneCsv(commune);
    // The code takes the place of the empty ninth field that other rows end with.
    QCOMPARE(ecrite, debutLigne + "325;juste;41;CE2A\r\n");
    const LectureJournal relue = lireJournal(enteteJournal() + ecrite + ligneCsv(ligne("1")), QStringLiteral("f"));
    QVERIFY(relue.problemes.isEmpty());
    QCOMPARE(relue.lignes, (QList<LigneJournal> { commune, ligne("1") }));

    // A file written before the column, byte for byte as it was: every row reads, without a code.
    const QByteArray avant = bom
        + "élève;série;pesée;masse du paquet (g);poids sur le plateau;réponse;résultat;secondes\r\n" + debutLigne
        + "325;juste;41\r\n" + debutLigne + "'-5;faux;41\r\n";
    // A header without the code column allows eight fields per row.
    const LectureJournal ancienne = lireJournal(avant, QStringLiteral("f"));
    QVERIFY2(ancienne.problemes.isEmpty(), qPrintable(ancienne.problemes.value(0).explication));
    QCOMPARE(ancienne.lignes, (QList<LigneJournal> { ligne("325", true), ligne("-5") }));
}

void TestFormatJournal::aDamagedLineIsReportedWithItsNumberAndTheOthersAreRead_data()
{
    QTest::addColumn<QByteArray>("fichier");
    QTest::addColumn<QStringList>("lues");
    QTest::addColumn<QList<GenreProbleme>>("genres");
    QTest::addColumn<QList<int>>("numeros");

    const QByteArray a = ligneCsv(ligne("a"));
    const QByteArray b = ligneCsv(ligne("b"));
    // Its quoted CR LF puts the row on two physical lines, shifting every later line number by
    // one.
    const QByteArray deuxLignes = ligneCsv(ligne("x\r\ny")); // a row on lines of its own: numbers count them
    using G = GenreProbleme;

    // clang-format off
    QTest::newRow("truncated last line") << entete + a + b + "Léa;2026-12-13T14:05:09+01:00;3;325;200+1"
        << QStringList { "a", "b" } << QList<G> { G::LigneTronquee } << QList<int> { 4 };
    // Without its CR LF, the last row counts as truncated even with all its fields, so only a
    // reaches the result.
    QTest::newRow("last line without its line end") << entete + a + b.chopped(2)
        << QStringList { "a" } << QList<G> { G::LigneTronquee } << QList<int> { 3 };
    // A CR with no LF at the end of the file is also a cut row.
    QTest::newRow("last line cut between CR and LF") << entete + a + b.chopped(1)
        << QStringList { "a" } << QList<G> { G::LigneTronquee } << QList<int> { 3 };
    // A quote left open at the end of the file is a truncation, not a malformed line.
    QTest::newRow("truncated inside a quoted answer") << entete + a + debutLigne + "\"3;2"
        << QStringList { "a" } << QList<G> { G::LigneTronquee } << QList<int> { 3 };
    // Eight fields where the header has nine.
    QTest::newRow("a field missing") << entete + a + debutLigne + "faux;41;\r\n" + b
        << QStringList { "a", "b" } << QList<G> { G::NombreDeChamps } << QList<int> { 3 };
    QTest::newRow("a field too many") << entete + a + debutLigne + "1;faux;41;;x\r\n" + b
        << QStringList { "a", "b" } << QList<G> { G::NombreDeChamps } << QList<int> { 3 };
    // A start without an offset is refused, as is the date format a spreadsheet displays.
    QTest::newRow("start without offset") << entete + "Léa;2026-12-13T14:05:09;3;325;200;1;faux;41;\r\n" + a
        << QStringList { "a" } << QList<G> { G::ValeurInvalide } << QList<int> { 2 };
    QTest::newRow("start as a spreadsheet shows it") << entete + a + "Léa;13/12/2026 14:05;3;325;200;1;faux;41;\r\n"
        << QStringList { "a" } << QList<G> { G::ValeurInvalide } << QList<int> { 3 };
    QTest::newRow("weighing not a number") << entete + "Léa;2026-12-13T14:05:09+01:00;trois;325;200;1;faux;41;\r\n" + a
        << QStringList { "a" } << QList<G> { G::ValeurInvalide } << QList<int> { 2 };
    // A weighing number of zero is refused.
    QTest::newRow("weighing zero") << entete + "Léa;2026-12-13T14:05:09+01:00;0;325;200;1;faux;41;\r\n" + a
        << QStringList { "a" } << QList<G> { G::ValeurInvalide } << QList<int> { 2 };
    // The apostrophe is stripped before the number is read, so the seconds become -4 and are
    // refused.
    QTest::newRow("negative seconds") << entete + debutLigne + "1;faux;'-4;\r\n" + a
        << QStringList { "a" } << QList<G> { G::ValeurInvalide } << QList<int> { 2 };
    QTest::newRow("plate with a hole") << entete + "Léa;2026-12-13T14:05:09+01:00;3;325;200++5;1;faux;41;\r\n" + a
        << QStringList { "a" } << QList<G> { G::ValeurInvalide } << QList<int> { 2 };
    QTest::newRow("result neither juste nor faux") << entete + debutLigne + "1;oui;41;\r\n" + a
        << QStringList { "a" } << QList<G> { G::ValeurInvalide } << QList<int> { 2 };
    QTest::newRow("empty pupil") << entete + ";2026-12-13T14:05:09+01:00;3;325;200;1;faux;41;\r\n" + a
        << QStringList { "a" } << QList<G> { G::ValeurInvalide } << QList<int> { 2 };
    // A lone 0xE9 byte is not valid UTF-8.
    QTest::newRow("answer not UTF-8") << entete + debutLigne + "\xE9;faux;41;\r\n" + a
        << QStringList { "a" } << QList<G> { G::ValeurInvalide } << QList<int> { 2 };
    // Quote errors, and a CR not followed by LF, are reported as LigneMalFormee, apart from bad
    // values.
    QTest::newRow("quote inside an unquoted field") << entete + debutLigne + "3\"25;faux;41;\r\n" + a
        << QStringList { "a" } << QList<G> { G::LigneMalFormee } << QList<int> { 2 };
    QTest::newRow("text after a closing quote") << entete + debutLigne + "\"325\"x;faux;41;\r\n" + a
        << QStringList { "a" } << QList<G> { G::LigneMalFormee } << QList<int> { 2 };
    QTest::newRow("lone carriage return") << entete + debutLigne + "3\r25;faux;41;\r\n" + a
        << QStringList { "a" } << QList<G> { G::LigneMalFormee } << QList<int> { 2 };
    QTest::newRow("numbers after a two-line row") << entete + deuxLignes + debutLigne + "1;oui;41;\r\n" + a
        + "x;y\r\n" << QStringList { "x\r\ny", "a" } << QList<G> { G::ValeurInvalide, G::NombreDeChamps }
        << QList<int> { 4, 6 };
    QTest::newRow("blank lines skipped, not counted out") << entete + "\r\n" + a + "\r\n\r\n" + debutLigne + "1;oui;41;\r\n"
        << QStringList { "a" } << QList<G> { G::ValeurInvalide } << QList<int> { 6 };
    // clang-format on
}

void TestFormatJournal::aDamagedLineIsReportedWithItsNumberAndTheOthersAreRead()
{
    QFETCH(QByteArray, fichier);
    QFETCH(QStringList, lues);
    QFETCH(QList<GenreProbleme>, genres);
    QFETCH(QList<int>, numeros);
    // This path comes back unchanged in the fichier field of every problem.
    const LectureJournal lecture = lireJournal(fichier, QStringLiteral("resultats/x/f.csv"));
    QCOMPARE(reponses(lecture.lignes), lues);
    // The global qualifier reaches the helper function, which the local variable of the same name
    // hides.
    QCOMPARE(::genres(lecture.problemes), genres);
    QCOMPARE(::numeros(lecture.problemes), numeros);
    for (const ProblemeLecture& p : lecture.problemes) {
        QCOMPARE(p.fichier, QStringLiteral("resultats/x/f.csv"));
        QVERIFY(!p.explication.isEmpty());
    }
}

void TestFormatJournal::aFileThatIsNotAJournalIsReportedAndSkipped()
{
    // A header that is not the journal's gives one EnteteInconnu and no rows.
    const LectureJournal autre = lireJournal("nom;note\r\nLéa;12\r\n", QStringLiteral("f"));
    QVERIFY(autre.lignes.isEmpty());
    QCOMPARE(genres(autre.problemes), QList<GenreProbleme> { GenreProbleme::EnteteInconnu });
    // A header missing a column of the journal.
    QByteArray sansSecondes = entete;
    // Dropping a required column makes the header unknown, unlike the optional code column.
    sansSecondes.replace(";secondes", "");
    QCOMPARE(genres(lireJournal(sansSecondes, QStringLiteral("f")).problemes),
        QList<GenreProbleme> { GenreProbleme::EnteteInconnu });
    // An empty file, or a mark alone: a run stopped as it made the file. Nothing to say.
    QVERIFY(lireJournal("", QStringLiteral("f")).problemes.isEmpty());
    QVERIFY(lireJournal(bom, QStringLiteral("f")).problemes.isEmpty());
}

void TestFormatJournal::theReaderReadsEveryFileOfTheClassAndChangesNone()
{
    QTemporaryDir classe;
    QVERIFY(classe.isValid());
    const QDir dossier(classe.path());
    // A nested folder checks that files below a pupil's folder are read too.
    QVERIFY(dossier.mkpath(QStringLiteral("resultats/Lea_1/sous")));
    QVERIFY(dossier.mkpath(QStringLiteral("resultats/Zoe_2")));
    // The lock file, named like a journal but starting with ~$, and the .txt file produce neither
    // rows nor problems, as the two expected problems show.
    const QList<std::pair<QString, QByteArray>> fichiers = {
        { "resultats/Lea_1/20261213-140509_poste_00000001.csv", entete + ligneCsv(ligne("a")) + ligneCsv(ligne("b")) },
        // Edited by hand: a line of the teacher's own, and a cut last line.
        { "resultats/Lea_1/sous/copie.csv",
            entete + ligneCsv(ligne("c")) + "à revoir\r\n" + ligneCsv(ligne("d")) + "Léa;2026" },
        { "resultats/Zoe_2/20261213-150000_poste_00000002.csv", entete.sliced(3) + ligneCsv(ligne("e")) },
        { "resultats/Zoe_2/~$20261213-150000_poste_00000002.csv", "owner of the lock" },
        { "resultats/Zoe_2/notes.txt", "not a journal" },
    };
    // The SHA-256 of each content as written, compared after reading to prove the reader changed
    // no byte.
    QList<QByteArray> empreintes;
    for (const auto& [nom, contenu] : fichiers) {
        QFile f(dossier.filePath(nom));
        QVERIFY(f.open(QIODevice::WriteOnly));
        f.write(contenu);
        f.close();
        empreintes.append(QCryptographicHash::hash(contenu, QCryptographicHash::Sha256));
    }
    // A top-level listing of the class taken before reading, compared afterwards so that no new
    // entry appears.
    const QStringList avant = QDir(classe.path()).entryList(QDir::AllEntries | QDir::Hidden);

    const Resultats resultats = LecteurResultats(classe.path()).lire();
    // Rows come file by file: Lea_1's own file, then the file in its subfolder, then Zoe_2's file
    // without the mark.
    QCOMPARE(reponses(resultats.lignes), (QStringList { "a", "b", "c", "d", "e" }));
    QCOMPARE(resultats.problemes.size(), 2);
    QCOMPARE(resultats.problemes[0].fichier, QStringLiteral("resultats/Lea_1/sous/copie.csv"));
    QCOMPARE(resultats.problemes[0].ligne, 3);
    QCOMPARE(resultats.problemes[0].genre, GenreProbleme::NombreDeChamps);
    QCOMPARE(resultats.problemes[1].fichier, QStringLiteral("resultats/Lea_1/sous/copie.csv"));
    QCOMPARE(resultats.problemes[1].ligne, 5);
    QCOMPARE(resultats.problemes[1].genre, GenreProbleme::LigneTronquee);

    // Every file as it was, and nothing new.
    for (qsizetype i = 0; i < fichiers.size(); ++i) {
        QFile f(dossier.filePath(fichiers[i].first));
        QVERIFY(f.open(QIODevice::ReadOnly));
        QCOMPARE(QCryptographicHash::hash(f.readAll(), QCryptographicHash::Sha256), empreintes[i]);
    }
    QCOMPARE(QDir(classe.path()).entryList(QDir::AllEntries | QDir::Hidden), avant);
    // A class with no results yet.
    QTemporaryDir vide;
    // A class folder with no resultats folder yields nothing and no problem.
    const Resultats aucun = LecteurResultats(vide.path()).lire();
    QVERIFY(aucun.lignes.isEmpty() && aucun.problemes.isEmpty());
}

void TestFormatJournal::aTruncatedLastRowIsCutAtTheEndOfTheLastWholeRow()
{
    // The middle row holds a quoted CR LF and a quote, so a plain search for the last line end
    // would stop inside it.
    const QByteArray entiere = enteteJournal() + ligneCsv(ligne("a\r\nb;\"")) + ligneCsv(ligne("c"));
    // An intact file ends on a whole row, so its full size comes back.
    QCOMPARE(finDerniereLigne(entiere), entiere.size());
    // Cut anywhere inside the last row, even inside its quoted line end: the first two rows stay.
    const qsizetype avantDerniere = (enteteJournal() + ligneCsv(ligne("a\r\nb;\""))).size();
    // Every cut from the end of the middle row up to one byte short of the whole file returns the
    // end of the middle row.
    for (qsizetype coupe = avantDerniere; coupe < entiere.size(); ++coupe)
        QCOMPARE(finDerniereLigne(QByteArrayView(entiere).first(coupe)), avantDerniere);
    const qsizetype apresEntete = enteteJournal().size();
    // Cuts inside the middle row fall back to the end of the header.
    for (qsizetype coupe = apresEntete; coupe < avantDerniere; ++coupe)
        QCOMPARE(finDerniereLigne(QByteArrayView(entiere).first(coupe)), apresEntete);
    // Ten bytes end inside the header, before any line end, so no row is whole.
    QCOMPARE(finDerniereLigne(QByteArrayView(entiere).first(10)), 0);
}

QTEST_GUILESS_MAIN(TestFormatJournal)
#include "tst_format_journal.moc"
