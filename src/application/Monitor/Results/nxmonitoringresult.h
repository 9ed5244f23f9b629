#pragma once

#include "Monitor/Params/nxmonitoringcondition.h"
#include "Monitor/Tools/nxtimeandoffset.h"
#include "Monitor/Tools/nxzeltor3helperfunctions.h"

#include <QList>
#include <QString>
#include <QVariant>

namespace NxMonit {

class NxMonitoringIssue;

// The outcome of one slow-variation condition on one channel of a recorded session: counts,
// statistics, limits as applied and one issue per value outside them. Holds a share of each
// issue; a copy takes shares of its own and takes over the issues' link to their result.
class NxMonitoringResult {
public:
    NxMonitoringResult();
    NxMonitoringResult(NxMonitoringResult const& other);
    NxMonitoringResult& operator=(NxMonitoringResult const& other);
    ~NxMonitoringResult();

    // The channel and quantity (and the order when the quantity has one: returns true).
    bool GetMonitoringResultParams(ChanMeas& meas) const;
    unsigned GetMonitoringAggregationPeriodResult(unsigned defaultSeconds) const;
    QString GetUnitsForResults() const;
    bool IsConditionIncludedInMeasDisplay(QList<MeasurementType> const& types) const;
    bool IsConditionIncludedInMeasAndChanDisplay(QList<MeasurementType> const& types, bool const* kindShown,
                                                 bool const* channelShown) const;
    bool GetHasNominal() const;
    bool GetHasThreshold() const;

    // A harmonic or THD issue for the harmonic quantities, an exceedance issue otherwise.
    // Returns the number of issues.
    int appendIssueToResult(NxTimeAndOffset time, double duration, ChanIndexType channel, QVariant residual,
                            double error);
    // Lists an issue made elsewhere and takes a share of it; returns the number of issues.
    int appendIssue(NxMonitoringIssue* issue);
    // The error of each issue from its residual and the nominal (the unbalance itself for
    // unbalance); left as given for other quantities and without a usable nominal.
    void updateError();
    QList<NxMonitoringIssue*> issues() const { return m_issues; }

    NxMonitoringCondition condition;
    bool included = false;
    ChanVUI channel;
    QString parameterText;
    QString outcomeText;
    quint32 count = 0;
    quint32 inside = 0;
    quint32 outside = 0;
    quint32 missing = 0;
    double minimum = 0.0;
    double maximum = 0.0;
    double average = 0.0;
    double upperValue = 0.0;
    double lowerValue = 0.0;
    double value95 = 0.0;
    double shareInside = 0.0; // per mil
    double nominal;
    double lowLimitRelative;
    double lowLimit;
    double highLimitRelative;
    double highLimit;
    quint32 aggregationSeconds = 0;
    bool passed = false;

private:
    void takeIssues(QList<NxMonitoringIssue*> const& issues);
    void dropIssues();

    QList<NxMonitoringIssue*> m_issues;
};

// One dip or swell, possibly combined over phases.
class NxMonitoringDipsSwells {
public:
    void GetEndFromDuration(NxTimeAndOffset& end) const;
    // Merges other: earliest start, latest end, the deeper (dip) or higher (swell) extreme
    // with its class. Channel and kind stay.
    void Combine(NxMonitoringDipsSwells const& other, bool isDip);

    bool phaseToNeutral = true;
    NxTimeAndOffset start;
    quint64 durationMs = 0;
    NxTimeAndOffset end;
    quint32 extreme = 0; // per mil of the nominal voltage
    quint32 channel = 0;
    quint32 thresholdClass = 0;
};

// One rapid voltage change.
class NxMonitoringRVCEvent {
public:
    NxMonitoringRVCEvent() = default;
    int Init();

    bool phaseToNeutral = true;
    NxTimeAndOffset start;
    NxTimeAndOffset end;
    double duration = 0.0; // seconds
    quint32 maxChange = 0; // per mil of the nominal voltage
    quint32 steadyStateChange = 0;
};

} // namespace NxMonit
