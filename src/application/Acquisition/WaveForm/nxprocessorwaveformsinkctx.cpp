#include "Acquisition/WaveForm/nxprocessorwaveformsinkctx.h"

#include "Common/nxlog.h"
#include "FrameRaw/nxframeraw0x.h"

#include <cstring>

namespace NxAcquisition {

namespace {

const auto processorWaveformSinkCtxLogger = NX_LOGGER("NxProcessorWaveformSinkCtx");

} // namespace

NxProcessorWaveformSinkCtx::NxProcessorWaveformSinkCtx()
    : m_current{o_g_frameNull, o_g_frameNull, o_g_frameNull, o_g_frameNull},
      m_previous{o_g_frameNull, o_g_frameNull, o_g_frameNull, o_g_frameNull}, m_frame3(o_g_frameNull)
{
}

bool NxProcessorWaveformSinkCtx::isAllFrame0xFilled() const
{
    for (unsigned t = 0; t < SAMPLE_TYPES; ++t)
        if (m_current[t].isNull() || m_previous[t].isNull())
            return false;
    return true;
}

Nx::NxTimeSpec NxProcessorWaveformSinkCtx::sampleTime(NxFrame const& frame)
{
    const size_t offset = frame.frameType() == NxFrameRaw::FRAME_0D ? offsetof(NxFrameRaw::NxFrameRaw0D, LxUtcSamples)
                                                                     : offsetof(NxFrameRaw::NxFrameRaw0A, LxUtcSamples);
    Nx::NxTimeSpec time;
    std::memcpy(&time, static_cast<unsigned char const*>(frame.data()) + offset, sizeof time);
    return time;
}

bool NxProcessorWaveformSinkCtx::sameTimeStamping(std::array<NxFrame, SAMPLE_TYPES> const& frames,
                                                  const char* generation) const
{
    for (unsigned t = 1; t < SAMPLE_TYPES; ++t) {
        if (!(sampleTime(frames[t - 1]) == sampleTime(frames[t]))) {
            NX_TRACE(processorWaveformSinkCtxLogger, "{} sample frames {} and {} disagree on their time", generation,
                     NxFrameRaw::frameTypeName(frames[t - 1].frameType()),
                     NxFrameRaw::frameTypeName(frames[t].frameType()));
            return false;
        }
    }
    return true;
}

bool NxProcessorWaveformSinkCtx::isAllCurrentFrame0xSameTimeStamping() const
{
    return sameTimeStamping(m_current, "current");
}

bool NxProcessorWaveformSinkCtx::isAllOldFrame0xSameTimeStamping() const
{
    return sameTimeStamping(m_previous, "previous");
}

} // namespace NxAcquisition
