#include "Acquisition/WaveForm/nxprocessorwaveformrms.h"

#include "Common/nxlocator.h"
#include "Common/nxlog.h"
#include "Configuration/nxconfiguration.h"
#include "Container/Waveform/nxcontwavermsthdcf.h"
#include "FrameRaw/nxframeraw1a.h"
#include "FrameRaw/nxframeraw3.h"

namespace NxAcquisition {

namespace {

const auto processorWaveFormRmsLogger = NX_LOGGER("NxProcessorWaveFormRms");

// Where RMS, THD and crest factor lie in Frame1a and Frame3.
struct WaveFormRmsOffsets {
    unsigned rms;
    unsigned thdf;
    unsigned thdr;
    unsigned cf;
};
const WaveFormRmsOffsets tc_c_waveFormRmsFrame1a = {80, 440, 484, 212};
const WaveFormRmsOffsets tc_c_waveFormRmsFrame3 = {88, 472, 516, 220};

void waveFormRmsFill(void const* raw, NxFrameRaw::NxFrameHeaderFull const& header, WaveFormRmsOffsets const& at,
                     NxContainer::NxContWaveRmsThdCf* container, NxProcessorDisplay* flagging)
{
    using C = NxContainer::NxContWaveRmsThdCf;
    flagging->setFlaggingContainer(NxProcessorDisplay::headerFlags(header), container);
    NxProcessorDisplay::copyAuv(raw, at.rms, container, &C::setRms);
    NxProcessorDisplay::copyNine(raw, at.thdf, container, &C::setThdf);
    NxProcessorDisplay::copyAuv(raw, at.thdr, container, &C::setThdr);
    NxProcessorDisplay::copyAuv(raw, at.cf, container, &C::setCf);
}

} // namespace

NxProcessorWaveFormRms::NxProcessorWaveFormRms(NxProcessorSrcBase* source, NxContainer::NxLiveDisplayWrite* writer)
    : NxProcessorDisplay(source, writer)
{
    setProcessorName("NxProcessorWaveFormRms");
    auto conf = Nx::NxLocatorMt<NxConf::NxConfiguration>::get();
    m_nominalFreq = conf->nominal(false)->nominalFreq();
}

NxProcessorWaveFormRms::~NxProcessorWaveFormRms() = default;

void NxProcessorWaveFormRms::SetMeasureContainerFromFrame1(NxFrame const& frame1a,
                                                           NxContainer::NxContWaveRmsThdCf* container)
{
    auto const& raw = frame1a.convertTo<NxFrameRaw::NxFrameRaw1a>();
    waveFormRmsFill(&raw, raw.header, tc_c_waveFormRmsFrame1a, container, this);
}

void NxProcessorWaveFormRms::SetMeasureContainerFromFrame3(NxFrame const& frame3,
                                                           NxContainer::NxContWaveRmsThdCf* container)
{
    auto const& raw = frame3.convertTo<NxFrameRaw::NxFrameRaw3>();
    waveFormRmsFill(&raw, raw.header, tc_c_waveFormRmsFrame3, container, this);
}

bool NxProcessorWaveFormRms::SetFrame0xContainer(NxContainer::NxContWaveRmsThdCf* container)
{
    if (!m_ctx.isAllFrame0xFilled() || !m_ctx.isAllCurrentFrame0xSameTimeStamping() ||
        !m_ctx.isAllOldFrame0xSameTimeStamping())
        return false;
    container->setTimestamp(NxProcessorWaveformSinkCtx::sampleTime(m_ctx.current(NxFrameRaw::FRAME_0A)));
    // 13 cycles either way: 10 + 3 at 50 Hz, 12 + 1 at 60 Hz.
    const bool fifty = m_nominalFreq == NxConf::NOMINAL_FREQ_50HZ;
    const unsigned older = fifty ? 10 : 12;
    const unsigned newer = fifty ? 3 : 1;
    for (unsigned t = 0; t < NxProcessorWaveformSinkCtx::SAMPLE_TYPES; ++t)
        container->setSamples(m_ctx.previous(t), m_ctx.current(t), older, newer);
    if (realTimeDisp() == NxConf::REAL_TIME_DISP_150_180C_3S) {
        if (!m_ctx.frame3().isNull())
            SetMeasureContainerFromFrame3(m_ctx.frame3(), container);
        publish();
    }
    return true;
}

bool NxProcessorWaveFormRms::process(NxFrame& frame)
{
    emitUseFrame(frame);
    auto* container = static_cast<NxContainer::NxContWaveRmsThdCf*>(writerContainer(NxView::NxDisp::DISPLAY_WAVEFORM));
    const NxFrameRaw::NxFrameType type = frame.frameType();
    switch (type) {
    case NxFrameRaw::FRAME_0A:
    case NxFrameRaw::FRAME_0B:
    case NxFrameRaw::FRAME_0C:
    case NxFrameRaw::FRAME_0D:
        // The current frame becomes the previous one and stays in use.
        release(m_ctx.previous(type));
        m_ctx.previous(type) = m_ctx.current(type);
        m_ctx.current(type) = frame;
        if (container)
            SetFrame0xContainer(container);
        return true;
    case NxFrameRaw::FRAME_1A:
        if (container && realTimeDisp() == NxConf::REAL_TIME_DISP_10_12C_200MS && !frame.isNull()) {
            SetMeasureContainerFromFrame1(frame, container);
            // Only samples set since the last publication give the container a time.
            if (container->getTimestamp() != Nx::DEFAULT_TIME)
                publish();
        }
        emitUnuseFrame(frame);
        return true;
    case NxFrameRaw::FRAME_3:
        hold(m_ctx.frame3(), frame);
        if (container && realTimeDisp() == NxConf::REAL_TIME_DISP_150_180C_3S && !frame.isNull())
            SetMeasureContainerFromFrame3(frame, container);
        return true;
    default:
        emitUnuseFrame(frame);
        logInvalidFrameType(processorWaveFormRmsLogger, type);
        return false;
    }
}

} // namespace NxAcquisition
