#pragma once

#include "ligne_journal.h"

#include <QDateTime>
#include <QList>
#include <QString>
#include <QStringList>

// A series: the rows of one pupil with one series start.
//
// Its duration is the sum, over its weighings, of the seconds of each weighing's last answer (the right one, when
// the weighing was finished): the time the pupil spent weighing and calculating, without the pauses between two
// weighings that the chronometer of the window counts. Its yield is its right answers per minute of that duration,
// cut to hundredths as the window cuts its own; 0 when the duration is 0.
struct BilanSerie {
    QDateTime debut;
    int reussies = 0;
    int erreurs = 0; // wrong answers, Cancel included
    qint64 duree = 0; // seconds
    double rendement = 0;

    friend bool operator==(const BilanSerie&, const BilanSerie&) = default;
};

// A pupil's figures. A pupil of the list who never played has zeros, an invalid derniereSeance and no series.
struct BilanEleve {
    QString eleve; // as normaliserNom() makes it
    bool dansLaListe = false; // false for a pupil whose rows remain after their name left the list
    int series = 0;
    int reussies = 0; // right answers
    int erreurs = 0; // wrong answers, Cancel included
    double reussite = 0; // right answers out of all answers, in %
    double meilleurRendement = 0;
    double dernierRendement = 0; // the yield of the latest series
    QDateTime derniereSeance; // the latest series' start
    int glissements = 0; // wrong answers that are typical slips (estGlissementTypique)
    QList<BilanSerie> detail; // the series, oldest first

    friend bool operator==(const BilanEleve&, const BilanEleve&) = default;
};

// The teacher's figures, from the rows of a class and its list: the pupils of the list in its order, then those who
// have rows but are no longer in the list, by name.
class Statistiques {
public:
    Statistiques(const QList<LigneJournal>& lignes, const QStringList& liste);

    const QList<BilanEleve>& eleves() const { return eleves_; }
    // The pupil's figures, or nullptr; the name compares as normaliserNom() makes it.
    const BilanEleve* eleve(const QString& nom) const;

private:
    QList<BilanEleve> eleves_;
};

// A typical slip: a wrong answer with a digit in it (not Cancel), whose number (read as the exercise reads answers)
// differs from the package's mass by exactly one weight that is on the plate (a weight forgotten, or counted twice),
// or is the mass times 10, or the mass divided by 10 when that is whole (a digit too many, or too few).
bool estGlissementTypique(const LigneJournal& ligne);
