/*
 * Builds NxDeviceMgr on a simulated instrument and checks which adaptors it puts on the device
 * object, what the LEDs show and what a shutdown request changes. A test prepares the charger, the
 * battery level or the identity record before it builds the manager, whose first LED display and
 * choice of adaptors depend on them. While running, battery and card changes both reach the LEDs;
 * after prepareForShutdown only the card's still do. LED states are read through a separate NxLeds
 * object and not asked of the manager.
 */
#include "boardmanager/Device/nxdevicemgr.h"

#include "boardmanager/Device/nxbrightness.h"
#include "boardmanager/Device/nxidentityrecord.h"
#include "nxbmtesthelpers.h"
#include "nxdevicebustest.h"
#include "nxsimboard.h"
#include "nxsimeeprom.h"
#include "nxsimfpga.h"
#include "nxtestroot.h"

#include <QSignalSpy>
#include <gtest/gtest.h>

namespace {

TEST(NxDeviceMgr, BacklightOnlyOnTheStandardAndExpertModels)
{
    // The model text has to match as a whole, so x6103 gets no backlight. An identity without a
    // model, such as one holding just a CRC entry, counts as a model without backlight.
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

int deviceMgrTestLed(int led)
{
    e_led_state state = LED_OFF;
    // If the read fails, the expectation reports it and the caller goes on with LED_OFF.
    EXPECT_EQ(NxLeds().getLedState(e_leds(led), &state), 0);
    return int(state);
}

TEST(NxDeviceMgr, TheLedsShowTheDevicesFromTheStart)
{
    // Declared before the device, so the simulated instrument outlives the adaptors that the
    // device deletes.
    NxTest::InstrumentRoot root;
    NxSim::Fpga::current()->setCharger(false);
    NxSim::Board::instance().setInt("battery", "level", 50);
    QObject device;
    auto* mgr = new NxDeviceMgr(&device);
    // No record was written here: a new InstrumentRoot already carries model 6103.
    EXPECT_EQ(mgr->version().identityRecord().value(QStringLiteral("Model")), QVariant(QStringLiteral("6103")));
    // On battery at 50 %: three gauge segments and the yellow power LED; the card is mounted.
    for (int led : {NxLED::BAT_GS1, NxLED::BAT_GS2, NxLED::BAT_GS3, NxLED::POWER_Y, NxLED::SD_STATUS})
        EXPECT_EQ(deviceMgrTestLed(led), int(LED_ON)) << led;
    // The rest of the gauge and the other power LED have to be dark, or a display that lights
    // everything would pass.
    for (int led : {NxLED::BAT_RS1, NxLED::BAT_GS4, NxLED::BAT_GS5, NxLED::POWER_G})
        EXPECT_EQ(deviceMgrTestLed(led), int(LED_OFF)) << led;

    // Each adaptor is on the device object.
    EXPECT_NE(device.findChild<NxAlimentation*>(), nullptr);
    EXPECT_NE(device.findChild<NxLED*>(), nullptr);
    EXPECT_NE(device.findChild<NxStorage*>(), nullptr);
    EXPECT_NE(device.findChild<NxVersion*>(), nullptr);
}

TEST(NxDeviceMgr, TheModelDecidesOnTheBacklightAndTheAmbientLight)
{
    const struct {
        const char* model; // nullptr: a blank EEPROM
        bool backlight;
    } cases[] = {{"6103", true}, {"6107", true}, {"6101", false}, {nullptr, false}};
    for (const auto& c : cases) {
        NxTest::InstrumentRoot root;
        // The record has to be in place before the manager is built, since the model decides there
        // which adaptors are made.
        if (c.model) {
            ASSERT_TRUE(NxBmTest::writeIdentityOfModel(QString::fromLatin1(c.model)));
        } else {
            // Needed because a new root is not blank; without the erase this case would run as a
            // 6103.
            ASSERT_TRUE(NxSim::Eeprom::erase(0));
        }
        QObject device;
        auto* mgr = new NxDeviceMgr(&device);
        const char* name = c.model ? c.model : "blank";
        // Every model has the watchdog, the Wi-Fi module power and the temperatures.
        EXPECT_NE(device.findChild<NxNetwork*>(), nullptr) << name;
        EXPECT_NE(device.findChild<NxTemperatureWatcher*>(), nullptr) << name;
        EXPECT_NE(device.findChild<NxWatchdog*>(), nullptr) << name;
        // Both adaptors depend on the same model check, so they are present or absent together.
        EXPECT_EQ(device.findChild<NxScreenBacklight*>() != nullptr, c.backlight) << name;
        EXPECT_EQ(device.findChild<NxBrightness*>() != nullptr, c.backlight) << name;

        // The backlight goes with the manager; the brightness adaptor is the object's.
        delete mgr;
        EXPECT_EQ(device.findChild<NxScreenBacklight*>(), nullptr) << name;
        EXPECT_EQ(device.findChild<NxBrightness*>() != nullptr, c.backlight) << name;
    }
}

TEST(NxDeviceMgr, AfterShutdownTheBatteryNoLongerMovesTheLedsButTheCardDoes)
{
    NxTest::InstrumentRoot root;
    NxSim::Fpga::current()->setCharger(false);
    QObject device;
    auto* mgr = new NxDeviceMgr(&device);
    auto* alimentation = device.findChild<NxAlimentation*>();
    auto* storage = device.findChild<NxStorage*>();
    ASSERT_TRUE(alimentation && storage);

    // Running: a plugged charger redraws the power button.
    NxSim::Fpga::current()->setCharger(true);
    // The call makes the adaptor read the battery and emit batteryStatus, and that signal is what
    // redraws the LEDs.
    alimentation->currentBatteryStatus();
    EXPECT_EQ(deviceMgrTestLed(NxLED::POWER_G), int(LED_BLINK_1HZ));

    // An empty message stands in for the D-Bus request, so no bus or client is needed.
    mgr->prepareForShutdown(QDBusMessage());
    EXPECT_EQ(deviceMgrTestLed(NxLED::POWER_G), int(LED_OFF));
    EXPECT_EQ(deviceMgrTestLed(NxLED::POWER_Y), int(LED_BLINK_3HZ));
    EXPECT_EQ(NxSim::Board::instance().intValue("battery", "prepared_for_shutdown", 0), 1);
    // The gauge is only remembered, not compared with a fixed state: what matters is that the
    // battery no longer changes it.
    const int gauge = deviceMgrTestLed(NxLED::BAT_GS1);

    QSignalSpy battery(alimentation, &NxAlimentation::batteryStatus);
    NxSim::Fpga::current()->setCharger(false);
    alimentation->currentBatteryStatus();
    // The signal is still emitted, so the unchanged LEDs below show that the link to them is cut
    // and not that the battery adaptor has gone quiet.
    EXPECT_EQ(battery.count(), 1);
    EXPECT_EQ(deviceMgrTestLed(NxLED::POWER_Y), int(LED_BLINK_3HZ));
    EXPECT_EQ(deviceMgrTestLed(NxLED::POWER_G), int(LED_OFF));
    EXPECT_EQ(deviceMgrTestLed(NxLED::BAT_GS1), gauge);

    // The card keeps its link to the LEDs during shutdown, so that unmounting it still turns its
    // LED off.
    storage->umount(QStringLiteral("SD"), QDBusMessage());
    EXPECT_EQ(deviceMgrTestLed(NxLED::SD_STATUS), int(LED_OFF));

    // A second request finds nothing to disconnect and draws the pattern again.
    NxSim::Board::instance().setInt("battery", "prepared_for_shutdown", 0);
    // The flag and the LED are both moved away from their shutdown values, otherwise the checks
    // below would pass on what the first request left behind.
    NxLeds().setLedState(LED_POWER_Y, LED_ON);
    mgr->prepareForShutdown(QDBusMessage());
    EXPECT_EQ(deviceMgrTestLed(NxLED::POWER_Y), int(LED_BLINK_3HZ));
    EXPECT_EQ(NxSim::Board::instance().intValue("battery", "prepared_for_shutdown", 0), 1);
}

} // namespace
