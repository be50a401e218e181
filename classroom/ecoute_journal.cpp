#include "ecoute_journal.h"

#include "journal.h"

#include <QTimeZone>

EcouteJournal::EcouteJournal(Journal& journal, QString eleve, QString code)
    : journal_(journal)
    , eleve_(std::move(eleve))
    , code_(std::move(code))
{
}

QDateTime EcouteJournal::dateLocale(std::int64_t secondes)
{
    // The clock counts local time as if it were UTC: the same wall-clock reading, read again in the time zone.
    const QDateTime murale = QDateTime::fromSecsSinceEpoch(secondes, QTimeZone::utc());
    const QDateTime locale(murale.date(), murale.time());
    return locale.toOffsetFromUtc(locale.offsetFromUtc());
}

void EcouteJournal::serieCommencee(std::int64_t debut) { debutSerie_ = dateLocale(debut); }

void EcouteJournal::reponseJugee(const ReponseJugee& reponse)
{
    journal_.enregistrer({ .eleve = eleve_,
        .debutSerie = debutSerie_,
        .pesee = reponse.pesee,
        .paquet = reponse.paquet,
        .plateau = reponse.plateau,
        .reponse = reponse.reponse,
        .juste = reponse.juste,
        .secondes = reponse.secondes,
        .code = code_ });
}
