/*
 * Drives the Wi-Fi station as a state machine fed by signals. scan and connect record the
 * operation and start the coexistence script; its end and a settling delay set m_moduleReady,
 * before which the connman handlers do nothing. From there, power changes, service changes and the
 * timeout lead to evaluateServices, which reads the whole service list and, by m_operation and
 * m_state, sends the scan result or moves the connection on a step. disconnect clears the
 * operation and powers the technology off.
 */
#include "boardmanager/Network/nxwifi.h"

#include "boardmanager/Core/nxbmfile.h"
#include "boardmanager/Network/nxcommgr.h"
#include "boardmanager/Network/nxconnman.h"
#include "boardmanager/Network/nxconnmanagent.h"
#include "nxhostpath.h"
#include "tools/DBus/nxboardmanagerservice.h"

#include <QDBusConnection>

const char* const NxWifi::AGENT_PATH = NxBoardManagerService::M_agentPath;
const char* const NxWifi::TRACE_FILE = "/tmp/lognxwifi";

namespace {

const QString c_wifiTechnologyInterface = QStringLiteral("net.connman.Technology");
const QString c_wifiManagerInterface = QStringLiteral("net.connman.Manager");
const QString c_wifiServiceInterface = QStringLiteral("net.connman.Service");
// Indexed by m_operation in trace, so the order follows NxWifi::Operation.
const char* const tc_c_wifiOperationTexts[] = {"OP:none", "OP:scan", "OP:connect"};

// One trace line per field, whatever the client sent: control characters (and the
// backslash that introduces the escapes) are written as escapes.
QByteArray wifiTraceText(const QString& text)
{
    QString out;
    out.reserve(text.size());
    for (const QChar c : text) {
        // Two hex digits are a minimum: a line feed becomes \x0a, U+2028 becomes \x2028. Doubling
        // the backslash keeps a typed \x0a distinct from an escaped line feed.
        const QChar::Category category = c.category();
        if (c == QLatin1Char('\\'))
            out += QStringLiteral("\\\\");
        else if (category == QChar::Other_Control || category == QChar::Separator_Line ||
                 category == QChar::Separator_Paragraph)
            out += QStringLiteral("\\x%1").arg(c.unicode(), 2, 16, QLatin1Char('0'));
        else
            out += c;
    }
    return out.toUtf8();
}

// Strength as decimal text of up to 6 significant digits; security only when connman
// gives exactly one.
QStringList wifiListEntry(const ConnmanObject& service)
{
    // A strength of 62 gives "62" and a missing one "0". A service that lists both "psk" and "wps"
    // gets an empty security text.
    const QVariant strength = service.properties.value(QStringLiteral("Strength"));
    const QStringList security = service.properties.value(QStringLiteral("Security")).toStringList();
    return {service.path.path(), QString::number(strength.toDouble(), 'g', 6),
            security.size() == 1 ? security.first() : QString()};
}

} // namespace

NxWifi::NxWifi(QObject* object, NxComClock& clock)
    : NxTcpIp(object, QStringLiteral("wifi"), QStringLiteral("wifi_sta")), m_timeoutTimer(clock.createTimer()),
      m_settleTimer(clock.createTimer())
{
    QDBusConnection bus = QDBusConnection::systemBus();
    bus.connect(NxConnman::SERVICE, NxConnman::TECHNOLOGY_PREFIX + m_technologyType, c_wifiTechnologyInterface,
                QStringLiteral("PropertyChanged"), this, SLOT(technologyPropertyChangedSlot(QString, QDBusVariant)));
    bus.connect(NxConnman::SERVICE, QStringLiteral("/"), c_wifiManagerInterface, QStringLiteral("ServicesChanged"),
                this, SLOT(servicesChangedSlot(QDBusMessage)));
    // m_moduleReady is still false, so the property change this causes is ignored and starts no
    // evaluation.
    setTechnologyPowered(false);
    QObject::connect(m_timeoutTimer.get(), &NxComTimer::timeout, this, &NxWifi::timeoutMonitoring);
    QObject::connect(m_settleTimer.get(), &NxComTimer::timeout, this, &NxWifi::slotLoadFirmwareFinishedDelayed);
    // ExportAdaptors publishes the adaptors of the registered object; an object of its own keeps
    // the agent's path apart from the object that carries this adaptor.
    m_agent = new NxConnmanAgent(&m_agentObject);
    // Announced to connman before each Connect only.
    bus.registerObject(QString::fromLatin1(AGENT_PATH), &m_agentObject, QDBusConnection::ExportAdaptors);
}

NxWifi::~NxWifi()
{
    // connman is told first, while the agent's object is still on the bus.
    unregisterAgent();
    QDBusConnection::systemBus().unregisterObject(QString::fromLatin1(AGENT_PATH));
}

// Accepted in "idle" and "failure"; in another state the call leaves just a trace line. The
// networks found arrive later through servicesListChanged.
void NxWifi::scan(const QDBusMessage& message)
{
    if (m_state != NxTcpIpState::Idle && m_state != NxTcpIpState::Failure) {
        trace("scan");
        return;
    }
    // Started before the script, so the limit covers the whole sequence: of 15000 ms, the 2000 ms
    // of settling alone leave less than 13000 ms for the scan itself.
    m_timeoutTimer->start(SCAN_TIMEOUT_MS);
    // After a failure the state has to return to Idle, because the delayed slot and the scan
    // branch of evaluateServices act in that state only.
    announceState(NxTcpIpState::Idle);
    m_operation = OperationScan;
    if (switchCoexMode("1") != 0) {
        sendFailedReply(message, QStringLiteral("Cannot switch in mode '1' (WLAN STATION)"));
        announceState(NxTcpIpState::Failure);
    }
    trace("scan");
}

// Stores the target and the credentials, then leaves the work to the script's end. "Service" may
// be a connman path or a network name: evaluateConnection accepts both and replaces a name with
// the path.
void NxWifi::connect(const QVariantMap& parameters, const QDBusMessage& message)
{
    if (m_state != NxTcpIpState::Idle && m_state != NxTcpIpState::Failure) {
        trace("connect");
        return;
    }
    m_timeoutTimer->start(CONNECT_TIMEOUT_MS);
    // Set directly, without announceState: clients hear of no change here, yet the delayed slot
    // finds the Idle it needs.
    m_state = NxTcpIpState::Idle;
    m_operation = OperationConnect;
    m_service = parameters.value(QStringLiteral("Service")).toString();
    m_agent->setCredentials(parameters.value(QStringLiteral("User")).toString(),
                            parameters.value(QStringLiteral("Password")).toString());
    if (switchCoexMode("1") != 0) {
        sendFailedReply(message, QStringLiteral("Cannot switch in mode '1' (WLAN STATION)"));
        announceState(NxTcpIpState::Failure);
    }
    trace("connect");
}

// Brings the station down even when a step fails: an error is answered to the caller, but
// power-off, agent removal and the return to "idle" still follow.
void NxWifi::disconnect(const QDBusMessage& message)
{
    // Cleared before the service is removed, so the service changes this causes find no operation
    // to continue in evaluateServices.
    m_operation = OperationNone;
    announceState(NxTcpIpState::Disconnect);
    // A call gets one error reply at most: when Remove has failed, a power-off error after it is
    // not sent.
    bool answered = false;
    if (!m_servicePath.isEmpty() && !NxConnman::presence().isValid()) {
        const QDBusMessage reply = NxConnman::call(m_servicePath, c_wifiServiceInterface, QStringLiteral("Remove"));
        if (reply.type() == QDBusMessage::ErrorMessage) {
            sendFailedReply(message, QStringLiteral("Cannot remove service"));
            answered = true;
        }
    }
    const QDBusError error = setTechnologyPowered(false);
    if (error.isValid() && !answered)
        sendFailedReply(message, QStringLiteral("Cannot set property Powered: ") + error.message());
    m_service.clear();
    unregisterAgent();
    announceState(NxTcpIpState::Idle);
    trace("disconnect");
}

QVariantMap NxWifi::getStrength()
{
    if (m_service.isEmpty())
        return QVariantMap();
    const QVariant strength = NxComMgr::findServiceByPath(m_servicePath).properties.value(QStringLiteral("Strength"));
    // An empty value cannot cross the bus: a service without a strength gives an empty map.
    if (!strength.isValid())
        return QVariantMap();
    return QVariantMap{{QStringLiteral("Strength"), strength}};
}

// The script's exit code is not judged here. Success shows later, when the delayed slot looks for
// connmand and the services.
void NxWifi::slotLoadFirmwareFinished(int exitCode, QProcess::ExitStatus exitStatus)
{
    Q_UNUSED(exitCode)
    Q_UNUSED(exitStatus)
    disconnectScriptEnd();
    m_settleTimer->start(SETTLE_MS);
    trace("slotLoadFirmwareFinished");
}

void NxWifi::slotLoadFirmwareFinishedDelayed()
{
    // Opens the gate for the technology, services and property handlers, which return early until
    // now. It must precede evaluateServices below, which checks it too.
    m_moduleReady = true;
    if (m_state == NxTcpIpState::Idle) {
        if (!isProgramRunning(QStringLiteral("connmand")))
            announceState(NxTcpIpState::Failure);
        // connman powers the technology and tells of it; the services are looked at then.
        if (NxComMgr::getServices().isEmpty())
            setTechnologyPowered(true);
        else
            evaluateServices();
    }
    trace("slotLoadFirmwareFinishedDelayed");
}

// Advances an idle station when connman reports power or a connection. Powered on with no services
// known starts a scan, whose result comes back through servicesChangedSlot; with services known
// they are evaluated at once.
void NxWifi::technologyPropertyChangedSlot(const QString& name, const QDBusVariant& value)
{
    if (!m_moduleReady)
        return;
    const bool on = value.variant().toBool();
    if (m_state == NxTcpIpState::Idle) {
        if (name == QLatin1String("Powered") && on) {
            if (NxComMgr::getServices().isEmpty())
                sendRequestScan();
            else
                evaluateServices();
        } else if (name == QLatin1String("Connected") && on) {
            // m_service can still be a network name here. A name is no object path, so the empty
            // path then just drops the previous subscription.
            watchService(NxConnman::isObjectPath(m_service) ? m_service : QString());
            announceState(NxTcpIpState::Configuration);
            setServiceProperty();
        }
    } else if (m_state == NxTcpIpState::Disconnect) {
        if (name == QLatin1String("Powered") && !on) {
            if (m_operation != OperationConnect)
                m_operation = OperationNone;
            announceState(NxTcpIpState::Idle);
        }
    }
    trace("technologyPropertyChangedSlot");
}

void NxWifi::servicesChangedSlot(const QDBusMessage& message)
{
    Q_UNUSED(message)
    evaluateServices();
}

// Runs after the script, on power-on, on service changes and at the timeout, so it must cope with
// repeated calls. It relies on m_operation and m_state alone to choose what to do; with no
// operation pending it only traces.
void NxWifi::evaluateServices()
{
    if (!m_moduleReady)
        return;
    const QList<ConnmanObject> services = NxComMgr::getServices();
    if (m_operation == OperationScan && m_state == NxTcpIpState::Idle) {
        QVariantMap list;
        for (const ConnmanObject& service : services) {
            // Other technologies and networks without a visible name are left out: a path with
            // "wifi_" passes unless it also holds "hidden_".
            const QString path = service.path.path();
            if (!path.contains(QLatin1String("wifi_")) || path.contains(QLatin1String("hidden_")))
                continue;
            // A later service of the same name replaces the earlier one.
            list.insert(service.properties.value(QStringLiteral("Name")).toString(), wifiListEntry(service));
        }
        emit servicesListChanged(list);
        setTechnologyPowered(false);
    } else if (m_operation == OperationConnect) {
        evaluateConnection(services);
    }
    trace("servicesChangedSlot");
}

// Takes one step per look at the list. A usual run is Idle with "idle", which sends Connect and
// gives Association; then "ready", which gives Configuration; then "ready" or "online" at the next
// look, which gives Online. A pair without a branch, such as Association with "association",
// changes nothing and waits for the next look.
void NxWifi::evaluateConnection(const QList<ConnmanObject>& services)
{
    const ConnmanObject* match = nullptr;
    for (const ConnmanObject& service : services) {
        if (service.path.path() == m_service ||
            service.properties.value(QStringLiteral("Name")).toString() == m_service) {
            // The pointer refers into the caller's list and is valid for this call only. The first
            // match wins when several services share a name.
            match = &service;
            break;
        }
    }
    // A service that is no longer listed ends the attempt at once instead of waiting for the
    // timeout.
    if (!match) {
        m_operation = OperationNone;
        announceState(NxTcpIpState::Failure);
        return;
    }
    // From here on the path is compared, so later looks stay with this service even if another has
    // the same name.
    m_service = match->path.path();
    m_servicePath = m_service;
    const QString state = match->properties.value(QStringLiteral("State")).toString();
    if (m_state == NxTcpIpState::Idle && state == QLatin1String("idle")) {
        announceState(NxTcpIpState::Association);
        sendRequestConnect();
    } else if (m_state == NxTcpIpState::Association && state == QLatin1String("failure")) {
        m_operation = OperationNone;
        announceState(NxTcpIpState::Failure);
    } else if (m_state == NxTcpIpState::Association && state == QLatin1String("ready")) {
        // The service is followed before its settings are written, because setServiceProperty
        // writes into the followed service and the resulting IPv4 change arrives through that
        // subscription.
        watchService(m_servicePath);
        announceState(NxTcpIpState::Configuration);
        setServiceProperty();
    } else if (state == QLatin1String("ready") || state == QLatin1String("online")) {
        m_timeoutTimer->stop();
        m_operation = OperationNone;
        announceState(NxTcpIpState::Online);
    }
}

void NxWifi::sendRequestScan()
{
    if (!NxConnman::presence().isValid()) {
        const QString technology = NxConnman::TECHNOLOGY_PREFIX + m_technologyType;
        const QDBusMessage reply = NxConnman::call(technology, c_wifiTechnologyInterface, QStringLiteral("AsyncScan"));
        // Without the vendor's non-blocking scan, connman's own one does the same.
        if (reply.type() == QDBusMessage::ErrorMessage &&
            reply.errorName() == QLatin1String("org.freedesktop.DBus.Error.UnknownMethod"))
            NxConnman::call(technology, c_wifiTechnologyInterface, QStringLiteral("Scan"));
    }
    trace("sendRequestScan");
}

// For a scan this last look sends whatever list is known by then. For a connection it gives the
// service a final chance to be seen as connected.
void NxWifi::timeoutMonitoring()
{
    evaluateServices();
    // A connection short of "online" after this last look would hold the station in a
    // state that refuses scan and connect: it has failed.
    if (m_operation == OperationConnect && m_state != NxTcpIpState::Online) {
        m_operation = OperationNone;
        announceState(NxTcpIpState::Failure);
        setTechnologyPowered(false);
    }
    trace("timeoutMonitoring");
}

// Replaces the base rule: an IPv4 dictionary with an "Address" suffices for Online, with neither a
// netmask nor the "ready" state required.
void NxWifi::servicePropertyChangedSlot(const QString& name, const QDBusVariant& value)
{
    if (!m_moduleReady)
        return;
    if (name == QLatin1String("IPv4")) {
        if (NxConnman::dictionary(value.variant()).contains(QStringLiteral("Address")))
            announceState(NxTcpIpState::Online);
    } else if (name == QLatin1String("Strength")) {
        emit propertyChanged(m_servicePath, name, value);
    } else if (name == QLatin1String("Error")) {
        // Cleared before power-off, so the changes that follow cannot resume the failed
        // connection.
        m_operation = OperationNone;
        announceState(NxTcpIpState::Failure);
        setTechnologyPowered(false);
    }
    trace("servicePropertyChangedSlot");
}

// evaluateConnection has stored the service path in m_service by now. The agent is registered
// before Connect because connman asks it for the passphrase while connecting.
void NxWifi::sendRequestConnect()
{
    if (!m_service.isEmpty()) {
        if (m_operation == OperationConnect)
            registerAgent();
        // Progress comes as ServicesChanged and the agent's requests, not as the reply.
        NxConnman::send(m_service, c_wifiServiceInterface, QStringLiteral("Connect"));
    }
    trace("sendRequestConnect");
}

// The path travels as a QDBusObjectPath, not a string, because connman's method takes an object
// path.
void NxWifi::registerAgent()
{
    if (!NxConnman::presence().isValid())
        NxConnman::call(QStringLiteral("/"), c_wifiManagerInterface, QStringLiteral("RegisterAgent"),
                        {QVariant::fromValue(QDBusObjectPath(QString::fromLatin1(AGENT_PATH)))});
    trace("registerAgent");
}

// Called on every disconnect and at destruction, whether or not an agent was registered; the reply
// is not examined.
void NxWifi::unregisterAgent()
{
    if (!NxConnman::presence().isValid())
        NxConnman::call(QStringLiteral("/"), c_wifiManagerInterface, QStringLiteral("UnregisterAgent"),
                        {QVariant::fromValue(QDBusObjectPath(QString::fromLatin1(AGENT_PATH)))});
    trace("unregisterAgent");
}

// The block is built whole and appended in one call. Only the service text is escaped, being the
// one field a client supplies; the credentials are not written.
void NxWifi::trace(const char* step) const
{
    QByteArray block("----------------------------\n");
    block += step;
    block += '\n';
    block += tc_c_wifiOperationTexts[m_operation];
    block += '\n';
    block += m_state.name();
    block += '\n';
    block += wifiTraceText(m_service);
    block += '\n';
    // Tracing never holds up the operation.
    NxBmFile::append(NxPlatform::hostPath(QString::fromLatin1(TRACE_FILE)), block);
}
