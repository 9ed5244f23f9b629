/*
 * Returns a null text table, since ratio modes have no texts.
 */
#include "ConfigurationEnums/nxratiosconfig.h"

namespace NxConf {

NxTextTable const* NxRatiosConfig::textTable()
{
    return nullptr;
}

} // namespace NxConf
