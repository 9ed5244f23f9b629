#include "nxdevicemgr.h"

#include "nxidentityrecord.h"
#include "nxsimboard.h"
#include "nxsimeeprom.h"
#include "nxtestroot.h"

#include <gtest/gtest.h>

namespace {

TEST(NxDeviceMgr, BacklightOnlyOnTheStandardAndExpertModels)
{
    const struct {
        QVariantMap identity;
        bool backlight;
    } cases[] = {
        {{{QStringLiteral("Model"), QStringLiteral("6103")}}, true},
        {{{QStringLiteral("Model"), QStringLiteral("6107")}}, true},
        {{{QStringLiteral("Model"), QStringLiteral("6101")}}, false},
        {{{QStringLiteral("Model"), QStringLiteral("0")}}, false},
        {{{QStringLiteral("Model"), QStringLiteral("x6103")}}, false},
        {{{QStringLiteral("CRC"), false}}, false},
    };
    for (const auto& c : cases)
        EXPECT_EQ(NxDeviceMgr::hasBacklight(c.identity), c.backlight)
            << c.identity.value("Model").toString().toStdString();
}

TEST(NxDeviceMgr, ConstructionReadsTheIdentityAndShutdownReachesTheBattery)
{
    NxTest::InstrumentRoot root;
    QObject device;
    auto* mgr = new NxDeviceMgr(&device);
    EXPECT_EQ(mgr->version().identityRecord().value(QStringLiteral("Model")), QVariant(QStringLiteral("6103")));
    EXPECT_FALSE(mgr->isPreparedForShutdown());
    mgr->prepareForShutdown(QDBusMessage());
    EXPECT_TRUE(mgr->isPreparedForShutdown());
    EXPECT_EQ(NxSim::Board::instance().intValue("battery", "prepared_for_shutdown", 0), 1);
    // A second request repeats the battery call.
    NxSim::Board::instance().setInt("battery", "prepared_for_shutdown", 0);
    mgr->prepareForShutdown(QDBusMessage());
    EXPECT_EQ(NxSim::Board::instance().intValue("battery", "prepared_for_shutdown", 0), 1);
}

} // namespace
