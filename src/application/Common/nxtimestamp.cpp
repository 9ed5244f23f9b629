/*
 * Turns a time stamp's two unsigned fields into one count, either signed 64-bit nanoseconds or a
 * double of seconds, and does the arithmetic and comparisons on that count. fromCount and
 * fromSecondsDouble split a result back into fields. The integer conversions answer -1 for an
 * invalid stamp.
 */
#include "Common/nxtimestamp.h"

namespace Nx {

namespace {
constexpr long long NS_PER_SECOND = 1000000000LL;

// The integer split is exact: 1500000000 gives (1, 500000000). A count of -1, which
// toNanoSeconds() returns for an invalid stamp, becomes (0, 0xFFFFFFFF) and is therefore invalid
// again.
NxTimeSpec fromCount(long long n)
{
    NxTimeSpec t;
    t.seconds = static_cast<unsigned int>(n / NS_PER_SECOND);
    t.nanoseconds = static_cast<unsigned int>(n % NS_PER_SECOND);
    return t;
}

// The whole part passes through int, so x must stay below 2^31. Near 1.7e9 seconds neighbouring
// doubles lie about 240 ns apart, so only the integer path keeps single nanoseconds.
NxTimeSpec fromSecondsDouble(double x)
{
    NxTimeSpec t;
    const int s = static_cast<int>(x);
    t.seconds = static_cast<unsigned int>(s);
    t.nanoseconds = static_cast<unsigned int>((x - s) * 1e9);
    return t;
}
} // namespace

NxTimeSpec::NxTimeSpec(double secondsWithFraction) { *this = fromSecondsDouble(secondsWithFraction); }

NxTimeSpec::NxTimeSpec(long long nanosecondCount) { *this = fromCount(nanosecondCount); }

NxTimeSpec& NxTimeSpec::operator=(long long nanosecondCount)
{
    *this = fromCount(nanosecondCount);
    return *this;
}

long long NxTimeSpec::toNanoSeconds() const
{
    if (!isValid())
        return -1;
    // The largest valid fields give about 4.3e18, which still fits a signed 64-bit count.
    return static_cast<long long>(seconds) * NS_PER_SECOND + static_cast<long long>(nanoseconds);
}

// The coarser units drop the remainder: (90, 500000000) is 90 seconds and 1 minute.
long long NxTimeSpec::toMicroSeconds() const { return isValid() ? toNanoSeconds() / 1000LL : -1; }
long long NxTimeSpec::toMilliSeconds() const { return isValid() ? toNanoSeconds() / 1000000LL : -1; }
long long NxTimeSpec::toSeconds() const { return isValid() ? toNanoSeconds() / NS_PER_SECOND : -1; }
long long NxTimeSpec::toMinutes() const { return isValid() ? toNanoSeconds() / 60000000000LL : -1; }

// An invalid stamp gives 0.0 here, not -1, the same as a zero stamp; isValid() tells them apart.
double NxTimeSpec::toSecondsAndSubSeconds() const
{
    return isValid() ? static_cast<double>(toNanoSeconds()) / 1e9 : 0.0;
}

NxTimeSpec NxTimeSpec::operator+(long long ns) const
{
    if (!isValid())
        return invalidResult();
    return fromCount(toNanoSeconds() + ns);
}

NxTimeSpec NxTimeSpec::operator-(long long ns) const
{
    if (!isValid())
        return invalidResult();
    const long long d = toNanoSeconds() - ns;
    // The fields are unsigned and cannot hold a time before zero, so (1, 0) minus 2000000000 ns is
    // invalid.
    if (d < 0)
        return invalidResult();
    return fromCount(d);
}

NxTimeSpec NxTimeSpec::operator+(double s) const
{
    if (!isValid())
        return invalidResult();
    return fromSecondsDouble(toSecondsAndSubSeconds() + s);
}

NxTimeSpec NxTimeSpec::operator-(double s) const
{
    if (!isValid())
        return invalidResult();
    const double d = toSecondsAndSubSeconds() - s;
    if (d < 0.0)
        return invalidResult();
    return fromSecondsDouble(d);
}

// Both use the nanosecond overloads, which avoids the rounding of the double ones.
NxTimeSpec NxTimeSpec::operator+(NxTimeSpec const& other) const { return *this + other.toNanoSeconds(); }
NxTimeSpec NxTimeSpec::operator-(NxTimeSpec const& other) const { return *this - other.toNanoSeconds(); }

// Scales in double: (1, 500000000) * 3 gives (4, 500000000).
NxTimeSpec NxTimeSpec::operator*(int k) const { return fromSecondsDouble(toSecondsAndSubSeconds() * k); }

// With an invalid operand both a < b and a >= b are false, so negating one comparison does not
// give its opposite.
bool NxTimeSpec::operator<(NxTimeSpec const& o) const
{
    return isValid() && o.isValid() && toNanoSeconds() < o.toNanoSeconds();
}
bool NxTimeSpec::operator<=(NxTimeSpec const& o) const
{
    return isValid() && o.isValid() && toNanoSeconds() <= o.toNanoSeconds();
}
bool NxTimeSpec::operator>(NxTimeSpec const& o) const
{
    return isValid() && o.isValid() && toNanoSeconds() > o.toNanoSeconds();
}
bool NxTimeSpec::operator>=(NxTimeSpec const& o) const
{
    return isValid() && o.isValid() && toNanoSeconds() >= o.toNanoSeconds();
}
bool NxTimeSpec::operator==(NxTimeSpec const& o) const
{
    return isValid() && o.isValid() && toNanoSeconds() == o.toNanoSeconds();
}
bool NxTimeSpec::operator!=(NxTimeSpec const& o) const
{
    return isValid() && o.isValid() && toNanoSeconds() != o.toNanoSeconds();
}
bool NxTimeSpec::operator==(long long const& ns) const { return isValid() && toNanoSeconds() == ns; }
bool NxTimeSpec::operator!=(long long const& ns) const { return isValid() && toNanoSeconds() != ns; }

} // namespace Nx
