#pragma once

#include "nxalimentation.h"
#include "nxboardmanagerservice.h"
#include "nxled.h"
#include "nxstorage.h"
#include "nxversion.h"

#include <QDBusAbstractAdaptor>
#include <QDBusMessage>
#include <QMetaObject>
#include <QVariantMap>

// Interface "MGR" on "/NxDeviceMgr" and holder of the device adaptors of that object.
// The LEDs follow the battery status and the SD card's mount state.
class NxDeviceMgr : public QDBusAbstractAdaptor {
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
    NxStorage m_storage;
    NxVersion m_version;
    bool m_hasBacklight = false;
    QMetaObject::Connection m_gaugeConnection;
    QMetaObject::Connection m_powerButtonConnection;
};
