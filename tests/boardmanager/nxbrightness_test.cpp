/*
 * Runs NxBrightness against a simulated light sensor: the level chosen for a lux value, the window
 * armed for it, the settings, the error codes and the interrupt that announces a new level. A test
 * puts settings and light on the simulated board first and then builds the adaptor, because the
 * constructor reads them and arms the window. Later changes of the light go through the simulator
 * tool, and the interrupt handler then runs while the test waits. Level n covers the lux above
 * boundary n-1 up to boundary n, and its window spans boundaries n-1 to n+1.
 */
#include "boardmanager/Device/nxbrightness.h"

#include "nxbmtesthelpers.h"
#include "nxdevicebustest.h"
#include "nxsimboard.h"
#include "nxtestwait.h"

#include <QSignalSpy>
#include <QSocketNotifier>
#include <gtest/gtest.h>

#include <memory>

namespace {

// The handler's log lines begin with this signature, so it has to match letter for letter, or the
// wait for the failure line runs into its timeout.
const QString c_brightnessHandler = QStringLiteral("void NxBrightness::handleAlsActivation(int)");

int brightnessTestNxsim(const QStringList& args)
{
    // Blocks until the tool has ended and gives its exit code, or a negative number if it could
    // not start or crashed; callers therefore assert 0.
    return QProcess::execute(QStringLiteral(NX_SIM_TOOL), args);
}

// The window armed on the simulated sensor, as the bytes it was given.
std::pair<int, int> armedWindow()
{
    // A limit that is not stored reads as -1, which is outside the range of a byte.
    return {NxSim::board().intValue("als", "lower", -1), NxSim::board().intValue("als", "upper", -1)};
}

// Expected windows go through the conversion of NxAls, so the tests can state limits in lux; the
// coding itself is not checked here.
std::pair<int, int> windowBytes(float low, float high)
{
    NxAls als;
    return {als.convLuxInExponentMantissaByte(low), als.convLuxInExponentMantissaByte(high)};
}

class NxBrightnessTest : public NxBmTest::DeviceOnBus {
protected:
    QSettings& settings()
    {
        // Made on first use and then kept, so a value set by a test is seen by an adaptor built
        // afterwards from the same object.
        if (!m_settings)
            m_settings =
                std::make_unique<QSettings>(m_root.host(QStringLiteral("/opt/settings.ini")), QSettings::IniFormat);
        return *m_settings;
    }
    NxBrightness* make() { return new NxBrightness(&m_device, settings()); }

    // Destroyed before m_device of the base class, so an adaptor from make() is deleted after its
    // settings object and must not use it in its destructor.
    std::unique_ptr<QSettings> m_settings;
};

TEST_F(NxBrightnessTest, TheLightGivesTheLevelAndTheSensorItsWindow)
{
    // A boundary belongs to the level below it: 50 is still level 4, 50.1 is level 5. Neighbouring
    // windows overlap, which keeps light that wavers around a boundary from raising an interrupt
    // each time: falling below 50 leaves the window 50 to 100 for 25 to 75, and only a rise above
    // 75 leaves that one. Beyond the last boundary the level stays 16.
    const struct {
        double lux;
        int level;
        float low, high;
    } cases[] = {
        {0, 1, 0, 15},      {10, 1, 0, 15},     {10.5, 2, 10, 25},       {50, 4, 25, 75},
        {50.1, 5, 50, 100}, {120, 7, 100, 175}, {20000, 16, 500, 10000},
    };
    for (const auto& c : cases) {
        NxSim::board().setValue("als", "lux", std::to_string(c.lux));
        QObject device;
        auto* brightness = new NxBrightness(&device, settings());
        EXPECT_EQ(brightness->initError(), 0) << c.lux;
        EXPECT_EQ(brightness->levelForLux(c.lux), c.level) << c.lux;
        EXPECT_EQ(armedWindow(), windowBytes(c.low, c.high)) << c.lux;
    }
    // Below the first boundary is still level 1.
    EXPECT_EQ(make()->levelForLux(-1), 1);
}

TEST_F(NxBrightnessTest, TheBoundariesAndTheTimerComeFromTheSettings)
{
    {
        QObject device;
        auto* standard = new NxBrightness(&device, settings());
        EXPECT_EQ(standard->levels()[13], 400);
        EXPECT_EQ(standard->levels()[17], 10000);
        EXPECT_EQ(NxSim::board().intValue("als", "timer", -1), 50);
        EXPECT_EQ(NxSim::board().intValue("als", "irq_enabled", -1), 1);
    }

    settings().setValue(QStringLiteral("Brightness/timer"), 30);
    // The number in the key is the index in levels(). Both keys are set before the constructor,
    // where they are read.
    settings().setValue(QStringLiteral("Brightness/level13"), 420);
    QObject device;
    auto* tuned = new NxBrightness(&device, settings());
    // Ten times the timer on one byte: 300 gives 44.
    EXPECT_EQ(NxSim::board().intValue("als", "timer", -1), 44);
    EXPECT_EQ(tuned->levels()[13], 420);
    // 410 is too bright for level 13 with the standard boundary of 400, but not with 420.
    EXPECT_EQ(tuned->levelForLux(410), 13);
}

TEST_F(NxBrightnessTest, TheInterruptNotifierIsTheObjectsAndGoesWithTheAdaptor)
{
    auto* brightness = make();
    auto* notifier = m_device.findChild<QSocketNotifier*>();
    ASSERT_NE(notifier, nullptr);
    // The parent is the device and not the adaptor, so Qt's ownership alone would leave the
    // notifier behind when the adaptor goes; the adaptor has to remove it itself.
    EXPECT_EQ(notifier->parent(), &m_device);
    EXPECT_EQ(notifier->type(), QSocketNotifier::Exception);
    EXPECT_TRUE(notifier->isEnabled());
    delete brightness;
    EXPECT_EQ(m_device.findChild<QSocketNotifier*>(), nullptr);
}

TEST_F(NxBrightnessTest, AFailedSetUpAnswersInitialisation)
{
    NxSim::board().setInt("als", "fail", 1);
    auto* brightness = make();
    EXPECT_EQ(brightness->initError(), 8);
    EXPECT_EQ(m_device.findChild<QSocketNotifier*>(), nullptr);
    // The sensor works again from here, yet the calls below still answer 8: a failed set-up stays
    // in force and these calls do not repeat it.
    NxSim::board().setInt("als", "fail", 0);
    double lux = 0;
    EXPECT_EQ(brightness->currentLux(&lux), 8);
    // The failed call overwrites the 0 from above, so a caller cannot take the old value for
    // darkness.
    EXPECT_EQ(lux, -1);
    EXPECT_EQ(brightness->applyThresholds(0, 10), 8);
    ASSERT_TRUE(serve());
    EXPECT_TRUE(NxBmTest::isBoardError(call("Brightness", "getBrightness"), "Initialisation",
                                       "The initialisation of the ALS failed"));
}

TEST_F(NxBrightnessTest, AWindowThatIsNoWindowFailsTheSetUp)
{
    // Level 2 for 12 lux would have the window 10 to 5.
    settings().setValue(QStringLiteral("Brightness/level3"), 5);
    // The window is checked for the current level only, so the light has to be in level 2, whose
    // upper limit is boundary 3.
    NxSim::board().setValue("als", "lux", "12");
    EXPECT_EQ(make()->initError(), 8);
}

TEST_F(NxBrightnessTest, GetBrightnessReadsTheSensor)
{
    NxSim::board().setValue("als", "lux", "321.5");
    auto* brightness = make();
    ASSERT_EQ(brightness->initError(), 0);
    // 2 means refused limits: a negative lower one, then a lower one above the upper. The limits 0
    // and 10 at the end pass this check, and there the sensor's fault gives 6.
    EXPECT_EQ(brightness->applyThresholds(-1, 10), 2);
    EXPECT_EQ(brightness->applyThresholds(20, 10), 2);
    ASSERT_TRUE(serve());
    const QDBusMessage reply = call("Brightness", "getBrightness");
    ASSERT_TRUE(NxBmTest::isPlainReply(reply));
    EXPECT_DOUBLE_EQ(reply.arguments().value(0).toDouble(), 321.5);

    NxSim::board().setInt("als", "fail", 1);
    EXPECT_TRUE(NxBmTest::isBoardError(call("Brightness", "getBrightness"), "Read",
                                       "Could not get the current brightness value"));
    EXPECT_EQ(brightness->applyThresholds(0, 10), 6);
}

TEST_F(NxBrightnessTest, ACrossedWindowIsReArmedAndAnnounced)
{
    NxSim::board().setValue("als", "lux", "120");
    auto* brightness = make();
    ASSERT_EQ(brightness->initError(), 0);
    QSignalSpy reached(brightness, &NxBrightness::reachedBrightnessThreshold);

    // Inside the window of level 7 (100 to 175): the sensor stays quiet.
    ASSERT_EQ(brightnessTestNxsim({QStringLiteral("light"), QStringLiteral("160")}), 0);
    ASSERT_EQ(brightnessTestNxsim({QStringLiteral("light"), QStringLiteral("900")}), 0);
    // The notifier fires from the event loop, so the handler runs during this wait and not while
    // the tool blocks the test.
    ASSERT_TRUE(NxTest::waitFor([&] { return reached.count() >= 1; }, 10000));
    EXPECT_DOUBLE_EQ(reached.at(0).at(0).toDouble(), 900);
    EXPECT_EQ(reached.at(0).at(1).toInt(), 16);
    EXPECT_EQ(armedWindow(), windowBytes(500, 10000));
    // The handler has also acknowledged the interrupt, not just read the light.
    EXPECT_EQ(NxSim::board().intValue("als", "irq_pending", -1), 0);

    ASSERT_EQ(brightnessTestNxsim({QStringLiteral("light"), QStringLiteral("30")}), 0);
    ASSERT_TRUE(NxTest::waitFor([&] { return reached.count() >= 2; }, 10000));
    EXPECT_DOUBLE_EQ(reached.at(1).at(0).toDouble(), 30);
    EXPECT_EQ(reached.at(1).at(1).toInt(), 4);
    EXPECT_EQ(armedWindow(), windowBytes(25, 75));
    EXPECT_EQ(reached.count(), 2);
}

TEST_F(NxBrightnessTest, AFailedReadInTheInterruptKeepsTheWindowAndAnnouncesNothing)
{
    // With fail_read the interrupt can still be acknowledged and only the light reading fails;
    // with fail the acknowledgement fails too, so the interrupt stays pending.
    const struct {
        const char* fault;
        bool acknowledged;
    } cases[] = {{"fail_read", true}, {"fail", false}};
    for (const auto& c : cases) {
        NxTest::InstrumentRoot root;
        NxSim::board().setValue("als", "lux", "120");
        QObject device;
        auto* brightness = new NxBrightness(&device, settings());
        ASSERT_EQ(brightness->initError(), 0);
        const auto window = armedWindow();
        QSignalSpy reached(brightness, &NxBrightness::reachedBrightnessThreshold);
        NxBmTest::DebugLines log;

        // The fault comes after a good set-up and before the light changes, so it strikes the
        // handler and not the constructor.
        ASSERT_EQ(brightnessTestNxsim({QStringLiteral("set"), QStringLiteral("als"), QString::fromLatin1(c.fault),
                                       QStringLiteral("1")}),
                  0);
        ASSERT_EQ(brightnessTestNxsim({QStringLiteral("light"), QStringLiteral("900")}), 0);
        ASSERT_TRUE(NxTest::waitFor(
            [&] {
                return log.contains(c_brightnessHandler +
                                    QStringLiteral(" Reading the ALS failed, the thresholds stay"));
            },
            10000))
            << c.fault << ": " << log.lines().join(QLatin1Char('\n')).toStdString();
        EXPECT_EQ(log.contains(c_brightnessHandler + QStringLiteral(" Read interrupt ALS failed")), !c.acknowledged)
            << c.fault;
        EXPECT_EQ(NxSim::board().intValue("als", "irq_pending", -1), c.acknowledged ? 0 : 1) << c.fault;
        EXPECT_EQ(reached.count(), 0) << c.fault;
        // The window for 120 lux, 100 to 175, has to survive: it is what lets a later reading
        // count as a crossing.
        EXPECT_EQ(armedWindow(), window) << c.fault;

        // The sensor back: the next crossing is announced as usual.
        NxSim::board().setInt("als", c.fault, 0);
        // 901 instead of 900 tells a fresh reading from a late announcement of the failed one.
        ASSERT_EQ(brightnessTestNxsim({QStringLiteral("light"), QStringLiteral("901")}), 0);
        ASSERT_TRUE(NxTest::waitFor([&] { return reached.count() >= 1; }, 10000)) << c.fault;
        EXPECT_DOUBLE_EQ(reached.at(0).at(0).toDouble(), 901) << c.fault;
        EXPECT_EQ(reached.at(0).at(1).toInt(), 16) << c.fault;
        EXPECT_EQ(armedWindow(), windowBytes(500, 10000)) << c.fault;
    }
}

} // namespace
