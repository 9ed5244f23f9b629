#pragma once

#include "boardmanager/Core/nxbmadaptor.h"
#include "nxpowerman.h"
#include "tools/DBus/nxboardmanagerservice.h"

#include <QDBusMessage>

// Interface "Network" on "/NxDeviceMgr": power and resets of the Redpine Wi-Fi and
// Bluetooth module.
class NxNetwork : public NxBmAdaptor {
    Q_OBJECT
    Q_CLASSINFO("D-Bus Interface", NX_BOARDMANAGER_INTERFACE("Network"))

public:
    explicit NxNetwork(QObject* parent);
    ~NxNetwork() override;

public slots:
    void redpinePower(bool state, const QDBusMessage& message);
    void redpineSoftReset(const QDBusMessage& message);
    void redpineHardReset(const QDBusMessage& message);

private:
    NxPowerman m_powerman;
};
