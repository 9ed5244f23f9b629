/*
 * Slides a fixed-length ring of half-cycle values under a running sum, so adding a value costs the
 * same whatever the length. The owning event empties its windows each time it is initialised.
 */
#include "Acquisition/Flagging/nxdisturbancervc.h"

namespace NxAcquisition {

void NxRvcWindow::clear()
{
    mean = 0;
    sum = 0;
    count = 0;
    startMean = 0;
    countdown = 0;
    writePos = length - 1;
    lastSlot = length - 1;
    readPos = 0;
}

bool NxRvcWindow::setLength(uint32_t newLength)
{
    if (newLength == 0 || newLength > capacity)
        return false;
    length = newLength;
    count = 0;
    readPos = 0;
    writePos = length - 1;
    lastSlot = length - 1;
    return true;
}

void NxRvcWindow::add(float value)
{
    const bool full = isFull();
    // In a full ring the slot after writePos is readPos, so the oldest value must leave the sum
    // before it is overwritten below.
    if (full)
        sum -= values[readPos];
    writePos = writePos >= lastSlot ? 0 : writePos + 1;
    values[writePos] = value;
    if (count < length)
        ++count;
    else
        readPos = readPos >= lastSlot ? 0 : readPos + 1;
    sum += value;
    // 50 values of 230 in a window of 100 give 115, so the mean is meaningful once isFull() holds.
    mean = sum / static_cast<float>(length);
}

bool NxRvcWindow::allWithin(float low, float high) const
{
    uint32_t slot = readPos;
    for (uint32_t i = 0; i < count; ++i) {
        const float v = values[slot];
        if (v < low || v > high)
            return false;
        slot = slot >= lastSlot ? 0 : slot + 1;
    }
    return true;
}

NxDisturbanceRvc::NxDisturbanceRvc()
{
    NxDisturbanceRvc::init(type, measureType);
}

void NxDisturbanceRvc::init(NxDisturbanceType kind, NxMeasureType measure)
{
    NxDisturbance::init(kind, measure);
    for (auto& window : windows)
        window.clear();
}

} // namespace NxAcquisition
