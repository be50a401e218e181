#include "hasard.h"
#include "horloge_reglable.h"

#include <QDateTime>
#include <QTest>

#include <chrono>
#include <cstdlib>
#include <limits>
#include <set>
#include <vector>

// The real generator, as the program uses it: its draws stay in [0, 1) and spread over it, and a
// reseeding at each start gives another sequence, so that the pupil does not meet the same package
// again at every start. It is seeded from the clock it is given, read to the nanosecond: the tests
// set that clock, and the system's clock is checked for that fineness.

namespace {

std::vector<double> tirages(HasardSysteme& hasard, int nombre)
{
    std::vector<double> r;
    for (int k = 0; k < nombre; ++k)
        r.push_back(hasard.tirer());
    return r;
}

} // namespace

class TestHasard : public QObject {
    Q_OBJECT

private Q_SLOTS:
    void drawsStayBelowOneAndSpreadOverTheInterval();
    void theSeedIsTheClocksReadingAlone();
    void twoStartsAtDifferentInstantsDrawDifferently_data();
    void twoStartsAtDifferentInstantsDrawDifferently();
    void successiveStartsDrawDifferentPackages();
    void theSystemClockReadsTheTimeSince1970ToTheNanosecond();
};

void TestHasard::drawsStayBelowOneAndSpreadOverTheInterval()
{
    HorlogeReglable horloge;
    HasardSysteme hasard(horloge);
    hasard.reamorcer();
    constexpr int nombre = 1'000'000;
    std::vector<int> dixiemes(10, 0);
    for (double r : tirages(hasard, nombre)) {
        QVERIFY2(r >= 0.0 && r < 1.0, qPrintable(QString::number(r, 'g', 17)));
        ++dixiemes[std::size_t(r * 10)];
    }
    // Each tenth of the interval holds about a tenth of the draws (a uniform generator is off by far
    // less than 2 % here).
    for (int n : dixiemes)
        QVERIFY2(std::abs(n - nombre / 10) < nombre / 500, qPrintable(QString::number(n)));
}

// Two generators reseeded at one instant draw one sequence, and a reseeding starts it afresh whatever was drawn
// before: nothing but the clock's reading goes into the seed.
void TestHasard::theSeedIsTheClocksReadingAlone()
{
    HorlogeReglable horloge;
    horloge.fraction = 123'456'789;
    HasardSysteme premier(horloge);
    HasardSysteme second(horloge);
    premier.reamorcer();
    second.reamorcer();
    const std::vector<double> sequence = tirages(premier, 8);
    QCOMPARE(tirages(second, 8), sequence);

    tirages(premier, 3);
    premier.reamorcer();
    QCOMPARE(tirages(premier, 8), sequence);
}

void TestHasard::twoStartsAtDifferentInstantsDrawDifferently_data()
{
    // clang-format off
    // Two instants, in nanoseconds since 1970.
    QTest::addColumn<qint64>("avant");
    QTest::addColumn<qint64>("apres");

    const qint64 seconde = 1'000'000'000;
    const qint64 instant = 1'700'000'000 * seconde + 250'000'000; // November 2023
    QTest::newRow("one nanosecond apart") << instant << instant + 1;
    QTest::newRow("one millisecond apart, within one second") << instant << instant + 1'000'000;
    QTest::newRow("one second apart to the nanosecond") << instant << instant + seconde;
    QTest::newRow("2^32 ns apart: only the high half of the reading differs") << instant << instant + (qint64(1) << 32);
    QTest::newRow("a year apart") << instant << instant + 365 * 86'400 * seconde;
    // clang-format on
}

void TestHasard::twoStartsAtDifferentInstantsDrawDifferently()
{
    QFETCH(qint64, avant);
    QFETCH(qint64, apres);
    const auto regler = [](HorlogeReglable& horloge, qint64 ns) {
        horloge.secondes = ns / 1'000'000'000;
        horloge.fraction = ns % 1'000'000'000;
    };

    // Two programs started at these instants.
    HorlogeReglable horlogePremier;
    HorlogeReglable horlogeSecond;
    regler(horlogePremier, avant);
    regler(horlogeSecond, apres);
    HasardSysteme premier(horlogePremier);
    HasardSysteme second(horlogeSecond);
    premier.reamorcer();
    second.reamorcer();
    const std::vector<double> sequence = tirages(premier, 8);
    QVERIFY(tirages(second, 8) != sequence);

    // One program, reseeded at the later instant, does not start its old sequence again.
    premier.reamorcer();
    QCOMPARE(tirages(premier, 8), sequence);
    regler(horlogePremier, apres);
    premier.reamorcer();
    QVERIFY(tirages(premier, 8) != sequence);
}

void TestHasard::successiveStartsDrawDifferentPackages()
{
    // As a start does: reseed, then draw a package of 1 to 1000 g; one start every 200 microseconds.
    HorlogeReglable horloge;
    HasardSysteme hasard(horloge);
    std::set<int> paquets;
    for (int depart = 0; depart < 20; ++depart) {
        hasard.reamorcer();
        paquets.insert(int(hasard.tirer() * 1000) + 1);
        horloge.fraction += 200'000;
    }
    // Twenty starts under a constant seed would all draw one package.
    QVERIFY2(paquets.size() >= 10, qPrintable(QString::number(paquets.size())));
}

// The program's own clock, which seeds the draw: the time since 1970 in nanoseconds, and moving by much less than
// a second between two readings, or two starts within one second would draw the same package.
void TestHasard::theSystemClockReadsTheTimeSince1970ToTheNanosecond()
{
    const HorlogeSysteme horloge;
    const qint64 ns = horloge.nanosecondes();
    const qint64 ms = QDateTime::currentMSecsSinceEpoch();
    QVERIFY2(std::abs(ns / 1'000'000 - ms) < 5'000,
        qPrintable(QStringLiteral("%1 ns since 1970, beside %2 ms").arg(ns).arg(ms)));

    // The smallest step of a few readings in a row; a clock read to the second would step by a whole second only.
    qint64 pas = std::numeric_limits<qint64>::max();
    int changements = 0;
    const auto limite = std::chrono::steady_clock::now() + std::chrono::seconds(3);
    for (qint64 dernier = horloge.nanosecondes(); changements < 10 && std::chrono::steady_clock::now() < limite;) {
        const qint64 lu = horloge.nanosecondes();
        if (lu != dernier) {
            pas = std::min(pas, lu - dernier);
            ++changements;
            dernier = lu;
        }
    }
    QVERIFY2(pas < 1'000'000, qPrintable(QStringLiteral("the clock moves by %1 ns at least").arg(pas)));
}

QTEST_APPLESS_MAIN(TestHasard)
#include "tst_hasard.moc"
