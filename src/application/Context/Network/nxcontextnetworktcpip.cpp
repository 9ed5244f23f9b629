#include "Context/Network/nxcontextnetworktcpip.h"

#include "Common/nxlocator.h"
#include "Common/nxlog.h"
#include "Configuration/nxconfiguration.h"
#include "Context/Device/nxcontextdevice.h"
#include "Context/Network/nxremotesockets.h"
#include "SystemLog/nxsystemloglib.h"

#include <QDBusAbstractInterface>
#include <QDBusArgument>
#include <QDBusConnection>
#include <QDBusError>
#include <QDBusReply>
#include <QMutexLocker>
#include <QTimer>

#include <atomic>
#include <cstring>

namespace NxCtx {

NxInterface NxContextNetworkTcpIp::o_i_interfaceInUse = INTERFACE_NONE;
QMutex NxContextNetworkTcpIp::o_i_mutexInterfaceInUse;

namespace {

std::atomic<int> i_l_networkCallTimeoutMs{NxContextNetworkTcpIp::DEFAULT_CALL_TIMEOUT_MS};

// A plain proxy: unlike QDBusInterface it does not introspect the service when built,
// so nothing here can block longer than the call time-out.
class NxNetworkProxy : public QDBusAbstractInterface {
public:
    explicit NxNetworkProxy(const char* interface)
        : QDBusAbstractInterface(QLatin1String(BOARD_MANAGER_SERVICE), QLatin1String(BOARD_MANAGER_NETWORK_OBJECT),
                                 interface, QDBusConnection::systemBus(), nullptr)
    {
        setTimeout(i_l_networkCallTimeoutMs.load());
    }
};

// No answer at all: the service is gone, hung or never came.
bool isUnreachableNetworkReply(const QDBusError& error)
{
    switch (error.type()) {
    case QDBusError::NoReply:
    case QDBusError::Timeout:
    case QDBusError::TimedOut:
    case QDBusError::ServiceUnknown:
    case QDBusError::Disconnected:
        return true;
    default:
        return false;
    }
}

QString withoutNetworkSecret(QString text, const QString& secret)
{
    if (!secret.isEmpty())
        text.replace(secret, QStringLiteral("***"));
    return text;
}

} // namespace

NxContextNetworkTcpIp::NxContextNetworkTcpIp(NxContextMgr* manager, const char* dbusInterface)
    : NxContext(manager), m_logger(NX_LOGGER("NxCtxEthernet")), m_dbusInterface(dbusInterface)
{
    qRegisterMetaType<NxCtx::NxConnectionState>("NxCtx::NxConnectionState");
    qRegisterMetaType<NxTools::NxIpStatus>("NxTools::NxIpStatus");
    m_valid = true;
}

NxContextNetworkTcpIp::~NxContextNetworkTcpIp() = default;

void NxContextNetworkTcpIp::setConnectionState(NxConnectionState state)
{
    m_connectionState = state;
    emit signalConnectionStateChanged(state);
}

int NxContextNetworkTcpIp::setSupported(bool supported)
{
    m_supported = supported;
    return 0;
}

NxInterface NxContextNetworkTcpIp::interfaceInUse()
{
    QMutexLocker lock(&o_i_mutexInterfaceInUse);
    return o_i_interfaceInUse;
}

int16_t NxContextNetworkTcpIp::setInterfaceInUse(NxInterface interface, bool take)
{
    QMutexLocker lock(&o_i_mutexInterfaceInUse);
    if (!take && o_i_interfaceInUse == interface && interface != INTERFACE_NONE) {
        o_i_interfaceInUse = INTERFACE_NONE;
        return 0;
    }
    if (take && o_i_interfaceInUse == INTERFACE_NONE && interface != INTERFACE_NONE) {
        o_i_interfaceInUse = interface;
        return 0;
    }
    return -1;
}

void NxContextNetworkTcpIp::setCallTimeout(int milliseconds)
{
    i_l_networkCallTimeoutMs.store(milliseconds > 0 ? milliseconds : DEFAULT_CALL_TIMEOUT_MS);
}

int NxContextNetworkTcpIp::callTimeout()
{
    return i_l_networkCallTimeoutMs.load();
}

NxInterface NxContextNetworkTcpIp::ownInterface() const
{
    if (std::strcmp(m_dbusInterface, BOARD_MANAGER_ETHERNET_INTERFACE) == 0)
        return INTERFACE_ETHERNET;
    if (std::strcmp(m_dbusInterface, BOARD_MANAGER_WIFI_INTERFACE) == 0)
        return INTERFACE_WIFI;
    if (std::strcmp(m_dbusInterface, BOARD_MANAGER_WIFIAP_INTERFACE) == 0)
        return INTERFACE_WAP;
    return INTERFACE_NONE;
}

void NxContextNetworkTcpIp::reportError(const log4cplus::Logger& logger, const QString& text)
{
    const std::string line = text.toStdString();
    NX_ERROR(logger, "{}", line);
    NxSystemLog::NxSystemLogLib(NxSystemLog::SYSTEM_LOG_ERROR, line);
}

std::unique_ptr<QDBusAbstractInterface> NxContextNetworkTcpIp::openProxy(const log4cplus::Logger& logger,
                                                                         bool report) const
{
    auto proxy = std::make_unique<NxNetworkProxy>(m_dbusInterface);
    if (proxy->isValid())
        return proxy;
    if (report) {
        const QDBusError error =
            proxy->lastError().isValid() ? proxy->lastError() : QDBusConnection::systemBus().lastError();
        reportError(logger, QStringLiteral("DBus error %1").arg(error.message()));
    }
    return nullptr;
}

Nx::NxErrorCode NxContextNetworkTcpIp::callProxy(QDBusAbstractInterface& proxy, const log4cplus::Logger& logger,
                                                 const char* method, const QVariantList& args, QDBusMessage* reply,
                                                 bool report, const QString& secret) const
{
    const QDBusMessage answer = proxy.callWithArgumentList(QDBus::Block, QLatin1String(method), args);
    if (answer.type() == QDBusMessage::ReplyMessage) {
        if (reply)
            *reply = answer;
        return RESULT_OK;
    }
    const QDBusError error(answer);
    const bool unreachable = isUnreachableNetworkReply(error);
    if (report)
        reportError(logger, (unreachable ? QStringLiteral("DBus error %1") : QStringLiteral("Call error %1"))
                                .arg(withoutNetworkSecret(error.message(), secret)));
    return unreachable ? RESULT_UNREACHABLE : RESULT_CALL_FAILED;
}

void NxContextNetworkTcpIp::activateOnDbus()
{
    if (!m_supported)
        return;
    const bool connected = QDBusConnection::systemBus().connect(
        QLatin1String(BOARD_MANAGER_SERVICE), QLatin1String(BOARD_MANAGER_NETWORK_OBJECT),
        QLatin1String(m_dbusInterface), QStringLiteral("propertyChanged"), this,
        SLOT(onPropertyChange(QString, QString, QDBusVariant)));
    if (!connected)
        reportError(m_logger, QStringLiteral("DBus error when connecting to %1").arg(QLatin1String(m_dbusInterface)));
}

Nx::NxErrorCode NxContextNetworkTcpIp::setPowerUp()
{
    setConnectionState(CONNECTION_CONNECTING);
    std::unique_ptr<QDBusAbstractInterface> proxy = openProxy(m_logger);
    if (!proxy)
        return RESULT_UNREACHABLE;
    auto orZeros = [](const QString& text) { return text.isEmpty() ? QStringLiteral("0.0.0.0") : text; };
    QVariantMap ipv4{{QStringLiteral("Method"), m_dhcp ? QStringLiteral("dhcp") : QStringLiteral("manual")},
                     {QStringLiteral("Address"), orZeros(m_address)},
                     {QStringLiteral("Netmask"), orZeros(m_netmask)},
                     {QStringLiteral("Gateway"), orZeros(m_gateway)}};
    if (!m_dhcp) {
        ipv4.insert(QStringLiteral("DNS1"), QStringLiteral("8.8.8.8"));
        ipv4.insert(QStringLiteral("DNS2"), QStringLiteral("8.8.4.4"));
    }
    // The answer to setIPv4 is not examined, but a service that does not answer at all
    // would only make connect wait as long again.
    if (callProxy(*proxy, m_logger, "setIPv4", {ipv4}, nullptr, false) == RESULT_UNREACHABLE) {
        reportError(m_logger, QStringLiteral("DBus error %1").arg(QStringLiteral("no answer to setIPv4")));
        return RESULT_UNREACHABLE;
    }
    return callProxy(*proxy, m_logger, "connect");
}

Nx::NxErrorCode NxContextNetworkTcpIp::setPowerDown()
{
    if (m_connectionState == CONNECTION_DISCONNECTED)
        return RESULT_OK;
    addWarning(WARNING_STOPPING);
    setConnectionState(CONNECTION_DISCONNECTING);
    Nx::NxErrorCode result = RESULT_UNREACHABLE;
    if (std::unique_ptr<QDBusAbstractInterface> proxy = openProxy(m_logger))
        result = callProxy(*proxy, m_logger, "disconnect");
    setConnectionState(CONNECTION_DISCONNECTED);
    emit newConnectedState(false);
    return result;
}

void NxContextNetworkTcpIp::getIpParameters()
{
    std::unique_ptr<QDBusAbstractInterface> proxy = openProxy(m_logger);
    if (!proxy)
        return;
    QDBusMessage answer;
    if (callProxy(*proxy, m_logger, "getIPv4", {}, &answer) != RESULT_OK)
        return;
    const QVariantMap ipv4 = QDBusReply<QVariantMap>(answer).value();
    const QString address = ipv4.value(QStringLiteral("Address")).toString();
    const QString netmask = ipv4.value(QStringLiteral("Netmask")).toString();
    const QString gateway = ipv4.value(QStringLiteral("Gateway")).toString();
    if (!address.isEmpty() && !netmask.isEmpty())
        emit newIpAutoConfig(NxTools::IpConfigured, address, netmask, gateway);
}

void NxContextNetworkTcpIp::stopRemoteSocketsIfOurs()
{
    const NxInterface holder = interfaceInUse();
    if (holder == INTERFACE_NONE || holder == ownInterface())
        NxRemoteSockets::stopAll();
}

void NxContextNetworkTcpIp::onPropertyChange(QString objectPath, QString name, QDBusVariant value)
{
    Q_UNUSED(objectPath)
    if (name == QLatin1String("State")) {
        const QString state = value.variant().toString();
        const bool online = state == QLatin1String("online");
        if (online || state == QLatin1String("idle") || state == QLatin1String("failure"))
            clearWarnings();
        if (state == QLatin1String("failure"))
            addWarning(WARNING_CHECK_NETWORK);
        if (online) {
            auto configuration = Nx::NxLocatorMt<NxConf::NxConfiguration>::get();
            configuration->hrx(false)->setEnable(true);
            configuration->updating(false)->checkFirmwareVersion();
        } else {
            stopRemoteSocketsIfOurs();
        }
        emit newConnectedState(online);
    } else if (name == QLatin1String("IPv4")) {
        const QVariant inner = value.variant();
        QVariantMap ipv4;
        if (inner.userType() == qMetaTypeId<QDBusArgument>())
            ipv4 = qdbus_cast<QVariantMap>(inner.value<QDBusArgument>());
        else
            ipv4 = inner.toMap();
        const QString address = ipv4.value(QStringLiteral("Address")).toString();
        if (!ipv4.isEmpty() && !address.isEmpty())
            emit newIpAutoConfig(NxTools::IpConfigured, address, ipv4.value(QStringLiteral("Netmask")).toString(),
                                 ipv4.value(QStringLiteral("Gateway")).toString());
    }
}

void NxContextNetworkTcpIp::requestStart(QTimer& timer, bool announceDhcp,
                                         const std::function<void(NxConf::NxConfiguration&)>& disableSiblings)
{
    addWarning(WARNING_DHCP);
    {
        auto configuration = Nx::NxLocatorMt<NxConf::NxConfiguration>::get();
        disableSiblings(*configuration);
    }
    if (announceDhcp)
        emit newIpAutoConfig(NxTools::IpPending, QString(""), QString(""), QString(""));
    timer.start(DELAYED_START_MS);
}

void NxContextNetworkTcpIp::stopOnDisable(bool announceDhcp)
{
    setPowerDown();
    if (announceDhcp)
        emit newIpAutoConfig(NxTools::IpNone, QString(""), QString(""), QString(""));
}

void NxContextNetworkTcpIp::runDelayedStart(NxInterface own, QTimer& timer, bool announceDhcp,
                                            const std::function<Nx::NxErrorCode()>& powerUp)
{
    if (interfaceInUse() != INTERFACE_NONE) {
        timer.start(DELAYED_START_MS);
        return;
    }
    if (setInterfaceInUse(own, true) != 0) {
        addWarning(WARNING_CHECK_NETWORK);
        return;
    }
    if (announceDhcp)
        emit newIpAutoConfig(NxTools::IpPending, QString(""), QString(""), QString(""));
    if (powerUp() == RESULT_OK)
        return;
    setInterfaceInUse(own, false);
    setConnectionState(CONNECTION_DISCONNECTED);
    addWarning(WARNING_CHECK_NETWORK);
}

void NxContextNetworkTcpIp::interfaceEnded(NxInterface own,
                                           const std::function<NxConf::NxConfTcpIp*(NxConf::NxConfiguration&)>& section,
                                           bool announce)
{
    setInterfaceInUse(own, false);
    setConnectionState(CONNECTION_DISCONNECTED);
    if (announce)
        emit newConnectedState(false);
    auto configuration = Nx::NxLocatorMt<NxConf::NxConfiguration>::get();
    section(*configuration)->setEnable(false);
}

void NxContextNetworkTcpIp::publishFailure()
{
    clearWarnings();
    emit newIpAutoConfig(NxTools::IpIdle, QString(), QString(), QString());
}

} // namespace NxCtx
