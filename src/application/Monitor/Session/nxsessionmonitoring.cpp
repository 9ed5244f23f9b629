/*
 * Judges a recorded monitoring session against the limits of its profile. LoadFromDir reads the
 * session's documents, takes the trend data from the first sub-folder that loads and hands over to
 * AfterLoadFromDir, which evaluates the result rows one aggregation period at a time. The trend's
 * aggregates are compared with a row's limits and counted, and CalculateMonitoringResultFromVals
 * turns counts and sorted points into statistics and a verdict stored in the row. The result set
 * is bound to the trend element, so one can't be replaced without the other.
 */
#include "Monitor/Session/nxsessionmonitoring.h"

#include "Common/nxmonitconstants.h"
#include "Common/nxwatchdogfeed.h"
#include "Monitor/Dashboard/nxmonitordashboardvalue.h"
#include "Monitor/Params/nxmonitoringparams.h"
#include "Monitor/Results/nxmonitoringresult.h"
#include "Monitor/Results/nxmonitoringresults.h"
#include "Monitor/Tools/nxmonittools.h"
#include "Monitor/Tools/pubnxlogger.h"
#include "nxhostpath.h"

#include <QCoreApplication>
#include <QDir>

#include <algorithm>
#include <cmath>

namespace NxMonit {

namespace {

const QString tc_c_sessionMonitoringClassName = QStringLiteral("NxSessionMonitoring");

template <typename T>
void sessionMonitoringLog(const char* format, T const& value)
{
    NxLogger::instance()->info(tc_c_sessionMonitoringClassName, format, value);
}

bool sessionMonitoringIsHarmonicOnly(int t)
{
    // Rows of these types get a list with the title entry alone; the three more in the function
    // below share the harmonics division but keep the full list.
    static constexpr int tc_c_types[] = {45, 47, 48, 50, 105, 107, 108, 110, 111, 113, 114, 116};
    return std::find(std::begin(tc_c_types), std::end(tc_c_types), t) != std::end(tc_c_types);
}

bool sessionMonitoringIsHarmonicGroup(int t)
{
    return sessionMonitoringIsHarmonicOnly(t) || t == 130 || t == 132 || t == 134;
}

QVariant sessionMonitoringEntry(int title, QVariant const& value)
{
    return QVariant::fromValue(NxMonitorDashboardValue(title, value, QVariant(), 0));
}

QString sessionMonitoringShare(quint32 part, unsigned whole)
{
    // A period without points has no share to show.
    if (whole == 0)
        return QCoreApplication::translate("NxSessionMonitoring", "not available");
    const float share = float(part) * 100.0f / float(whole);
    return QString::number(double(share), 'f', 1);
}

} // namespace

NxSessionMonitoring::NxSessionMonitoring(QObject* parent)
    : NxSessionElement(parent), m_trendElement(std::make_unique<NxSessionTrendElement>())
{
    m_taftInfo.aggregationSeconds = 1;
    m_taftInfo.level = TaftIntegrationPeriod;
    m_taftInfo.ratio = 1;
    m_taftInfo.firstDatapoint = 0;
    m_taftInfo.numAggregates = 0;
    m_results = std::make_unique<NxMonitoringResults>(this);
    NxLogger::instance()->appendLog(tc_c_sessionMonitoringClassName);
}

NxSessionMonitoring::~NxSessionMonitoring() = default;

// More than a label: the base class picks the file prefix by it, reads the profile as a monitoring
// one and indexes the event logs.
DataType NxSessionMonitoring::GetDataType() const
{
    return DataTypeMonitoring;
}

NxTimeAndOffset NxSessionMonitoring::GetStartTime() const
{
    return m_schedule.GetStart();
}

NxTimeAndOffset NxSessionMonitoring::GetEndTime() const
{
    return m_schedule.GetActualEnd();
}

bool NxSessionMonitoring::LoadFromDir(QString const& dir)
{
    // Cleared before anything can fail, so an aborted load doesn't keep the success of an earlier
    // one. The final return value needs both flags.
    m_trendLoaded = false;
    m_resultsComputed = false;
    if (!NxSessionElement::LoadFromDir(dir))
        return false;
    // The result set borrows the trend element and the profile's parameters: it is bound
    // again to what this load made.
    m_trendElement = std::make_unique<NxSessionTrendElement>();
    m_results = std::make_unique<NxMonitoringResults>(this);
    m_allSettings.clear();
    QString trend;
    const QStringList sessionFolders =
        QDir(NxPlatform::hostPath(dir)).entryList(QDir::Dirs | QDir::NoDotAndDotDot, QDir::Name);
    for (QString const& folder : sessionFolders) {
        // The folders come sorted by name, so with several matches the last one is used.
        if (folder.contains(QLatin1String("Trend"))) {
            trend = QStringLiteral("%1/").arg(dir + folder);
            m_trendLoaded = true;
        }
    }
    if (!trend.isEmpty()) {
        const QStringList folders =
            QDir(NxPlatform::hostPath(trend)).entryList(QDir::Dirs | QDir::NoDotAndDotDot, QDir::Name);
        for (QString const& folder : folders) {
            // A fresh element per try: a failed load may have decoded part of its levels.
            auto candidate = std::make_unique<NxSessionTrendElement>();
            candidate->SetReadsFileOpenAtCut(m_cutShort);
            m_trendLoaded = candidate->LoadFromDir(QStringLiteral("%1/").arg(trend + folder));
            if (m_trendLoaded) {
                m_trendElement = std::move(candidate);
                // A new set, because the one made above is bound to the element that has just been
                // replaced.
                m_results = std::make_unique<NxMonitoringResults>(this);
                m_results->setRecordingDataToMonitoringResults();
                break;
            }
        }
    }
    AfterLoadFromDir();
    return m_trendLoaded && m_resultsComputed;
}

// Runs the evaluation and sets m_resultsComputed as its last act; the early return leaves it false
// and so makes LoadFromDir fail. It asks the trend for 1-second aggregates first and falls back to
// the period the trend itself names.
void NxSessionMonitoring::AfterLoadFromDir()
{
    SetIfTrendHasTHDN();
    if (!m_trendElement->GetTrendAggInfo(1, m_taftInfo)) {
        // The clamp keeps a negative answer from turning into a huge unsigned period.
        m_taftInfo.aggregationSeconds = unsigned(std::max(0, m_trendElement->GetTaftSeconds_0ForPoint2(TaftIntegrationPeriod)));
        if (!m_trendElement->GetTrendAggInfo(m_taftInfo.aggregationSeconds, m_taftInfo)) {
            sessionMonitoringLog("invalid trend agg info {}", m_taftInfo.aggregationSeconds);
            return;
        }
    }
    m_results->CopyApplicableMonitoringConditionsAndClearResults();
    const unsigned defaultSeconds = m_results->GetDefaultAggregationPeriodS();
    const unsigned rows = unsigned(m_results->GetNumExceedanceResultRows(MeasurementType(0)));
    unsigned count = 0;
    // Periods already dealt with. For rows with periods 600, 600 and 10 the first pass judges both
    // 600 rows, the second finds 600 here and is skipped, and the third handles 10.
    QList<unsigned> seen;
    for (unsigned index = 0; index < rows; ++index) {
        Nx::NxWatchdogFeed::feed();
        unsigned period = 0;
        if (GetNextResultWithAggregation(index, period, defaultSeconds, count, seen) == nullptr)
            continue;
        TrendAggregationInfo info;
        info.aggregationSeconds = 1;
        info.level = TaftNone;
        info.ratio = 1;
        if (m_trendElement->GetTrendAggInfo(period, info))
            AddMonitoringResultsFromBuffer(info, rows, m_allSettings);
        else
            sessionMonitoringLog("invalid trend agg info {}", period);
    }
    m_results->SetExceedanceResultFields();
    m_results->SetOtherResultTypes();
    m_resultsComputed = true;
}

void NxSessionMonitoring::clear()
{
    m_resultsComputed = false;
    m_trendLoaded = false;
    m_taftInfo.aggregationSeconds = 1;
    m_taftInfo.level = TaftIntegrationPeriod;
}

NxMonitoringParams* NxSessionMonitoring::GetMonitoringParams() const
{
    return GetConfigProfile().GetMonitoringParams();
}

void NxSessionMonitoring::SetIfTrendHasTHDN()
{
    // Before the first report the aggregation information names no level yet: a campaign
    // recorded at a fixed interval (600 s) has no level 0, its harmonics lie at its own level.
    const TrendAggFileType level = m_trendElement->IsLevelLoaded(m_taftInfo.level)
                                       ? m_taftInfo.level
                                       : m_trendElement->GetTrendOriginalAggregation();
    m_trendElement->SetIfTrendHasTHDN(level, m_results->GetMaxHarmonicForTHDCalculation());
}

// One invalid year is enough to replace both ends by those of the trend data, so start and end
// come from the same source.
void NxSessionMonitoring::AdjustSchedTimesIfNeeded()
{
    if (GetStartTime().GetIsValidYear() && GetEndTime().GetIsValidYear())
        return;
    NxTimeAndOffset start, end;
    m_trendElement->GetStartAndEndOfZoomLevel(m_trendElement->GetTrendOriginalAggregation(), start, end, true);
    m_schedule.SetStart(start);
    m_schedule.SetActualEnd(end);
}

// Null has two meanings: the row is missing, or its period is in seen already; in the second case
// aggSeconds is set all the same. count and seen grow together, so the caller hands both on
// unchanged from call to call.
NxMonitoringResult const* NxSessionMonitoring::GetNextResultWithAggregation(unsigned index, unsigned& aggSeconds,
                                                                            unsigned defaultSeconds, unsigned& count,
                                                                            QList<unsigned>& seen) const
{
    NxMonitoringResult const* result = m_results->GetExceedanceResultConst(0, index);
    if (result == nullptr) {
        sessionMonitoringLog("invalid exceedance result at index {}", index);
        return nullptr;
    }
    aggSeconds = result->GetMonitoringAggregationPeriodResult(defaultSeconds);
    for (unsigned i = 0; i < count && i < unsigned(seen.size()); ++i)
        if (seen[int(i)] == aggSeconds)
            return nullptr;
    seen.append(aggSeconds);
    ++count;
    return result;
}

void NxSessionMonitoring::AddMonitoringResultsFromBuffer(TrendAggregationInfo const& info, unsigned rows,
                                                         QMap<NxMonitorDivisionType, QList<QVariant>>& settings)
{
    const unsigned defaultSeconds = m_results->GetDefaultAggregationPeriodS();
    for (unsigned index = 0; index < rows; ++index) {
        NxMonitoringResult* result = m_results->GetExceedanceResult(index);
        if (result == nullptr) {
            sessionMonitoringLog("invalid monitoring result at index {}", index);
            continue;
        }
        if (result->GetMonitoringAggregationPeriodResult(defaultSeconds) != info.aggregationSeconds)
            continue;
        ChanMeas meas(ChanPhase1, MeasurementType(196), 1);
        result->GetMonitoringResultParams(meas);
        const ChanVUI pair(result->channel.chanIndex, meas.GetVUI(GetHasVNeutral()));
        QList<QVariant> list;
        AddMonitoringResultsFromBufferToAResult(info, result, pair, list);
        // A later row of the same division replaces the list of an earlier one. A type outside
        // these branches is still judged, as its counts and verdict are kept in the result itself.
        const int t = result->condition.measType;
        if (t == 1)
            settings[DIV_FREQUENCY] = list;
        else if (t == 15 || t == 16)
            settings[DIV_FLICKER] = list;
        else if (t == 21)
            settings[DIV_UNBALANCE] = list;
        else if (sessionMonitoringIsHarmonicGroup(t))
            settings[DIV_HARMONICS] = list;
    }
}

// Compares the aggregates of the period with the limits, then builds the display list and the
// statistics. After the loop inside + outside = count, and count + missing = info.numAggregates.
int NxSessionMonitoring::AddMonitoringResultsFromBufferToAResult(TrendAggregationInfo const& info,
                                                                 NxMonitoringResult* result, ChanVUI chan,
                                                                 QList<QVariant>& list)
{
    Nx::NxWatchdogFeed::feed();
    bool hasNominal = false, hasMin = false, hasMax = false;
    double nominal = F_NA_VALUE, min = F_NA_VALUE, max = F_NA_VALUE;
    m_results->GetAdjustedThresholdsAndNominal(hasNominal, nominal, hasMin, min, hasMax, max, result);
    const MeasurementType type = result->condition.measType;
    const ChanMeas meas(chan.chanIndex, type, DoesMeasHaveHarmonicOrder(type) ? result->condition.harmonicOrder : 1);

    result->count = result->inside = result->outside = result->missing = 0;
    QVector<NxDataPoint> points;
    points.reserve(int(info.numAggregates));
    for (unsigned k = 0; k < info.numAggregates; ++k) {
        Nx::NxWatchdogFeed::feed();
        SampleAvailability availability = SaNotAvailable;
        NxDataPoint point = m_trendElement->GetDatapointAtAggregation(info, k, meas, availability);
        if (availability != SaAvailable) {
            ++result->missing;
            continue;
        }
        const double average = point.average();
        ++result->count;
        // A value equal to a limit is inside: with limits 207 and 253 an average of 253.0 passes
        // and 253.1 is an issue. An unused limit is left out of the test, so its marker value
        // isn't compared.
        if ((hasMin && average < min) || (hasMax && average > max)) {
            ++result->outside;
            result->appendIssueToResult(point.timestamp(), 0.0, chan.chanIndex, QVariant(average), 0.0);
        } else {
            ++result->inside;
        }
        points.append(point);
    }

    const ConcatenationType method = GetConcatenationMethod(type);
    double unbalance = F_NA_VALUE;
    MeasurementType source = MeasNone;
    // This unbalance comes from the RMS of each phase over the whole recording, not from the
    // single unbalance points. It needs at least three phases and a source quantity; otherwise the
    // marker stays.
    if (IsMeasUnbIEEE(type) && GetConfigProfile().GetNumPhasesNotCountingAOrVNeutral() > 2 &&
        GetMeasForUnbIEEE(type, source)) {
        double rms[3];
        for (unsigned phase = 0; phase < 3; ++phase) {
            ChanMeas cm(ChanPhase1, source, 1);
            cm.SetPhaseNum0ToN(phase);
            double sum = 0;
            unsigned n = 0;
            for (unsigned k = 0; k < info.numAggregates; ++k) {
                SampleAvailability a = SaNotAvailable;
                const double v = m_trendElement->GetDatapointValueAtAggregation(info, k, cm, a);
                if (a == SaAvailable) {
                    sum += v * v;
                    ++n;
                }
            }
            // Only available values count: 3 and 4 give sqrt(25 / 2) = 3.54. A phase without data
            // gets the marker instead of a division by zero.
            rms[phase] = n == 0 ? F_NA_VALUE : std::sqrt(sum / n);
        }
        const unsigned perMil = CalculateUnbalanceIEEEPerMilDoubles(rms[0], rms[1], rms[2], unsigned(-1));
        if (perMil != unsigned(-1))
            unbalance = double(perMil);
    }

    list.append(sessionMonitoringEntry(47, QCoreApplication::translate("NxSessionMonitoring", "slow variation")));
    if (!sessionMonitoringIsHarmonicOnly(int(type))) {
        list.append(sessionMonitoringEntry(40, result->parameterText));
        if (hasNominal)
            list.append(sessionMonitoringEntry(31, nominal));
        if (hasMin)
            list.append(sessionMonitoringEntry(7, min));
        if (hasMax)
            list.append(sessionMonitoringEntry(6, max));
        list.append(sessionMonitoringEntry(24, info.numAggregates));
        // The condition holds per mil and the list shows percent, so 950 appears as 95.0.
        list.append(sessionMonitoringEntry(
            30, QString::number(double(float(result->condition.coveragePerMil) / 10.0f), 'f', 1)));
        // The whole includes missing aggregates. With 200 aggregates, 180 inside, 10 outside and
        // 10 missing the two shares read 90.0 and 5.0, so they need not add up to 100.
        list.append(sessionMonitoringEntry(44, sessionMonitoringShare(result->inside, info.numAggregates)));
        list.append(sessionMonitoringEntry(5, sessionMonitoringShare(result->outside, info.numAggregates)));
    }
    return CalculateMonitoringResultFromVals(result, method, points, unbalance);
}

// Reorders points and overwrites their values with the averages, so the caller can't use them as a
// time series afterwards.
int NxSessionMonitoring::CalculateMonitoringResultFromVals(NxMonitoringResult* result, ConcatenationType method,
                                                           QVector<NxDataPoint>& points, double unbalance)
{
    const unsigned n = result->count;
    const unsigned c = result->condition.coveragePerMil;
    if (n == 0 || points.isEmpty()) {
        result->shareInside = 0.0;
        result->minimum = result->maximum = result->average = F_NA_VALUE;
        result->upperValue = result->lowerValue = result->value95 = F_NA_VALUE;
        // Without a single value the row passes only if no coverage is asked for.
        result->passed = c == 0;
        return 0;
    }
    // The limits judge each point's aggregate; the statistics are of the same aggregates
    // (a point's value is only the first record of its period).
    for (NxDataPoint& p : points)
        p.setValue(p.average());
    const unsigned size = unsigned(points.size());
    if (size == 1) {
        const double v = points[0].value().toDouble();
        result->upperValue = result->lowerValue = result->value95 = v;
        result->average = result->minimum = result->maximum = v;
    } else {
        // The picks below, the minimum, the maximum and method 5 read by rank, so the points must
        // be in ascending order from here on.
        std::sort(points.begin(), points.end(), [](NxDataPoint const& a, NxDataPoint const& b) {
            return a.value().toDouble() < b.value().toDouble();
        });
        // Turns a rank into a value and clamps it to the ends. A coverage of 1000 with 150 points
        // asks for rank 150, which gives the last point, index 149.
        auto pick = [&points, size](double x) {
            if (x <= 0)
                return points[0].value().toDouble();
            const double i = std::trunc(x);
            return points[i >= double(size) ? int(size - 1) : int(i)].value().toDouble();
        };
        const double h = c / 1000.0;
        NxMonitoringCondition const& cond = result->condition;
        const bool low = cond.IsThreshMinUsed(), high = cond.IsThreshMaxUsed();
        // With both limits the part that may lie outside is split evenly between the two ends. For
        // 150 points and 950 per mil, g is 0.025: the lower value is index ceil(3.75) = 4, the
        // upper floor(146.25) = 146.
        if (low && high) {
            const double g = (1 - h) * 0.5;
            result->lowerValue = pick(std::ceil(size * g));
            result->upperValue = pick(std::floor(size * (1 - g)));
        } else if (low) {
            result->upperValue = F_NA_VALUE;
            // A single limit puts the whole allowance at its own end: 150 * 0.05 = 7.5 gives index
            // 8.
            result->lowerValue = pick(std::ceil(size * (1 - h)));
        } else if (high) {
            result->lowerValue = F_NA_VALUE;
            result->upperValue = pick(std::floor(size * h));
        }
        // Fixed at 95 percent whatever the coverage: 150 points give index floor(142.5) = 142.
        result->value95 = pick(std::floor(size * 0.95));
        // The average follows the way the quantity is combined over time: a plain mean, a root
        // mean square, a cube root of cubes or, for 5, the largest value, which is last after
        // sorting.
        switch (int(method)) {
        case 0: {
            double sum = 0;
            for (NxDataPoint const& p : points)
                sum += p.value().toDouble();
            result->average = sum / size;
            break;
        }
        case 1:
        case 2:
        case 3: result->average = CalculateRMS(points, int(size)); break;
        case 4: result->average = CalculateCubeRootCubed(points, int(size)); break;
        case 5: result->average = points[int(size - 1)].value().toDouble(); break;
        default:
            sessionMonitoringLog("invalid averaging property {}", int(method));
            result->average = F_NA_VALUE;
            break;
        }
        // A mean of ratios isn't the ratio of the whole recording, so the value worked out from
        // the phases takes its place; it's the marker when the phases gave none.
        if (IsMeasUnbIEEE(result->condition.measType))
            result->average = unbalance;
        result->minimum = points[0].value().toDouble();
        result->maximum = points[int(size - 1)].value().toDouble();
    }
    // Per mil of the aggregates that had a value, unlike the shares in the list. 180 inside of 190
    // gives 947.4 and fails a coverage of 950; a coverage of 0 passes whatever the share.
    result->shareInside = result->inside * 1000.0 / n;
    result->passed = c == 0 || result->shareInside >= c;
    return result->passed ? 0 : 1;
}

QString NxSessionMonitoring::GetSearchName() const
{
    return icpBaseName;
}

// A start document is loaded whole, and the stop document then adds just its stop conditions, so
// what the start settings gave otherwise remains. A stop document alone is loaded whole, and with
// neither the schedule keeps its initial state and the name.
void NxSessionMonitoring::LoadSearchSettingsFromJSON(bool hasStart, QJsonObject const& start, bool hasStop,
                                                     QJsonObject const& stop)
{
    m_schedule.Init();
    m_schedule.SetName(displayName);
    if (hasStart) {
        m_schedule.LoadFromJSON(start, 0);
        if (hasStop)
            m_schedule.LoadFromJSON_OnlyStopConditions(stop);
    } else if (hasStop) {
        m_schedule.LoadFromJSON(stop, 0);
    }
}

} // namespace NxMonit
