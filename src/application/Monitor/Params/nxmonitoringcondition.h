#pragma once

#include "Monitor/Tools/nxzeltor3helperfunctions.h"

#include <QJsonObject>
#include <QString>
#include <QtGlobal>

namespace NxMonit {

// The phases a condition judges: the three lines ("3L") or the neutral ("N").
enum MonitoringRecAlarmPhaseTarget : int {
    PhaseTarget3L = 0,
    PhaseTargetNeutral = 1,
};

// The columns of a condition's description on the report screens.
enum MonitoringConditionDescriptionType : int {
    ConditionDescriptionParam = 0,
    ConditionDescriptionTarget = 1,
    ConditionDescriptionCoverage = 2,
    ConditionDescriptionPeriod = 3,
};

// One slow-variation condition of a monitoring report: the quantity, the phases, a low and a
// high limit and the share of aggregation periods that must stay inside them. Limits relative
// to a nominal are per mil of it, percentages in tenths of a percent, anything else in
// thousandths of the unit times the limit's SI prefix. A plain value, copied into results.
class NxMonitoringCondition {
public:
    NxMonitoringCondition();

    void Init();

    bool IsPercentDiff() const;
    double GetThreshMin() const;
    double GetThreshMax() const;
    // combinedPhases and harmonicScale are not compared.
    bool operator==(NxMonitoringCondition const& other) const;
    bool operator!=(NxMonitoringCondition const& other) const { return !(*this == other); }
    bool IsHarmonic() const;
    QString GetParamStr() const;
    bool IsMinMax() const;
    bool IsMinOnly() const;
    bool IsThreshMinUsed() const;
    bool IsThreshMaxUsed() const;
    bool HasPercentChoice() const;
    QString GetUnits() const;
    QString GetMonitoringUnitsForResults() const { return GetUnits(); }
    bool GetMonitoringUnitsAreAbsolutePercent() const;
    VUIPType GetEvui(bool hasVNeutral) const;
    bool IsWithPhasesChoice() const;
    QString GetFormatedPercentMin() const;
    QString GetFormatedPercentMax() const;
    bool HasThresholdPrefix() const;
    unsigned GetAggSeconds(unsigned defaultSeconds) const { return aggSeconds != 0 ? aggSeconds : defaultSeconds; }

    // The document's quantity and harmonic scale into the stored quantity; a quantity that
    // cannot be a slow variation becomes the empty slot.
    void CombineJSONFieldValues();
    // Clears what the quantity does not use.
    void MakeConsistent();
    // One "SlowVariationNum<n>" object of a profile document.
    void LoadFromJSON(QJsonObject const& obj);
    // The object LoadFromJSON reads back into this condition, for a consistent condition.
    QJsonObject SaveToJSON() const;

    MeasurementType measType;
    MonitoringRecAlarmPhaseTarget phaseTarget;
    bool combinedPhases;
    quint8 harmonicOrder;
    qint32 threshMax;
    qint32 threshMin;
    bool isPercent;
    quint16 coveragePerMil;
    quint16 aggSeconds;
    quint8 prefixMin; // SIPrefixCode
    quint8 prefixMax; // SIPrefixCode
    quint32 harmonicScale;
};

bool IsMonitoringPercentDiff(MeasurementType t, MonitoringRecAlarmPhaseTarget p, bool percent);
bool GetMonitoringUnitsAlwaysPercent(MeasurementType t);
bool GetMonitoringUnitsAreAbsolutePercent(MeasurementType t);
double GetMonitoringThreshold(bool percentDiff, int value, SIPrefixCode prefix, MeasurementType t);
bool IsMonitoringMinMax(MeasurementType t, MonitoringRecAlarmPhaseTarget p);
bool IsMonitoringMinOnly(MeasurementType t);
bool MonitoringParamHasPercentChoice(MeasurementType t, MonitoringRecAlarmPhaseTarget p);
bool IsMonitoringPercent(MeasurementType t, MonitoringRecAlarmPhaseTarget p, bool percent);
bool MonitoringHasThresholdPrefix(MeasurementType t, MonitoringRecAlarmPhaseTarget p, bool percent);
bool IsMonitoringWithPhasesChoice(MeasurementType t);
// Resource text id of the target, 0 (logged) for an unknown one.
int GetMonitoringStrIdPhaseTarget(MonitoringRecAlarmPhaseTarget p);
QString GetMonitoringConditionString(NxMonitoringCondition const& condition, MonitoringConditionDescriptionType d,
                                     unsigned defaultSeconds);
QString GetMonitoringParamString(MeasurementType t, bool withOrder, uchar order);
// A period text in seconds, 0 for "Default" and (logged) for an unknown text.
unsigned GetNumSeconds0IsDefaultOfMonitoringParam(QString const& text);
// The period text GetNumSeconds0IsDefaultOfMonitoringParam reads as these seconds; "Default"
// for 0 and for seconds no text names.
QString GetMonitoringParamPeriodText(unsigned seconds);
// "-10.0", "+4.0", "0.0"; empty (logged) when the limit is not relative to a nominal.
QString GetMonitoringFormatedPercent(bool percentDiff, int perMil);
QString GetMonitoringUnits(MeasurementType t);
VUIPType GetMonitoringEvui(MeasurementType t, bool hasVNeutral);

} // namespace NxMonit
