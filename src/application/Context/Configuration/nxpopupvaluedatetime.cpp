#include "Context/Configuration/nxpopupvalue.h"

// Date-time and IPv4 values: their pages load none yet, so their keys change nothing.

namespace NxCtx {

void NxPopUpValue::increaseIPv4Addr() {}

void NxPopUpValue::decreaseIPv4Addr() {}

void NxPopUpValue::increaseDateTime() {}

void NxPopUpValue::decreaseDateTime() {}

} // namespace NxCtx
