/*
 * Exercises the battery and charger supervision against a simulated board, without waiting for
 * real time. The tests write figures into the board's "battery" section or switch the charger,
 * then trigger a look either by calling currentBatteryStatus() or by firing a hand-driven timer.
 * Results are read from the returned status text, the batteryStatus signal and the values written
 * back to the board.
 */
#include "boardmanager/Device/nxalimentation.h"

#include "nxsimboard.h"
#include "nxsimfpga.h"
#include "nxtestroot.h"

#include <QSignalSpy>
#include <gtest/gtest.h>

#include <vector>

namespace {

// Runs the checks on demand and remembers every period it was started with.
class AlimentationTestTimer : public NxCheckTimer {
public:
    // The vector belongs to the test and has to outlive every call of start().
    explicit AlimentationTestTimer(std::vector<int>* periods) : m_periods(periods) {}
    void start(int periodMs) override { m_periods->push_back(periodMs); }
    void fire() { emit timeout(); }

private:
    std::vector<int>* m_periods;
};

void setCharger(bool on)
{
    // ASSERT_NE needs a function returning void; without a current Fpga it records a failure and
    // leaves before the pointer is used.
    ASSERT_NE(NxSim::Fpga::current(), nullptr);
    NxSim::Fpga::current()->setCharger(on);
}

class NxAlimentationTest : public NxTest::InstrumentRootTest {
protected:
    NxSim::Board& board() { return NxSim::Board::instance(); }
    // A reading with fixed figures, as a coulomb meter of that type reports it.
    void setReading(int cmeter, int level, bool full)
    {
        board().setInt("battery", "cmeter", cmeter);
        board().setInt("battery", "reported_level", level);
        board().setInt("battery", "full", full ? 1 : 0);
    }
    QObject m_device;
};

TEST_F(NxAlimentationTest, StatusFollowsChargerMeterAndLevel)
{
    // Upper limits belong to the lower band: 10 is still PRWT and 11 is already INF_20. With the
    // charger on, levels count downwards from zero, so -20 is INF_20 and -21 is INF_40, while -101
    // is out of range and unknown. Meter 0 means no battery only with the charger on; without it,
    // level 95 still gives INF_100.
    const struct {
        bool charger;
        int cmeter;
        int level;
        bool full;
        const char* status;
    } cases[] = {
        {true, 2, 0, false, "CHARGER_ON_BAT_FULL"},       {true, 2, 35, true, "CHARGER_ON_BAT_INF_20"},
        {true, 1, -20, false, "CHARGER_ON_BAT_INF_20"},   {true, 1, -21, false, "CHARGER_ON_BAT_INF_40"},
        {true, 2, -60, false, "CHARGER_ON_BAT_INF_60"},   {true, 2, -80, false, "CHARGER_ON_BAT_INF_80"},
        {true, 1, -100, false, "CHARGER_ON_BAT_INF_100"}, {true, 1, -101, false, "CHARGER_OFF_UNKNOWN_BAT"},
        {true, 0, 50, false, "CHARGER_ON_NO_BAT"},        {true, 0, -50, true, "CHARGER_ON_NO_BAT"},
        {false, 2, 10, false, "CHARGER_OFF_BAT_PRWT"},    {false, 2, 11, false, "CHARGER_OFF_BAT_INF_20"},
        {false, 1, 40, false, "CHARGER_OFF_BAT_INF_40"},  {false, 2, 60, true, "CHARGER_OFF_BAT_INF_60"},
        {false, 2, 80, false, "CHARGER_OFF_BAT_INF_80"},  {false, 2, 81, false, "CHARGER_OFF_BAT_INF_100"},
        {false, 0, 95, false, "CHARGER_OFF_BAT_INF_100"}, {false, 2, -5, false, "CHARGER_OFF_BAT_PRWT"},
    };
    NxAlimentation alimentation(&m_device);
    for (const auto& c : cases) {
        setCharger(c.charger);
        setReading(c.cmeter, c.level, c.full);
        EXPECT_EQ(alimentation.currentBatteryStatus().toStdString(), c.status)
            << "charger " << c.charger << " meter " << c.cmeter << " level " << c.level << " full " << c.full;
    }
}

TEST_F(NxAlimentationTest, AFailedReadingIsUnknownAndKeepsTheLastVoltage)
{
    NxAlimentation alimentation(&m_device);
    EXPECT_EQ(alimentation.getBatteryVoltage(), 0u);
    board().setInt("battery", "fail", 1);
    EXPECT_EQ(alimentation.currentBatteryStatus(), QStringLiteral("CHARGER_OFF_UNKNOWN_BAT"));
    EXPECT_EQ(alimentation.getBatteryVoltage(), 0u);

    board().setInt("battery", "fail", 0);
    alimentation.currentBatteryStatus();
    const uint voltage = NxBatmonitor::simulatedVoltage();
    // A non-zero figure is needed here, or the comparisons could not tell a stored reading from
    // the initial 0.
    ASSERT_NE(voltage, 0u);
    EXPECT_EQ(alimentation.getBatteryVoltage(), voltage);
    // The level moves just before the failure, and the voltage still has to be the one of the last
    // good reading.
    board().setInt("battery", "level", 20);
    board().setInt("battery", "fail", 1);
    alimentation.currentBatteryStatus();
    EXPECT_EQ(alimentation.getBatteryVoltage(), voltage);
}

TEST_F(NxAlimentationTest, AReadSignalsOnlyAChargerChange)
{
    // Set before the object is built, so that the first two looks find no charger change to
    // signal.
    setCharger(false);
    NxAlimentation alimentation(&m_device);
    QSignalSpy spy(&alimentation, &NxAlimentation::batteryStatus);
    alimentation.currentBatteryStatus();
    alimentation.currentBatteryStatus();
    EXPECT_EQ(spy.count(), 0);

    setCharger(true);
    const QString status = alimentation.currentBatteryStatus();
    ASSERT_EQ(spy.count(), 1);
    EXPECT_EQ(spy.at(0).at(0).toString(), status);
    EXPECT_TRUE(status.startsWith(QStringLiteral("CHARGER_ON_"))) << status.toStdString();
    alimentation.currentBatteryStatus();
    EXPECT_EQ(spy.count(), 1);
    // The meter is told about the charger too.
    EXPECT_EQ(board().intValue("battery", "charger_reported", 0), 1);
}

TEST_F(NxAlimentationTest, ElevenFastChecksThenTheSlowPeriodAndEveryCheckSignals)
{
    // Declared before the object under test, so the vector is still there whenever that object
    // restarts the timer.
    std::vector<int> periods;
    auto* timer = new AlimentationTestTimer(&periods);
    setCharger(false);
    NxAlimentation alimentation(&m_device, timer);
    EXPECT_EQ(periods, std::vector<int>{NxAlimentation::c_fastPeriodMs});
    QSignalSpy spy(&alimentation, &NxAlimentation::batteryStatus);
    // Construction has recorded one start with the fast period. Checks 1 to 10 add none, check 11
    // adds the slow period, and check 12 leaves the list at two entries.
    for (int check = 1; check <= 10; ++check)
        timer->fire();
    EXPECT_EQ(periods.size(), 1u);
    EXPECT_EQ(spy.count(), 10);

    timer->fire();
    EXPECT_EQ(periods, (std::vector<int>{NxAlimentation::c_fastPeriodMs, NxAlimentation::c_slowPeriodMs}));
    EXPECT_EQ(spy.count(), 11);

    // A charger plugged between checks is signalled once, by the check.
    setCharger(true);
    timer->fire();
    EXPECT_EQ(periods.size(), 2u);
    ASSERT_EQ(spy.count(), 12);
    EXPECT_TRUE(spy.at(11).at(0).toString().startsWith(QStringLiteral("CHARGER_ON_")));
    EXPECT_EQ(board().intValue("battery", "charger_reported", 0), 1);
}

TEST_F(NxAlimentationTest, ShutdownReachesTheBatteryMonitorOnly)
{
    NxAlimentation alimentation(&m_device);
    QSignalSpy spy(&alimentation, &NxAlimentation::batteryStatus);
    alimentation.prepareForShutdown();
    EXPECT_EQ(board().intValue("battery", "prepared_for_shutdown", 0), 1);
    // Preparing the shutdown is passed to the monitor without a look at the battery being
    // announced.
    EXPECT_EQ(spy.count(), 0);
}

} // namespace
