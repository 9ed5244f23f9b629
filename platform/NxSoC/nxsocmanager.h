#pragma once

// SoC event sources; each has one pollable handle (see getSoCEventHandler).
enum e_eventsoc : int {
    EVENT_KEYBOARD = 0,
    EVENT_HPS_FAILURE = 1,
    EVENT_FIFO_FULL = 2,
    EVENT_FIFO_ALERT = 3,
    EVENT_SENSORS = 4
};

// FPGA registers, SoC event handles and SoC time of the simulated board. Any number of
// objects may live at once, in any thread or process: they all reach the one register
// file of the board.
class NxSocManager {
public:
    NxSocManager();
    ~NxSocManager();

    // 0; -1 when the board's register file cannot be opened.
    int initSPI();
    // 0 with the register's value stored through the pointer (when not null); -1 on failure.
    static int getSoCRegister(unsigned short reg, unsigned int* value);
    // 0 when written; -1 on failure.
    static int setSoCRegister(unsigned short reg, unsigned int value);
    // A descriptor that reports POLLPRI when the source fires and gives 2 bytes per read of
    // a pending event (reads never block). The same descriptor for the life of the
    // process; -1 for an unknown source.
    static int getSoCEventHandler(e_eventsoc source);
    // Copies the board's system time into the FPGA clock; 0 when done. The flag (whether
    // the time comes from NTP) changes nothing on the simulated board.
    static int updateSoCTime(bool fromNtp);
};
