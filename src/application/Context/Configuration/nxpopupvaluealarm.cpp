#include "Context/Configuration/nxpopupvalue.h"

// Alarm definitions: the alarm pages load none yet, so their keys change nothing.

namespace NxCtx {

void NxPopUpValue::increaseAlarm() {}

void NxPopUpValue::decreaseAlarm() {}

} // namespace NxCtx
