/*
 * Provides no text table, so lastValue() is 0 and availableTexts() is empty.
 */
#include "ConfigurationEnums/nxfiltertransientcapturedata.h"

namespace NxConf {

NxTextTable const* NxFilterTransientCaptureData::textTable()
{
    return nullptr;
}

} // namespace NxConf
