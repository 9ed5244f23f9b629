#pragma once

#include "Common/nxtimestamp.h"

#include <QLatin1String>

namespace NxAcquisition {

// Class-A voltage-event log: its folder (the monitoring reader looks for the same name),
// its file extension and the descriptions of the forced-end flags.
inline const QLatin1String o_g_defaultNameClasseALog("Class-A_Events");
inline const QLatin1String o_g_extLogClasseA(".class");
inline const QLatin1String INFO_FORCE_END_DISTURBANCE("if yes the end of distrubance was forced");
inline const QLatin1String INFO_FORCE_END_DISTURBANCE_VOICE("if yes the end of distrubance of channel was forced");

// Time kept before the trigger of an inrush capture: 100 ms.
inline constexpr Nx::NxTimeSpec Nx_INRUSH_DEFAULT_PRETRIG{0, 100000000};

} // namespace NxAcquisition
