#include "hasard.h"

#include "horloge.h"

#include <cstdint>

HasardSysteme::HasardSysteme(const Horloge& horloge)
    : horloge_(horloge)
{
}

void HasardSysteme::reamorcer()
{
    // Nanoseconds, so that two starts within the same second draw different packages.
    const auto ns = static_cast<std::uint64_t>(horloge_.nanosecondes());
    std::seed_seq graine { static_cast<std::uint32_t>(ns), static_cast<std::uint32_t>(ns >> 32) };
    generateur_.seed(graine);
}

namespace {

// The top 53 bits make a double in [0, 1) exactly; generate_canonical may round up to 1.0.
double reelDe(std::uint64_t n) { return static_cast<double>(n >> 11) * 0x1.0p-53; }

// FNV-1a of the code's UTF-8 bytes, upper case: the same number on every computer and every system.
std::uint64_t empreinte(const QString& code)
{
    std::uint64_t h = 0xcbf29ce484222325;
    for (const char c : code.trimmed().toUpper().toUtf8()) {
        h ^= static_cast<unsigned char>(c);
        h *= 0x100000001b3;
    }
    return h;
}

} // namespace

double HasardSysteme::tirer() { return reelDe(generateur_()); }

HasardCode::HasardCode(const QString& code)
    : graine_(empreinte(code))
{
    commencerSerie();
}

void HasardCode::commencerSerie()
{
    // std::seed_seq and std::mt19937_64 are defined bit for bit by the standard: every pupil draws the same.
    std::seed_seq graine { static_cast<std::uint32_t>(graine_), static_cast<std::uint32_t>(graine_ >> 32) };
    generateur_.seed(graine);
}

double HasardCode::tirer() { return reelDe(generateur_()); }
