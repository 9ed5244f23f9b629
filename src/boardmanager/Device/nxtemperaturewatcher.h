#pragma once

#include "boardmanager/Core/nxbmadaptor.h"
#include "boardmanager/Device/nxchecktimer.h"
#include "tools/DBus/nxboardmanagerservice.h"

#include <QDBusMessage>
#include <QString>
#include <QVariantMap>

// Interface "Temperature" on "/NxDeviceMgr": the system-on-module and analog-chain
// temperatures, read every five minutes by default; each sensor at or above its
// threshold is announced on every pass.
class NxTemperatureWatcher : public NxBmAdaptor {
    Q_OBJECT
    Q_CLASSINFO("D-Bus Interface", NX_BOARDMANAGER_INTERFACE("Temperature"))

public:
    // Values are the board library's sensors; the keys cross the bus.
    enum Device { SOM = 0, ANALOG_CHAIN = 1 };
    Q_ENUM(Device)

    static constexpr int c_defaultPeriodMs = 300000;
    static constexpr int c_shortestPeriodMs = 1000;

    // The timer drives the passes (a QTimer when none is given); the adaptor owns it.
    explicit NxTemperatureWatcher(QObject* parent, NxCheckTimer* timer = nullptr);
    ~NxTemperatureWatcher() override;

public slots:
    QVariantMap getTemperatures();
    void setTemperatureThreshold(const QString& device, int threshold, const QDBusMessage& message);
    void setInterval(int interval, const QDBusMessage& message);
    void periodicTemperatureCheck();

signals:
    void temperatureReached(const QString& device, int temperature);

private:
    NxCheckTimer* m_timer;
    qint32 m_somThreshold = 80;
    qint32 m_analogChainThreshold = 80;
};
