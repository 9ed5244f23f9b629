#pragma once

#include <QDateTime>
#include <QString>
#include <QtGlobal>

namespace NxMonit {

class NxTimeAndOffset;

// An instant as recorded binary data store it: 32-bit UTC seconds and nanoseconds, no
// offset. Out-of-range results are logged ("NxTimeAndOffset") and give 0.
class NxTimespec {
public:
    NxTimespec() = default;
    // Seconds outside 0 to 2^32 - 1 are logged and stored as 0.
    NxTimespec(qint64 seconds, quint32 nanoseconds);

    void Init();
    void SetFromCTimeAndNanoSec(QDateTime const& t, quint32 nanoseconds);
    QDateTime GetCTime() const;
    bool GetIsValidYear() const;
    double GetDouble() const;

    bool operator==(NxTimespec const& o) const { return nSec == o.nSec && nNanoSec == o.nNanoSec; }
    bool operator<(NxTimespec const& o) const { return nSec < o.nSec || (nSec == o.nSec && nNanoSec < o.nNanoSec); }
    bool operator>(NxTimespec const& o) const { return !(*this == o) && !(*this < o); }
    bool EqualUTC(NxTimeAndOffset const& t) const;
    bool LessThanUTC(NxTimeAndOffset const& t) const;
    bool GreaterThanUTC(NxTimeAndOffset const& t) const;

    NxTimespec& operator+=(NxTimespec const& o);
    NxTimespec& operator*=(unsigned k);
    void IncrementMilliseconds(int ms);

    void CopyToNxTimeAndOffset(NxTimeAndOffset& target, int offsetSeconds) const;
    void CopyToTimeAndOffsetZeltor3(NxTimeAndOffset& target, int offsetSeconds) const;
    // Adds this span to the target.
    void AddToNxTimeAndOffset(NxTimeAndOffset& target) const;

    quint32 nSec = 0;
    quint32 nNanoSec = 0;
};

// The local time of day of ts with 9 fraction digits; the text 612 before 2000.
QString FormatLocaleTimeNanosec(NxTimespec ts);

} // namespace NxMonit
