#include "attendus.h"
#include "banc_exercice.h"

#include <QTest>

#include <optional>
#include <set>

using namespace controles;

// What the teacher sets for a class, as the exercise obeys it: a common series' code, a fixed maximum, a hidden
// chronometer, a series length.
class TestConsignes : public QObject {
    Q_OBJECT

private Q_SLOTS:
    void aCodeGivesEveryPupilTheSamePackages();
    void anotherCodeGivesAnotherSequence();
    void aSeriesStartsTheCodesSequenceAgain();
    void aFixedMaximumBoundsEveryPackageAndHidesChanger();
    void aSeriesOfSetLengthEndsAfterItsLastRightAnswer();
    void theEndOfSeriesBoxSaysWhatWasDone_data();
    void theEndOfSeriesBoxSaysWhatWasDone();
    void aHiddenChronometerIsNeverShown();
};

namespace {

constexpr std::array<int, nombrePoids> masses { 500, 200, 100, 100, 50, 20, 10, 10, 5, 2, 2, 1 };

// The weights that balance a package, heaviest first: the box's masses allow it for every package of 1 to 1000 g.
QList<int> poidsPour(int paquet)
{
    QList<int> poids;
    for (int i = 0; i < nombrePoids && paquet > 0; ++i) {
        if (masses[i] <= paquet) {
            paquet -= masses[i];
            poids << i;
        }
    }
    return poids;
}

// One pupil's exercise drawing from a code, as the pupil's program builds it in class.
struct Eleve {
    explicit Eleve(const QString& code, Consignes consignes = {})
        : hasard(code)
    {
        exercice.definirConsignes(consignes);
    }

    FausseFenetre fenetre;
    HorlogeReglable horloge { BancExercice::aujourdhui };
    HasardCode hasard;
    Exercice exercice { fenetre, horloge, hasard, QLocale(QLocale::French, QLocale::France) };

    // Plays a weighing right: starts it, balances it, answers its mass. Returns the package's mass.
    int peser(int erreurs = 0)
    {
        exercice.Command1_Click();
        const int paquet = exercice.etat().paquet;
        QStringList reponses;
        for (int e = 0; e < erreurs; ++e)
            reponses << QString::number(paquet + 1);
        fenetre.scripter(reponses << QString::number(paquet));
        for (int i : poidsPour(paquet))
            exercice.boite_Click(i);
        return paquet;
    }

    QList<int> serie(int pesees)
    {
        QList<int> paquets;
        for (int n = 0; n < pesees; ++n)
            paquets << peser();
        return paquets;
    }
};

} // namespace

void TestConsignes::aCodeGivesEveryPupilTheSamePackages()
{
    // Two pupils, one typing the code in lower case, at different times of day: the same ten packages.
    Eleve lea(QStringLiteral("CE2A"));
    Eleve tom(QStringLiteral("ce2a"));
    tom.horloge.secondes += 3 * 3600 + 17;
    const QList<int> paquetsLea = lea.serie(10);
    QCOMPARE(tom.serie(10), paquetsLea);
    QCOMPARE(lea.exercice.etat().reussies, 10);
    // Not one package over and over.
    QVERIFY(std::set<int>(paquetsLea.begin(), paquetsLea.end()).size() > 5);
}

void TestConsignes::anotherCodeGivesAnotherSequence()
{
    Eleve a(QStringLiteral("CE2A"));
    Eleve b(QStringLiteral("CE2B"));
    QVERIFY(a.serie(10) != b.serie(10));
}

void TestConsignes::aSeriesStartsTheCodesSequenceAgain()
{
    // A pupil who stops and starts again gets the class's sequence from its first package, as the others do; the
    // second series' wrong answers change nothing of it.
    Eleve lea(QStringLiteral("MARDI"));
    const QList<int> premiere = lea.serie(4);
    lea.exercice.Command2_Click();
    QList<int> seconde;
    seconde << lea.peser(2) << lea.peser() << lea.peser(1) << lea.peser();
    QCOMPARE(seconde, premiere);
}

void TestConsignes::aFixedMaximumBoundsEveryPackageAndHidesChanger()
{
    Eleve lea(QStringLiteral("X"), { .maximum = 7.5 });
    QCOMPARE(lea.fenetre.texte(Text2), QStringLiteral("7,5"));
    QSet<int> vus;
    for (int n = 0; n < 1000; ++n) {
        const int paquet = lea.peser();
        QVERIFY2(paquet >= 1 && paquet <= 7, qPrintable(QString::number(paquet)));
        vus << paquet;
        // Stop once: Stop shows "Changer" again when the pupil may change the maximum.
        if (n == 499)
            lea.exercice.Command2_Click();
    }
    QCOMPARE(vus.size(), 7);
    QVERIFY(!lea.fenetre.journal.contains(QStringLiteral("montrer maxi 1")));
    QVERIFY(!lea.fenetre.visible(maxi));

    // Even called, "Changer" asks nothing and keeps the teacher's maximum.
    lea.exercice.maxi_Click();
    QVERIFY(lea.fenetre.demandes.size() == 1000);
    QCOMPARE(lea.exercice.etat().maximum, 7.5);
}

void TestConsignes::aSeriesOfSetLengthEndsAfterItsLastRightAnswer()
{
    Eleve lea(QStringLiteral("X"), { .peseesParSerie = 3 });
    lea.peser();
    lea.horloge.secondes += 100;
    lea.peser(1);
    QVERIFY(lea.fenetre.messages.size() == 1); // the wrong answer's box only
    lea.horloge.secondes += 300;
    lea.peser();

    QCOMPARE(lea.fenetre.messages.size(), 2);
    const Message& bilan = lea.fenetre.messages.last();
    QCOMPARE(bilan.texte, QStringLiteral("Série terminée : 3 pesées réussies, 1 erreur, en 6 min 40 s."));
    QCOMPARE(bilan.titre, QStringLiteral("Série terminée"));
    // Ended as Stop ends it, before the box opens: counters back to 0, "Démarrer" offered, the timer stopped.
    QCOMPARE(lea.exercice.etat().phase, Phase::Repos);
    QCOMPARE(lea.exercice.etat().reussies, 0);
    QCOMPARE(bilan.derriere.legende.value(QStringLiteral("Command1")), QStringLiteral("Démarrer"));
    QVERIFY(!bilan.derriere.visible.value(QStringLiteral("Command2")));
    QVERIFY(!bilan.derriere.minuterie);

    // The next series is a new one, of three again.
    lea.serie(2);
    QCOMPARE(lea.fenetre.messages.size(), 2);
    lea.peser();
    QCOMPARE(lea.fenetre.messages.size(), 3);
}

void TestConsignes::theEndOfSeriesBoxSaysWhatWasDone_data()
{
    QTest::addColumn<int>("reussies");
    QTest::addColumn<int>("erreurs");
    QTest::addColumn<std::optional<std::int64_t>>("secondes");
    QTest::addColumn<QString>("texte");

    const std::optional<std::int64_t> cache;
    // clang-format off
    QTest::newRow("plural") << 10 << 2 << std::optional<std::int64_t>(400)
        << "Série terminée : 10 pesées réussies, 2 erreurs, en 6 min 40 s.";
    QTest::newRow("one of each") << 1 << 1 << std::optional<std::int64_t>(59)
        << "Série terminée : 1 pesée réussie, 1 erreur, en 59 s.";
    QTest::newRow("no error, whole minutes") << 5 << 0 << std::optional<std::int64_t>(120)
        << "Série terminée : 5 pesées réussies, 0 erreur, en 2 min.";
    QTest::newRow("no time at all") << 1 << 0 << std::optional<std::int64_t>(0)
        << "Série terminée : 1 pesée réussie, 0 erreur, en 0 s.";
    QTest::newRow("clock set back") << 2 << 0 << std::optional<std::int64_t>(-30)
        << "Série terminée : 2 pesées réussies, 0 erreur, en 0 s.";
    QTest::newRow("hidden chronometer") << 10 << 2 << cache
        << "Série terminée : 10 pesées réussies, 2 erreurs.";
    QTest::newRow("hidden chronometer, singular") << 1 << 1 << cache
        << "Série terminée : 1 pesée réussie, 1 erreur.";
    // clang-format on
}

void TestConsignes::theEndOfSeriesBoxSaysWhatWasDone()
{
    QFETCH(int, reussies);
    QFETCH(int, erreurs);
    QFETCH(std::optional<std::int64_t>, secondes);
    QFETCH(QString, texte);
    QCOMPARE(Exercice::bilanSerie(reussies, erreurs, secondes), texte);
}

void TestConsignes::aHiddenChronometerIsNeverShown()
{
    // Two series of set length, with ticks and the end's boxes: the chronometer, the yield and their
    // labels stay hidden, while the exercise still counts the time.
    Eleve lea(QStringLiteral("X"), { .chronometreCache = true, .peseesParSerie = 2 });
    for (int n = 0; n < 3; ++n) {
        lea.peser();
        lea.horloge.secondes += 30;
        lea.exercice.Timer1_Timer();
    }
    lea.peser(1);
    QCOMPARE(lea.fenetre.messages.last().texte, QStringLiteral("Série terminée : 2 pesées réussies, 1 erreur."));
    for (const Controle c : { tempo, rend, Label3, Label4 }) {
        QVERIFY2(!lea.fenetre.visible(c), qPrintable(nomDe(c)));
        QVERIFY2(!lea.fenetre.journal.contains(QStringLiteral("montrer %1 1").arg(nomDe(c))), qPrintable(nomDe(c)));
    }
    QCOMPARE(lea.exercice.etat().duree, 30);
    // Without presets, they are shown as the window opens.
    Eleve tom(QStringLiteral("X"));
    QVERIFY(tom.fenetre.visible(tempo) && tom.fenetre.visible(Label4));
}

QTEST_GUILESS_MAIN(TestConsignes)
#include "tst_consignes.moc"
