#include "boardmanager/Core/settings.h"

#include "nxtestroot.h"

#include <gtest/gtest.h>

class BoardManagerSettings : public NxTest::InstrumentRootTest {};

TEST_F(BoardManagerSettings, LivesInOptUnderTheInstrumentRoot)
{
    EXPECT_EQ(Settings::instance().fileName(), m_root.host(QStringLiteral("/opt/settings.ini")));
    EXPECT_EQ(Settings::instance().format(), QSettings::IniFormat);
    // A value set through the shared object is seen by the next call, before any write.
    Settings::instance().setValue(BRIGHTNESS_TIMER, 11);
    EXPECT_EQ(Settings::instance().value(BRIGHTNESS_TIMER).toInt(), 11);
    // Written while this root is there: left pending, it would be written when the next
    // root's first call replaces the object, into this root removed by then.
    Settings::instance().sync();
}

// The file follows the instrument root: a second root has its own file and values.
TEST_F(BoardManagerSettings, EachInstrumentRootHasItsOwnFile)
{
    m_root.writeFile(QStringLiteral("/opt/settings.ini"), "[Brightness]\ntimer=7\n");
    EXPECT_EQ(Settings::instance().value(BRIGHTNESS_TIMER).toInt(), 7);
    {
        NxTest::InstrumentRoot other;
        other.writeFile(QStringLiteral("/opt/settings.ini"), "[Brightness]\ntimer=9\n");
        EXPECT_EQ(Settings::instance().fileName(), other.host(QStringLiteral("/opt/settings.ini")));
        EXPECT_EQ(Settings::instance().value(BRIGHTNESS_TIMER).toInt(), 9);
    }
    EXPECT_EQ(Settings::instance().fileName(), m_root.host(QStringLiteral("/opt/settings.ini")));
    EXPECT_EQ(Settings::instance().value(BRIGHTNESS_TIMER).toInt(), 7);
}

TEST_F(BoardManagerSettings, KeysAreEntriesOfTheirSections)
{
    m_root.writeFile(QStringLiteral("/opt/settings.ini"), "[Brightness]\ntimer=7\nlevel17=20000\n"
                                                          "[ScreenBacklight]\nstep15=99\n"
                                                          "[Users]\nstateuser2=true\n"
                                                          "[Alimentation]\nintervalBattery=30\n"
                                                          "[WifiAp]\nminChannel=3\n");
    Settings& s = Settings::instance();
    EXPECT_EQ(s.value(BRIGHTNESS_TIMER, 5).toUInt(), 7u);
    EXPECT_EQ(s.value(BRIGHTNESS_LEVEL_17, 10000).toInt(), 20000);
    EXPECT_EQ(s.value(BRIGHTNESS_LEVEL_0, 0).toInt(), 0);
    EXPECT_EQ(s.value(SCREEN_BACKLIGHT_STEP_15, 100).toInt(), 99);
    EXPECT_TRUE(s.value(USER_STATE + QStringLiteral("user2"), false).toBool());
    EXPECT_FALSE(s.value(USER_STATE + QStringLiteral("user3"), false).toBool());
    EXPECT_EQ(s.value(BATTERY_CHECK_INTERVAL).toInt(), 30);
    EXPECT_EQ(s.value(WIFI_AP_MIN_CHANNEL).toInt(), 3);
}

TEST_F(BoardManagerSettings, StoredValuesReachTheFile)
{
    m_root.makeDir(QStringLiteral("/opt"));
    Settings::instance().setValue(USER_STATE + QStringLiteral("user4"), true);
    Settings::instance().sync();
    QSettings file(m_root.host(QStringLiteral("/opt/settings.ini")), QSettings::IniFormat);
    file.beginGroup(QStringLiteral("Users"));
    EXPECT_TRUE(file.value(QStringLiteral("stateuser4")).toBool());
}
