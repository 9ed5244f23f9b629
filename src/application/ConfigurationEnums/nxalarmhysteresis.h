#pragma once

#include "ConfigurationEnums/nxenumtools.h"

namespace NxConf {

enum AlarmHysteresis : int32_t {
    ALARM_HYSTERESIS_NONE = 0,
    ALARM_HYSTERESIS_1 = 1,
    ALARM_HYSTERESIS_2 = 2,
    ALARM_HYSTERESIS_5 = 3,
    ALARM_HYSTERESIS_10 = 4
};

// Hysteresis of an alarm threshold.
class NxAlarmHysteresis : public NxEnumTools<NxAlarmHysteresis, AlarmHysteresis> {
public:
    NxAlarmHysteresis(AlarmHysteresis value = ALARM_HYSTERESIS_NONE) : NxEnumTools(value) {}

    static NxTextTable const* textTable();
};

} // namespace NxConf

