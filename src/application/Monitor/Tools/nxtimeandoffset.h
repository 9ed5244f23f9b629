#pragma once

#include "Monitor/Tools/nxloggeronce.h"

#include <QDateTime>
#include <QString>
#include <QtGlobal>

namespace NxMonit {

// An instant of a recorded campaign: UTC seconds and nanoseconds with the UTC offset of the
// place where it was recorded (local = UTC + offset). Any instant before the year 2000 is
// the invalid time, which durations treat as absent and texts show as nothing. Compared on
// seconds and nanoseconds only. A plain value; diagnostics go to the "NxTimeAndOffset" logger.
class NxTimeAndOffset {
public:
    // Inline: one is built per datapoint.
    NxTimeAndOffset() : nUTCSec(0), nNanoSec(0), nOffsetSec(0), bRounded(false) { s_log.ensure(); }

    void Init();
    void SetToInvalidYear();
    void SetTimeZone(int offsetSeconds);
    // A value of 0 or less (or not a number) gives seconds and nanoseconds 0.
    void SetFromDouble(double utcSeconds);
    void SetFromLocalTime(QDateTime const& local);

    bool operator==(NxTimeAndOffset const& o) const { return nUTCSec == o.nUTCSec && nNanoSec == o.nNanoSec; }
    bool operator!=(NxTimeAndOffset const& o) const { return !(*this == o); }
    bool operator<(NxTimeAndOffset const& o) const
    {
        return nUTCSec < o.nUTCSec || (nUTCSec == o.nUTCSec && nNanoSec < o.nNanoSec);
    }
    bool operator<=(NxTimeAndOffset const& o) const { return *this == o || *this < o; }
    bool operator>(NxTimeAndOffset const& o) const { return !(*this <= o); }
    bool operator>=(NxTimeAndOffset const& o) const { return *this == o || *this > o; }

    bool GetIsValidYear() const;
    double GetUTCDouble() const;
    // end - this in seconds; 0 (and valid false) when either instant is invalid.
    double GetDurationTo(NxTimeAndOffset const& end) const;
    double GetDurationTo(NxTimeAndOffset const& end, bool& valid) const;
    // In milliseconds, 0 for a negative or absent duration.
    quint64 GetDurationToMS(NxTimeAndOffset const& end) const;
    // Half up; a value out of range is logged and gives all ones (too large) or 0.
    static quint64 GetRoundedULONGLONGFromFloat(double value);

    // The span this - other, offsets subtracted too.
    NxTimeAndOffset operator-(NxTimeAndOffset const& other) const;
    void IncrementSeconds(int n);
    void IncrementSecondsDouble(double seconds);
    // aggSec 0 is the 200 ms aggregation.
    void IncrementAggregations(unsigned aggSec, int count);
    void DecrementAggregation(unsigned aggSec);
    void RoundToMillisec();
    void RoundToAggregation(int aggSec);
    quint64 GetTimeAdjustedLocal() const;
    // The local calendar fields, carried as a UTC date-time.
    QDateTime GetLocalTime() const;

    QString FormatLocaleDate() const;
    QString FormatLocaleTimeNanosec() const;
    QString FormatLocaleTimeMillisec() const;
    void AddToStringsDateTime(QString& dateText, QString& timeText, unsigned digits, bool exactDigits) const;
    void AddToStringDateTime(QString& text, unsigned digits, bool exactDigits) const;
    void AddToStringDate(QString& text) const;
    void AddToStringTime(QString& text, unsigned digits, bool exactDigits) const;
    void AddToStringDuration(QString& text, NxTimeAndOffset const& end, bool plusSign, double orderOfMagnitude) const;

    // Reads "2024-03-05_14h07m09s250000000+01h00" (the sub-second count and the zone may be
    // missing, numbers need no padding); a text that forms no date gives the invalid time.
    void LoadFromJSONString(QString const& text);
    // Replaces text with the written form, "2024-3-5_14h7m9s250000000+1h0".
    void SaveToJSONString(QString& text) const;

    quint64 nUTCSec;
    quint32 nNanoSec;
    qint32 nOffsetSec;
    // Set by the roundings: durations are then written in whole milliseconds.
    bool bRounded;

private:
    static inline NxLoggerOnce s_log{"NxTimeAndOffset"};
};

} // namespace NxMonit
