#pragma once

// ADC reference and battery voltage, in millivolts.
class NxVoltage {
public:
    NxVoltage();
    ~NxVoltage();

    unsigned short GetAdcVoltageReference();
    int SetAdcVoltageReference(unsigned short millivolts);
    // Follows the simulated battery level (3300 mV empty to 4200 mV full).
    unsigned short GetBatteryVoltage();
};
