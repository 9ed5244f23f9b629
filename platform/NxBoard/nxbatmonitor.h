#pragma once

#include "nxboardtypes.h"

// Coulomb meter of the battery. The simulated battery ("battery" group: "level" 0-100,
// "present", "cmeter" type, "fail") charges while the mains charger bit of the FPGA key
// register is set: its level is then reported negative, and as 100 with the full flag
// clear once charged. "reported_level" (any signed percent) and "full" (0 or 1), when
// set, replace the level and the full flag of the reading.
class NxBatmonitor {
public:
    NxBatmonitor();
    ~NxBatmonitor();

    // Tells the meter whether the charger is connected.
    int update(bool chargerConnected);
    // 0 none (no battery), 1 BQ2018, 2 BQ34Z100.
    int getCmeterType();
    int getBatteryInfo(cmeter_data* data);
    int prepareForShutdown();

    static unsigned short simulatedVoltage();
};
