/*
 * Reads typed fields from a level's data files and builds measurement values from them. The
 * readers share readBytes and reject short reads, while GetValueFromDatapoint sits above them and
 * decides whether a type is stored or must be computed. Ratios, unbalance and THD-N call back into
 * it for their inputs, so those pass the same range checks as any other value. Availability
 * travels in a separate output argument, and a returned number means something only when that says
 * SaAvailable. GetRangeOfDatapointRange condenses a span of records into minimum, maximum and
 * average.
 */
#include "Monitor/Session/nxsessiontrendelement.h"

#include "Monitor/Profile/nxtrendsetupharmonicconfigurationelement.h"
#include "Monitor/Session/nxsessiontrendelementlog.h"
#include "Monitor/Tools/nxmeasattributes.h"
#include "Monitor/Tools/nxmonittools.h"

#include <algorithm>
#include <cerrno>
#include <cmath>
#include <limits>

#include <unistd.h>

// The typed fields read from a level's data files, and the values of a datapoint made from
// them: averages, extremes, ratios, THD-N and what is recovered from other fields.

namespace NxMonit {

namespace {

// The isnan test is needed because NaN compares unequal to everything, itself included.
bool trendIsNAValue(double v)
{
    return std::isnan(v) || v == F_NA_VALUE;
}

} // namespace

// Reads

bool NxSessionTrendElement::readBytes(TrendAggFileType level, int i, quint64 p, unsigned char* out, qint64 length,
                                      qint64& actual) const
{
    // Callers must have checked level and i. Reaching the end of the file is not a failure here:
    // the result is true with actual smaller than length, so each caller compares actual with the
    // size it needs.
    actual = 0;
    QFile* f = m_dataFiles[level].at(i);
    // Ensures that p + length fits a signed 64-bit offset before p is converted to one.
    if (p > quint64(std::numeric_limits<qint64>::max()) - quint64(length))
        return false;
    const int fd = f->handle();
    if (fd >= 0) {
        // Straight to the file: a buffered device would refill its buffer on every seek.
        while (actual < length) {
            // pread may deliver fewer bytes than asked, so the loop goes on from where it stopped.
            // A call interrupted by a signal is simply repeated, and 0 means the end of the file.
            const ssize_t got = ::pread(fd, out + actual, size_t(length - actual), off_t(p) + off_t(actual));
            if (got < 0 && errno == EINTR)
                continue;
            if (got < 0)
                return false;
            if (got == 0)
                break;
            actual += got;
        }
        return true;
    }
    // Reached when the device has no native descriptor, in which case QFile's own position is
    // moved.
    if (!f->seek(qint64(p)))
        return false;
    actual = std::max<qint64>(0, f->read(reinterpret_cast<char*>(out), length));
    return true;
}

// Leaves value untouched on failure. A stored NaN is returned as a success, so callers test for it
// themselves.
bool NxSessionTrendElement::GetFloatFromFile(TrendAggFileType level, int i, quint64 p, float& value) const
{
    if (level >= tc_c_levels || i < 0 || i >= m_dataFiles[level].size())
        return false;
    if (!m_dataFiles[level].at(i)->isOpen()) {
        trendElementLog("error while getting float from file {}", i);
        return false;
    }
    unsigned char bytes[4];
    qint64 actual = 0;
    if (!readBytes(level, i, p, bytes, 4, actual)) {
        trendElementLog("error while getting float from file {}", i);
        return false;
    }
    if (actual != 4) {
        trendElementLog2("nActualRead {} != nReadSize {}", actual, 4);
        return false;
    }
    value = DecodeFloat(bytes);
    return true;
}

bool NxSessionTrendElement::GetUINT16FromFile(TrendAggFileType level, int i, quint64 p, quint16& value,
                                              SampleAvailability& availability) const
{
    // Stays at not available on every early return and is raised only after both bytes have
    // arrived.
    availability = SaNotAvailable;
    if (level >= tc_c_levels || i < 0 || i >= m_dataFiles[level].size())
        return false;
    unsigned char bytes[2];
    qint64 actual = 0;
    if (!readBytes(level, i, p, bytes, 2, actual)) {
        trendElementLog("error while getting uint16 from file {}", i);
        return false;
    }
    if (actual != 2) {
        trendElementLog2("nActualRead {} != nReadSize {}", actual, 2);
        return false;
    }
    value = DecodeWord(bytes);
    availability = SaAvailable;
    return true;
}

bool NxSessionTrendElement::GetUINT32FromFile(TrendAggFileType level, int i, quint64 p, quint32& value,
                                              SampleAvailability& availability) const
{
    availability = SaNotAvailable;
    if (level >= tc_c_levels || i < 0 || i >= m_dataFiles[level].size())
        return false;
    unsigned char bytes[4];
    qint64 actual = 0;
    if (!readBytes(level, i, p, bytes, 4, actual)) {
        trendElementLog("error while getting uint32 from file {}", i);
        return false;
    }
    if (actual != 4) {
        trendElementLog2("nActualRead {} != nReadSize {}", actual, 4);
        return false;
    }
    value = DecodeDWord(bytes);
    availability = SaAvailable;
    return true;
}

// Gives the stored stamp as it is, without year check, time zone or rounding;
// GetTimeSpecFromFileNoPreload is the variant that applies them. Only the seconds and nanoseconds
// of time are written.
bool NxSessionTrendElement::GetTimestampFromFile(TrendAggFileType level, int i, quint64 p, NxTimeAndOffset& time) const
{
    if (level >= tc_c_levels || m_dataFiles[level].isEmpty() || !m_dataFiles[level].first()->isOpen() || i < 0 ||
        i >= m_dataFiles[level].size()) {
        trendElementLog("error while getting timestsamp from file {}", i);
        return false;
    }
    // Only the stored stamp's 8 bytes: the datapoint may end right after them.
    unsigned char bytes[8];
    qint64 actual = 0;
    if (!readBytes(level, i, p, bytes, 8, actual)) {
        trendElementLog("error while getting timestsamp from file {}", i);
        return false;
    }
    if (actual != 8) {
        trendElementLog2("nActualRead {} != nReadSize {}", actual, 8);
        return false;
    }
    // The first four bytes are the seconds and the next four the nanoseconds.
    time.nUTCSec = DecodeDWord(bytes);
    time.nNanoSec = DecodeDWord(bytes + 4);
    return true;
}

bool NxSessionTrendElement::GetTimeSpecFromFileNoPreload(TrendAggFileType level, int i, quint64 p, bool round,
                                                         NxTimeAndOffset& time) const
{
    if (level >= tc_c_levels || i < 0 || i >= m_dataFiles[level].size())
        return false;
    unsigned char bytes[8];
    qint64 actual = 0;
    if (!readBytes(level, i, p, bytes, 8, actual)) {
        trendElementLog("error while getting TimeSpec from file {}", i);
        return false;
    }
    if (actual != 8) {
        trendElementLog2("nActualRead {} != nReadSize {}", actual, 8);
        return false;
    }
    const NxTimespec stored = DecodeTimespecZeltor3(bytes);
    // An implausible year is reported as a failure, so that callers can tell a blank or damaged
    // stamp from a real time.
    if (!TimeTYearValid(qint64(stored.nSec)))
        return false;
    // The offset of the instrument's time zone comes from the profile, not from the record.
    stored.CopyToTimeAndOffsetZeltor3(time, configProfile.GetOffsetSecondsOfInstLocalTimeZone());
    if (round)
        time.RoundToAggregation(GetTrendIntervalSeconds_0For200ms(level));
    return true;
}

// Values

bool NxSessionTrendElement::locatedFloat(TrendAggFileType level, unsigned n, ChanMeas cm, AvgMinMaxType amm,
                                         float& value) const
{
    int file = 0;
    quint64 p = 0;
    // Finds the field first and reads it only if it exists. The raw number is passed on without
    // NaN or range checks, which are left to the callers.
    return GetOffsetAndFilenum(level, n, cm, amm, file, p) && GetFloatFromFile(level, file, p, value);
}

// Computed types are settled first, then the stored ones by kind of field. The computed ones do
// not receive amm and work on averages whatever the caller asked for.
double NxSessionTrendElement::GetValueFromDatapoint(TrendAggFileType level, unsigned n, ChanMeas cm, AvgMinMaxType amm,
                                                    SampleAvailability& a) const
{
    const MeasurementType m = cm.measType;
    if (!IsLevelLoaded(level)) {
        a = SaNotAvailable;
        return GetNotAvailableDouble(a);
    }
    MeasurementType numerator = MeasNone, denominator = MeasNone;
    if (GetMeasForDivOf2(m, numerator, denominator))
        return GetFromDivOf2Percent(level, n, cm, a);
    if (IsMeasUnbIEEE(m))
        return GetFromUnbIEEE(level, n, m, a);
    if (m >= 130 && m <= 134)
        return GetTHDN(level, n, cm, a);
    a = SaNotAvailable;
    double v = 0;
    bool read = false; // a located field to read (steps 5 and 8)
    int file = 0;
    quint64 p = 0;
    // The offset is looked up under the base harmonic type, while the harmonic type still comes
    // from the original cm, since that is what tells an angle from a magnitude.
    if (IsMeasHarmonicAngle(m)) {
        read = GetOffsetAndFilenumHarmonic(level, n, ChanMeas(cm.chanIndex, GetTrendBaseHarmonic(m), cm.nHarmonic),
                                           GetHarmonicType(cm), file, p);
    } else if (IsMeasEnergyOrCost(m)) {
        // Never recorded in a trend.
    } else if (DoesMeasHaveHarmonicOrder(m)) {
        // Only type 195 is redirected to its base type here; the other types with a harmonic order
        // are looked up under their own number.
        const MeasurementType base = m == 195 ? GetTrendBaseHarmonic(m) : m;
        float f = 0;
        if (GetOffsetAndFilenumHarmonic(level, n, ChanMeas(cm.chanIndex, base, cm.nHarmonic), GetHarmonicType(cm), file,
                                        p) &&
            GetFloatFromFile(level, file, p, f) && !std::isnan(f)) {
            v = f;
            a = SaAvailable;
        }
    } else if (m <= 101) {
        read = GetOffsetAndFilenum(level, n, cm, amm, file, p);
    } else {
        trendElementLog("invalid measure {}", unsigned(m));
    }
    // Cleared for a NaN, which is already known to be unavailable and needs no range test.
    bool checks = true;
    if (read) {
        float f = 0;
        if (GetFloatFromFile(level, file, p, f)) {
            if (std::isnan(f)) {
                a = SaNotAvailable;
                checks = false;
            } else {
                v = f;
                a = SaAvailable;
            }
        }
    }
    if (checks) {
        // The order counts: a marker for no value must be recognised before the over-range test
        // can take it for a large reading. When nothing was read, v is still 0 and a keeps its
        // earlier state.
        if (trendIsNAValue(v) || IsNARange(v, m))
            a = SaNotAvailable;
        else if (IsOverRange(v))
            a = SaAboveRange;
        else if (a == SaAvailable)
            return v;
    }
    // A last resort for type 56, tried after its own field proved missing or out of range.
    if (m == 56)
        return GetRecoveredValueOfVSEQZ(level, n, a);
    return GetNotAvailableDouble(a);
}

double NxSessionTrendElement::GetFromDivOf2Percent(TrendAggFileType level, unsigned n, ChanMeas cm,
                                                   SampleAvailability& a) const
{
    a = SaNotAvailable;
    MeasurementType numerator = MeasNone, denominator = MeasNone;
    if (!GetMeasForDivOf2(cm.measType, numerator, denominator)) {
        trendElementLog("invalid GetMeasForDivOf2 within {}", unsigned(cm.measType));
        return GetNotAvailableDouble(a);
    }
    // The denominator is read at rank 1 and the numerator below at the rank asked for, so a
    // harmonic is related to a single reference. A numerator of 11.5 over 230 gives 5 percent.
    const double d = GetValueFromDatapoint(level, n, ChanMeas(cm.chanIndex, denominator, 1), AmmAverage, a);
    // Tested before the division; a zero denominator makes the ratio unavailable rather than
    // infinite.
    if (d == 0)
        a = SaNotAvailable;
    if (a != SaAvailable)
        return GetNotAvailableDouble(a);
    const double v = GetValueFromDatapoint(level, n, ChanMeas(cm.chanIndex, numerator, cm.nHarmonic), AmmAverage, a);
    if (a != SaAvailable)
        return GetNotAvailableDouble(a);
    const double r = v * 100 / d;
    // The quotient is checked again under the ratio's own type, because two valid inputs can still
    // give a result out of its range.
    if (trendIsNAValue(r) || IsNARange(r, cm.measType)) {
        a = SaNotAvailable;
    } else if (IsOverRange(r)) {
        a = SaAboveRange;
    } else {
        return r;
    }
    return GetNotAvailableDouble(a);
}

double NxSessionTrendElement::GetFromUnbIEEE(TrendAggFileType level, unsigned n, MeasurementType m,
                                             SampleAvailability& a) const
{
    a = SaNotAvailable;
    MeasurementType base = MeasNone;
    if (!GetMeasForUnbIEEE(m, base))
        return 0;
    double values[3] = {};
    // All three phases are required. The first one missing ends the calculation, and a then holds
    // the reason reported for that phase.
    for (unsigned c = 0; c < 3; ++c) {
        values[c] = GetValueFromDatapoint(level, n, ChanMeas(ChanIndexType(c), base, 1), AmmAverage, a);
        if (a != SaAvailable)
            return 0;
    }
    const unsigned u = CalculateUnbalanceIEEEPerMilDoubles(values[0], values[1], values[2], 0xFFFFFFFFu);
    if (u != 0xFFFFFFFFu) {
        a = SaAvailable;
        // The helper works in per mil, so 23 becomes 2.3 percent. 0xFFFFFFFF stands for no result.
        return u / 10.0;
    }
    a = SaNotAvailable;
    return 0;
}

double NxSessionTrendElement::GetTHDN(TrendAggFileType level, unsigned n, ChanMeas cm, SampleAvailability& a) const
{
    a = SaNotAvailable;
    MeasurementType base = MeasNone;
    switch (int(cm.measType)) {
    case 130:
        base = MeasurementType(105);
        break;
    case 131:
        base = MeasurementType(106);
        break;
    case 132:
        base = MeasurementType(107);
        break;
    case 133:
        base = MeasurementType(109);
        break;
    case 134:
        base = MeasurementType(110);
        break;
    default:
        trendElementLog("invalid chanMeas {}", unsigned(cm.measType));
        return F_NA_VALUE;
    }
    const unsigned inter = IsMeasInterharmonic(base) ? 1 : 0;
    // One more than the number of harmonics because slot 0 is unused: a setting of 40 gives 41 and
    // reads ranks 1 to 40.
    unsigned count = unsigned(m_numHarmonicsForTHDN) + 1;
    if (count > tc_c_ranks) {
        trendElementLog("invalid numHarmonics {}", count);
        count = tc_c_ranks;
    }
    // The buffer is a member written by this const method, so calls on the same object must not
    // overlap.
    m_thdBuffer[0] = 0;
    // One unavailable rank makes the whole figure unavailable, as a sum with gaps would come out
    // too low.
    for (unsigned r = 1; r < count; ++r) {
        const double v = GetValueFromDatapoint(level, n, ChanMeas(cm.chanIndex, base, r), AmmAverage, a);
        if (a != SaAvailable)
            return F_NA_VALUE;
        // Interharmonics move up one slot, rank 1 going to slot 2, to leave slot 1 free for the
        // reference of 100 set below. The count passed to CalculateTHD grows by the same one.
        m_thdBuffer[r + inter] = v;
    }
    if (inter)
        m_thdBuffer[1] = 100;
    a = SaAvailable;
    const double t = CalculateTHD(m_thdBuffer, int(count + inter), true);
    if (t == F_NA_VALUE)
        a = SaNotAvailable;
    return t / 10;
}

double NxSessionTrendElement::GetRecoveredValueOfVSEQZ(TrendAggFileType level, unsigned n, SampleAvailability& a) const
{
    // Reads the stored fields directly and applies the usual range tests itself. An input that
    // fails any of them counts as missing.
    const auto component = [&](MeasurementType m, double& out) {
        float f = 0;
        if (!locatedFloat(level, n, ChanMeas(ChanNeutral, m, 1), AmmAverage, f))
            return false;
        out = f;
        return !trendIsNAValue(out) && !IsNARange(out, m) && !IsOverRange(out);
    };
    double z = 0, p = 0;
    // On failure a is left as the caller had it, so the original reason, not available or above
    // range, survives.
    if (!component(MeasurementType(23), z) || !component(MeasurementType(52), p))
        return F_NA_VALUE;
    a = SaAvailable;
    // Type 23 is a percentage of type 52: 2 percent of 230 gives 4.6.
    return z * p / 100;
}

NxDataPoint NxSessionTrendElement::GetDatapoint(TrendAggFileType level, unsigned n, ChanMeas cm,
                                                SampleAvailability& a) const
{
    // Value and time are fetched independently, so a point can have a time without a value. It
    // reads stored averages only: computed types and range checks belong to GetValueFromDatapoint.
    a = SaNotAvailable;
    float value = 0;
    if (IsLevelLoaded(level) && locatedFloat(level, n, cm, AmmAverage, value) && !std::isnan(value))
        a = SaAvailable;
    NxTimeAndOffset time;
    int file = 0;
    quint64 p = 0;
    if (IsLevelLoaded(level) &&
        GetOffsetWithinDatapoint(level, ChanMeas(ChanNeutral, MeasTimeStamp, 1), AmmAverage, p) &&
        fieldFits(level, p, 8) && AddToOffset(level, n, file, p))
        GetTimestampFromFile(level, file, p, time);
    return NxDataPoint(QVariant(value), time);
}

bool NxSessionTrendElement::GetLastRecordEnd(NxTimeAndOffset& end) const
{
    const TrendAggFileType level = GetTrendOriginalAggregation();
    // A level that is not loaded counts as empty, and the test for count < 1 comes first below so
    // that count - 1 cannot wrap when made unsigned.
    const int count = IsLevelLoaded(level) ? GetNumDatapoints(level) : 0;
    int file = 0;
    quint64 p = 0;
    NxTimeAndOffset time;
    if (count < 1 || !GetOffsetWithinDatapoint(level, ChanMeas(ChanNeutral, MeasTimeStamp, 1), AmmAverage, p) ||
        !fieldFits(level, p, 8) || !AddToOffset(level, unsigned(count - 1), file, p) ||
        !GetTimestampFromFile(level, file, p, time) || !time.GetIsValidYear())
        return false;
    // Written only on success, so the caller's value survives a false return.
    end = time;
    return true;
}

void NxSessionTrendElement::GetRangeOfDatapointRange(ChanMeas const& cm, unsigned first, unsigned last,
                                                     TrendAggFileType level, MinMaxAvgType* out,
                                                     MinMaxAvgType* outMinMaxTotal, bool forceRms) const
{
    if (out == nullptr)
        return;
    const ConcatenationType method = forceRms ? ConcatRms : GetConcatenationMethod(cm.measType);
    MeasurementType numerator = MeasNone, denominator = MeasNone;
    // A ratio over a span is the ratio of the two averages, not the average of the ratios.
    // Numerators 10 and 0 over denominators 100 and 300 give 5 * 100 / 200 = 2.5 percent, where
    // averaging 10 and 0 percent would give 5. Minimum and maximum get the same number, and
    // outMinMaxTotal is not touched.
    if (GetMeasForDivOf2(cm.measType, numerator, denominator)) {
        MinMaxAvgType d;
        GetRangeOfDatapointRange(ChanMeas(cm.chanIndex, denominator, 1), first, last, level, &d, nullptr, false);
        if (GetIsSaAvailable(d.dAvg) && d.dAvg != 0) {
            MinMaxAvgType v;
            GetRangeOfDatapointRange(ChanMeas(cm.chanIndex, numerator, cm.nHarmonic), first, last, level, &v, nullptr,
                                     false);
            const double r = GetIsSaAvailable(v.dAvg) ? v.dAvg * 100 / d.dAvg : F_INVALID;
            out->dMin = r;
            out->dMax = r;
            out->dAvg = r;
        } else {
            out->dAvg = F_INVALID;
        }
        return;
    }
    out->InitToCompareStart();
    const bool extremes = outMinMaxTotal != nullptr && GetHasHalfCycleMinMax(cm.measType);
    if (extremes)
        outMinMaxTotal->InitToCompareStartMinMaxTotal();
    // The 64-bit counter lets the loop end even when last is the largest unsigned value. If first
    // is greater than last, no record is read.
    for (quint64 n = first; n <= last; ++n) {
        SampleAvailability a = SaNotAvailable;
        double v = GetValueFromDatapoint(level, unsigned(n), cm, AmmAverage, a);
        if (a == SaAvailable)
            out->CompareValIsValid(v, method);
        else
            v = F_NA_VALUE;
        // Also set for a reading above range: it shows that something was measured although it
        // does not enter the comparison.
        if (a != SaNotAvailable)
            out->bAnyValue = true;
        if (extremes) {
            MinMaxAvgType one;
            // The average stands in for an extreme the record does not hold, so a missing minimum
            // or maximum narrows the span instead of dropping the record.
            one.dMin = one.dMax = one.dAvg = v;
            SampleAvailability e = SaNotAvailable;
            const double lo = GetValueFromDatapoint(level, unsigned(n), cm, AmmMin, e);
            if (e == SaAvailable)
                one.dMin = lo;
            const double hi = GetValueFromDatapoint(level, unsigned(n), cm, AmmMax, e);
            if (e == SaAvailable)
                one.dMax = hi;
            outMinMaxTotal->CompareMinMaxTotal(one);
        }
    }
    out->EndCompare(method);
    if (extremes) {
        outMinMaxTotal->EndCompareMinMaxTotal();
        // Taken after EndCompare has finished the average, so that both results report the same
        // one.
        outMinMaxTotal->dAvg = out->dAvg;
    }
}

} // namespace NxMonit
