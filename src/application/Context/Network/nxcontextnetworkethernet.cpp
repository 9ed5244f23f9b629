#include "nxcontextnetworkethernet.h"

#include "nxconfiguration.h"
#include "nxcontextdevice.h"
#include "nxlocator.h"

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
        if (!enable)
            return;
        addWarning(WARNING_DHCP);
        {
            auto configuration = Nx::NxLocatorMt<NxConf::NxConfiguration>::get();
            configuration->wap(true)->setEnable(false);
            configuration->wifi(true)->setEnable(false);
        }
        if (dhcp)
            emit newIpAutoConfig(NxTools::IpPending, QString(""), QString(""), QString(""));
        m_delayTimer.start(DELAYED_START_MS);
    } else if (connectionState() == CONNECTION_CONNECTED && !enable) {
        setPowerDown();
        if (dhcp)
            emit newIpAutoConfig(NxTools::IpNone, QString(""), QString(""), QString(""));
    }
}

void NxContextNetworkEthernet::slotTimerToDelayStartInterface()
{
    if (!takeTokenForStart(INTERFACE_ETHERNET, m_delayTimer))
        return;
    if (m_dhcp)
        emit newIpAutoConfig(NxTools::IpPending, QString(""), QString(""), QString(""));
    if (setPowerUp() != RESULT_OK)
        abandonStart(INTERFACE_ETHERNET);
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
        setInterfaceInUse(INTERFACE_ETHERNET, false);
        setConnectionState(CONNECTION_DISCONNECTED);
        auto configuration = Nx::NxLocatorMt<NxConf::NxConfiguration>::get();
        configuration->ethernet(true)->setEnable(false);
    } else if (state == QLatin1String("online")) {
        clearWarnings();
        setConnectionState(CONNECTION_CONNECTED);
        getIpParameters();
    }
    if (state == QLatin1String("failure")) {
        clearWarnings();
        emit newIpAutoConfig(NxTools::IpIdle, QString(), QString(), QString());
    }
}

} // namespace NxCtx
