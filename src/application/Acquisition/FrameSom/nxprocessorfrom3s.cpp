/*
 * Holds the maxima of two voltage spectra across 3 s frames and pushes the record on after each
 * accepted frame. The first frame after a harmonic reset is copied into the record and later ones
 * are folded in by the base class helpers, entry by entry. End time and header come from the
 * latest frame alone.
 */
#include "Acquisition/FrameSom/nxprocessorfrom3s.h"

#include "Common/nxlog.h"
#include "FrameRaw/nxframeraw4.h"

namespace NxAcquisition {

namespace {
const auto processorFrom3SLogger = NX_LOGGER("NxProcessorFrom3s");
}

NxProcessorFrom3S::NxProcessorFrom3S(NxProcessorSrcBase* source)
    : NxProcessorFromCycle(source), m_som(FRAME_SOM_3_SECONDS, &m_record, &NxFrameSom::nofreeSom)
{
    setProcessorName("NxProcessorFrom3S");
}

NxProcessorFrom3S::~NxProcessorFrom3S() = default;

bool NxProcessorFrom3S::process(NxFrame& frame)
{
    emitUseFrame(frame);
    // The use and unuse calls stay paired on this path too, and a rejected frame leaves the record
    // and the reset flag untouched.
    if (frame.frameType() != NxFrameRaw::FRAME_4) {
        emitUnuseFrame(frame);
        logInvalidFrameType(processorFrom3SLogger, frame.frameType());
        return false;
    }
    m_som = frame;
    NxFrameRaw::NxFrameRaw4 const& raw = frame.convertTo<NxFrameRaw::NxFrameRaw4>();
    // Only the harmonic flag restarts these maxima; the RMS/peak and signalling flags play no part
    // here.
    if (m_resetHarm) {
        initframe3s(raw);
        m_resetHarm = false;
    } else {
        minMaxframe3s(raw);
    }
    setUtc(raw);
    setHeader(raw);
    push(m_som);
    emitUnuseFrame(frame);
    return true;
}

void NxProcessorFrom3S::setInitP2PP2N(NxFrameRaw::NxFrameRaw4 const& frame)
{
    initP2PP2N(frame.UBIN, frame.VBIN, &m_record.P2PMax, &m_record.P2NMax);
}

void NxProcessorFrom3S::setMaxP2PP2N(NxFrameRaw::NxFrameRaw4 const& frame)
{
    maxP2PP2N(frame.UBIN, frame.VBIN, &m_record.P2PMax, &m_record.P2NMax);
}

void NxProcessorFrom3S::setUtc(NxFrameRaw::NxFrameRaw4 const& frame)
{
    m_record.UtcEnd = frame.UtcEnd;
}

void NxProcessorFrom3S::setHeader(NxFrameRaw::NxFrameRaw4 const& frame)
{
    m_record.header = frame.header;
}

} // namespace NxAcquisition
