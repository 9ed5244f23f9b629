#pragma once

enum e_eventsoc { EVENT_KEYBOARD = 0, EVENT_HPS_FAILURE = 1, EVENT_FIFO_FULL = 2, EVENT_FIFO_ALERT = 3, EVENT_SENSORS = 4 };

// FPGA registers, SoC event handles and SoC time of the simulated board.
class NxSocManager {
public:
    NxSocManager();
    ~NxSocManager();

    int initSPI();
    static int getSoCRegister(unsigned short reg, unsigned int* value);
    static int setSoCRegister(unsigned short reg, unsigned int value);
    static int getSoCEventHandler(e_eventsoc source);
    static int updateSoCTime(bool flag);
};
