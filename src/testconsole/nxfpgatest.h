#pragma once

namespace NxTestConsole {

class NxConsoleClock;

// The FPGA side of the board: version registers and time synchronisation, flashing of
// the configuration over SPI, and the frame loop of the acquisition driver.
class NxFpgaTest {
public:
    explicit NxFpgaTest(NxConsoleClock& clock);

    void testFpgaRegisters();
    void menuFlashFpga();
    // Endless on the instrument: it takes the acquisition driver for itself.
    void testSocAcquisition();

    // Up to 30 tries of the FPGA time update; a failed try prints its line, all of them
    // failing the closing one. Gives whether the FPGA time was synchronised.
    static bool synchronizeFpgaTime(bool fromNtp, bool announceSuccess);

private:
    NxConsoleClock& m_clock;
};

} // namespace NxTestConsole
