#include "Monitor/Params/nxmonitoringcondition.h"

#include "Monitor/Tools/nxjsonlabels.h"
#include "Monitor/Tools/nxjsonreader.h"
#include "Monitor/Tools/nxlogger.h"
#include "Monitor/Tools/nxmeasattributes.h"
#include "Monitor/Tools/pubnxlogger.h"

#include <QJsonValue>

#include <cstdlib>

namespace NxMonit {

namespace {

const QString tc_c_conditionClassName = QStringLiteral("NxMonitoringCondition");
const QString tc_c_conditionParamsClassName = QStringLiteral("NxMonitoringParams");

// Limit values above these are no limits a document can mean.
constexpr qint64 tc_c_conditionMaxLowLimit = 2000000000;
constexpr qint64 tc_c_conditionMaxHighLimit = 20000000;

bool conditionIsHarmonicType(MeasurementType t)
{
    return DoesMeasHaveHarmonicOrder(t);
}

bool conditionIsVoltageOrCurrent(MeasurementType t)
{
    return t >= 2 && t <= 4;
}

// Unit ids of the quantities whose limits are tenths of a percent.
bool conditionUnitIsAbsolutePercent(quint32 unitId)
{
    return unitId == 1407 || unitId == 1412 || unitId == 1413;
}

QJsonValue conditionValueOf(QJsonValue const& node)
{
    return node.toObject().value(QStringLiteral("Value"));
}

// The stored harmonic types of the labelled types 45 to 50, by the document's scale: columns
// "PercentF", "PercentR", absolute, "PercentIL".
const quint16 tc_c_conditionHarmonicTypes[6][4] = {
    {105, 111, 45, 195}, {106, 112, 46, 106}, {107, 113, 47, 107},
    {108, 114, 48, 108}, {109, 115, 49, 109}, {110, 116, 50, 110},
};
const char* const tc_c_conditionHarmonicScales[4] = {"PercentF", "PercentR", "Absolute", "PercentIL"};

QJsonObject conditionNode(QJsonValue const& v)
{
    return QJsonObject{{QStringLiteral("Value"), v}};
}

struct ConditionPeriodText {
    const char* text;
    unsigned seconds;
};

const ConditionPeriodText tc_c_conditionPeriods[] = {
    {"Default", 0}, {"1s", 1},       {"3s", 3},       {"5s", 5},       {"10s", 10},     {"20s", 20},
    {"30s", 30},    {"1min", 60},    {"2min", 120},   {"3min", 180},   {"4min", 240},   {"5min", 300},
    {"10min", 600}, {"12min", 720},  {"15min", 900},  {"20min", 1200}, {"30min", 1800}, {"1h", 3600},
    {"2h", 7200},
};

} // namespace

bool IsMonitoringPercentDiff(MeasurementType t, MonitoringRecAlarmPhaseTarget p, bool percent)
{
    if (t == 1)
        return percent;
    if (conditionIsVoltageOrCurrent(t))
        return p == PhaseTargetNeutral ? false : percent;
    return t == 15 || t == 16 || t == 21 || t == 130 || t == 132;
}

bool GetMonitoringUnitsAlwaysPercent(MeasurementType t)
{
    // The total interharmonic distortion of V is a percentage like that of U, whatever the
    // unit table files it under.
    const quint32 unit = GetBaseUnitsID(t);
    return unit == 606 || conditionUnitIsAbsolutePercent(unit) || t == 134;
}

bool GetMonitoringUnitsAreAbsolutePercent(MeasurementType t)
{
    return conditionUnitIsAbsolutePercent(GetBaseUnitsID(t)) || t == 134;
}

double GetMonitoringThreshold(bool percentDiff, int value, SIPrefixCode prefix, MeasurementType t)
{
    const double v = (percentDiff || GetMonitoringUnitsAlwaysPercent(t)) ? value / 10.0 : value / 1000.0;
    return v * GetPrefixCodeMultiplier(prefix);
}

bool IsMonitoringMinMax(MeasurementType t, MonitoringRecAlarmPhaseTarget p)
{
    if (t == 1 || (t >= 11 && t <= 13) || (t >= 36 && t <= 41))
        return true;
    if (conditionIsVoltageOrCurrent(t))
        return p != PhaseTargetNeutral;
    return false;
}

bool IsMonitoringMinOnly(MeasurementType t)
{
    return t == 42 || t == 43;
}

bool MonitoringParamHasPercentChoice(MeasurementType t, MonitoringRecAlarmPhaseTarget p)
{
    if (conditionIsHarmonicType(t))
        return false;
    if (t == 1)
        return true;
    if (t == 3 || t == 4)
        return p != PhaseTargetNeutral;
    return false;
}

bool IsMonitoringPercent(MeasurementType t, MonitoringRecAlarmPhaseTarget p, bool percent)
{
    if (conditionIsHarmonicType(t))
        return true;
    if (t == 1 || t == 36)
        return percent;
    if (conditionIsVoltageOrCurrent(t))
        return p == PhaseTargetNeutral ? false : percent;
    return t == 20 || t == 21 || t == 27 || (t >= 30 && t <= 32) || (t >= 102 && t <= 104) ||
           (t >= 130 && t <= 134);
}

bool MonitoringHasThresholdPrefix(MeasurementType t, MonitoringRecAlarmPhaseTarget p, bool percent)
{
    if (IsMonitoringPercent(t, p, percent) || t == MeasNone)
        return false;
    return GetMeasAlarmHasPrefixCodes(t);
}

bool IsMonitoringWithPhasesChoice(MeasurementType t)
{
    return GetNumChanIndexTypes(t, false) > 1;
}

int GetMonitoringStrIdPhaseTarget(MonitoringRecAlarmPhaseTarget p)
{
    if (p == PhaseTarget3L)
        return 6661;
    if (p == PhaseTargetNeutral)
        return 6654;
    NxLogger::instance()->info(tc_c_conditionParamsClassName, "invalid phase target {}", int(p));
    return 0;
}

QString GetMonitoringConditionString(NxMonitoringCondition const& condition, MonitoringConditionDescriptionType d,
                                     unsigned defaultSeconds)
{
    switch (d) {
    case ConditionDescriptionParam:
        return condition.GetParamStr();
    case ConditionDescriptionTarget:
        return condition.IsWithPhasesChoice() ? GetResourceString(GetMonitoringStrIdPhaseTarget(condition.phaseTarget))
                                              : QString();
    case ConditionDescriptionCoverage:
        return QString::number(condition.coveragePerMil / 10.0, 'f', 1);
    case ConditionDescriptionPeriod:
        return GetAggregationString(condition.GetAggSeconds(defaultSeconds));
    }
    NxLogger::instance()->info(tc_c_conditionParamsClassName, "invalid monitoring condition {}", int(d));
    return QString();
}

QString GetMonitoringParamString(MeasurementType t, bool withOrder, uchar order)
{
    QString s = GetBaseLabelOfMeasString(t);
    if (withOrder)
        s += QString::number(order);
    if (t == 45 || t == 48)
        s += QStringLiteral(" (A)");
    else if (t == 46 || t == 47 || t == 49 || t == 50)
        s += QStringLiteral(" (V)");
    else if ((t >= 105 && t <= 110) || (t >= 130 && t <= 134))
        s += QStringLiteral(" (%f)");
    else if (t >= 111 && t <= 116)
        s += QStringLiteral(" (%r)");
    return s;
}

unsigned GetNumSeconds0IsDefaultOfMonitoringParam(QString const& text)
{
    for (ConditionPeriodText const& p : tc_c_conditionPeriods)
        if (text == QLatin1String(p.text))
            return p.seconds;
    NxLogger::instance()->info(tc_c_conditionParamsClassName, "invalid Num Seconds Of MonitoringParam {}", text);
    return 0;
}

QString GetMonitoringParamPeriodText(unsigned seconds)
{
    for (ConditionPeriodText const& p : tc_c_conditionPeriods)
        if (p.seconds == seconds)
            return QLatin1String(p.text);
    return QLatin1String(tc_c_conditionPeriods[0].text);
}

QString GetMonitoringFormatedPercent(bool percentDiff, int perMil)
{
    if (!percentDiff) {
        NxLogger::instance()->info(tc_c_conditionParamsClassName, "invalid bIsPercentDiff {}", percentDiff);
        return QString();
    }
    const QString sign = perMil < 0 ? QStringLiteral("-") : perMil > 0 ? QStringLiteral("+") : QString();
    return QStringLiteral("%1%2").arg(sign, QString::number(std::llabs(qint64(perMil)) / 10.0, 'f', 1));
}

QString GetMonitoringUnits(MeasurementType t)
{
    return GetResourceString(int(GetBaseUnitsID(t)));
}

VUIPType GetMonitoringEvui(MeasurementType t, bool hasVNeutral)
{
    return GetVUIPOfMeas(t, hasVNeutral);
}

NxMonitoringCondition::NxMonitoringCondition()
{
    Init();
    NxLogger::instance()->appendLog(tc_c_conditionClassName);
}

void NxMonitoringCondition::Init()
{
    measType = MeasNone;
    phaseTarget = PhaseTarget3L;
    combinedPhases = false;
    harmonicOrder = 3;
    threshMax = 0;
    threshMin = 0;
    isPercent = false;
    coveragePerMil = 950;
    aggSeconds = 0;
    prefixMin = PrefixNone;
    prefixMax = PrefixNone;
    harmonicScale = 0;
}

bool NxMonitoringCondition::IsPercentDiff() const
{
    return IsMonitoringPercentDiff(measType, phaseTarget, isPercent);
}

double NxMonitoringCondition::GetThreshMin() const
{
    return GetMonitoringThreshold(IsPercentDiff(), threshMin, SIPrefixCode(prefixMin), measType);
}

double NxMonitoringCondition::GetThreshMax() const
{
    return GetMonitoringThreshold(IsPercentDiff(), threshMax, SIPrefixCode(prefixMax), measType);
}

bool NxMonitoringCondition::operator==(NxMonitoringCondition const& o) const
{
    return measType == o.measType && phaseTarget == o.phaseTarget && isPercent == o.isPercent &&
           threshMin == o.threshMin && prefixMin == o.prefixMin && threshMax == o.threshMax &&
           prefixMax == o.prefixMax && coveragePerMil == o.coveragePerMil && harmonicOrder == o.harmonicOrder &&
           aggSeconds == o.aggSeconds;
}

bool NxMonitoringCondition::IsHarmonic() const
{
    return conditionIsHarmonicType(measType);
}

QString NxMonitoringCondition::GetParamStr() const
{
    return GetMonitoringParamString(measType, IsHarmonic(), harmonicOrder);
}

bool NxMonitoringCondition::IsMinMax() const
{
    return IsMonitoringMinMax(measType, phaseTarget);
}

bool NxMonitoringCondition::IsMinOnly() const
{
    return IsMonitoringMinOnly(measType);
}

bool NxMonitoringCondition::IsThreshMinUsed() const
{
    return IsMinMax() || IsMinOnly();
}

bool NxMonitoringCondition::IsThreshMaxUsed() const
{
    return IsMinMax() || !IsMinOnly();
}

bool NxMonitoringCondition::HasPercentChoice() const
{
    return MonitoringParamHasPercentChoice(measType, phaseTarget);
}

QString NxMonitoringCondition::GetUnits() const
{
    return GetMonitoringUnits(measType);
}

bool NxMonitoringCondition::GetMonitoringUnitsAreAbsolutePercent() const
{
    return NxMonit::GetMonitoringUnitsAreAbsolutePercent(measType);
}

VUIPType NxMonitoringCondition::GetEvui(bool hasVNeutral) const
{
    return GetMonitoringEvui(measType, hasVNeutral);
}

bool NxMonitoringCondition::IsWithPhasesChoice() const
{
    return IsMonitoringWithPhasesChoice(measType);
}

QString NxMonitoringCondition::GetFormatedPercentMin() const
{
    return GetMonitoringFormatedPercent(IsPercentDiff(), threshMin);
}

QString NxMonitoringCondition::GetFormatedPercentMax() const
{
    return GetMonitoringFormatedPercent(IsPercentDiff(), threshMax);
}

bool NxMonitoringCondition::HasThresholdPrefix() const
{
    return MonitoringHasThresholdPrefix(measType, phaseTarget, isPercent);
}

void NxMonitoringCondition::CombineJSONFieldValues()
{
    const unsigned t = measType;
    if (t >= 27 && t <= 29) {
        measType = MeasurementType(t - 27 + 130);
        return;
    }
    if (t >= 45 && t <= 50) {
        if (harmonicScale <= 3)
            measType = MeasurementType(tc_c_conditionHarmonicTypes[t - 45][harmonicScale]);
        return;
    }
    const bool kept = (t >= 1 && t <= 4) || t == 15 || t == 16 || t == 21 || t == 31 || t == 32 || t == 36 ||
                      t == 38 || t == 41 || t == 42 || t == 102 || t == 103 || (t >= 130 && t <= 134) ||
                      t == MeasNone;
    if (kept)
        return;
    NxLogger::instance()->info(tc_c_conditionClassName, "invalid slow variation  type {}", t);
    measType = MeasNone;
}

void NxMonitoringCondition::MakeConsistent()
{
    if (!IsPercentDiff())
        isPercent = false;
    if (!IsHarmonic())
        harmonicOrder = 3;
    if (!HasThresholdPrefix())
        prefixMin = prefixMax = PrefixNone;
    if (!IsThreshMinUsed()) {
        threshMin = 0;
        prefixMin = PrefixNone;
    }
    if (!IsThreshMaxUsed()) {
        threshMax = 0;
        prefixMax = PrefixNone;
    }
    if (!IsWithPhasesChoice())
        phaseTarget = PhaseTarget3L;
}

void NxMonitoringCondition::LoadFromJSON(QJsonObject const& obj)
{
    Init();
    bool hasLow = false;
    bool hasHigh = false;
    double low = 0;
    double high = 0;
    NxLogger* log = NxLogger::instance();
    for (auto it = obj.constBegin(); it != obj.constEnd(); ++it) {
        const QString key = it.key();
        const QJsonObject o = it.value().toObject();
        const QJsonValue value = conditionValueOf(it.value());
        if (key == QLatin1String("SlowVariationType")) {
            measType = GetMonitoringMeasTypeFromJSONString(value.toString());
        } else if (key == QLatin1String("HarmonicOrder")) {
            const quint64 v = NxJsonReader::GetJSON_Value_UINT(o);
            if (v <= 63)
                harmonicOrder = quint8(v);
        } else if (key == QLatin1String("HarmonicScale")) {
            const QString s = value.toString();
            harmonicScale = s == QLatin1String("PercentR")    ? 1
                            : s == QLatin1String("PercentF")  ? 0
                            : s == QLatin1String("PercentIL") ? 3
                                                              : 2;
        } else if (key == QLatin1String("Period")) {
            aggSeconds = quint16(GetNumSeconds0IsDefaultOfMonitoringParam(value.toString()));
        } else if (key == QLatin1String("Targets")) {
            const QString s = value.toString();
            if (s == QLatin1String("3L")) {
                phaseTarget = PhaseTarget3L;
            } else if (s == QLatin1String("N")) {
                phaseTarget = PhaseTargetNeutral;
            } else {
                log->info(tc_c_conditionClassName, "invalid phase target {}", s);
                phaseTarget = PhaseTarget3L;
            }
        } else if (key == QLatin1String("CombinedPhases")) {
            combinedPhases = value.toBool();
        } else if (key == QLatin1String("PercentOfNominal")) {
            isPercent = value.toBool();
        } else if (key == QLatin1String("PerMilBelowNominal") || key == QLatin1String("PercentBelowNominal")) {
            const quint64 v = NxJsonReader::GetJSON_Value_UINT(o);
            threshMin = -qint32(v);
            if (v > 1000) {
                log->info(tc_c_conditionClassName, "invalid PerMilBelowNominal {}", threshMin);
                threshMin = 0;
            }
        } else if (key == QLatin1String("PerMilAboveNominal") || key == QLatin1String("PercentAboveNominal")) {
            const quint64 v = NxJsonReader::GetJSON_Value_UINT(o);
            threshMax = qint32(v);
            if (v > 1000) {
                log->info(tc_c_conditionClassName, "invalid PerMilAboveNominal {}", threshMax);
                threshMax = 0;
            }
        } else if (key == QLatin1String("LowLimit")) {
            hasLow = true;
            low = NxJsonReader::GetJSON_ValueFromStringOrInt(o);
        } else if (key == QLatin1String("HighLimit")) {
            hasHigh = true;
            high = NxJsonReader::GetJSON_ValueFromStringOrInt(o);
        } else if (key == QLatin1String("LowLimitPrefix") || key == QLatin1String("HighLimitPrefix")) {
            const bool isLow = key == QLatin1String("LowLimitPrefix");
            SIPrefixCode code = NxJsonReader::GetPrefixCodeFromJSONString(value.toString());
            if (code != PrefixNone && code != PrefixKilo) {
                log->info(tc_c_conditionClassName, isLow ? "invalid LowLimitPrefix {}" : "invalid HighLimitPrefix {}",
                          int(code));
                code = PrefixNone;
            }
            (isLow ? prefixMin : prefixMax) = quint8(code);
        } else if (key == QLatin1String("PerMilOfAggPeriods") || key == QLatin1String("PercentOfAggPeriods")) {
            const quint64 v = NxJsonReader::GetJSON_Value_UINT(o);
            coveragePerMil = v <= 1000 ? quint16(v) : 950;
        }
    }
    CombineJSONFieldValues();
    const double f = GetMonitoringUnitsAreAbsolutePercent() ? 10 : 1000;
    if (!isPercent && hasLow) {
        const int v = GetRoundedIntFromFloatNoAssert(low * f);
        threshMin = v;
        if (v < 0 || v > tc_c_conditionMaxLowLimit) {
            log->info(tc_c_conditionClassName, "invalid LowLimit {}", v);
            threshMin = 0;
        }
    }
    if (!isPercent && hasHigh) {
        const int v = GetRoundedIntFromFloatNoAssert(high * f);
        threshMax = v;
        if (v < 0 || v > tc_c_conditionMaxHighLimit) {
            log->info(tc_c_conditionClassName, "invalid HighLimit {}", v);
            threshMax = 0;
        }
    }
}

QJsonObject NxMonitoringCondition::SaveToJSON() const
{
    // The document names a stored harmonic type by its labelled type and a scale.
    unsigned labelled = measType;
    int scale = -1;
    for (int row = 0; row < 6 && scale < 0; ++row)
        for (int col = 0; col < 4 && scale < 0; ++col)
            if (tc_c_conditionHarmonicTypes[row][col] == measType) {
                labelled = unsigned(45 + row);
                scale = col;
            }
    QJsonObject obj;
    obj.insert(QStringLiteral("SlowVariationType"),
               conditionNode(measType == MeasNone ? QStringLiteral("-")
                                                  : GetAlarmMeasTypeJSONString(MeasurementType(labelled))));
    if (measType == MeasNone)
        return obj;
    if (scale >= 0) {
        obj.insert(QStringLiteral("HarmonicScale"), conditionNode(QLatin1String(tc_c_conditionHarmonicScales[scale])));
        obj.insert(QStringLiteral("HarmonicOrder"), conditionNode(int(harmonicOrder)));
    }
    obj.insert(QStringLiteral("Period"), conditionNode(GetMonitoringParamPeriodText(aggSeconds)));
    obj.insert(QStringLiteral("Targets"),
               conditionNode(phaseTarget == PhaseTargetNeutral ? QStringLiteral("N") : QStringLiteral("3L")));
    obj.insert(QStringLiteral("CombinedPhases"), conditionNode(combinedPhases));
    obj.insert(QStringLiteral("PercentOfNominal"), conditionNode(isPercent));
    obj.insert(QStringLiteral("PerMilOfAggPeriods"), conditionNode(int(coveragePerMil)));
    if (isPercent) {
        // The reader takes the low limit as a distance below the nominal.
        obj.insert(QStringLiteral("PerMilBelowNominal"), conditionNode(-threshMin));
        obj.insert(QStringLiteral("PerMilAboveNominal"), conditionNode(threshMax));
        return obj;
    }
    const double f = GetMonitoringUnitsAreAbsolutePercent() ? 10 : 1000;
    obj.insert(QStringLiteral("LowLimit"), conditionNode(threshMin / f));
    obj.insert(QStringLiteral("HighLimit"), conditionNode(threshMax / f));
    if (HasThresholdPrefix()) {
        obj.insert(QStringLiteral("LowLimitPrefix"),
                   conditionNode(NxJsonReader::GetJSONStringFromPrefix(SIPrefixCode(prefixMin))));
        obj.insert(QStringLiteral("HighLimitPrefix"),
                   conditionNode(NxJsonReader::GetJSONStringFromPrefix(SIPrefixCode(prefixMax))));
    }
    return obj;
}

} // namespace NxMonit
