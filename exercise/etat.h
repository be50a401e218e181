#pragma once

#include <QString>

#include <array>
#include <cstdint>

inline constexpr int nombrePoids = 12;

// Where a weight lies.
enum class Place { Boite, Plateau };

// How far the series has gone: no weighing yet or stopped; a package on the scale (its answer box
// included); the last answer right, waiting for "Continuer" or Stop.
enum class Phase { Repos, Pesee, EntreDeuxPesees };

// The memory of the exercise. The window shows it, and asks it what the pupil may do.
struct EtatExercice {
    std::array<int, nombrePoids> masses {};
    std::int32_t reussies = 0;
    int paquet = 0;
    std::int32_t erreurs = 0;
    std::int64_t debut = 0; // local date-time of the series' start, in seconds
    std::int64_t duree = 0; // seconds from debut to the last tick
    double rendement = 0.0; // successful weighings per minute, cut to hundredths
    double maximum = 0.0; // 0 until the first start or the first change
    QString saisie;
    std::array<Place, nombrePoids> places {}; // all in the box when the window opens
    Phase phase = Phase::Repos;
};
