#include "boardmanager/Network/nxwifi.h"
#include "nxnettesthelpers.h"
#include "nxtestbus.h"
#include "nxtestconnman.h"
#include "nxtestnettools.h"
#include "nxtestroot.h"
#include "nxtestwait.h"

#include <QDBusMetaType>
#include <QFile>
#include <QRegularExpression>
#include <gtest/gtest.h>

#include <functional>

#include <sys/stat.h>
#include <unistd.h>

namespace {

const QString c_wifiInterface = QStringLiteral("com.tervane.Lumetra2.BoardManager.WIFI");
const QString c_wifiTechnology = QStringLiteral("/net/connman/technology/wifi");
const QString c_wifiHome = QStringLiteral("/net/connman/service/wifi_0250c2_486f6d65_managed_psk");
const QString c_wifiCafe = QStringLiteral("/net/connman/service/wifi_0250c2_43616665_managed_none");
const QString c_wifiPassphrase = QStringLiteral("right passphrase");

// Builds the fake's record of a write to Powered as one string, so tests can compare order and
// value together: wifiPowered(false) gives "SetProperty /net/connman/technology/wifi Powered
// false".
QString wifiPowered(bool on)
{
    return QStringLiteral("SetProperty ") + c_wifiTechnology +
           (on ? QStringLiteral(" Powered true") : QStringLiteral(" Powered false"));
}

// One trace block as the file holds it.
QString wifiBlock(const char* step, const char* operation, const char* state, const QString& service)
{
    // All four values go in with one arg() call, so a "%1" inside a service name would not be
    // taken for a marker and replaced in turn.
    return QStringLiteral("----------------------------\n%1\n%2\n%3\n%4\n")
        .arg(QLatin1String(step), QLatin1String(operation), QLatin1String(state), service);
}

// Uses lstat(), so a symbolic link at the path reports its own mode and not its target's. A
// missing file gives 0, which fails a comparison with 0600.
mode_t wifiMode(const QString& path)
{
    struct stat st;
    return ::lstat(QFile::encodeName(path).constData(), &st) == 0 ? st.st_mode & 07777 : 0;
}

QVariantMap wifiParameters(const QString& service, const QString& password)
{
    return {{QStringLiteral("Service"), service},
            {QStringLiteral("User"), QStringLiteral("Lumetra2")},
            {QStringLiteral("Password"), password}};
}

class NxWifiTest : public ::testing::Test {
protected:
    void SetUp() override
    {
        ASSERT_TRUE(m_bus.isRunning());
        ASSERT_TRUE(m_tools.isReady());
        // An exit status of 0 from pidof means that the process was found, so connmand counts as
        // running.
        ASSERT_TRUE(m_tools.setPidofExit(QStringLiteral("connmand"), 0));
        ASSERT_TRUE(m_connman.isRunning());
        // The technology starts switched off. A test that finds "Powered true" among the calls
        // therefore knows that the module wrote it.
        ASSERT_TRUE(m_connman.addTechnology(QStringLiteral("wifi"), {{QStringLiteral("Type"), QStringLiteral("wifi")},
                                                                     {QStringLiteral("Powered"), false},
                                                                     {QStringLiteral("Connected"), false}}));
        // Created after the fake has its wifi technology, so whatever the module asks of connman
        // from here on finds one.
        m_wifi = new NxWifi(&m_object, m_clock);
        m_log = std::make_unique<NxNetTest::AnnouncementLog>(m_wifi);
        // Each announced list is kept, so a test can both wait for the first one and show that
        // none came. With m_object as the context, the connection ends when that object does.
        QObject::connect(m_wifi, &NxWifi::servicesListChanged, &m_object,
                         [this](const QVariantMap& list) { m_lists.push_back(list); });
        // The module is reached through m_object's adaptors, so the object is what gets exported.
        // Calls are sent to m_bus.address(), which works because the process's system bus is that
        // private one.
        ASSERT_TRUE(QDBusConnection::systemBus().registerObject(QStringLiteral("/NxComMgr"), &m_object,
                                                                QDBusConnection::ExportAdaptors));
    }
    // Frees the path while m_object still exists, so that the next test can register its own
    // object there.
    void TearDown() override { QDBusConnection::systemBus().unregisterObject(QStringLiteral("/NxComMgr")); }

    QDBusMessage call(const char* method, const QVariantList& args = {})
    {
        return NxNetTest::callOnOwnBus(m_bus.address(), QStringLiteral("/NxComMgr"), c_wifiInterface,
                                       QString::fromLatin1(method), args);
    }
    // Lets the module settle once the coexistence script has ended.
    bool settle() { return m_clock.fireNextStart(2000, m_settles); }
    // The fake holds the accepted passphrase for this service, so a test chooses success or
    // failure by the Password it sends to "connect". The state argument lets a test start with a
    // network that connman has already brought up.
    bool addHome(const char* state = "idle")
    {
        return m_connman.addService(c_wifiHome, {{QStringLiteral("Name"), QStringLiteral("HomeNet")},
                                                 {QStringLiteral("Type"), QStringLiteral("wifi")},
                                                 {QStringLiteral("Security"), QStringList{QStringLiteral("psk")}},
                                                 {QStringLiteral("Strength"), QVariant::fromValue(uchar(70))},
                                                 {QStringLiteral("State"), QLatin1String(state)}}) &&
               m_connman.setPassphrase(c_wifiHome, c_wifiPassphrase);
    }
    // Connects to HomeNet with the right passphrase up to "online".
    void connectHome()
    {
        ASSERT_TRUE(addHome());
        ASSERT_EQ(call("connect", {wifiParameters(QStringLiteral("HomeNet"), c_wifiPassphrase)}).type(),
                  QDBusMessage::ReplyMessage);
        ASSERT_TRUE(settle());
        // Waiting for "configuration" first keeps the states in order: "online" set any earlier
        // could be seen before the module had requested the connection.
        ASSERT_TRUE(m_log->waitForState(QStringLiteral("configuration")));
        ASSERT_TRUE(m_connman.setProperty(c_wifiHome, QStringLiteral("State"), QStringLiteral("online"), false));
        // The module learns of "online" from this emission; the trace test expects a
        // servicesChangedSlot block for it.
        ASSERT_TRUE(m_connman.emitServicesChanged());
        ASSERT_TRUE(m_log->waitForState(QStringLiteral("online")));
    }
    // Gives an empty string when the trace file does not exist, so a test that expects blocks
    // fails in its comparison.
    QString trace() const
    {
        QFile file(m_root.host(QStringLiteral("/tmp/lognxwifi")));
        return file.open(QIODevice::ReadOnly) ? QString::fromUtf8(file.readAll()) : QString();
    }
    QStringList states() const { return m_log->states(); }

    // Members are destroyed in reverse order: the log goes first, then m_object with the module
    // attached to it, and after them the clock, connman, the tools and the bus. The module holds
    // on to the clock and talks to the others, so they have to be declared before m_object.
    NxTest::PrivateSystemBus m_bus;
    NxTest::InstrumentRoot m_root;
    NxTest::NetworkStandIns m_tools;
    NxTest::FakeConnman m_connman;
    NxNetTest::ManualComClock m_clock;
    QObject m_object;
    NxWifi* m_wifi = nullptr;
    std::unique_ptr<NxNetTest::AnnouncementLog> m_log;
    std::vector<QVariantMap> m_lists;
    // Kept for the whole test, because several settle() calls may follow one another and all of
    // them pass it to fireNextStart().
    long m_settles = 0;
};

class NxWifiTraceFixture : public NxWifiTest {
protected:
    void SetUp() override
    {
        // The directory has to be there before the base SetUp() creates the module, since the
        // trace is written to /tmp under the instrument root.
        m_root.makeDir(QStringLiteral("/tmp"));
        NxWifiTest::SetUp();
    }
};

TEST_F(NxWifiTest, AScanListsTheWifiNetworksByNameAndPowersTheTechnologyOff)
{
    // A null name or an invalid strength leaves the property out altogether, which is a different
    // case from an empty name or a strength of 0.
    const auto service = [](const char* name, QVariant strength, QStringList security) {
        QVariantMap properties{{QStringLiteral("Type"), QStringLiteral("wifi")},
                               {QStringLiteral("Security"), security}};
        if (name)
            properties.insert(QStringLiteral("Name"), QLatin1String(name));
        if (strength.isValid())
            properties.insert(QStringLiteral("Strength"), strength);
        return properties;
    };
    const QString prefix = QStringLiteral("/net/connman/service/");
    const QString psk = QStringLiteral("psk");
    ASSERT_TRUE(m_connman.addScanResult(prefix + QStringLiteral("wifi_a_managed_psk"),
                                        service("HomeNet", QVariant::fromValue(uchar(60)), {psk})));
    // Has a name and the best strength of all, yet is expected to be missing from the list: the
    // "hidden" in its path is what sets it apart.
    ASSERT_TRUE(m_connman.addScanResult(prefix + QStringLiteral("wifi_b_hidden_managed_psk"),
                                        service("Hidden", QVariant::fromValue(uchar(90)), {psk})));
    ASSERT_TRUE(m_connman.addScanResult(prefix + QStringLiteral("wifi_c_managed_none"),
                                        service("Cafe", QVariant(), {QStringLiteral("none")})));
    ASSERT_TRUE(m_connman.addScanResult(
        prefix + QStringLiteral("wifi_d_managed_ieee8021x"),
        service("Corp", QVariant::fromValue(uchar(45)), {QStringLiteral("ieee8021x"), QStringLiteral("wps")})));
    ASSERT_TRUE(m_connman.addScanResult(prefix + QStringLiteral("wifi_e_managed_psk"),
                                        service("HomeNet", QVariant::fromValue(uchar(30)), {psk})));
    // The helper gives this one the Type "wifi" too, so the path is what marks it as a wired
    // service that must not be listed.
    ASSERT_TRUE(m_connman.addScanResult(prefix + QStringLiteral("ethernet_0250c2_cable"), service("Wired", 100, {})));
    // Drops what was recorded during the setup, so the calls compared below belong to the scan.
    ASSERT_TRUE(m_connman.clearCalls());

    const QDBusMessage reply = call("scan");
    ASSERT_EQ(reply.type(), QDBusMessage::ReplyMessage) << reply.errorMessage().toStdString();
    // Checked before settle(), so the single timer so far is the 15 s one started by the scan
    // itself. The 2 s settle timer is started later, when the script has ended.
    EXPECT_EQ(m_clock.starts(), std::vector<int>{15000});
    ASSERT_TRUE(settle());
    ASSERT_TRUE(NxTest::waitFor([&] { return !m_lists.empty(); }, 10000));

    // The list is keyed by name and holds path, strength and security. Two services are called
    // "HomeNet": the later one with strength 30 replaces the earlier one with 60, so the stronger
    // does not win. Cafe has no Strength and gets "0"; Corp's ieee8021x and wps give an empty
    // security.
    const QVariantMap expected{
        {QStringLiteral("HomeNet"),
         QStringList{prefix + QStringLiteral("wifi_e_managed_psk"), QStringLiteral("30"), psk}},
        {QStringLiteral("Cafe"),
         QStringList{prefix + QStringLiteral("wifi_c_managed_none"), QStringLiteral("0"), QStringLiteral("none")}},
        {QStringLiteral("Corp"),
         QStringList{prefix + QStringLiteral("wifi_d_managed_ieee8021x"), QStringLiteral("45"), QString()}},
    };
    EXPECT_EQ(m_lists.front(), expected);
    EXPECT_EQ(m_tools.coexModes(), QStringList{QStringLiteral("1")});
    // Powered on for the scan (no service listed yet), scanned, powered off with the list.
    const QStringList calls = m_connman.calls();
    EXPECT_EQ(calls.filter(QStringLiteral("SetProperty")), QStringList({wifiPowered(true), wifiPowered(false)}));
    EXPECT_TRUE(calls.contains(QStringLiteral("AsyncScan ") + c_wifiTechnology));
    ASSERT_FALSE(calls.isEmpty());
    // Powering off has to come last: the results are read while the technology is still on.
    EXPECT_EQ(calls.last(), wifiPowered(false));
    EXPECT_EQ(states(), QStringList{QStringLiteral("idle")});
}

TEST_F(NxWifiTest, WithoutTheVendorsScanConnmansOwnScanIsCalled)
{
    // The fake now answers AsyncScan as an unknown method. The attempt is still recorded, which is
    // why both scan calls are expected below.
    ASSERT_TRUE(m_connman.makeUnknown(QStringLiteral("AsyncScan")));
    ASSERT_TRUE(m_connman.addScanResult(c_wifiCafe, {{QStringLiteral("Name"), QStringLiteral("Cafe")},
                                                     {QStringLiteral("Strength"), QVariant::fromValue(uchar(51))}}));
    ASSERT_EQ(call("scan").type(), QDBusMessage::ReplyMessage);
    ASSERT_TRUE(settle());
    ASSERT_TRUE(NxTest::waitFor([&] { return !m_lists.empty(); }, 10000));
    // Cafe was added without a Security property, so the third entry is empty, while its strength
    // of 51 is passed on as text.
    EXPECT_EQ(m_lists.front().value(QStringLiteral("Cafe")).toStringList(),
              QStringList({c_wifiCafe, QStringLiteral("51"), QString()}));
    const QStringList calls = m_connman.calls();
    EXPECT_TRUE(calls.contains(QStringLiteral("AsyncScan ") + c_wifiTechnology));
    EXPECT_TRUE(calls.contains(QStringLiteral("Scan ") + c_wifiTechnology));
}

TEST_F(NxWifiTest, ASecondScanWhileTheScriptRunsFailsAndAThirdIsAccepted)
{
    // Keeps the first run of the script from ending, so the second scan meets a script that is
    // still busy.
    ASSERT_TRUE(m_tools.holdCoexScript());
    ASSERT_EQ(call("scan").type(), QDBusMessage::ReplyMessage);
    const QDBusMessage second = call("scan");
    ASSERT_EQ(second.type(), QDBusMessage::ErrorMessage);
    EXPECT_EQ(second.errorName(), QStringLiteral("org.freedesktop.DBus.Error.Failed"));
    EXPECT_EQ(second.errorMessage(), QStringLiteral("Cannot switch in mode '1' (WLAN STATION)"));
    // Both scans announce "idle" before they try the script. The second then cannot start it and
    // adds "failure", which makes three entries from two calls.
    EXPECT_EQ(states(), QStringList({QStringLiteral("idle"), QStringLiteral("idle"), QStringLiteral("failure")}));

    // Once the first run's end has been handled (the module settles), the script is free.
    ASSERT_TRUE(m_tools.releaseCoexScript());
    ASSERT_TRUE(settle());
    ASSERT_TRUE(m_tools.releaseCoexScript());
    const QDBusMessage third = call("scan");
    EXPECT_EQ(third.type(), QDBusMessage::ReplyMessage) << third.errorMessage().toStdString();
    // The third scan adds one entry to the three above. The size is asserted first, so that last()
    // is not called on an empty list.
    ASSERT_EQ(states().size(), 4);
    EXPECT_EQ(states().last(), QStringLiteral("idle"));
}

TEST_F(NxWifiTest, AWrongPassphraseIsTriedTwiceAndEndsInFailure)
{
    ASSERT_TRUE(addHome());
    ASSERT_EQ(call("connect", {wifiParameters(QStringLiteral("HomeNet"), QStringLiteral("wrong"))}).type(),
              QDBusMessage::ReplyMessage);
    ASSERT_TRUE(settle());
    ASSERT_TRUE(m_log->waitForState(QStringLiteral("failure")));
    // The retry in between is not announced: clients see one "association" and then the final
    // "failure".
    EXPECT_EQ(states(), QStringList({QStringLiteral("association"), QStringLiteral("failure")}));
    const QString answered = QStringLiteral("RequestInput ") + c_wifiHome + QStringLiteral(" -> answered");
    const QString retry =
        QStringLiteral("ReportError ") + c_wifiHome + QStringLiteral(" invalid-key -> net.connman.Agent.Error.Retry");
    const QString canceled =
        QStringLiteral("RequestInput ") + c_wifiHome + QStringLiteral(" -> net.connman.Agent.Error.Canceled");
    const QStringList agent =
        m_connman.calls().filter(QRegularExpression(QStringLiteral("^(RequestInput|ReportError)")));
    // connman asks for the passphrase, gets the wrong one and reports invalid-key, and the module
    // answers Retry. That happens twice; the third request is answered with Canceled, which ends
    // the attempt instead of looping on a wrong key.
    EXPECT_EQ(agent, QStringList({answered, retry, answered, retry, canceled}));
    EXPECT_TRUE(m_connman.calls().contains(QStringLiteral("RegisterAgent /")));
}

TEST_F(NxWifiTraceFixture, TheRightPassphraseGoesOnlineAndDisconnectRemovesTheService)
{
    connectHome();
    EXPECT_EQ(states(),
              QStringList({QStringLiteral("association"), QStringLiteral("configuration"), QStringLiteral("online")}));
    EXPECT_EQ(m_log->entries().back().path, c_wifiHome);
    // The connection timeout has to be stopped once online, or it would later turn a working
    // connection into a failure.
    EXPECT_FALSE(m_clock.anyActive());
    const QStringList calls = m_connman.calls();
    EXPECT_TRUE(calls.contains(QStringLiteral("Connect ") + c_wifiHome));
    EXPECT_TRUE(calls.contains(QStringLiteral("SetProperty ") + c_wifiHome + QStringLiteral(" IPv4.Configuration {}")))
        << calls.join(QLatin1Char('\n')).toStdString();

    QDBusMessage reply = call("getStrength");
    ASSERT_EQ(reply.type(), QDBusMessage::ReplyMessage);
    // 70 is the strength that addHome() gave the service.
    EXPECT_EQ(qdbus_cast<QVariantMap>(reply.arguments().at(0)).value(QStringLiteral("Strength")).toInt(), 70);
    // connman's strength reports are relayed as they come.
    ASSERT_TRUE(m_connman.setProperty(c_wifiHome, QStringLiteral("Strength"), QVariant::fromValue(uchar(55))));
    // The change travels as a D-Bus signal, so the announcement has to be waited for before its
    // path and value are read.
    ASSERT_TRUE(NxTest::waitFor([&] { return m_log->entries().back().name == QLatin1String("Strength"); }, 10000));
    EXPECT_EQ(m_log->entries().back().path, c_wifiHome);
    EXPECT_EQ(m_log->entries().back().value.toInt(), 55);

    ASSERT_TRUE(m_connman.clearCalls());
    reply = call("disconnect");
    ASSERT_EQ(reply.type(), QDBusMessage::ReplyMessage) << reply.errorMessage().toStdString();
    // mid(3) skips the three states of connecting and leaves those of the disconnect.
    EXPECT_EQ(states().mid(3), QStringList({QStringLiteral("disconnect"), QStringLiteral("idle")}));
    // The order counts: the service is removed while the technology is still powered, and the
    // agent is unregistered last.
    EXPECT_EQ(
        m_connman.calls().filter(QRegularExpression(QStringLiteral("^(Remove|UnregisterAgent|SetProperty) "))),
        QStringList({QStringLiteral("Remove ") + c_wifiHome, wifiPowered(false), QStringLiteral("UnregisterAgent /")}));
    reply = call("getStrength");
    ASSERT_EQ(reply.type(), QDBusMessage::ReplyMessage);
    // With no service left, the call still succeeds and returns an empty map.
    EXPECT_TRUE(qdbus_cast<QVariantMap>(reply.arguments().at(0)).isEmpty());

    const QString home = QStringLiteral("HomeNet");
    // Blocks stand in the order they are written and carry the state of that moment. The last line
    // is the client's name until a service has been found, then its connman path, and it is empty
    // after the disconnect. The operation falls back to OP:none when "online" is reached. The
    // block of slotLoadFirmwareFinishedDelayed follows those of the agent and the connect request.
    const QString expected = wifiBlock("connect", "OP:connect", "idle", home) +
                             wifiBlock("slotLoadFirmwareFinished", "OP:connect", "idle", home) +
                             wifiBlock("registerAgent", "OP:connect", "association", c_wifiHome) +
                             wifiBlock("sendRequestConnect", "OP:connect", "association", c_wifiHome) +
                             wifiBlock("servicesChangedSlot", "OP:connect", "association", c_wifiHome) +
                             wifiBlock("slotLoadFirmwareFinishedDelayed", "OP:connect", "association", c_wifiHome) +
                             wifiBlock("servicesChangedSlot", "OP:connect", "configuration", c_wifiHome) +
                             // connman tells of the name servers and the IPv4 configuration written.
                             wifiBlock("servicePropertyChangedSlot", "OP:connect", "configuration", c_wifiHome) +
                             wifiBlock("servicePropertyChangedSlot", "OP:connect", "configuration", c_wifiHome) +
                             wifiBlock("servicesChangedSlot", "OP:none", "online", c_wifiHome) +
                             wifiBlock("servicePropertyChangedSlot", "OP:none", "online", c_wifiHome) +
                             wifiBlock("unregisterAgent", "OP:none", "disconnect", QString()) +
                             wifiBlock("disconnect", "OP:none", "idle", QString());
    EXPECT_EQ(trace().toStdString(), expected.toStdString());
    // The passphrase passes through "connect" and the agent's answer, and neither may leave it in
    // the file.
    EXPECT_FALSE(trace().contains(c_wifiPassphrase));
    EXPECT_EQ(wifiMode(m_root.host(QStringLiteral("/tmp/lognxwifi"))), mode_t(0600));
}

TEST_F(NxWifiTraceFixture, AScanWhileOnlineOnlyLeavesATraceBlock)
{
    connectHome();
    const QString before = trace();
    // Taken after the connection is up, so the comparison below shows whether the scan announced
    // anything at all.
    const int announced = int(m_log->entries().size());
    const QDBusMessage reply = call("scan");
    EXPECT_EQ(reply.type(), QDBusMessage::ReplyMessage);
    EXPECT_EQ(trace().toStdString(), (before + wifiBlock("scan", "OP:none", "online", c_wifiHome)).toStdString());
    EXPECT_EQ(int(m_log->entries().size()), announced);
    EXPECT_TRUE(m_lists.empty());
    // The one script run is that of the connect; a scan while online must not switch the module's
    // mode under a live connection.
    EXPECT_EQ(m_tools.coexModes().size(), 1);
}

TEST_F(NxWifiTest, AConnectionStuckInAssociationFailsAtItsTimeout)
{
    ASSERT_TRUE(m_connman.addService(c_wifiCafe, {{QStringLiteral("Name"), QStringLiteral("Cafe")},
                                                  {QStringLiteral("Security"), QStringList{QStringLiteral("none")}},
                                                  {QStringLiteral("State"), QStringLiteral("idle")}}));
    // connman never gets on with it.
    ASSERT_TRUE(m_connman.stall(c_wifiCafe, QStringLiteral("Connect")));
    // A service path is matched as well as a name.
    ASSERT_EQ(call("connect", {wifiParameters(c_wifiCafe, QString())}).type(), QDBusMessage::ReplyMessage);
    ASSERT_TRUE(settle());
    ASSERT_TRUE(m_log->waitForState(QStringLiteral("association")));
    ASSERT_TRUE(m_connman.clearCalls());
    // The 60 s run from the connect call, and settle() has already used 2 s of them. 57999 ms more
    // make 59999, one short of the timeout, and the next millisecond completes it.
    m_clock.advance(60000 - 2000 - 1);
    EXPECT_EQ(states(), QStringList{QStringLiteral("association")});
    m_clock.advance(1);
    EXPECT_EQ(states(), QStringList({QStringLiteral("association"), QStringLiteral("failure")}));
    // The calls were cleared after "association", so this power-off is the work of the timeout.
    EXPECT_EQ(m_connman.calls().filter(QStringLiteral("SetProperty")), QStringList{wifiPowered(false)});
    // Not held in "association": a scan is accepted again.
    ASSERT_EQ(call("scan").type(), QDBusMessage::ReplyMessage);
    ASSERT_FALSE(states().isEmpty());
    EXPECT_EQ(states().last(), QStringLiteral("idle"));
}

TEST_F(NxWifiTest, ANetworkConnmanHasConnectedAlreadyIsOnlineWithoutAConnect)
{
    ASSERT_TRUE(addHome("online"));
    ASSERT_EQ(call("connect", {wifiParameters(QStringLiteral("HomeNet"), c_wifiPassphrase)}).type(),
              QDBusMessage::ReplyMessage);
    ASSERT_TRUE(settle());
    ASSERT_TRUE(m_log->waitForState(QStringLiteral("online")));
    // "association" and "configuration" are skipped, because the service is found in its final
    // state.
    EXPECT_EQ(states(), QStringList{QStringLiteral("online")});
    EXPECT_FALSE(m_connman.calls().contains(QStringLiteral("Connect ") + c_wifiHome));
    EXPECT_FALSE(m_clock.anyActive());
}

TEST_F(NxWifiTraceFixture, ConnmansSignalsWhileTheModuleSettlesAreDropped)
{
    ASSERT_TRUE(addHome());
    ASSERT_EQ(call("connect", {wifiParameters(QStringLiteral("HomeNet"), c_wifiPassphrase)}).type(),
              QDBusMessage::ReplyMessage);
    // The second timer start is the settle timer, started when the script has ended. Waiting for
    // it places the signals below inside the settle time, as the clock does not move by itself.
    ASSERT_TRUE(NxTest::waitFor([&] { return m_clock.anyActive() && m_clock.starts().size() == 2; }, 10000));
    ASSERT_TRUE(m_connman.emitServicesChanged());
    ASSERT_TRUE(m_connman.setProperty(c_wifiTechnology, QStringLiteral("Powered"), true));
    // Served after the signals sent before it: they have been handled by then.
    ASSERT_EQ(call("getStrength").type(), QDBusMessage::ReplyMessage);
    EXPECT_TRUE(states().isEmpty());
    // Two blocks and no servicesChangedSlot: a dropped signal leaves no trace either, although
    // connman did announce its services.
    EXPECT_EQ(trace().toStdString(),
              (wifiBlock("connect", "OP:connect", "idle", QStringLiteral("HomeNet")) +
               wifiBlock("slotLoadFirmwareFinished", "OP:connect", "idle", QStringLiteral("HomeNet")))
                  .toStdString());
}

TEST_F(NxWifiTest, ANetworkNotListedFailsAtOnce)
{
    ASSERT_TRUE(addHome());
    ASSERT_EQ(call("connect", {wifiParameters(QStringLiteral("Elsewhere"), QStringLiteral("x"))}).type(),
              QDBusMessage::ReplyMessage);
    ASSERT_TRUE(settle());
    ASSERT_TRUE(m_log->waitForState(QStringLiteral("failure")));
    EXPECT_EQ(states(), QStringList{QStringLiteral("failure")});
    // The network is looked up before the agent is registered, so a failed lookup leaves no agent
    // behind. For the same reason "association" is not announced.
    EXPECT_FALSE(m_connman.calls().contains(QStringLiteral("RegisterAgent /")));
}

TEST_F(NxWifiTest, DisconnectBeforeAnyConnectionOnlyPowersOff)
{
    ASSERT_TRUE(m_connman.clearCalls());
    const QDBusMessage reply = call("disconnect");
    ASSERT_EQ(reply.type(), QDBusMessage::ReplyMessage) << reply.errorMessage().toStdString();
    EXPECT_EQ(states(), QStringList({QStringLiteral("disconnect"), QStringLiteral("idle")}));
    // No service was in use, so there is nothing to remove, yet the technology is still switched
    // off and both states are announced.
    EXPECT_EQ(m_connman.calls().filter(QRegularExpression(QStringLiteral("^(Remove|SetProperty) "))),
              QStringList{wifiPowered(false)});
}

TEST_F(NxWifiTraceFixture, TheClientsServiceCannotBreakTheTraceIntoMoreLines)
{
    // Holds a line feed, a control character and the literal text \x0a. The first two become \x0a
    // and \x01, and the backslash of the literal text is doubled, so an escaped line feed and
    // typed text stay apart in the trace.
    ASSERT_EQ(call("connect", {wifiParameters(QStringLiteral("Home\nNet\x01\\x0a"), QString())}).type(),
              QDBusMessage::ReplyMessage);
    // The firmware script's end may add a block of its own after this one.
    const QString block = wifiBlock("connect", "OP:connect", "idle", QStringLiteral("Home\\x0aNet\\x01\\\\x0a"));
    EXPECT_TRUE(trace().startsWith(block)) << trace().toStdString();
}

TEST_F(NxWifiTraceFixture, ATraceNameThatIsNotOurOwnFileIsNotWritten)
{
    const QString name = m_root.host(QStringLiteral("/tmp/lognxwifi"));
    const QString target = m_root.writeFile(QStringLiteral("/tmp/target"), "untouched");
    struct Case {
        const char* what;
        std::function<bool()> plant;
    };
    const Case cases[] = {
        {"symbolic link", [&] { return QFile::link(target, name); }},
        {"second link",
         [&] { return ::link(QFile::encodeName(target).constData(), QFile::encodeName(name).constData()) == 0; }},
        {"pipe", [&] { return ::mkfifo(QFile::encodeName(name).constData(), 0600) == 0; }},
    };
    for (const Case& c : cases) {
        ASSERT_TRUE(c.plant()) << c.what;
        // "disconnect" is a short way to make the module write a trace block; it must succeed even
        // when the block cannot be stored.
        ASSERT_EQ(call("disconnect").type(), QDBusMessage::ReplyMessage) << c.what;
        QFile file(target);
        ASSERT_TRUE(file.open(QIODevice::ReadOnly));
        EXPECT_EQ(file.readAll(), QByteArray("untouched")) << c.what;
        // Removes the planted name, so that the next case can create its own and the file written
        // below is a plain one.
        ASSERT_TRUE(::unlink(QFile::encodeName(name).constData()) == 0) << c.what;
    }
    // Our own file, however it was left, is appended to and made owner-only.
    ASSERT_EQ(m_root.writeFile(QStringLiteral("/tmp/lognxwifi"), "earlier\n"), name);
    // Gives the file mode 0604, so the 0600 expected below can only come from the module
    // tightening it.
    ASSERT_TRUE(QFile::setPermissions(name, QFileDevice::ReadOwner | QFileDevice::WriteOwner | QFileDevice::ReadOther));
    ASSERT_EQ(call("disconnect").type(), QDBusMessage::ReplyMessage);
    // The old text is still in front, so the block was appended and the file was not truncated.
    EXPECT_TRUE(trace().startsWith(QStringLiteral("earlier\n----")));
    EXPECT_EQ(wifiMode(name), mode_t(0600));
}

} // namespace
