#pragma once

#include "ConfigurationEnums/nxenumtools.h"

namespace NxConf {

enum FilterTransientCaptureData : int32_t {
    FILTER_CAPTURE_NONE = 0
};

// Channels kept by a transient capture; no texts.
class NxFilterTransientCaptureData : public NxEnumTools<NxFilterTransientCaptureData, FilterTransientCaptureData> {
public:
    NxFilterTransientCaptureData(FilterTransientCaptureData value = FILTER_CAPTURE_NONE) : NxEnumTools(value) {}

    static NxTextTable const* textTable();
};

} // namespace NxConf

