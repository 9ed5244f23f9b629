/*
 * Gives phase counts no text table by returning a null pointer.
 */
#include "ConfigurationEnums/nxphasecount.h"

namespace NxConf {

NxTextTable const* NxPhaseCount::textTable()
{
    return nullptr;
}

} // namespace NxConf
