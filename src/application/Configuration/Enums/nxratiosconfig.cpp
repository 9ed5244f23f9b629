#include "Configuration/Enums/nxratiosconfig.h"

namespace NxConf {

NxTextTable const* NxRatiosConfig::textTable()
{
    return nullptr;
}

} // namespace NxConf
