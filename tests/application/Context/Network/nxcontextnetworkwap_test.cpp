/*
 * Runs an access-point context against the fixture's fake board manager and checks what it sends
 * to the "WIFIAP" interface and how it answers that service's states. A start is either called
 * directly with setPowerUp or begun by enabling the wap section, which arms a delay timer. States
 * set on the fake come back over the bus, so the tests wait for their effect. The interface token
 * is static state shared by the contexts, and the fixture frees it around each test.
 */
#include "Context/Network/nxcontextnetworkwap.h"
#include "nxnetworktestfixture.h"
#include "nxtestsystemlog.h"

#include <QSignalSpy>

using NxCtx::NxContextNetworkTcpIp;
using NxCtx::NxContextNetworkWap;

namespace {

using WapTest = NxTest::NetworkContextTest;

TEST_F(WapTest, ConnectMapPerSecurity)
{
    auto wap = activated<NxContextNetworkWap>();
    // Security 1 gives "Open"; 2, 3 and 0 give "WPA2", so 0 does not mean an open network.
    const std::vector<std::pair<int, const char*>> cases = {{1, "Open"}, {2, "WPA2"}, {3, "WPA2"}, {0, "WPA2"}};
    for (auto const& c : cases) {
        wap->slotWapConfig(false, 6, "KX_6103_SN1", NxConf::NxWapSecurity(c.first), "wap-pass-123", "192.168.1.1");
        EXPECT_EQ(wap->setPowerUp(), 0);
        EXPECT_TRUE(wap->isWarningPresent(NxContextNetworkTcpIp::WARNING_DHCP));
        wap->setConnectionState(NxCtx::CONNECTION_DISCONNECTED);
        // The next pass needs an idle service: one in "configuration" refuses the connect as busy.
        m_fake->setNetworkState("WIFIAP", "idle");
    }
    const NxTest::FakeNetworkInterface sent = network("WIFIAP");
    ASSERT_EQ(sent.connects.size(), int(cases.size()));
    for (size_t i = 0; i < cases.size(); ++i) {
        const QVariantMap& map = sent.connects.at(int(i));
        EXPECT_EQ(map.value("Security").toString(), QLatin1String(cases[i].second));
        // The type is checked apart from the value because toInt() would also accept the text "6".
        EXPECT_EQ(map.value("Channel").userType(), int(QMetaType::Int));
        EXPECT_EQ(map.value("Channel").toInt(), 6);
        EXPECT_EQ(map.value("IP").toString(), QStringLiteral("192.168.1.1"));
        EXPECT_FALSE(map.contains("Address"));
        EXPECT_EQ(map.value("SSID").toString(), QStringLiteral("KX_6103_SN1"));
        EXPECT_EQ(map.value("Password").toString(), QStringLiteral("wap-pass-123"));
    }
    // The address travels in the connect map under "IP", so no separate IPv4 call is expected.
    EXPECT_TRUE(sent.ipv4Calls.isEmpty());
}

TEST_F(WapTest, BusyAccessPointFailsTheStartWithoutThePassPhrase)
{
    NxTest::SystemLogLines system;
    NxTest::LogCapture log("NxContextNetworkWap");
    m_fake->setNetworkState("WIFIAP", "configuration");
    auto wap = activated<NxContextNetworkWap>();
    QSignalSpy ip(wap.get(), &NxContextNetworkTcpIp::newIpAutoConfig);
    configure([](NxConf::NxConfiguration& c) {
        c.wap(false)->setPassphrase("wap-pass-123");
        c.wap(false)->setEnable(true);
    });
    ASSERT_TRUE(NxTest::waitFor([&] { return wap->delayTimer().isActive(); }));
    // The timer is stopped before its slot is called by hand, otherwise it could fire later and
    // start the interface a second time.
    wap->delayTimer().stop();
    wap->slotTimerToDelayStartInterface();
    EXPECT_EQ(NxContextNetworkTcpIp::interfaceInUse(), NxCtx::INTERFACE_NONE);
    EXPECT_EQ(wap->connectionState(), NxCtx::CONNECTION_DISCONNECTED);
    EXPECT_TRUE(wap->isWarningPresent(NxContextNetworkTcpIp::WARNING_CHECK_NETWORK));
    EXPECT_TRUE(log.contains("ERROR", "Call error Cannot connect, wap busy"));
    QCoreApplication::processEvents();
    // Without this check the loop below would pass on an empty capture and prove nothing.
    EXPECT_FALSE(system.lines.empty());
    for (auto const& line : system.lines)
        EXPECT_EQ(line.find("wap-pass-123"), std::string::npos);
    EXPECT_TRUE(ip.isEmpty());
}

TEST_F(WapTest, OnlineThenDisabled)
{
    auto wap = activated<NxContextNetworkWap>();
    QSignalSpy connected(wap.get(), &NxContextNetworkTcpIp::newConnectedState);
    configure([](NxConf::NxConfiguration& c) { c.wap(false)->setEnable(true); });
    ASSERT_TRUE(NxTest::waitFor([&] { return wap->delayTimer().isActive(); }));
    wap->delayTimer().stop();
    wap->slotTimerToDelayStartInterface();
    ASSERT_EQ(NxContextNetworkTcpIp::interfaceInUse(), NxCtx::INTERFACE_WAP);
    m_fake->setNetworkState("WIFIAP", "online");
    ASSERT_TRUE(NxTest::waitFor([&] { return wap->connectionState() == NxCtx::CONNECTION_CONNECTED; }));
    EXPECT_EQ(connected.last().at(0).toBool(), true);

    // Disabling: "disconnect" on the service, state 0, token back.
    configure([](NxConf::NxConfiguration& c) { c.wap(false)->setEnable(false); });
    ASSERT_TRUE(NxTest::waitFor([&] { return network("WIFIAP").disconnects == 1; }));
    EXPECT_EQ(wap->connectionState(), NxCtx::CONNECTION_DISCONNECTED);
    EXPECT_EQ(NxContextNetworkTcpIp::interfaceInUse(), NxCtx::INTERFACE_NONE);
    // The stop is counted by the hook the fixture installs; only a lower bound is checked, so
    // repeated stops are accepted.
    ASSERT_TRUE(NxTest::waitFor([&] { return m_scpiStops >= 1; }));
    EXPECT_EQ(connected.last().at(0).toBool(), false);
}

} // namespace
