#pragma once

#include <linux/pps.h>

// The 1PPS input. Pulses come every second ("pps/period_ms") while the board's GNSS
// receiver has a valid fix.
class NxPPS {
public:
    NxPPS();
    ~NxPPS();

    // Negative when the board has no PPS device ("pps/present" 0) or its set-up fails
    // ("pps/fail_init" 1: the pulses still come).
    int initDevice();
    // Waits for the next pulse; negative when none comes within two periods.
    int getSignal();
    int getSignalTimeStamp(pps_fdata* data);

private:
    long long m_assertNs = 0;
    unsigned m_sequence = 0;
};
