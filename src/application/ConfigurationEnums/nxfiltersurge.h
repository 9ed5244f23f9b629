/*
 * Declares the surge channel selections and their text wrapper.
 */
#pragma once

#include "ConfigurationEnums/nxenumtools.h"

namespace NxConf {

// Each value indexes both the stored and the translated texts; FILTER_SURGE_4VE, 3, is the last
// entry.
enum FilterSurge : int32_t {
    FILTER_SURGE_NONE = 0,
    FILTER_SURGE_V1E_V2E_V3E_VNE = 1,
    FILTER_SURGE_3VE_VNE = 2,
    FILTER_SURGE_4VE = 3
};

// Earth-voltage channels watched by the surge capture.
class NxFilterSurge : public NxEnumTools<NxFilterSurge, FilterSurge> {
public:
    NxFilterSurge(FilterSurge value = FILTER_SURGE_NONE) : NxEnumTools(value) {}

    static NxTextTable const* textTable();
    static QString const* displayTable();
};

} // namespace NxConf

