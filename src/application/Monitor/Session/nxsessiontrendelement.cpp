/*
 * Answers where each value of a recorded trend lies on disk and which aggregation level serves a
 * requested interval. A value is located in two steps: a per-level table gives its place inside
 * one datapoint, then the datapoint number is turned into a file index and a byte position in that
 * file. The interval and report methods build on the same per-level state: loaded flag, datapoint
 * counts and first time stamp. Levels must be loaded before these answer with anything but
 * absence, and the THD-N flags must be set before those quantities count as available.
 */
#include "Monitor/Session/nxsessiontrendelement.h"

#include "Monitor/Profile/nxtrendsetupharmonicconfigurationelement.h"
#include "Monitor/Session/nxsessiontrendelementlog.h"
#include "Monitor/Tools/nxmeasattributes.h"
#include "Monitor/Tools/nxmonittools.h"
#include "tools/JsonBinary/nxreadjsonbinary.h"

#include <algorithm>
#include <limits>

namespace NxMonit {

namespace {

// Equals qint64(-1) cast to quint64, so a refused measurement type leaves the caller the same
// value as a table entry that was never filled.
constexpr quint64 tc_c_trendNoOffset = ~quint64(0);

// Index of a THD-N quantity among the flags: 131, 132, 130, 133, 134.
int trendTHDNIndex(MeasurementType m)
{
    // The order here is the index order of m_hasTHDN; changing one without the other would mix up
    // the flags.
    switch (int(m)) {
    case 131:
        return 0;
    case 132:
        return 1;
    case 130:
        return 2;
    case 133:
        return 3;
    case 134:
        return 4;
    default:
        return -1;
    }
}

} // namespace

NxSessionTrendElement::NxSessionTrendElement(QObject* parent)
    : NxSessionElement(parent), m_tables(std::make_unique<OffsetTables>())
{
    // Zero is a valid position, the first field of a datapoint, so "not recorded" has to be -1.
    // The multidimensional array is contiguous and is filled as one flat run.
    std::fill_n(&m_tables->offsets[0][0][0][0], sizeof m_tables->offsets / sizeof(qint64), qint64(-1));
    std::fill_n(&m_tables->harmonic[0][0][0][0][0], sizeof m_tables->harmonic / sizeof(qint64), qint64(-1));
    std::fill_n(m_numBytesPerDatapoint, tc_c_levels, quint64(1));
    for (NxTrendSetupConfigurationElement& c : m_setupConfig)
        c.Init();
    NxLogger::instance()->appendLog(QStringLiteral("NxSessionTrendElement"));
}

NxSessionTrendElement::~NxSessionTrendElement()
{
    // The lists own their QFile objects through raw pointers, so every level has to be emptied
    // here.
    for (unsigned level = 0; level < tc_c_levels; ++level)
        closeDataFiles(TrendAggFileType(level));
}

void NxSessionTrendElement::closeDataFiles(TrendAggFileType level)
{
    for (QFile* f : m_dataFiles[level]) {
        f->close();
        delete f;
    }
    // Drops the deleted pointers, so a second call for the level finds an empty list and does
    // nothing.
    m_dataFiles[level].clear();
}

DataType NxSessionTrendElement::GetDataType() const
{
    return DataTypeTrend;
}

NxTimeAndOffset NxSessionTrendElement::GetStartTime() const
{
    return m_schedule.GetStart();
}

NxTimeAndOffset NxSessionTrendElement::GetEndTime() const
{
    return m_schedule.GetActualEnd();
}

QString NxSessionTrendElement::GetSearchName() const
{
    return m_schedule.GetName();
}

// Levels and counts

int NxSessionTrendElement::GetTaftSeconds_0ForPoint2(TrendAggFileType level) const
{
    if (level == Taft200ms)
        return 0;
    if (level == TaftIntegrationPeriod)
        return m_schedule.GetIntegrationPeriod_0For200ms();
    // This test must come before the table read, which has entries up to TaftNone only. The 0
    // returned here looks the same as the 0 for 200 ms, so callers can't tell them apart by value.
    if (level >= TaftNone) {
        trendElementLog("invalid taft");
        return 0;
    }
    return SECONDS_PER_TREND_AGG[level];
}

// Differs from GetTaftSeconds_0ForPoint2 in that an invalid level gives 0 without a log entry.
int NxSessionTrendElement::GetTrendIntervalSeconds_0For200ms(TrendAggFileType level) const
{
    if (level == TaftIntegrationPeriod)
        return m_schedule.GetIntegrationPeriod_0For200ms();
    if (level == Taft200ms || level >= TaftNone)
        return 0;
    return SECONDS_PER_TREND_AGG[level];
}

int NxSessionTrendElement::GetNumDatapoints() const
{
    return GetNumDatapoints(m_originalAggregation);
}

int NxSessionTrendElement::GetNumDatapoints(TrendAggFileType level) const
{
    if (level >= tc_c_levels) {
        trendElementLog("invalid taft");
        return 0;
    }
    return m_levelLoaded[level] ? m_numDatapoints[level] : 0;
}

bool NxSessionTrendElement::MeasIsAvailable(MeasurementType m, TrendAggFileType level) const
{
    // THD-N is derived rather than stored, so its answer comes from the flags set by
    // SetIfTrendHasTHDN and does not depend on the level asked for.
    const int thdn = trendTHDNIndex(m);
    if (thdn >= 0)
        return m_hasTHDN[thdn];
    if (!IsLevelLoaded(level))
        return false;
    return m_setupConfig[level].GetIsMeasIncluded(m, false);
}

bool NxSessionTrendElement::HarmonicNumIsIncluded(ChanMeas cm, TrendAggFileType level) const
{
    if (!IsLevelLoaded(level))
        return false;
    const MeasurementType b = GetTrendBaseHarmonic(cm.measType);
    if (b == MeasNone || !m_setupConfig[level].GetIsMeasIncluded(b, false))
        return false;
    // 128 is no rank but selects the RMS value, as in GetHarmonicType. It therefore bypasses the
    // configured rank range and is refused for the angle types themselves.
    if (cm.nHarmonic == 128)
        return DoesMeasHaveHarmonicAngles(cm.measType) && !IsMeasHarmonicAngle(cm.measType);
    NxTrendSetupHarmonicConfigurationElement const* config = m_setupConfig[level].GetHarmonicConfig(cm.measType);
    if (config == nullptr) {
        trendElementLog("invalid harmonic config");
        return false;
    }
    // With odd ranks only and a range of 1 to 25, rank 7 passes, 8 fails for being even and 27 for
    // lying past the end.
    return (!config->m_oddOnly || cm.nHarmonic % 2 == 1) && config->m_firstHarmonic <= cm.nHarmonic &&
           cm.nHarmonic <= config->m_lastHarmonic;
}

TrendAggFileType NxSessionTrendElement::GetTrendOriginalAggregation() const
{
    return m_originalAggregation;
}

int NxSessionTrendElement::GetTrendOriginalAggregationSeconds_0For200ms() const
{
    return GetTrendIntervalSeconds_0For200ms(GetTrendOriginalAggregation());
}

// Locating

bool NxSessionTrendElement::fieldFits(TrendAggFileType level, quint64 p, quint64 bytes) const
{
    // The range test comes first because the position is then cast to qint64, where a larger value
    // would turn negative.
    return p <= quint64(std::numeric_limits<qint64>::max()) &&
           NxTools::jsonBinaryFieldFits(
               qint64(p), 1, qint64(bytes),
               qint64(std::min<quint64>(m_numBytesPerDatapoint[level], quint64(std::numeric_limits<qint64>::max()))));
}

bool NxSessionTrendElement::GetOffsetWithinDatapoint(TrendAggFileType level, ChanMeas cm, AvgMinMaxType amm,
                                                     quint64& p) const
{
    if (IsStoredHarmonicType(cm.measType)) {
        trendElementLog("invalid stored type {}", unsigned(cm.measType));
        p = tc_c_trendNoOffset;
        return false;
    }
    if (level >= tc_c_levels || cm.measType >= tc_c_meas || cm.chanIndex >= tc_c_chans || unsigned(amm) >= tc_c_amms)
        return false;
    const qint64 at = m_tables->offsets[level][cm.measType][cm.chanIndex][amm];
    // An unfilled entry becomes all ones in p, so the return value has to be checked before p is
    // used. When an index is out of range, p is left untouched.
    p = quint64(at);
    return at >= 0;
}

bool NxSessionTrendElement::GetOffsetWithinDatapointHarmonic(TrendAggFileType level, ChanMeas cm, HarmonicSubType hst,
                                                             quint64& p) const
{
    if (!IsStoredHarmonicType(cm.measType)) {
        trendElementLog("invalid harmonic type for meas {}", unsigned(cm.measType));
        p = tc_c_trendNoOffset;
        return false;
    }
    // Rank slots run from 0 to 127, so 128 is refused here.
    if (level >= tc_c_levels || cm.chanIndex >= tc_c_chans || cm.nHarmonic >= tc_c_ranks || unsigned(hst) >= tc_c_hsts)
        return false;
    const qint64 at =
        m_tables->harmonic[level][GetIndexFromFirstStoredHarmonic(cm.measType)][cm.chanIndex][cm.nHarmonic][hst];
    p = quint64(at);
    return at >= 0;
}

bool NxSessionTrendElement::AddToOffset(TrendAggFileType level, unsigned n, int& fileIndex, quint64& p) const
{
    if (level >= tc_c_levels || qint64(n) >= qint64(m_numDatapoints[level])) {
        trendElementLog("invalid data point num {}", n);
        return false;
    }
    QVector<qint32> const& counts = m_numDatapointsPerFile[level];
    fileIndex = 0;
    // n counts the campaign's own datapoints, while the files also hold the records left out at
    // the head. With 3 left out and files of 100 and 50 records, n = 110 becomes 113, which is
    // record 13 of file 1.
    qint64 local = qint64(n) + m_leftOut[level];
    while (fileIndex < counts.size() && local >= counts[fileIndex]) {
        local -= counts[fileIndex];
        ++fileIndex;
    }
    if (fileIndex >= counts.size()) {
        trendElementLog("invalid data point num {}", counts.size());
        return false;
    }
    // Adds to p, which must already hold the position inside the datapoint. Record 13 with a
    // payload at 512 and 200 bytes per datapoint adds 512 + 13 * 200 = 3112.
    p += m_payloadOffset[level] + quint64(local) * m_numBytesPerDatapoint[level];
    return true;
}

bool NxSessionTrendElement::GetOffsetAndFilenum(TrendAggFileType level, unsigned n, ChanMeas cm, AvgMinMaxType amm,
                                                int& fileIndex, quint64& p) const
{
    // The order matters: fieldFits compares p with the datapoint size, which makes sense only
    // before AddToOffset turns p into a file position. The 4 is the size of the field in bytes.
    return GetOffsetWithinDatapoint(level, cm, amm, p) && fieldFits(level, p, 4) && AddToOffset(level, n, fileIndex, p);
}

bool NxSessionTrendElement::GetOffsetAndFilenumHarmonic(TrendAggFileType level, unsigned n, ChanMeas cm,
                                                        HarmonicSubType hst, int& fileIndex, quint64& p) const
{
    return GetOffsetWithinDatapointHarmonic(level, cm, hst, p) && fieldFits(level, p, 4) &&
           AddToOffset(level, n, fileIndex, p);
}

HarmonicSubType NxSessionTrendElement::GetHarmonicType(ChanMeas cm) const
{
    if (IsMeasHarmonicAngleMax(cm.measType))
        return HarmonicAngleMax;
    if (IsMeasHarmonicAngleMin(cm.measType))
        return HarmonicAngleMin;
    if (DoesMeasHaveHarmonicAngles(cm.measType))
        return cm.nHarmonic == 128 ? HarmonicRms : HarmonicValue;
    if (cm.nHarmonic == 128)
        trendElementLog("invalid numHarmonics {}", cm.nHarmonic);
    return HarmonicValue;
}

// Aggregations and times

bool NxSessionTrendElement::GetTrendAggInfo(unsigned seconds, TrendAggregationInfo& info) const
{
    info.aggregationSeconds = seconds;
    // An exact match with the campaign's own period wins over the fixed levels, since each
    // aggregate is then one stored datapoint.
    if (m_levelLoaded[TaftIntegrationPeriod] &&
        qint64(seconds) == GetTrendIntervalSeconds_0For200ms(TaftIntegrationPeriod)) {
        info.level = TaftIntegrationPeriod;
        info.ratio = 1;
        info.firstDatapoint = 0;
        info.numAggregates = quint32(GetNumDatapoints(TaftIntegrationPeriod));
        return true;
    }
    // Runs from the coarsest level down, so the first that fits is taken. For 1800 s with the 15
    // min and 1 min levels loaded, 15 min serves with a ratio of 2, where 1 min would need 30.
    for (int level = Taft2h; level >= 0; --level) {
        if (!m_levelLoaded[level])
            continue;
        const auto l = TrendAggFileType(level);
        const int interval = GetTrendIntervalSeconds_0For200ms(l);
        if (interval < 0)
            continue;
        const unsigned ratio = GetExactRatioOfAgg_0ForNone(seconds, unsigned(interval));
        if (ratio == 0)
            continue;
        info.level = l;
        info.ratio = ratio;
        info.firstDatapoint = 0;
        // Integer division drops an incomplete last aggregate: 7 datapoints at a ratio of 2 give
        // 3.
        info.numAggregates = quint32(GetNumDatapoints(l)) / ratio;
        return true;
    }
    info.level = TaftNone;
    return false;
}

double NxSessionTrendElement::GetDatapointValueAtAggregation(TrendAggregationInfo const& info, unsigned k,
                                                             ChanMeas const& cm, SampleAvailability& a) const
{
    // Computed in 64 bits so that a large k can't wrap round to a wrong datapoint. Aggregate 4 at
    // a ratio of 3 covers datapoints 12 to 14, both included.
    const quint64 from = quint64(info.firstDatapoint) + quint64(k) * info.ratio;
    const quint64 to = info.ratio == 0 ? from : from + info.ratio - 1;
    MinMaxAvgType average, extremes;
    if (to > std::numeric_limits<unsigned>::max()) {
        a = SaNotAvailable;
        return GetNotAvailableDouble(a);
    }
    GetRangeOfDatapointRange(cm, unsigned(from), unsigned(to), info.level, &average, &extremes, false);
    // The availability is carried inside the double itself and is read back from the average.
    a = GetSaAvailableFromDouble(average.dAvg);
    return average.dAvg;
}

NxDataPoint NxSessionTrendElement::GetDatapointAtAggregation(TrendAggregationInfo const& info, unsigned k,
                                                             ChanMeas const& cm, SampleAvailability& a) const
{
    NxDataPoint point = GetDatapoint(info.level, info.firstDatapoint + k * info.ratio, cm, a);
    // Overwrites the availability set by the line before, so the caller gets that of the whole
    // aggregate.
    point.setAverage(GetDatapointValueAtAggregation(info, k, cm, a));
    return point;
}

// Sets flags but never clears them, so calls for several levels add up.
void NxSessionTrendElement::SetIfTrendHasTHDN(TrendAggFileType level, unsigned numHarmonics)
{
    m_numHarmonicsForTHDN = qint32(std::min<unsigned>(numHarmonics, unsigned(std::numeric_limits<qint32>::max())));
    const struct {
        int base, firstRank, thdn;
    } kinds[] = {{107, 2, 132}, {106, 2, 131}, {110, 1, 134}, {109, 1, 133}, {105, 2, 130}};
    // Phase 1 stands for all channels, and both the first and the last rank needed must be
    // recorded. A setup with odd ranks only fails wherever the first rank is 2.
    for (auto const& k : kinds) {
        const auto base = MeasurementType(k.base);
        if (MeasIsAvailable(base, level) &&
            HarmonicNumIsIncluded(ChanMeas(ChanPhase1, base, quint32(k.firstRank)), level) &&
            HarmonicNumIsIncluded(ChanMeas(ChanPhase1, base, numHarmonics), level))
            m_hasTHDN[trendTHDNIndex(MeasurementType(k.thdn))] = true;
    }
}

QPair<TrendAggFileType, unsigned> NxSessionTrendElement::GetTaftAndNumDatapoints(unsigned seconds) const
{
    QPair<TrendAggFileType, unsigned> best(TaftNone, 1);
    for (unsigned level = 0; level < tc_c_levels; ++level) {
        if (!m_levelLoaded[level])
            continue;
        const int interval = GetTrendIntervalSeconds_0For200ms(TrendAggFileType(level));
        unsigned count = 0;
        // An interval of 0 means 200 ms, five datapoints a second, so 10 s needs 50.
        if (interval <= 0)
            count = seconds * 5;
        else if (seconds < unsigned(interval))
            count = 0;
        else if (seconds % unsigned(interval) == 0)
            count = seconds / unsigned(interval);
        else
            continue;
        // The first candidate needs its own test because the initial count is already 1. On a tie
        // the lower level stays: with a campaign period of 600 s, level 0 is kept over the 10 min
        // level.
        if (count > 0 && (best.first == TaftNone || count < best.second))
            best = qMakePair(TrendAggFileType(level), count);
    }
    return best;
}

NxTimeAndOffset NxSessionTrendElement::GetTimeFieldForDatapoint(TrendAggFileType level, unsigned n) const
{
    NxTimeAndOffset t;
    configProfile.AddOffsetOfInstLocalTimeZone(t, false);
    if (level >= tc_c_levels) {
        trendElementLog("invalid taft {}", unsigned(level));
        return t;
    }
    if (!m_levelLoaded[level])
        return t;
    t = m_firstTime[level];
    unsigned step = 0;
    if (level == TaftIntegrationPeriod)
        step = unsigned(std::max(0, m_schedule.GetIntegrationPeriod_0For200ms()));
    else if (level != Taft200ms)
        step = unsigned(SECONDS_PER_TREND_AGG[level]);
    // n is not checked against the datapoint count, only limited to the int range. At the 10 s
    // level, n = 6 lies 60 s after the first time stamp.
    t.IncrementAggregations(step, int(std::min<unsigned>(n, unsigned(std::numeric_limits<int>::max()))));
    return t;
}

void NxSessionTrendElement::GetStartAndEndOfZoomLevel(TrendAggFileType level, NxTimeAndOffset& start,
                                                      NxTimeAndOffset& end, bool widen) const
{
    // Both times are made invalid first, so an absent level can't leave the caller with old
    // values.
    start.SetToInvalidYear();
    end.SetToInvalidYear();
    if (!IsLevelLoaded(level))
        return;
    start = m_firstTime[level];
    const int step = GetTrendIntervalSeconds_0For200ms(level);
    const int count = GetNumDatapoints(level);
    end = start;
    // Five datapoints 10 s apart end 40 s after the first; with one or none, end equals start.
    if (count > 1)
        end.IncrementAggregations(unsigned(std::max(0, step)), count - 1);
    // Runs after end is derived from start, so widening moves only the start, by one interval. The
    // 200 ms case has a step of 0 and is not widened.
    if (step > 0 && widen)
        start.DecrementAggregation(unsigned(step));
}

} // namespace NxMonit
