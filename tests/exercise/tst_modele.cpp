/*
 * Drives the exercise bench through thousands of random events and checks each one against an
 * independent model. Each event is drawn only from what the fake window currently lets through: a
 * shown button, a shown weight image, a timer tick, or a "Viser" move that steers the plate toward
 * the package. The same event is applied to Modele and to BancExercice. Answers to the result
 * prompt are scripted into the window beforehand, and ticks during open boxes are queued for the
 * pendantDemande hook. After every event, verifier reports the first difference, then both sides'
 * journals, prompts and messages are cleared.
 */
#include "attendus.h"
#include "banc_exercice.h"

#include <QTest>

#include <array>
#include <cmath>
#include <deque>
#include <random>

using namespace controles;

// Thousands of random clicks, ticks and answers, each followed by a comparison of the window and
// the state with a small model of the exercise written apart from it.

namespace {

// Whole seconds as hh:mm:ss, whole days dropped, nothing before the start.
QString chrono(std::int64_t s)
{
    // Zero or negative elapsed time (the clock set back before debut) shows as zero; otherwise
    // days are dropped, e.g. 90061 s → 3661 s → "01:01:01".
    if (s <= 0)
        return QStringLiteral("00:00:00");
    s %= 86400;
    return QStringLiteral("%1:%2:%3")
        .arg(s / 3600, 2, 10, QLatin1Char('0'))
        .arg(s / 60 % 60, 2, 10, QLatin1Char('0'))
        .arg(s % 60, 2, 10, QLatin1Char('0'));
}

// Successful weighings per minute, cut to hundredths, with a French comma.
QString rendement(std::int64_t reussies, std::int64_t s)
{
    if (s <= 0)
        return QStringLiteral("0");
    // Integer division cuts rather than rounds: 7 successes in 120 s give 42000/120 = 350
    // hundredths, "3,5"; 1 in 7 s gives 857, "8,57".
    const std::int64_t centiemes = reussies * 6000 / s;
    QString t = QString::number(centiemes / 100);
    const std::int64_t reste = centiemes % 100;
    // A trailing zero hundredth is not written: reste 50 gives ",5", reste 0 gives no comma at
    // all.
    if (reste % 10 != 0)
        t += QStringLiteral(",%1").arg(reste, 2, 10, QLatin1Char('0'));
    else if (reste != 0)
        t += QStringLiteral(",%1").arg(reste / 10);
    return t;
}

// One scripted answer to the result prompt; juste says whether the model expects the exercise to
// accept it.
struct Reponse {
    QString texte;
    bool juste;
    int tick; // seconds the clock moves on while the box is open, then a tick; 0: no tick
};

// A separate rendering of what the exercise should show. The starting string values mirror the
// window before any event.
struct Modele {
    enum class Etat { Repos, Pesee, Entre };

    // Repos before the first start and after a stop, Pesee while weights may be moved, Entre after
    // a right answer until the next start.
    Etat etat = Etat::Repos;
    // Set by the first start and never cleared by arreter, so the tooltip and plate-visibility
    // rules keep applying after a stop.
    bool demarre = false;
    std::array<bool, nombrePoids> plateau {};
    int paquet = 0;
    // Zero means no maximum was typed; demarrer then uses 1000. maximumDuTirage keeps the bound of
    // the current package, so a later change of maximum does not fail the package check.
    double maximum = 0;
    double maximumDuTirage = 0;
    int reussies = 0;
    int erreurs = 0;
    // Seconds at a start made while reussies is zero; tempo and rend count from here.
    std::int64_t debut = 0;
    // Last text typed into the maximum box, compared with the exercise's saisie.
    QString saisie;

    QString pesees = QStringLiteral("0");
    QString err = QStringLiteral("0");
    QString text2 = QStringLiteral("1000");
    QString text1 = QStringLiteral("La Pesarine");
    QString couleurText1 = vert;
    QString image1 = QStringLiteral("balance");
    // Scale geometry of the resting scale; verdict and juger set other values.
    int hautPaquet = 1240;
    int hautCellules = 1560;
    QString fondCellules = blanc;
    QString tempo = QStringLiteral(" ");
    QString rend;
    bool minuterie = false;

    // The boxes that the last event should have opened, as the window stood then.
    QList<Demande> demandes;
    QList<Message> messages;

    // The scale as it stands now: the part of the window behind a box that the model knows.
    Vue balance() const
    {
        Vue v;
        v.image["Image1"] = image1;
        v.haut["Image3"] = hautPaquet;
        for (int i = 0; i < nombrePoids; ++i) {
            v.haut[nomDe(Picture2(i))] = hautCellules;
            v.fond[nomDe(Picture2(i))] = fondCellules;
        }
        return v;
    }

    // Snapshots Text1, its colour, Err and the scale as they stand when the box opens, so it must
    // be called before the answer's effects are applied.
    void demande(const QString& invite, const QString& titre, const QString& propose, Placement placement)
    {
        demandes << Demande { invite, titre, propose, placement, text1, couleurText1, err, balance() };
    }

    int somme() const
    {
        int s = 0;
        for (int i = 0; i < nombrePoids; ++i)
            s += plateau[i] ? massesDeLaBoite[i] : 0;
        return s;
    }

    // Example: r = 0.5 and maximum 1000 give floor(500) + 1 = 501. r just below 1 gives 999 + 1 =
    // 1000, and min keeps it within bounds. Maximum 2.5 cuts to 2, giving packages 1 or 2 only.
    void demarrer(double r, std::int64_t maintenant)
    {
        if (maximum == 0)
            maximum = 1000;
        const int plusGrand = int(std::floor(maximum));
        paquet = std::min(int(std::floor(r * plusGrand)) + 1, plusGrand);
        maximumDuTirage = maximum;
        plateau = {};
        etat = Etat::Pesee;
        demarre = true;
        // A fresh weighing starts with an empty plate, so the scale shows the light side.
        verdict(false);
        // A start made after a right answer (Continue) keeps the running clock and counters; only
        // a first start or a start after a stop resets them.
        if (reussies == 0) {
            debut = maintenant;
            pesees = err = QStringLiteral("0");
        }
        minuterie = true;
    }

    // Heavy or light scale picture, heights and message; the cell background is always white here.
    void verdict(bool tropLourd)
    {
        image1 = tropLourd ? QStringLiteral("trop") : QStringLiteral("manque");
        hautPaquet = tropLourd ? 930 : 1470;
        hautCellules = tropLourd ? 1990 : 1410;
        fondCellules = blanc;
        text1 = tropLourd ? QStringLiteral("Il y a trop de poids.") : QStringLiteral("Il manque du poids.");
        couleurText1 = tropLourd ? rouge : jaune;
    }

    // An unbalanced plate only updates the verdict. A balanced one goes through the answers in
    // order. Each answer opens a prompt, may tick the caller's clock copy, and then either counts
    // an error with its message box or counts a success and moves to Entre.
    void juger(const QList<Reponse>& reponses, std::int64_t& horloge)
    {
        const int s = somme();
        if (s != paquet) {
            verdict(s > paquet);
            return;
        }
        image1 = QStringLiteral("equilibre");
        hautPaquet = 1240;
        hautCellules = 1610;
        fondCellules = vert;
        text1 = QStringLiteral("La balance est équilibrée.");
        couleurText1 = vert;
        for (const Reponse& r : reponses) {
            // Recorded as the box opens, before the tick the script plays while it is open.
            demande(inviteReponse, titreReponse, QStringLiteral("0"), Placement::CoinEcran);
            if (r.tick > 0) {
                horloge += r.tick;
                tic(horloge);
            }
            if (!r.juste) {
                ++erreurs;
                err = QString::number(erreurs);
                text1 = r.texte + QStringLiteral(" grammes, ERREUR !");
                couleurText1 = rouge;
                messages << Message { QStringLiteral("Erreur de calcul ! Ce n'est pas ") + r.texte
                        + QStringLiteral(" grammes"),
                    QStringLiteral("Erreur:"), Icone::Exclamation, text1, couleurText1, err, balance() };
                // A wrong answer leaves etat at Pesee, and the next scripted answer is asked for
                // in a new prompt.
                continue;
            }
            text1 = r.texte + QStringLiteral(" grammes, BRAVO !");
            couleurText1 = vert;
            ++reussies;
            pesees = QString::number(reussies);
            // Err is rewritten even though erreurs did not change here.
            err = QString::number(erreurs);
            etat = Etat::Entre;
        }
    }

    // After a clock set back, the elapsed time is negative, and both texts fall back to zero.
    void tic(std::int64_t maintenant)
    {
        tempo = chrono(maintenant - debut);
        rend = rendement(reussies, maintenant - debut);
    }

    // Leaves the plate, the texts and demarre as they are; only the timer, the counters and the
    // state change.
    void arreter()
    {
        minuterie = false;
        reussies = erreurs = 0;
        etat = Etat::Repos;
    }
};

// How the scale behind a box differs from the model's; empty when it stands as the model has it.
QString ecartBalance(const Vue& modele, const Vue& derriere)
{
    for (auto i = modele.haut.cbegin(); i != modele.haut.cend(); ++i) {
        if (derriere.haut.value(i.key()) != i.value())
            return QStringLiteral("top of %1 %2, model %3")
                .arg(i.key())
                .arg(derriere.haut.value(i.key()))
                .arg(i.value());
    }
    for (auto i = modele.fond.cbegin(); i != modele.fond.cend(); ++i) {
        if (derriere.fond.value(i.key()) != i.value())
            return QStringLiteral("background of %1 %2, model %3")
                .arg(i.key(), derriere.fond.value(i.key()), i.value());
    }
    if (derriere.image.value("Image1") != modele.image.value("Image1"))
        return QStringLiteral("scale %1, model %2").arg(derriere.image.value("Image1"), modele.image.value("Image1"));
    return {};
}

// The first difference between the model and what the exercise shows; empty when none.
QString verifier(const Modele& m, const BancExercice& b)
{
    const FausseFenetre& f = b.fenetre;
    const EtatExercice& e = b.exercice.etat();
    using Etat = Modele::Etat;

    int sommeAffichee = 0;
    for (int i = 0; i < nombrePoids; ++i) {
        const bool sur = m.plateau[i];
        // Each weight appears in exactly one of its two images, the box image or the plate image,
        // never both or neither.
        if (f.image(boite(i)) != (sur ? QString() : poids(i)) || f.image(baim(i)) != (sur ? poids(i) : QString()))
            return QStringLiteral("weight %1: box holds '%2', plate holds '%3', model: %4")
                .arg(i)
                .arg(f.image(boite(i)), f.image(baim(i)), sur ? "on the plate" : "in the box");
        // The plate's mass is summed from the window's images, not from the model, so a weight
        // drawn in the wrong place changes the sum check.
        if (!f.image(baim(i)).isEmpty())
            sommeAffichee += massesDeLaBoite[i];
        // Before the first start every plate image stays visible; afterwards only the weights that
        // are on the plate.
        if (f.visible(baim(i)) != (m.demarre ? sur : true))
            return QStringLiteral("baim %1 visible: %2").arg(i).arg(f.visible(baim(i)));
        if (f.visible(Picture2(i)) != sur || f.image(Picture2(i)) != (sur ? QStringLiteral("mini") : QString()))
            return QStringLiteral("Picture2 %1: visible %2, holds '%3'")
                .arg(i)
                .arg(f.visible(Picture2(i)))
                .arg(f.image(Picture2(i)));
        // Box images are shown only while weighing, empty or not.
        if (f.visible(boite(i)) != (m.etat == Etat::Pesee))
            return QStringLiteral("boite %1 visible: %2").arg(i).arg(f.visible(boite(i)));
        // The window asks the exercise where each weight lies and whether the pupil may move it there.
        if (e.places[i] != (sur ? Place::Plateau : Place::Boite))
            return QStringLiteral("weight %1 kept in the %2 by the exercise, model: %3")
                .arg(i)
                .arg(e.places[i] == Place::Plateau ? "plate" : "box", sur ? "on the plate" : "in the box");
        // A weight can be moved from the box only while weighing, and only when it is there.
        if (b.exercice.poidsPresent(baim(i)) != sur
            || b.exercice.poidsPresent(boite(i)) != (!sur && m.etat == Etat::Pesee))
            return QStringLiteral("weight %1 movable from the box %2, from the plate %3")
                .arg(i)
                .arg(b.exercice.poidsPresent(boite(i)))
                .arg(b.exercice.poidsPresent(baim(i)));
        if (f.haut(Picture2(i)) != m.hautCellules || f.fond(Picture2(i)) != m.fondCellules)
            return QStringLiteral("Picture2 %1: top %2, background %3")
                .arg(i)
                .arg(f.haut(Picture2(i)))
                .arg(f.fond(Picture2(i)));
        if (m.demarre) {
            // Weight 11's tooltip uses the singular "gramme"; every other weight reads "grammes".
            const QString bulle = QStringLiteral(" %1 %2").arg(massesDeLaBoite[i]).arg(i == 11 ? "gramme" : "grammes");
            for (Controle c : { boite(i), baim(i), Picture2(i) }) {
                if (f.infobulle(c) != bulle)
                    return QStringLiteral("tooltip of %1: '%2'").arg(nomDe(c), f.infobulle(c));
            }
        }
    }
    // Besides matching the model, the plate may never hold more than 1000 g.
    if (sommeAffichee != m.somme() || sommeAffichee > 1000)
        return QStringLiteral("plate holds %1 g, model %2 g").arg(sommeAffichee).arg(m.somme());
    // A balanced plate always leaves the weighing through the prompt, so Pesee with equal masses
    // is never valid.
    if (m.etat == Etat::Pesee && sommeAffichee == m.paquet)
        return QStringLiteral("plate balances the package while weighing");

    const Phase phase = m.etat == Etat::Repos ? Phase::Repos
        : m.etat == Etat::Pesee               ? Phase::Pesee
                                              : Phase::EntreDeuxPesees;
    if (e.phase != phase)
        return QStringLiteral("phase %1 kept by the exercise, model %2").arg(int(e.phase)).arg(int(phase));
    if (f.visible(Command1) != (m.etat != Etat::Pesee) || f.visible(Command2) != (m.etat == Etat::Entre)
        || f.visible(maxi) != (m.etat == Etat::Repos))
        return QStringLiteral("buttons shown: Command1 %1, Command2 %2, maxi %3")
            .arg(f.visible(Command1))
            .arg(f.visible(Command2))
            .arg(f.visible(maxi));
    const QString legende = m.etat == Etat::Repos ? QStringLiteral("Démarrer") : QStringLiteral("Continuer");
    if (f.legende(Command1) != legende)
        return QStringLiteral("Command1 reads '%1'").arg(f.legende(Command1));
    if (f.minuterie() != m.minuterie)
        return QStringLiteral("timer %1").arg(f.minuterie());

    if (e.reussies != m.reussies || e.erreurs != m.erreurs)
        return QStringLiteral("counters %1 and %2, model %3 and %4")
            .arg(e.reussies)
            .arg(e.erreurs)
            .arg(m.reussies)
            .arg(m.erreurs);
    if (f.texte(pesees) != m.pesees || f.texte(Err) != m.err)
        return QStringLiteral("pesees '%1', Err '%2', model '%3', '%4'")
            .arg(f.texte(pesees), f.texte(Err), m.pesees, m.err);
    if (m.demarre) {
        // The package must lie in 1..floor(maximumDuTirage), the bound in force when it was drawn.
        if (e.paquet != m.paquet || e.paquet < 1 || e.paquet > std::floor(m.maximumDuTirage))
            return QStringLiteral("package %1 g, model %2 g").arg(e.paquet).arg(m.paquet);
        if (e.masses != massesDeLaBoite)
            return QStringLiteral("masses changed");
        if (e.debut != m.debut)
            return QStringLiteral("debut %1, model %2").arg(e.debut).arg(m.debut);
    }
    // A maximum of 0 is accepted, since none was typed; any other value must lie within 2..1000.
    if (e.maximum != m.maximum || (m.maximum != 0 && (e.maximum < 2 || e.maximum > 1000)))
        return QStringLiteral("maximum %1, model %2").arg(e.maximum).arg(m.maximum);
    if (f.texte(Text2) != m.text2 || e.saisie != m.saisie)
        return QStringLiteral("Text2 '%1', saisie '%2'").arg(f.texte(Text2), e.saisie);

    if (f.image(Image1) != m.image1 || f.haut(Image3) != m.hautPaquet)
        return QStringLiteral("scale '%1', package at %2").arg(f.image(Image1)).arg(f.haut(Image3));
    if (f.texte(Text1) != m.text1 || f.couleurTexte(Text1) != m.couleurText1)
        return QStringLiteral("Text1 '%1' in %2, model '%3' in %4")
            .arg(f.texte(Text1), f.couleurTexte(Text1), m.text1, m.couleurText1);
    if (f.texte(tempo) != m.tempo || f.texte(rend) != m.rend)
        return QStringLiteral("tempo '%1', rend '%2', model '%3', '%4'")
            .arg(f.texte(tempo), f.texte(rend), m.tempo, m.rend);

    // Every scripted answer must have been asked for; leftovers mean the exercise opened fewer
    // boxes than the model.
    if (f.reponsesRestantes() != 0)
        return QStringLiteral("%1 scripted answers left unread").arg(f.reponsesRestantes());
    // Both lists are cleared after each event, so they hold only this event's boxes, compared in
    // order.
    if (f.demandes.size() != m.demandes.size() || f.messages.size() != m.messages.size())
        return QStringLiteral("%1 prompts and %2 messages, model %3 and %4")
            .arg(f.demandes.size())
            .arg(f.messages.size())
            .arg(m.demandes.size())
            .arg(m.messages.size());
    for (qsizetype k = 0; k < f.demandes.size(); ++k) {
        const Demande& a = m.demandes[k];
        const Demande& o = f.demandes[k];
        if (o.invite != a.invite || o.titre != a.titre || o.propose != a.propose || o.placement != a.placement
            || o.text1 != a.text1 || o.couleurText1 != a.couleurText1 || o.err != a.err)
            return QStringLiteral("prompt %1: '%2' proposing '%3' over '%4' and Err '%5'; model '%6' proposing '%7' "
                                  "over '%8' and Err '%9'")
                .arg(k)
                .arg(o.titre, o.propose, o.text1, o.err, a.titre, a.propose, a.text1, a.err);
        if (const QString e = ecartBalance(a.derriere, o.derriere); !e.isEmpty())
            return QStringLiteral("prompt %1 opens over: %2").arg(k).arg(e);
    }
    for (qsizetype k = 0; k < f.messages.size(); ++k) {
        const Message& a = m.messages[k];
        const Message& o = f.messages[k];
        if (o.texte != a.texte || o.titre != a.titre || o.icone != a.icone || o.text1 != a.text1
            || o.couleurText1 != a.couleurText1 || o.err != a.err)
            return QStringLiteral("error box %1: '%2' over '%3' and Err '%4'; model '%5' over '%6' and Err '%7'")
                .arg(k)
                .arg(o.texte, o.text1, o.err, a.texte, a.text1, a.err);
        if (const QString e = ecartBalance(a.derriere, o.derriere); !e.isEmpty())
            return QStringLiteral("error box %1 opens over: %2").arg(k).arg(e);
    }
    // Operations the fake window refuses are collected rather than thrown, and reported last.
    if (!f.anomalies.isEmpty())
        return QStringLiteral("operations the window cannot do: %1").arg(f.anomalies.join(", "));
    return {};
}

// Every random choice of the run goes through this one seeded mt19937, so a seed replays the same
// run exactly; the order of calls fixes the sequence.
class Tirages {
public:
    explicit Tirages(unsigned graine)
        : alea_(graine)
    {
    }

    // Both bounds are inclusive.
    int entier(int de, int a) { return std::uniform_int_distribution<int>(de, a)(alea_); }
    bool chance(double p) { return std::uniform_real_distribution<double>(0, 1)(alea_) < p; }
    double reel() { return std::uniform_real_distribution<double>(0, 1)(alea_); }

    // The list must not be empty.
    template <typename T>
    const T& parmi(const QList<T>& liste)
    {
        return liste[entier(0, int(liste.size()) - 1)];
    }

private:
    std::mt19937 alea_;
};

// Nine kinds of answers the model expects to be rejected. The default branch covers both 7 and 8,
// so a different whole number is drawn twice as often, and it is redrawn until it differs from the
// package.
QString fausseReponse(Tirages& t, int paquet)
{
    const QString p = QString::number(paquet);
    switch (t.entier(0, 8)) {
    case 0:
        return QString();
    case 1:
        return QStringLiteral("abc");
    case 2:
        return QStringLiteral("0");
    case 3:
        return "-" + p;
    case 4:
        return p + "0";
    case 5:
        return p + ".5";
    case 6:
        return QStringLiteral("1e999999999999");
    default: {
        int autre = paquet;
        while (autre == paquet)
            autre = t.entier(1, 1000);
        return QString::number(autre);
    }
    }
}

// Spellings of the package that the model counts as right: leading zero, unit suffix, comma
// decimal, ".0", digits spread by spaces; cases 5 and 6 give the plain number.
QString bonneReponse(Tirages& t, int paquet)
{
    const QString p = QString::number(paquet);
    switch (t.entier(0, 6)) {
    case 0:
        return "0" + p;
    case 1:
        return p + " g";
    case 2:
        return p + ",5";
    case 3:
        return p + ".0";
    case 4: {
        QString espace;
        for (QChar c : p)
            espace += QStringLiteral(" ") + c;
        return espace;
    }
    default:
        return p;
    }
}

// Text typed for the maximum, the value the exercise should keep, and what Text2 should then show.
struct Saisie {
    QString texte;
    double valeur;
    QString affichage;
};

// Zero to three texts the model expects refused, then one accepted; each opens the box once, and
// only the last sets the model.
QList<Saisie> saisiesMaximum(Tirages& t)
{
    const QList<QString> refusees { "", "1", "1001", "abc", "-5", "1,5", "1e999999999999", "0.5", "1000.5", "1e4" };
    QList<Saisie> s;
    for (int k = t.entier(0, 3); k > 0; --k)
        s << Saisie { t.parmi(refusees), 0, {} };
    // Stays at or below 999, so n + 0.5 is still within the 1000 limit.
    const int n = t.entier(2, 999);
    const QList<Saisie> acceptees {
        { "2", 2, "2" },
        { "1000", 1000, "1000" },
        { "12abc", 12, "12" },
        { "2.5", 2.5, "2,5" },
        { "  5 0 0", 500, "500" },
        { "1e3", 1000, "1000" },
        { "3,9", 3, "3" },
        { "7.25", 7.25, "7,25" },
        { QString::number(n), double(n), QString::number(n) },
        { QString::number(n) + ".5", n + 0.5, QString::number(n) + ",5" },
    };
    // The only accepted entry, always last, so the exercise stops asking here.
    s << t.parmi(acceptees);
    return s;
}

} // namespace

class TestModele : public QObject {
    Q_OBJECT

private Q_SLOTS:
    void noRandomRunDriftsFromTheModelOfTheExercise_data();
    void noRandomRunDriftsFromTheModelOfTheExercise();
};

// Four fixed seeds, each a full reproducible run.
void TestModele::noRandomRunDriftsFromTheModelOfTheExercise_data()
{
    // clang-format off
    QTest::addColumn<unsigned>("graine");
    QTest::newRow("seed 1") << 1u;
    QTest::newRow("seed 2002") << 2002u;
    QTest::newRow("seed 31337") << 31337u;
    QTest::newRow("seed 4000000000") << 4000000000u;
    // clang-format on
}

// After every event of a long random run, the window and the state are as the model has them.
void TestModele::noRandomRunDriftsFromTheModelOfTheExercise()
{
    QFETCH(unsigned, graine);
    constexpr int evenements = 6000;

    Tirages t(graine);
    BancExercice b(std::int64_t { 20000 } * 86400);
    Modele m;

    // One entry per scripted answer, in the order the prompts open; zero means no tick. It must be
    // empty after each event, or fewer prompts opened than scripted.
    std::deque<int> ticksEnAttente;
    b.fenetre.pendantDemande = [&] {
        if (ticksEnAttente.empty())
            return;
        const int s = ticksEnAttente.front();
        ticksEnAttente.pop_front();
        if (s > 0) {
            // Moves the bench clock and fires the timer while the box is open, as juger does on
            // the model's copy.
            b.horloge.secondes += s;
            b.exercice.Timer1_Timer();
        }
    };

    // Counts of paths taken, checked at the end to show the run covered them.
    int succes = 0, erreurs = 0, arrets = 0, changements = 0, retoursEnArriere = 0;
    for (int n = 0; n < evenements; ++n) {
        // What the window lets through: shown buttons and images, ticks while the timer runs.
        enum Genre { Demarrer, Arreter, Maximum, Boite, Plateau, Viser, Tic };
        struct Candidat {
            Genre genre;
            int i;
            int poids;
        };
        QList<Candidat> candidats;
        if (b.fenetre.visible(Command1))
            candidats << Candidat { Demarrer, -1, 4 };
        if (b.fenetre.visible(Command2))
            candidats << Candidat { Arreter, -1, 1 };
        if (b.fenetre.visible(maxi))
            candidats << Candidat { Maximum, -1, 1 };
        for (int i = 0; i < nombrePoids; ++i) {
            if (b.fenetre.visible(boite(i)))
                candidats << Candidat { Boite, i, 1 };
            if (b.fenetre.visible(baim(i)))
                candidats << Candidat { Plateau, i, 1 };
        }
        // Viser is offered from the model's state, since it is not a control of the window.
        if (m.etat == Modele::Etat::Pesee)
            candidats << Candidat { Viser, -1, 14 };
        if (b.fenetre.minuterie())
            candidats << Candidat { Tic, -1, 4 };
        int total = 0;
        for (const Candidat& c : candidats)
            total += c.poids;
        // Example: weights 4, 1, 14 give a total of 19. A draw of 6 passes the first (6 − 4 = 2)
        // and the second (2 − 1 = 1), then picks the third.
        int tire = t.entier(0, total - 1);
        Candidat choix = candidats.first();
        for (const Candidat& c : candidats) {
            if (tire < c.poids) {
                choix = c;
                break;
            }
            tire -= c.poids;
        }

        // Towards the package: the weights of its decomposition, heaviest first, go on; the others come off.
        if (choix.genre == Viser) {
            // Greedy split of the package: each weight in turn is kept if it still fits in the
            // remainder.
            std::array<bool, nombrePoids> cible {};
            int reste = m.paquet;
            for (int i = 0; i < nombrePoids; ++i) {
                cible[i] = reste >= massesDeLaBoite[i];
                reste -= cible[i] ? massesDeLaBoite[i] : 0;
            }
            QList<int> aBouger;
            for (int i = 0; i < nombrePoids; ++i) {
                if (cible[i] != m.plateau[i])
                    aBouger << i;
            }
            // While weighing, a plate already on its target would be balanced, which verifier
            // rejects after the previous event.
            if (aBouger.isEmpty())
                QFAIL(
                    qPrintable(QStringLiteral("seed %1, event %2: weighing with a balanced plate").arg(graine).arg(n)));
            const int i = t.parmi(aBouger);
            // Turned into a plain click that moves one weight toward the target: a plate click
            // takes it off, a box click puts it on.
            choix = Candidat { m.plateau[i] ? Plateau : Boite, i, 0 };
        }

        // Up to 2 s pass before each event, so ticks and starts see elapsed time.
        b.horloge.secondes += t.entier(0, 2);
        // Journal length before the event, used to prove that an ignored click left no trace.
        const qsizetype journalAvant = b.fenetre.journal.size();
        bool ignore = false;
        QString description;

        try {
            switch (choix.genre) {
            case Demarrer: {
                // About 5 % of starts use exactly 0, and about 5 % the largest double below 1, so
                // both the lightest and the heaviest package are drawn.
                const double r = t.chance(0.05) ? 0.0 : t.chance(0.05) ? std::nextafter(1.0, 0.0) : t.reel();
                description = QStringLiteral("Command1 with r = %1").arg(r, 0, 'g', 17);
                // The bench's source returns this r; the model derives the package from the same
                // value.
                b.hasard.r = r;
                m.demarrer(r, b.horloge.secondes);
                b.exercice.Command1_Click();
                break;
            }
            case Arreter:
                description = QStringLiteral("Command2");
                m.arreter();
                b.exercice.Command2_Click();
                ++arrets;
                break;
            case Maximum: {
                const QList<Saisie> saisies = saisiesMaximum(t);
                QStringList textes;
                for (const Saisie& s : saisies)
                    textes << s.texte;
                description = QStringLiteral("maxi typing '%1'").arg(textes.join("', '"));
                // Typed in order; the exercise reopens the box until one is accepted.
                b.fenetre.scripter(textes);
                m.maximum = saisies.last().valeur;
                m.text2 = saisies.last().affichage;
                m.saisie = saisies.last().texte;
                for (qsizetype k = 0; k < saisies.size(); ++k)
                    m.demande(inviteMaximum, titreMaximum, QStringLiteral("1000"), Placement::ParDefaut);
                b.exercice.maxi_Click();
                ++changements;
                break;
            }
            case Boite:
            case Plateau: {
                const int i = choix.i;
                const bool poser = choix.genre == Boite;
                description = QStringLiteral("%1(%2)").arg(poser ? "boite" : "baim").arg(i);
                // Box images stay visible when empty, so a click can target a place the weight has
                // left; the model expects nothing to change.
                if (m.plateau[i] == poser) {
                    ignore = true;
                    poser ? b.exercice.boite_Click(i) : b.exercice.baim_Click(i);
                    break;
                }
                m.plateau[i] = poser;
                QList<Reponse> reponses;
                // Only a balancing move opens the result prompt: half the time the right answer
                // alone, otherwise 1 to 3 wrong answers first.
                if (m.somme() == m.paquet) {
                    for (int k = t.chance(0.5) ? 0 : t.entier(1, 3); k > 0; --k)
                        reponses << Reponse { fausseReponse(t, m.paquet), false, 0 };
                    reponses << Reponse { bonneReponse(t, m.paquet), true, 0 };
                    for (Reponse& r : reponses) {
                        // About 30 % of answers see a clock move of 1 to 5 s and a tick while
                        // their box is open.
                        r.tick = t.chance(0.3) ? t.entier(1, 5) : 0;
                        b.fenetre.scripter({ r.texte });
                        ticksEnAttente.push_back(r.tick);
                    }
                    succes += 1;
                    erreurs += int(reponses.size()) - 1;
                    description += QStringLiteral(" answered '%1'").arg([&] {
                        QStringList l;
                        for (const Reponse& r : reponses)
                            l << r.texte;
                        return l.join("', '");
                    }());
                }
                // The model advances its own copy by the same ticks. If it ends unequal to the
                // bench clock, the prompts and the ticks fell apart.
                std::int64_t horlogeModele = b.horloge.secondes;
                m.juger(reponses, horlogeModele);
                poser ? b.exercice.boite_Click(i) : b.exercice.baim_Click(i);
                if (horlogeModele != b.horloge.secondes)
                    QFAIL(qPrintable(QStringLiteral("seed %1, event %2 (%3): ticks during the prompts differ")
                                         .arg(graine)
                                         .arg(n)
                                         .arg(description)));
                break;
            }
            case Tic: {
                // Mostly 1 s. The other branches, tried in turn, give a jump of up to 100000 s, a
                // set-back of up to 200000 s, no move, or 0 to 10 s.
                std::int64_t pas = 1;
                if (t.chance(0.1))
                    pas = t.entier(2, 100000);
                else if (t.chance(0.08)) {
                    pas = -t.entier(1, 200000);
                    ++retoursEnArriere;
                } else if (t.chance(0.08))
                    pas = 0;
                else if (t.chance(0.2))
                    pas = t.entier(0, 10);
                description = QStringLiteral("tick after %1 s").arg(pas);
                b.horloge.secondes += pas;
                m.tic(b.horloge.secondes);
                b.exercice.Timer1_Timer();
                break;
            }
            case Viser:
                break;
            }
        } catch (const ScriptEpuise& e) {
            QFAIL(
                qPrintable(QStringLiteral("seed %1, event %2 (%3): %4").arg(graine).arg(n).arg(description, e.what())));
        }

        if (ignore && b.fenetre.journal.size() != journalAvant)
            QFAIL(qPrintable(QStringLiteral("seed %1, event %2 (%3): a click on an empty place did %4")
                                 .arg(graine)
                                 .arg(n)
                                 .arg(description, b.fenetre.journal.mid(journalAvant).join("; "))));
        if (!ticksEnAttente.empty())
            QFAIL(qPrintable(QStringLiteral("seed %1, event %2 (%3): fewer prompts than expected")
                                 .arg(graine)
                                 .arg(n)
                                 .arg(description)));
        const QString ecart = verifier(m, b);
        QVERIFY2(ecart.isEmpty(),
            qPrintable(QStringLiteral("seed %1, event %2 (%3): %4").arg(graine).arg(n).arg(description, ecart)));
        // Cleared on both sides so the next comparison covers one event only.
        b.fenetre.journal.clear();
        b.fenetre.demandes.clear();
        b.fenetre.messages.clear();
        m.demandes.clear();
        m.messages.clear();
    }

    // A run that never reached a path would prove nothing about it.
    QVERIFY2(succes > 50 && erreurs > 50 && arrets > 10 && changements > 10 && retoursEnArriere > 5,
        qPrintable(QStringLiteral("%1 successes, %2 wrong answers, %3 stops, %4 maximum changes, %5 clocks set back")
                       .arg(succes)
                       .arg(erreurs)
                       .arg(arrets)
                       .arg(changements)
                       .arg(retoursEnArriere)));
}

QTEST_GUILESS_MAIN(TestModele)
#include "tst_modele.moc"
