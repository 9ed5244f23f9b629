#include "Acquisition/WaveForm/nxprocessorwaveformfresnel.h"

#include "Common/nxlog.h"
#include "Container/Waveform/nxcontwavefresnel.h"
#include "FrameRaw/nxframeraw1a.h"
#include "FrameRaw/nxframeraw3.h"

namespace NxAcquisition {

namespace {

const auto processorWaveFormFresnelLogger = NX_LOGGER("NxProcessorWaveFormFresnel");

// Frame1a offsets; Frame3 adds tc_c_fresnelFrame3Shift.
constexpr unsigned tc_c_fresnelHarmonics = 528;
constexpr unsigned tc_c_fresnelPhi = 356;
constexpr unsigned tc_c_fresnelVaPhi = 392;
constexpr unsigned tc_c_fresnelNegativeSeq = 304;
constexpr unsigned tc_c_fresnelZeroSeq = 316;
constexpr unsigned tc_c_fresnelFrame3Shift = 32;
// One harmonic block is 128 floats.
constexpr unsigned tc_c_fresnelHarmBlock = 128 * 4;

} // namespace

NxProcessorWaveFormFresnel::NxProcessorWaveFormFresnel(NxProcessorSrcBase* source,
                                                       NxContainer::NxLiveDisplayWrite* writer)
    : NxProcessorDisplay(source, writer)
{
    setProcessorName("NxProcessorWaveFormFresnel");
}

NxProcessorWaveFormFresnel::~NxProcessorWaveFormFresnel() = default;

void NxProcessorWaveFormFresnel::setFundamentalContainer(void const* raw, unsigned offset,
                                                         NxContainer::NxContWaveFresnel* container)
{
    for (unsigned k = 0; k < AUV_COUNT; ++k)
        container->setFundamental(auvChannel(k), floatAt(raw, offset + k * tc_c_fresnelHarmBlock + 4));
}

void NxProcessorWaveFormFresnel::fill(void const* raw, unsigned shift, Nx::NxTimeSpec const& time,
                                      NxContainer::NxContWaveFresnel* container)
{
    container->setTimestamp(time);
    setFundamentalContainer(raw, tc_c_fresnelHarmonics + shift, container);
    copyNine(raw, tc_c_fresnelPhi + shift, container, &NxContainer::NxContWaveFresnel::setDephasing);
    for (int phase = 0; phase < 3; ++phase)
        container->setDephasingVA(phase, floatAt(raw, tc_c_fresnelVaPhi + shift + 4 * unsigned(phase)));
    // Index 1 the currents, 2 the voltages.
    for (int index = 1; index <= 2; ++index) {
        container->setNegativeSeqUnbRatio(index, floatAt(raw, tc_c_fresnelNegativeSeq + shift + 4 * unsigned(index - 1)));
        container->setZeroSeqUnbRatio(index, floatAt(raw, tc_c_fresnelZeroSeq + shift + 4 * unsigned(index - 1)));
    }
    setFlaggingContainer(headerFlags(*static_cast<NxFrameRaw::NxFrameHeaderFull const*>(raw)), container);
}

void NxProcessorWaveFormFresnel::SetMeasureContainer1012C(NxFrame const& frame1a,
                                                          NxContainer::NxContWaveFresnel* container)
{
    auto const& raw = frame1a.convertTo<NxFrameRaw::NxFrameRaw1a>();
    fill(&raw, 0, raw.UtcEnd, container);
}

void NxProcessorWaveFormFresnel::SetMeasureContainer150180C(NxFrame const& frame3,
                                                            NxContainer::NxContWaveFresnel* container)
{
    auto const& raw = frame3.convertTo<NxFrameRaw::NxFrameRaw3>();
    fill(&raw, tc_c_fresnelFrame3Shift, raw.UtcEnd, container);
}

bool NxProcessorWaveFormFresnel::process(NxFrame& frame)
{
    emitUseFrame(frame);
    auto* container =
        static_cast<NxContainer::NxContWaveFresnel*>(writerContainer(NxView::NxDisp::DISPLAY_WAVEFORM_FRESNEL));
    const NxFrameRaw::NxFrameType type = frame.frameType();
    if (type != NxFrameRaw::FRAME_1A && type != NxFrameRaw::FRAME_3) {
        emitUnuseFrame(frame);
        logInvalidFrameType(processorWaveFormFresnelLogger, type);
        return false;
    }
    if (container && !frame.isNull()) {
        if (type == NxFrameRaw::FRAME_1A && realTimeDisp() == NxConf::REAL_TIME_DISP_10_12C_200MS) {
            SetMeasureContainer1012C(frame, container);
            publish();
        } else if (type == NxFrameRaw::FRAME_3 && realTimeDisp() == NxConf::REAL_TIME_DISP_150_180C_3S) {
            SetMeasureContainer150180C(frame, container);
            publish();
        }
    }
    emitUnuseFrame(frame);
    return true;
}

} // namespace NxAcquisition
