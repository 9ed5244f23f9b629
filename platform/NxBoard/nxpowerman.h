#pragma once

enum e_rebootmode { REBOOT_NORMAL = 0 };

// Power of the board. On the simulated board, shutdown and reboot are recorded in
// the board's state folder; the host is never touched.
class NxPowerman {
public:
    NxPowerman();
    ~NxPowerman();

    int startup();
    int getStartupType();
    int shutdown();
    int reboot(e_rebootmode mode);
};
