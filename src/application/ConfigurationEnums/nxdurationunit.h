/*
 * Declares the duration units and their text wrapper.
 */
#pragma once

#include "ConfigurationEnums/nxenumtools.h"

namespace NxConf {

// The values are table positions, not factors: DURATION_UNIT_MINUTE is 3, so converting a duration
// needs a separate mapping to seconds.
enum DurationUnit : int32_t {
    DURATION_UNIT_NONE = 0,
    DURATION_UNIT_CENTISECOND = 1,
    DURATION_UNIT_SECOND = 2,
    DURATION_UNIT_MINUTE = 3,
    DURATION_UNIT_HOUR = 4,
    DURATION_UNIT_DAY = 5
};

// Unit of a duration setting.
class NxDurationUnit : public NxEnumTools<NxDurationUnit, DurationUnit> {
public:
    NxDurationUnit(DurationUnit value = DURATION_UNIT_NONE) : NxEnumTools(value) {}

    static NxTextTable const* textTable();
    static QString const* displayTable();
};

} // namespace NxConf

Q_DECLARE_METATYPE(NxConf::NxDurationUnit)
