#pragma once

// Display backlight, 0-100. Kept in the board's "backlight" group ("brightness",
// "enabled"; "fail" 1 makes every call fail).
class NxBacklight {
public:
    NxBacklight();
    ~NxBacklight();

    // 0-100, -1 on failure.
    int getBrightness();
    // -1 above 100.
    int setBrightness(unsigned char value);
    int enableBacklight(bool on);
};
