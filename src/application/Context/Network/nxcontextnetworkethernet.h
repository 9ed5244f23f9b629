#pragma once

#include "Context/Network/nxcontextnetworktcpip.h"

#include <QTimer>

namespace NxCtx {

// The wired link: follows the Ethernet settings, brought up a second after it is enabled
// (the access point and the Wi-Fi station are disabled first); it has no screen of its own.
class NxContextNetworkEthernet : public NxContextNetworkTcpIp {
    Q_OBJECT
public:
    explicit NxContextNetworkEthernet(NxContextMgr* manager);
    ~NxContextNetworkEthernet() override;

    void activate() override;
    NxContextId type() override { return CONTEXT_ETHERNET; }
    Nx::NxErrorCode setPowerDown() override;

    // The delayed start's timer, for tests that end the delay without waiting for it.
    QTimer& delayTimer() { return m_delayTimer; }

public slots:
    void onPropertyChange(QString objectPath, QString name, QDBusVariant value) override;
    void slotTcpIpConfig(bool enable, bool dhcp, QString address, QString netmask, QString gateway);
    void slotTimerToDelayStartInterface();

private:
    QTimer m_delayTimer;
};

} // namespace NxCtx
