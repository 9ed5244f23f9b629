/*
 * Runs a station context against the fixture's fake board manager and checks both directions: the
 * scan, connect and IPv4 calls it sends to "WIFI", and the signals, warnings and configuration
 * changes that follow from what the service reports. Properties, scan lists and states travel over
 * the bus, so tests wait for a signal count or a state before reading results. Call failures are
 * seen as soon as the call returns. Signal spies are set up after activation and before the action
 * under test, so their counts cover just that action.
 */
#include "Context/Network/nxcontextnetworkwifi.h"
#include "nxnetworktestfixture.h"
#include "nxtestsystemlog.h"

#include <QSignalSpy>

using NxCtx::NxContextNetworkTcpIp;
using NxCtx::NxContextNetworkWifi;

namespace {

using WifiTest = NxTest::NetworkContextTest;

TEST_F(WifiTest, StrengthGivesTheLevel)
{
    auto wifi = activated<NxContextNetworkWifi>();
    QSignalSpy levels(wifi.get(), &NxContextNetworkWifi::wifiEmissionLevelSignal);
    // The cases sit on both sides of each limit: up to 24 is level 1, 25 to 49 level 2, 50 to 74
    // level 3, and from 75 level 4. A text that is not a number ends in level 1, as 0 does.
    const std::vector<std::pair<QVariant, int>> cases = {{24, 1}, {25, 2},  {49, 2}, {50, 3},   {74, 3},
                                                         {75, 4}, {100, 4}, {0, 1},  {"abc", 1}};
    for (auto const& c : cases)
        m_fake->emitNetworkProperty("WIFI", "Strength", c.first);
    // Nine values must give nine signals, even where the level stays the same, as from 25 to 49.
    // The signals are matched to the cases by position.
    ASSERT_TRUE(NxTest::waitFor([&] { return levels.size() == int(cases.size()); }));
    for (size_t i = 0; i < cases.size(); ++i)
        EXPECT_EQ(levels.at(int(i)).at(0).value<NxCtx::NxWifiEmissionLevel>(), cases[i].second)
            << cases[i].first.toString().toStdString();
}

TEST_F(WifiTest, ScanKeepsTheEntriesOfThreeTexts)
{
    auto wifi = activated<NxContextNetworkWifi>();
    QSignalSpy status(wifi.get(), &NxContextNetworkWifi::newWifiScanStatus);
    wifi->startNetworkScan();
    EXPECT_EQ(wifi->getNetworkScanStatus(), NxContextNetworkWifi::SCAN_RUNNING);
    EXPECT_EQ(status.size(), 1);
    wifi->startNetworkScan(); // ignored while running
    EXPECT_EQ(status.size(), 1);
    EXPECT_EQ(network("WIFI").scans, 1);

    // Each entry holds path, strength and security. "Short" has two texts and "Long" has four, so
    // both are dropped and the count is 2.
    m_fake->emitServicesList({{"Home", QStringList{"/wifi_home", "80", "psk"}},
                              {"Short", QStringList{"/wifi_short", "10"}},
                              {"Long", QStringList{"/wifi_long", "10", "psk", "x"}},
                              {"Cafe", QStringList{"/wifi_cafe", "40", "none"}}});
    ASSERT_TRUE(NxTest::waitFor([&] { return status.size() == 2; }));
    EXPECT_EQ(wifi->getNetworkScanStatus(), NxContextNetworkWifi::SCAN_RESULT);
    ASSERT_EQ(wifi->getNetworkScanCount(), 2);
    QString path, name, security, strength;
    wifi->getNetworkScanProperties(0, &path, &name, &security, &strength);
    // The results are ordered by name, not as written above: "Cafe" comes before "Home". Security
    // is handed out before strength, the reverse of their order in the entry.
    EXPECT_EQ(QStringList({path, name, security, strength}), QStringList({"/wifi_cafe", "Cafe", "none", "40"}));
    // A caller may pass null for the texts it does not want.
    wifi->getNetworkScanProperties(1, nullptr, &name, nullptr, nullptr);
    EXPECT_EQ(name, QStringLiteral("Home"));
    name = "kept";
    // Index 2 is one past the last of two entries; the output must stay untouched, so callers
    // cannot tell a bad index from the text alone.
    wifi->getNetworkScanProperties(2, nullptr, &name, nullptr, nullptr);
    EXPECT_EQ(name, QStringLiteral("kept"));

    // A second result without a new scan appends.
    m_fake->emitServicesList({{"Office", QStringList{"/wifi_office", "60", "psk"}}});
    ASSERT_TRUE(NxTest::waitFor([&] { return status.size() == 3; }));
    EXPECT_EQ(wifi->getNetworkScanCount(), 3);

    // A new scan empties the list; the count is 0 while no result is there.
    wifi->startNetworkScan();
    EXPECT_EQ(wifi->getNetworkScanCount(), 0);
}

TEST_F(WifiTest, ScanFailures)
{
    auto wifi = activated<NxContextNetworkWifi>();
    QSignalSpy status(wifi.get(), &NxContextNetworkWifi::newWifiScanStatus);
    QSignalSpy connected(wifi.get(), &NxContextNetworkTcpIp::newConnectedState);
    m_fake->with([](NxTest::FakeBoardState& s) { s.wifi.switchError = "Cannot switch in mode '1' (WLAN STATION)"; });
    wifi->startNetworkScan();
    // The refusal is known when the call returns, so no wait is needed here.
    EXPECT_EQ(wifi->getNetworkScanStatus(), NxContextNetworkWifi::SCAN_FAILED);
    EXPECT_EQ(status.size(), 1);
    // The service's "failure" of that scan is heard before the next one starts.
    ASSERT_TRUE(NxTest::waitFor([&] { return connected.size() == 1; }));
    // The late "failure" state is told as a connection change but must not report the same failed
    // scan again.
    EXPECT_EQ(status.size(), 1);

    m_fake->with([](NxTest::FakeBoardState& s) { s.wifi.switchError.clear(); });
    wifi->startNetworkScan();
    ASSERT_EQ(wifi->getNetworkScanStatus(), NxContextNetworkWifi::SCAN_RUNNING);
    m_fake->setNetworkState("WIFI", "failure");
    ASSERT_TRUE(NxTest::waitFor([&] { return wifi->getNetworkScanStatus() == NxContextNetworkWifi::SCAN_FAILED; }));
    // One status from the refused scan, then one for running and one for failed from the second
    // scan, make 3.
    EXPECT_EQ(status.size(), 3);
    EXPECT_EQ(connected.size(), 3); // "idle" of the accepted scan, then "failure"
}

// The join map carries the pass phrase; no log line ever does, even when the service
// echoes it back in an error.
TEST_F(WifiTest, JoinMapAndThePassPhraseNeverLogged)
{
    NxTest::SystemLogLines system;
    NxTest::LogCapture log("NxCtxEthernet");
    const QString secret = QStringLiteral("correct horse battery");
    // The fake refuses the join with an error that contains the pass phrase, which would reach the
    // log if the error text were copied as it came.
    m_fake->with([&](NxTest::FakeBoardState& s) { s.wifi.switchError = "agent refused " + secret; });
    auto wifi = activated<NxContextNetworkWifi>();
    wifi->slotWifiTcpIpConfig(false, "HomeNet", secret, "/net/connman/service/wifi_x", false, "", "", "");
    EXPECT_EQ(wifi->setPowerUp(), NxContextNetworkTcpIp::RESULT_CALL_FAILED);
    const NxTest::FakeNetworkInterface sent = network("WIFI");
    ASSERT_EQ(sent.connects.size(), 1);
    // The whole map is compared, so an extra key fails too. "Service" carries the network's name,
    // not the service path given to the slot.
    EXPECT_EQ(sent.connects.at(0), (QVariantMap{{"Service", "HomeNet"}, {"User", "Lumetra2"}, {"Password", secret}}));
    ASSERT_EQ(sent.ipv4Calls.size(), 1);
    // Without DHCP the method is "manual", and empty addresses are sent as empty texts rather than
    // left out.
    EXPECT_EQ(sent.ipv4Calls.at(0),
              (QVariantMap{{"Method", "manual"}, {"Address", ""}, {"Netmask", ""}, {"Gateway", ""}}));
    EXPECT_TRUE(log.contains("ERROR", "Call error agent refused ***"));
    QCoreApplication::processEvents();
    // Exactly one line is required, so the search below cannot pass for want of a line to look at.
    ASSERT_EQ(system.lines.size(), 1u);
    EXPECT_EQ(system.lines.at(0).find(secret.toStdString()), std::string::npos);
}

TEST_F(WifiTest, OnlineReadsAddressAndStrength)
{
    // Address and strength are in place before the state changes, because the context fetches them
    // when it hears "online".
    m_fake->with([](NxTest::FakeBoardState& s) {
        s.wifi.ipv4 = {{"Address", "192.168.5.20"}, {"Netmask", "255.255.255.0"}, {"Gateway", "192.168.5.1"}};
        s.strength = {{"Strength", 60}};
    });
    auto wifi = activated<NxContextNetworkWifi>();
    QSignalSpy levels(wifi.get(), &NxContextNetworkWifi::wifiEmissionLevelSignal);
    QSignalSpy ip(wifi.get(), &NxContextNetworkTcpIp::newIpAutoConfig);
    // No start is run here, so the token is taken by hand; without it the release checked after
    // "idle" would show nothing.
    ASSERT_EQ(NxContextNetworkTcpIp::setInterfaceInUse(NxCtx::INTERFACE_WIFI, true), 0);
    // Gives the change to "online" a warning to clear.
    wifi->addWarning(NxContextNetworkTcpIp::WARNING_DHCP);
    m_fake->setNetworkState("WIFI", "online");
    ASSERT_TRUE(NxTest::waitFor([&] { return wifi->connectionState() == NxCtx::CONNECTION_CONNECTED; }));
    EXPECT_FALSE(wifi->isWarningPresent(-1));
    ASSERT_EQ(levels.size(), 1);
    // Strength 60 lies between 50 and 74, hence level 3.
    EXPECT_EQ(levels.at(0).at(0).value<NxCtx::NxWifiEmissionLevel>(), NxCtx::WIFI_LEVEL_3);
    ASSERT_EQ(ip.size(), 1);
    EXPECT_EQ(ip.at(0).at(1).toString(), QStringLiteral("192.168.5.20"));
    // The address received is also written to the live configuration, not just told by the signal.
    EXPECT_EQ(read<QString>([](NxConf::NxConfiguration& c) { return c.wifi(false)->ipAddr(); }),
              QStringLiteral("192.168.5.20"));

    // "idle" gives the token back, ends the state and disables the station section.
    configure([](NxConf::NxConfiguration& c) { c.wifi(false)->setEnable(true); });
    // The section was enabled just before, so the disabled value read below is the effect of
    // "idle" and not the default.
    m_fake->setNetworkState("WIFI", "idle");
    ASSERT_TRUE(NxTest::waitFor([&] { return wifi->connectionState() == NxCtx::CONNECTION_DISCONNECTED; }));
    EXPECT_EQ(NxContextNetworkTcpIp::interfaceInUse(), NxCtx::INTERFACE_NONE);
    EXPECT_FALSE(read<bool>([](NxConf::NxConfiguration& c) { return c.wifi(false)->enable(); }));
    // Losing the connection sends no new level; a listener keeps the last one until it reacts to
    // the state.
    EXPECT_EQ(levels.size(), 1);
}

TEST_F(WifiTest, EnablingDisablesEthernetThenTheAccessPoint)
{
    // Both rivals are enabled before the context is created, so the change it reacts to is the
    // later enabling of the station.
    configure([](NxConf::NxConfiguration& c) {
        c.ethernet(false)->setEnable(true);
        c.wap(false)->setEnable(true);
        c.wifi(false)->setDhcp(true);
        c.wifi(false)->setSsid("HomeNet");
    });
    auto wifi = activated<NxContextNetworkWifi>();
    QSignalSpy ip(wifi.get(), &NxContextNetworkTcpIp::newIpAutoConfig);
    configure([](NxConf::NxConfiguration& c) { c.wifi(false)->setEnable(true); });
    ASSERT_TRUE(NxTest::waitFor([&] { return wifi->delayTimer().isActive(); }));
    EXPECT_TRUE(wifi->isWarningPresent(NxContextNetworkTcpIp::WARNING_DHCP));
    // The other two sections are already off while the start is still waiting on its timer, so
    // they are disabled before the station asks for the token.
    EXPECT_FALSE(read<bool>([](NxConf::NxConfiguration& c) { return c.ethernet(false)->enable(); }));
    EXPECT_FALSE(read<bool>([](NxConf::NxConfiguration& c) { return c.wap(false)->enable(); }));
    ASSERT_EQ(ip.size(), 1);
    // The address is told as pending before any connect is sent; the first argument is the status,
    // the second the address.
    EXPECT_EQ(ip.at(0).at(0).value<NxTools::NxIpStatus>(), NxTools::IpPending);

    // As with the access point, stopping the timer leaves the direct call as the one start, which
    // the single connect below relies on.
    wifi->delayTimer().stop();
    wifi->slotTimerToDelayStartInterface();
    EXPECT_EQ(NxContextNetworkTcpIp::interfaceInUse(), NxCtx::INTERFACE_WIFI);
    const NxTest::FakeNetworkInterface sent = network("WIFI");
    ASSERT_EQ(sent.connects.size(), 1);
    EXPECT_EQ(sent.connects.at(0).value("Service").toString(), QStringLiteral("HomeNet"));
    EXPECT_EQ(sent.ipv4Calls.at(0).value("Method").toString(), QStringLiteral("dhcp"));
}

} // namespace
