#pragma once

#include "Acquisition/Flagging/nxdisturbance.h"
#include "Common/nxtimestamp.h"

#include <array>
#include <cstdint>

namespace NxAcquisition {

// One second of a channel's half-cycle values, slid one value at a time. The values are
// held by value so that copies of an event never share them.
struct NxRvcWindow {
    static constexpr uint32_t CAPACITY = 120;

    // sum / length, not / count.
    float mean = 0;
    float sum = 0;
    std::array<float, CAPACITY> values{};
    uint32_t capacity = CAPACITY;
    // 100 at 50 Hz, 120 at 60 Hz.
    uint32_t length = CAPACITY;
    uint32_t lastSlot = CAPACITY - 1;
    // Slot of the newest value; the first write goes to slot 0.
    uint32_t writePos = CAPACITY - 1;
    // Slot of the oldest value.
    uint32_t readPos = 0;
    uint32_t count = 0;
    // Mean just before the rapid voltage change started.
    float startMean = 0;
    float min = 0;
    float max = 0;
    // Last half-cycle processed while the change runs.
    Nx::NxTimeSpec lastTime;
    // Half-cycles left before the steady-state test begins.
    int32_t countdown = 0;

    // Empty, same length.
    void clear();
    // Empty with a new length; refused (false) above the capacity.
    bool setLength(uint32_t newLength);
    bool isFull() const { return count == length; }
    // Slides the window by one value and updates the mean.
    void add(float value);
    // Every held value within [low, high].
    bool allWithin(float low, float high) const;
};

// Rapid voltage change: the event with a window per channel.
class NxDisturbanceRvc : public NxDisturbance {
public:
    NxDisturbanceRvc();

    // Also empties every window (their lengths, extremes and last times stay).
    void init(NxDisturbanceType kind, NxMeasureType measure) override;

    std::array<NxRvcWindow, VOICE_COUNT> windows;
};

} // namespace NxAcquisition
