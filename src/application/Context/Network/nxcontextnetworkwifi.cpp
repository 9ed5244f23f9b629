#include "Context/Network/nxcontextnetworkwifi.h"

#include "Common/nxlocator.h"
#include "Configuration/nxconfiguration.h"
#include "Context/Device/nxcontextdevice.h"

#include <QDBusAbstractInterface>
#include <QDBusArgument>
#include <QDBusConnection>
#include <QDBusReply>

namespace NxCtx {

NxContextNetworkWifi::NxContextNetworkWifi(NxContextMgr* manager)
    : NxContextNetworkTcpIp(manager, BOARD_MANAGER_WIFI_INTERFACE)
{
    qRegisterMetaType<NxCtx::NxWifiEmissionLevel>("NxCtx::NxWifiEmissionLevel");
    m_valid = true;
    setSupported(NxContextDevice::SupportWifi());
    QDBusConnection::systemBus().connect(
        QLatin1String(BOARD_MANAGER_SERVICE), QLatin1String(BOARD_MANAGER_NETWORK_OBJECT),
        QLatin1String(BOARD_MANAGER_WIFI_INTERFACE), QStringLiteral("servicesListChanged"), this,
        SLOT(onServicesListChange(QVariantMap)));
    m_delayTimer.setSingleShot(true);
    connect(&m_delayTimer, &QTimer::timeout, this, &NxContextNetworkWifi::slotTimerToDelayStartInterface);
}

NxContextNetworkWifi::~NxContextNetworkWifi() = default;

void NxContextNetworkWifi::activate()
{
    activateOnDbus();
    if (!supported())
        return;
    bool enable = false;
    bool dhcp = false;
    QString ssid;
    QString path;
    QString passphrase;
    QString address;
    QString netmask;
    QString gateway;
    {
        auto configuration = Nx::NxLocatorMt<NxConf::NxConfiguration>::get();
        NxConf::NxConfWifi* wifi = configuration->wifi(false);
        enable = wifi->enable();
        ssid = wifi->ssid();
        path = wifi->path();
        passphrase = wifi->passphrase();
        dhcp = wifi->dhcp();
        address = wifi->ipAddr();
        netmask = wifi->netmask();
        gateway = wifi->gateway();
        connect(wifi, &NxConf::NxConfWifi::signalWifiTcpIpConfig, this, &NxContextNetworkWifi::slotWifiTcpIpConfig,
                Qt::QueuedConnection);
    }
    // The section is only ever touched under the configuration lock, also from here.
    connect(this, &NxContextNetworkTcpIp::newIpAutoConfig, this,
            [](NxTools::NxIpStatus status, QString ip, QString mask, QString gw) {
                auto configuration = Nx::NxLocatorMt<NxConf::NxConfiguration>::get();
                configuration->wifi(false)->updateAutoIpConfig(status, ip, mask, gw);
            });
    slotWifiTcpIpConfig(enable, ssid, passphrase, path, dhcp, address, netmask, gateway);
}

void NxContextNetworkWifi::slotWifiTcpIpConfig(bool enable, QString ssid, QString passphrase, QString path, bool dhcp,
                                               QString address, QString netmask, QString gateway)
{
    clearWarnings();
    if (connectionState() == CONNECTION_DISCONNECTED) {
        m_ssid = ssid;
        m_passphrase = passphrase;
        m_path = path;
        m_dhcp = dhcp;
        m_address = address;
        m_netmask = netmask;
        m_gateway = gateway;
        if (enable)
            requestStart(m_delayTimer, dhcp, [](NxConf::NxConfiguration& c) {
                c.ethernet(true)->setEnable(false);
                c.wap(true)->setEnable(false);
            });
    } else if (connectionState() == CONNECTION_CONNECTED && !enable) {
        stopOnDisable(dhcp);
    }
}

void NxContextNetworkWifi::slotTimerToDelayStartInterface()
{
    runDelayedStart(INTERFACE_WIFI, m_delayTimer, m_dhcp, [this] { return setPowerUp(); });
}

Nx::NxErrorCode NxContextNetworkWifi::setPowerUp()
{
    setConnectionState(CONNECTION_CONNECTING);
    std::unique_ptr<QDBusAbstractInterface> proxy = openProxy(m_logger);
    if (!proxy)
        return RESULT_UNREACHABLE;
    const QVariantMap join{{QStringLiteral("Service"), m_ssid},
                           {QStringLiteral("User"), QStringLiteral("Lumetra2")},
                           {QStringLiteral("Password"), m_passphrase}};
    const QVariantMap ipv4{{QStringLiteral("Method"), m_dhcp ? QStringLiteral("dhcp") : QStringLiteral("manual")},
                           {QStringLiteral("Address"), m_address},
                           {QStringLiteral("Netmask"), m_netmask},
                           {QStringLiteral("Gateway"), m_gateway}};
    if (callProxy(*proxy, m_logger, "setIPv4", {ipv4}, nullptr, false) == RESULT_UNREACHABLE) {
        reportError(m_logger, QStringLiteral("DBus error %1").arg(QStringLiteral("no answer to setIPv4")));
        return RESULT_UNREACHABLE;
    }
    return callProxy(*proxy, m_logger, "connect", {join}, nullptr, true, m_passphrase);
}

Nx::NxErrorCode NxContextNetworkWifi::setPowerDown()
{
    const Nx::NxErrorCode result = NxContextNetworkTcpIp::setPowerDown();
    setInterfaceInUse(INTERFACE_WIFI, false);
    return result;
}

void NxContextNetworkWifi::startNetworkScan()
{
    if (m_scanStatus == SCAN_RUNNING)
        return;
    m_scanStatus = SCAN_NO_RESULT;
    m_networks.clear();
    std::unique_ptr<QDBusAbstractInterface> proxy = openProxy(m_logger);
    if (!proxy)
        m_scanStatus = SCAN_FAILED;
    else
        m_scanStatus = callProxy(*proxy, m_logger, "scan") == RESULT_OK ? SCAN_RUNNING : SCAN_FAILED;
    emit newWifiScanStatus();
}

short NxContextNetworkWifi::getNetworkScanCount() const
{
    return m_scanStatus == SCAN_RESULT ? short(m_networks.size()) : short(0);
}

void NxContextNetworkWifi::getNetworkScanProperties(short index, QString* path, QString* name, QString* security,
                                                    QString* strength) const
{
    if (m_scanStatus != SCAN_RESULT || index < 0 || index >= m_networks.size())
        return;
    const NxWifiNetwork& network = m_networks.at(index);
    if (path)
        *path = network.path;
    if (name)
        *name = network.name;
    if (security)
        *security = network.security;
    if (strength)
        *strength = network.strength;
}

void NxContextNetworkWifi::onServicesListChange(QVariantMap networks)
{
    for (auto it = networks.cbegin(); it != networks.cend(); ++it) {
        const QVariant& value = it.value();
        const QStringList texts = value.userType() == qMetaTypeId<QDBusArgument>()
                                      ? qdbus_cast<QStringList>(value.value<QDBusArgument>())
                                      : value.toStringList();
        if (texts.size() != 3)
            continue;
        m_networks.append(NxWifiNetwork{texts.at(0), it.key(), texts.at(2), texts.at(1)});
    }
    m_scanStatus = SCAN_RESULT;
    emit newWifiScanStatus();
}

NxWifiEmissionLevel NxContextNetworkWifi::levelOfStrength(int strength)
{
    if (strength < 25)
        return WIFI_LEVEL_1;
    if (strength < 50)
        return WIFI_LEVEL_2;
    if (strength < 75)
        return WIFI_LEVEL_3;
    return WIFI_LEVEL_4;
}

void NxContextNetworkWifi::onPropertyChange(QString objectPath, QString name, QDBusVariant value)
{
    NxContextNetworkTcpIp::onPropertyChange(objectPath, name, value);
    if (name == QLatin1String("Strength")) {
        emit wifiEmissionLevelSignal(levelOfStrength(value.variant().toInt()));
        return;
    }
    if (name != QLatin1String("State"))
        return;
    const QString state = value.variant().toString();
    clearWarnings();
    bool strengthKnown = false;
    int strength = 0;
    if (state == QLatin1String("idle") || state == QLatin1String("failure")) {
        interfaceEnded(INTERFACE_WIFI, [](NxConf::NxConfiguration& c) { return c.wifi(true); });
    } else if (state == QLatin1String("online")) {
        clearWarnings();
        setConnectionState(CONNECTION_CONNECTED);
        getIpParameters();
        if (std::unique_ptr<QDBusAbstractInterface> proxy = openProxy(m_logger, false)) {
            QDBusMessage answer;
            if (callProxy(*proxy, m_logger, "getStrength", {}, &answer, false) == RESULT_OK) {
                strength = QDBusReply<QVariantMap>(answer).value().value(QStringLiteral("Strength")).toInt();
                strengthKnown = true;
            }
        }
    }
    if (state == QLatin1String("failure")) {
        publishFailure();
        if (m_scanStatus == SCAN_RUNNING) {
            m_scanStatus = SCAN_FAILED;
            emit newWifiScanStatus();
        }
    }
    if (strengthKnown)
        emit wifiEmissionLevelSignal(levelOfStrength(strength));
}

} // namespace NxCtx
