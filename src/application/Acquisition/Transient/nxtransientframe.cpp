#include "Acquisition/Transient/nxtransientframe.h"

#include "Acquisition/FrameRaw/nxframeraw0x.h"
#include "Common/nxlog.h"
#include "SystemLog/nxsystemloglib.h"

#include <QThread>

#include <algorithm>
#include <cstddef>
#include <cstring>

namespace NxAcquisition {
namespace NxTransientFrame {

namespace {

// The trigger block: the marker word just before the first-sample words, then per slot one
// index per role, then the three capture numbers.
struct TransientFrameBlock {
    unsigned marker;
    unsigned words;
    int roles;
};

bool transientFrameBlock(NxFrame const& frame, TransientFrameBlock* block)
{
    using namespace NxFrameRaw;
    switch (frame.frameType()) {
    case FRAME_0A:
    case FRAME_0B:
    case FRAME_0C:
        *block = {unsigned(offsetof(NxFrameRaw0A, reserved1)), unsigned(offsetof(NxFrameRaw0A, TransFirstSample)), 3};
        return !frame.isNull();
    case FRAME_0D:
        *block = {unsigned(offsetof(NxFrameRaw0D, reserved)), unsigned(offsetof(NxFrameRaw0D, TransFirstSample)), 2};
        return !frame.isNull();
    default:
        return false;
    }
}

template <typename T> T transientFrameRead(NxFrame const& frame, unsigned offset)
{
    T value;
    std::memcpy(&value, static_cast<unsigned char const*>(frame.data()) + offset, sizeof value);
    return value;
}

} // namespace

uint16_t number(NxFrame const& frame)
{
    return frame.isNull() ? 0 : transientFrameRead<uint16_t>(frame, 2);
}

uint32_t markerWord(NxFrame const& frame)
{
    TransientFrameBlock block{};
    return transientFrameBlock(frame, &block) ? transientFrameRead<uint32_t>(frame, block.marker) : 0;
}

int32_t captureNumber(NxFrame const& frame, int slot)
{
    TransientFrameBlock block{};
    if (slot < 0 || slot >= SLOTS || !transientFrameBlock(frame, &block))
        return -1;
    return transientFrameRead<int32_t>(frame, block.words + 4u * unsigned(SLOTS * block.roles + slot));
}

int32_t triggerIndex(NxFrame const& frame, int slot, int role)
{
    TransientFrameBlock block{};
    if (slot < 0 || slot >= SLOTS || !transientFrameBlock(frame, &block) || role < 0 || role >= block.roles)
        return -1;
    return transientFrameRead<int32_t>(frame, block.words + 4u * unsigned(slot * block.roles + role));
}

uint16_t zeroCrossing(NxFrame const& frame, int role)
{
    using namespace NxFrameRaw;
    TransientFrameBlock block{};
    if (!transientFrameBlock(frame, &block) || role < 0 || role >= block.roles)
        return 0;
    const unsigned first = frame.frameType() == FRAME_0D ? unsigned(offsetof(NxFrameRaw0D, VxZeroCrossingSamples))
                                                         : unsigned(offsetof(NxFrameRaw0A, VxZeroCrossingSamples));
    return transientFrameRead<uint16_t>(frame, first + 2u * unsigned(role));
}

int surgeCount(NxFrame const& frame)
{
    using namespace NxFrameRaw;
    if (frame.isNull() || (frame.frameType() != FRAME_14 && frame.frameType() != FRAME_15))
        return 0;
    const auto count = int16_t(transientFrameRead<uint32_t>(frame, 24));
    return std::clamp<int>(count, 0, 4);
}

uint32_t triggerMask(NxFrame const& frame)
{
    return frame.isNull() || frame.frameType() != NxFrameRaw::FRAME_13 ? 0 : transientFrameRead<uint32_t>(frame, 24);
}

void logError(log4cplus::Logger const& logger, std::string const& line)
{
    NX_ERROR(logger, "{}", line);
    NxSystemLog::NxSystemLogLib(NxSystemLog::SYSTEM_LOG_ERROR, line);
}

std::string threadId()
{
    return fmt::format("{}", reinterpret_cast<uintptr_t>(QThread::currentThreadId()));
}

} // namespace NxTransientFrame
} // namespace NxAcquisition
