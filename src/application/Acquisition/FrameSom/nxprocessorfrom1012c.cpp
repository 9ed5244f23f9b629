/*
 * Folds each accepted 10/12-cycle frame into one live record and pushes it with the raw frame
 * attached. Two inherited reset flags decide separately, for harmonics and for signalling, whether
 * a frame seeds the extremes or widens them. The remaining methods are thin adapters that pass the
 * frame's values and the record's value block to the shared base-class helpers.
 */
#include "Acquisition/FrameSom/nxprocessorfrom1012c.h"

#include "Common/nxlog.h"
#include "FrameRaw/nxframeraw1a.h"

namespace NxAcquisition {

namespace {
const auto processorFrom1012CLogger = NX_LOGGER("NxProcessorFrom1012C");
}

NxProcessorFrom1012C::NxProcessorFrom1012C(NxProcessorSrcBase* source)
    : NxProcessorFromCycle(source), m_som(FRAME_SOM_1012_CYCLES, &m_record, &NxFrameSom::nofreeSom)
{
    setProcessorName("NxProcessorFrom1012C");
}

NxProcessorFrom1012C::~NxProcessorFrom1012C() = default;

bool NxProcessorFrom1012C::process(NxFrame& frame)
{
    emitUseFrame(frame);
    if (frame.frameType() != NxFrameRaw::FRAME_1A) {
        // A rejected frame leaves the record and any pending reset untouched, so the reset waits
        // for the next valid frame.
        emitUnuseFrame(frame);
        logInvalidFrameType(processorFrom1012CLogger, frame.frameType());
        return false;
    }
    m_som = frame;
    NxFrameRaw::NxFrameRaw1a const& raw = frame.convertTo<NxFrameRaw::NxFrameRaw1a>();
    if (m_resetHarm) {
        initFrame1012CyclesHarm(raw);
        // Dropped once the seeding is done, so one reset affects one frame and the following ones
        // take the min/max branch.
        m_resetHarm = false;
    } else {
        minMaxFrame1012CyclesHarm(raw);
    }
    if (m_resetHarmMsv) {
        initFrame1012CyclesMainSignaling(raw);
        m_resetHarmMsv = false;
    } else {
        minMaxFrame1012CyclesMainSignaling(raw);
    }
    // Time and header are set before the push, so receivers see them together with the values just
    // folded from the same frame.
    setUtc(raw);
    setHeader(raw);
    push(m_som);
    emitUnuseFrame(frame);
    return true;
}

// Seeds both groups but leaves the reset flags alone; a flag still set makes process seed again.
void NxProcessorFrom1012C::initFrame1012Cycles(NxFrameRaw::NxFrameRaw1a const& frame)
{
    initFrame1012CyclesHarm(frame);
    initFrame1012CyclesMainSignaling(frame);
}

void NxProcessorFrom1012C::minMaxFrame1012Cycles(NxFrameRaw::NxFrameRaw1a const& frame)
{
    minMaxFrame1012CyclesHarm(frame);
    minMaxFrame1012CyclesMainSignaling(frame);
}

void NxProcessorFrom1012C::initFrame1012CyclesHarm(NxFrameRaw::NxFrameRaw1a const& frame)
{
    initCycleHarm(frame.values, &m_record.values);
}

void NxProcessorFrom1012C::minMaxFrame1012CyclesHarm(NxFrameRaw::NxFrameRaw1a const& frame)
{
    minMaxCycleHarm(frame.values, &m_record.values);
}

void NxProcessorFrom1012C::initFrame1012CyclesMainSignaling(NxFrameRaw::NxFrameRaw1a const& frame)
{
    initCycleSignaling(frame.values, &m_record.values);
}

void NxProcessorFrom1012C::minMaxFrame1012CyclesMainSignaling(NxFrameRaw::NxFrameRaw1a const& frame)
{
    minMaxCycleSignaling(frame.values, &m_record.values);
}

void NxProcessorFrom1012C::setUtc(NxFrameRaw::NxFrameRaw1a const& frame)
{
    m_record.values.UtcEnd = frame.UtcEnd;
}

// Overwrites the whole header, so its flags describe the latest frame only; setHeaderCumulateFlag
// combines them with those already held.
void NxProcessorFrom1012C::setHeader(NxFrameRaw::NxFrameRaw1a const& frame)
{
    m_record.header = frame.header;
}

void NxProcessorFrom1012C::setHeaderCumulateFlag(NxFrameRaw::NxFrameRaw1a const& frame)
{
    cumulateHeaderFlags(&m_record.header, frame.header);
}

} // namespace NxAcquisition
