#pragma once

#include <cstdint>

namespace NxAcquisition {

// An alarm that started, copied whole into the alarm event.
struct NxAlarmTarget {
    uint8_t alarmNumber = 0;
};

} // namespace NxAcquisition
