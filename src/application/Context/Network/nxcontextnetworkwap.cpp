#include "Context/Network/nxcontextnetworkwap.h"

#include "Common/nxlocator.h"
#include "Common/nxlog.h"
#include "Configuration/nxconfiguration.h"
#include "Context/Device/nxcontextdevice.h"

#include <QDBusAbstractInterface>

namespace NxCtx {

NxContextNetworkWap::NxContextNetworkWap(NxContextMgr* manager)
    : NxContextNetworkTcpIp(manager, BOARD_MANAGER_WIFIAP_INTERFACE), m_wapLogger(NX_LOGGER("NxContextNetworkWap"))
{
    qRegisterMetaType<NxConf::NxWapSecurity>("NxConf::NxWapSecurity");
    m_valid = true;
    setSupported(NxContextDevice::SupportWap());
    m_delayTimer.setSingleShot(true);
    connect(&m_delayTimer, &QTimer::timeout, this, &NxContextNetworkWap::slotTimerToDelayStartInterface);
}

NxContextNetworkWap::~NxContextNetworkWap() = default;

void NxContextNetworkWap::activate()
{
    activateOnDbus();
    if (!supported())
        return;
    bool enable = false;
    uint16_t channel = 0;
    QString ssid;
    NxConf::NxWapSecurity security = NxConf::WAP_WPA2_PSK;
    QString passphrase;
    QString address;
    {
        auto configuration = Nx::NxLocatorMt<NxConf::NxConfiguration>::get();
        NxConf::NxConfWap* wap = configuration->wap(false);
        enable = wap->enable();
        channel = wap->channel();
        ssid = wap->ssid();
        security = wap->security();
        passphrase = wap->passphrase();
        address = wap->ipAddr();
        connect(wap, &NxConf::NxConfWap::signalWapConfig, this, &NxContextNetworkWap::slotWapConfig,
                Qt::QueuedConnection);
    }
    slotWapConfig(enable, channel, ssid, security, passphrase, address);
}

void NxContextNetworkWap::slotWapConfig(bool enable, uint16_t channel, QString ssid, NxConf::NxWapSecurity security,
                                        QString passphrase, QString address)
{
    clearWarnings();
    if (connectionState() == CONNECTION_DISCONNECTED) {
        m_channel = channel;
        m_ssid = ssid;
        m_security = security;
        m_passphrase = passphrase;
        m_wapAddress = address;
        if (enable)
            requestStart(m_delayTimer, false, [](NxConf::NxConfiguration& c) {
                c.ethernet(true)->setEnable(false);
                c.wifi(true)->setEnable(false);
            });
    } else if (connectionState() == CONNECTION_CONNECTED && !enable) {
        stopOnDisable(false);
    }
}

void NxContextNetworkWap::slotTimerToDelayStartInterface()
{
    runDelayedStart(INTERFACE_WAP, m_delayTimer, false, [this] { return setPowerUp(); });
}

Nx::NxErrorCode NxContextNetworkWap::setPowerUp()
{
    std::unique_ptr<QDBusAbstractInterface> proxy = openProxy(m_wapLogger);
    setConnectionState(CONNECTION_CONNECTING);
    if (!proxy)
        return RESULT_UNREACHABLE;
    addWarning(WARNING_DHCP);
    const QVariantMap map{
        {QStringLiteral("Channel"), int(m_channel)},
        {QStringLiteral("SSID"), m_ssid},
        {QStringLiteral("Security"), m_security == NxConf::WAP_OPEN ? QStringLiteral("Open") : QStringLiteral("WPA2")},
        {QStringLiteral("Password"), m_passphrase},
        {QStringLiteral("IP"), m_wapAddress}};
    return callProxy(*proxy, m_wapLogger, "connect", {map}, nullptr, true, m_passphrase);
}

Nx::NxErrorCode NxContextNetworkWap::setPowerDown()
{
    const Nx::NxErrorCode result = NxContextNetworkTcpIp::setPowerDown();
    setInterfaceInUse(INTERFACE_WAP, false);
    return result;
}

void NxContextNetworkWap::onPropertyChange(QString objectPath, QString name, QDBusVariant value)
{
    NxContextNetworkTcpIp::onPropertyChange(objectPath, name, value);
    if (name != QLatin1String("State"))
        return;
    const QString state = value.variant().toString();
    if (state == QLatin1String("idle") || state == QLatin1String("failure")) {
        interfaceEnded(
            INTERFACE_WAP, [](NxConf::NxConfiguration& c) { return c.wap(true); }, true);
    } else if (state == QLatin1String("online")) {
        setConnectionState(CONNECTION_CONNECTED);
        emit newConnectedState(true);
    }
    if (state == QLatin1String("failure"))
        publishFailure();
}

} // namespace NxCtx
