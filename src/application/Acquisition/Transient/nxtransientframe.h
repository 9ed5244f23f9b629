#pragma once

#include "FrameRaw/nxframe.h"

#include <cstdint>
#include <string>

namespace log4cplus {
class Logger;
}

namespace NxAcquisition {

// The fields of the capture frames that the transient and surge recording reads: the frame
// (or capture) number, the trigger block of a sample frame and the surge count.
namespace NxTransientFrame {

constexpr int SLOTS = 3;
constexpr int SAMPLES_PER_CYCLE = 512;

// Bytes 2 and 3 of every capture frame: the frame number of a sample frame, the capture
// number of "Frame13", "Frame14" and "Frame15".
uint16_t number(NxFrame const& frame);
// Sample frames only (types 0 to 3); 0 for any other type.
uint32_t markerWord(NxFrame const& frame);
// Capture number of a slot, -1 when the slot is empty or the frame is not a sample frame.
int32_t captureNumber(NxFrame const& frame, int slot);
// Trigger sample index of a slot for a role (0 V, 1 A, 2 U; the neutral frame has V and A).
int32_t triggerIndex(NxFrame const& frame, int slot, int role);
// Zero-crossing index of a role.
uint16_t zeroCrossing(NxFrame const& frame, int role);
// The word at byte 24 of "Frame14" and "Frame15", read as a 16-bit count and kept to the
// four surge blocks a frame holds.
int surgeCount(NxFrame const& frame);
// "Frame13": the trigger channel mask.
uint32_t triggerMask(NxFrame const& frame);

// The failures of the transient recording: the line at error level on the class's logger
// and in the system log at level 4.
void logError(log4cplus::Logger const& logger, std::string const& line);
std::string threadId();

} // namespace NxTransientFrame
} // namespace NxAcquisition
