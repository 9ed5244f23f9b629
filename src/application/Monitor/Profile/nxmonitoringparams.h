#pragma once

#include <QJsonObject>
#include <QObject>
#include <QtGlobal>

namespace NxMonit {

class NxConfigFullProfile;

// The standard a monitoring report is judged against.
enum MonitoringReportType : int {
    ReportEN50160 = 0,
    ReportIEC62749 = 1,
    ReportPower = 2,
};

// The report parameters of a campaign's profile: report type, nominal voltages, default
// aggregation period, the event kinds judged and the highest harmonic counted in a THD.
// Owned by its profile, which it keeps a pointer to.
class NxMonitoringParams : public QObject {
    Q_OBJECT
public:
    // Dips, interruptions, rapid voltage changes, swells, transients.
    static constexpr int NUM_EVENT_KINDS = 5;

    explicit NxMonitoringParams(NxConfigFullProfile* profile, QObject* parent = nullptr);
    ~NxMonitoringParams() override;

    // The defaults of the report type; is50 (or the KX conventions) chooses 230/398 V over 120/208 V.
    void Init(MonitoringReportType type, bool is50);
    // The "MonitorExtraParameters" object; absent keys keep their values.
    void LoadFromJSON_MonitorExtraParametersOnly(QJsonObject const& extra);

    NxConfigFullProfile* GetProfile() const { return m_profile; }
    MonitoringReportType GetReportType() const { return m_reportType; }
    qint32 GetNominalVoltageV() const { return m_nominalVoltageV; }
    qint32 GetNominalVoltageU() const { return m_nominalVoltageU; }
    qint32 GetDefaultPeriodSeconds() const { return m_defaultPeriodSeconds; }
    qint32 GetTHDCalculationMaxHarmonic() const { return m_thdMaxHarmonic; }
    bool GetEventKindEnabled(int kind) const;

private:
    NxConfigFullProfile* m_profile;
    MonitoringReportType m_reportType = ReportEN50160;
    qint32 m_nominalVoltageV = 230;
    qint32 m_nominalVoltageU = 398;
    qint32 m_defaultPeriodSeconds = 600;
    qint32 m_thdMaxHarmonic = 40;
    bool m_eventKindEnabled[NUM_EVENT_KINDS] = {true, true, true, true, true};
};

} // namespace NxMonit
