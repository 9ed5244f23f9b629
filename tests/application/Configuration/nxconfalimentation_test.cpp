/*
 * Checks that the battery section emits a signal on every setter call, even when the value stays
 * the same, and that assigning one section to another emits both signals on the target.
 */
#include "Configuration/Sections/nxconfalimentation.h"

#include <QSignalSpy>
#include <gtest/gtest.h>

using namespace NxConf;

TEST(NxConfAlimentation, EveryReportSignals)
{
    NxConfAlimentation s;
    EXPECT_EQ(s.batteryLevel(), BATTERY_LEVEL_0);
    EXPECT_FALSE(s.flash());
    QSignalSpy level(&s, &NxConfAlimentation::newBatteryLevel);
    QSignalSpy flash(&s, &NxConfAlimentation::newBatteryFlashState);
    s.setBatteryLevel(BATTERY_LEVEL_3);
    s.setBatteryLevel(BATTERY_LEVEL_3);
    s.setFlash(false);
    // Two calls with the same level give two signals, and setting flash to false, its starting
    // value, still gives one.
    EXPECT_EQ(level.count(), 2);
    EXPECT_EQ(flash.count(), 1);
    EXPECT_EQ(level.at(1).at(0).value<NxBatteryLevel>(), BATTERY_LEVEL_3);

    NxConfAlimentation copy;
    QSignalSpy copyLevel(&copy, &NxConfAlimentation::newBatteryLevel);
    QSignalSpy copyFlash(&copy, &NxConfAlimentation::newBatteryFlashState);
    s.setBatteryLevel(BATTERY_LEVEL_NONE);
    s.setFlash(true);
    copy = s;
    EXPECT_EQ(copy.batteryLevel(), BATTERY_LEVEL_NONE);
    EXPECT_TRUE(copy.flash());
    EXPECT_EQ(copyLevel.count(), 1);
    EXPECT_EQ(copyFlash.count(), 1);
}
