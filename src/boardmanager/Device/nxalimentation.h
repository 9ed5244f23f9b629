#pragma once

#include "boardmanager/Core/nxbmadaptor.h"
#include "boardmanager/Device/nxchecktimer.h"
#include "nxbatmonitor.h"
#include "tools/DBus/nxboardmanagerservice.h"

#include <QString>

// Interface "Alimentation" on "/NxDeviceMgr": the charge state of the power supply,
// from the mains-charger bit of the SoC and the battery's coulomb meter, and the
// battery voltage.
class NxAlimentation : public NxBmAdaptor {
    Q_OBJECT
    Q_CLASSINFO("D-Bus Interface", NX_BOARDMANAGER_INTERFACE("Alimentation"))
    Q_PROPERTY(QString batteryStatus READ currentBatteryStatus NOTIFY batteryStatus)

public:
    // The application reads the key names; 8 to 12 mean the battery charges.
    enum BatteryStatus {
        CHARGER_OFF_UNKNOWN_BAT = 0,
        CHARGER_ON_NO_BAT = 1,
        CHARGER_OFF_BAT_PRWT = 2,
        CHARGER_OFF_BAT_INF_20 = 3,
        CHARGER_OFF_BAT_INF_40 = 4,
        CHARGER_OFF_BAT_INF_60 = 5,
        CHARGER_OFF_BAT_INF_80 = 6,
        CHARGER_OFF_BAT_INF_100 = 7,
        CHARGER_ON_BAT_INF_20 = 8,
        CHARGER_ON_BAT_INF_40 = 9,
        CHARGER_ON_BAT_INF_60 = 10,
        CHARGER_ON_BAT_INF_80 = 11,
        CHARGER_ON_BAT_INF_100 = 12,
        CHARGER_ON_BAT_FULL = 13,
    };
    Q_ENUM(BatteryStatus)

    static constexpr int c_fastPeriodMs = 10000;
    static constexpr int c_slowPeriodMs = 300000;

    // The timer drives the checks (a QTimer when none is given); the adaptor owns it.
    explicit NxAlimentation(QObject* parent, NxCheckTimer* timer = nullptr);
    ~NxAlimentation() override;

    // Key name of the status, evaluated afresh; emits batteryStatus when the charger
    // was plugged or unplugged since the last look.
    QString currentBatteryStatus();
    // Tells the battery monitor that power goes off; not on the bus.
    void prepareForShutdown();

    // Status for a coulomb-meter type, a reading (null when it failed) and the charger.
    static BatteryStatus evaluate(int cmeterType, const cmeter_data* reading, bool charger);

public slots:
    uint getBatteryVoltage();

signals:
    void batteryStatus(const QString& status);

protected slots:
    void periodicBatteryCheck();

private:
    static bool chargerDetected();
    void refreshCharger();

    NxCheckTimer* m_timer;
    NxBatmonitor m_batmonitor;
    qint16 m_fastChecksLeft = 10;
    bool m_chargerConnected = false;
    quint16 m_batteryVoltage = 0;
};
