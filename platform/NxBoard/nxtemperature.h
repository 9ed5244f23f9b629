#pragma once

#include "nxboardtypes.h"

// Board temperatures in degrees Celsius: 0 the system-on-module, 1 the analog chain.
// Values from the board's "temperature" group ("som", "analog"); "fail" makes the read fail.
class NxTemperature : public ITemperature {
public:
    NxTemperature();
    ~NxTemperature() override;

    int getTemperature(e_tempdev device, int* celsius) override;
};
