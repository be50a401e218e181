#pragma once

#include "ecoute.h"
#include "ligne_journal.h"

#include <QDateTime>
#include <QString>

class Journal;

// The seam between the exercise and the class: what the exercise tells of one pupil's play becomes the journal's
// rows. It keeps nothing but the series' start, and writes nothing itself.
class EcouteJournal final : public EcouteExercice {
public:
    // code: the class's common series' code, written in each row; empty for none.
    EcouteJournal(Journal& journal, QString eleve, QString code = {});

    void serieCommencee(std::int64_t debut) override;
    void reponseJugee(const ReponseJugee& reponse) override;

    // A local date-time counted in seconds, as the exercise's clock reads it, with the offset from UTC that the
    // computer's time zone gives it then.
    static QDateTime dateLocale(std::int64_t secondes);

private:
    Journal& journal_;
    QString eleve_;
    QString code_;
    QDateTime debutSerie_;
};
