/*
 * Holds the outcome of a monitoring condition on one channel with the issues found, plus records
 * for dips, swells and rapid voltage changes. Issues are shared by counting: each list entry
 * stands for one share, taken in appendIssue or takeIssues and given back in dropIssues.
 * Exceedance issues also point back at one result; copying moves that link to the copy, so
 * dropIssues cuts it only where it still points here. updateError needs the nominal and the issues
 * in place before it runs.
 */
#include "Monitor/Results/nxmonitoringresult.h"

#include "Common/nxmonitconstants.h"
#include "Monitor/Dashboard/nxmonitoringexceedanceissue.h"
#include "Monitor/Dashboard/nxmonitoringharmthdissue.h"

#include <algorithm>
#include <cmath>

namespace NxMonit {

namespace {

bool resultIsHarmonicGroup(MeasurementType t)
{
    // Types listed here get an NxMonitoringHarmTHDIssue in appendIssueToResult; any other type, 46
    // for one, becomes an exceedance issue.
    static constexpr int harmonicGroup[] = {45, 47, 48, 50, 105, 107, 108, 110, 111, 113, 114, 116, 130, 132, 134};
    return std::find(std::begin(harmonicGroup), std::end(harmonicGroup), int(t)) != std::end(harmonicGroup);
}

NxMonitorDivisionType resultExceedanceDivision(MeasurementType t)
{
    switch (int(t)) {
    case 1:
        return DIV_FREQUENCY;
    case 21:
        return DIV_UNBALANCE;
    case 15:
    case 16:
        return DIV_FLICKER;
    default:
        return DIV_DIPS;
    }
}

QString resultChannelLabel(ChanIndexType channel)
{
    return channel <= 3 ? monitoringIssueChannelText(channel) : QStringLiteral("?");
}

} // namespace

// The nominal and the limits start as F_NA_VALUE, which is how updateError recognises a nominal
// that was never set.
NxMonitoringResult::NxMonitoringResult()
    : nominal(F_NA_VALUE), lowLimitRelative(F_NA_VALUE), lowLimit(F_NA_VALUE), highLimitRelative(F_NA_VALUE),
      highLimit(F_NA_VALUE)
{
    channel.GetFirstDisplayOrderedChan(ChanPhase1);
}

// A new field has to be added both to this list and to operator=, since each copies by hand. The
// issues are left to takeIssues in the body, because copying the bare pointers would add entries
// without shares.
NxMonitoringResult::NxMonitoringResult(NxMonitoringResult const& other)
    : condition(other.condition), included(other.included), channel(other.channel), parameterText(other.parameterText),
      outcomeText(other.outcomeText), count(other.count), inside(other.inside), outside(other.outside),
      missing(other.missing), minimum(other.minimum), maximum(other.maximum), average(other.average),
      upperValue(other.upperValue), lowerValue(other.lowerValue), value95(other.value95),
      shareInside(other.shareInside), nominal(other.nominal), lowLimitRelative(other.lowLimitRelative),
      lowLimit(other.lowLimit), highLimitRelative(other.highLimitRelative), highLimit(other.highLimit),
      aggregationSeconds(other.aggregationSeconds), passed(other.passed)
{
    takeIssues(other.m_issues);
}

NxMonitoringResult& NxMonitoringResult::operator=(NxMonitoringResult const& other)
{
    if (this == &other)
        return *this;
    QList<NxMonitoringIssue*> const previous = m_issues;
    condition = other.condition;
    included = other.included;
    channel = other.channel;
    parameterText = other.parameterText;
    outcomeText = other.outcomeText;
    count = other.count;
    inside = other.inside;
    outside = other.outside;
    missing = other.missing;
    minimum = other.minimum;
    maximum = other.maximum;
    average = other.average;
    upperValue = other.upperValue;
    lowerValue = other.lowerValue;
    value95 = other.value95;
    shareInside = other.shareInside;
    nominal = other.nominal;
    lowLimitRelative = other.lowLimitRelative;
    lowLimit = other.lowLimit;
    highLimitRelative = other.highLimitRelative;
    highLimit = other.highLimit;
    aggregationSeconds = other.aggregationSeconds;
    passed = other.passed;
    // Take the new shares before dropping the old: the lists may hold the same issues.
    takeIssues(other.m_issues);
    // dropIssues works on m_issues, so the old list is put back for the call and the new one
    // restored after it.
    QList<NxMonitoringIssue*> const taken = m_issues;
    m_issues = previous;
    dropIssues();
    m_issues = taken;
    return *this;
}

NxMonitoringResult::~NxMonitoringResult()
{
    dropIssues();
}

void NxMonitoringResult::takeIssues(QList<NxMonitoringIssue*> const& issues)
{
    // Overwrites the list without releasing anything: the caller must start with an empty list or
    // have saved the old one.
    m_issues = issues;
    for (NxMonitoringIssue* issue : m_issues) {
        issue->takeShare();
        if (auto* exceedance = dynamic_cast<NxMonitoringExceedanceIssue*>(issue))
            exceedance->relinkToResult(this);
    }
}

void NxMonitoringResult::dropIssues()
{
    QList<NxMonitoringIssue*> const issues = m_issues;
    m_issues.clear();
    for (NxMonitoringIssue* issue : issues) {
        // The issue may outlive this record in a model: leave it our values, not a pointer.
        if (auto* exceedance = dynamic_cast<NxMonitoringExceedanceIssue*>(issue);
            exceedance != nullptr && exceedance->linkedResult() == this)
            exceedance->detachFromResult();
        // Last in the loop body: once its share is gone, this record may no longer touch the
        // issue.
        NxMonitoringIssue::releaseShare(issue);
    }
}

bool NxMonitoringResult::GetMonitoringResultParams(ChanMeas& meas) const
{
    meas.chanIndex = channel.chanIndex;
    meas.measType = condition.measType;
    if (!DoesMeasHaveHarmonicOrder(condition.measType))
        return false;
    meas.nHarmonic = condition.harmonicOrder;
    return true;
}

unsigned NxMonitoringResult::GetMonitoringAggregationPeriodResult(unsigned defaultSeconds) const
{
    return condition.GetAggSeconds(defaultSeconds);
}

QString NxMonitoringResult::GetUnitsForResults() const
{
    return condition.GetMonitoringUnitsForResults();
}

bool NxMonitoringResult::IsConditionIncludedInMeasDisplay(QList<MeasurementType> const& types) const
{
    return types.contains(condition.measType);
}

bool NxMonitoringResult::IsConditionIncludedInMeasAndChanDisplay(QList<MeasurementType> const& types,
                                                                 bool const* kindShown, bool const* channelShown) const
{
    // Both arrays need four entries, 0 to 3. The range tests stand before the lookups, so an index
    // of 4 gives false without reading past them.
    return types.contains(condition.measType) && channel.kind <= 3 && kindShown[channel.kind] &&
           channel.chanIndex <= 3 && channelShown[channel.chanIndex];
}

bool NxMonitoringResult::GetHasNominal() const
{
    int const t = condition.measType;
    return condition.IsPercentDiff() && (t == 1 || t == 3 || t == 4);
}

bool NxMonitoringResult::GetHasThreshold() const
{
    // With a nominal, one non-zero limit is enough. Otherwise the limit must also be marked as
    // used: an unused maximum of 8 beside a used minimum of 0 gives false.
    if (GetHasNominal() && condition.IsPercentDiff())
        return condition.GetThreshMin() != 0 || condition.GetThreshMax() != 0;
    return (condition.IsThreshMinUsed() && condition.GetThreshMin() != 0) ||
           (condition.IsThreshMaxUsed() && condition.GetThreshMax() != 0);
}

int NxMonitoringResult::appendIssueToResult(NxTimeAndOffset time, double duration, ChanIndexType channelIndex,
                                            QVariant residual, double error)
{
    QString const label = resultChannelLabel(channelIndex);
    NxMonitoringIssue* issue = nullptr;
    // parameterText is handed over here, so it must be set before the first harmonic issue is
    // appended. A residual that cannot be converted counts as 0.0.
    if (resultIsHarmonicGroup(condition.measType))
        issue =
            new NxMonitoringHarmTHDIssue(this, time, duration, channelIndex, residual.toDouble(), parameterText, label);
    else
        issue = new NxMonitoringExceedanceIssue(this, resultExceedanceDivision(condition.measType), time, duration,
                                                channelIndex, residual.toDouble(), error, label);
    return appendIssue(issue);
}

int NxMonitoringResult::appendIssue(NxMonitoringIssue* issue)
{
    // A null issue only returns the current count. An issue listed twice holds two shares, which
    // matches the one release per entry in dropIssues.
    if (issue != nullptr) {
        issue->takeShare();
        m_issues.append(issue);
    }
    return m_issues.size();
}

void NxMonitoringResult::updateError()
{
    int const t = condition.measType;
    for (NxMonitoringIssue* issue : m_issues) {
        if (t == 21) {
            issue->setError(issue->residualValue());
        } else if (t == 1 || t == 2 || t == 4) {
            // Absolute limits leave no nominal: a deviation from it would mean nothing.
            if (nominal == F_NA_VALUE || nominal == 0.0)
                continue;
            // A percentage without sign: residual 207 against nominal 230 gives 10, and so does
            // 253.
            issue->setError(std::fabs((issue->residualValue() - nominal) / nominal) * 100.0);
        }
    }
}

void NxMonitoringDipsSwells::GetEndFromDuration(NxTimeAndOffset& endTime) const
{
    endTime = start;
    endTime.IncrementSecondsDouble(durationMs / 1000.0);
}

void NxMonitoringDipsSwells::Combine(NxMonitoringDipsSwells const& other, bool isDip)
{
    NxTimeAndOffset thisEnd;
    NxTimeAndOffset otherEnd;
    // Both ends are worked out before start moves, since GetEndFromDuration counts from start;
    // moving it first would shift this event's end too.
    GetEndFromDuration(thisEnd);
    other.GetEndFromDuration(otherEnd);
    if (start > other.start)
        start = other.start;
    if (isDip) {
        extreme = std::min(extreme, other.extreme);
        thresholdClass = std::min(thresholdClass, other.thresholdClass);
    } else {
        extreme = std::max(extreme, other.extreme);
        thresholdClass = std::max(thresholdClass, other.thresholdClass);
    }
    end = otherEnd > thisEnd ? otherEnd : thisEnd;
    // Spans both events and any gap between them: 0 to 100 ms joined with 60 to 140 ms lasts 140
    // ms, not the sum of 180.
    durationMs = start.GetDurationToMS(end);
}

int NxMonitoringRVCEvent::Init()
{
    // Sets the same values as the member defaults, so a used record can be filled again; the
    // return value is 0 in every case.
    phaseToNeutral = true;
    start.Init();
    end.Init();
    duration = 0.0;
    maxChange = 0;
    steadyStateChange = 0;
    return 0;
}

} // namespace NxMonit
