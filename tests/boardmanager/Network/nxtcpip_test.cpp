#include "boardmanager/Network/nxconnman.h"
#include "boardmanager/Network/nxtcpip.h"
#include "nxnettesthelpers.h"
#include "nxsimnet.h"
#include "nxtestbus.h"
#include "nxtestconnman.h"
#include "nxtestnettools.h"
#include "nxtestroot.h"

#include <gtest/gtest.h>

namespace {

// Two services of the same type, so that a test can move from one to the other and tell whose
// changes arrive.
const QString c_tcpIpService = QStringLiteral("/net/connman/service/ethernet_0250c2_cable");
const QString c_tcpIpOther = QStringLiteral("/net/connman/service/ethernet_0250c2_other");

// The base with the derived adaptor's part reduced to what the tests look at.
class NxTcpIpProbe : public NxTcpIp {
public:
    explicit NxTcpIpProbe(QObject* object, const QString& interfaceName = QStringLiteral("eth0"))
        : NxTcpIp(object, QStringLiteral("ethernet"), interfaceName)
    {
    }
    using NxTcpIp::announceState;
    using NxTcpIp::setServiceProperty;
    using NxTcpIp::setTechnologyPowered;
    using NxTcpIp::switchCoexMode;
    using NxTcpIp::watchService;

    // Counts reported script ends. The coex test waits for exact values, so one end must raise it
    // by exactly one.
    int m_scriptEnds = 0;
    QStringList m_serviceChanges;

protected:
    void slotLoadFirmwareFinished(int, QProcess::ExitStatus) override
    {
        disconnectScriptEnd();
        ++m_scriptEnds;
    }
    void servicePropertyChangedSlot(const QString& name, const QDBusVariant& value) override
    {
        // Noted before the base sees it, so the list also holds changes that the base does not
        // announce. The value then goes on to the base, whose handling stays under test.
        m_serviceChanges << name;
        NxTcpIp::servicePropertyChangedSlot(name, value);
    }
};

class NxTcpIpTest : public ::testing::Test {
protected:
    void SetUp() override
    {
        // A failed ASSERT in SetUp keeps the test body from running, so tests can take the bus,
        // the tools and connman as present.
        ASSERT_TRUE(m_bus.isRunning());
        ASSERT_TRUE(m_tools.isReady());
        ASSERT_TRUE(m_connman.isRunning());
        ASSERT_TRUE(m_connman.addTechnology(QStringLiteral("ethernet"), {{QStringLiteral("Powered"), false}}));
        ASSERT_TRUE(m_connman.addService(c_tcpIpService, {{QStringLiteral("Type"), QStringLiteral("ethernet")}}));
        ASSERT_TRUE(m_connman.addService(c_tcpIpOther, {{QStringLiteral("Type"), QStringLiteral("ethernet")}}));
    }

    // Declaration order matters: the bus is constructed before everything that follows it and
    // destroyed after it.
    NxTest::PrivateSystemBus m_bus;
    NxTest::InstrumentRoot m_root;
    NxTest::NetworkStandIns m_tools;
    NxTest::FakeConnman m_connman;
    QObject m_object;
    // Constructed with the fixture, hence before SetUp adds the technology and the services; no
    // service is followed yet.
    NxTcpIpProbe* m_probe = new NxTcpIpProbe(&m_object);
};

TEST(NxTcpIpValidity, OnlyCanonicalDottedQuadsOtherThanZero)
{
    struct Case {
        const char* text;
        bool valid;
    };
    const Case cases[] = {
        {"192.168.1.5", true},      {"255.255.255.255", true}, {"1.0.0.0", true}, {"0.0.0.0", false},
        {"192.168.001.010", false}, {"10.1.2", false},         {"10", false},     {" 10.1.2.3", false},
        {"10.1.2.3 ", false},       {"256.1.1.1", false},      {"", false},       {"::1", false},
        {"a.b.c.d", false},         {"10.1.2.3.4", false},
    };
    for (const Case& c : cases)
        EXPECT_EQ(NxTcpIp::isValidIPv4(QString::fromLatin1(c.text)), c.valid) << c.text;
}

// setIPv4 stores a map and setServiceProperty sends it in two calls. The cases fix which fields
// are filled in, which are passed on untouched and how the DNS entries are split off.
TEST_F(NxTcpIpTest, StoredConfigurationIsWhatTheServiceReceives)
{
    struct Case {
        const char* name;
        QVariantMap given;
        const char* ipv4;
        const char* nameservers;
    };
    // Builds a map of strings. QVariantMap sorts by key, which is why the expected texts list
    // Address, Gateway, Method and Netmask in that order whatever order is given here.
    const auto m = [](std::initializer_list<std::pair<const char*, const char*>> entries) {
        QVariantMap map;
        for (const auto& e : entries)
            map.insert(QString::fromLatin1(e.first), QString::fromLatin1(e.second));
        return map;
    };
    const Case cases[] = {
        {"empty manual fields take the defaults",
         m({{"Method", "manual"},
            {"Address", "0.0.0.0"},
            {"Netmask", "0.0.0.0"},
            {"Gateway", "0.0.0.0"},
            {"DNS1", "0.0.0.0"},
            {"DNS2", "0.0.0.0"}}),
         R"({"Address":"192.168.2.3","Gateway":"192.168.2.1","Method":"manual","Netmask":"255.255.255.0"})",
         R"(["0.0.0.0","0.0.0.0"])"},
        {"class A", m({{"Method", "manual"}, {"Address", "10.20.30.40"}, {"Netmask", ""}, {"Gateway", ""}}),
         R"({"Address":"10.20.30.40","Gateway":"10.0.0.1","Method":"manual","Netmask":"255.0.0.0"})", "[]"},
        {"class B", m({{"Method", "manual"}, {"Address", "172.16.5.4"}, {"Netmask", ""}, {"Gateway", ""}}),
         R"({"Address":"172.16.5.4","Gateway":"172.16.0.1","Method":"manual","Netmask":"255.255.0.0"})", "[]"},
        {"class D", m({{"Method", "manual"}, {"Address", "230.1.2.3"}, {"Netmask", ""}, {"Gateway", ""}}),
         R"({"Address":"230.1.2.3","Gateway":"230.1.2.3","Method":"manual","Netmask":"255.255.255.255"})", "[]"},
        {"leading zeros", m({{"Method", "manual"}, {"Address", "192.168.001.010"}, {"Netmask", ""}, {"Gateway", ""}}),
         R"({"Address":"192.168.2.3","Gateway":"192.168.2.1","Method":"manual","Netmask":"255.255.255.0"})", "[]"},
        {"valid netmask kept", m({{"Method", "manual"}, {"Address", "192.168.1.5"}, {"Netmask", "255.255.0.0"}}),
         R"({"Address":"192.168.1.5","Gateway":"192.168.1.1","Method":"manual","Netmask":"255.255.0.0"})", "[]"},
        {"dhcp unchanged",
         m({{"Method", "dhcp"}, {"Address", "0.0.0.0"}, {"Netmask", "bad"}, {"Gateway", ""}, {"Other", "x"}}),
         R"({"Address":"0.0.0.0","Gateway":"","Method":"dhcp","Netmask":"bad"})", "[]"},
        {"no method no defaults", m({{"Address", "0.0.0.0"}, {"DNS1", "8.8.8.8"}}), R"({"Address":"0.0.0.0"})",
         R"(["8.8.8.8"])"},
        {"Manual is not manual", m({{"Method", "Manual"}, {"Address", ""}}), R"({"Address":"","Method":"Manual"})",
         "[]"},
        {"second server alone", m({{"Method", "dhcp"}, {"DNS2", "1.1.1.1"}}), R"({"Method":"dhcp"})", R"(["1.1.1.1"])"},
    };
    // Without a followed service setServiceProperty would return 3 and send nothing to compare.
    m_probe->watchService(c_tcpIpService);
    for (const Case& c : cases) {
        ASSERT_TRUE(m_connman.clearCalls());
        // Each map replaces the one before it. The "no method" case shows this: it expects Address
        // alone, although the preceding case stored a Netmask and a Gateway as well.
        m_probe->setIPv4(c.given, QDBusMessage());
        EXPECT_EQ(m_probe->setServiceProperty(), 0) << c.name;
        const QString prefix = QStringLiteral("SetProperty ") + c_tcpIpService + QLatin1Char(' ');
        // The full list is compared, so the order counts, name servers before IPv4, and an
        // additional call would fail the case.
        EXPECT_EQ(
            m_connman.calls(),
            QStringList({prefix + QStringLiteral("Nameservers.Configuration ") + QString::fromLatin1(c.nameservers),
                         prefix + QStringLiteral("IPv4.Configuration ") + QString::fromLatin1(c.ipv4)}))
            << c.name;
    }
}

// The codes tell who failed: 0 is success, 2 means connman answered with an error, 3 means there
// was no service to address or no connman to answer.
TEST_F(NxTcpIpTest, ServicePropertyCodes)
{
    EXPECT_EQ(m_probe->setServiceProperty(), 3); // no service followed
    m_probe->watchService(c_tcpIpService);
    ASSERT_TRUE(m_connman.refuse(c_tcpIpService, QStringLiteral("Nameservers.Configuration"),
                                 QStringLiteral("net.connman.Error.InvalidArguments"),
                                 QStringLiteral("Invalid arguments")));
    ASSERT_TRUE(m_connman.clearCalls());
    EXPECT_EQ(m_probe->setServiceProperty(), 2);
    // The IPv4 configuration is not sent after the name servers were refused.
    EXPECT_EQ(m_connman.calls().size(), 1);
    // The name server refusal is taken back first, so that the next 2 comes from the IPv4
    // configuration, the second of the two calls.
    ASSERT_TRUE(m_connman.refuse(c_tcpIpService, QStringLiteral("Nameservers.Configuration"), QString(), QString()));
    ASSERT_TRUE(m_connman.refuse(c_tcpIpService, QStringLiteral("IPv4.Configuration"),
                                 QStringLiteral("net.connman.Error.InvalidArguments"),
                                 QStringLiteral("Invalid arguments")));
    EXPECT_EQ(m_probe->setServiceProperty(), 2);
    // The service is still followed here, so this 3 comes from connman being gone and not from a
    // missing path.
    m_connman.stop();
    EXPECT_EQ(m_probe->setServiceProperty(), 3);
}

TEST_F(NxTcpIpTest, TechnologyPoweredReturnsConnmansError)
{
    // QDBusError is valid only when it holds an error, so an invalid one is the success result.
    EXPECT_FALSE(m_probe->setTechnologyPowered(true).isValid());
    ASSERT_TRUE(m_connman.refuse(QStringLiteral("/net/connman/technology/ethernet"), QStringLiteral("Powered"),
                                 QStringLiteral("net.connman.Error.Failed"), QStringLiteral("Busy")));
    const QDBusError refused = m_probe->setTechnologyPowered(false);
    EXPECT_EQ(refused.name(), QStringLiteral("net.connman.Error.Failed"));
    EXPECT_EQ(refused.message(), QStringLiteral("Busy"));
    // The refused call is on record too, and just once: an error is handed to the caller without
    // another attempt.
    EXPECT_EQ(m_connman.calls(),
              QStringList({QStringLiteral("SetProperty /net/connman/technology/ethernet Powered true"),
                           QStringLiteral("SetProperty /net/connman/technology/ethernet Powered false")}));
    m_connman.stop();
    // With nobody to answer, the caller must still get an error. Only its presence is checked, not
    // its name.
    EXPECT_TRUE(m_probe->setTechnologyPowered(false).isValid());
}

TEST_F(NxTcpIpTest, WatchingFollowsOneServiceAtATime)
{
    m_probe->watchService(c_tcpIpService);
    // Following the same path again must not add a second subscription, which would deliver each
    // change twice and put "First" into the list two times.
    m_probe->watchService(c_tcpIpService);
    ASSERT_TRUE(m_connman.setProperty(c_tcpIpService, QStringLiteral("First"), 1));
    ASSERT_TRUE(QTest::qWaitFor([&] { return !m_probe->m_serviceChanges.isEmpty(); }, 10000));
    EXPECT_EQ(m_probe->m_serviceChanges, QStringList{QStringLiteral("First")}); // subscribed once

    // An empty path ends the following, after which another service can be chosen.
    m_probe->watchService(QString());
    m_probe->watchService(c_tcpIpOther);
    // Sent one after the other by connman: the second one's arrival shows the first was not delivered.
    ASSERT_TRUE(m_connman.setProperty(c_tcpIpService, QStringLiteral("Dropped"), 2));
    ASSERT_TRUE(m_connman.setProperty(c_tcpIpOther, QStringLiteral("Second"), 3));
    // Waits for two entries of any name. Had "Dropped" been delivered, it would be the second
    // entry and the comparison below would fail.
    ASSERT_TRUE(QTest::qWaitFor([&] { return m_probe->m_serviceChanges.size() >= 2; }, 10000));
    EXPECT_EQ(m_probe->m_serviceChanges, QStringList({QStringLiteral("First"), QStringLiteral("Second")}));
}

// Four changes are sent but only the last may lead to "online": the first comes before Ready, the
// second lacks a netmask, and the third is the configured value, not the one in effect.
TEST_F(NxTcpIpTest, AnIPv4ReportNeedsAddressAndNetmaskWhileReady)
{
    NxNetTest::AnnouncementLog log(m_probe);
    m_probe->watchService(c_tcpIpService);
    const QVariantMap partial{{QStringLiteral("Address"), QStringLiteral("192.168.1.5")}};
    const QVariantMap full{{QStringLiteral("Address"), QStringLiteral("192.168.1.5")},
                           {QStringLiteral("Netmask"), QStringLiteral("255.255.255.0")},
                           {QStringLiteral("Gateway"), QStringLiteral("192.168.1.1")}};
    ASSERT_TRUE(m_connman.setProperty(c_tcpIpService, QStringLiteral("IPv4"), full)); // while idle
    m_probe->announceState(NxTcpIpState::Ready);
    ASSERT_TRUE(m_connman.setProperty(c_tcpIpService, QStringLiteral("IPv4"), partial));
    ASSERT_TRUE(m_connman.setProperty(c_tcpIpService, QStringLiteral("IPv4.Configuration"), full));
    ASSERT_TRUE(m_connman.setProperty(c_tcpIpService, QStringLiteral("IPv4"), full));
    ASSERT_TRUE(log.waitForState(QStringLiteral("online")));
    // All four reached the probe, so the missing announcements come from the base's choice and not
    // from lost signals.
    EXPECT_EQ(m_probe->m_serviceChanges.size(), 4);

    // One entry for the explicit Ready, then "online", then the relayed IPv4 value. The state
    // change is expected ahead of the data that caused it.
    ASSERT_EQ(log.entries().size(), 3u);
    EXPECT_EQ(log.states(), QStringList({QStringLiteral("ready"), QStringLiteral("online")}));
    const NxNetTest::Announcement& relayed = log.entries().at(2);
    EXPECT_EQ(relayed.path, c_tcpIpService);
    EXPECT_EQ(relayed.name, QStringLiteral("IPv4"));
    // The value has travelled over D-Bus, so it is turned back into a map before the comparison.
    EXPECT_EQ(NxConnman::dictionary(relayed.value), full);
}

TEST_F(NxTcpIpTest, StateAnnouncementLogsThePathAndTheName)
{
    // Qt takes the message handler as a plain function pointer, so the lambda cannot capture
    // anything; a static is reachable without capture. Clearing it keeps a repeated run in the
    // same process from seeing old lines.
    static QStringList s_lines;
    s_lines.clear();
    const QtMessageHandler previous =
        qInstallMessageHandler([](QtMsgType, const QMessageLogContext&, const QString& text) { s_lines << text; });
    NxNetTest::AnnouncementLog log(m_probe);
    m_probe->announceState(NxTcpIpState::Association);
    m_probe->watchService(c_tcpIpService);
    m_probe->announceState(NxTcpIpState::Configuration);
    // Put back before the first check. An ASSERT placed between installing and restoring could
    // return early and leave this handler active for later tests.
    qInstallMessageHandler(previous);
    // The quotation marks belong to the logged text, so a state announced before any service is
    // followed shows an empty pair. Every message logged in between is caught, hence any extra one
    // fails the comparison.
    EXPECT_EQ(s_lines,
              QStringList({QStringLiteral("\"\" TCPIP_STATE: association"),
                           QStringLiteral("\"") + c_tcpIpService + QStringLiteral("\" TCPIP_STATE: configuration")}));
    ASSERT_EQ(log.entries().size(), 2u);
    EXPECT_EQ(log.entries().at(0).path, QString());
    EXPECT_EQ(log.entries().at(1).path, c_tcpIpService);
    EXPECT_EQ(log.states(), QStringList({QStringLiteral("association"), QStringLiteral("configuration")}));
}

// The name table is indexed by the state's value, from idle at 0 to online at 6, so the order of
// both must stay in step.
TEST(NxTcpIpStateNames, TableInValueOrder)
{
    const char* const expected[] = {"idle", "failure", "association", "configuration", "ready", "disconnect", "online"};
    // The loop runs to COUNT and indexes the local list as well, so a new state needs an entry
    // there too.
    for (int v = 0; v < NxTcpIpState::COUNT; ++v)
        EXPECT_STREQ(NxTcpIpState::tpc_i_tcpIpState[v], expected[v]);
    // A default-constructed state is Idle.
    NxTcpIpState state;
    EXPECT_TRUE(state == NxTcpIpState::Idle);
    state = NxTcpIpState::Online;
    EXPECT_TRUE(state != NxTcpIpState::Idle);
    EXPECT_STREQ(state.name(), "online");
}

TEST_F(NxTcpIpTest, CoexScriptRunsOneAtATimeThroughTheInstrumentRoot)
{
    // Holding the script keeps the first run going, so the second request is certain to meet one
    // in progress.
    ASSERT_TRUE(m_tools.holdCoexScript());
    EXPECT_EQ(m_probe->switchCoexMode("2"), 0);
    // Refused at once and not queued: the recorded modes below contain "2" but no "1".
    EXPECT_EQ(m_probe->switchCoexMode("1"), -1);
    ASSERT_TRUE(m_tools.releaseCoexScript());
    // A new switch is accepted only once the end of the last one has been handled, so the test
    // waits for that before it goes on.
    ASSERT_TRUE(QTest::qWaitFor([&] { return m_probe->m_scriptEnds == 1; }, 10000));
    EXPECT_EQ(m_tools.coexModes(), QStringList{QStringLiteral("2")});

    // Released ahead of the start this time, since this run does not need to be held.
    ASSERT_TRUE(m_tools.releaseCoexScript());
    EXPECT_EQ(m_probe->switchCoexMode("0"), 0);
    ASSERT_TRUE(QTest::qWaitFor([&] { return m_probe->m_scriptEnds == 2; }, 10000));
    EXPECT_EQ(m_tools.coexModes(), QStringList({QStringLiteral("2"), QStringLiteral("0")}));

    // Mode "0" was accepted just before, so the -1 that follows is due to the missing script, and
    // it comes from the call itself.
    ASSERT_TRUE(m_tools.removeCoexScript());
    EXPECT_EQ(m_probe->switchCoexMode("0"), -1);
}

// Until a service is followed, the hardware data comes from the network interface; afterwards it
// comes from the service's Ethernet property.
TEST_F(NxTcpIpTest, HardwareInfosFromTheSystemUntilAServiceIsFollowed)
{
    ASSERT_TRUE(NxSim::Net::set("eth0", "up", "02:ab:cd:00:11:22"));
    // The address was set in lower case and is expected in upper case. The empty Method marks data
    // read from the system, which the service's "auto" is later told apart from.
    const QVariantMap expected{{QStringLiteral("Method"), QString()},
                               {QStringLiteral("Interface"), QStringLiteral("eth0")},
                               {QStringLiteral("Address"), QStringLiteral("02:AB:CD:00:11:22")},
                               {QStringLiteral("MTU"), 1500}};
    EXPECT_EQ(m_probe->getHardwareInfos(), expected);
    EXPECT_TRUE(m_probe->getIPv4().isEmpty());

    // A second probe with its own parent object asks for an interface that was not set up; the
    // answer is an empty map, not one with blank fields.
    QObject other;
    NxTcpIpProbe unknown(&other, QStringLiteral("wifi_sta"));
    EXPECT_TRUE(unknown.getHardwareInfos().isEmpty());
    ASSERT_TRUE(NxSim::Net::set("eth0", "absent"));
    EXPECT_TRUE(m_probe->getHardwareInfos().isEmpty());

    // eth0 is absent from the system by now, so this data can only come from the service.
    const QVariantMap ethernet{{QStringLiteral("Method"), QStringLiteral("auto")},
                               {QStringLiteral("Interface"), QStringLiteral("eth0")},
                               {QStringLiteral("Address"), QStringLiteral("02:AB:CD:00:11:22")},
                               {QStringLiteral("MTU"), 1500}};
    const QVariantMap ipv4{{QStringLiteral("Method"), QStringLiteral("dhcp")},
                           {QStringLiteral("Address"), QStringLiteral("192.168.1.20")}};
    ASSERT_TRUE(m_connman.setProperty(c_tcpIpService, QStringLiteral("Ethernet"), ethernet, false));
    ASSERT_TRUE(m_connman.setProperty(c_tcpIpService, QStringLiteral("IPv4"), ipv4, false));
    // Both properties were set before this call, and nothing waits for a change signal before the
    // reads below, so existing values must be available right away.
    m_probe->watchService(c_tcpIpService);
    EXPECT_EQ(m_probe->getHardwareInfos(), ethernet);
    EXPECT_EQ(m_probe->getIPv4(), ipv4);
}

} // namespace
