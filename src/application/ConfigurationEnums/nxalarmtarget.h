#pragma once

#include "ConfigurationEnums/nxenumtools.h"

namespace NxConf {

enum AlarmTarget : int32_t {
    ALARM_TARGET_NONE = 0,
    ALARM_TARGET_3L = 1,
    ALARM_TARGET_4L = 2,
    ALARM_TARGET_N = 3,
    ALARM_TARGET_S = 4,
    ALARM_TARGET_EMPTY = 5
};

// Channel group an alarm watches; the trailing empty entry stands for none.
class NxAlarmTarget : public NxEnumTools<NxAlarmTarget, AlarmTarget> {
public:
    NxAlarmTarget(AlarmTarget value = ALARM_TARGET_NONE) : NxEnumTools(value) {}

    static NxTextTable const* textTable();
    static QString const* displayTable();
};

} // namespace NxConf

