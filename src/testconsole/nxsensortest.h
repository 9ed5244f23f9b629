#pragma once

namespace NxTestConsole {

class NxConsoleClock;
class NxConsoleInput;

// The measuring devices of the main board: ambient light with its threshold interrupt,
// ADC reference and battery voltage, temperatures and the battery monitor.
class NxSensorTest {
public:
    NxSensorTest(NxConsoleInput& input, NxConsoleClock& clock);

    void testAmbientLight();
    void testBatteryVoltage();
    void testTemperatures();
    void menuBatteryMonitor();

private:
    NxConsoleInput& m_input;
    NxConsoleClock& m_clock;
};

} // namespace NxTestConsole
