#pragma once

#include <cstdint>

namespace Nx {

// UTC time with nanosecond resolution. Compared and subtracted as signed 64-bit
// nanosecond counts; a field of 0xFFFFFFFF (error) or 0xFFFFFFFE (incompatible)
// makes the stamp invalid, and every comparison with an invalid stamp is false.
class NxTimeSpec {
public:
    static constexpr unsigned int ERROR_FIELD = 0xFFFFFFFFu;
    static constexpr unsigned int INCOMPATIBLE_FIELD = 0xFFFFFFFEu;

    unsigned int seconds = 0;
    unsigned int nanoseconds = 0;

    constexpr NxTimeSpec() = default;
    constexpr NxTimeSpec(unsigned int s, unsigned int ns) : seconds(s), nanoseconds(ns) {}
    explicit NxTimeSpec(double secondsWithFraction);
    explicit NxTimeSpec(long long nanosecondCount);
    NxTimeSpec& operator=(long long nanosecondCount);

    constexpr bool isValid() const
    {
        return seconds != ERROR_FIELD && seconds != INCOMPATIBLE_FIELD && nanoseconds != ERROR_FIELD &&
               nanoseconds != INCOMPATIBLE_FIELD;
    }

    long long toNanoSeconds() const;
    long long toMicroSeconds() const;
    long long toMilliSeconds() const;
    long long toSeconds() const;
    long long toMinutes() const;
    double toSecondsAndSubSeconds() const;

    NxTimeSpec operator+(long long ns) const;
    NxTimeSpec operator-(long long ns) const;
    NxTimeSpec operator+(double s) const;
    NxTimeSpec operator-(double s) const;
    NxTimeSpec operator+(NxTimeSpec const& other) const;
    NxTimeSpec operator-(NxTimeSpec const& other) const;
    NxTimeSpec operator*(int k) const;

    bool operator<(NxTimeSpec const& o) const;
    bool operator<=(NxTimeSpec const& o) const;
    bool operator>(NxTimeSpec const& o) const;
    bool operator>=(NxTimeSpec const& o) const;
    bool operator==(NxTimeSpec const& o) const;
    bool operator!=(NxTimeSpec const& o) const;
    bool operator==(long long const& ns) const;
    bool operator!=(long long const& ns) const;

    // The invalid result of failed arithmetic: (0, 0xFFFFFFFF).
    static constexpr NxTimeSpec invalidResult() { return NxTimeSpec(0, ERROR_FIELD); }
};

inline constexpr NxTimeSpec DEFAULT_TIME{0, 0};
inline constexpr NxTimeSpec ERROR_TIME{0xFFFFFFFFu, 0xFFFFFFFFu};
inline constexpr NxTimeSpec INCOMPATIBLE_TIME{0xFFFFFFFEu, 0xFFFFFFFEu};

} // namespace Nx
