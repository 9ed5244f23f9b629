/*
 * Reads single fields out of raw capture frames by byte offset. For sample frames,
 * transientFrameBlock first picks the offsets that fit the frame type, phase or neutral, and the
 * readers then compute the address of a slot or role from them. A null frame, a wrong type or an
 * index out of range gives a neutral value (0 or -1) instead of a read. The logging helpers at the
 * end serve the recording classes.
 */
#include "Acquisition/Transient/nxtransientframe.h"

#include "Common/nxlog.h"
#include "FrameRaw/nxframeraw0x.h"
#include "SystemLog/nxsystemloglib.h"
#include "nxsocframelayout.h"

#include <QThread>

#include <algorithm>
#include <cstddef>
#include <cstring>

namespace NxAcquisition {
namespace NxTransientFrame {

namespace {

// The trigger block as the board lays it out: the marker word, then per slot one index per
// role, then the three capture numbers.
struct TransientFrameBlock {
    // Byte offsets from the start of the frame, except roles, which is the number of indexes per
    // slot.
    unsigned marker;
    unsigned words;
    int roles;
    unsigned zeroCrossing;
};

// The readers use the layout's offsets while other code uses the structures' fields; these checks
// stop the build if the two drift apart.
static_assert(offsetof(NxFrameRaw::NxFrameRaw0A, reserved1) == NxSocFrameLayout::PHASE_TRANS_MARKER &&
                  offsetof(NxFrameRaw::NxFrameRaw0A, TransFirstSample) == NxSocFrameLayout::PHASE_TRANS_FIRST &&
                  offsetof(NxFrameRaw::NxFrameRaw0A, VxZeroCrossingSamples) == NxSocFrameLayout::PHASE_ZERO_CROSSING,
              "phase trigger block");
static_assert(offsetof(NxFrameRaw::NxFrameRaw0D, reserved) == NxSocFrameLayout::NEUTRAL_TRANS_MARKER &&
                  offsetof(NxFrameRaw::NxFrameRaw0D, TransFirstSample) == NxSocFrameLayout::NEUTRAL_TRANS_FIRST &&
                  offsetof(NxFrameRaw::NxFrameRaw0D, VxZeroCrossingSamples) == NxSocFrameLayout::NEUTRAL_ZERO_CROSSING,
              "neutral trigger block");
static_assert(NxSocFrameLayout::TRANS_SLOTS == SLOTS, "capture slots");

bool transientFrameBlock(NxFrame const& frame, TransientFrameBlock* block)
{
    using namespace NxFrameRaw;
    using namespace NxSocFrameLayout;
    switch (frame.frameType()) {
    case FRAME_0A:
    case FRAME_0B:
    case FRAME_0C:
        *block = {PHASE_TRANS_MARKER, PHASE_TRANS_FIRST, int(PHASE_ROLES), PHASE_ZERO_CROSSING};
        // The offsets are filled in even for a null frame, so callers must go by the result and
        // not by the block.
        return !frame.isNull();
    case FRAME_0D:
        *block = {NEUTRAL_TRANS_MARKER, NEUTRAL_TRANS_FIRST, int(NEUTRAL_ROLES), NEUTRAL_ZERO_CROSSING};
        return !frame.isNull();
    default:
        return false;
    }
}

template <typename T> T transientFrameRead(NxFrame const& frame, unsigned offset)
{
    T value;
    // Copying the bytes keeps the read valid whatever the alignment of the offset. No bounds are
    // checked here: the caller must have established the frame type.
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
    // The capture numbers come after the indexes of all the slots, so their place depends on the
    // number of roles as well as on the slot.
    return transientFrameRead<int32_t>(
        frame, NxSocFrameLayout::transCaptureNumberAt(block.words, unsigned(block.roles), unsigned(slot)));
}

int32_t triggerIndex(NxFrame const& frame, int slot, int role)
{
    TransientFrameBlock block{};
    // The role is tested after transientFrameBlock because block.roles is 0 until that call fills
    // it. The limit follows the frame type, so a role valid for a phase frame can give -1 on the
    // neutral one.
    if (slot < 0 || slot >= SLOTS || !transientFrameBlock(frame, &block) || role < 0 || role >= block.roles)
        return -1;
    return transientFrameRead<int32_t>(frame, NxSocFrameLayout::transTriggerIndexAt(block.words, unsigned(block.roles),
                                                                                    unsigned(slot), unsigned(role)));
}

uint16_t zeroCrossing(NxFrame const& frame, int role)
{
    TransientFrameBlock block{};
    if (!transientFrameBlock(frame, &block) || role < 0 || role >= block.roles)
        return 0;
    // One 16-bit index per role, back to back: role 2 is read 4 bytes after the first.
    return transientFrameRead<uint16_t>(frame, block.zeroCrossing + 2u * unsigned(role));
}

int surgeCount(NxFrame const& frame)
{
    using namespace NxFrameRaw;
    if (frame.isNull() || (frame.frameType() != FRAME_14 && frame.frameType() != FRAME_15))
        return 0;
    // The upper half of the word is dropped and the rest is signed: 0x00010002 counts 2, 0xFFFF is
    // -1 and becomes 0, and 9 becomes 4.
    const auto count = int16_t(transientFrameRead<uint32_t>(frame, NxSocFrameLayout::SURGE_COUNT));
    return std::clamp<int>(count, 0, 4);
}

uint32_t triggerMask(NxFrame const& frame)
{
    return frame.isNull() || frame.frameType() != NxFrameRaw::FRAME_13 ? 0 : transientFrameRead<uint32_t>(frame, 24);
}

void logError(log4cplus::Logger const& logger, std::string const& line)
{
    // The line is passed as an argument, not as the format, so braces in a path are not taken for
    // placeholders.
    NX_ERROR(logger, "{}", line);
    NxSystemLog::NxSystemLogLib(NxSystemLog::SYSTEM_LOG_ERROR, line);
}

std::string threadId()
{
    return fmt::format("{}", reinterpret_cast<uintptr_t>(QThread::currentThreadId()));
}

} // namespace NxTransientFrame
} // namespace NxAcquisition
