#pragma once

#include "boardmanager/Core/nxbmadaptor.h"
#include "nxpowerman.h"
#include "nxsocmanager.h"
#include "tools/DBus/nxboardmanagerservice.h"

#include <QDBusMessage>

// Interface "Watchdog" on "/NxDeviceMgr": the keep-alive of the supervision chain. The
// first call that finds the HPS initialised acknowledges the MSP430 supervisor, which
// then stops rebooting the system; every call hands a keep-alive on to the FPGA.
class NxWatchdog : public NxBmAdaptor {
    Q_OBJECT
    Q_CLASSINFO("D-Bus Interface", NX_BOARDMANAGER_INTERFACE("Watchdog"))

public:
    explicit NxWatchdog(QObject* parent);
    ~NxWatchdog() override;

public slots:
    void keepAlive(const QDBusMessage& message);

private:
    bool m_supervisorNotAcknowledged = true;
    NxPowerman m_powerman;
    NxSocManager m_soc;
    const quint16 m_keepAliveRegister = 104;
    const quint16 m_hpsInitialisedRegister = 107;
};
