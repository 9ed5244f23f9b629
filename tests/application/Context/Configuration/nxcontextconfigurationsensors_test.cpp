/*
 * Checks the sensors and ratios page: which rows the keys can reach, how values step and wrap, and
 * how detected or simulated sensors enter the configuration. Tests write the sensor types and
 * ratio modes straight into the shared configuration, open a tab, send keys through the fixture
 * and read the configuration back. Channels 0 to 2 are the phase currents and 3 is the neutral.
 * Some reactions to a configuration change are queued, so those checks follow a pass through the
 * event loop.
 */
#include "Configuration/Sections/nxconfhookup.h"
#include "Configuration/Sections/nxconfsensorsratios.h"
#include "nxmeasurepagesfixture.h"

using namespace NxCtx;

namespace sensorspage {

using SensorsPage = NxTest::MeasurePagesTest;

// Writes type and status together, since the page looks at both to decide what can be edited. A
// failed ASSERT leaves this helper but not the calling test.
void setSensor(uint8_t channel, NxConf::NxSensorType type, NxConf::NxSensorStatus status = NxConf::SENSOR_STATUS_KNOWN)
{
    auto c = Nx::NxLocatorMt<NxConf::NxConfiguration>::get();
    ASSERT_EQ(c->sensorsRatios(false)->setSensorType(channel, type), 0);
    ASSERT_EQ(c->sensorsRatios(false)->setSensorStatus(channel, status), 0);
}

// Clears the four channels, so that a test doesn't depend on sensors that the fixture or an
// earlier part has set.
void noSensors()
{
    for (uint8_t i = 0; i < 4; ++i)
        setSensor(i, NxConf::SENSOR_TYPE_NONE, NxConf::SENSOR_STATUS_NONE);
}

// Goes to the live configuration at each call, so a check sees what the last key press stored.
NxConf::NxConfSensorsRatios* sensors()
{
    return Nx::NxLocatorMt<NxConf::NxConfiguration>::get()->sensorsRatios(false);
}

TEST_F(SensorsPage, VoltageRatioRowsFollowTheMode)
{
    // With all ratios at 1:1 there is nothing to edit but the mode, so both arrows stay on row 1.
    ASSERT_EQ(sensors()->setRatiosVConfig(NxConf::RATIOS_CONFIG_ALL_1_1), 0);
    open(CONFIG_SUBMODE_SENSORS_RATIOS, 0, 1);
    tap(UP);
    EXPECT_EQ(row(), 1);
    tap(DOWN);
    EXPECT_EQ(row(), 1);

    ASSERT_EQ(sensors()->setRatiosVConfig(NxConf::RATIOS_CONFIG_NEUTRAL_APART), 0);
    // Ratios are stored in tenths, so 2000 is 200.0. Index 3 is the neutral, which has its own row
    // 3 in this mode; up from the mode row wraps to it.
    ASSERT_EQ(sensors()->setRatioV(3, NxConf::NxVoltageRatio(2000, false, NxConf::RATIOS_SCALE_UNIT, 100, false)), 0);
    open(CONFIG_SUBMODE_SENSORS_RATIOS, 0, 1);
    tap(UP);
    EXPECT_EQ(row(), 3);
    tap(ENTER);
    ASSERT_TRUE(m_conf->editionMode());
    EXPECT_EQ(popUp()->getPrimaryVoltageRatio(), 2000u) << "the neutral's ratio";
    EXPECT_EQ(popUp()->getPrimaryVoltageRatioScale(), QString());
    // Primary 200.0 -> 210.0, scale to k.
    popUp()->setSelectedColumn(3);
    // Column 3 is the tens digit: 200.0 becomes 210.0, stored as 2100. Column 7 is the scale,
    // which steps from the plain unit to k.
    tap(UP);
    popUp()->setSelectedColumn(7);
    tap(UP);
    tap(ENTER);
    EXPECT_FALSE(m_conf->editionMode());
    EXPECT_EQ(sensors()->ratioV(3).primary, 2100u);
    EXPECT_EQ(sensors()->ratioV(3).primaryScale, NxConf::RATIOS_SCALE_KILO);
    EXPECT_NE(sensors()->ratioV(0).primary, 2100u) << "the phases keep theirs";

    // Right steps the mode, and the change resets the selection once it arrives.
    open(CONFIG_SUBMODE_SENSORS_RATIOS, 0, 1);
    // The mode goes from neutral apart to one ratio per channel, then wraps to 1:1.
    tap(RIGHT);
    EXPECT_EQ(sensors()->ratiosVConfig(), NxConf::RATIOS_CONFIG_EACH);
    tap(RIGHT);
    EXPECT_EQ(sensors()->ratiosVConfig(), NxConf::RATIOS_CONFIG_ALL_1_1);
    // Row 4 is set by hand while the change is still queued, so that the return to row 1 can be
    // seen.
    m_conf->setSelectedObjRow(4);
    QCoreApplication::processEvents();
    EXPECT_EQ(row(), 1);
    // Tab 1 holds the phase-to-phase ratios, which have no neutral, so the mode steps from one
    // shared ratio directly to one per channel.
    open(CONFIG_SUBMODE_SENSORS_RATIOS, 1, 1);
    ASSERT_EQ(sensors()->setRatiosUConfig(NxConf::RATIOS_CONFIG_ALL_SAME), 0);
    tap(RIGHT);
    EXPECT_EQ(sensors()->ratiosUConfig(), NxConf::RATIOS_CONFIG_EACH);
    tap(RIGHT);
    EXPECT_EQ(sensors()->ratiosUConfig(), NxConf::RATIOS_CONFIG_ALL_1_1);
}

TEST_F(SensorsPage, FirstEditableSensorOnTheCurrentTab)
{
    noSensors();
    ASSERT_EQ(sensors()->setRatiosAConfig(NxConf::RATIOS_CONFIG_ALL_SAME), 0);
    // On the current tab, row 1 is the mode and channel n has row n + 2. A single clamp on channel
    // 1 is therefore selected at row 3, without passing by the mode row.
    setSensor(1, NxConf::SENSOR_TYPE_KP11_5A);
    open(CONFIG_SUBMODE_SENSORS_RATIOS, 0, 1);
    tap(SOFT3);
    EXPECT_EQ(row(), 3) << "the one clamp on A2";

    // With two adapters the mode matters, so entry selects row 1. The arrows then cycle through 1,
    // 2 and 3 and pass over the two empty channels.
    setSensor(0, NxConf::SENSOR_TYPE_THREE_PHASE_ADAPTER);
    setSensor(1, NxConf::SENSOR_TYPE_THREE_PHASE_ADAPTER);
    open(CONFIG_SUBMODE_SENSORS_RATIOS, 0, 1);
    tap(SOFT3);
    EXPECT_EQ(row(), 1) << "two adapters: the mode row";
    // Down from the mode row goes to A1, then A2, then back to the mode row.
    tap(DOWN);
    EXPECT_EQ(row(), 2);
    tap(DOWN);
    EXPECT_EQ(row(), 3);
    tap(DOWN);
    EXPECT_EQ(row(), 1);
    tap(UP);
    EXPECT_EQ(row(), 3);

    // Inversion tab without a recognised sensor: nothing is selected, whatever the keys do.
    noSensors();
    open(CONFIG_SUBMODE_SENSORS_RATIOS, 0, 1);
    // The inversion tab has no mode row, so without sensors there is no row to select and the
    // arrows must leave row 0 alone.
    tap(SOFT4);
    EXPECT_EQ(row(), 0);
    tap(UP);
    tap(DOWN);
    EXPECT_EQ(row(), 0);
    // Here channel n has row n + 1, so channel 2 is row 3. The sensor appears while the tab is
    // already open, hence the selection by hand.
    setSensor(2, NxConf::SENSOR_TYPE_KP10_200A);
    m_conf->setSelectedObjRow(3);
    const bool inverted = sensors()->sensorInversion(2);
    tap(ENTER);
    EXPECT_NE(sensors()->sensorInversion(2), inverted);
    tap(DOWN);
    EXPECT_EQ(row(), 3) << "the only recognised sensor";
}

TEST_F(SensorsPage, CurrentModeAndSensorOptions)
{
    // The cycle is one shared ratio, neutral apart, one per channel, and around again. A Flex
    // sensor on the neutral takes neutral apart out of it, in both directions. The 1:1 mode is not
    // part of the cycle, and the key leaves it as it is.
    struct Case {
        NxConf::NxSensorType neutral;
        NxConf::RatiosConfig mode;
        Key key;
        NxConf::RatiosConfig expected;
    } const cases[] = {
        {NxConf::SENSOR_TYPE_KP11_5A, NxConf::RATIOS_CONFIG_ALL_SAME, RIGHT, NxConf::RATIOS_CONFIG_NEUTRAL_APART},
        {NxConf::SENSOR_TYPE_THREE_PHASE_ADAPTER, NxConf::RATIOS_CONFIG_ALL_SAME, RIGHT,
         NxConf::RATIOS_CONFIG_NEUTRAL_APART},
        {NxConf::SENSOR_TYPE_FLEX, NxConf::RATIOS_CONFIG_ALL_SAME, RIGHT, NxConf::RATIOS_CONFIG_EACH},
        {NxConf::SENSOR_TYPE_FLEX, NxConf::RATIOS_CONFIG_EACH, LEFT, NxConf::RATIOS_CONFIG_ALL_SAME},
        {NxConf::SENSOR_TYPE_KP11_5A, NxConf::RATIOS_CONFIG_EACH, LEFT, NxConf::RATIOS_CONFIG_NEUTRAL_APART},
        {NxConf::SENSOR_TYPE_KP11_5A, NxConf::RATIOS_CONFIG_EACH, RIGHT, NxConf::RATIOS_CONFIG_ALL_SAME},
        {NxConf::SENSOR_TYPE_KP11_5A, NxConf::RATIOS_CONFIG_ALL_1_1, RIGHT, NxConf::RATIOS_CONFIG_ALL_1_1},
    };
    for (Case const& c : cases) {
        setSensor(0, NxConf::SENSOR_TYPE_KP11_5A);
        setSensor(3, c.neutral);
        ASSERT_EQ(sensors()->setRatiosAConfig(c.mode), 0);
        open(CONFIG_SUBMODE_SENSORS_RATIOS, 2, 1);
        tap(c.key);
        EXPECT_EQ(sensors()->ratiosAConfig(), c.expected) << int(c.neutral) << " " << int(c.mode) << " " << c.key;
    }

    setSensor(1, NxConf::SENSOR_TYPE_FLEX);
    // Starts at the top range, so right wraps to the lowest and left wraps back.
    ASSERT_EQ(sensors()->setRangeFlex(1, NxConf::RANGE_FLEX_10KA), 0);
    open(CONFIG_SUBMODE_SENSORS_RATIOS, 2, 3);
    tap(RIGHT);
    EXPECT_EQ(sensors()->rangeFlex(1), NxConf::RANGE_FLEX_100A);
    tap(LEFT);
    EXPECT_EQ(sensors()->rangeFlex(1), NxConf::RANGE_FLEX_10KA);
    setSensor(2, NxConf::SENSOR_TYPE_KH70);
    ASSERT_EQ(sensors()->setTransducerKH70(2, NxConf::KH70_10MV_PER_A), 0);
    // Row 4 is channel 2. Left from 10 mV/A wraps to 100 mV/A, and right returns.
    open(CONFIG_SUBMODE_SENSORS_RATIOS, 2, 4);
    tap(LEFT);
    EXPECT_EQ(sensors()->transducerKH70(2), NxConf::KH70_100MV_PER_A);
    tap(RIGHT);
    EXPECT_EQ(sensors()->transducerKH70(2), NxConf::KH70_10MV_PER_A);

    // A programmable clamp's ratio through the editor: mode 4, A1.
    ASSERT_EQ(sensors()->setRatiosAConfig(NxConf::RATIOS_CONFIG_EACH), 0);
    // One ratio per channel makes A1 editable at row 2; its KP11 clamp is still in place from the
    // loop above.
    ASSERT_EQ(sensors()->setRatioA(0, NxConf::NxCurrentRatio(100, 5, NxConf::RATIOS_SCALE_UNIT)), 0);
    open(CONFIG_SUBMODE_SENSORS_RATIOS, 2, 2);
    tap(ENTER);
    ASSERT_EQ(popUp()->kind(), POPUP_KIND_CURRENT_RATIO);
    // Column 3 is the hundreds digit of the primary, 100 to 200. Column 7 is the secondary, which
    // switches from 5 to 1.
    popUp()->setSelectedColumn(3);
    tap(UP);
    popUp()->setSelectedColumn(7);
    tap(UP);
    tap(ENTER);
    EXPECT_EQ(sensors()->ratioA(0).primary, 200);
    EXPECT_EQ(sensors()->ratioA(0).secondary, 1);
}

TEST_F(SensorsPage, ScanTakesTheSensorsUnlessARecordingRuns)
{
    noSensors();
    QSignalSpy updated(m_conf, &NxContextConfiguration::sensorsUpdated);
    NxAcquisition::TSensorsInfos infos[4] = {{NxConf::SENSOR_STATUS_KNOWN, NxConf::SENSOR_TYPE_KP11_5A},
                                             {NxConf::SENSOR_STATUS_KNOWN, NxConf::SENSOR_TYPE_FLEX},
                                             {NxConf::SENSOR_STATUS_UNKNOWN, NxConf::SENSOR_TYPE_NONE},
                                             {NxConf::SENSOR_STATUS_NONE, NxConf::SENSOR_TYPE_NONE}};
    // During a recording the signal is still sent, but the configuration keeps its sensors, so the
    // recorded data isn't mixed with a new set.
    setTrendRunning(true);
    m_conf->updateSensors(infos);
    EXPECT_EQ(updated.size(), 1);
    EXPECT_EQ(sensors()->sensorType(0), NxConf::SENSOR_TYPE_NONE);
    EXPECT_EQ(sensors()->sensorStatus(0), NxConf::SENSOR_STATUS_NONE);

    setTrendRunning(false);
    // Opened on row 0, so that row 2, which is A1, can only come from the update.
    open(CONFIG_SUBMODE_SENSORS_RATIOS, 2, 0);
    m_conf->updateSensors(infos);
    EXPECT_EQ(updated.size(), 2);
    EXPECT_EQ(sensors()->sensorType(0), NxConf::SENSOR_TYPE_KP11_5A);
    EXPECT_EQ(sensors()->sensorStatus(1), NxConf::SENSOR_STATUS_KNOWN);
    EXPECT_EQ(sensors()->sensorType(1), NxConf::SENSOR_TYPE_FLEX);
    EXPECT_EQ(sensors()->sensorStatus(2), NxConf::SENSOR_STATUS_UNKNOWN);
    EXPECT_EQ(row(), 2) << "the page shown selects the first editable sensor";
}

TEST_F(SensorsPage, SimulatedSensorOfAThreeWireSystem)
{
    // A sensor is simulated when the system has three wires, one channel is declared missing and
    // the two real sensors have equal ratios. The last three cases each break one of these
    // conditions and expect the empty channel to stay empty.
    struct Case {
        NxConf::DistributionSystem system;
        NxConf::MissingChannel missing;
        uint8_t simulated;
        bool equalRatios;
        bool expected;
    } const cases[] = {
        {NxConf::DISTRIBUTION_3P_3W, NxConf::MISSING_CHANNEL_V3, 2, true, true},
        {NxConf::DISTRIBUTION_3P_3W, NxConf::MISSING_CHANNEL_V1, 0, true, true},
        {NxConf::DISTRIBUTION_3P_3W, NxConf::MISSING_CHANNEL_V2, 1, true, true},
        {NxConf::DISTRIBUTION_3P_3W, NxConf::MISSING_CHANNEL_V1, 0, false, false},
        {NxConf::DISTRIBUTION_3P_4W, NxConf::MISSING_CHANNEL_V1, 0, true, false},
        {NxConf::DISTRIBUTION_3P_3W, NxConf::MISSING_CHANNEL_NO, 0, true, false},
    };
    for (Case const& c : cases) {
        ASSERT_EQ(sensors()->setRatiosAConfig(NxConf::RATIOS_CONFIG_EACH), 0);
        for (uint8_t i = 0; i < 3; ++i) {
            if (i == c.simulated) {
                setSensor(i, NxConf::SENSOR_TYPE_NONE, NxConf::SENSOR_STATUS_NONE);
                continue;
            }
            setSensor(i, NxConf::SENSOR_TYPE_KP10_200A);
            // Unequal ratios are made from the channel number: with channel 0 missing, channels 1
            // and 2 get 301 and 302.
            ASSERT_EQ(sensors()->setRatioA(
                          i, NxConf::NxCurrentRatio(c.equalRatios ? 300 : 300 + i, 1, NxConf::RATIOS_SCALE_UNIT)),
                      0);
        }
        {
            // The handle lives in its own block, so it is released before the checks fetch the
            // configuration again.
            auto live = Nx::NxLocatorMt<NxConf::NxConfiguration>::get();
            ASSERT_EQ(live->hookUp(false)->setDistributionSystem(c.system), 0);
            ASSERT_EQ(live->hookUp(false)->setMissingChannel(c.missing), 0);
            NxContextConfiguration::findSimulatedSensor(live->hookUp(false), live->sensorsRatios(false));
        }
        // The first channel with a real sensor, whose ratio the simulated one must have copied.
        const uint8_t reference = c.simulated == 0 ? 1 : 0;
        if (c.expected) {
            EXPECT_EQ(sensors()->sensorStatus(c.simulated), NxConf::SENSOR_STATUS_SIMULATED) << int(c.missing);
            EXPECT_EQ(sensors()->sensorType(c.simulated), NxConf::SENSOR_TYPE_KP10_200A);
            EXPECT_EQ(sensors()->ratioA(c.simulated).primary, sensors()->ratioA(reference).primary);
        } else {
            EXPECT_EQ(sensors()->sensorStatus(c.simulated), NxConf::SENSOR_STATUS_NONE)
                << int(c.system) << " " << int(c.missing);
            EXPECT_EQ(sensors()->sensorType(c.simulated), NxConf::SENSOR_TYPE_NONE);
        }
    }
}

TEST_F(SensorsPage, WiringChangeSimulatesTheMissingSensor)
{
    ASSERT_EQ(sensors()->setRatiosAConfig(NxConf::RATIOS_CONFIG_EACH), 0);
    setSensor(0, NxConf::SENSOR_TYPE_NONE, NxConf::SENSOR_STATUS_NONE);
    setSensor(1, NxConf::SENSOR_TYPE_KP10_200A);
    setSensor(2, NxConf::SENSOR_TYPE_KP10_200A);
    {
        auto live = Nx::NxLocatorMt<NxConf::NxConfiguration>::get();
        ASSERT_EQ(live->hookUp(false)->setMissingChannel(NxConf::MISSING_CHANNEL_V1), 0);
        // Passing through four wires makes the next call a real change, whatever system was set at
        // the start; setting the same value again might notify nobody.
        ASSERT_EQ(live->hookUp(false)->setDistributionSystem(NxConf::DISTRIBUTION_3P_4W), 0);
        ASSERT_EQ(live->hookUp(false)->setDistributionSystem(NxConf::DISTRIBUTION_3P_3W), 0);
    }
    EXPECT_EQ(sensors()->sensorStatus(0), NxConf::SENSOR_STATUS_NONE) << "queued";
    // The reaction to the wiring change is queued, so the simulated sensor appears once events are
    // processed, after the configuration handle has been released.
    QCoreApplication::processEvents();
    EXPECT_EQ(sensors()->sensorStatus(0), NxConf::SENSOR_STATUS_SIMULATED);
}

TEST(NxConvertScaleString, CaseSensitive)
{
    // Case decides the result: a small k is kilo and a capital M is mega, while a capital K is not
    // recognised and falls back to the plain unit, as a null string does.
    EXPECT_EQ(convertScaleString(QStringLiteral("k")), NxConf::RATIOS_SCALE_KILO);
    EXPECT_EQ(convertScaleString(QStringLiteral("M")), NxConf::RATIOS_SCALE_MEGA);
    EXPECT_EQ(convertScaleString(QStringLiteral("K")), NxConf::RATIOS_SCALE_UNIT);
    EXPECT_EQ(convertScaleString(QString()), NxConf::RATIOS_SCALE_UNIT);
}

} // namespace sensorspage
