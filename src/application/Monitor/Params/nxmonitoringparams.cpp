#include "Monitor/Params/nxmonitoringparams.h"

#include "Monitor/Params/nxmonitoringdipsswellsparams.h"
#include "Monitor/Params/nxmonitoringharmoniclimits.h"
#include "Monitor/Params/nxmonitoringsupplyinterruptionsparams.h"
#include "Monitor/Profile/nxconfigfullprofile.h"
#include "Monitor/Tools/nxjsonreader.h"
#include "Monitor/Tools/nxlogger.h"
#include "Monitor/Tools/nxmonittools.h"
#include "Monitor/Tools/pubnxlogger.h"

#include <QJsonValue>
#include <QRegularExpression>

#include <cmath>

namespace NxMonit {

namespace {

const QString tc_c_paramsClassName = QStringLiteral("NxMonitoringParams");

constexpr quint32 tc_c_paramsMaxNominal = 650000;

QJsonValue paramsValueOf(QJsonValue const& node)
{
    return node.toObject().value(QStringLiteral("Value"));
}

// A whole number of a setting node; 0 when it is none.
qint64 paramsWholeValue(QJsonValue const& node)
{
    const QJsonValue v = paramsValueOf(node);
    if (!v.isDouble())
        return 0;
    return GetRoundedInt64FromFloat(v.toDouble());
}

// One default condition, made consistent once written.
void paramsWriteCondition(NxMonitoringCondition& c, unsigned type, qint32 low, qint32 high, quint16 coverage,
                          quint16 seconds, bool combined)
{
    c.Init();
    c.measType = MeasurementType(type);
    c.isPercent = true;
    c.threshMin = low;
    c.threshMax = high;
    c.coveragePerMil = coverage;
    c.aggSeconds = seconds;
    c.combinedPhases = combined;
    c.MakeConsistent();
}

// The limit table value in hundredths of a percent, the rule's value worked out.
quint32 paramsHarmonicHundredths(quint32 limit, unsigned order)
{
    if (limit != HARMONIC_LIMIT_BY_RULE)
        return limit;
    const double percent = 2.27 * 17 / order - 0.27;
    const int v = GetRoundedIntFromFloat(percent * 100);
    return v < 0 ? 0u : quint32(v);
}

void paramsDefaultConditions(MonitoringReportType report, bool withUnbalance, bool useV, unsigned nominal,
                             NxMonitoringCondition* table, NxMonitoringParams const& params)
{
    const bool iec = report == IEC62749;
    const unsigned tv = useV ? 4 : 3;
    bool medium = false;
    bool high = false;
    GetVoltageLevel(report == EN50160, nominal, medium, high);
    // EN 50160 holds a medium-voltage supply to 99 % of its 10-minute values within +-10 % of
    // the declared voltage and all of them within +-15 %; low voltage to 95 % within +-10 %
    // and all within -15 % / +10 %.
    const bool mediumSupply = report == EN50160 && medium;
    uchar i = 0;
    paramsWriteCondition(table[i++], 1, -10, 10, 995, 10, false);
    paramsWriteCondition(table[i++], 1, -60, 40, 1000, 10, false);
    paramsWriteCondition(table[i++], tv, -100, 100, mediumSupply ? 990 : 950, 0, iec);
    paramsWriteCondition(table[i++], tv, -150, mediumSupply ? 150 : 100, 1000, 0, iec);
    paramsWriteCondition(table[i++], 16, 0, 1000, 950, 0, iec);
    if (withUnbalance)
        paramsWriteCondition(table[i++], 21, 0, 20, 950, 0, false);
    paramsWriteCondition(table[i++], useV ? 132 : 131, 0, 80, 950, 0, iec);
    paramsWriteCondition(table[i++], useV ? 134 : 133, 0, 80, 950, 0, iec);
    params.AddHarmonicsToConditions(report, medium, high, false, MeasurementType(useV ? 107 : 106), table, i);
    params.AddHarmonicsToConditions(report, medium, high, false, MeasurementType(useV ? 110 : 109), table, i);
}

} // namespace

NxMonitoringParams::NxMonitoringParams(NxConfigFullProfile* profile, QObject* parent)
    : QObject(parent), m_profile(profile), m_supplyInterruptions(new NxMonitoringSupplyInterruptionsParams),
      m_dips(new NxMonitoringDipsSwellsParams(true)), m_swells(new NxMonitoringDipsSwellsParams(false))
{
    Init(m_reportType, true);
    SetMonitoringSettingsToDefault(m_reportType, true, m_nominalV_V, true, true, true);
    NxLogger::instance()->appendLog(tc_c_paramsClassName);
}

NxMonitoringParams::~NxMonitoringParams()
{
    delete m_supplyInterruptions;
    delete m_dips;
    delete m_swells;
}

NxMonitoringParams& NxMonitoringParams::operator=(NxMonitoringParams const& other)
{
    if (this == &other)
        return *this;
    m_reportType = other.m_reportType;
    m_nominalV_V = other.m_nominalV_V;
    m_nominalU_V = other.m_nominalU_V;
    m_maxHarmonicForTHD = other.m_maxHarmonicForTHD;
    m_defaultAggregationPeriodS = other.m_defaultAggregationPeriodS;
    m_enableDips = other.m_enableDips;
    m_enableSwells = other.m_enableSwells;
    m_enableInterrupts = other.m_enableInterrupts;
    m_enableRVC = other.m_enableRVC;
    m_enableTransients = other.m_enableTransients;
    m_supplyInterruptions->CopyFrom(other.m_supplyInterruptions);
    m_dips->CopyFrom(other.m_dips);
    m_swells->CopyFrom(other.m_swells);
    for (unsigned i = 0; i < NUM_CONDITIONS; ++i)
        m_conditions[i] = other.m_conditions[i];
    m_profile = other.m_profile;
    return *this;
}

bool NxMonitoringParams::GetNominal(NxMonitoringCondition const& c, double& nominal) const
{
    if (!c.IsPercentDiff())
        return false;
    return GetNominal(c.measType, nominal);
}

bool NxMonitoringParams::GetNominal(MeasurementType t, double& nominal) const
{
    switch (t) {
    case MeasFrequency: nominal = GetNominalFreq_Hz(); return true;
    case MeasUrms: nominal = m_nominalU_V; return true;
    case MeasVrms: nominal = m_nominalV_V; return true;
    default: return false;
    }
}

bool NxMonitoringParams::IsNominalValueUsed(NxMonitoringCondition const& c, double& nominal, double& low,
                                            double& high) const
{
    if (!GetNominal(c, nominal))
        return false;
    if (c.IsThreshMinUsed())
        low = (c.GetThreshMin() / 100 + 1) * nominal;
    if (c.IsThreshMaxUsed())
        high = (c.GetThreshMax() / 100 + 1) * nominal;
    return true;
}

void NxMonitoringParams::Init(MonitoringReportType report, bool /*is50Hz*/)
{
    for (NxMonitoringCondition& c : m_conditions)
        c.Init();
    m_reportType = report;
    m_nominalV_V = 230;
    m_nominalU_V = 398;
    m_defaultAggregationPeriodS = 600;
    if (report == PowerReport) {
        setInclusion(false);
        m_maxHarmonicForTHD = 40;
        return;
    }
    setInclusion(true);
    m_supplyInterruptions->Init();
    m_dips->Init();
    m_swells->Init();
    m_maxHarmonicForTHD = report == IEC62749 ? 50 : 40;
}

void NxMonitoringParams::SetMonitoringSettingsToDefault(MonitoringReportType report, bool useV, unsigned nominal,
                                                        bool /*unused*/, bool spareFlag, bool withUnbalance)
{
    LoadDefaultExceedances(report, spareFlag, withUnbalance, useV, nominal, m_conditions);
    m_supplyInterruptions->LoadDefaults(report);
    m_dips->LoadDefaults(report);
    m_swells->LoadDefaults(report);
    setInclusion(report != PowerReport);
}

void NxMonitoringParams::LoadDefaultExceedances(MonitoringReportType report, bool spareFlag, bool withUnbalance,
                                                bool useV, unsigned nominal, NxMonitoringCondition* table) const
{
    for (unsigned i = 0; i < NUM_CONDITIONS; ++i)
        table[i].Init();
    switch (report) {
    case EN50160: LoadDefaultExceedancesForEN50160(spareFlag, withUnbalance, useV, nominal, table); break;
    case IEC62749: LoadDefaultExceedancesForIEC62749(spareFlag, withUnbalance, useV, nominal, table); break;
    case PowerReport: LoadDefaultExceedancesForPowerReport(table); break;
    default: break;
    }
}

void NxMonitoringParams::LoadDefaultExceedancesForEN50160(bool, bool withUnbalance, bool useV, unsigned nominal,
                                                          NxMonitoringCondition* table) const
{
    paramsDefaultConditions(EN50160, withUnbalance, useV, nominal, table, *this);
}

void NxMonitoringParams::LoadDefaultExceedancesForIEC62749(bool, bool withUnbalance, bool useV, unsigned nominal,
                                                           NxMonitoringCondition* table) const
{
    paramsDefaultConditions(IEC62749, withUnbalance, useV, nominal, table, *this);
}

void NxMonitoringParams::LoadDefaultExceedancesForPowerReport(NxMonitoringCondition*) const {}

void NxMonitoringParams::AddHarmonicsToConditions(MonitoringReportType report, bool medium, bool high, bool,
                                                  MeasurementType t, NxMonitoringCondition* conditions,
                                                  uchar& index) const
{
    const quint32* limits = nullptr;
    unsigned first = 2;
    unsigned last = 25;
    if (IsMeasInterharmonic(t)) {
        limits = tc_c_interharmonicLimits;
        if (report == EN50160) {
            first = 1;
        } else if (report == IEC62749) {
            first = 1;
            last = 50;
        }
    } else if (report == EN50160) {
        limits = high ? tc_c_harmonicLimitsEN50160High
                      : medium ? tc_c_harmonicLimitsEN50160Medium : tc_c_harmonicLimitsEN50160Low;
    } else if (report == IEC62749) {
        limits = high ? tc_c_harmonicLimitsIEC62749High : tc_c_harmonicLimitsIEC62749MediumLow;
        last = 50;
    } else {
        return;
    }
    for (unsigned h = first; h <= last; ++h)
        AddHarmonicToConditions(limits[h], conditions, t, report, index, h);
}

void NxMonitoringParams::AddHarmonicToConditions(quint32 limit, NxMonitoringCondition* conditions, MeasurementType t,
                                                 MonitoringReportType report, uchar& index, unsigned order) const
{
    if (index >= NUM_CONDITIONS)
        return;
    NxMonitoringCondition& c = conditions[index];
    c.Init();
    c.measType = t;
    c.harmonicOrder = quint8(order);
    c.combinedPhases = report == IEC62749;
    c.isPercent = true;
    // Hundredths of a percent to tenths, halves up.
    c.threshMax = qint32((paramsHarmonicHundredths(limit, order) + 5) / 10);
    c.MakeConsistent();
    ++index;
}

NxMonitoringCondition* NxMonitoringParams::GetCondition(unsigned i)
{
    return i < NUM_CONDITIONS ? &m_conditions[i] : nullptr;
}

NxMonitoringCondition const* NxMonitoringParams::GetCondition(unsigned i) const
{
    return i < NUM_CONDITIONS ? &m_conditions[i] : nullptr;
}

unsigned NxMonitoringParams::GetNumDipsDurations() const
{
    return m_dips->GetNumDurations();
}

unsigned NxMonitoringParams::GetNumSwellsDurations() const
{
    return m_swells->GetNumDurations();
}

unsigned NxMonitoringParams::GetNumDipsLimits() const
{
    return m_dips->GetNumThresholds();
}

unsigned NxMonitoringParams::GetNumSwellsLimits() const
{
    return m_swells->GetNumThresholds();
}

unsigned NxMonitoringParams::getDipsHysteresis() const
{
    return GetHysteresisPerMilFromAlarmHysteresisEnum(m_dips->GetHysteresisEnum()) / 10;
}

unsigned NxMonitoringParams::getSwellHysteresis() const
{
    return GetHysteresisPerMilFromAlarmHysteresisEnum(m_swells->GetHysteresisEnum()) / 10;
}

unsigned NxMonitoringParams::GetInterruptThreshold() const
{
    return m_flaggingConfig.GetInterruptThresholdPerMil() / 10;
}

unsigned NxMonitoringParams::GetRVCThreshold() const
{
    return m_flaggingConfig.GetRVCThresholdPerMil() / 10;
}

unsigned NxMonitoringParams::GetNominalFreq_Hz() const
{
    return m_profile != nullptr ? unsigned(m_profile->GetNominalFreq_Hz()) : 50u;
}

bool NxMonitoringParams::GetNominalFrequency50Else60() const
{
    return GetNominalFreq_Hz() == 50;
}

void NxMonitoringParams::SetNominalFrequency(bool is50)
{
    if (m_profile != nullptr)
        m_profile->SetNominalFreq(is50);
}

QString NxMonitoringParams::GetName() const
{
    return m_profile != nullptr ? m_profile->GetMonitoringName().title : QString();
}

void NxMonitoringParams::SetName(QString const& name)
{
    if (m_profile != nullptr)
        m_profile->GetMonitoringNameNonConst().title = name;
}

void NxMonitoringParams::SetNominals(unsigned freqHz, bool isV, unsigned voltage)
{
    SetNominalFrequency(freqHz == 50);
    if (isV) {
        m_nominalV_V = voltage;
        m_nominalU_V = GetUNominalFromV(voltage);
    } else {
        m_nominalU_V = voltage;
        m_nominalV_V = GetVNominalFromU(voltage);
    }
    if (m_profile != nullptr) {
        m_profile->GetNominalsNonConst().SetNominalVoltageV(m_nominalV_V);
        m_profile->GetNominalsNonConst().SetNominalVoltageU(m_nominalU_V);
    }
}

void NxMonitoringParams::SetFrom(MonitoringReportType report, QString const& name, unsigned periodS, unsigned freqHz,
                                 bool isV, unsigned voltage, unsigned maxHarmonic)
{
    m_reportType = report;
    SetName(name);
    SetNominals(freqHz, isV, voltage);
    m_maxHarmonicForTHD = maxHarmonic;
    m_defaultAggregationPeriodS = periodS;
}

unsigned NxMonitoringParams::GetMaxHarmonicInUse(bool forV, unsigned& maxHarmonic, unsigned& maxInterharmonic) const
{
    maxHarmonic = m_maxHarmonicForTHD;
    maxInterharmonic = 0;
    for (NxMonitoringCondition const& c : m_conditions) {
        const unsigned t = c.measType;
        const bool harmonic = forV ? (t == 47 || t == 107) : (t == 46 || t == 106);
        const bool interharmonic = forV ? (t == 50 || t == 110) : (t == 49 || t == 109);
        if (harmonic && c.harmonicOrder > maxHarmonic)
            maxHarmonic = c.harmonicOrder;
        if (interharmonic && c.harmonicOrder > maxInterharmonic)
            maxInterharmonic = c.harmonicOrder;
    }
    return m_maxHarmonicForTHD;
}

void NxMonitoringParams::getHarmonicOrders(QList<QVariant>& out) const
{
    for (NxMonitoringCondition const& c : m_conditions)
        if (c.measType == 107)
            out.append(QVariant(int(c.harmonicOrder)));
}

void NxMonitoringParams::getInterHarmonicOrders(QList<QVariant>& out) const
{
    for (NxMonitoringCondition const& c : m_conditions)
        if (c.measType == 110)
            out.append(QVariant(int(c.harmonicOrder)));
}

void NxMonitoringParams::GetAlarmParams(bool withV, bool withU, SIPrefixCode* dipsPrefixesV,
                                        SIPrefixCode* dipsPrefixesU, SIPrefixCode* swellsPrefixesV,
                                        SIPrefixCode* swellsPrefixesU, NxAlarmParams& out,
                                        unsigned& longInterruptionMinutes, bool& combineInterruptions,
                                        bool& combineDips, bool& combineSwells) const
{
    double nominal = 0;
    GetNominal(withV ? MeasVrms : MeasUrms, nominal);
    out.shortInterruptionMinDuration = quint16(m_supplyInterruptions->GetMinDurationOfShortInterruption());
    out.shortInterruptionUnits = quint8(m_supplyInterruptions->GetUnitsOfMinDurationOfShortInterruption());
    longInterruptionMinutes = m_supplyInterruptions->GetMinDurationOfLongInterruptionMinutes();
    const qint32 rvc = m_supplyInterruptions->GetRVCThresholdPerMil();
    const unsigned rvcPerMil = rvc < 0 ? 0u : unsigned(rvc);
    out.withV = withV;
    out.withU = withU;
    if (withV) {
        SIPrefixCode prefix = SIPrefixCode(out.rvcPrefixV);
        if (SetAlarmFromNominalAndPerMil(nominal, rvcPerMil, prefix, out.rvcThresholdV, MeasVrms))
            out.rvcPrefixV = quint8(prefix);
        else
            out.withV = false;
    }
    if (withU) {
        SIPrefixCode prefix = SIPrefixCode(out.rvcPrefixU);
        if (SetAlarmFromNominalAndPerMil(nominal, rvcPerMil, prefix, out.rvcThresholdU, MeasUrms))
            out.rvcPrefixU = quint8(prefix);
        else
            out.withU = false;
    }
    out.dipsHysteresisPerMil = GetHysteresisPerMilFromAlarmHysteresisEnum(m_dips->GetHysteresisEnum());
    out.swellsHysteresisPerMil = GetHysteresisPerMilFromAlarmHysteresisEnum(m_swells->GetHysteresisEnum());

    struct Kind {
        NxMonitoringDipsSwellsParams const* params;
        quint16& minDuration;
        quint16& maxDuration;
        quint8& minUnits;
        quint8& maxUnits;
        qint32& numV;
        qint32& numU;
        double* thresholdsV;
        double* thresholdsU;
        SIPrefixCode* prefixesV;
        SIPrefixCode* prefixesU;
    } kinds[] = {
        {m_dips, out.dipsMinDuration, out.dipsMaxDuration, out.dipsMinDurationUnits, out.dipsMaxDurationUnits,
         out.numDipsV, out.numDipsU, out.dipsThresholdsV, out.dipsThresholdsU, dipsPrefixesV, dipsPrefixesU},
        {m_swells, out.swellsMinDuration, out.swellsMaxDuration, out.swellsMinDurationUnits,
         out.swellsMaxDurationUnits, out.numSwellsV, out.numSwellsU, out.swellsThresholdsV, out.swellsThresholdsU,
         swellsPrefixesV, swellsPrefixesU},
    };
    for (Kind& k : kinds) {
        k.minDuration = quint16(k.params->GetMinDuration_10ms());
        k.maxDuration = quint16(k.params->GetMaxDuration_10ms());
        k.minUnits = UnitCentiseconds;
        k.maxUnits = UnitCentiseconds;
        k.numV = 0;
        k.numU = 0;
        const unsigned n = k.params->GetNumThresholds();
        for (unsigned i = 0; i < n; ++i) {
            const unsigned perMil = k.params->GetThresholdPerMil(i);
            // The lists never hold more than the record's places; never write past them.
            if (withV && k.numV < NxAlarmParams::NUM_THRESHOLDS &&
                SetAlarmFromNominalAndPerMil(nominal, perMil, k.prefixesV[k.numV], k.thresholdsV[k.numV], MeasVrms))
                ++k.numV;
            if (withU && k.numU < NxAlarmParams::NUM_THRESHOLDS &&
                SetAlarmFromNominalAndPerMil(nominal, perMil, k.prefixesU[k.numU], k.thresholdsU[k.numU], MeasUrms))
                ++k.numU;
        }
    }
    combineInterruptions = !GetEachPhaseSeparate();
    combineDips = !GetEachPhaseSeparate();
    combineSwells = !GetEachPhaseSeparate();
}

bool NxMonitoringParams::GetEventKindEnabled(int kind) const
{
    switch (kind) {
    case 0: return m_enableDips;
    case 1: return m_enableSwells;
    case 2: return m_enableInterrupts;
    case 3: return m_enableRVC;
    case 4: return m_enableTransients;
    default: return false;
    }
}

void NxMonitoringParams::setInclusion(bool included)
{
    m_enableDips = m_enableSwells = m_enableInterrupts = m_enableRVC = m_enableTransients = included;
}

void NxMonitoringParams::LoadFromJSON_MonitorExtraParametersOnly(QJsonObject const& obj)
{
    for (auto it = obj.constBegin(); it != obj.constEnd(); ++it) {
        const QString key = it.key();
        const QJsonValue value = paramsValueOf(it.value());
        const QJsonObject o = it.value().toObject();
        if (key == QLatin1String("DefaultPeriod")) {
            // A period text; a number is taken as seconds when it is one of the periods.
            if (value.isDouble()) {
                const qint64 s = GetRoundedInt64FromFloat(value.toDouble());
                const QString text = s == 0       ? QStringLiteral("Default")
                                     : s % 3600 == 0 ? QStringLiteral("%1h").arg(s / 3600)
                                     : s % 60 == 0   ? QStringLiteral("%1min").arg(s / 60)
                                                     : QStringLiteral("%1s").arg(s);
                m_defaultAggregationPeriodS = GetNumSeconds0IsDefaultOfMonitoringParam(text);
            } else {
                m_defaultAggregationPeriodS = GetNumSeconds0IsDefaultOfMonitoringParam(value.toString());
            }
        } else if (key == QLatin1String("FlaggingConfiguration")) {
            m_flaggingConfig.LoadFromJSON(o);
        } else if (key == QLatin1String("EnableDips")) {
            m_enableDips = value.toBool();
        } else if (key == QLatin1String("EnableSwells")) {
            m_enableSwells = value.toBool();
        } else if (key == QLatin1String("EnableInterrupts")) {
            m_enableInterrupts = value.toBool();
        } else if (key == QLatin1String("EnableRVC")) {
            m_enableRVC = value.toBool();
        } else if (key == QLatin1String("EnableTransients")) {
            m_enableTransients = value.toBool();
        } else if (key == QLatin1String("DipsConfiguration")) {
            m_dips->LoadFromJSON(o);
        } else if (key == QLatin1String("SwellsConfiguration")) {
            m_swells->LoadFromJSON(o);
        } else if (key == QLatin1String("InterruptionsConfiguration") ||
                   key == QLatin1String("InteruptionsConfiguration")) {
            m_supplyInterruptions->LoadFromJSON(o);
        } else if (key == QLatin1String("NominalValuesConfiguration")) {
            loadNominalValues(o);
        } else if (key == QLatin1String("SlowVariationsConfiguration")) {
            loadSlowVariations(o);
        } else if (key == QLatin1String("THDCalculationMaxHarmonic")) {
            const quint64 v = NxJsonReader::GetJSON_Value_UINT(o);
            if (v >= 2 && v <= 127)
                m_maxHarmonicForTHD = quint32(v);
        }
    }
}

void NxMonitoringParams::loadNominalValues(QJsonObject const& obj)
{
    for (auto it = obj.constBegin(); it != obj.constEnd(); ++it) {
        const bool isV = it.key() == QLatin1String("NominalPhaseToNeutralVoltage");
        if (!isV && it.key() != QLatin1String("NominalPhaseToPhaseVoltage"))
            continue;
        const qint64 v = paramsWholeValue(it.value());
        // A negative voltage would be stored as a huge unsigned one: it is refused.
        if (v < 0) {
            NxLogger::instance()->info(tc_c_paramsClassName,
                                       isV ? "invalid NominalPhaseToNeutralVoltage {}"
                                           : "invalid NominalPhaseToPhaseVoltage {}",
                                       v);
            continue;
        }
        (isV ? m_nominalV_V : m_nominalU_V) = quint32(std::min<qint64>(v, tc_c_paramsMaxNominal));
    }
}

void NxMonitoringParams::loadSlowVariations(QJsonObject const& obj)
{
    // Only the key itself names the condition: a key merely containing the pattern would
    // otherwise overwrite some other condition.
    static const QRegularExpression tc_c_slowVariationKey(QStringLiteral("^SlowVariationNum(\\d+)$"));
    for (auto it = obj.constBegin(); it != obj.constEnd(); ++it) {
        const QString key = it.key();
        if (!key.contains(QLatin1String("SlowVariationNum")) || !it.value().isObject())
            continue;
        const QRegularExpressionMatch m = tc_c_slowVariationKey.match(key);
        if (!m.hasMatch()) {
            NxLogger::instance()->info(tc_c_paramsClassName, "invalid SlowVariationNum {}", key);
            continue;
        }
        bool ok = false;
        const qulonglong n = m.captured(1).toULongLong(&ok);
        if (!ok || n < 1 || n > NUM_CONDITIONS) {
            NxLogger::instance()->info(tc_c_paramsClassName, "invalid SlowVariationNum {}",
                                       ok ? QString::number(n) : m.captured(1));
            continue;
        }
        m_conditions[n - 1].LoadFromJSON(it.value().toObject());
    }
}

QJsonObject NxMonitoringParams::SaveToJSON_MonitorExtraParametersOnly() const
{
    auto node = [](QJsonValue const& v) { return QJsonObject{{QStringLiteral("Value"), v}}; };
    QJsonObject obj;
    obj.insert(QStringLiteral("DefaultPeriod"), node(GetMonitoringParamPeriodText(m_defaultAggregationPeriodS)));
    obj.insert(QStringLiteral("FlaggingConfiguration"), m_flaggingConfig.SaveToJSON());
    obj.insert(QStringLiteral("EnableDips"), node(m_enableDips));
    obj.insert(QStringLiteral("EnableSwells"), node(m_enableSwells));
    obj.insert(QStringLiteral("EnableInterrupts"), node(m_enableInterrupts));
    obj.insert(QStringLiteral("EnableRVC"), node(m_enableRVC));
    obj.insert(QStringLiteral("EnableTransients"), node(m_enableTransients));
    obj.insert(QStringLiteral("DipsConfiguration"), m_dips->SaveToJSON());
    obj.insert(QStringLiteral("SwellsConfiguration"), m_swells->SaveToJSON());
    obj.insert(QStringLiteral("InterruptionsConfiguration"), m_supplyInterruptions->SaveToJSON());
    obj.insert(QStringLiteral("NominalValuesConfiguration"),
               QJsonObject{{QStringLiteral("NominalPhaseToNeutralVoltage"), node(qint64(m_nominalV_V))},
                           {QStringLiteral("NominalPhaseToPhaseVoltage"), node(qint64(m_nominalU_V))}});
    QJsonObject conditions;
    for (unsigned i = 0; i < NUM_CONDITIONS; ++i)
        if (m_conditions[i].measType != MeasNone)
            conditions.insert(QStringLiteral("SlowVariationNum%1").arg(i + 1), m_conditions[i].SaveToJSON());
    obj.insert(QStringLiteral("SlowVariationsConfiguration"), conditions);
    obj.insert(QStringLiteral("THDCalculationMaxHarmonic"), node(int(m_maxHarmonicForTHD)));
    return obj;
}

} // namespace NxMonit
