/*
 * Checks the two containers that hold validity flags, 40 alarm slots and 77 trend identifiers.
 * Flags start as true, can be changed singly or as a whole set, and are read back by index.
 * Outside the range a read gives false and a write has no effect, so an unknown index never counts
 * as valid. Neither container adds anything to JSON.
 */
#include "Container/Alarm/nxcontalarmvalid.h"
#include "Container/Trend/nxconttrendvalid.h"

#include <QJsonObject>
#include <gtest/gtest.h>

using namespace NxContainer;

TEST(NxContValid, AlarmSlotsOutsideTheFortyAnswerFalseAndStoreNothing)
{
    NxContAlarmValid c;
    EXPECT_EQ(int(c.type()), 5);
    for (int slot = 0; slot < 40; ++slot)
        EXPECT_TRUE(c.getAlarmValid(slot)) << slot;
    // 40 is the first index past the end, since slots run from 0 to 39; -1 covers the lower side.
    for (int slot : {40, 41, -1})
        EXPECT_FALSE(c.getAlarmValid(slot)) << slot;
    c.setAlarmValid(40, true);
    EXPECT_FALSE(c.getAlarmValid(40));
    c.setAlarmValid(3, false);
    EXPECT_FALSE(c.getAlarmValid(3));
    EXPECT_TRUE(c.getAlarmValid(4));

    bool flags[40];
    // Alternating flags make a shift by one slot visible at each index.
    for (int i = 0; i < 40; ++i)
        flags[i] = (i % 2) == 0;
    c.setAlarmValid(flags);
    for (int i = 0; i < 40; ++i)
        EXPECT_EQ(c.getAlarmValid(i), (i % 2) == 0) << i;
}

TEST(NxContValid, TrendIdentifiersUpToSeventySix)
{
    NxContTrendValid c;
    EXPECT_EQ(int(c.type()), 46);
    EXPECT_TRUE(c.getMeasTrendValid(NxConf::NxGlobalType(NxConf::GlobalType(76))));
    // The setter takes a plain number and the getter an NxGlobalType, yet both must reach the same
    // flag. 76 is the last identifier and 77 the first refused one.
    c.setMeasTrendValid(76u, false);
    EXPECT_FALSE(c.getMeasTrendValid(NxConf::NxGlobalType(NxConf::GlobalType(76))));
    EXPECT_FALSE(c.getMeasTrendValid(NxConf::NxGlobalType(NxConf::GlobalType(77))));
    EXPECT_FALSE(c.getMeasTrendValid(77u));
    c.setMeasTrendValid(77u, true);
    EXPECT_FALSE(c.getMeasTrendValid(77u));

    // A recycled container keeps a false flag until the next whole set.
    bool flags[77];
    for (bool& f : flags)
        f = true;
    flags[3] = false;
    c.setMeasTrendValid(flags);
    EXPECT_TRUE(c.getMeasTrendValid(76u));
    // GT_Arms must find the single false entry, placed at index 3, while the last entry stays
    // true.
    EXPECT_FALSE(c.getMeasTrendValid(NxConf::NxGlobalType(NxConf::GT_Arms)));
}

TEST(NxContValid, JsonFormIsEmptyAndReadChangesNothing)
{
    QJsonObject json{{"kept", 1}};
    NxContAlarmValid alarm;
    NxContTrendValid trend;
    alarm.write(json);
    trend.write(json);
    // The object came in with a key of its own, which must still be there and still be alone after
    // both writes.
    EXPECT_EQ(json, (QJsonObject{{"kept", 1}}));
    alarm.setAlarmValid(2, false);
    EXPECT_EQ(alarm.read(json), 0);
    EXPECT_EQ(trend.read(QJsonObject()), 0);
    EXPECT_FALSE(alarm.getAlarmValid(2));
    EXPECT_TRUE(trend.getMeasTrendValid(2u));
}
