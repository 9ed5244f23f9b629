/*
 * Drives NxConfEthernet, mainly through its NxConfTcpIp base, and checks which address it keeps
 * and announces. Values arrive from setters, from updateAutoIpConfig reports, from assignment and
 * from documents. With DHCP on, the manual values are kept apart from the effective ones, so
 * ipAddr() and manualIpConfig() can differ. Listeners get signalTcpIpConfig and newIpConfig, whose
 * relative order is part of what is checked.
 */
#include "Configuration/Sections/nxconfethernet.h"
#include "Configuration/nxsettingreader.h"
#include "nxsectiontestjson.h"

#include <QSignalSpy>
#include <gtest/gtest.h>

#include <string>
#include <vector>

namespace {

using NxConf::NxConfEthernet;
using NxConf::NxConfTcpIp;
using NxTools::NxIpStatus;

// Order of the two signals of a section.
struct Order {
    explicit Order(NxConfTcpIp& s)
    {
        QObject::connect(&s, &NxConfTcpIp::signalTcpIpConfig, &ctx,
                         [this](bool e, bool, QString, QString, QString) { events.push_back(e ? "tcp+" : "tcp-"); });
        QObject::connect(&s, &NxConfTcpIp::newIpConfig, &ctx,
                         [this](bool, bool, NxIpStatus st, QString a, QString, QString) {
                             events.push_back("ip" + std::to_string(int(st)) + ":" + a.toStdString());
                         });
    }
    QObject ctx;
    std::vector<std::string> events;
};

TEST(NxConfTcpIp, SetEnableEmitsTcpIpConfigThenIpConfigEveryTime)
{
    NxConfEthernet s;
    Order order(s);
    QSignalSpy tcp(&s, &NxConfTcpIp::signalTcpIpConfig);
    EXPECT_EQ(s.setEnable(true), 0);
    // The repeated call changes nothing but must still announce both signals, so callers can use
    // it to refresh listeners.
    EXPECT_EQ(s.setEnable(true), 0);
    EXPECT_EQ(s.setEnable(false), 0);
    EXPECT_EQ(order.events, (std::vector<std::string>{"tcp+", "ip2:192.168.2.3", "tcp+", "ip2:192.168.2.3", "tcp-",
                                                      "ip2:192.168.2.3"}));
    ASSERT_EQ(tcp.count(), 3);
    EXPECT_EQ(tcp.at(0).at(2).toString(), "192.168.2.3");
    EXPECT_EQ(tcp.at(0).at(3).toString(), "255.255.0.0");
    // Once switched off, the getter gives IpNone, although the last newIpConfig still carried
    // status 2.
    EXPECT_EQ(s.ipStatus(), NxTools::IpNone);
}

TEST(NxConfTcpIp, ManualTextsMustBeIpv4)
{
    NxConfEthernet s;
    // Besides wrong counts and ranges, the list holds text trailing a valid address and an octet
    // with a leading zero.
    for (const char* bad : {"", "1.2.3", "1.2.3.4.5", "256.1.1.1", "a.b.c.d", "1.2.3.4; reboot", "01.2.3.4"}) {
        EXPECT_EQ(s.setIpAddr(bad), 2) << bad;
        EXPECT_EQ(s.setNetmask(bad), 2) << bad;
    }
    EXPECT_EQ(s.setGateway("x"), 2);
    // Only the gateway may be empty; the same text is refused above for address and netmask.
    EXPECT_EQ(s.setGateway(""), 0);
    EXPECT_EQ(s.setIpAddr("10.1.2.3"), 0);
    EXPECT_EQ(s.ipAddr(), "10.1.2.3");
    EXPECT_EQ(s.netmask(), "255.255.0.0");
}

TEST(NxConfTcpIp, DhcpReportsDeriveGatewayAndFailureSwitchesOff)
{
    NxConfEthernet s;
    s.setDhcp(true);
    s.setEnable(true);
    // With DHCP on the call succeeds but sets the manual address. The effective one stays empty
    // until a report arrives.
    EXPECT_EQ(s.setIpAddr("10.9.9.9"), 0);
    EXPECT_EQ(s.ipAddr(), "");
    Order order(s);
    s.updateAutoIpConfig(NxTools::IpConfigured, "10.0.0.5", "255.255.255.0", "");
    EXPECT_EQ(s.gateway(), "10.0.0.0");
    EXPECT_EQ(s.ipStatus(), NxTools::IpConfigured);
    s.updateAutoIpConfig(NxTools::IpPending, "", "", "");
    EXPECT_TRUE(s.enable());
    // Idle is taken as failure and switches the section off, whereas pending leaves it on. The
    // last address survives both, which is why the later events still show 10.0.0.5.
    s.updateAutoIpConfig(NxTools::IpIdle, "", "", "");
    EXPECT_FALSE(s.enable());
    EXPECT_EQ(s.ipAddr(), "10.0.0.5");
    EXPECT_EQ(order.events, (std::vector<std::string>{"ip2:10.0.0.5", "ip1:10.0.0.5", "ip3:10.0.0.5", "tcp-",
                                                      "ip3:10.0.0.5"}));
    // A reported text that is not an address is not taken.
    s.updateAutoIpConfig(NxTools::IpConfigured, "evil", "255.0.0.0", "");
    EXPECT_EQ(s.ipAddr(), "10.0.0.5");
}

TEST(NxConfTcpIp, ManualReportNeedsAllThreeTexts)
{
    NxConfEthernet s;
    // DHCP is off here, so no gateway is derived. The incomplete report leaves the address alone,
    // but its status is taken.
    s.updateAutoIpConfig(NxTools::IpConfigured, "10.0.0.5", "255.0.0.0", "");
    EXPECT_EQ(s.ipAddr(), "192.168.2.3");
    EXPECT_EQ(s.manualIpConfig().status(), NxTools::IpConfigured);
    s.updateAutoIpConfig(NxTools::IpConfigured, "10.0.0.5", "255.0.0.0", "10.0.0.1");
    EXPECT_EQ(s.ipAddr(), "10.0.0.5");
    EXPECT_EQ(s.gateway(), "10.0.0.1");
}

TEST(NxConfTcpIp, AssignmentRestoresAddressAndNetmaskWithEmptyGateway)
{
    NxConfEthernet from, to;
    ASSERT_EQ(from.setIpAddr("172.16.0.9"), 0);
    ASSERT_EQ(from.setNetmask("255.255.255.0"), 0);
    // Gives the target a gateway that the source lacks, so the test shows that assignment clears
    // it rather than keeping the old one.
    ASSERT_EQ(to.setGateway("192.168.2.1"), 0);
    Order order(to);
    to = from;
    EXPECT_EQ(to.ipAddr(), "172.16.0.9");
    EXPECT_EQ(to.netmask(), "255.255.255.0");
    EXPECT_EQ(to.gateway(), "");
    // The first event still carries the old address; a listener has the assigned one only after
    // the last event.
    EXPECT_EQ(order.events, (std::vector<std::string>{"ip2:192.168.2.3", "tcp-", "ip2:172.16.0.9"}));
}

TEST(NxConfTcpIp, DocumentRoundTripAndLenientReading)
{
    NxConfEthernet a;
    a.setDhcp(true);
    a.setEnable(true);
    ASSERT_EQ(a.setIpAddr("10.1.1.1"), 0);
    QJsonObject json;
    a.write(json);
    // The document keeps the manual address under IpAddr and the effective one under
    // EffectiveIP_RO, which is empty because no report has come yet.
    EXPECT_EQ(json.value("IpAddr").toObject().value("Value"), QJsonValue("10.1.1.1"));
    EXPECT_EQ(json.value("EffectiveIP_RO").toObject().value("IpAddr").toObject().value("Value"), QJsonValue(""));
    EXPECT_EQ(json.value("IpAddr").toObject().value("Description_RO").toObject().value("AllowedChars"),
              QJsonValue("0123456789."));

    NxConfEthernet b;
    EXPECT_EQ(b.read(json), 0);
    EXPECT_TRUE(b.enable());
    EXPECT_TRUE(b.dhcp());
    EXPECT_EQ(b.manualIpConfig().ipAddr(), "10.1.1.1");

    QSignalSpy ip(&b, &NxConfTcpIp::newIpConfig);
    // An empty document is accepted, and the current configuration is announced even though no
    // value was given.
    EXPECT_EQ(b.read(QJsonObject{}), 0);
    EXPECT_EQ(ip.count(), 2);
}

TEST(NxConfTcpIp, RefusedDocumentValueKeepsItsOldValueAndTheRestReads)
{
    struct Case {
        const char* key;
        const char* value;
    };
    const Case cases[] = {{"IpAddr", ""},      {"IpAddr", "1.2.3"},           {"IpAddr", "01.2.3.4"},
                          {"Netmask", ""},     {"Netmask", "255.255.0.0 up"}, {"Gateway", "x"},
                          {"Gateway", "1.2.3"}};
    NxConfEthernet source;
    source.setDhcp(true);
    source.setEnable(true);
    // All three addresses differ from those of live below, so each comparison shows whether the
    // old or the read value won.
    ASSERT_EQ(source.setManualIpConfig("172.16.0.9", "255.255.0.0", "172.16.0.1"), 0);
    const QJsonObject document = NxTest::written(source);
    for (Case const& c : cases) {
        SCOPED_TRACE(std::string(c.key) + " \"" + c.value + "\"");
        NxConfEthernet live;
        ASSERT_EQ(live.setManualIpConfig("10.1.1.1", "255.255.255.0", "10.1.1.254"), 0);
        const NxTools::NxIpConfig before = live.manualIpConfig();
        const QJsonObject bad = NxTest::withValue(document, c.key, c.value);
        {
            // Who answers for every value refuses the document whole.
            NxConf::NxStrictReading strict;
            // The strict object works just by being alive: reading is lenient again once the
            // closing brace destroys it.
            EXPECT_EQ(live.read(bad), 2);
            EXPECT_FALSE(live.dhcp());
            EXPECT_EQ(live.manualIpConfig().ipAddr(), before.ipAddr());
        }
        EXPECT_EQ(live.read(bad), 0);
        EXPECT_TRUE(live.dhcp());
        EXPECT_TRUE(live.enable());
        const NxTools::NxIpConfig after = live.manualIpConfig();
        const std::string key = c.key;
        EXPECT_EQ(after.ipAddr(), key == "IpAddr" ? before.ipAddr() : QString("172.16.0.9"));
        EXPECT_EQ(after.netmask(), key == "Netmask" ? before.netmask() : QString("255.255.0.0"));
        EXPECT_EQ(after.gateway(), key == "Gateway" ? before.gateway() : QString("172.16.0.1"));
    }
}

} // namespace
