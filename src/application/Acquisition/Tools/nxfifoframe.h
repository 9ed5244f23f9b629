#pragma once

#include "FrameRaw/nxframe.h"

#include <vector>

namespace NxTools {

// Fixed-capacity ring of the most recent frames, oldest first. Slots share the frames'
// buffers; a slot lets its frame go only when overwritten or with the ring. One thread.
class NxFifoFrame {
public:
    explicit NxFifoFrame(int nbMax);
    ~NxFifoFrame();
    NxFifoFrame(NxFifoFrame const&) = delete;
    NxFifoFrame& operator=(NxFifoFrame const&) = delete;

    // On a full ring the oldest frame is overwritten and the next one becomes the oldest.
    void push(NxAcquisition::NxFrame& frame);
    // The oldest frame; the null frame, nothing changed, when the ring is empty.
    NxAcquisition::NxFrame& pop();

    NxAcquisition::NxFrame& last();
    int indexLast() const;
    NxAcquisition::NxFrame& beforeLast();
    int indexTop() const { return m_read; }
    int indexAfterTop() const;
    NxAcquisition::NxFrame& afterTop();
    // i from 0 to getNbMax() - 1.
    NxAcquisition::NxFrame& getValueAtIndex(int i);
    int getNb() const { return m_count; }
    int getNbMax() const { return m_capacity; }

private:
    static bool isEmptySlot(NxAcquisition::NxFrame const& frame);

    int m_read = 0;
    int m_write = 0;
    std::vector<NxAcquisition::NxFrame> m_slots;
    int m_count = 0;
    int m_capacity;
    NxAcquisition::NxFrame m_null = NxAcquisition::o_g_frameNull;
};

} // namespace NxTools
