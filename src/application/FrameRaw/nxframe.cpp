/*
 * Implements the shared handle on a frame's buffer, including the deleter that frees nothing.
 */
#include "FrameRaw/nxframe.h"

namespace NxAcquisition {

const NxFrame o_g_frameNull(NxFrameRaw::FRAME_NONE, nullptr, &NxFrame::nofree);

// An empty deleter is replaced by nofree, as calling an empty std::function on release would
// throw.
NxFrame::NxFrame(NxFrameRaw::NxFrameType type, void* data, std::function<void(void*)> deleter)
    : m_frameType(type), m_data(data, deleter ? std::move(deleter) : std::function<void(void*)>(&NxFrame::nofree))
{
}

NxFrame::~NxFrame() = default;

void NxFrame::swap(NxFrame& other)
{
    std::swap(m_frameType, other.m_frameType);
    m_data.swap(other.m_data);
}

void NxFrame::nofree(void* data)
{
    (void)data;
}

} // namespace NxAcquisition
