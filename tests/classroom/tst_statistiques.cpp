/*
 * Checks that Statistiques turns a class's log lines into one BilanEleve per pupil, with a
 * BilanSerie for each series, and that estGlissementTypique tells a typical slip from another
 * wrong answer. The log is built with the helpers ligne and le. The expected figures are compared
 * whole through BilanEleve's equality, and QTest::toString prints every field when a comparison
 * fails. The slip rule is checked row by row on single log lines.
 */
#include "statistiques.h"

#include <QTest>
#include <QTimeZone>

// The teacher's figures from a small class whose figures were worked out by hand: each pupil's series, answers,
// yields and typical slips, the pupils who never played, and those whose name left the list.

Q_DECLARE_METATYPE(LigneJournal)

class TestStatistiques : public QObject {
    Q_OBJECT

private Q_SLOTS:
    void eachPupilsFiguresAreThoseWorkedOutByHand();
    void aTypicalSlipIsOneWeightOrOneDigitAway_data();
    void aTypicalSlipIsOneWeightOrOneDigitAway();
};

namespace {

// Every time uses the same fixed offset of one hour, so only the day and hour vary between series.
QDateTime le(int jour, int heure) { return QDateTime(QDate(2026, 12, jour), QTime(heure, 0, 0), QTimeZone(3600)); }

// Builds one log line. An answer counts as right when it is the package's mass alone or followed
// by " g": for a package of 30, "30" and "30 g" are right and "" is not.
LigneJournal ligne(const QString& eleve, const QDateTime& debut, int pesee, int paquet, QList<int> plateau,
    const QString& reponse, qint64 secondes)
{
    LigneJournal l;
    l.eleve = eleve;
    l.debutSerie = debut;
    l.pesee = pesee;
    l.paquet = paquet;
    l.plateau = std::move(plateau);
    l.reponse = reponse;
    l.juste = reponse == QString::number(paquet) || reponse == QString::number(paquet) + QStringLiteral(" g");
    l.secondes = secondes;
    return l;
}

const QString lea = QStringLiteral(u"L\u00E9a");

} // namespace

// What a failed comparison prints.
namespace QTest {
// Lets QCOMPARE print both BilanEleve values in full. Doubles use 17 significant digits, so values
// that differ only in their last bits still print differently.
template <>
char* toString(const BilanEleve& b)
{
    QString texte = QStringLiteral("%1 (list %2): %3 series, %4 right, %5 wrong, %6 %, best %7, last %8, latest %9, "
                                   "%10 slips;")
                        .arg(b.eleve)
                        .arg(b.dansLaListe)
                        .arg(b.series)
                        .arg(b.reussies)
                        .arg(b.erreurs)
                        .arg(b.reussite, 0, 'g', 17)
                        .arg(b.meilleurRendement, 0, 'g', 17)
                        .arg(b.dernierRendement, 0, 'g', 17)
                        .arg(b.derniereSeance.toString(Qt::ISODate))
                        .arg(b.glissements);
    for (const BilanSerie& s : b.detail) {
        texte += QStringLiteral(" [%1: %2 right, %3 wrong, %4 s, %5]")
                     .arg(s.debut.toString(Qt::ISODate))
                     .arg(s.reussies)
                     .arg(s.erreurs)
                     .arg(s.duree)
                     .arg(s.rendement, 0, 'g', 17);
    }
    // QTest frees the returned text with delete[], which is why the copy comes from qstrdup.
    return qstrdup(qPrintable(texte));
}
} // namespace QTest

namespace {
// The same name as the other spelling, written with a combining accent. Statistiques must count
// both spellings, and the list's spelling, as one pupil.
const QString leaDecomposee = QStringLiteral(u"Le\u0301a");

} // namespace

void TestStatistiques::eachPupilsFiguresAreThoseWorkedOutByHand()
{
    // clang-format off
    const QList<LigneJournal> lignes = {
        // Léa, 8 December, her name with a combining accent: 2 right, 3 wrong (one a slip: 100 is 20 short, and 20
        // is on the plate; Cancel is none),
        // weighings of 40 and 35 s: 2 * 6000 / 75 = 160, a yield of 1.60.
        ligne(leaDecomposee, le(8, 9), 1, 325, { 200, 100, 20, 5 }, "352", 30),
        ligne(leaDecomposee, le(8, 9), 1, 325, { 200, 100, 20, 5 }, "325", 40),
        ligne(leaDecomposee, le(8, 9), 2, 120, { 100, 20 }, "100", 20),
        ligne(leaDecomposee, le(8, 9), 2, 120, { 100, 20 }, "", 25),
        ligne(leaDecomposee, le(8, 9), 2, 120, { 100, 20 }, "120", 35),
        // Adam, 2 December: 1 right, 3 wrong ("20": ten times, "4": the 2 g counted twice; "0.2" is not a whole
        // tenth), all within the first second: no duration, a yield of 0.
        ligne("Adam", le(2, 10), 1, 2, { 2 }, "0.2", 0),
        ligne("Adam", le(2, 10), 1, 2, { 2 }, "20", 0),
        ligne("Adam", le(2, 10), 1, 2, { 2 }, "4", 0),
        ligne("Adam", le(2, 10), 1, 2, { 2 }, "2", 0),
        // Léa, 1 December, read after the later series: 3 right, 2 wrong (both slips: a digit too many, one too
        // few), weighings of 12, 9 and 5 s: 3 * 6000 / 26 = 692, a yield of 6.92.
        ligne(lea, le(1, 9), 1, 50, { 50 }, "500", 10),
        ligne(lea, le(1, 9), 1, 50, { 50 }, "50", 12),
        ligne(lea, le(1, 9), 2, 30, { 20, 10 }, "3", 8),
        ligne(lea, le(1, 9), 2, 30, { 20, 10 }, "30 g", 9),
        ligne(lea, le(1, 9), 3, 7, { 5, 2 }, "7", 5),
        // Nina left the list: 1 right in 90 s, 6000 / 90 = 66, a yield of 0.66.
        ligne("Nina", le(3, 11), 1, 60, { 50, 10 }, "60", 90),
    };
    // clang-format on
    const Statistiques stats(lignes, { "  Léa", "Adam", "Zoé" });

    // Her two series are merged under the precomposed name. The success rate is 5 right out of 10
    // answers, so 50. The last yield comes from the later series by date, not from the last lines
    // read.
    BilanEleve leaAttendue;
    leaAttendue.eleve = lea;
    leaAttendue.dansLaListe = true;
    leaAttendue.series = 2;
    leaAttendue.reussies = 5;
    leaAttendue.erreurs = 5;
    leaAttendue.reussite = 50;
    leaAttendue.meilleurRendement = 6.92;
    leaAttendue.dernierRendement = 1.60;
    leaAttendue.derniereSeance = le(8, 9);
    leaAttendue.glissements = 3;
    // Series are listed by start time. A series' duration adds each weighing's last recorded
    // seconds: 12 + 9 + 5 = 26.
    leaAttendue.detail = { { le(1, 9), 3, 2, 26, 6.92 }, { le(8, 9), 2, 3, 75, 1.60 } };

    // A duration of 0 gives a yield of 0 rather than a division by zero; the best and last yields
    // stay at 0.
    BilanEleve adam;
    adam.eleve = QStringLiteral("Adam");
    adam.dansLaListe = true;
    adam.series = 1;
    adam.reussies = 1;
    adam.erreurs = 3;
    adam.reussite = 25;
    adam.derniereSeance = le(2, 10);
    adam.glissements = 2;
    adam.detail = { { le(2, 10), 1, 3, 0, 0 } };

    // A listed pupil with no log lines is still present, and her last session stays an invalid
    // date.
    BilanEleve zoe; // never played: zeros
    zoe.eleve = QStringLiteral("Zoé");
    zoe.dansLaListe = true;

    // Not in the list, so dansLaListe stays false. Her yield 6000 / 90 = 66.7 is cut down to 66,
    // giving 0.66, so yields are truncated, not rounded.
    BilanEleve nina;
    nina.eleve = QStringLiteral("Nina");
    nina.series = 1;
    nina.reussies = 1;
    nina.reussite = 100;
    nina.meilleurRendement = 0.66;
    nina.dernierRendement = 0.66;
    nina.derniereSeance = le(3, 11);
    nina.detail = { { le(3, 11), 1, 0, 90, 0.66 } };

    // Listed pupils come first, in list order, with the list's leading blanks trimmed; pupils
    // found only in the log follow.
    QCOMPARE(stats.eleves().size(), 4);
    QCOMPARE(stats.eleves()[0], leaAttendue);
    QCOMPARE(stats.eleves()[1], adam);
    QCOMPARE(stats.eleves()[2], zoe);
    QVERIFY(!stats.eleves()[2].derniereSeance.isValid());
    QCOMPARE(stats.eleves()[3], nina);
    // The lookup normalises its argument the same way and returns a pointer into eleves(); an
    // unknown name gives nullptr.
    QCOMPARE(stats.eleve(leaDecomposee), &stats.eleves()[0]);
    QCOMPARE(stats.eleve(QStringLiteral("Personne")), nullptr);
}

void TestStatistiques::aTypicalSlipIsOneWeightOrOneDigitAway_data()
{
    QTest::addColumn<int>("paquet");
    QTest::addColumn<QList<int>>("plateau");
    QTest::addColumn<QString>("reponse");
    QTest::addColumn<bool>("glissement");

    const QList<int> p325 { 200, 100, 20, 5 };
    // clang-format off
    QTest::newRow("a weight forgotten") << 325 << p325 << "305" << true;
    QTest::newRow("a weight counted twice") << 325 << p325 << "345" << true;
    QTest::newRow("the largest forgotten") << 325 << p325 << "125" << true;
    QTest::newRow("the smallest twice") << 325 << p325 << "330" << true;
    // 300 is 25 short, which takes two weights. 335 is 10 over, and no 10 is on the plate.
    QTest::newRow("two weights forgotten") << 325 << p325 << "300" << false;
    QTest::newRow("a weight not on the plate") << 325 << p325 << "335" << false;
    QTest::newRow("off by one gram") << 325 << p325 << "326" << false;
    // 3250 is ten times 325, so it is a slip. 32 is not a whole tenth of 325, so it is not.
    QTest::newRow("digit too many") << 325 << p325 << "3250" << true;
    QTest::newRow("digit too few, not whole") << 325 << p325 << "32" << false;
    QTest::newRow("digits swapped") << 325 << p325 << "352" << false;
    QTest::newRow("right answer") << 325 << p325 << "325" << false;
    QTest::newRow("Cancel") << 325 << p325 << "" << false;
    QTest::newRow("blanks only, as Cancel") << 325 << p325 << "  " << false;
    QTest::newRow("digit too few") << 120 << QList<int> { 100, 20 } << "12" << true;
    // The answer is read the way the exercise reads it: the unit is dropped, blanks are removed so
    // "1 2 0 0" is 1200, and reading stops at a comma so "12,0" is 12.
    QTest::newRow("read as the exercise reads: unit") << 120 << QList<int> { 100, 20 } << "12 g" << true;
    QTest::newRow("read as the exercise reads: blanks") << 120 << QList<int> { 100, 20 } << "1 2 0 0" << true;
    QTest::newRow("read as the exercise reads: comma ends") << 120 << QList<int> { 100, 20 } << "12,0" << true;
    // Answering 0 when the only weight is 100 is that weight forgotten. A word with no number is
    // not a slip, even though it holds no value.
    QTest::newRow("the one weight forgotten") << 100 << QList<int> { 100 } << "0" << true;
    QTest::newRow("a word, no number") << 100 << QList<int> { 100 } << "cent" << false;
    QTest::newRow("a tenth of a small mass") << 7 << QList<int> { 5, 2 } << "0.7" << false;
    QTest::newRow("negative weight") << 7 << QList<int> { 5, 2 } << "-7" << false;
    // clang-format on
}

void TestStatistiques::aTypicalSlipIsOneWeightOrOneDigitAway()
{
    QFETCH(int, paquet);
    QFETCH(QList<int>, plateau);
    QFETCH(QString, reponse);
    QFETCH(bool, glissement);
    // Only the package, the plate and the answer matter here; the name, time, weighing number and
    // 10 seconds are placeholders.
    LigneJournal l = ligne(QStringLiteral("Léa"), le(1, 9), 1, paquet, plateau, reponse, 10);
    QCOMPARE(estGlissementTypique(l), glissement);
}

// Runs the tests with a QCoreApplication, since nothing here needs a window.
QTEST_GUILESS_MAIN(TestStatistiques)
#include "tst_statistiques.moc"
