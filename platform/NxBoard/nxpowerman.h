#pragma once

#include "nxboardtypes.h"

// Power of the board. On the simulated board, start-up, shutdown and reboot are
// recorded in the board's "power" group; the host is never touched.
class NxPowerman : public IPowerman {
public:
    NxPowerman();
    ~NxPowerman() override;

    int startup() override;
    // 0 automatic (the instrument stays in its battery-charging mode), 1 by the user.
    int getStartupType() override;
    int shutdown() override;
    // Mode 0 normal, 1 recovery; -1 for any other mode.
    int reboot(e_rebootmode mode) override;
    int setAckWatchdog() override;
    int wifiPower(bool on) override;
    int wifiSoftReset() override;
    int wifiHardReset() override;
};
