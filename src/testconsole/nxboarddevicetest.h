#pragma once

namespace NxTestConsole {

class NxConsoleClock;
class NxConsoleInput;

// Tests the operator checks by eye or by the board's reaction: backlight, front-panel
// LEDs and the power manager.
class NxBoardDeviceTest {
public:
    NxBoardDeviceTest(NxConsoleInput& input, NxConsoleClock& clock);

    void menuBacklight();
    void testFpgaLeds();
    void menuPowerManager();

private:
    NxConsoleInput& m_input;
    NxConsoleClock& m_clock;
};

} // namespace NxTestConsole
