/*
 * Provides no text table, so toText() returns null and fromText() fails.
 */
#include "ConfigurationEnums/nxconnectionmethod.h"

namespace NxConf {

NxTextTable const* NxConnectionMethod::textTable()
{
    return nullptr;
}

} // namespace NxConf
