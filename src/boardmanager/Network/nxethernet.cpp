/*
 * Drives the wired link as a state machine fed by a script end, bus signals and a timer. A connect
 * starts the timer and the mode script; the script's end leads to Association and powers the
 * technology. The next signal finds the service, moves to Ready and sends the stored IP settings,
 * and a reported address brings Online and stops the timer. Disconnect and expiry both end the
 * attempt and power the technology off.
 */
#include "boardmanager/Network/nxethernet.h"

#include "boardmanager/Network/nxcommgr.h"
#include "boardmanager/Network/nxconnman.h"

#include <QDBusConnection>

NxEthernet::NxEthernet(QObject* object, NxComClock& clock)
    : NxTcpIp(object, QStringLiteral("ethernet"), QStringLiteral("eth0")), m_monitoringTimer(clock.createTimer())
{
    QDBusConnection bus = QDBusConnection::systemBus();
    bus.connect(NxConnman::SERVICE, NxConnman::TECHNOLOGY_PREFIX + m_technologyType,
                QStringLiteral("net.connman.Technology"), QStringLiteral("PropertyChanged"), this,
                SLOT(technologyPropertyChangedSlot(QString, QDBusVariant)));
    bus.connect(NxConnman::SERVICE, QStringLiteral("/"), QStringLiteral("net.connman.Manager"),
                QStringLiteral("ServicesChanged"), this, SLOT(servicesChangedSlot(QDBusMessage)));
    QObject::connect(m_monitoringTimer.get(), &NxComTimer::timeout, this, &NxEthernet::timeoutMonitoring);
    // The wired link stays down after every start until a client connects.
    setTechnologyPowered(false);
}

NxEthernet::~NxEthernet() = default;

void NxEthernet::connect(const QDBusMessage& message)
{
    // In any state but Idle and Failure the call does nothing and reports no error.
    if (m_state != NxTcpIpState::Idle && m_state != NxTcpIpState::Failure)
        return;
    // Flag and timer are set before the script starts: its end handler reads the flag, and the
    // time limit covers the script's run too.
    m_attempt = true;
    m_monitoringTimer->start(MONITORING_MS);
    if (switchCoexMode("0") == 0)
        return;
    sendFailedReply(message, QStringLiteral("Cannot switch in mode '0'"));
    announceState(NxTcpIpState::Failure);
}

void NxEthernet::disconnect(const QDBusMessage& message)
{
    // The attempt ends here: no later expiry, and a script end only marks the module ready.
    m_attempt = false;
    m_monitoringTimer->stop();
    announceState(NxTcpIpState::Disconnect);
    const QDBusError error = setTechnologyPowered(false);
    if (error.isValid())
        sendFailedReply(message, QStringLiteral("Cannot set property Powered: ") + error.message());
    // Announced even when connman refused the power-off, so that a new connect is accepted.
    announceState(NxTcpIpState::Idle);
}

void NxEthernet::slotLoadFirmwareFinished(int exitCode, QProcess::ExitStatus exitStatus)
{
    Q_UNUSED(exitCode)
    Q_UNUSED(exitStatus)
    disconnectScriptEnd();
    // The state alone does not tell whether an attempt is alive: it is Idle after a disconnect and
    // Failure after an expiry, and a connect starts from both. m_attempt makes the difference.
    if ((m_state != NxTcpIpState::Idle && m_state != NxTcpIpState::Failure) || !m_attempt) {
        m_moduleReady = true;
        return;
    }
    if (isProgramRunning(QStringLiteral("connmand"))) {
        // Comes before the power-on because the signal handlers search for a service only in
        // Association.
        announceState(NxTcpIpState::Association);
        setTechnologyPowered(true);
    } else {
        announceState(NxTcpIpState::Failure);
    }
    m_moduleReady = true;
}

void NxEthernet::technologyPropertyChangedSlot(const QString& name, const QDBusVariant& value)
{
    if (m_state == NxTcpIpState::Association) {
        if (name == QLatin1String("Powered") && value.variant().toBool())
            findWiredService();
    } else if (m_state == NxTcpIpState::Ready) {
        if (name != QLatin1String("Connected") || !value.variant().toBool())
            return;
        const QVariantMap ipv4 = getIPv4();
        if (isValidIPv4(ipv4.value(QStringLiteral("Address")).toString()) &&
            isValidIPv4(ipv4.value(QStringLiteral("Netmask")).toString()))
            announceOnline();
    }
}

void NxEthernet::servicesChangedSlot(const QDBusMessage& message)
{
    Q_UNUSED(message)
    if (m_state == NxTcpIpState::Association)
        findWiredService();
}

void NxEthernet::timeoutMonitoring()
{
    // Without this, a script ending after the expiry would power the link up again.
    m_attempt = false;
    announceState(NxTcpIpState::Failure);
    setTechnologyPowered(false);
}

void NxEthernet::servicePropertyChangedSlot(const QString& name, const QDBusVariant& value)
{
    // The base handler makes the step from Ready to Online, so the state is tested after it.
    NxTcpIp::servicePropertyChangedSlot(name, value);
    // An attempt that has reached "online" never expires.
    if (m_state == NxTcpIpState::Online)
        m_monitoringTimer->stop();
}

void NxEthernet::findWiredService()
{
    // The first service of the type is taken. When none is listed yet, the state stays Association
    // and a later signal searches again.
    for (const ConnmanObject& service : NxComMgr::getServices()) {
        if (service.properties.value(QStringLiteral("Type")).toString() != m_technologyType)
            continue;
        // Announced with the path held before: the new one is adopted just after.
        announceState(NxTcpIpState::Ready);
        // Must precede setServiceProperty, which writes to the path set here.
        watchService(service.path.path());
        setServiceProperty();
        return;
    }
}

void NxEthernet::announceOnline()
{
    announceState(NxTcpIpState::Online);
    m_monitoringTimer->stop();
}
