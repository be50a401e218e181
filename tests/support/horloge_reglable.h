#pragma once

#include "horloge.h"

#include <cstdint>

// A clock that reads what the test sets: time moves only when the test adds to `secondes` or `fraction`.
class HorlogeReglable final : public Horloge {
public:
    // Unless told otherwise, a moment of September 2001.
    explicit HorlogeReglable(std::int64_t depart = 1'000'000'000)
        : secondes(depart)
    {
    }

    std::int64_t maintenant() const override { return secondes; }
    std::int64_t nanosecondes() const override { return secondes * 1'000'000'000 + fraction; }

    std::int64_t secondes;
    std::int64_t fraction = 0; // nanoseconds past `secondes`, which only the fine reading shows
};
