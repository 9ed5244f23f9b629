#include "Configuration/Enums/nxphasecount.h"

namespace NxConf {

NxTextTable const* NxPhaseCount::textTable()
{
    return nullptr;
}

} // namespace NxConf
