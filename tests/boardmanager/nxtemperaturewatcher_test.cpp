/*
 * Checks the temperature watcher through direct calls and over the bus, with a timer that the test
 * fires by hand instead of waiting minutes. A pass reads two simulated sensors, returns the values
 * it could read and emits temperatureReached for those at or above their threshold. The fixture
 * collects these signals and the periods given to the timer, so a test sets temperatures, triggers
 * a pass and compares.
 */
#include "boardmanager/Device/nxtemperaturewatcher.h"

#include "nxbmtesthelpers.h"
#include "nxdevicebustest.h"
#include "nxsimboard.h"

#include <QSignalSpy>
#include <gtest/gtest.h>

#include <vector>

namespace {

// Runs the passes on demand and remembers every period it was started with.
class TemperatureTestTimer : public NxCheckTimer {
public:
    // Only the pointer is kept: the vector stays the fixture's and must be alive whenever start()
    // is called.
    explicit TemperatureTestTimer(std::vector<int>* periods) : m_periods(periods) {}
    void start(int periodMs) override { m_periods->push_back(periodMs); }
    void fire() { emit timeout(); }

private:
    std::vector<int>* m_periods;
};

using TemperatureSignals = std::vector<std::pair<QString, int>>;

class NxTemperatureWatcherTest : public NxBmTest::DeviceOnBus {
protected:
    void SetUp() override
    {
        m_timer = new TemperatureTestTimer(&m_periods);
        m_watcher = new NxTemperatureWatcher(&m_device, m_timer);
        m_reached = std::make_unique<QSignalSpy>(m_watcher, &NxTemperatureWatcher::temperatureReached);
        ASSERT_TRUE(serve());
    }
    void setTemperatures(const char* som, const char* analog)
    {
        NxSim::board().setValue("temperature", "som", som);
        NxSim::board().setValue("temperature", "analog", analog);
    }
    // Hands out the signals since the last call and clears the spy, so each check covers just the
    // pass before it.
    TemperatureSignals reached()
    {
        TemperatureSignals out;
        for (const QList<QVariant>& args : *m_reached)
            out.emplace_back(args.at(0).toString(), args.at(1).toInt());
        m_reached->clear();
        return out;
    }

    std::vector<int> m_periods;
    TemperatureTestTimer* m_timer = nullptr;
    NxTemperatureWatcher* m_watcher = nullptr;
    std::unique_ptr<QSignalSpy> m_reached;
};

TEST_F(NxTemperatureWatcherTest, EveryPassAnnouncesTheSensorsAtTheirThreshold)
{
    // Building the watcher has already started the timer, with 300000 ms, which is five minutes.
    EXPECT_EQ(m_periods, std::vector<int>{300000});
    const QString som = QStringLiteral("SOM");
    const QString analog = QStringLiteral("ANALOG_CHAIN");
    // The comparison includes the threshold itself: SOM is announced at 80 and not at 79. A sensor
    // set to "fail" is missing from both the answer and the signals, while the other one is
    // handled as usual.
    const struct {
        const char* som;
        const char* analog;
        QVariantMap answer;
        TemperatureSignals announced;
    } cases[] = {
        {"80", "38", {{som, 80}, {analog, 38}}, {{som, 80}}},
        {"79", "38", {{som, 79}, {analog, 38}}, {}},
        {"85", "90", {{som, 85}, {analog, 90}}, {{som, 85}, {analog, 90}}},
        {"45", "80", {{som, 45}, {analog, 80}}, {{analog, 80}}},
        {"fail", "81", {{analog, 81}}, {{analog, 81}}},
    };
    for (const auto& c : cases) {
        setTemperatures(c.som, c.analog);
        // This call is a full pass: besides answering, it emits the signals checked next.
        EXPECT_EQ(m_watcher->getTemperatures(), c.answer) << c.som << " " << c.analog;
        EXPECT_EQ(reached(), c.announced) << c.som << " " << c.analog;
        // The timer's pass does the same, without memory of the last one.
        m_timer->fire();
        EXPECT_EQ(reached(), c.announced) << c.som << " " << c.analog;
    }
}

TEST_F(NxTemperatureWatcherTest, AnUnreadableSensorIsLoggedAndLeftOut)
{
    setTemperatures("82", "fail");
    NxBmTest::DebugLines log;
    const QDBusMessage reply = call("Temperature", "getTemperatures");
    ASSERT_TRUE(NxBmTest::isPlainReply(reply));
    const QVariantMap answer = qdbus_cast<QVariantMap>(reply.arguments().value(0));
    EXPECT_EQ(answer.keys(), QStringList{QStringLiteral("SOM")});
    EXPECT_EQ(answer.value(QStringLiteral("SOM")).toInt(), 82);
    EXPECT_TRUE(log.contains(QStringLiteral("Failed to get analog chain temperature !")));
    EXPECT_FALSE(log.contains(QStringLiteral("Failed to get SoM chain temperature !")));
    EXPECT_EQ(reached(), (TemperatureSignals{{QStringLiteral("SOM"), 82}}));

    setTemperatures("fail", "fail");
    m_watcher->getTemperatures();
    // The log still holds the lines of the first pass, but the SoM text was shown to be absent
    // then, so it must come from this one.
    EXPECT_TRUE(log.contains(QStringLiteral("Failed to get SoM chain temperature !")));
}

TEST_F(NxTemperatureWatcherTest, ThresholdsAreSetByExactDeviceKey)
{
    // Other case, a qualified name, an index and an empty string are all refused; no near match is
    // accepted.
    for (const char* device : {"som", "Som", "NxTemperatureWatcher::SOM", "0", ""})
        EXPECT_TRUE(
            NxBmTest::isBoardError(call("Temperature", "setTemperatureThreshold", {QString::fromLatin1(device), 50}),
                                   "InvalidArguments", "Unknown device"))
            << device;
    // These values stay below the initial thresholds. The same pair is announced further down,
    // once the thresholds have been lowered.
    setTemperatures("45", "38");
    m_watcher->getTemperatures();
    EXPECT_TRUE(reached().empty());

    EXPECT_TRUE(
        NxBmTest::isPlainReply(call("Temperature", "setTemperatureThreshold", {QStringLiteral("ANALOG_CHAIN"), -20})));
    // A negative threshold is accepted, and 38 lies above -20. SOM at 45 stays silent, so only the
    // named sensor's threshold has moved.
    m_watcher->getTemperatures();
    EXPECT_EQ(reached(), (TemperatureSignals{{QStringLiteral("ANALOG_CHAIN"), 38}}));
    EXPECT_TRUE(NxBmTest::isPlainReply(call("Temperature", "setTemperatureThreshold", {QStringLiteral("SOM"), 45})));
    m_watcher->getTemperatures();
    EXPECT_EQ(reached(), (TemperatureSignals{{QStringLiteral("SOM"), 45}, {QStringLiteral("ANALOG_CHAIN"), 38}}));
}

TEST_F(NxTemperatureWatcherTest, ThePeriodIsAtLeastOneSecond)
{
    // 999 is refused and leaves the timer alone; 1000 is just long enough and restarts it, which
    // m_periods shows as a second entry.
    EXPECT_TRUE(NxBmTest::isBoardError(call("Temperature", "setInterval", {999}), "InvalidArguments",
                                       "Intervall is too short, should be > 1s (1000)"));
    EXPECT_EQ(m_periods, std::vector<int>{300000});
    EXPECT_TRUE(NxBmTest::isPlainReply(call("Temperature", "setInterval", {1000})));
    EXPECT_EQ(m_periods, (std::vector<int>{300000, 1000}));
    EXPECT_TRUE(NxBmTest::isPlainReply(call("Temperature", "periodicTemperatureCheck")));
}

} // namespace
