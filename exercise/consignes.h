#pragma once

#include <optional>

// What the teacher set for a class's exercise, as plain values: the exercise reads no file. The defaults are the
// exercise as it is without a class.
struct Consignes {
    // The package's largest mass, 2 to 1000 g, which the pupil then cannot change; none: the pupil's own choice.
    std::optional<double> maximum {};
    // The chronometer and the yield are not shown to the pupil (the journal still counts the seconds).
    bool chronometreCache = false;
    // The number of right answers that ends a series, 1 to 100; 0: the series goes on until Stop.
    int peseesParSerie = 0;

    friend bool operator==(const Consignes&, const Consignes&) = default;
};
