#include "Context/Network/nxcontextnetworkethernet.h"

#include "Common/nxlocator.h"
#include "Configuration/nxconfiguration.h"
#include "Context/Device/nxcontextdevice.h"

namespace NxCtx {

NxContextNetworkEthernet::NxContextNetworkEthernet(NxContextMgr* manager)
    : NxContextNetworkTcpIp(manager, BOARD_MANAGER_ETHERNET_INTERFACE)
{
    m_valid = true;
    setSupported(NxContextDevice::SupportEthernet());
    m_delayTimer.setSingleShot(true);
    connect(&m_delayTimer, &QTimer::timeout, this, &NxContextNetworkEthernet::slotTimerToDelayStartInterface);
}

NxContextNetworkEthernet::~NxContextNetworkEthernet() = default;

void NxContextNetworkEthernet::activate()
{
    activateOnDbus();
    if (!supported())
        return;
    bool enable = false;
    bool dhcp = false;
    QString address;
    QString netmask;
    QString gateway;
    {
        auto configuration = Nx::NxLocatorMt<NxConf::NxConfiguration>::get();
        NxConf::NxConfEthernet* ethernet = configuration->ethernet(false);
        enable = ethernet->enable();
        dhcp = ethernet->dhcp();
        address = ethernet->ipAddr();
        netmask = ethernet->netmask();
        gateway = ethernet->gateway();
        connect(ethernet, &NxConf::NxConfEthernet::signalTcpIpConfig, this, &NxContextNetworkEthernet::slotTcpIpConfig,
                Qt::QueuedConnection);
    }
    // The section is only ever touched under the configuration lock, also from here.
    connect(this, &NxContextNetworkTcpIp::newIpAutoConfig, this,
            [](NxTools::NxIpStatus status, QString ip, QString mask, QString gw) {
                auto configuration = Nx::NxLocatorMt<NxConf::NxConfiguration>::get();
                configuration->ethernet(false)->updateAutoIpConfig(status, ip, mask, gw);
            });
    slotTcpIpConfig(enable, dhcp, address, netmask, gateway);
}

void NxContextNetworkEthernet::slotTcpIpConfig(bool enable, bool dhcp, QString address, QString netmask,
                                               QString gateway)
{
    if (connectionState() == CONNECTION_DISCONNECTED) {
        m_dhcp = dhcp;
        m_address = address;
        m_netmask = netmask;
        m_gateway = gateway;
        if (enable)
            requestStart(m_delayTimer, dhcp, [](NxConf::NxConfiguration& c) {
                c.wap(true)->setEnable(false);
                c.wifi(true)->setEnable(false);
            });
    } else if (connectionState() == CONNECTION_CONNECTED && !enable) {
        stopOnDisable(dhcp);
    }
}

void NxContextNetworkEthernet::slotTimerToDelayStartInterface()
{
    runDelayedStart(INTERFACE_ETHERNET, m_delayTimer, m_dhcp, [this] { return setPowerUp(); });
}

Nx::NxErrorCode NxContextNetworkEthernet::setPowerDown()
{
    const Nx::NxErrorCode result = NxContextNetworkTcpIp::setPowerDown();
    setInterfaceInUse(INTERFACE_ETHERNET, false);
    return result;
}

void NxContextNetworkEthernet::onPropertyChange(QString objectPath, QString name, QDBusVariant value)
{
    NxContextNetworkTcpIp::onPropertyChange(objectPath, name, value);
    if (name != QLatin1String("State"))
        return;
    const QString state = value.variant().toString();
    if (state == QLatin1String("idle") || state == QLatin1String("failure")) {
        interfaceEnded(INTERFACE_ETHERNET, [](NxConf::NxConfiguration& c) { return c.ethernet(true); });
    } else if (state == QLatin1String("online")) {
        clearWarnings();
        setConnectionState(CONNECTION_CONNECTED);
        getIpParameters();
    }
    if (state == QLatin1String("failure"))
        publishFailure();
}

} // namespace NxCtx
