#pragma once

#include "Monitor/Params/nxalarmparams.h"
#include "Monitor/Params/nxflaggingconfig.h"
#include "Monitor/Params/nxmonitoringcondition.h"
#include "Monitor/Params/nxmonitoringreporttype.h"

#include <QJsonObject>
#include <QList>
#include <QObject>
#include <QString>
#include <QVariant>
#include <QtGlobal>

namespace NxMonit {

class NxConfigFullProfile;
class NxMonitoringDipsSwellsParams;
class NxMonitoringSupplyInterruptionsParams;

// What a monitoring report is judged against: the standard, the nominal voltages, 240
// slow-variation conditions, the dip, swell and interruption classes, the flagging
// thresholds, the default aggregation period, the highest harmonic of a THD and the event
// kinds the report includes. Owned by its profile, which it keeps a pointer to (or none);
// the nominal frequency and the title live in that profile. GUI thread.
class NxMonitoringParams : public QObject {
    Q_OBJECT
public:
    static constexpr unsigned NUM_CONDITIONS = 240;
    // Dips, swells, interruptions, rapid voltage changes, transients.
    static constexpr int NUM_EVENT_KINDS = 5;

    explicit NxMonitoringParams(NxConfigFullProfile* profile, QObject* parent = nullptr);
    ~NxMonitoringParams() override;
    // The report's values and the profile pointer; not the flagging thresholds.
    NxMonitoringParams& operator=(NxMonitoringParams const& other);

    virtual bool GetNominal(NxMonitoringCondition const& c, double& nominal) const;
    virtual bool GetNominal(MeasurementType t, double& nominal) const;
    // The limits of a condition relative to a nominal, in the nominal's unit.
    virtual bool IsNominalValueUsed(NxMonitoringCondition const& c, double& nominal, double& low,
                                    double& high) const;

    void SetConfigProfile(NxConfigFullProfile* profile) { m_profile = profile; }
    // Empties the conditions and resets the report's values; is50Hz changes nothing.
    void Init(MonitoringReportType report, bool is50Hz);
    void SetMonitoringSettingsToDefault(MonitoringReportType report, bool useV, unsigned nominal, bool unused,
                                        bool spareFlag, bool withUnbalance);
    void LoadDefaultExceedances(MonitoringReportType report, bool spareFlag, bool withUnbalance, bool useV,
                                unsigned nominal, NxMonitoringCondition* table) const;
    void LoadDefaultExceedancesForEN50160(bool spareFlag, bool withUnbalance, bool useV, unsigned nominal,
                                          NxMonitoringCondition* table) const;
    void LoadDefaultExceedancesForIEC62749(bool spareFlag, bool withUnbalance, bool useV, unsigned nominal,
                                           NxMonitoringCondition* table) const;
    void LoadDefaultExceedancesForPowerReport(NxMonitoringCondition* table) const;
    void AddHarmonicsToConditions(MonitoringReportType report, bool medium, bool high, bool unused,
                                  MeasurementType t, NxMonitoringCondition* conditions, uchar& index) const;
    void AddHarmonicToConditions(quint32 limit, NxMonitoringCondition* conditions, MeasurementType t,
                                 MonitoringReportType report, uchar& index, unsigned order) const;

    NxMonitoringCondition* GetCondition(unsigned i);
    NxMonitoringCondition const* GetCondition(unsigned i) const;
    NxMonitoringSupplyInterruptionsParams* GetSupplyInterruptions() const { return m_supplyInterruptions; }
    NxMonitoringDipsSwellsParams* GetDips() const { return m_dips; }
    NxMonitoringDipsSwellsParams* GetSwells() const { return m_swells; }
    NxFlaggingConfig const& GetFlaggingConfig() const { return m_flaggingConfig; }
    unsigned GetNumDipsDurations() const;
    unsigned GetNumSwellsDurations() const;
    unsigned GetNumDipsLimits() const;
    unsigned GetNumSwellsLimits() const;
    // Whole percent.
    unsigned getDipsHysteresis() const;
    unsigned getSwellHysteresis() const;
    unsigned GetInterruptThreshold() const;
    unsigned GetRVCThreshold() const;
    bool GetEachPhaseSeparate() const { return false; }

    MonitoringReportType GetReportType() const { return m_reportType; }
    unsigned GetMaxHarmonicForTHDCalculation() const { return m_maxHarmonicForTHD; }
    unsigned GetDefaultAggregationPeriodS() const { return m_defaultAggregationPeriodS; }
    void SetDefaultAggregationPeriodS(unsigned s) { m_defaultAggregationPeriodS = s; }
    unsigned GetNominalV_V() const { return m_nominalV_V; }
    unsigned GetNominalU_V() const { return m_nominalU_V; }
    bool GetEnableDips() const { return m_enableDips; }
    bool GetEnableSwells() const { return m_enableSwells; }
    bool GetEnableInterrupts() const { return m_enableInterrupts; }
    bool GetEnableRVC() const { return m_enableRVC; }
    bool GetEnableTransients() const { return m_enableTransients; }

    // From the profile: 50 Hz without one.
    unsigned GetNominalFreq_Hz() const;
    bool GetNominalFrequency50Else60() const;
    void SetNominalFrequency(bool is50);
    QString GetName() const;
    void SetName(QString const& name);
    // Both voltages from one; the profile's nominals get them bounded.
    void SetNominals(unsigned freqHz, bool isV, unsigned voltage);
    void SetFrom(MonitoringReportType report, QString const& name, unsigned periodS, unsigned freqHz, bool isV,
                 unsigned voltage, unsigned maxHarmonic);

    // Returns the THD's highest harmonic; the highest harmonic and interharmonic orders of
    // the V (or U) conditions, not below it for the harmonics.
    unsigned GetMaxHarmonicInUse(bool forV, unsigned& maxHarmonic, unsigned& maxInterharmonic) const;
    void getHarmonicOrders(QList<QVariant>& out) const;
    void getInterHarmonicOrders(QList<QVariant>& out) const;
    // The dip, swell and RVC thresholds in volts of one nominal (V when withV, else U).
    void GetAlarmParams(bool withV, bool withU, SIPrefixCode* dipsPrefixesV, SIPrefixCode* dipsPrefixesU,
                        SIPrefixCode* swellsPrefixesV, SIPrefixCode* swellsPrefixesU, NxAlarmParams& out,
                        unsigned& longInterruptionMinutes, bool& combineInterruptions, bool& combineDips,
                        bool& combineSwells) const;

    // The "MonitorExtraParameters" object; what it does not name keeps its value.
    void LoadFromJSON_MonitorExtraParametersOnly(QJsonObject const& obj);
    // The "MonitorExtraParameters" object that the reader above turns back into these
    // parameters, on parameters emptied by Init: every used condition, the classes, the
    // flagging thresholds, the nominal voltages, the period and the inclusion flags.
    QJsonObject SaveToJSON_MonitorExtraParametersOnly() const;

    // The names the profile's readers were written with.
    NxConfigFullProfile* GetProfile() const { return m_profile; }
    qint32 GetNominalVoltageV() const { return qint32(m_nominalV_V); }
    qint32 GetNominalVoltageU() const { return qint32(m_nominalU_V); }
    qint32 GetDefaultPeriodSeconds() const { return qint32(m_defaultAggregationPeriodS); }
    qint32 GetTHDCalculationMaxHarmonic() const { return qint32(m_maxHarmonicForTHD); }
    bool GetEventKindEnabled(int kind) const;

private:
    void loadNominalValues(QJsonObject const& obj);
    void loadSlowVariations(QJsonObject const& obj);
    void setInclusion(bool included);

    NxConfigFullProfile* m_profile;
    NxMonitoringCondition m_conditions[NUM_CONDITIONS];
    NxMonitoringSupplyInterruptionsParams* m_supplyInterruptions;
    NxMonitoringDipsSwellsParams* m_dips;
    NxMonitoringDipsSwellsParams* m_swells;
    MonitoringReportType m_reportType = EN50160;
    NxFlaggingConfig m_flaggingConfig;
    quint32 m_nominalV_V = 230;
    quint32 m_nominalU_V = 398;
    quint32 m_defaultAggregationPeriodS = 600;
    quint32 m_maxHarmonicForTHD = 40;
    bool m_enableDips = true;
    bool m_enableSwells = true;
    bool m_enableInterrupts = true;
    bool m_enableRVC = true;
    bool m_enableTransients = true;
};

} // namespace NxMonit
