/*
 * Stores frames in a ring: m_write marks the slot to fill next, m_read the oldest frame and
 * m_count how many are held. push and pop move these marks modulo the capacity; the peeking
 * methods leave them alone. Frames are handed out by reference, so a later push can change what a
 * caller holds.
 */
#include "Acquisition/Tools/nxfifoframe.h"

#include <algorithm>

namespace NxTools {

// m_slots is declared before m_capacity and so is built first, which is why it clamps the size
// itself.
NxFifoFrame::NxFifoFrame(int nbMax)
    : m_slots(std::size_t(std::max(nbMax, 1)), NxAcquisition::o_g_frameNull), m_capacity(std::max(nbMax, 1))
{
}

NxFifoFrame::~NxFifoFrame() = default;

bool NxFifoFrame::isEmptySlot(NxAcquisition::NxFrame const& frame)
{
    return frame.frameType() == NxFrameRaw::FRAME_NONE || frame.isNull();
}

void NxFifoFrame::push(NxAcquisition::NxFrame& frame)
{
    m_slots[std::size_t(m_write)] = frame;
    if (m_count < m_capacity)
        ++m_count;
    else if (m_write == m_read)
        // The oldest frame was just overwritten: the next one is now the oldest, so the
        // ring keeps its order instead of handing out the newest frame first.
        m_read = (m_read + 1) % m_capacity;
    m_write = (m_write + 1) % m_capacity;
}

NxAcquisition::NxFrame& NxFifoFrame::pop()
{
    NxAcquisition::NxFrame& top = m_slots[std::size_t(m_read)];
    if (isEmptySlot(top) || m_count == 0) {
        m_null = NxAcquisition::o_g_frameNull;
        return m_null;
    }
    // The slot keeps its frame, so the returned reference holds it until push reaches this slot
    // again.
    m_read = (m_read + 1) % m_capacity;
    --m_count;
    return top;
}

int NxFifoFrame::indexLast() const
{
    return m_write == 0 ? m_capacity - 1 : m_write - 1;
}

NxAcquisition::NxFrame& NxFifoFrame::last()
{
    return m_slots[std::size_t(indexLast())];
}

NxAcquisition::NxFrame& NxFifoFrame::beforeLast()
{
    // Adding twice the capacity keeps the dividend from going negative: capacity 5 with m_write 0
    // gives 8 % 5 = 3.
    const int index = (m_write - 2 + 2 * m_capacity) % m_capacity;
    return m_slots[std::size_t(index)];
}

int NxFifoFrame::indexAfterTop() const
{
    return (m_read + 1) % m_capacity;
}

NxAcquisition::NxFrame& NxFifoFrame::afterTop()
{
    return m_slots[std::size_t(indexAfterTop())];
}

NxAcquisition::NxFrame& NxFifoFrame::getValueAtIndex(int i)
{
    if (i < 0 || i >= m_capacity) {
        m_null = NxAcquisition::o_g_frameNull;
        return m_null;
    }
    return m_slots[std::size_t(i)];
}

} // namespace NxTools
