#pragma once

#include <QDateTime>
#include <QList>
#include <QString>

// One answer given in the answer box of a series: a right one, a wrong one, or Cancel (an empty answer, wrong).
// A column added later to the journal's files (format_journal.h) is a field added at the end here, with the value it
// takes when read from a file written before it.
struct LigneJournal {
    QString eleve; // the pupil's name, as the class list gives it
    QDateTime debutSerie; // the series' start, local time to the second; with the pupil, it names the series
    int pesee = 0; // the weighing's number in the series, from 1
    int paquet = 0; // the package's mass, in grams
    QList<int> plateau; // the weights on the plate, in grams, in any order (written largest first)
    QString reponse; // the text as typed; empty for Cancel
    bool juste = false;
    qint64 secondes = 0; // from the weighing's start to this answer
    QString code; // the class's common series' code, as the teacher set it; empty without one, and in older files

    friend bool operator==(const LigneJournal&, const LigneJournal&) = default;
};
