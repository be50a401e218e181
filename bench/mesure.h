#pragma once

#include <cstdint>
#include <cstdlib>
#include <fstream>
#include <string>

#include <time.h>

// What the benchmarks that start a program again measure of it, on Linux: a steady clock in nanoseconds, and the
// process's peak resident memory in kB (/proc), -1 where it cannot be read.
inline std::int64_t instant()
{
    timespec t {};
    clock_gettime(CLOCK_MONOTONIC, &t);
    return std::int64_t { t.tv_sec } * 1'000'000'000 + t.tv_nsec;
}

inline long memoireCrete()
{
    std::ifstream statut("/proc/self/status");
    std::string ligne;
    while (std::getline(statut, ligne)) {
        if (ligne.rfind("VmHWM:", 0) == 0)
            return std::strtol(ligne.c_str() + 6, nullptr, 10);
    }
    return -1;
}
