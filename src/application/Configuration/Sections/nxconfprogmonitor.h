#pragma once

#include "Configuration/Sections/nxconfprogrec.h"

#include <QString>

namespace NxConf {

// Programmed monitoring campaign: the monitoring profile it runs and, for the alarm,
// transient and trend recordings it starts, when and why each one stopped.
class NxConfProgMonitor : public NxConfProgRec {
    Q_OBJECT
public:
    // Key of this programme in the shutdown status, to restart it after a power-off.
    static constexpr const char* SHUTDOWN_STATUS_KEY = "MonitoringProgRec";

    explicit NxConfProgMonitor(QObject* parent = nullptr);
    ~NxConfProgMonitor() override;

    virtual NxConfProgMonitor& operator=(NxConfProgMonitor const& other);

    Nx::NxAdvancedTimeSpec getAlarmStopTime() const { return m_alarmStop; }
    Nx::NxAdvancedTimeSpec getTransientStopTime() const { return m_transientStop; }
    Nx::NxAdvancedTimeSpec getTrendStopTime() const { return m_trendStop; }
    // The time only: the stored stamps keep their own format and tolerance.
    void setAlarmStopTime(Nx::NxAdvancedTimeSpec const& time) { m_alarmStop = time; }
    void setTransientStopTime(Nx::NxAdvancedTimeSpec const& time) { m_transientStop = time; }
    void setTrendStopTime(Nx::NxAdvancedTimeSpec const& time) { m_trendStop = time; }
    NxStopType getAlarmStatusStop() const { return m_alarmReason; }
    NxStopType getTransientStatusStop() const { return m_transientReason; }
    NxStopType getTrendStatusStop() const { return m_trendReason; }
    void setAlarmStatusStop(NxStopType reason) { m_alarmReason = reason; }
    void setTransientStatusStop(NxStopType reason) { m_transientReason = reason; }
    void setTrendStatusStop(NxStopType reason) { m_trendReason = reason; }

    QString configFilename() const { return m_configFilename; }
    // The profile's file name: 1 to 12 of A-Z, a-z, 0-9, "_", "&", "-", else 2.
    // Emits on every accepted call.
    int setConfigFilename(QString const& name);

    int _read(QJsonObject const& json) override;
    int read(QJsonObject const& json) override;
    void write(QJsonObject& json) const override;

    void writeConfigFilename(QJsonObject& json) const;
    static void writeStopMode(QJsonObject& json, const char* key, Nx::NxAdvancedTimeSpec const& stop,
                              NxStopType const& reason);
    static int readStopMode(QJsonObject const& json, const char* key, Nx::NxAdvancedTimeSpec& stop, NxStopType& reason);

signals:
    void signalConfigFilename(QString name);

private:
    Nx::NxAdvancedTimeSpec m_alarmStop{DEFAULT_STOP_TIME};
    NxStopType m_alarmReason{STOP_TYPE_ERROR};
    Nx::NxAdvancedTimeSpec m_transientStop{DEFAULT_STOP_TIME};
    NxStopType m_transientReason{STOP_TYPE_ERROR};
    Nx::NxAdvancedTimeSpec m_trendStop{DEFAULT_STOP_TIME};
    NxStopType m_trendReason{STOP_TYPE_ERROR};
    QString m_configFilename{QStringLiteral("EN50160_LV")};
};

} // namespace NxConf
