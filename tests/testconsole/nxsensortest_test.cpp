// Ambient light, voltages, temperatures and the battery monitor on the simulated board.
#include "nxconsoletestsupport.h"
#include "testconsole/nxsensortest.h"

#include "nxals.h"
#include "nxsimboard.h"

using namespace NxConsoleTest;
using NxTestConsole::NxConsoleInput;
using NxTestConsole::NxSensorTest;

namespace {

class SensorTests : public ConsoleTest {
protected:
    QStringList sensor(const QByteArray& input, void (NxSensorTest::*test)())
    {
        return run(input, [this, test](NxConsoleInput& in) { (NxSensorTest(in, m_clock).*test)(); });
    }
};

TEST_F(SensorTests, AmbientLightWithoutChangeEndsAfterFifteenTimeOuts)
{
    NxSim::board().setValue("als", "lux", "100");
    const QStringList out = sensor("", &NxSensorTest::testAmbientLight);
    EXPECT_EQ(out, (QStringList{"This test displays luminosity variations for 30 seconds:", "Lux value =  100"}));
    EXPECT_EQ(m_clock.m_polls, 15);
    // Armed around the light: 150 and 50 lux.
    NxAls als;
    EXPECT_EQ(NxSim::board().intValue("als", "upper", -1), als.convLuxInExponentMantissaByte(150));
    EXPECT_EQ(NxSim::board().intValue("als", "lower", -1), als.convLuxInExponentMantissaByte(50));
    EXPECT_EQ(NxSim::board().intValue("als", "irq_enabled", 0), 1);
}

TEST_F(SensorTests, AnInterruptionPrintsTheNewLightAndArmsAroundIt)
{
    NxSim::board().setValue("als", "lux", "100");
    m_clock.m_pollHook = [this](pollfd* fds, nfds_t n, int timeoutMs) {
        if (m_clock.m_polls == 1) {
            NxSim::setAmbientLight(400);
            return ::poll(fds, n, timeoutMs); // the event crosses the board in real time
        }
        return ::poll(fds, n, 0);
    };
    const QStringList out = sensor("", &NxSensorTest::testAmbientLight);
    EXPECT_EQ(out, (QStringList{"This test displays luminosity variations for 30 seconds:", "Lux value =  100",
                                "Interruption: new lux value =  400"}));
    // 1 for the interruption, then fifteen time-outs of 2 until 30 is passed.
    EXPECT_EQ(m_clock.m_polls, 16);
    NxAls als;
    EXPECT_EQ(NxSim::board().intValue("als", "upper", -1), als.convLuxInExponentMantissaByte(600));
    EXPECT_EQ(NxSim::board().intValue("als", "lower", -1), als.convLuxInExponentMantissaByte(200));
}

TEST_F(SensorTests, VoltageTestLeavesTheReferenceAt3300)
{
    NxSim::board().setInt("voltage", "adc_reference", 2500);
    const QStringList out = sensor("", &NxSensorTest::testBatteryVoltage);
    ASSERT_EQ(out.count(), 3);
    EXPECT_EQ(out.at(0), "Default ADC voltage reference is  2500 mV");
    EXPECT_EQ(out.at(1), "Setting ADC voltage reference to 3.3V ...");
    EXPECT_TRUE(out.at(2).startsWith("SoM voltage is  ")) << out.at(2).toStdString();
    EXPECT_TRUE(out.at(2).endsWith(" mV"));
    EXPECT_EQ(NxSim::board().intValue("voltage", "adc_reference", 0), 3300);
}

TEST_F(SensorTests, TemperaturesEachReadAlone)
{
    struct Case {
        const char* som;
        const char* analog;
        QStringList lines;
    };
    const Case cases[] = {
        {"41", "-3", {"SoM temperature is : 41 Celsius\n", "Analog Chain temperature is : -3 Celsius\n"}},
        {"fail", "30", {"Failed to get SoM chain temperature !\n", "Analog Chain temperature is : 30 Celsius\n"}},
        {"20", "fail", {"SoM temperature is : 20 Celsius\n", "Failed to get analog chain temperature !"}},
    };
    for (const Case& c : cases) {
        NxSim::board().setValue("temperature", "som", c.som);
        NxSim::board().setValue("temperature", "analog", c.analog);
        EXPECT_EQ(sensor("", &NxSensorTest::testTemperatures), c.lines) << c.som << " " << c.analog;
    }
}

TEST_F(SensorTests, BatteryMonitorOneReadingPerRun)
{
    NxSim::board().setInt("battery", "cmeter", 1);
    NxSim::board().setInt("battery", "level", 40);
    NxSim::board().setInt("battery", "temperature", 27);
    QStringList out = results(sensor("z\n\nb\n", &NxSensorTest::menuBatteryMonitor));
    ASSERT_EQ(out.count(), 7);
    EXPECT_EQ(out.at(0), "BQ2018");
    EXPECT_EQ(out.at(1), "Battery is not full");
    EXPECT_EQ(out.at(2), "Battery is not empty");
    EXPECT_EQ(out.at(3), "Battery level is  40");
    EXPECT_TRUE(out.at(4).startsWith("Battery voltage is  "));
    EXPECT_TRUE(out.at(5).startsWith("Battery current is  "));
    EXPECT_EQ(out.at(6), "Battery temperature is  27");
    EXPECT_EQ(results(sensor("a\n", &NxSensorTest::menuBatteryMonitor)).count(), 7);
    // The menu asked until a choice comes: three times for "z", an empty line and "b".
    EXPECT_EQ(sensor("z\n\nb\n", &NxSensorTest::menuBatteryMonitor).count(), 3 + 7);
    EXPECT_EQ(sensor("x\n", &NxSensorTest::menuBatteryMonitor).count(), 1);
    NxSim::board().setInt("battery", "present", 0);
    out = results(sensor("b\n", &NxSensorTest::menuBatteryMonitor));
    ASSERT_EQ(out.count(), 7);
    EXPECT_EQ(out.at(0), "NO CMETER");
}

} // namespace
