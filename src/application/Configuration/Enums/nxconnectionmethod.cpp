#include "Configuration/Enums/nxconnectionmethod.h"

namespace NxConf {

NxTextTable const* NxConnectionMethod::textTable()
{
    return nullptr;
}

} // namespace NxConf
