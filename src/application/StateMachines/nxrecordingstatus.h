#pragma once

#include <QMetaType>
#include <cstdint>

namespace NxCtx {

// Status of one recording kind.
enum NxRecordingStatus : int32_t {
    RECORDING_NOT_READY = 0,
    RECORDING_IDLE = 1,
    RECORDING_STANDBY = 2,
    RECORDING_IN_PROGRESS = 3,
    RECORDING_STOPPING = 4
};

// A kind that records, waits for its start or stops runs by its programme as it was taken: of
// its schedule only the end may still move.
constexpr bool scheduleHeld(NxRecordingStatus status)
{
    return status > RECORDING_IDLE;
}

// Status of the energy counting.
enum NxCountingStatus : int32_t {
    COUNTING_NOT_READY = 0,
    COUNTING_IDLE = 1,
    COUNTING_RUNNING = 2,
    COUNTING_PAUSED = 3
};

// 0: no profile operation; any other value is one in progress.
enum NxProfileStatus : int32_t {
    PROFILE_NO_OPERATION = 0,
    PROFILE_SWITCHING = 1,
    PROFILE_DOCUMENT = 3,
    PROFILE_ID_WRITE = 4,
    PROFILE_ID_READ = 5,
    PROFILE_MONITOR_LOAD = 6
};

} // namespace NxCtx

Q_DECLARE_METATYPE(NxCtx::NxRecordingStatus)
Q_DECLARE_METATYPE(NxCtx::NxCountingStatus)
Q_DECLARE_METATYPE(NxCtx::NxProfileStatus)
