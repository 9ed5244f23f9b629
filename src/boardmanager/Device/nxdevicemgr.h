#pragma once

#include "nxboardmanagerservice.h"

#include <QDBusAbstractAdaptor>
#include <QDBusMessage>

// Interface "MGR" on "/NxDeviceMgr" and holder of the device adaptors of that object.
class NxDeviceMgr : public QDBusAbstractAdaptor {
    Q_OBJECT
    Q_CLASSINFO("D-Bus Interface", NX_BOARDMANAGER_INTERFACE("MGR"))

public:
    explicit NxDeviceMgr(QObject* deviceObject);
    ~NxDeviceMgr() override;

    int shutdownRequests() const { return m_shutdownRequests; }

public slots:
    // Puts the devices in their power-off state; never fails.
    void prepareForShutdown(const QDBusMessage& message);

private:
    int m_shutdownRequests = 0;
};
