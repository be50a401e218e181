#pragma once

#include <cstdint>

// The clock, read two ways: the local date and time in whole seconds, of which only differences of two readings
// are used (the chronometer), and the time since 1970 to the nanosecond, which seeds the draw.
class Horloge {
public:
    virtual ~Horloge() = default;
    virtual std::int64_t maintenant() const = 0;
    // Nanoseconds since 1970 in UTC: two starts within one second read different values.
    virtual std::int64_t nanosecondes() const = 0;
};

class HorlogeSysteme final : public Horloge {
public:
    std::int64_t maintenant() const override;
    std::int64_t nanosecondes() const override;
};
