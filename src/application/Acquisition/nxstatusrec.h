#pragma once

#include <cstdint>

namespace NxAcquisition {

// Status of a recording campaign, kept by its processor.
enum NxStatusRec : int32_t {
    RecWaiting = 0,  // start accepted, waiting for the first frame of the campaign
    RecRunning = 1,  // campaign folder created and start files requested
    RecEnding = 2,   // inrush: a capture is still being closed
    RecStopping = 4, // stop accepted, waiting until nothing is pending
    RecIdle = 5      // no campaign
};

// Errors a campaign processor reports (event sub-mode -1).
enum NxErrorAcq : int32_t {
    ErrorNone = 0,
    ErrorSize = -1,
    ErrorDirectory = -2,
    ErrorOpen = -3,
    ErrorWrite = -4,
    ErrorClose = -5,
    ErrorMoveStart = -6,
    ErrorRemove = -7,
    ErrorBusy = -8,
    ErrorFileSystem = -11,
    ErrorNoCard = -12,
    ErrorMemoryFull = -13 // a campaign file found no room on the card: it stops as full
};

// Status codes of the status events (sub-mode 0).
enum NxAcquisitionStatusCode : int32_t {
    StatusStartAccepted = 0,
    StatusRecordingStarted = 1,
    StatusRecordingStopped = 2,
    StatusCaptureCountReached = 4
};

// File codes of the file-activity events (sub-mode 1).
enum NxFileActivityCode : int32_t { FileFolderCreated = 4, FileWritten = 8 };

// What the measurement object starts and stops on a recording request.
enum NxModeAcqStorage : int32_t {
    MODE_ACQ_STORAGE_ALARM = 0,
    MODE_ACQ_STORAGE_INRUSH = 1,
    MODE_ACQ_STORAGE_MONITOR = 5,
    MODE_ACQ_STORAGE_TRANSIENT = 7,
    MODE_ACQ_STORAGE_TREND = 8
};

} // namespace NxAcquisition
