/*
 * Keeps the running extremes of 150/180-cycle frames in one live record and pushes it with every
 * accepted frame. Three reset flags act independently: RMS/peak, harmonics and signalling can each
 * be reseeded while the others go on widening. Peaks are copied and folded here, whereas the other
 * two groups use the same base-class helpers as the 10/12-cycle processor.
 */
#include "Acquisition/FrameSom/nxprocessorfrom150180c.h"

#include "Common/nxlog.h"
#include "FrameRaw/nxframeraw3.h"

namespace NxAcquisition {

namespace {
const auto processorFrom150180CLogger = NX_LOGGER("NxProcessorFrom150180C");
}

NxProcessorFrom150180C::NxProcessorFrom150180C(NxProcessorSrcBase* source)
    : NxProcessorFromCycle(source), m_som(FRAME_SOM_150180_CYCLES, &m_record, &NxFrameSom::nofreeSom)
{
    setProcessorName("NxProcessorFrom150180C");
}

NxProcessorFrom150180C::~NxProcessorFrom150180C() = default;

bool NxProcessorFrom150180C::process(NxFrame& frame)
{
    emitUseFrame(frame);
    // The type is checked before convertTo reads the data as NxFrameRaw3; a frame rejected here
    // does not use up a pending reset.
    if (frame.frameType() != NxFrameRaw::FRAME_3) {
        emitUnuseFrame(frame);
        logInvalidFrameType(processorFrom150180CLogger, frame.frameType());
        return false;
    }
    m_som = frame;
    NxFrameRaw::NxFrameRaw3 const& raw = frame.convertTo<NxFrameRaw::NxFrameRaw3>();
    if (m_resetRmsPeak) {
        initFrame150180CyclesRmsPeak(raw);
        m_resetRmsPeak = false;
    } else {
        minMaxFrame150180CyclesRmsPeak(raw);
    }
    if (m_resetHarm) {
        initFrame150180CyclesHarm(raw);
        m_resetHarm = false;
    } else {
        minMaxFrame150180CyclesHarm(raw);
    }
    if (m_resetHarmMsv) {
        initFrame150180CyclesMainSignaling(raw);
        m_resetHarmMsv = false;
    } else {
        minMaxFrame150180CyclesMainSignaling(raw);
    }
    // Moves with every frame, reset or not, so UtcEnd is the end of the latest folded frame and
    // not the moment an extreme occurred.
    setUtc(raw);
    setHeader(raw);
    push(m_som);
    emitUnuseFrame(frame);
    return true;
}

// Reseeds all three groups from one frame without clearing their flags, so a pending reset still
// takes effect in process.
void NxProcessorFrom150180C::initframe150180Cycles(NxFrameRaw::NxFrameRaw3 const& frame)
{
    initFrame150180CyclesRmsPeak(frame);
    initFrame150180CyclesHarm(frame);
    initFrame150180CyclesMainSignaling(frame);
}

void NxProcessorFrom150180C::minMaxframe150180Cycles(NxFrameRaw::NxFrameRaw3 const& frame)
{
    minMaxFrame150180CyclesRmsPeak(frame);
    minMaxFrame150180CyclesHarm(frame);
    minMaxFrame150180CyclesMainSignaling(frame);
}

void NxProcessorFrom150180C::setInitPeakValue(NxFrameRaw::NxFrameRaw3 const& frame)
{
    // 11 is the number of floats in one 44-byte peak block; a larger count would run into the
    // field behind it.
    copyValues(&m_record.peakMinusMin, &frame.block.rmsPeak.pkMinus, 11);
    copyValues(&m_record.peakPlusMax, &frame.block.rmsPeak.pkPlus, 11);
}

void NxProcessorFrom150180C::setMinMaxPeakValue(NxFrameRaw::NxFrameRaw3 const& frame)
{
    // Negative peaks keep their lowest value and positive ones their highest: held -325 and 325, a
    // frame with -330 and 320 leaves -330 and 325.
    foldMin(&m_record.peakMinusMin, &frame.block.rmsPeak.pkMinus, 11);
    foldMax(&m_record.peakPlusMax, &frame.block.rmsPeak.pkPlus, 11);
}

void NxProcessorFrom150180C::initFrame150180CyclesHarm(NxFrameRaw::NxFrameRaw3 const& frame)
{
    // This frame type nests the cycle values in its block, next to the RMS/peak data, while the
    // 10/12-cycle frame has them at the top level.
    initCycleHarm(frame.block.values, &m_record.values);
}

void NxProcessorFrom150180C::minMaxFrame150180CyclesHarm(NxFrameRaw::NxFrameRaw3 const& frame)
{
    minMaxCycleHarm(frame.block.values, &m_record.values);
}

void NxProcessorFrom150180C::initFrame150180CyclesMainSignaling(NxFrameRaw::NxFrameRaw3 const& frame)
{
    initCycleSignaling(frame.block.values, &m_record.values);
}

void NxProcessorFrom150180C::minMaxFrame150180CyclesMainSignaling(NxFrameRaw::NxFrameRaw3 const& frame)
{
    minMaxCycleSignaling(frame.block.values, &m_record.values);
}

void NxProcessorFrom150180C::setUtc(NxFrameRaw::NxFrameRaw3 const& frame)
{
    m_record.values.UtcEnd = frame.UtcEnd;
}

// A plain copy: marks and flags of earlier frames are lost, even though the extremes may still
// come from those frames.
void NxProcessorFrom150180C::setHeader(NxFrameRaw::NxFrameRaw3 const& frame)
{
    m_record.header = frame.header;
}

} // namespace NxAcquisition
