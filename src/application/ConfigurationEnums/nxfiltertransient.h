/*
 * Declares the transient channel selections and their text wrapper.
 */
#pragma once

#include "ConfigurationEnums/nxenumtools.h"

namespace NxConf {

// A value names a whole selection and is not a bit mask: 3 is "4V", not a union of 1 and 2, so
// values must not be combined with OR.
enum FilterTransient : int32_t {
    FILTER_TRANSIENT_NONE = 0,
    FILTER_TRANSIENT_V1V2V3VN = 1,
    FILTER_TRANSIENT_3V_VN = 2,
    FILTER_TRANSIENT_4V = 3,
    FILTER_TRANSIENT_U1U2U3 = 4,
    FILTER_TRANSIENT_3U = 5,
    FILTER_TRANSIENT_A1A2A3AN = 6,
    FILTER_TRANSIENT_3A_AN = 7,
    FILTER_TRANSIENT_4A = 8
};

// Channels watched by the transient capture.
class NxFilterTransient : public NxEnumTools<NxFilterTransient, FilterTransient> {
public:
    NxFilterTransient(FilterTransient value = FILTER_TRANSIENT_NONE) : NxEnumTools(value) {}

    static NxTextTable const* textTable();
};

} // namespace NxConf

