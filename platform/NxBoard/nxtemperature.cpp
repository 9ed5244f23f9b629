#include "nxtemperature.h"

#include "nxsimboard.h"

NxTemperature::NxTemperature() = default;
NxTemperature::~NxTemperature() = default;

int NxTemperature::getTemperature(e_tempdev device, int* celsius)
{
    if (!celsius || (device != TEMP_SOM && device != TEMP_ANALOG_CHAIN))
        return -1;
    const char* key = device == TEMP_SOM ? "som" : "analog";
    const std::string text = NxSim::Board::instance().value("temperature", key);
    long long v = device == TEMP_SOM ? 45 : 38;
    if (!text.empty() && !NxSim::parseInt(text, v))
        return -1;
    *celsius = int(v);
    return 0;
}
