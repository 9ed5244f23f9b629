#include "boardmanager/Device/nxscreenbacklight.h"

#include "boardmanager/Device/nxbrightness.h"
#include "nxbacklight.h"
#include "nxbmtesthelpers.h"
#include "nxdevicebustest.h"
#include "nxsimboard.h"
#include "nxtestwait.h"

#include <QSignalSpy>
#include <gtest/gtest.h>

#include <cstdlib>
#include <memory>
#include <vector>

namespace {

int backlightTestValue()
{
    return NxSim::board().intValue("backlight", "brightness", -1);
}

void setBacklightTestValue(int value)
{
    NxSim::board().setInt("backlight", "brightness", value);
}

class NxScreenBacklightTest : public NxBmTest::DeviceOnBus {
protected:
    void SetUp() override { NxSim::board().setValue("als", "lux", "120"); }
    // Builds the adaptor over the settings written so far and serves it.
    NxScreenBacklight* make()
    {
        m_settings =
            std::make_unique<QSettings>(m_root.host(QStringLiteral("/opt/settings.ini")), QSettings::IniFormat);
        m_backlight = new NxScreenBacklight(&m_device, *m_settings);
        m_brightness = m_device.findChild<NxBrightness*>();
        m_changed = std::make_unique<QSignalSpy>(m_backlight, &NxScreenBacklight::backlightChanged);
        EXPECT_TRUE(serve());
        return m_backlight;
    }
    QDBusMessage setStep(bool automatic, int step) { return call("Backlight", "setBacklightStep", {automatic, step}); }
    // The signals so far, as (value, step) pairs.
    std::vector<std::pair<int, int>> changes() const
    {
        std::vector<std::pair<int, int>> out;
        for (const QList<QVariant>& args : *m_changed)
            out.emplace_back(args.at(0).toInt(), args.at(1).toInt());
        return out;
    }

    std::unique_ptr<QSettings> m_settings;
    NxScreenBacklight* m_backlight = nullptr;
    NxBrightness* m_brightness = nullptr;
    std::unique_ptr<QSignalSpy> m_changed;
};

using BacklightChanges = std::vector<std::pair<int, int>>;

TEST_F(NxScreenBacklightTest, TheBrightnessAdaptorComesWithIt)
{
    make();
    ASSERT_NE(m_brightness, nullptr);
    EXPECT_EQ(m_brightness->parent(), &m_device);
    // Nothing is written at start: the application sends its own step.
    setBacklightTestValue(77);
    EXPECT_EQ(backlightTestValue(), 77);
}

TEST_F(NxScreenBacklightTest, ManualStepsWriteTheirValues)
{
    make();
    const struct {
        bool automatic;
        int step;
        int written; // -1: nothing written
        const char* error;
    } cases[] = {
        {false, 0, 15, nullptr},
        {false, 12, 100, nullptr},
        {false, 5, 40, nullptr},
        {false, 13, -1, "One of the argument is invalid."},
        {false, -1, -1, "One of the argument is invalid."},
    };
    for (const auto& c : cases) {
        setBacklightTestValue(77);
        const QDBusMessage reply = setStep(c.automatic, c.step);
        if (c.error)
            EXPECT_TRUE(NxBmTest::isBoardError(reply, "InvalidArguments", c.error)) << c.step;
        else
            EXPECT_TRUE(NxBmTest::isPlainReply(reply)) << c.step;
        EXPECT_EQ(backlightTestValue(), c.written < 0 ? 77 : c.written) << c.step;
    }
    EXPECT_TRUE(changes().empty());
    ASSERT_TRUE(NxBmTest::isPlainReply(setStep(false, 0)));
    const QDBusMessage step = call("Backlight", "getBacklightStep");
    ASSERT_TRUE(NxBmTest::isPlainReply(step));
    EXPECT_EQ(step.arguments().value(0).toInt(), 0);
}

TEST_F(NxScreenBacklightTest, ARefusedStepStillSetsTheMode)
{
    make();
    // Manual after (false, 13): a threshold crossing changes nothing.
    setBacklightTestValue(77);
    EXPECT_TRUE(NxBmTest::isBoardError(setStep(false, 13), "InvalidArguments", "One of the argument is invalid."));
    NxSim::board().setValue("als", "lux", "90");
    emit m_brightness->reachedBrightnessThreshold(90, 6);
    EXPECT_EQ(backlightTestValue(), 77);

    // Automatic after (true, -1): the crossing to level 6 sets step 5.
    EXPECT_TRUE(NxBmTest::isBoardError(setStep(true, -1), "InvalidArguments", "One of the argument is invalid."));
    EXPECT_EQ(backlightTestValue(), 77);
    emit m_brightness->reachedBrightnessThreshold(90, 6);
    EXPECT_EQ(backlightTestValue(), 40);
    EXPECT_EQ(changes(), (BacklightChanges{{40, 5}}));
}

TEST_F(NxScreenBacklightTest, RawValuesAreChecked)
{
    make();
    const struct {
        int value;
        bool failing;
        const char* error;
        const char* text;
        int stored;
    } cases[] = {
        {101, false, "InvalidArguments", "One of the argument is invalid.", 77},
        {-1, false, "InvalidArguments", "One of the argument is invalid.", 77},
        {0, false, nullptr, nullptr, 0},
        {100, false, nullptr, nullptr, 100},
        {50, true, "Write", "Could not set the current backlight value", 77},
    };
    for (const auto& c : cases) {
        setBacklightTestValue(77);
        NxSim::board().setInt("backlight", "fail", c.failing ? 1 : 0);
        const QDBusMessage reply = call("Backlight", "setBacklight", {c.value});
        if (c.error)
            EXPECT_TRUE(NxBmTest::isBoardError(reply, c.error, c.text)) << c.value;
        else
            EXPECT_TRUE(NxBmTest::isPlainReply(reply)) << c.value;
        EXPECT_EQ(backlightTestValue(), c.stored) << c.value;
    }
    NxSim::board().setInt("backlight", "fail", 0);
    EXPECT_TRUE(changes().empty());

    setBacklightTestValue(63);
    QDBusMessage reply = call("Backlight", "getBacklight");
    ASSERT_TRUE(NxBmTest::isPlainReply(reply));
    EXPECT_EQ(reply.arguments().value(0).toInt(), 63);
    EXPECT_TRUE(NxBmTest::isPlainReply(call("Backlight", "enableBacklight", {false})));
    EXPECT_EQ(NxSim::board().intValue("backlight", "enabled", -1), 0);

    NxSim::board().setInt("backlight", "fail", 1);
    EXPECT_TRUE(
        NxBmTest::isBoardError(call("Backlight", "getBacklight"), "Read", "Could not get the current backlight value"));
    EXPECT_TRUE(NxBmTest::isBoardError(call("Backlight", "getBacklightStep"), "Read",
                                       "Could not get the current backlight value"));
    EXPECT_TRUE(NxBmTest::isBoardError(call("Backlight", "enableBacklight", {true}), "Write",
                                       "Could not set the current backlight value"));
}

TEST_F(NxScreenBacklightTest, TheStepOfAValueIsTheFirstNotBelowIt)
{
    make();
    for (const auto& c : {std::pair<int, int>{17, 1}, {15, 0}, {0, 0}, {61, 9}, {100, 12}}) {
        setBacklightTestValue(c.first);
        const QDBusMessage reply = call("Backlight", "getBacklightStep");
        ASSERT_TRUE(NxBmTest::isPlainReply(reply)) << c.first;
        EXPECT_EQ(reply.arguments().value(0).toInt(), c.second) << c.first;
    }
}

TEST_F(NxScreenBacklightTest, AValueAboveEveryStepIsAConfigurationError)
{
    m_root.writeFile(QStringLiteral("/opt/settings.ini"), "[ScreenBacklight]\nstep15=90\nstep0=1\n");
    make();
    setBacklightTestValue(95);
    EXPECT_TRUE(NxBmTest::isBoardError(
        call("Backlight", "getBacklightStep"), "Configuration",
        "The gotten backlight value is more than the maximum found in the step configurations."));
    // "step0" is not a step: step 0 is still 15.
    ASSERT_TRUE(NxBmTest::isPlainReply(setStep(false, 0)));
    EXPECT_EQ(backlightTestValue(), 15);
    ASSERT_TRUE(NxBmTest::isPlainReply(setStep(false, 12)));
    EXPECT_EQ(backlightTestValue(), 90);
}

TEST_F(NxScreenBacklightTest, AStepValueOutsideTheRangeIsUnusable)
{
    m_root.writeFile(QStringLiteral("/opt/settings.ini"), "[ScreenBacklight]\nstep4=150\n");
    make();
    setBacklightTestValue(77);
    EXPECT_TRUE(NxBmTest::isBoardError(setStep(false, 1), "InvalidArguments", "One of the argument is invalid."));
    EXPECT_EQ(backlightTestValue(), 77);
    // Level 2 takes step 1 in automatic mode: the signal tells the failure.
    NxSim::board().setValue("als", "lux", "12");
    EXPECT_TRUE(NxBmTest::isPlainReply(setStep(true, 0)));
    EXPECT_EQ(backlightTestValue(), 77);
    EXPECT_EQ(changes(), (BacklightChanges{{-1, -1}}));
}

TEST_F(NxScreenBacklightTest, AutomaticModeFollowsTheAmbientLevel)
{
    make();
    const struct {
        const char* lux;
        int written;
        int step;
    } cases[] = {
        {"90", 40, 5},      // level 6
        {"5", 15, 0},       // level 1
        {"340", 90, 11},    // level 12
        {"400", 100, 12},   // level 13
        {"20000", 100, 12}, // level 16: daylight takes the brightest step too
    };
    for (const auto& c : cases) {
        setBacklightTestValue(77);
        m_changed->clear();
        NxSim::board().setValue("als", "lux", c.lux);
        // The step asked for is not used in automatic mode.
        EXPECT_TRUE(NxBmTest::isPlainReply(setStep(true, 3))) << c.lux;
        EXPECT_EQ(backlightTestValue(), c.written) << c.lux;
        EXPECT_EQ(changes(), (BacklightChanges{{c.written, c.step}})) << c.lux;
    }
}

TEST_F(NxScreenBacklightTest, AutomaticFailuresAreToldByTheSignalOrTheReply)
{
    make();
    // A refused write: the signal says so, the reply is plain.
    NxSim::board().setInt("backlight", "fail", 1);
    EXPECT_TRUE(NxBmTest::isPlainReply(setStep(true, 3)));
    EXPECT_EQ(changes(), (BacklightChanges{{-1, -1}}));
    NxSim::board().setInt("backlight", "fail", 0);

    // The light cannot be read: Read, and nothing is written.
    setBacklightTestValue(77);
    NxSim::board().setInt("als", "fail", 1);
    EXPECT_TRUE(NxBmTest::isBoardError(setStep(true, 3), "Read", "Could not get the current brightness value"));
    EXPECT_EQ(backlightTestValue(), 77);
    EXPECT_EQ(changes().size(), 1u);
}

TEST_F(NxScreenBacklightTest, AutomaticModeWithAFailedSensorSetUpAnswersRead)
{
    NxSim::board().setInt("als", "fail", 1);
    make();
    NxSim::board().setInt("als", "fail", 0);
    ASSERT_EQ(m_brightness->initError(), 8);
    EXPECT_TRUE(NxBmTest::isBoardError(setStep(true, 3), "Read", "Could not get the current brightness value"));
    // Manual steps do not need the sensor.
    EXPECT_TRUE(NxBmTest::isPlainReply(setStep(false, 3)));
    EXPECT_EQ(backlightTestValue(), 30);
}

TEST_F(NxScreenBacklightTest, ThresholdCrossingsMoveOnlyAnAutomaticBacklightToAnotherStep)
{
    make();
    ASSERT_TRUE(NxBmTest::isPlainReply(setStep(true, 0)));
    m_changed->clear();
    const struct {
        int level;
        const char* lux;
        int before;
        int after;
        bool told;
    } cases[] = {
        {0, "5", 77, 77, false},        // no level
        {17, "5", 77, 77, false},       // no level either
        {6, "90", 40, 40, false},       // already on step 5
        {6, "90", 38, 38, false},       // 38 is on step 5 too
        {6, "90", 46, 40, true},        // step 7: back to 5
        {14, "420", 77, 100, true},     // above level 13: the brightest step
        {16, "20000", 100, 100, false}, // already there
    };
    for (const auto& c : cases) {
        setBacklightTestValue(c.before);
        m_changed->clear();
        NxSim::board().setValue("als", "lux", c.lux);
        emit m_brightness->reachedBrightnessThreshold(std::atof(c.lux), c.level);
        EXPECT_EQ(backlightTestValue(), c.after) << c.level << " from " << c.before;
        const BacklightChanges told{{c.after, NxScreenBacklight::stepOfLevel(c.level)}};
        EXPECT_EQ(changes(), c.told ? told : BacklightChanges{}) << c.level << " from " << c.before;
    }

    // Manual mode: no crossing changes anything.
    ASSERT_TRUE(NxBmTest::isPlainReply(setStep(false, 0)));
    m_changed->clear();
    NxSim::board().setValue("als", "lux", "90");
    emit m_brightness->reachedBrightnessThreshold(90, 6);
    EXPECT_EQ(backlightTestValue(), 15);
    EXPECT_TRUE(changes().empty());
    ASSERT_TRUE(NxBmTest::isPlainReply(setStep(true, 0)));

    // A backlight that cannot be read is told and logged.
    NxBmTest::DebugLines log;
    NxSim::board().setInt("backlight", "fail", 1);
    m_changed->clear();
    emit m_brightness->reachedBrightnessThreshold(90, 6);
    EXPECT_EQ(changes(), (BacklightChanges{{-1, -1}}));
    EXPECT_TRUE(log.contains(QStringLiteral(
        "void NxScreenBacklight::handleBrightnessChange(double, int) Could not retrieve current backlight")));
}

TEST_F(NxScreenBacklightTest, TheSimulatedLightDrivesTheAutomaticBacklight)
{
    make();
    ASSERT_EQ(m_brightness->initError(), 0);
    QSignalSpy reached(m_brightness, &NxBrightness::reachedBrightnessThreshold);
    ASSERT_TRUE(NxBmTest::isPlainReply(setStep(true, 0)));
    ASSERT_EQ(backlightTestValue(), 45); // 120 lux: level 7, step 6
    m_changed->clear();

    ASSERT_EQ(QProcess::execute(QStringLiteral(NX_SIM_TOOL), {QStringLiteral("light"), QStringLiteral("900")}), 0);
    ASSERT_TRUE(NxTest::waitFor([&] { return m_changed->count() >= 1; }, 10000));
    EXPECT_EQ(reached.count(), 1);
    EXPECT_EQ(changes(), (BacklightChanges{{100, 12}}));
    EXPECT_EQ(backlightTestValue(), 100);

    // A sensor failing in the interrupt changes nothing.
    NxBmTest::DebugLines log;
    NxSim::board().setInt("als", "fail", 1);
    ASSERT_EQ(QProcess::execute(QStringLiteral(NX_SIM_TOOL), {QStringLiteral("light"), QStringLiteral("3")}), 0);
    ASSERT_TRUE(NxTest::waitFor(
        [&] {
            return log.contains(QStringLiteral(
                "void NxBrightness::handleAlsActivation(int) Reading the ALS failed, the thresholds stay"));
        },
        10000));
    QCoreApplication::processEvents();
    EXPECT_EQ(reached.count(), 1);
    EXPECT_EQ(m_changed->count(), 1);
    EXPECT_EQ(backlightTestValue(), 100);
}

} // namespace
