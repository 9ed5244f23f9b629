#pragma once

#include "nxboardtypes.h"

// Ambient-light sensor. The illuminance is the board's "als/lux"; thresholds are one
// byte each, a 4-bit exponent over a 4-bit mantissa (lux = mantissa * 2^exponent).
// While the interrupt is enabled, a light outside [lower, upper] raises the interrupt
// descriptor (POLLPRI, 2 bytes per read) and marks it pending until interruptRead.
// "als/fail" 1 makes every call fail, "als/fail_read" 1 only the readings.
class NxAls : public IAls {
public:
    NxAls();
    ~NxAls() override;

    int init() override;
    int readLux(float* lux) override;
    unsigned char convLuxInExponentMantissaByte(float lux) override;
    int setThresholds(unsigned char upper, unsigned char lower) override;
    int setThresholdsTimer(unsigned char timer) override;
    int interruptEnable(bool on) override;
    // -2 on failure.
    int getinterruptHandler() override;
    int interruptRead(bool* pending) override;

    static float luxOfByte(unsigned char encoded);
};

namespace NxSim {
// Changes the ambient light of the board and raises the sensor interrupt when the
// new value leaves the armed window.
void setAmbientLight(float lux);
} // namespace NxSim
