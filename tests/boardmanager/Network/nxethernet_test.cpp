#include "boardmanager/Network/nxconnman.h"
#include "boardmanager/Network/nxethernet.h"
#include "nxnettesthelpers.h"
#include "nxsimnet.h"
#include "nxtestbus.h"
#include "nxtestconnman.h"
#include "nxtestnettools.h"
#include "nxtestroot.h"

#include <QDBusArgument>
#include <QDBusMetaType>
#include <gtest/gtest.h>

namespace {

const QString c_ethService = QStringLiteral("/net/connman/service/ethernet_0250c2_cable");
const QString c_ethTechnology = QStringLiteral("/net/connman/technology/ethernet");
const QString c_ethInterface = QStringLiteral("com.tervane.Lumetra2.BoardManager.Ethernet");

// A null argument leaves its key out, which is a different case from an address of zeros. The
// tests use both: a report without a netmask, and one whose address is all zeros.
QVariantMap ethIpv4(const char* address, const char* netmask)
{
    QVariantMap map{{QStringLiteral("Method"), QStringLiteral("manual")}};
    if (address)
        map.insert(QStringLiteral("Address"), QString::fromLatin1(address));
    if (netmask)
        map.insert(QStringLiteral("Netmask"), QString::fromLatin1(netmask));
    return map;
}

class NxEthernetTest : public ::testing::Test {
protected:
    void SetUp() override
    {
        ASSERT_TRUE(m_bus.isRunning());
        ASSERT_TRUE(m_tools.isReady());
        // Exit code 0 makes the daemon look present, so attempts can go past that check; one test
        // below sets 1 for the opposite.
        ASSERT_TRUE(m_tools.setPidofExit(QStringLiteral("connmand"), 0));
        ASSERT_TRUE(m_connman.isRunning());
        ASSERT_TRUE(
            m_connman.addTechnology(QStringLiteral("ethernet"), {{QStringLiteral("Type"), QStringLiteral("ethernet")},
                                                                 {QStringLiteral("Powered"), true},
                                                                 {QStringLiteral("Connected"), false}}));
        // Constructing the adaptor already sends a power-off to connman, so the technology has to
        // be published before this line.
        m_ethernet = new NxEthernet(&m_object, m_clock);
        m_log = std::make_unique<NxNetTest::AnnouncementLog>(m_ethernet);
        // Exported after the log is attached, so no announcement caused by a client's call can
        // escape the log.
        ASSERT_TRUE(QDBusConnection::systemBus().registerObject(QStringLiteral("/NxComMgr"), &m_object,
                                                                QDBusConnection::ExportAdaptors));
    }
    // Takes the object off the bus before the members, and with them the adaptor, are destroyed.
    void TearDown() override { QDBusConnection::systemBus().unregisterObject(QStringLiteral("/NxComMgr")); }

    // Sends the request over a separate connection, so arguments and replies are marshalled as
    // they are for a real client.
    QDBusMessage call(const char* method, const QVariantList& args = {})
    {
        return NxNetTest::callOnOwnBus(m_bus.address(), QStringLiteral("/NxComMgr"), c_ethInterface,
                                       QString::fromLatin1(method), args);
    }
    // The wireless service is listed first, so code that took the first entry instead of looking
    // for the wired type would pick the wrong one. The Ethernet dictionary supplies the Method
    // that getHardwareInfos returns later.
    bool addWiredService()
    {
        const QVariantMap ethernet{{QStringLiteral("Interface"), QStringLiteral("eth0")},
                                   {QStringLiteral("Address"), QStringLiteral("02:4E:58:00:00:01")},
                                   {QStringLiteral("MTU"), 1500},
                                   {QStringLiteral("Method"), QStringLiteral("auto")}};
        return m_connman.addService(QStringLiteral("/net/connman/service/wifi_x_managed_psk"),
                                    {{QStringLiteral("Type"), QStringLiteral("wifi")}}) &&
               m_connman.addService(c_ethService, {{QStringLiteral("Type"), QStringLiteral("ethernet")},
                                                   {QStringLiteral("Ethernet"), ethernet}});
    }
    QStringList states() const { return m_log->states(); }

    NxTest::PrivateSystemBus m_bus;
    NxTest::InstrumentRoot m_root;
    NxTest::NetworkStandIns m_tools;
    NxTest::FakeConnman m_connman;
    // Declared before m_object, so the clock outlives the adaptor that holds on to it.
    NxNetTest::ManualComClock m_clock;
    QObject m_object;
    // A child of m_object, which deletes it; the fixture must not.
    NxEthernet* m_ethernet = nullptr;
    // Destroyed before m_object, so the log goes away ahead of the adaptor it was given.
    std::unique_ptr<NxNetTest::AnnouncementLog> m_log;
};

TEST_F(NxEthernetTest, AfterStartTheTechnologyIsOffAndThereIsNoIPv4)
{
    // The whole list is compared: the power-off is the one call made at the start, and it is not
    // announced as a state.
    EXPECT_EQ(m_connman.calls(),
              QStringList{QStringLiteral("SetProperty ") + c_ethTechnology + QStringLiteral(" Powered false")});
    const QDBusMessage reply = call("getIPv4");
    ASSERT_EQ(reply.type(), QDBusMessage::ReplyMessage) << reply.errorMessage().toStdString();
    EXPECT_TRUE(qdbus_cast<QVariantMap>(reply.arguments().at(0)).isEmpty());
    EXPECT_TRUE(states().isEmpty());
}

TEST_F(NxEthernetTest, ConnectGoesOnlineOnTheServicesIPv4Report)
{
    ASSERT_TRUE(addWiredService());
    // The addresses are all zeros while the method is manual. The configuration expected below
    // shows that concrete defaults are sent to connman in their place, whereas the name servers
    // are passed on as given.
    QVariantMap config{
        {QStringLiteral("Method"), QStringLiteral("manual")},   {QStringLiteral("Address"), QStringLiteral("0.0.0.0")},
        {QStringLiteral("Netmask"), QStringLiteral("0.0.0.0")}, {QStringLiteral("Gateway"), QStringLiteral("0.0.0.0")},
        {QStringLiteral("DNS1"), QStringLiteral("8.8.8.8")},    {QStringLiteral("DNS2"), QStringLiteral("8.8.4.4")}};
    ASSERT_EQ(call("setIPv4", {config}).type(), QDBusMessage::ReplyMessage);
    // Forgets the power-off from construction, so the list read later holds the calls of this
    // attempt.
    ASSERT_TRUE(m_connman.clearCalls());
    const QDBusMessage reply = call("connect");
    ASSERT_EQ(reply.type(), QDBusMessage::ReplyMessage) << reply.errorMessage().toStdString();
    ASSERT_TRUE(m_log->waitForState(QStringLiteral("ready")));
    EXPECT_EQ(m_tools.coexModes(), QStringList{QStringLiteral("0")});
    // One timer is started for the whole attempt, not one for each state.
    EXPECT_EQ(m_clock.starts(), std::vector<int>{60000});

    // The first "ready" still carries the path held before: none.
    const auto& entries = m_log->entries();
    // entries refers to the log itself, so the later checks through it also see what is added from
    // here on. At this point it holds association and ready.
    ASSERT_EQ(entries.size(), 2u);
    EXPECT_EQ(entries.at(1).path, QString());
    const QString prefix = QStringLiteral("SetProperty ") + c_ethService + QLatin1Char(' ');
    const QStringList calls = m_connman.calls();
    EXPECT_TRUE(calls.contains(QStringLiteral("SetProperty ") + c_ethTechnology + QStringLiteral(" Powered true")));
    // DNS1 and DNS2 become a single list in that order.
    EXPECT_TRUE(calls.contains(prefix + QStringLiteral(R"(Nameservers.Configuration ["8.8.8.8","8.8.4.4"])")));
    EXPECT_TRUE(calls.contains(
        prefix +
        QStringLiteral(
            R"(IPv4.Configuration {"Address":"192.168.2.3","Gateway":"192.168.2.1","Method":"manual","Netmask":"255.255.255.0"})")))
        << calls.join(QLatin1Char('\n')).toStdString();

    // An address without a netmask is not enough; the full report is relayed.
    ASSERT_TRUE(m_connman.setProperty(c_ethService, QStringLiteral("IPv4"), ethIpv4("192.168.2.3", nullptr)));
    // The earlier report had no netmask. If it had been enough, a further announcement would upset
    // the counts below.
    ASSERT_TRUE(m_connman.setProperty(c_ethService, QStringLiteral("IPv4"), ethIpv4("192.168.2.3", "255.255.255.0")));
    ASSERT_TRUE(m_log->waitForState(QStringLiteral("online")));
    EXPECT_EQ(states(),
              QStringList({QStringLiteral("association"), QStringLiteral("ready"), QStringLiteral("online")}));
    // Three states and one relayed property: association, ready, online, then IPv4. states()
    // leaves the property out, so it has three entries where the log has four.
    ASSERT_EQ(entries.size(), 4u);
    // From online on, the announcement names the service, unlike the first ready.
    EXPECT_EQ(entries.at(2).path, c_ethService);
    EXPECT_EQ(entries.at(3).name, QStringLiteral("IPv4"));
    EXPECT_EQ(NxConnman::dictionary(entries.at(3).value), ethIpv4("192.168.2.3", "255.255.255.0"));
    // Going online stops the attempt's timer; left running, it would later announce a failure on a
    // working link.
    EXPECT_FALSE(m_clock.anyActive());

    const QDBusMessage infos = call("getHardwareInfos");
    ASSERT_EQ(infos.type(), QDBusMessage::ReplyMessage);
    // This value comes from the service's own Ethernet dictionary; without a service it is empty,
    // as the last test shows.
    EXPECT_EQ(qdbus_cast<QVariantMap>(infos.arguments().at(0)).value(QStringLiteral("Method")).toString(),
              QStringLiteral("auto"));

    // Later calls of connect and ServicesChanged leave an online link alone.
    ASSERT_EQ(call("connect").type(), QDBusMessage::ReplyMessage);
    ASSERT_TRUE(m_connman.emitServicesChanged());
    // Served after the signal sent before it: the signal has been handled by then.
    ASSERT_EQ(call("getIPv4").type(), QDBusMessage::ReplyMessage);
    // Still one script run and three states: the second connect was answered normally but started
    // nothing.
    EXPECT_EQ(m_tools.coexModes().size(), 1);
    EXPECT_EQ(states().size(), 3);
}

TEST_F(NxEthernetTest, ConnectedWithoutAnAddressStaysReady)
{
    ASSERT_TRUE(addWiredService());
    ASSERT_EQ(call("connect").type(), QDBusMessage::ReplyMessage);
    ASSERT_TRUE(m_log->waitForState(QStringLiteral("ready")));
    ASSERT_TRUE(
        m_connman.setProperty(c_ethService, QStringLiteral("IPv4"), ethIpv4("0.0.0.0", "255.255.255.0"), false));
    // Connected turns true while the service still has an all-zero address, which is not a usable
    // one, so the link has to stay at ready.
    ASSERT_TRUE(m_connman.setProperty(c_ethTechnology, QStringLiteral("Connected"), true));
    ASSERT_TRUE(
        m_connman.setProperty(c_ethService, QStringLiteral("IPv4"), ethIpv4("192.168.1.9", "255.255.255.0"), false));
    // The same report again, now with a usable address in the service. This time the state moves
    // on to online.
    ASSERT_TRUE(m_connman.setProperty(c_ethTechnology, QStringLiteral("Connected"), true));
    ASSERT_TRUE(m_log->waitForState(QStringLiteral("online")));
    // One online, from the second report: the first one was handled before it and changed nothing.
    EXPECT_EQ(states(),
              QStringList({QStringLiteral("association"), QStringLiteral("ready"), QStringLiteral("online")}));
    EXPECT_FALSE(m_clock.anyActive());
}

TEST_F(NxEthernetTest, AServiceListedLaterIsFoundOnServicesChanged)
{
    // The reply and the association do not need a service: the script runs and the technology is
    // powered on first.
    ASSERT_EQ(call("connect").type(), QDBusMessage::ReplyMessage);
    ASSERT_TRUE(m_log->waitForState(QStringLiteral("association")));
    // Powered true without a wired service: still associating.
    ASSERT_TRUE(m_connman.emitServicesChanged());
    ASSERT_TRUE(addWiredService());
    ASSERT_TRUE(m_connman.emitServicesChanged());
    ASSERT_TRUE(m_log->waitForState(QStringLiteral("ready")));
    // The first ServicesChanged came while no wired service was listed and added no state, so
    // association appears once.
    EXPECT_EQ(states(), QStringList({QStringLiteral("association"), QStringLiteral("ready")}));
}

TEST_F(NxEthernetTest, ExpiryAnnouncesFailureAndPowersOff)
{
    ASSERT_EQ(call("connect").type(), QDBusMessage::ReplyMessage);
    ASSERT_TRUE(m_log->waitForState(QStringLiteral("association")));
    // Clears the calls of the attempt itself, so that the check after expiry sees the power-off
    // alone.
    ASSERT_TRUE(m_connman.clearCalls());
    // The limit is exact: at 59999 ms nothing has changed, and one more millisecond reaches 60000
    // and ends the attempt.
    m_clock.advance(59999);
    EXPECT_EQ(states(), QStringList{QStringLiteral("association")});
    m_clock.advance(1);
    EXPECT_EQ(states(), QStringList({QStringLiteral("association"), QStringLiteral("failure")}));
    EXPECT_EQ(m_connman.calls(),
              QStringList{QStringLiteral("SetProperty ") + c_ethTechnology + QStringLiteral(" Powered false")});

    // From "failure" a new attempt is accepted.
    ASSERT_EQ(call("connect").type(), QDBusMessage::ReplyMessage);
    // Waits for a count, because the log already holds an association from the first attempt and
    // the name alone would not tell the two apart.
    ASSERT_TRUE(m_log->waitForStates(3));
    EXPECT_EQ(states().at(2), QStringLiteral("association"));
}

TEST_F(NxEthernetTest, ASecondConnectWhileTheScriptRunsFailsAndTheFirstRunGoesOn)
{
    // Holding the script keeps the first attempt at its opening step, so the second connect is
    // certain to arrive while it runs.
    ASSERT_TRUE(m_tools.holdCoexScript());
    ASSERT_EQ(call("connect").type(), QDBusMessage::ReplyMessage);
    const QDBusMessage second = call("connect");
    ASSERT_EQ(second.type(), QDBusMessage::ErrorMessage);
    EXPECT_EQ(second.errorName(), QStringLiteral("org.freedesktop.DBus.Error.Failed"));
    EXPECT_EQ(second.errorMessage(), QStringLiteral("Cannot switch in mode '0'"));
    EXPECT_EQ(states(), QStringList{QStringLiteral("failure")});
    // Both calls started the timer, the refused one included, so the refused call also gives the
    // attempt a fresh 60 seconds.
    EXPECT_EQ(m_clock.starts(), std::vector<int>({60000, 60000}));

    ASSERT_TRUE(m_tools.releaseCoexScript());
    ASSERT_TRUE(m_log->waitForState(QStringLiteral("association")));
    // The failure was announced for the second call and the association belongs to the first. A
    // client can therefore see an attempt progress after a failure.
    EXPECT_EQ(states(), QStringList({QStringLiteral("failure"), QStringLiteral("association")}));
    // One run of the script: the refused connect did not start another.
    EXPECT_EQ(m_tools.coexModes(), QStringList{QStringLiteral("0")});
    EXPECT_TRUE(
        m_connman.calls().contains(QStringLiteral("SetProperty ") + c_ethTechnology + QStringLiteral(" Powered true")));
}

TEST_F(NxEthernetTest, NoScriptAnswersTheConnectWithAnError)
{
    // Without a script the launch fails at once, so the error is in the reply itself and not just
    // in a later signal.
    ASSERT_TRUE(m_tools.removeCoexScript());
    const QDBusMessage reply = call("connect");
    ASSERT_EQ(reply.type(), QDBusMessage::ErrorMessage);
    EXPECT_EQ(reply.errorName(), QStringLiteral("org.freedesktop.DBus.Error.Failed"));
    EXPECT_EQ(reply.errorMessage(), QStringLiteral("Cannot switch in mode '0'"));
    EXPECT_EQ(states(), QStringList{QStringLiteral("failure")});
    // The attempt's timer still runs and ends it.
    m_clock.advance(60000);
    // One failure comes from the failed launch and one from the expired timer. The launch error
    // does not stop the timer, so a client hears failure twice.
    EXPECT_EQ(states(), QStringList({QStringLiteral("failure"), QStringLiteral("failure")}));
}

TEST_F(NxEthernetTest, WithoutConnmandTheAttemptFails)
{
    // Exit code 1 reports that no such process was found. connect still gets a normal reply, as
    // this check ends the attempt after the call has been accepted.
    ASSERT_TRUE(m_tools.setPidofExit(QStringLiteral("connmand"), 1));
    ASSERT_EQ(call("connect").type(), QDBusMessage::ReplyMessage);
    ASSERT_TRUE(m_log->waitForState(QStringLiteral("failure")));
    // No association comes before the failure: the attempt ends before that state is announced.
    EXPECT_EQ(states(), QStringList{QStringLiteral("failure")});
}

TEST_F(NxEthernetTest, WithConnmanStoppedDisconnectReportsTheBusErrorAndEndsIdle)
{
    // Even with nobody to carry out the power-off, the link passes through disconnect and ends
    // idle. The error goes to the caller and does not hold up the states.
    m_connman.stop();
    const QDBusMessage reply = call("disconnect");
    ASSERT_EQ(reply.type(), QDBusMessage::ErrorMessage);
    EXPECT_EQ(reply.errorName(), QStringLiteral("org.freedesktop.DBus.Error.Failed"));
    EXPECT_TRUE(reply.errorMessage().startsWith(QStringLiteral("Cannot set property Powered: ")))
        << reply.errorMessage().toStdString();
    // The text after the prefix comes from the bus and may vary, so the test checks just that
    // there is some.
    EXPECT_GT(reply.errorMessage().size(), QStringLiteral("Cannot set property Powered: ").size());
    EXPECT_EQ(states(), QStringList({QStringLiteral("disconnect"), QStringLiteral("idle")}));
}

TEST_F(NxEthernetTest, ARefusedPowerOffIsReportedWithConnmansText)
{
    ASSERT_TRUE(m_connman.refuse(c_ethTechnology, QStringLiteral("Powered"), QStringLiteral("net.connman.Error.Failed"),
                                 QStringLiteral("Operation failed")));
    const QDBusMessage reply = call("disconnect");
    ASSERT_EQ(reply.type(), QDBusMessage::ErrorMessage);
    EXPECT_EQ(reply.errorMessage(), QStringLiteral("Cannot set property Powered: Operation failed"));
    EXPECT_EQ(states(), QStringList({QStringLiteral("disconnect"), QStringLiteral("idle")}));
}

TEST_F(NxEthernetTest, AConnmanThatDoesNotAnswerHoldsTheServiceForBoundedTime)
{
    ASSERT_TRUE(m_connman.stall(c_ethTechnology, QStringLiteral("Powered")));
    // The client waits 10 s: well above the board manager's bound, well below the bus's 25 s default.
    const QDBusMessage reply = call("disconnect");
    ASSERT_EQ(reply.type(), QDBusMessage::ErrorMessage);
    // This error name shows that the adaptor answered. A timeout on the client's side would carry
    // a different name.
    EXPECT_EQ(reply.errorName(), QStringLiteral("org.freedesktop.DBus.Error.Failed"));
    EXPECT_TRUE(reply.errorMessage().startsWith(QStringLiteral("Cannot set property Powered: ")))
        << reply.errorMessage().toStdString();
    EXPECT_EQ(states(), QStringList({QStringLiteral("disconnect"), QStringLiteral("idle")}));
}

TEST_F(NxEthernetTest, DisconnectMidAttemptEndsIt)
{
    ASSERT_EQ(call("connect").type(), QDBusMessage::ReplyMessage);
    ASSERT_TRUE(m_log->waitForState(QStringLiteral("association")));
    const QDBusMessage reply = call("disconnect");
    ASSERT_EQ(reply.type(), QDBusMessage::ReplyMessage) << reply.errorMessage().toStdString();
    EXPECT_FALSE(m_clock.anyActive());
    // Twice the length of an attempt: a timer still running would add a failure to the list
    // compared next.
    m_clock.advance(120000);
    EXPECT_EQ(states(),
              QStringList({QStringLiteral("association"), QStringLiteral("disconnect"), QStringLiteral("idle")}));
    // An empty list (the stand-in's answer lost) has no last call to read.
    const QStringList calls = m_connman.calls();
    ASSERT_FALSE(calls.isEmpty()) << "the stand-in connman told no calls";
    // The power-off must be the last call. A power-on recorded after it would mean that the
    // attempt went on past the disconnect.
    EXPECT_EQ(calls.last(), QStringLiteral("SetProperty ") + c_ethTechnology + QStringLiteral(" Powered false"));
}

TEST_F(NxEthernetTest, AScriptEndAfterDisconnectDoesNotPowerTheLinkOn)
{
    ASSERT_TRUE(m_tools.holdCoexScript());
    ASSERT_EQ(call("connect").type(), QDBusMessage::ReplyMessage);
    // The script is still held here, so the attempt is abandoned while its first step is pending.
    ASSERT_EQ(call("disconnect").type(), QDBusMessage::ReplyMessage);
    ASSERT_TRUE(m_connman.clearCalls());
    ASSERT_TRUE(m_tools.releaseCoexScript());
    // Waiting for the script's own end makes the check below meaningful: before that, no
    // association could be expected anyway.
    ASSERT_TRUE(QTest::qWaitFor([&] { return m_tools.coexRunsEnded() == 1; }, 10000));
    // Nothing is to come of that end; a bounded look for the opposite.
    EXPECT_FALSE(m_log->waitForState(QStringLiteral("association"), 1000));
    EXPECT_EQ(states(), QStringList({QStringLiteral("disconnect"), QStringLiteral("idle")}));

    ASSERT_TRUE(m_tools.releaseCoexScript());
    // An attempt abandoned in this way must not block the next one, which has to get through to
    // association as usual.
    ASSERT_EQ(call("connect").type(), QDBusMessage::ReplyMessage);
    ASSERT_TRUE(m_log->waitForState(QStringLiteral("association")));
    // Only the second attempt powered the technology on.
    EXPECT_EQ(
        m_connman.calls().count(QStringLiteral("SetProperty ") + c_ethTechnology + QStringLiteral(" Powered true")), 1);
    // The script ran in both attempts, so a single power-on proves that the end of the first run
    // was ignored.
    EXPECT_EQ(m_tools.coexModes().size(), 2);
}

TEST_F(NxEthernetTest, HardwareInfosOfTheSimulatedInterfaceBeforeAnyService)
{
    const QDBusMessage reply = call("getHardwareInfos");
    ASSERT_EQ(reply.type(), QDBusMessage::ReplyMessage);
    // Method is present but empty, because no service has supplied it yet; the other three values
    // are known without one. The whole map is compared, so an additional key would fail the test
    // too.
    const QVariantMap expected{{QStringLiteral("Method"), QString()},
                               {QStringLiteral("Interface"), QStringLiteral("eth0")},
                               {QStringLiteral("Address"), QStringLiteral("02:4E:58:00:00:01")},
                               {QStringLiteral("MTU"), 1500}};
    EXPECT_EQ(qdbus_cast<QVariantMap>(reply.arguments().at(0)), expected);
}

} // namespace
