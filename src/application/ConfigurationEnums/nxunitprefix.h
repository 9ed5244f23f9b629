/*
 * Declares the decimal prefixes from nano to exa and their wrapper class.
 */
#pragma once

#include "ConfigurationEnums/nxenumtools.h"

namespace NxConf {

// From 1 upward each step is a factor of 1000, with no scaling at 4: the power of ten is 3 *
// (value - 4), so NANO gives -9.
enum UnitPrefix : int32_t {
    UNIT_PREFIX_NONE = 0,
    UNIT_PREFIX_NANO = 1,
    UNIT_PREFIX_MICRO = 2,
    UNIT_PREFIX_MILLI = 3,
    UNIT_PREFIX_UNIT = 4,
    UNIT_PREFIX_KILO = 5,
    UNIT_PREFIX_MEGA = 6,
    UNIT_PREFIX_GIGA = 7,
    UNIT_PREFIX_TERA = 8,
    UNIT_PREFIX_PETA = 9,
    UNIT_PREFIX_EXA = 10
};

// Decimal prefix of a unit; " " means no prefix.
class NxUnitPrefix : public NxEnumTools<NxUnitPrefix, UnitPrefix> {
public:
    NxUnitPrefix(UnitPrefix value = UNIT_PREFIX_NONE) : NxEnumTools(value) {}

    static NxTextTable const* textTable();
};

} // namespace NxConf

