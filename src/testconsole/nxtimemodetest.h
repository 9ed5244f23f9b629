#pragma once

class NxTime;

namespace NxTestConsole {

class NxConsoleClock;
class NxConsoleInput;

// Restarts the time daemon in each time mode of the application (GPS, NTP server, NTP
// pool, manual), waits for its synchronisation and then synchronises the FPGA time.
class NxTimeModeTest {
public:
    NxTimeModeTest(NxConsoleInput& input, NxConsoleClock& clock);

    void menuTimeModeSimulation();
    // 1 once the daemon is synchronised, 0 when it gave up after retries + 1 periods.
    int waitForTimeSync(NxTime& time, const char* source, int retries, int periodSeconds);

private:
    void gpsMode(NxTime& time);
    void ntpMode(NxTime& time, bool pool);
    void manualMode(NxTime& time);

    NxConsoleInput& m_input;
    NxConsoleClock& m_clock;
};

} // namespace NxTestConsole
