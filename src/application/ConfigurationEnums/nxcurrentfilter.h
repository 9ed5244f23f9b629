/*
 * Declares the selectable current channels and their text wrapper.
 */
#pragma once

#include "ConfigurationEnums/nxenumtools.h"

namespace NxConf {

// Values follow the text table's order, and lastValue() takes its upper limit from that table, not
// from here.
enum CurrentFilter : int32_t {
    CURRENT_FILTER_NONE = 0,
    CURRENT_FILTER_A1 = 1,
    CURRENT_FILTER_A2 = 2,
    CURRENT_FILTER_A3 = 3,
    CURRENT_FILTER_AN = 4
};

// Current channel shown by a current filter.
class NxCurrentFilter : public NxEnumTools<NxCurrentFilter, CurrentFilter> {
public:
    NxCurrentFilter(CurrentFilter value = CURRENT_FILTER_NONE) : NxEnumTools(value) {}

    static NxTextTable const* textTable();
};

} // namespace NxConf

Q_DECLARE_METATYPE(NxConf::NxCurrentFilter)
