#pragma once

#include <random>

class Horloge;

// Uniform reals r with 0 <= r < 1, reseeded from the clock at each start.
class Hasard {
public:
    virtual ~Hasard() = default;
    virtual void reamorcer() = 0;
    virtual double tirer() = 0;
};

class HasardSysteme final : public Hasard {
public:
    explicit HasardSysteme(const Horloge& horloge);

    void reamorcer() override;
    double tirer() override;

private:
    const Horloge& horloge_;
    std::mt19937_64 generateur_;
};
