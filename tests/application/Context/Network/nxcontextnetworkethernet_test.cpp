/*
 * Runs the Ethernet context against a fake board service and a real configuration, and follows a
 * link from the settings change to connection, failure and shutdown. A settings change arms a
 * delay timer, its slot takes the token shared by all interfaces, and the power-up call goes to
 * the service, whose state reports then move the context on. Tests often stop that timer and call
 * the slot themselves, so no real delay is involved. The token is static, so it has to be freed or
 * taken explicitly before a case relies on it.
 */
#include "Context/Network/nxcontextnetworkethernet.h"
#include "Context/Network/nxcontextnetworkwifi.h"
#include "nxnetworktestfixture.h"
#include "nxtestsystemlog.h"

#include <QElapsedTimer>
#include <QSignalSpy>

using NxCtx::NxContextNetworkEthernet;
using NxCtx::NxContextNetworkTcpIp;

namespace {

using EthernetTest = NxTest::NetworkContextTest;

// The arguments expected from newIpAutoConfig, in signal order. The status is 0 when idle, 1 while
// an address is being obtained and 2 once there is one; it is cast to the enum so that the
// variants compare equal.
QVariantList autoConfig(int status, const char* a, const char* n, const char* g)
{
    return {QVariant::fromValue(NxTools::NxIpStatus(status)), QString::fromLatin1(a), QString::fromLatin1(n),
            QString::fromLatin1(g)};
}

TEST_F(EthernetTest, TokenIsTakenOnlyWhenFreeAndReleasedOnlyByItsHolder)
{
    struct Case {
        NxCtx::NxInterface holder;
        NxCtx::NxInterface caller;
        bool take;
        int result;
        // The holder afterwards: a refused call must leave it unchanged.
        NxCtx::NxInterface after;
    };
    // Taking is not repeatable: the holder itself gets -1 on a second attempt. Releasing gives -1
    // for a caller that does not hold the token, also when nobody does.
    const Case cases[] = {
        {NxCtx::INTERFACE_NONE, NxCtx::INTERFACE_ETHERNET, true, 0, NxCtx::INTERFACE_ETHERNET},
        {NxCtx::INTERFACE_ETHERNET, NxCtx::INTERFACE_ETHERNET, true, -1, NxCtx::INTERFACE_ETHERNET},
        {NxCtx::INTERFACE_ETHERNET, NxCtx::INTERFACE_WIFI, true, -1, NxCtx::INTERFACE_ETHERNET},
        {NxCtx::INTERFACE_ETHERNET, NxCtx::INTERFACE_WIFI, false, -1, NxCtx::INTERFACE_ETHERNET},
        {NxCtx::INTERFACE_NONE, NxCtx::INTERFACE_WAP, false, -1, NxCtx::INTERFACE_NONE},
        {NxCtx::INTERFACE_WAP, NxCtx::INTERFACE_WAP, false, 0, NxCtx::INTERFACE_NONE},
    };
    for (const Case& c : cases) {
        // The token is static and would otherwise carry over from the previous case.
        freeToken();
        if (c.holder != NxCtx::INTERFACE_NONE) {
            ASSERT_EQ(NxContextNetworkTcpIp::setInterfaceInUse(c.holder, true), 0);
        }
        EXPECT_EQ(NxContextNetworkTcpIp::setInterfaceInUse(c.caller, c.take), c.result)
            << c.holder << " " << c.caller << " " << c.take;
        EXPECT_EQ(NxContextNetworkTcpIp::interfaceInUse(), c.after);
    }
}

// Enabling with DHCP: the access point then the station are disabled, the address shows as
// being obtained, and the link comes up on the timer, not inside the settings change.
TEST_F(EthernetTest, EnablingWithDhcpStartsAfterTheDelay)
{
    // Both wireless modes are switched on first, so that their being disabled by Ethernet shows up
    // as a change.
    configure([](NxConf::NxConfiguration& c) {
        c.wap(false)->setEnable(true);
        c.wifi(false)->setEnable(true);
    });
    auto ethernet = activated<NxContextNetworkEthernet>();
    QStringList disabled;
    configure([&](NxConf::NxConfiguration& c) {
        QObject::connect(c.wap(false), &NxConf::NxConfWap::signalWapConfig, ethernet.get(),
                         [&](bool on) { disabled << (on ? "wap on" : "wap off"); });
        QObject::connect(c.wifi(false), &NxConf::NxConfWifi::signalWifiTcpIpConfig, ethernet.get(),
                         [&](bool on) { disabled << (on ? "wifi on" : "wifi off"); });
    });
    QSignalSpy ip(ethernet.get(), &NxContextNetworkTcpIp::newIpAutoConfig);
    // Method and enable flag change together, and the context reacts once: a single address signal
    // is expected below.
    configure([](NxConf::NxConfiguration& c) {
        c.ethernet(false)->setDhcp(true);
        c.ethernet(false)->setEnable(true);
    });
    EXPECT_FALSE(ethernet->isWarningPresent(NxContextNetworkTcpIp::WARNING_DHCP)); // not inside the change
    ASSERT_TRUE(NxTest::waitFor([&] { return ethernet->delayTimer().isActive(); }));
    EXPECT_TRUE(ethernet->isWarningPresent(NxContextNetworkTcpIp::WARNING_DHCP));
    // The order counts, not just the result: the access point goes down before the station.
    EXPECT_EQ(disabled, QStringList({"wap off", "wifi off"}));
    EXPECT_FALSE(read<bool>([](NxConf::NxConfiguration& c) { return c.wap(false)->enable(); }));
    EXPECT_FALSE(read<bool>([](NxConf::NxConfiguration& c) { return c.wifi(false)->enable(); }));
    ASSERT_EQ(ip.size(), 1);
    EXPECT_EQ(ip.at(0), autoConfig(1, "", "", ""));
    EXPECT_EQ(ethernet->delayTimer().interval(), 1000);
    EXPECT_TRUE(ethernet->delayTimer().isSingleShot());
    EXPECT_TRUE(network("Ethernet").connects.isEmpty());

    // The token is held elsewhere: the start waits a second more each time.
    ethernet->delayTimer().stop();
    ASSERT_EQ(NxContextNetworkTcpIp::setInterfaceInUse(NxCtx::INTERFACE_WIFI, true), 0);
    // Every attempt without the token arms the timer for another 1000 ms and sends nothing;
    // stopping it again proves that the next round armed it anew.
    for (int i = 0; i < 3; ++i) {
        ethernet->slotTimerToDelayStartInterface();
        EXPECT_TRUE(ethernet->delayTimer().isActive());
        EXPECT_EQ(ethernet->delayTimer().interval(), 1000);
        ethernet->delayTimer().stop();
    }
    EXPECT_TRUE(network("Ethernet").connects.isEmpty());
    EXPECT_EQ(ethernet->connectionState(), NxCtx::CONNECTION_DISCONNECTED);

    ASSERT_EQ(NxContextNetworkTcpIp::setInterfaceInUse(NxCtx::INTERFACE_WIFI, false), 0);
    // With the token free the same slot takes it, changes to connecting and does not arm the timer
    // again.
    ethernet->slotTimerToDelayStartInterface();
    EXPECT_FALSE(ethernet->delayTimer().isActive());
    EXPECT_EQ(NxContextNetworkTcpIp::interfaceInUse(), NxCtx::INTERFACE_ETHERNET);
    EXPECT_EQ(ethernet->connectionState(), NxCtx::CONNECTION_CONNECTING);
    ASSERT_EQ(ip.size(), 2);
    EXPECT_EQ(ip.at(1), autoConfig(1, "", "", ""));
    // A copy of what the fake has recorded so far, so the checks below look at one consistent
    // state.
    const NxTest::FakeNetworkInterface sent = network("Ethernet");
    ASSERT_EQ(sent.ipv4Calls.size(), 1);
    EXPECT_EQ(sent.ipv4Calls.at(0).value("Method").toString(), QStringLiteral("dhcp"));
    // Name servers are sent with the manual method only; with DHCP the keys are left out, not sent
    // empty.
    EXPECT_FALSE(sent.ipv4Calls.at(0).contains("DNS1"));
    EXPECT_FALSE(sent.ipv4Calls.at(0).contains("DNS2"));
    EXPECT_EQ(sent.connects.size(), 1);
}

TEST_F(EthernetTest, PowerUpMapsFollowTheMethod)
{
    auto ethernet = activated<NxContextNetworkEthernet>();
    // The first argument is the enable flag. While it is false the addresses are stored and
    // nothing starts, so setPowerUp() can be called directly.
    ethernet->slotTcpIpConfig(false, false, "10.0.0.5", "", "10.0.0.1");
    EXPECT_EQ(ethernet->setPowerUp(), 0);
    // A change that arrives while connecting is dropped, so the state is put back before the
    // second configuration is handed over.
    ethernet->setConnectionState(NxCtx::CONNECTION_DISCONNECTED);
    m_fake->setNetworkState("Ethernet", "idle");
    ethernet->slotTcpIpConfig(false, true, "", "", "");
    EXPECT_EQ(ethernet->setPowerUp(), 0);
    const QList<QVariantMap> maps = network("Ethernet").ipv4Calls;
    ASSERT_EQ(maps.size(), 2);
    EXPECT_EQ(maps.at(0), (QVariantMap{{"Method", "manual"},
                                       {"Address", "10.0.0.5"},
                                       {"Netmask", "0.0.0.0"},
                                       {"Gateway", "10.0.0.1"},
                                       {"DNS1", "8.8.8.8"},
                                       {"DNS2", "8.8.4.4"}}));
    EXPECT_EQ(
        maps.at(1),
        (QVariantMap{{"Method", "dhcp"}, {"Address", "0.0.0.0"}, {"Netmask", "0.0.0.0"}, {"Gateway", "0.0.0.0"}}));
}

TEST_F(EthernetTest, OnlineThenFailure)
{
    // Given to the fake beforehand, so that an address is available when the service reports
    // "online".
    m_fake->with([](NxTest::FakeBoardState& s) {
        s.ethernet.ipv4 = {
            {"Method", "dhcp"}, {"Address", "10.1.2.3"}, {"Netmask", "255.255.0.0"}, {"Gateway", "10.1.0.1"}};
    });
    configure([](NxConf::NxConfiguration& c) { c.ethernet(false)->setDhcp(true); });
    auto ethernet = activated<NxContextNetworkEthernet>();
    QSignalSpy ip(ethernet.get(), &NxContextNetworkTcpIp::newIpAutoConfig);
    QSignalSpy connected(ethernet.get(), &NxContextNetworkTcpIp::newConnectedState);
    // Taken by hand because the timer is stopped before its slot could take it. The failure
    // further down can then show that the token is released.
    ASSERT_EQ(NxContextNetworkTcpIp::setInterfaceInUse(NxCtx::INTERFACE_ETHERNET, true), 0);
    configure([](NxConf::NxConfiguration& c) { c.ethernet(false)->setEnable(true); });
    ASSERT_TRUE(NxTest::waitFor([&] { return ethernet->delayTimer().isActive(); }));
    ethernet->delayTimer().stop();
    // Drops the signal sent on enabling, so the sizes below count from "online".
    ip.clear();

    m_fake->setNetworkState("Ethernet", "online");
    ASSERT_TRUE(NxTest::waitFor([&] { return ethernet->connectionState() == NxCtx::CONNECTION_CONNECTED; }));
    ASSERT_EQ(ip.size(), 1);
    EXPECT_EQ(ip.at(0), autoConfig(2, "10.1.2.3", "255.255.0.0", "10.1.0.1"));
    EXPECT_EQ(connected.last().at(0).toBool(), true);
    // Coming online also switches on hrx in the configuration and stores the address that was
    // obtained.
    EXPECT_TRUE(read<bool>([](NxConf::NxConfiguration& c) { return c.hrx(false)->enable(); }));
    EXPECT_EQ(read<QString>([](NxConf::NxConfiguration& c) { return c.ethernet(false)->ipAddr(); }),
              QStringLiteral("10.1.2.3"));
    EXPECT_EQ(m_scpiStops, 0);

    // The dictionary that follows "online" is published too; an empty address is not.
    m_fake->emitNetworkProperty("Ethernet", "IPv4", QVariantMap{{"Address", ""}, {"Netmask", "255.0.0.0"}});
    m_fake->emitNetworkProperty("Ethernet", "IPv4",
                                QVariantMap{{"Address", "10.1.2.4"}, {"Netmask", "255.255.0.0"}, {"Gateway", "g"}});
    ASSERT_TRUE(NxTest::waitFor([&] { return ip.size() == 2; }));
    EXPECT_EQ(ip.at(1), autoConfig(2, "10.1.2.4", "255.255.0.0", "g"));

    // A failure undoes the whole connection: token released, address cleared, Ethernet switched
    // off in the configuration, and the remote sockets stopped once.
    m_fake->setNetworkState("Ethernet", "failure");
    ASSERT_TRUE(NxTest::waitFor([&] { return ethernet->connectionState() == NxCtx::CONNECTION_DISCONNECTED; }));
    EXPECT_EQ(NxContextNetworkTcpIp::interfaceInUse(), NxCtx::INTERFACE_NONE);
    ASSERT_EQ(ip.size(), 3);
    EXPECT_EQ(ip.at(2).at(0).value<NxTools::NxIpStatus>(), NxTools::IpIdle);
    // Stricter than empty: the address has to be a null string.
    EXPECT_TRUE(ip.at(2).at(1).toString().isNull());
    EXPECT_FALSE(ethernet->isWarningPresent(-1));
    EXPECT_FALSE(read<bool>([](NxConf::NxConfiguration& c) { return c.ethernet(false)->enable(); }));
    EXPECT_EQ(read<NxTools::NxIpStatus>([](NxConf::NxConfiguration& c) { return c.ethernet(false)->ipStatus(); }),
              NxTools::IpIdle);
    EXPECT_EQ(connected.last().at(0).toBool(), false);
    EXPECT_EQ(m_scpiStops, 1);
    EXPECT_EQ(m_hrxStops, 1);
}

// Disabling while connected: warning 300, "disconnect", token released, address cleared.
TEST_F(EthernetTest, DisablingWhileConnectedPowersDown)
{
    auto ethernet = activated<NxContextNetworkEthernet>();
    EXPECT_EQ(ethernet->setPowerDown(), 0); // nothing started: no call, no warning
    EXPECT_FALSE(ethernet->isWarningPresent(NxContextNetworkTcpIp::WARNING_STOPPING));
    EXPECT_EQ(network("Ethernet").disconnects, 0);

    // Puts the context into the connected state by hand, token included, without going through the
    // service.
    ASSERT_EQ(NxContextNetworkTcpIp::setInterfaceInUse(NxCtx::INTERFACE_ETHERNET, true), 0);
    ethernet->setConnectionState(NxCtx::CONNECTION_CONNECTED);
    QSignalSpy ip(ethernet.get(), &NxContextNetworkTcpIp::newIpAutoConfig);
    QSignalSpy states(ethernet.get(), &NxContextNetworkTcpIp::signalConnectionStateChanged);
    ethernet->slotTcpIpConfig(false, true, "", "", "");
    EXPECT_TRUE(ethernet->isWarningPresent(NxContextNetworkTcpIp::WARNING_STOPPING));
    EXPECT_EQ(network("Ethernet").disconnects, 1);
    // Both changes happen inside the slot, disconnecting first, without waiting for the service to
    // report anything.
    ASSERT_EQ(states.size(), 2);
    EXPECT_EQ(states.at(0).at(0).value<NxCtx::NxConnectionState>(), NxCtx::CONNECTION_DISCONNECTING);
    EXPECT_EQ(states.at(1).at(0).value<NxCtx::NxConnectionState>(), NxCtx::CONNECTION_DISCONNECTED);
    EXPECT_EQ(NxContextNetworkTcpIp::interfaceInUse(), NxCtx::INTERFACE_NONE);
    ASSERT_EQ(ip.size(), 1);
    EXPECT_EQ(ip.at(0), autoConfig(0, "", "", ""));
    // The service's own "disconnect" and "idle" close the remote sockets: nobody holds the token.
    ASSERT_TRUE(NxTest::waitFor([&] { return m_scpiStops == 2; }));

    // A change while connecting is dropped.
    ethernet->setConnectionState(NxCtx::CONNECTION_CONNECTING);
    ethernet->slotTcpIpConfig(true, false, "1.2.3.4", "255.0.0.0", "");
    EXPECT_FALSE(ethernet->delayTimer().isActive());
}

// A Wi-Fi scan reports "idle": the clients of a working Ethernet link stay connected.
TEST_F(EthernetTest, OnlyTheTokenHolderStopsTheRemoteSockets)
{
    auto ethernet = activated<NxContextNetworkEthernet>();
    auto wifi = activated<NxCtx::NxContextNetworkWifi>();
    // Ethernet holds the token throughout, so whatever Wi-Fi reports must not reach the remote
    // sockets.
    ASSERT_EQ(NxContextNetworkTcpIp::setInterfaceInUse(NxCtx::INTERFACE_ETHERNET, true), 0);
    ethernet->setConnectionState(NxCtx::CONNECTION_CONNECTED);
    QSignalSpy wifiConnected(wifi.get(), &NxContextNetworkTcpIp::newConnectedState);
    wifi->startNetworkScan();
    m_fake->setNetworkState("WIFI", "association");
    // Two signals mean that the scan's reports have been handled, so the zero counters below are
    // not just early.
    ASSERT_TRUE(NxTest::waitFor([&] { return wifiConnected.size() == 2; }));
    EXPECT_EQ(m_scpiStops, 0);
    EXPECT_EQ(m_hrxStops, 0);
    EXPECT_EQ(NxContextNetworkTcpIp::interfaceInUse(), NxCtx::INTERFACE_ETHERNET);

    // The same kind of report from the holder itself does stop them, once each.
    m_fake->setNetworkState("Ethernet", "configuration");
    ASSERT_TRUE(NxTest::waitFor([&] { return m_scpiStops == 1; }));
    EXPECT_EQ(m_hrxStops, 1);
}

TEST_F(EthernetTest, UnreachableServiceFailsTheStart)
{
    // Both log captures are in place before the failure, so its lines cannot be missed.
    NxTest::SystemLogLines system;
    NxTest::LogCapture log("NxCtxEthernet");
    auto ethernet = activated<NxContextNetworkEthernet>();
    // The context is activated while the service still exists; removing it afterwards makes the
    // call itself fail.
    m_fake.reset();
    ethernet->slotTcpIpConfig(true, false, "10.0.0.5", "255.0.0.0", "");
    ethernet->delayTimer().stop();
    ethernet->slotTimerToDelayStartInterface();
    // The slot had to take the token to try the start, so a failed start must give it back, or no
    // other interface could connect.
    EXPECT_EQ(NxContextNetworkTcpIp::interfaceInUse(), NxCtx::INTERFACE_NONE);
    EXPECT_EQ(ethernet->connectionState(), NxCtx::CONNECTION_DISCONNECTED);
    EXPECT_TRUE(ethernet->isWarningPresent(NxContextNetworkTcpIp::WARNING_CHECK_NETWORK));
    // Delivers what is still queued before the log lines are counted.
    QCoreApplication::processEvents();
    EXPECT_EQ(log.count("ERROR"), 1u);
    ASSERT_EQ(system.lines.size(), 1u);
    // A search limited to position 0 tests for a prefix, so the rest of the message may vary.
    EXPECT_EQ(system.lines.at(0).rfind("ERROR - DBus error ", 0), 0u) << system.lines.at(0);
}

// A service that takes the call but never answers is unreachable after the short time-out.
TEST_F(EthernetTest, UnansweredCallExpiresAsUnreachable)
{
    NxTest::LogCapture log("NxCtxEthernet");
    // In milliseconds, and static, so it applies to calls from any context.
    NxContextNetworkTcpIp::setCallTimeout(200);
    m_fake->with([](NxTest::FakeBoardState& s) { s.ethernet.silentConnect = true; });
    auto ethernet = activated<NxContextNetworkEthernet>();
    QElapsedTimer clock;
    clock.start();
    EXPECT_EQ(ethernet->setPowerUp(), NxContextNetworkTcpIp::RESULT_UNREACHABLE);
    // A generous bound for slow machines, yet below the 25 seconds that D-Bus waits by default, so
    // a call that ignored the short time-out would fail here.
    EXPECT_LT(clock.elapsed(), 20000);
    EXPECT_EQ(log.count("ERROR"), 1u);
    // The call did reach the service once, which tells this case apart from a service that is
    // absent.
    EXPECT_EQ(network("Ethernet").connects.size(), 1);
}

TEST_F(EthernetTest, ContextIdentity)
{
    NxContextNetworkEthernet ethernet(nullptr);
    EXPECT_EQ(ethernet.type(), NxCtx::CONTEXT_ETHERNET);
    EXPECT_EQ(ethernet.displayId(), NxView::NxDisp::DISPLAY_NONE);
    EXPECT_TRUE(ethernet.isValid());
    // Unsupported: activate leaves the settings alone and the state at 0.
    ethernet.setSupported(false);
    ethernet.activate();
    configure([](NxConf::NxConfiguration& c) { c.ethernet(false)->setEnable(true); });
    // Gives a queued reaction the chance to run, so that the idle timer below means something.
    QCoreApplication::processEvents();
    EXPECT_FALSE(ethernet.delayTimer().isActive());
    EXPECT_EQ(ethernet.connectionState(), NxCtx::CONNECTION_DISCONNECTED);
}

} // namespace
