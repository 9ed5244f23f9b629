#pragma once

#include <cstdint>

namespace NxAcquisition {

// Status of a recording campaign as its worker reports it.
enum NxStatusRec : int32_t {
    STATUS_REC_NONE = 0,
    STATUS_REC_IDLE = 1,
    STATUS_REC_STANDBY = 2,
    STATUS_REC_IN_PROGRESS = 3,
    STATUS_REC_STOPPING = 4,
    STATUS_REC_STOPPED = 5
};

// What the measurement object starts and stops on a recording request.
enum NxModeAcqStorage : int32_t {
    MODE_ACQ_STORAGE_ALARM = 0,
    MODE_ACQ_STORAGE_INRUSH = 1,
    MODE_ACQ_STORAGE_MONITOR = 5,
    MODE_ACQ_STORAGE_TRANSIENT = 7,
    MODE_ACQ_STORAGE_TREND = 8
};

} // namespace NxAcquisition
