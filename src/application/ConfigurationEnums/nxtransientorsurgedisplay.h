#pragma once

#include "ConfigurationEnums/nxenumtools.h"

namespace NxConf {

enum TransientOrSurgeDisplay : int32_t {
    TRANSIENT_OR_SURGE_DISPLAY_NONE = 0
};

// Transient or surge view; only the empty entry has a text.
class NxTransientOrSurgeDisplay : public NxEnumTools<NxTransientOrSurgeDisplay, TransientOrSurgeDisplay> {
public:
    NxTransientOrSurgeDisplay(TransientOrSurgeDisplay value = TRANSIENT_OR_SURGE_DISPLAY_NONE) : NxEnumTools(value) {}

    static NxTextTable const* textTable();
};

} // namespace NxConf

