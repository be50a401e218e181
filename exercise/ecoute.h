#pragma once

#include <QList>
#include <QString>

#include <cstdint>

// An answer given in the answer box, as the exercise judged it.
struct ReponseJugee {
    int pesee = 0; // the weighing's number in its series, from 1
    int paquet = 0; // the package's mass, in grams
    QList<int> plateau; // the masses of the weights on the plate, largest first
    QString reponse; // as typed; empty for Cancel
    bool juste = false;
    std::int64_t secondes = 0; // from the weighing's start to this answer

    friend bool operator==(const ReponseJugee&, const ReponseJugee&) = default;
};

// Whoever wants to know what the pupil did: the class's journal. The exercise tells each fact as it happens, before
// it shows the pupil the next box, and asks nothing back: a listener returns at once and never fails the exercise.
class EcouteExercice {
public:
    virtual ~EcouteExercice() = default;

    // A series starts with its first weighing, at this local date-time in seconds: the chronometer's origin.
    virtual void serieCommencee(std::int64_t debut) = 0;
    // Every answer given, right or wrong, Cancel included.
    virtual void reponseJugee(const ReponseJugee& reponse) = 0;
};
