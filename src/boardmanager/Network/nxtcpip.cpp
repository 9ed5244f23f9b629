/*
 * Holds what the network adaptors share: the IPv4 settings, the state, the connman service path
 * and the mode script's process. setIPv4 only stores settings; they reach connman once an adaptor
 * has found its service and calls watchService, then setServiceProperty. From then on the
 * service's property signals arrive here, and an address reported in Ready brings Online.
 * announceState sets the state and publishes it to clients.
 */
#include "boardmanager/Network/nxtcpip.h"

#include "boardmanager/Core/error.h"
#include "boardmanager/Network/nxcommgr.h"
#include "boardmanager/Network/nxconnman.h"
#include "nxhostpath.h"
#include "nxnetif.h"

#include <QDBusConnection>
#include <QHostAddress>
#include <QtDebug>

const char* const NxTcpIp::COEX_SCRIPT = "/usr/share/redpine/switch_coex_mode.sh";

namespace {

const QString c_tcpIpServiceInterface = QStringLiteral("net.connman.Service");
const QString c_tcpIpPropertyChanged = QStringLiteral("PropertyChanged");

// Default netmask and gateway of a valid address, by its class.
void tcpIpClassDefaults(const QString& address, QString& netmask, QString& gateway)
{
    const QStringList parts = address.split(QLatin1Char('.'));
    const int first = parts.value(0).toInt();
    if (first <= 127) {
        netmask = QStringLiteral("255.0.0.0");
        gateway = parts.value(0) + QStringLiteral(".0.0.1");
    } else if (first <= 191) {
        netmask = QStringLiteral("255.255.0.0");
        gateway = parts.value(0) + QLatin1Char('.') + parts.value(1) + QStringLiteral(".0.1");
    } else if (first <= 223) {
        netmask = QStringLiteral("255.255.255.0");
        gateway = parts.value(0) + QLatin1Char('.') + parts.value(1) + QLatin1Char('.') + parts.value(2) +
                  QStringLiteral(".1");
    } else {
        netmask = QStringLiteral("255.255.255.255");
        gateway = address;
    }
}

} // namespace

NxTcpIp::NxTcpIp(QObject* object, const QString& technologyType, const QString& interfaceName)
    : NxBmAdaptor(object), m_technologyType(technologyType), m_interfaceName(interfaceName)
{
}

// The derived part, with its override of the script's end handler, is already destroyed here, so
// the signals are cut before the process is ended.
NxTcpIp::~NxTcpIp()
{
    // A script still running is not waited for at the end of the process.
    m_process.disconnect(this);
    if (m_process.state() != QProcess::NotRunning) {
        // Limits the wait to one second; left running, the process would be killed by QProcess's
        // own destructor with a far longer wait.
        m_process.kill();
        m_process.waitForFinished(1000);
    }
}

bool NxTcpIp::isValidIPv4(const QString& text)
{
    QHostAddress address;
    if (!address.setAddress(text) || address.protocol() != QAbstractSocket::IPv4Protocol)
        return false;
    // The text must equal its own canonical form, so a short form such as "10.1" is refused
    // whatever it parses to.
    return address.toString() == text && text != QLatin1String("0.0.0.0");
}

bool NxTcpIp::isProgramRunning(const QString& program)
{
    QProcess pidof;
    pidof.start(QStringLiteral("pidof"), {program}, QIODevice::ReadWrite);
    pidof.waitForFinished(PIDOF_MS);
    if (pidof.state() != QProcess::NotRunning) {
        // A killed pidof does not count as a normal exit, so one that hangs is taken as "not
        // running".
        pidof.kill();
        pidof.waitForFinished(PIDOF_MS);
    }
    // A pidof that never ran reports exit code 0 too: that is no proof that the program runs.
    return pidof.error() != QProcess::FailedToStart && pidof.exitStatus() == QProcess::NormalExit &&
           pidof.exitCode() == 0;
}

void NxTcpIp::setIPv4(const QVariantMap& configuration, const QDBusMessage& message)
{
    Q_UNUSED(message)
    m_ipv4Configuration.clear();
    // Both stores start empty, so a key left out of this call does not keep its earlier value.
    m_nameservers.clear();
    // Only these names are copied; other keys of the client's map are dropped.
    for (const char* key : {"Method", "Address", "Netmask", "Gateway"}) {
        const QString name = QString::fromLatin1(key);
        if (configuration.contains(name))
            m_ipv4Configuration.insert(name, configuration.value(name));
    }
    // DNS1 stays ahead of DNS2. With neither given, the list is empty and is sent to connman that
    // way.
    for (const char* key : {"DNS1", "DNS2"}) {
        const QString name = QString::fromLatin1(key);
        if (configuration.contains(name))
            m_nameservers << configuration.value(name).toString();
    }
    // Defaults are filled in for "manual" only; with another method, or none, the copied values
    // stay as given.
    if (m_ipv4Configuration.value(QStringLiteral("Method")).toString() != QLatin1String("manual"))
        return;

    QString address = m_ipv4Configuration.value(QStringLiteral("Address")).toString();
    if (address.isEmpty() || !isValidIPv4(address))
        address = QStringLiteral("192.168.2.3");
    QString defaultNetmask;
    QString defaultGateway;
    tcpIpClassDefaults(address, defaultNetmask, defaultGateway);
    QString netmask = m_ipv4Configuration.value(QStringLiteral("Netmask")).toString();
    // Netmask and gateway fall back separately, so a valid gateway is kept beside a defaulted
    // netmask.
    if (netmask.isEmpty() || !isValidIPv4(netmask))
        netmask = defaultNetmask;
    QString gateway = m_ipv4Configuration.value(QStringLiteral("Gateway")).toString();
    if (gateway.isEmpty() || !isValidIPv4(gateway))
        gateway = defaultGateway;
    m_ipv4Configuration.insert(QStringLiteral("Address"), address);
    m_ipv4Configuration.insert(QStringLiteral("Netmask"), netmask);
    m_ipv4Configuration.insert(QStringLiteral("Gateway"), gateway);
}

QVariantMap NxTcpIp::getIPv4()
{
    // An unknown service comes back as an empty object, and dictionary turns its missing entry
    // into an empty map.
    const ConnmanObject service = NxComMgr::findServiceByPath(m_servicePath);
    return NxConnman::dictionary(service.properties.value(QStringLiteral("IPv4")));
}

QVariantMap NxTcpIp::getHardwareInfos()
{
    const ConnmanObject service = NxComMgr::findServiceByPath(m_servicePath);
    // connman's own record is preferred. Without a known service the system's interface list is
    // used, so the hardware address can be had before a first connect.
    if (!service.properties.isEmpty())
        return NxConnman::dictionary(service.properties.value(QStringLiteral("Ethernet")));
    for (const NxNetInterface& itf : NxNet::interfaces()) {
        if (QString::fromStdString(itf.name) != m_interfaceName)
            continue;
        QVariantMap infos;
        infos.insert(QStringLiteral("Method"), QString());
        infos.insert(QStringLiteral("Interface"), m_interfaceName);
        infos.insert(QStringLiteral("Address"), QString::fromStdString(itf.hardwareAddress).toUpper());
        // A fixed value, not read from the interface.
        infos.insert(QStringLiteral("MTU"), 1500);
        return infos;
    }
    return QVariantMap();
}

void NxTcpIp::servicePropertyChangedSlot(const QString& name, const QDBusVariant& value)
{
    if (name != QLatin1String("IPv4") || m_state != NxTcpIpState::Ready)
        return;
    const QVariantMap ipv4 = NxConnman::dictionary(value.variant());
    // Without both entries there is no complete address yet, and the state stays Ready.
    if (!ipv4.contains(QStringLiteral("Address")) || !ipv4.contains(QStringLiteral("Netmask")))
        return;
    // Clients hear the new state first, then the address that caused it.
    announceState(NxTcpIpState::Online);
    emit propertyChanged(m_servicePath, QStringLiteral("IPv4"), value);
}

void NxTcpIp::announceState(NxTcpIpState::Value state)
{
    // Set before the signal goes out, so a receiver that looks at the state finds the new one.
    m_state = state;
    qDebug().noquote()
        << QStringLiteral("\"%1\" TCPIP_STATE: %2").arg(m_servicePath, QString::fromLatin1(m_state.name()));
    emit propertyChanged(m_servicePath, QStringLiteral("State"), QDBusVariant(QString::fromLatin1(m_state.name())));
}

void NxTcpIp::watchService(const QString& path)
{
    // m_servicePath is the service in use, m_watchedPath the one subscribed to; the subscription
    // is touched only when they differ. An empty path drops the old subscription and adds none.
    m_servicePath = path;
    if (path == m_watchedPath)
        return;
    QDBusConnection bus = QDBusConnection::systemBus();
    const char* slot = SLOT(servicePropertyChangedSlot(QString, QDBusVariant));
    // Otherwise changes of the service left behind would still reach this adaptor.
    if (!m_watchedPath.isEmpty())
        bus.disconnect(NxConnman::SERVICE, m_watchedPath, c_tcpIpServiceInterface, c_tcpIpPropertyChanged, this, slot);
    m_watchedPath = path;
    if (!m_watchedPath.isEmpty())
        bus.connect(NxConnman::SERVICE, m_watchedPath, c_tcpIpServiceInterface, c_tcpIpPropertyChanged, this, slot);
}

int NxTcpIp::switchCoexMode(const char* mode)
{
    m_moduleReady = false;
    // The derived adaptor's end handler removes this connection: one end notice per run.
    QObject::connect(&m_process, QOverload<int, QProcess::ExitStatus>::of(&QProcess::finished), this,
                     &NxTcpIp::slotLoadFirmwareFinished, Qt::UniqueConnection);
    // A run in progress is not interrupted: the caller gets -1, and the connection above still
    // reports that run's end.
    if (m_process.state() != QProcess::NotRunning)
        return -1;
    m_process.start(NxPlatform::hostPath(QString::fromLatin1(COEX_SCRIPT)), {QString::fromLatin1(mode)},
                    QIODevice::ReadWrite);
    // 0 means that the script has started, not that it succeeded; its end is reported later
    // through slotLoadFirmwareFinished. The call blocks for up to SCRIPT_START_MS.
    return m_process.waitForStarted(SCRIPT_START_MS) ? 0 : -1;
}

void NxTcpIp::disconnectScriptEnd()
{
    QObject::disconnect(&m_process, QOverload<int, QProcess::ExitStatus>::of(&QProcess::finished), this,
                        &NxTcpIp::slotLoadFirmwareFinished);
}

int NxTcpIp::setServiceProperty()
{
    if (m_servicePath.isEmpty() || NxConnman::presence().isValid())
        return Error::ServiceUnrechable;
    // The value is wrapped because SetProperty takes a variant; a bare list would go out with
    // another signature. If the nameservers are refused, the IPv4 settings are not sent; if only
    // those are refused, the nameservers stay changed.
    QDBusMessage reply = NxConnman::call(
        m_servicePath, c_tcpIpServiceInterface, QStringLiteral("SetProperty"),
        {QStringLiteral("Nameservers.Configuration"), QVariant::fromValue(QDBusVariant(m_nameservers))});
    if (reply.type() == QDBusMessage::ErrorMessage)
        return Error::InvalidArguments;
    reply =
        NxConnman::call(m_servicePath, c_tcpIpServiceInterface, QStringLiteral("SetProperty"),
                        {QStringLiteral("IPv4.Configuration"), QVariant::fromValue(QDBusVariant(m_ipv4Configuration))});
    return reply.type() == QDBusMessage::ErrorMessage ? Error::InvalidArguments : Error::None;
}

QDBusError NxTcpIp::setTechnologyPowered(bool on)
{
    // Asked first, so that an absent connman is reported with the bus's own error.
    const QDBusError absent = NxConnman::presence();
    if (absent.isValid())
        return absent;
    // For "ethernet" the path becomes "/net/connman/technology/ethernet".
    const QDBusMessage reply = NxConnman::call(NxConnman::TECHNOLOGY_PREFIX + m_technologyType,
                                               QStringLiteral("net.connman.Technology"), QStringLiteral("SetProperty"),
                                               {QStringLiteral("Powered"), QVariant::fromValue(QDBusVariant(on))});
    return reply.type() == QDBusMessage::ErrorMessage ? QDBusError(reply) : QDBusError();
}

void NxTcpIp::sendFailedReply(const QDBusMessage& call, const QString& text)
{
    // Only a method call has a caller waiting for an answer.
    if (call.type() != QDBusMessage::MethodCallMessage)
        return;
    // Suppresses Qt's automatic reply, which would otherwise follow as a second answer.
    call.setDelayedReply(true);
    QDBusConnection::systemBus().send(call.createErrorReply(QDBusError::Failed, text));
}
