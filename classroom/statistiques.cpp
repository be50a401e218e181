/*
 * Builds each pupil's figures from the journal rows and the class list. The pupils of the list are
 * entered first, in list order. The rows are then grouped by pupil and by series start in working
 * structures, each weighing keeping its largest seconds. A second pass sums those seconds into
 * each series' duration and yield, sorts the series by start and totals them per pupil. Pupils
 * found only in the rows are sorted by name after the list.
 */
#include "statistiques.h"

#include "dossier_classe.h"
#include "nombres.h"

#include <QHash>

#include <algorithm>
#include <cmath>

namespace {

// A series while its rows are counted.
struct SerieEnCours {
    BilanSerie bilan;
    QHash<int, qint64> dernieres; // each weighing's seconds at its last answer
};

struct EleveEnCours {
    // Maps a start to its position in liste.
    QHash<qint64, qsizetype> series; // by start, in seconds since the epoch
    QList<SerieEnCours> liste;
};

// As the window cuts its own yield: right answers per minute, to hundredths, in integers.
double rendement(qint64 reussies, qint64 duree) { return duree > 0 ? double(reussies * 6000 / duree) / 100 : 0; }

} // namespace

// Examples: package 345, plate 200+100+50, answer 395: the gap of 50 is a weight on the plate, so
// a slip. Answer 3450 is the mass times 10. For package 340, answer 34 is the mass divided by 10;
// for 345 that case is skipped.
bool estGlissementTypique(const LigneJournal& ligne)
{
    // Cancel, and a text without a digit, are no calculation at all.
    if (ligne.juste || std::none_of(ligne.reponse.begin(), ligne.reponse.end(), [](QChar c) { return c.isDigit(); }))
        return false;
    const double reponse = lireNombre(ligne.reponse);
    const double masse = ligne.paquet;
    if (reponse == masse)
        return false;
    const double ecart = std::abs(reponse - masse);
    // An int is compared with a double here, so a fractional gap never matches a weight.
    const bool unPoids = std::any_of(ligne.plateau.begin(), ligne.plateau.end(), [&](int p) { return p == ecart; });
    const bool chiffreDeTrop = reponse == masse * 10;
    const bool chiffreEnMoins = ligne.paquet % 10 == 0 && reponse == masse / 10;
    return unPoids || chiffreDeTrop || chiffreEnMoins;
}

Statistiques::Statistiques(const QList<LigneJournal>& lignes, const QStringList& liste)
{
    QHash<QString, qsizetype> index;
    // Returns the pupil's index and appends an entry on first sight. Only that first call sets
    // dansLaListe, so a listed pupil stays true when their rows follow, and duplicate names in the
    // list merge into one entry.
    const auto eleveDe = [&](const QString& nom, bool dansLaListe) {
        if (const auto it = index.constFind(nom); it != index.constEnd())
            return *it;
        index.insert(nom, eleves_.size());
        BilanEleve bilan;
        bilan.eleve = nom;
        bilan.dansLaListe = dansLaListe;
        eleves_.append(bilan);
        return eleves_.size() - 1;
    };
    for (const QString& nom : liste) {
        const QString normalise = normaliserNom(nom);
        if (!normalise.isEmpty())
            eleveDe(normalise, true);
    }
    // Entries past this index come only from rows. Only this tail is sorted at the end, which
    // keeps the list's order.
    const qsizetype dansLaListe = eleves_.size();

    QList<EleveEnCours> enCours;
    QString dernierNom;
    qsizetype dernier = -1;
    for (const LigneJournal& ligne : lignes) {
        // The rows of a pupil come together: their name is normalised once.
        if (dernier < 0 || ligne.eleve != dernierNom) {
            dernierNom = ligne.eleve;
            dernier = eleveDe(normaliserNom(ligne.eleve), false);
            // enCours follows eleves_ by index. It may stay shorter when the last listed pupils
            // have no rows; those keep their zeros, since the second pass only walks enCours.
            if (enCours.size() <= dernier)
                enCours.resize(dernier + 1);
        }
        EleveEnCours& eleve = enCours[dernier];
        const qint64 debut = ligne.debutSerie.toSecsSinceEpoch();
        auto it = eleve.series.constFind(debut);
        if (it == eleve.series.constEnd()) {
            it = eleve.series.insert(debut, eleve.liste.size());
            eleve.liste.append(SerieEnCours {});
            eleve.liste.last().bilan.debut = ligne.debutSerie;
        }
        SerieEnCours& serie = eleve.liste[*it];
        ++(ligne.juste ? serie.bilan.reussies : serie.bilan.erreurs);
        // operator[] starts a new weighing at 0, so its first row's seconds become the maximum.
        qint64& derniere = serie.dernieres[ligne.pesee];
        derniere = std::max(derniere, ligne.secondes);
        if (estGlissementTypique(ligne))
            ++eleves_[dernier].glissements;
    }

    for (qsizetype i = 0; i < enCours.size(); ++i) {
        BilanEleve& bilan = eleves_[i];
        for (SerieEnCours& serie : enCours[i].liste) {
            for (qint64 secondes : std::as_const(serie.dernieres))
                serie.bilan.duree += secondes;
            // Example: 7 right answers in 301 s gives 42000 / 301 = 139 in integer division, so a
            // yield of 1.39.
            serie.bilan.rendement = rendement(serie.bilan.reussies, serie.bilan.duree);
            bilan.detail.append(serie.bilan);
        }
        // Series come in the order their rows were met. Sorting by start makes last() the latest
        // series, for dernierRendement and derniereSeance.
        std::sort(bilan.detail.begin(), bilan.detail.end(),
            [](const BilanSerie& a, const BilanSerie& b) { return a.debut < b.debut; });
        for (const BilanSerie& serie : std::as_const(bilan.detail)) {
            ++bilan.series;
            bilan.reussies += serie.reussies;
            bilan.erreurs += serie.erreurs;
            bilan.meilleurRendement = std::max(bilan.meilleurRendement, serie.rendement);
        }
        if (!bilan.detail.isEmpty()) {
            bilan.dernierRendement = bilan.detail.last().rendement;
            bilan.derniereSeance = bilan.detail.last().debut;
        }
        const int reponses = bilan.reussies + bilan.erreurs;
        // Example: 9 right and 3 wrong gives 75.0.
        bilan.reussite = reponses > 0 ? 100.0 * bilan.reussies / reponses : 0;
    }

    std::sort(eleves_.begin() + dansLaListe, eleves_.end(), [](const BilanEleve& a, const BilanEleve& b) {
        const int c = a.eleve.compare(b.eleve, Qt::CaseInsensitive);
        // Names that differ only by case get a fixed order from the case-sensitive tie-break.
        return c != 0 ? c < 0 : a.eleve < b.eleve;
    });
}

const BilanEleve* Statistiques::eleve(const QString& nom) const
{
    // The name is normalised as the constructor normalised it, then found by a linear search.
    const QString normalise = normaliserNom(nom);
    const auto it = std::find_if(
        eleves_.begin(), eleves_.end(), [&](const BilanEleve& bilan) { return bilan.eleve == normalise; });
    return it == eleves_.end() ? nullptr : &*it;
}
