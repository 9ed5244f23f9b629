#pragma once

#include "ConfigurationEnums/nxenumtools.h"

namespace NxConf {

enum AlarmComparatorType : int32_t {
    ALARM_COMPARATOR_NONE = 0,
    ALARM_COMPARATOR_LOWER = 1,
    ALARM_COMPARATOR_GREATER = 2
};

// Direction in which an alarm threshold is crossed.
class NxAlarmComparatorType : public NxEnumTools<NxAlarmComparatorType, AlarmComparatorType> {
public:
    NxAlarmComparatorType(AlarmComparatorType value = ALARM_COMPARATOR_NONE) : NxEnumTools(value) {}

    static NxTextTable const* textTable();
};

} // namespace NxConf

