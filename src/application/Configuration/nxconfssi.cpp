#include "nxconfssi.h"

namespace NxConf {

bool NxConfSsi::initConfigSsi() { return true; }

} // namespace NxConf
