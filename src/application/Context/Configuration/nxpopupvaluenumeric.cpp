#include "Context/Configuration/nxpopupvalue.h"

// Numbers, decimals, ratios, thresholds, durations, harmonic orders and signalling points: no
// page loads one yet, so their keys change nothing.

namespace NxCtx {

void NxPopUpValue::increaseDuration() {}

void NxPopUpValue::decreaseDuration() {}

void NxPopUpValue::increaseNumber() {}

void NxPopUpValue::decreaseNumber() {}

void NxPopUpValue::increaseFloat() {}

void NxPopUpValue::decreaseFloat() {}

void NxPopUpValue::increaseVoltageRatio() {}

void NxPopUpValue::decreaseVoltageRatio() {}

void NxPopUpValue::increaseCurrentRatio() {}

void NxPopUpValue::decreaseCurrentRatio() {}

void NxPopUpValue::increaseCurrentThreshold() {}

void NxPopUpValue::decreaseCurrentThreshold() {}

void NxPopUpValue::increaseHarmonicOrder() {}

void NxPopUpValue::decreaseHarmonicOrder() {}

void NxPopUpValue::increaseMsv(bool wrap)
{
    Q_UNUSED(wrap)
}

void NxPopUpValue::decreaseMsv() {}

} // namespace NxCtx
