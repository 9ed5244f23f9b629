/*
 * Checks that an IP configuration holds its version, type, status and texts as given, starting
 * with status IpNone.
 */
#include "tools/Network/nxipconfig.h"

#include <gtest/gtest.h>

using namespace NxTools;

TEST(NxIpConfig, NewAutomaticConfigurationHasNoStatusAndEmptyTexts)
{
    const NxIpConfig c(IpV4, IpAuto, QString(), QString(), QString());
    EXPECT_EQ(c.status(), IpNone);
    EXPECT_EQ(c.type(), IpAuto);
    EXPECT_EQ(c.version(), IpV4);
    EXPECT_TRUE(c.ipAddr().isEmpty());
    EXPECT_TRUE(c.netmask().isEmpty());
    EXPECT_TRUE(c.gateway().isEmpty());
}

TEST(NxIpConfig, SettersStoreTextsUnchanged)
{
    NxIpConfig c(IpV4, IpManual, QStringLiteral("192.168.0.10"), QStringLiteral("255.255.255.0"),
                 QStringLiteral("192.168.0.1"));
    EXPECT_EQ(c.ipAddr(), QStringLiteral("192.168.0.10"));
    // The setter reports 0 even for text that is no address: nothing is validated here, so a
    // caller needing a well-formed address must check it beforehand.
    EXPECT_EQ(c.setIpAddr(QStringLiteral("not.an.ip")), 0);
    EXPECT_EQ(c.ipAddr(), QStringLiteral("not.an.ip"));
    EXPECT_EQ(c.setStatus(IpConfigured), 0);
    EXPECT_EQ(c.status(), IpConfigured);
    NxIpType t = IpAuto;
    EXPECT_EQ(c.setType(t), 0);
    EXPECT_EQ(c.type(), IpAuto);
    EXPECT_EQ(c.setGateway(QStringLiteral("10.0.0.1")), 0);
    EXPECT_EQ(c.gateway(), QStringLiteral("10.0.0.1"));
}
