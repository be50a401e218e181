/*
 * Runs the weighing exercise on the shared state etat_. Command1_Click starts each weighing: it
 * draws the package, puts every weight back in the box and resets the scale. Each click on a
 * weight moves it, then Verif compares the plate with the package. At balance, demanderReponse
 * asks for the mass until it is right, counts the success and may end the series through
 * terminerSerie, which stops as Command2_Click does. Timer1_Timer refreshes the chronometer and
 * the yield between events, and the listener ecoute_ hears of each series start and each answer.
 */
#include "exercice.h"

#include "nombres.h"
#include "verdicts.h"

#include <algorithm>
#include <cmath>

using namespace controles;

namespace {

// Heaviest first, summing to 1000 g, the default and largest maximum: 1, 2 and 2 make 0 to 5,
// adding 5 gives 0 to 10, and so on up to 500, so every whole mass from 1 to 1000 can be balanced.
constexpr std::array<int, nombrePoids> massesDeLaBoite { 500, 200, 100, 100, 50, 20, 10, 10, 5, 2, 2, 1 };

} // namespace

double rendementParMinute(std::int32_t reussies, std::int64_t secondes)
{
    // Whole seconds and whole weighings: the yield is cut to hundredths exactly, in integers. A clock set back
    // during a series gives no time at all, and a yield of 0.
    if (secondes <= 0)
        return 0;
    // Widened to 64 bits before the multiplication: 7 successes in 125 s give 42000 / 125 = 336,
    // then 3.36.
    return static_cast<double>(std::int64_t { reussies } * 6000 / secondes) / 100;
}

Exercice::Exercice(OperationsFenetre& fenetre, const Horloge& horloge, Hasard& hasard, QLocale locale)
    : fenetre_(fenetre)
    , horloge_(horloge)
    , hasard_(hasard)
    , locale_(std::move(locale))
{
}

void Exercice::definirConsignes(const Consignes& consignes)
{
    consignes_ = consignes;
    // A teacher's maximum replaces the pupil's and hides the "Changer" button for good, since
    // Command2_Click shows it only without one.
    if (consignes_.maximum) {
        etat_.maximum = *consignes_.maximum;
        fenetre_.definirTexte(Text2, formeSimple(etat_.maximum, locale_));
        fenetre_.montrer(maxi, false);
    }
    if (consignes_.chronometreCache) {
        for (const Controle c : { tempo, rend, Label3, Label4 })
            fenetre_.montrer(c, false);
    }
}

QString Exercice::bilanSerie(std::int32_t reussies, std::int32_t erreurs, std::optional<std::int64_t> secondes)
{
    // French singular below 2: 0 and 1 read "pesée réussie" and "erreur".
    QString bilan = QStringLiteral("Série terminée : %1 %2, %3 %4")
                        .arg(reussies)
                        .arg(reussies > 1 ? QStringLiteral("pesées réussies") : QStringLiteral("pesée réussie"))
                        .arg(erreurs)
                        .arg(erreurs > 1 ? QStringLiteral("erreurs") : QStringLiteral("erreur"));
    if (secondes) {
        const std::int64_t s = std::max<std::int64_t>(*secondes, 0);
        bilan += QStringLiteral(", en");
        // Minutes only from 60 s, seconds unless they are a nonzero whole minute: 125 s reads "en
        // 2 min 5 s", 120 s "en 2 min", 45 s "en 45 s", and 0 s or a negative time "en 0 s".
        if (s >= 60)
            bilan += QStringLiteral(" %1 min").arg(s / 60);
        if (s < 60 || s % 60 != 0)
            bilan += QStringLiteral(" %1 s").arg(s % 60);
    }
    return bilan + QLatin1Char('.');
}

bool Exercice::poidsPresent(Controle place) const
{
    if (genreDe(place) != Genre::Poids || !existe(place))
        return false;
    // A plate place counts whenever its weight lies there; a box place only during a weighing, the
    // only phase in which the box is shown.
    if (place.nom == Nom::baim)
        return etat_.places[place.index] == Place::Plateau;
    return etat_.places[place.index] == Place::Boite && etat_.phase == Phase::Pesee;
}

void Exercice::Command1_Click()
{
    // Every start reseeds; a code-seeded generator ignores it and restarts only at a series' first
    // weighing.
    hasard_.reamorcer();
    // A series' first weighing: a code's sequence starts again, so that weighing n is the same for everyone.
    if (etat_.reussies == 0)
        hasard_.commencerSerie();
    // Zero means no maximum was ever set, by teacher or pupil.
    if (etat_.maximum == 0)
        etat_.maximum = 1000;

    // The package never weighs more than the maximum: a maximum of 2.5 draws 1 or 2 g. The clamp
    // keeps that true even for a generator that would return 1.
    const double plusGrand = std::floor(etat_.maximum);
    // With a maximum of 1000 and a draw of 0.9995, floor(999.5) + 1 gives 1000 g.
    const double tirage = std::floor(hasard_.tirer() * plusGrand) + 1;
    etat_.paquet = static_cast<int>(std::clamp(tirage, 1.0, plusGrand));

    etat_.masses = massesDeLaBoite;
    // Copied before the reset, to know which weights must hand their pictures back from the plate.
    const auto places = etat_.places;
    etat_.places.fill(Place::Boite);
    etat_.phase = Phase::Pesee;

    fenetre_.definirLegende(Command1, QStringLiteral("Continuer"));
    fenetre_.montrer(Command1, false);
    // Every weight back in the box: weight is missing.
    const AspectVerdict& manque = aspect(Verdict::Manque);
    fenetre_.donnerImage(Image1, manque.image);
    fenetre_.definirHaut(Image3, manque.hautPaquet);

    for (int i = 0; i < nombrePoids; ++i) {
        if (places[i] == Place::Plateau) {
            // The plate's picture goes back to the box control before both plate controls are
            // cleared; clearing first would lose it.
            fenetre_.donnerImage(boite(i), baim(i));
            fenetre_.effacerImage(baim(i));
            fenetre_.effacerImage(Picture2(i));
        }
        fenetre_.definirHaut(Picture2(i), manque.hautCellules);
        fenetre_.definirFond(Picture2(i), manque.fondCellules);

        // formeSignee puts a space before a positive mass.
        const QString masse = formeSignee(etat_.masses[i], locale_);
        const auto infobulles = [&](const QString& texte) {
            fenetre_.definirInfobulle(Picture2(i), texte);
            fenetre_.definirInfobulle(boite(i), texte);
            fenetre_.definirInfobulle(baim(i), texte);
        };
        infobulles(masse + QStringLiteral(" grammes"));
        // The last weight weighs 1 g, so its tooltips are overwritten in the singular.
        if (i == nombrePoids - 1)
            infobulles(masse + QStringLiteral(" gramme"));

        fenetre_.montrer(boite(i), true);
        fenetre_.montrer(Picture2(i), false);
        fenetre_.montrer(baim(i), false);
    }

    fenetre_.montrer(Image3, true);
    fenetre_.definirTexte(Text1, QString::fromUtf8(manque.message));
    fenetre_.definirCouleurTexte(Text1, manque.couleurMessage);

    debutPesee_ = horloge_.maintenant();
    // Only a series' first weighing sets the chronometer's origin, zeroes the counters shown and
    // tells the listener.
    if (etat_.reussies == 0) {
        etat_.debut = debutPesee_;
        fenetre_.definirTexte(pesees, QStringLiteral("0"));
        fenetre_.definirTexte(Err, QStringLiteral("0"));
        if (ecoute_)
            ecoute_->serieCommencee(etat_.debut);
    }

    fenetre_.activerMinuterie(true);
    fenetre_.montrer(Command2, false);
    fenetre_.montrer(maxi, false);
}

void Exercice::boite_Click(int i)
{
    // A weight already on the plate ignores a click on its box place, so a double click cannot
    // move it twice.
    if (etat_.places[i] != Place::Boite)
        return;
    etat_.places[i] = Place::Plateau;
    fenetre_.donnerImage(baim(i), boite(i));
    fenetre_.montrer(baim(i), true);
    // The right pan shows the mini picture for each weight lying there.
    fenetre_.donnerImage(Picture2(i), mini);
    fenetre_.montrer(Picture2(i), true);
    fenetre_.effacerImage(boite(i));
    // Every move is judged at once, so a balance opens the answer box inside this click.
    Verif();
}

void Exercice::baim_Click(int i)
{
    if (etat_.places[i] != Place::Plateau)
        return;
    etat_.places[i] = Place::Boite;
    fenetre_.donnerImage(boite(i), baim(i));
    fenetre_.effacerImage(Picture2(i));
    fenetre_.effacerImage(baim(i));
    fenetre_.montrer(baim(i), false);
    fenetre_.montrer(Picture2(i), false);
    Verif();
}

QList<int> Exercice::massesSurPlateau() const
{
    // The weights are numbered heaviest first.
    QList<int> surPlateau;
    // Index order, so the list comes heaviest first.
    for (int i = 0; i < nombrePoids; ++i) {
        if (etat_.places[i] == Place::Plateau)
            surPlateau.append(etat_.masses[i]);
    }
    return surPlateau;
}

void Exercice::direReponse(const QString& reponse, bool juste)
{
    if (!ecoute_)
        return;
    // Counted as reussies + 1 because the success is counted only after this report; the time runs
    // from this weighing's start, not the series'.
    ecoute_->reponseJugee({ .pesee = etat_.reussies + 1,
        .paquet = etat_.paquet,
        .plateau = massesSurPlateau(),
        .reponse = reponse,
        .juste = juste,
        .secondes = horloge_.maintenant() - debutPesee_ });
}

int Exercice::sommeSurPlateau() const
{
    int somme = 0;
    for (int i = 0; i < nombrePoids; ++i) {
        if (etat_.places[i] == Place::Plateau)
            somme += etat_.masses[i];
    }
    return somme;
}

void Exercice::Verif()
{
    const int somme = sommeSurPlateau();
    // Exact comparison in grams: both are whole numbers.
    const Verdict verdict = somme > etat_.paquet ? Verdict::Trop
        : somme < etat_.paquet                   ? Verdict::Manque
                                                 : Verdict::Equilibre;
    const AspectVerdict& a = aspect(verdict);
    fenetre_.donnerImage(Image1, a.image);
    fenetre_.definirHaut(Image3, a.hautPaquet);
    for (int i = 0; i < nombrePoids; ++i) {
        fenetre_.definirHaut(Picture2(i), a.hautCellules);
        fenetre_.definirFond(Picture2(i), a.fondCellules);
    }
    fenetre_.definirTexte(Text1, QString::fromUtf8(a.message));
    fenetre_.definirCouleurTexte(Text1, a.couleurMessage);
    if (verdict == Verdict::Equilibre)
        demanderReponse();
}

void Exercice::demanderReponse()
{
    const QString invite = QStringLiteral("Tu as réussi à équilibrer la balance, Bravo !") + sautDeLigne
        + QStringLiteral("Calcule et tape la masse du paquet en grammes:");
    const QString titre = QStringLiteral("La balance est équilibrée, BRAVO!");

    const auto demander
        = [&] { return fenetre_.demanderTexte(invite, titre, QStringLiteral("0"), Placement::CoinEcran); };

    // Cancel gives the empty text, which reads 0: a wrong answer like any other.
    QString reponse = demander();
    // A double read from the text against the whole package: "37.0" or "3.7e1" are right for 37,
    // and Cancel's empty text reads 0, never a package, so it asks again.
    while (lireNombre(reponse) != etat_.paquet) {
        // The listener hears of the error before the count rises and before the message box opens.
        direReponse(reponse, false);
        ++etat_.erreurs;
        fenetre_.definirTexte(Err, formeSimple(etat_.erreurs, locale_));
        fenetre_.definirTexte(Text1, reponse + QStringLiteral(" grammes, ERREUR !"));
        fenetre_.definirCouleurTexte(Text1, couleurs::rouge);
        fenetre_.afficherMessage(
            QStringLiteral("Erreur de calcul ! Ce n'est pas ") + reponse + QStringLiteral(" grammes"),
            QStringLiteral("Erreur:"), Icone::Exclamation);
        reponse = demander();
    }

    direReponse(reponse, true);
    fenetre_.definirCouleurTexte(Text1, couleurs::vert);
    fenetre_.definirTexte(Text1, reponse + QStringLiteral(" grammes, BRAVO !"));
    ++etat_.reussies;
    etat_.phase = Phase::EntreDeuxPesees;
    fenetre_.montrer(Command1, true);
    fenetre_.definirLegende(Command1, QStringLiteral("Continuer"));
    fenetre_.definirTexte(pesees, formeSimple(etat_.reussies, locale_));
    fenetre_.definirTexte(Err, formeSimple(etat_.erreurs, locale_));
    // Between weighings the box is hidden, so no weight can be moved until "Continuer".
    for (int i = 0; i < nombrePoids; ++i)
        fenetre_.montrer(boite(i), false);
    fenetre_.montrer(Command2, true);
    // A length of 0 or less means the series runs until Stop.
    if (consignes_.peseesParSerie > 0 && etat_.reussies >= consignes_.peseesParSerie)
        terminerSerie();
}

void Exercice::terminerSerie()
{
    // Taken before Command2_Click, which zeroes the counters that the summary reads.
    const std::int64_t duree = horloge_.maintenant() - etat_.debut;
    const QString bilan = bilanSerie(
        etat_.reussies, etat_.erreurs, consignes_.chronometreCache ? std::nullopt : std::optional<std::int64_t>(duree));
    // As Stop ends it; then the box, which a screen reader reads as every box.
    Command2_Click();
    fenetre_.afficherMessage(bilan, QStringLiteral("Série terminée"), Icone::Aucune);
}

void Exercice::Timer1_Timer()
{
    // Recomputed from debut at every tick, not added up, so a missed tick loses nothing.
    etat_.duree = horloge_.maintenant() - etat_.debut;

    etat_.rendement = rendementParMinute(etat_.reussies, etat_.duree);

    fenetre_.definirTexte(tempo, formeDuree(etat_.duree, locale_));
    fenetre_.definirTexte(rend, formeSimple(etat_.rendement, locale_));
}

void Exercice::Command2_Click()
{
    // Zeroing reussies makes the next start a new series with a new origin; the weights stay where
    // they lie until then.
    fenetre_.activerMinuterie(false);
    etat_.reussies = 0;
    etat_.erreurs = 0;
    etat_.phase = Phase::Repos;
    fenetre_.mettrePremierDansTabulation(Command1);
    fenetre_.montrer(Command2, false);
    fenetre_.definirLegende(Command1, QStringLiteral("Démarrer"));
    fenetre_.montrer(maxi, !consignes_.maximum.has_value());
}

void Exercice::maxi_Click()
{
    // The teacher's maximum: the button is hidden, and nothing else may change it.
    if (consignes_.maximum)
        return;
    // Zero forces at least one question; a text that is no number, Cancel included, reads 0 and
    // the question comes back until the value lies between 2 and 1000.
    etat_.maximum = 0;
    while (!(etat_.maximum >= 2 && etat_.maximum <= 1000)) {
        etat_.saisie = fenetre_.demanderTexte(QStringLiteral("Tapez le poids maximum autorisé: (entre 2 et 1000)"),
            QStringLiteral("Poids maximum autorisé"), QStringLiteral("1000"), Placement::ParDefaut);
        etat_.maximum = lireNombre(etat_.saisie);
    }
    fenetre_.definirTexte(Text2, formeSimple(etat_.maximum, locale_));
}
