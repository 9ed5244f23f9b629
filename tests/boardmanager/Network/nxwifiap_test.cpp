/*
 * Tests the access point at two levels: writeHostapdConf() called directly on files under a
 * temporary root, and the D-Bus methods with the coexistence script, pidof and the interface list
 * simulated. The first fixture supplies the WPA2 and open templates and creates the module; the
 * second builds on it and adds the bus, the tools and the state log. A connect writes the
 * configuration and starts the script, checks the interface and the daemons after the settle time,
 * and then polls every 3 s until the interface runs. Bus and tools have to be up before the module
 * is created.
 */
#include "boardmanager/Network/nxwifiap.h"
#include "nxnettesthelpers.h"
#include "nxtestbus.h"
#include "nxtestnettools.h"
#include "nxtestroot.h"
#include "nxtestwait.h"

#include <QFile>
#include <QProcess>
#include <gtest/gtest.h>

#include <sys/stat.h>

namespace {

const QString c_apInterface = QStringLiteral("com.tervane.Lumetra2.BoardManager.WIFIAP");
const QString c_apConf = QStringLiteral("/tmp/User_part/hostapd.conf");

// The WPA2 template: keys as hostapd has them, and lines that must stay as they are.
const QByteArray c_apCcmpTemplate = "interface=wifi_ap\n"
                                    "channel=1\n"
                                    "ssid=placeholder\n"
                                    "ssid =kept, blank before the sign\n"
                                    "#ssid=kept, a comment\n"
                                    "wpa_passphrase=old\n"
                                    "own_ip_addr=1.1.1.1\n"
                                    "channel= 3\n"
                                    "wpa_pairwise=CCMP=kept, two signs\n"
                                    "\n"
                                    "wpa=2\n";
// Has no wpa_passphrase line, so a passphrase given for an open network has no place to go.
const QByteArray c_apOpenTemplate = "interface=wifi_ap\n"
                                    "channel=11\n"
                                    "ssid=open\n"
                                    "own_ip_addr=0.0.0.0\n";

// Runs the simulator tool and waits for it, so the new interface state is in place when the call
// returns. A tool that cannot be started or that crashes gives a negative value, which fails a
// comparison with 0.
int apSim(const QStringList& args)
{
    return QProcess::execute(QStringLiteral(NX_SIM_TOOL), args);
}

// Looks at the name itself and does not follow a link. A missing file gives 0, which matches none
// of the expected modes.
mode_t apMode(const QString& path)
{
    struct stat st;
    return ::lstat(QFile::encodeName(path).constData(), &st) == 0 ? st.st_mode & 07777 : 0;
}

// Gives a file a known mode beforehand, so that a test can tell whether the module changed it.
bool apSetMode(const QString& path, mode_t mode)
{
    return ::chmod(QFile::encodeName(path).constData(), mode) == 0;
}

class NxWifiApConfTest : public ::testing::Test {
protected:
    void SetUp() override
    {
        m_root.writeFile(QStringLiteral("/usr/share/redpine/hostapd_ccmp.conf"), c_apCcmpTemplate);
        m_root.writeFile(QStringLiteral("/usr/share/redpine/hostapd_open.conf"), c_apOpenTemplate);
        m_root.makeDir(QStringLiteral("/tmp/User_part"));
        m_ap = new NxWifiAp(&m_object, m_clock);
    }
    QByteArray conf() const
    {
        QFile file(m_root.host(c_apConf));
        return file.open(QIODevice::ReadOnly) ? file.readAll() : QByteArray("<none>");
    }

    NxTest::InstrumentRoot m_root;
    NxNetTest::ManualComClock m_clock;
    QObject m_object;
    NxWifiAp* m_ap = nullptr;
};

TEST_F(NxWifiApConfTest, TheTemplatesKeysGetTheValues)
{
    struct Case {
        const char* what;
        qint16 channel;
        QString ssid, passphrase, security, address;
        int result;
        QByteArray conf;
    };
    // A key counts when it starts the line and is followed directly by "=". Both channel lines are
    // therefore replaced, "channel= 3" included, while "ssid =" and "#ssid=" stay. Lines with
    // other keys, such as wpa_pairwise with its two signs, are copied unchanged.
    const QByteArray wpa2 = "interface=wifi_ap\n"
                            "channel=6\n"
                            "ssid=Lumetra2 AP\n"
                            "ssid =kept, blank before the sign\n"
                            "#ssid=kept, a comment\n"
                            "wpa_passphrase=pass phrase\n"
                            "own_ip_addr=192.168.1.1\n"
                            "channel=6\n"
                            "wpa_pairwise=CCMP=kept, two signs\n"
                            "\n"
                            "wpa=2\n";
    const QByteArray open = "interface=wifi_ap\n"
                            "channel=-3\n"
                            "ssid=Lumetra2 AP\n"
                            "own_ip_addr=192.168.1.1\n";
    // "WPA2" is compared with its case, so "wpa2" and an empty security both select the open
    // template. The channel is written as given, -3 and 0 included, and empty strings leave the
    // key with nothing after the sign.
    const Case cases[] = {
        {"WPA2", 6, "Lumetra2 AP", "pass phrase", "WPA2", "192.168.1.1", 0, wpa2},
        {"lower-case wpa2 is open", -3, "Lumetra2 AP", "pass phrase", "wpa2", "192.168.1.1", 0, open},
        {"empty values", 0, "", "", "", "", 0, "interface=wifi_ap\nchannel=0\nssid=\nown_ip_addr=\n"},
        // Refused before anything is read or written: the earlier file stays.
        {"SSID with LF", 6, "AP\nwpa=0", "x", "WPA2", "192.168.1.1", -1, "earlier"},
        {"passphrase with CR", 6, "AP", "x\ry", "WPA2", "192.168.1.1", -1, "earlier"},
        {"address with NUL", 6, "AP", "x", "Open", QStringLiteral("192.168.1.1") + QChar(0), -1, "earlier"},
    };
    for (const Case& c : cases) {
        // Every case starts from the same old file with mode 0644. A refusal has to leave both
        // content and mode alone; a success replaces the content and narrows the mode to 0600.
        m_root.writeFile(c_apConf, "earlier");
        ASSERT_TRUE(apSetMode(m_root.host(c_apConf), 0644));
        EXPECT_EQ(m_ap->writeHostapdConf(c.channel, c.ssid, c.passphrase, c.security, c.address), c.result) << c.what;
        EXPECT_EQ(conf(), c.conf) << c.what;
        EXPECT_EQ(apMode(m_root.host(c_apConf)), mode_t(c.result == 0 ? 0600 : 0644)) << c.what;
    }
}

TEST_F(NxWifiApConfTest, ATemplateIsReadUpToANulByte)
{
    // The length is given because the constructor would otherwise stop at the NUL. The 24 bytes
    // are 17 for the first two lines, the NUL and 6 for "wpa=0" with its line feed; the part after
    // the NUL must not reach the result.
    m_root.writeFile(QStringLiteral("/usr/share/redpine/hostapd_open.conf"),
                     QByteArray("ssid=x\nchannel=1\n\0wpa=0\n", 24));
    EXPECT_EQ(m_ap->writeHostapdConf(9, "AP", "", "Open", "10.0.0.1"), 0);
    EXPECT_EQ(conf(), QByteArray("ssid=AP\nchannel=9\n"));
}

TEST_F(NxWifiApConfTest, AMissingTemplateGivesNoFile)
{
    // The open template is still there, so this also shows that WPA2 does not fall back to an open
    // network.
    ASSERT_TRUE(QFile::remove(m_root.host(QStringLiteral("/usr/share/redpine/hostapd_ccmp.conf"))));
    EXPECT_EQ(m_ap->writeHostapdConf(6, "AP", "x", "WPA2", "192.168.1.1"), -1);
    EXPECT_EQ(conf(), QByteArray("<none>"));
}

TEST_F(NxWifiApConfTest, ALinkPlantedAtTheNameIsNeverWrittenThrough)
{
    const QString target = m_root.writeFile(QStringLiteral("/tmp/elsewhere"), "untouched");
    ASSERT_TRUE(apSetMode(target, 0644));
    ASSERT_TRUE(QFile::link(target, m_root.host(c_apConf)));
    EXPECT_EQ(m_ap->writeHostapdConf(6, "AP", "x", "WPA2", "192.168.1.1"), -1);
    // The link is neither followed nor replaced: it still points to the same target after the
    // refusal.
    EXPECT_EQ(QFile::symLinkTarget(m_root.host(c_apConf)), target);
    QFile file(target);
    ASSERT_TRUE(file.open(QIODevice::ReadOnly));
    EXPECT_EQ(file.readAll(), QByteArray("untouched"));
    // The mode is checked as well as the content, because chmod() on the name would pass through
    // the link and change the target.
    EXPECT_EQ(apMode(target), mode_t(0644));
}

// The access point on the private bus, with the coexistence script, pidof and the
// simulated board's interface list standing in for the module and its daemons.
class NxWifiApTest : public NxWifiApConfTest {
protected:
    void SetUp() override
    {
        // Checked before the base SetUp(), because that one creates the module, which then works
        // with this bus and these tools.
        ASSERT_TRUE(m_bus.isRunning());
        ASSERT_TRUE(m_tools.isReady());
        NxWifiApConfTest::SetUp();
        // By default all checks after the script succeed: both daemons are found and the interface
        // is up. A test that wants a failure changes one of these.
        ASSERT_TRUE(m_tools.setPidofExit(QStringLiteral("hostapd"), 0));
        ASSERT_TRUE(m_tools.setPidofExit(QStringLiteral("dhcpd"), 0));
        ASSERT_EQ(apSim({QStringLiteral("net"), QStringLiteral("wifi_ap"), QStringLiteral("up")}), 0);
        m_log = std::make_unique<NxNetTest::AnnouncementLog>(m_ap);
        ASSERT_TRUE(QDBusConnection::systemBus().registerObject(QStringLiteral("/NxComMgr"), &m_object,
                                                                QDBusConnection::ExportAdaptors));
    }
    // Releases the path while m_object still exists, so the next test can export its own object
    // under it.
    void TearDown() override { QDBusConnection::systemBus().unregisterObject(QStringLiteral("/NxComMgr")); }

    QDBusMessage call(const char* method, const QVariantList& args = {})
    {
        return NxNetTest::callOnOwnBus(m_bus.address(), QStringLiteral("/NxComMgr"), c_apInterface,
                                       QString::fromLatin1(method), args);
    }
    // All values but the SSID are fixed. The SSID is left open because a line break in it is
    // enough to make the configuration fail.
    QDBusMessage connectAp(const QString& ssid = QStringLiteral("Lumetra2"))
    {
        return call("connect", {QVariantMap{{QStringLiteral("Channel"), 6},
                                            {QStringLiteral("SSID"), ssid},
                                            {QStringLiteral("Password"), QStringLiteral("12345678")},
                                            {QStringLiteral("Security"), QStringLiteral("WPA2")},
                                            {QStringLiteral("IP"), QStringLiteral("192.168.1.1")}}});
    }
    // Lets the module settle once the coexistence script has ended.
    bool settle() { return m_clock.fireNextStart(2000, m_settles); }
    QStringList states() const { return m_log->states(); }

    NxTest::PrivateSystemBus m_bus;
    NxTest::NetworkStandIns m_tools;
    std::unique_ptr<NxNetTest::AnnouncementLog> m_log;
    long m_settles = 0;
};

TEST_F(NxWifiApTest, TheAccessPointComesOnlineOnceItsInterfaceRuns)
{
    QDBusMessage reply = connectAp();
    ASSERT_EQ(reply.type(), QDBusMessage::ReplyMessage) << reply.errorMessage().toStdString();
    EXPECT_EQ(states(), QStringList{QStringLiteral("configuration")});
    // The file is complete by the time the call returns; it is not put off until the script has
    // ended.
    EXPECT_TRUE(conf().contains("ssid=Lumetra2\n"));
    EXPECT_TRUE(conf().contains("wpa_passphrase=12345678\n"));
    ASSERT_TRUE(settle());
    EXPECT_EQ(states(), QStringList({QStringLiteral("configuration"), QStringLiteral("ready")}));
    // "2" is the script's argument for the access point mode; the scan tests see "1" for the
    // station mode.
    EXPECT_EQ(m_tools.coexModes(), QStringList{QStringLiteral("2")});

    // Busy while ready: refused, nothing announced.
    reply = connectAp();
    ASSERT_EQ(reply.type(), QDBusMessage::ErrorMessage);
    EXPECT_EQ(reply.errorName(), QStringLiteral("org.freedesktop.DBus.Error.Failed"));
    EXPECT_EQ(reply.errorMessage(), QStringLiteral("Cannot connect, wap busy"));
    EXPECT_EQ(states().size(), 2);

    // Up without a link: looked at again every 3 s.
    m_clock.advance(3000);
    m_clock.advance(3000);
    // An interface that is up but not running is no failure: two polls pass and the state stays
    // "ready".
    EXPECT_EQ(states().size(), 2);
    ASSERT_EQ(apSim({QStringLiteral("net"), QStringLiteral("wifi_ap"), QStringLiteral("running")}), 0);
    // The interface runs from now on, but this is noticed at the next poll, 3000 ms after the last
    // one. At 2999 ms nothing has been announced yet.
    m_clock.advance(2999);
    EXPECT_EQ(states().size(), 2);
    m_clock.advance(1);
    EXPECT_EQ(states(),
              QStringList({QStringLiteral("configuration"), QStringLiteral("ready"), QStringLiteral("online")}));
    // The poll ends with "online", so no timer is left behind.
    EXPECT_FALSE(m_clock.anyActive());
    for (const NxNetTest::Announcement& a : m_log->entries())
        EXPECT_EQ(a.path, QStringLiteral("/net/wap"));

    reply = call("disconnect");
    ASSERT_EQ(reply.type(), QDBusMessage::ReplyMessage) << reply.errorMessage().toStdString();
    // mid(3) skips the three states announced while connecting.
    EXPECT_EQ(states().mid(3), QStringList({QStringLiteral("disconnect"), QStringLiteral("idle")}));
    // The disconnect is answered without waiting for the script, so its run with mode "0" may be
    // recorded a little later.
    EXPECT_TRUE(NxTest::waitFor([&] { return m_tools.coexModes().size() == 2; }, 10000));
    EXPECT_EQ(m_tools.coexModes(), QStringList({QStringLiteral("2"), QStringLiteral("0")}));
}

TEST_F(NxWifiApTest, AFailedCheckAfterTheScriptIsAFailure)
{
    struct Case {
        const char* what;
        const char* itfState;
        const char* notRunning; // program pidof does not find
    };
    // In the first two cases both daemons are found, and in the last two the interface is up, so
    // one check at a time decides the result.
    const Case cases[] = {
        {"interface down", "down", nullptr},
        {"no interface", "absent", nullptr},
        {"no hostapd", "up", "hostapd"},
        {"no dhcpd", "up", "dhcpd"},
    };
    for (const Case& c : cases) {
        ASSERT_EQ(apSim({QStringLiteral("net"), QStringLiteral("wifi_ap"), QLatin1String(c.itfState)}), 0) << c.what;
        // Both daemons are set back to running in each round, or the missing hostapd would still
        // be missing in the dhcpd case.
        ASSERT_TRUE(m_tools.setPidofExit(QStringLiteral("hostapd"), 0));
        ASSERT_TRUE(m_tools.setPidofExit(QStringLiteral("dhcpd"), 0));
        if (c.notRunning) {
            ASSERT_TRUE(m_tools.setPidofExit(QLatin1String(c.notRunning), 1));
        }
        // The log keeps growing over the cases, so the states are compared from here on. All cases
        // use the same module, which shows that a connect is accepted after a failure.
        const int before = states().size();
        ASSERT_EQ(connectAp().type(), QDBusMessage::ReplyMessage) << c.what;
        ASSERT_TRUE(settle()) << c.what;
        EXPECT_EQ(states().mid(before), QStringList({QStringLiteral("configuration"), QStringLiteral("failure")}))
            << c.what;
        // After a failed check the 3 s poll must not be running.
        EXPECT_FALSE(m_clock.anyActive()) << c.what;
    }
}

TEST_F(NxWifiApTest, ARefusedConnectEndsInFailureWithItsText)
{
    struct Case {
        const char* what;
        bool removeScript;
        QString ssid;
        const char* text;
    };
    // The first case fails while the configuration is written, before the script is tried. The
    // case without a script has to come last, because the script is not put back.
    const Case cases[] = {
        {"line break in the SSID", false, QStringLiteral("AP\nwpa=0"), "Cannot create hostapd conf file"},
        {"no script", true, QStringLiteral("AP"), "Cannot switch in mode '2' (WLAN ACCESS POINT)"},
    };
    for (const Case& c : cases) {
        if (c.removeScript) {
            ASSERT_TRUE(m_tools.removeCoexScript());
        }
        const int before = states().size();
        const QDBusMessage reply = connectAp(c.ssid);
        // Unlike a failed check after the settle time, these failures are known during the call,
        // so the client gets an error reply as well as the "failure" state.
        ASSERT_EQ(reply.type(), QDBusMessage::ErrorMessage) << c.what;
        EXPECT_EQ(reply.errorName(), QStringLiteral("org.freedesktop.DBus.Error.Failed")) << c.what;
        EXPECT_EQ(reply.errorMessage(), QLatin1String(c.text)) << c.what;
        // From "failure" the next connect is accepted at once.
        EXPECT_EQ(states().mid(before), QStringList({QStringLiteral("configuration"), QStringLiteral("failure")}))
            << c.what;
    }
}

TEST_F(NxWifiApTest, DisconnectWhenIdleIsRefused)
{
    const QDBusMessage reply = call("disconnect");
    ASSERT_EQ(reply.type(), QDBusMessage::ErrorMessage);
    EXPECT_EQ(reply.errorName(), QStringLiteral("org.freedesktop.DBus.Error.Failed"));
    EXPECT_EQ(reply.errorMessage(), QStringLiteral("Cannot disconnect WAP, already disconnected"));
    // The refusal comes before any announcement, so clients do not see a "disconnect" that did not
    // take place.
    EXPECT_TRUE(states().isEmpty());
    // wpsEnable is answered normally while the access point is idle.
    EXPECT_EQ(call("wpsEnable").type(), QDBusMessage::ReplyMessage);
}

TEST_F(NxWifiApTest, NothingIsAnnouncedAfterADisconnect)
{
    // During "configuration": the script's end finds the access point idle.
    ASSERT_TRUE(m_tools.holdCoexScript());
    ASSERT_EQ(connectAp().type(), QDBusMessage::ReplyMessage);
    ASSERT_EQ(call("disconnect").type(), QDBusMessage::ReplyMessage);
    ASSERT_TRUE(m_tools.releaseCoexScript());
    // The end of the script is still handled and the settle timer still fires, but the state is
    // "idle" by then and the checks announce nothing.
    ASSERT_TRUE(settle());
    // Long enough for twenty 3 s polls, had one been started.
    m_clock.advance(60000);
    EXPECT_EQ(states(),
              QStringList({QStringLiteral("configuration"), QStringLiteral("disconnect"), QStringLiteral("idle")}));

    // While "ready": the online poll ends with the disconnect.
    ASSERT_TRUE(m_tools.releaseCoexScript());
    ASSERT_EQ(connectAp().type(), QDBusMessage::ReplyMessage);
    ASSERT_TRUE(m_tools.releaseCoexScript());
    ASSERT_TRUE(settle());
    ASSERT_FALSE(states().isEmpty());
    ASSERT_EQ(states().last(), QStringLiteral("ready"));
    ASSERT_EQ(call("disconnect").type(), QDBusMessage::ReplyMessage);
    // Set to running after the disconnect, so a poll still alive would announce "online" within
    // the next minute and fail the test.
    ASSERT_EQ(apSim({QStringLiteral("net"), QStringLiteral("wifi_ap"), QStringLiteral("running")}), 0);
    ASSERT_TRUE(settle());
    m_clock.advance(60000);
    // mid(3) skips the states of the first half. This connect got as far as "ready", so its list
    // is one entry longer.
    EXPECT_EQ(states().mid(3), QStringList({QStringLiteral("configuration"), QStringLiteral("ready"),
                                            QStringLiteral("disconnect"), QStringLiteral("idle")}));
}

TEST_F(NxWifiApTest, AnInterfaceGoneWhileReadyIsAFailure)
{
    ASSERT_EQ(connectAp().type(), QDBusMessage::ReplyMessage);
    ASSERT_TRUE(settle());
    ASSERT_EQ(apSim({QStringLiteral("net"), QStringLiteral("wifi_ap"), QStringLiteral("absent")}), 0);
    // One poll interval is enough: an interface that is gone ends the wait at once, whereas one
    // without a link is looked at again.
    m_clock.advance(3000);
    EXPECT_EQ(states(),
              QStringList({QStringLiteral("configuration"), QStringLiteral("ready"), QStringLiteral("failure")}));
    EXPECT_FALSE(m_clock.anyActive());
}

} // namespace
