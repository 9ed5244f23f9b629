#pragma once

#include "nxbatmonitor.h"
#include "nxboardmanagerservice.h"
#include "nxversion.h"

#include <QDBusAbstractAdaptor>
#include <QDBusMessage>
#include <QVariantMap>

// Interface "MGR" on "/NxDeviceMgr" and holder of the device adaptors of that object.
class NxDeviceMgr : public QDBusAbstractAdaptor {
    Q_OBJECT
    Q_CLASSINFO("D-Bus Interface", NX_BOARDMANAGER_INTERFACE("MGR"))

public:
    explicit NxDeviceMgr(QObject* deviceObject);
    ~NxDeviceMgr() override;

    // Models 0x6103 and 0x6107 have a screen backlight and an ambient-light sensor.
    static bool hasBacklight(const QVariantMap& identity);

    NxVersion& version() { return m_version; }
    bool isPreparedForShutdown() const { return m_preparedForShutdown; }

public slots:
    // Puts the devices in their power-off state; never fails.
    void prepareForShutdown(const QDBusMessage& message);

private:
    NxVersion m_version;
    // The battery monitor told about the power-off (later owned by the battery adaptor).
    NxBatmonitor m_batmonitor;
    bool m_hasBacklight = false;
    bool m_preparedForShutdown = false;
};
