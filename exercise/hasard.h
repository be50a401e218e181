#pragma once

#include <QString>

#include <random>

class Horloge;

// Uniform reals r with 0 <= r < 1. reamorcer() comes at each start of a weighing, commencerSerie() just before
// it when the weighing is a series' first.
class Hasard {
public:
    virtual ~Hasard() = default;
    virtual void reamorcer() = 0;
    virtual void commencerSerie() { }
    virtual double tirer() = 0;
};

// Reseeded from the clock, to the nanosecond, at each start.
class HasardSysteme final : public Hasard {
public:
    explicit HasardSysteme(const Horloge& horloge);

    void reamorcer() override;
    double tirer() override;

private:
    const Horloge& horloge_;
    std::mt19937_64 generateur_;
};

// The same sequence for everyone who has the same code: reseeded from the code (letters and digits, case ignored)
// at each series' start, never from the clock, so that the n-th weighing of every pupil's series weighs the same.
class HasardCode final : public Hasard {
public:
    explicit HasardCode(const QString& code);

    void reamorcer() override { }
    void commencerSerie() override;
    double tirer() override;

private:
    std::uint64_t graine_;
    std::mt19937_64 generateur_;
};
