#include "horloge.h"

#include <QDateTime>

#include <chrono>

std::int64_t HorlogeSysteme::maintenant() const
{
    // Local time, as the chronometer of a series is read on the wall clock.
    const QDateTime now = QDateTime::currentDateTime();
    return now.toSecsSinceEpoch() + now.offsetFromUtc();
}

std::int64_t HorlogeSysteme::nanosecondes() const
{
    const auto instant = std::chrono::system_clock::now().time_since_epoch();
    return std::chrono::duration_cast<std::chrono::nanoseconds>(instant).count();
}
