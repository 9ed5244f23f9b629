#pragma once

#include "boardmanager/Core/nxbmadaptor.h"
#include "boardmanager/Device/nxalimentation.h"
#include "boardmanager/Device/nxled.h"
#include "boardmanager/Device/nxnetwork.h"
#include "boardmanager/Device/nxscreenbacklight.h"
#include "boardmanager/Device/nxstorage.h"
#include "boardmanager/Device/nxtemperaturewatcher.h"
#include "boardmanager/Device/nxversion.h"
#include "boardmanager/Device/nxwatchdog.h"
#include "tools/DBus/nxboardmanagerservice.h"

#include <QDBusMessage>
#include <QMetaObject>
#include <QPointer>
#include <QVariantMap>

// Interface "MGR" on "/NxDeviceMgr" and holder of the device adaptors of that object.
// The LEDs follow the battery status and the SD card's mount state; the backlight and
// ambient-light adaptors exist only on the models that have them.
class NxDeviceMgr : public NxBmAdaptor {
    Q_OBJECT
    Q_CLASSINFO("D-Bus Interface", NX_BOARDMANAGER_INTERFACE("MGR"))

public:
    explicit NxDeviceMgr(QObject* deviceObject);
    ~NxDeviceMgr() override;

    // Models 0x6103 and 0x6107 have a screen backlight and an ambient-light sensor.
    static bool hasBacklight(const QVariantMap& identity);

    NxVersion& version() { return m_version; }

public slots:
    // Puts the devices in their power-off state; never fails. The battery no longer
    // moves the battery and power LEDs afterwards.
    void prepareForShutdown(const QDBusMessage& message);

private:
    NxAlimentation m_alimentation;
    NxLED m_led;
    NxNetwork m_network;
    QPointer<NxScreenBacklight> m_backlight;
    NxStorage m_storage;
    NxTemperatureWatcher m_temperature;
    NxVersion m_version;
    NxWatchdog m_watchdog;
    QMetaObject::Connection m_gaugeConnection;
    QMetaObject::Connection m_powerButtonConnection;
};
