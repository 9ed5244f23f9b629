#include "boardmanager/Device/nxled.h"

#include "nxleds.h"
#include "nxsimboard.h"
#include "nxtestroot.h"

#include <gtest/gtest.h>

#include <map>

namespace {

// Every LED's state as the board library reports it.
std::map<int, int> ledTestBoardStates()
{
    std::map<int, int> states;
    NxLeds leds;
    for (int led = 0; led <= 26; led += 2) {
        e_led_state state = LED_OFF;
        EXPECT_EQ(leds.getLedState(e_leds(led), &state), 0);
        states[led] = int(state);
    }
    return states;
}

void ledTestSetAll(int state)
{
    NxLeds leds;
    for (int led = 0; led <= 26; led += 2)
        ASSERT_EQ(leds.setLedState(e_leds(led), e_led_state(state)), 0);
}

class NxLEDTest : public NxTest::InstrumentRootTest {
protected:
    QObject m_device;
    NxLED m_led{&m_device};
};

TEST_F(NxLEDTest, BatteryStatusDrawsTheGaugeAndThePowerButton)
{
    using L = NxLED;
    const struct {
        const char* status;
        // RS1, GS1 .. GS5, POWER_Y, POWER_G
        int leds[8];
    } cases[] = {
        {"CHARGER_OFF_UNKNOWN_BAT", {L::BLINK_3HZ, 0, 0, 0, 0, 0, 0, 0}},
        {"CHARGER_ON_NO_BAT", {L::BLINK_1HZ, 0, 0, 0, 0, 0, 0, 0}},
        {"CHARGER_OFF_BAT_PRWT", {L::BLINK_1HZ, 0, 0, 0, 0, 0, L::BLINK_1HZ, 0}},
        {"CHARGER_OFF_BAT_INF_20", {L::ON, 0, 0, 0, 0, 0, L::ON, 0}},
        {"CHARGER_OFF_BAT_INF_40", {0, L::ON, L::ON, 0, 0, 0, L::ON, 0}},
        {"CHARGER_OFF_BAT_INF_100", {0, L::ON, L::ON, L::ON, L::ON, L::ON, L::ON, 0}},
        {"CHARGER_ON_BAT_INF_20", {0, L::BLINK_1HZ, 0, 0, 0, 0, 0, L::BLINK_1HZ}},
        {"CHARGER_ON_BAT_INF_60", {0, L::ON, L::ON, L::BLINK_1HZ, 0, 0, 0, L::BLINK_1HZ}},
        {"CHARGER_ON_BAT_INF_100", {0, L::ON, L::ON, L::ON, L::ON, L::BLINK_1HZ, 0, L::BLINK_1HZ}},
        {"CHARGER_ON_BAT_FULL", {0, L::ON, L::ON, L::ON, L::ON, L::ON, 0, L::ON}},
    };
    const int order[8] = {L::BAT_RS1, L::BAT_GS1, L::BAT_GS2, L::BAT_GS3,
                          L::BAT_GS4, L::BAT_GS5, L::POWER_Y, L::POWER_G};
    for (const auto& c : cases) {
        ledTestSetAll(LED_BLINK_3HZ);
        m_led.handleAlimentation(QString::fromLatin1(c.status));
        m_led.handlePowerButton(QString::fromLatin1(c.status));
        std::map<int, int> states = ledTestBoardStates();
        for (int i = 0; i < 8; ++i)
            EXPECT_EQ(states[order[i]], c.leds[i]) << c.status << " LED " << order[i];
        // The other LEDs are not theirs.
        EXPECT_EQ(states[L::RECORDING], int(LED_BLINK_3HZ)) << c.status;
        EXPECT_EQ(states[L::SD_STATUS], int(LED_BLINK_3HZ)) << c.status;
    }
}

TEST_F(NxLEDTest, AStatusThatIsNoKeyChangesNothing)
{
    ledTestSetAll(LED_BLINK_1HZ);
    const std::map<int, int> before = ledTestBoardStates();
    for (const char* text : {"CHARGER_ON", "charger_on_bat_full", "NxAlimentation::CHARGER_ON_BAT_FULL", "13", ""}) {
        m_led.handleAlimentation(QString::fromLatin1(text));
        m_led.handlePowerButton(QString::fromLatin1(text));
        EXPECT_EQ(ledTestBoardStates(), before) << text;
    }
}

TEST_F(NxLEDTest, OnlyTheSdCardHasALed)
{
    ledTestSetAll(LED_BLINK_1HZ);
    m_led.handleStorage(QStringLiteral("USB"), true);
    m_led.handleStorage(QStringLiteral("sd"), true);
    EXPECT_EQ(ledTestBoardStates()[NxLED::SD_STATUS], int(LED_BLINK_1HZ));
    m_led.handleStorage(QStringLiteral("SD"), true);
    EXPECT_EQ(ledTestBoardStates()[NxLED::SD_STATUS], int(LED_ON));
    m_led.handleStorage(QStringLiteral("SD"), false);
    EXPECT_EQ(ledTestBoardStates()[NxLED::SD_STATUS], int(LED_OFF));
}

TEST_F(NxLEDTest, GetLEDStatusNamesEveryLedTheBoardReports)
{
    m_led.setLEDStatus(QStringLiteral("WIFI"), QStringLiteral("BLINK_3HZ"), QDBusMessage());
    m_led.setLEDStatus(QStringLiteral("BAT_RS1"), QStringLiteral("ON"), QDBusMessage());
    QVariantMap states = m_led.getLEDStatus();
    ASSERT_EQ(states.size(), 14);
    const QStringList keys = states.keys();
    EXPECT_EQ(keys.first(), QStringLiteral("BAT_GS1"));
    EXPECT_EQ(keys.last(), QStringLiteral("WPS"));
    QStringList sorted = keys;
    sorted.sort();
    EXPECT_EQ(keys, sorted);
    EXPECT_EQ(states.value(QStringLiteral("WIFI")), QVariant(QStringLiteral("BLINK_3HZ")));
    EXPECT_EQ(states.value(QStringLiteral("BAT_RS1")), QVariant(QStringLiteral("ON")));
    EXPECT_EQ(states.value(QStringLiteral("SD_STATUS")), QVariant(QStringLiteral("OFF")));

    // A state the enumeration does not know is an empty text.
    NxSim::Board::instance().setInt("leds", "12", 9);
    EXPECT_EQ(m_led.getLEDStatus().value(QStringLiteral("UTC_SYNC")), QVariant(QString()));
    // LEDs the library cannot report are left out.
    NxSim::Board::instance().setInt("leds", "fail", 1);
    EXPECT_TRUE(m_led.getLEDStatus().isEmpty());
}

TEST_F(NxLEDTest, ShutdownPatternIsYellowBlinking)
{
    ledTestSetAll(LED_ON);
    m_led.prepareForShutdown();
    std::map<int, int> states = ledTestBoardStates();
    EXPECT_EQ(states[NxLED::POWER_G], int(LED_OFF));
    EXPECT_EQ(states[NxLED::POWER_Y], int(LED_BLINK_3HZ));
    EXPECT_EQ(states[NxLED::BAT_GS1], int(LED_ON));
}

} // namespace
