/*
 * Runs the Wi-Fi access point: connect fills a hostapd template with the client's settings and
 * starts the coexistence script in mode "2". After the script and a settling delay, the interface
 * and the two daemons are checked, which gives Ready or Failure; a poll then waits for the link
 * before announcing Online. m_state ties the steps together, since each timer slot checks it
 * before going on. disconnect stops both timers and switches to mode "0".
 */
#include "boardmanager/Network/nxwifiap.h"

#include "boardmanager/Core/nxbmfile.h"
#include "nxhostpath.h"
#include "nxnetif.h"

#include <QFile>

const char* const NxWifiAp::HOSTAPD_CONF = "/tmp/User_part/hostapd.conf";
const char* const NxWifiAp::TEMPLATE_FOLDER = "/usr/share/redpine/";

namespace {

// The access point's interface as the system lists it; absent when the name is empty.
NxNetInterface wifiApInterface()
{
    for (const NxNetInterface& itf : NxNet::interfaces())
        if (itf.name == "wifi_ap")
            return itf;
    return NxNetInterface();
}

// Empty text passes; "Cafe" followed by a line feed and "channel=1" does not.
bool wifiApOneLine(const QString& value)
{
    return !value.contains(QLatin1Char('\r')) && !value.contains(QLatin1Char('\n')) && !value.contains(QChar(0));
}

} // namespace

NxWifiAp::NxWifiAp(QObject* object, NxComClock& clock)
    : NxTcpIp(object, QStringLiteral("wifi"), QStringLiteral("wifi_ap")), m_settleTimer(clock.createTimer()),
      m_onlineTimer(clock.createTimer())
{
    // connman has no such service: the access point never follows one.
    m_servicePath = QStringLiteral("/net/wap");
    QObject::connect(m_settleTimer.get(), &NxComTimer::timeout, this, &NxWifiAp::slotLoadFirmwareFinishedDelayed);
    QObject::connect(m_onlineTimer.get(), &NxComTimer::timeout, this, &NxWifiAp::slotToSignalInterfaceIsOnLine);
}

NxWifiAp::~NxWifiAp() = default;

// Accepted in "idle" and "failure" only; otherwise the caller gets an error. Success is not part
// of the reply: it shows later as the announced Ready and Online.
void NxWifiAp::connect(const QVariantMap& settings, const QDBusMessage& message)
{
    if (m_state != NxTcpIpState::Idle && m_state != NxTcpIpState::Failure) {
        sendFailedReply(message, QStringLiteral("Cannot connect, wap busy"));
        return;
    }
    // Announced before the script starts, because the delayed slot checks the access point only in
    // Configuration.
    announceState(NxTcpIpState::Configuration);
    // A missing or non-numeric channel reads as 0.
    const qint16 channel = qint16(settings.value(QStringLiteral("Channel")).toInt());
    if (writeHostapdConf(channel, settings.value(QStringLiteral("SSID")).toString(),
                         settings.value(QStringLiteral("Password")).toString(),
                         settings.value(QStringLiteral("Security")).toString(),
                         settings.value(QStringLiteral("IP")).toString()) != 0) {
        sendFailedReply(message, QStringLiteral("Cannot create hostapd conf file"));
        announceState(NxTcpIpState::Failure);
        return;
    }
    // Comes after the file is written, so the new settings are in place when the mode changes.
    if (switchCoexMode("2") != 0) {
        sendFailedReply(message, QStringLiteral("Cannot switch in mode '2' (WLAN ACCESS POINT)"));
        announceState(NxTcpIpState::Failure);
    }
}

// Builds the configuration from a template and returns 0, or -1 when a value spans lines, the
// template cannot be opened or the file cannot be replaced. Only keys present in the template are
// filled in; none is added.
int NxWifiAp::writeHostapdConf(qint16 channel, const QString& ssid, const QString& passphrase, const QString& security,
                               const QString& address)
{
    // The comparison is exact: "WPA2" selects the ccmp template, and other text, empty included,
    // selects the open one.
    m_wpa2 = security == QLatin1String("WPA2");
    // A line break would add settings of the client's choosing to hostapd's file.
    if (!wifiApOneLine(ssid) || !wifiApOneLine(passphrase) || !wifiApOneLine(address))
        return -1;
    QFile templ(NxPlatform::hostPath(QString::fromLatin1(TEMPLATE_FOLDER) +
                                     QLatin1String(m_wpa2 ? "hostapd_ccmp.conf" : "hostapd_open.conf")));
    if (!templ.open(QIODevice::ReadOnly | QIODevice::Text))
        return -1;
    QByteArray bytes = templ.readAll();
    templ.close();
    // Text from the first NUL byte on is dropped before the lines are split.
    const int nul = bytes.indexOf('\0');
    if (nul >= 0)
        bytes.truncate(nul);

    const struct {
        const char* key;
        QString value;
    } replacements[] = {{"channel", QString::number(channel)},
                        {"ssid", ssid},
                        {"wpa_passphrase", passphrase},
                        {"own_ip_addr", address}};
    QStringList lines = QString::fromUtf8(bytes).split(QLatin1Char('\n'));
    for (QString& line : lines) {
        // Exactly one "=" makes a line replaceable. "ssid=test" becomes "ssid=Cafe", and "ssid="
        // counts too, with an empty second part; "a=b=c" has three parts and stays, as does
        // "#ssid=test", whose key is "#ssid". A new value may itself contain "=", since a replaced
        // line is not split again.
        const QStringList parts = line.split(QLatin1Char('='));
        if (parts.size() != 2)
            continue;
        for (const auto& replacement : replacements) {
            if (parts.at(0) == QLatin1String(replacement.key)) {
                line = parts.at(0) + QLatin1Char('=') + replacement.value;
                break;
            }
        }
    }
    // hostapd reads it as root; the folder is the application's: never written through.
    return NxBmFile::replace(NxPlatform::hostPath(QString::fromLatin1(HOSTAPD_CONF)),
                             lines.join(QLatin1Char('\n')).toUtf8())
               ? 0
               : -1;
}

// The exit code is not judged: the delayed slot tests what the script should have brought up.
void NxWifiAp::slotLoadFirmwareFinished(int exitCode, QProcess::ExitStatus exitStatus)
{
    Q_UNUSED(exitCode)
    Q_UNUSED(exitStatus)
    disconnectScriptEnd();
    m_settleTimer->start(SETTLE_MS);
}

void NxWifiAp::slotLoadFirmwareFinishedDelayed()
{
    // A disconnect came in the meantime, or this is the end of a mode "0" switch.
    if (m_state != NxTcpIpState::Configuration) {
        m_moduleReady = true;
        return;
    }
    // Ready needs the interface listed and up, with hostapd and dhcpd both running. The interface
    // is tested first, so a missing one spares the two pidof calls, which can take up to PIDOF_MS
    // each.
    const NxNetInterface itf = wifiApInterface();
    if (!itf.name.empty() && itf.up && isProgramRunning(QStringLiteral("hostapd")) &&
        isProgramRunning(QStringLiteral("dhcpd"))) {
        announceState(NxTcpIpState::Ready);
        // Ready does not yet mean a working link; the poll started here announces Online once the
        // interface is running.
        m_onlineTimer->start(ONLINE_POLL_MS);
    } else {
        announceState(NxTcpIpState::Failure);
    }
    m_moduleReady = true;
}

// Each look ends in one of three ways: a vanished interface is a failure, a running one is Online,
// and one not yet running starts the timer for another look.
void NxWifiAp::slotToSignalInterfaceIsOnLine()
{
    // Only a "ready" access point waits for its link: a disconnect or a failure ends the poll.
    if (m_state != NxTcpIpState::Ready)
        return;
    const NxNetInterface itf = wifiApInterface();
    if (itf.name.empty())
        announceState(NxTcpIpState::Failure);
    else if (itf.running)
        announceState(NxTcpIpState::Online);
    else
        m_onlineTimer->start(ONLINE_POLL_MS);
}

// Refused only in Idle, so a failed access point can also be brought down.
void NxWifiAp::disconnect(const QDBusMessage& message)
{
    if (m_state == NxTcpIpState::Idle) {
        sendFailedReply(message, QStringLiteral("Cannot disconnect WAP, already disconnected"));
        return;
    }
    // Nothing of the access point brought down may be announced after "idle".
    m_settleTimer->stop();
    m_onlineTimer->stop();
    announceState(NxTcpIpState::Disconnect);
    // The end of this script starts the settle timer again; finding the state no longer
    // Configuration, the delayed slot then only sets m_moduleReady.
    switchCoexMode("0");
    announceState(NxTcpIpState::Idle);
}

void NxWifiAp::wpsEnable(const QDBusMessage& message)
{
    Q_UNUSED(message)
}
