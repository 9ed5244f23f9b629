#include "Acquisition/WaveForm/nxprocessorwaveformminmax.h"

#include "Acquisition/FrameSom/nxframevaluesfromcycles.h"
#include "Acquisition/FrameSom/nxframevaluesfromhalfcycles.h"
#include "Common/nxlog.h"
#include "Container/Waveform/nxcontwaveminmax.h"
#include "FrameRaw/nxframeraw1a.h"
#include "FrameRaw/nxframeraw1b.h"
#include "FrameRaw/nxframeraw3.h"

namespace NxAcquisition {

namespace {

const auto processorWaveFormMinMaxLogger = NX_LOGGER("NxProcessorWaveFormMinMAx");

using WaveMinMaxSetter = void (NxContainer::NxContWaveMinMax::*)(NxContainer::ChannelIndex, float);

void waveMinMaxCopy(NxFrameRaw::NxAUV const& block, NxContainer::NxContWaveMinMax* container, WaveMinMaxSetter setter)
{
    NxProcessorDisplay::copyAuv(&block, 0, container, setter);
}

} // namespace

NxProcessorWaveFormMinMax::NxProcessorWaveFormMinMax(NxProcessorSrcBase* source,
                                                     NxContainer::NxLiveDisplayWrite* writer)
    : NxProcessorDisplay(source, writer), m_values1012(FRAME_SOM_1012_CYCLES, nullptr, &NxFrameSom::nofreeSom),
      m_values150180(FRAME_SOM_150180_CYCLES, nullptr, &NxFrameSom::nofreeSom),
      m_valuesHalf(FRAME_SOM_HALF_CYCLES, nullptr, &NxFrameSom::nofreeSom)
{
    setProcessorName("NxProcessorWaveFormMinMax");
}

NxProcessorWaveFormMinMax::~NxProcessorWaveFormMinMax() = default;

void NxProcessorWaveFormMinMax::setMeasureRmsToContainer(NxFrameRaw::NxAUV const& block,
                                                         NxContainer::NxContWaveMinMax* container)
{
    waveMinMaxCopy(block, container, &NxContainer::NxContWaveMinMax::setRms);
}

void NxProcessorWaveFormMinMax::setMeasureMaxRmsToContainer(NxFrameRaw::NxAUV const& block,
                                                            NxContainer::NxContWaveMinMax* container)
{
    waveMinMaxCopy(block, container, &NxContainer::NxContWaveMinMax::setRmsMax);
}

void NxProcessorWaveFormMinMax::setMeasureMinRmsToContainer(NxFrameRaw::NxAUV const& block,
                                                            NxContainer::NxContWaveMinMax* container)
{
    waveMinMaxCopy(block, container, &NxContainer::NxContWaveMinMax::setRmsMin);
}

void NxProcessorWaveFormMinMax::setMeasurePeakPlusToContainer(NxFrameRaw::NxAUV const& block,
                                                              NxContainer::NxContWaveMinMax* container)
{
    waveMinMaxCopy(block, container, &NxContainer::NxContWaveMinMax::setPeakPlus);
}

void NxProcessorWaveFormMinMax::setMeasurePeakMinusToContainer(NxFrameRaw::NxAUV const& block,
                                                               NxContainer::NxContWaveMinMax* container)
{
    waveMinMaxCopy(block, container, &NxContainer::NxContWaveMinMax::setPeakMinus);
}

void NxProcessorWaveFormMinMax::SetMeasureContainerHalfCycleOnlyRmsMaxMin(NxFrameValuesFromHalfCycles const& half,
                                                                         NxContainer::NxContWaveMinMax* container)
{
    setMeasureMaxRmsToContainer(half.rmsMax, container);
    setMeasureMinRmsToContainer(half.rmsMin, container);
}

void NxProcessorWaveFormMinMax::setMeasureContainerHalfCycle(NxFrame const&, NxFrame const&,
                                                             NxFrameValuesFromHalfCycles const& half,
                                                             NxContainer::NxContWaveMinMax* container)
{
    SetMeasureContainerHalfCycleOnlyRmsMaxMin(half, container);
    setMeasurePeakPlusToContainer(half.peakPlusMax, container);
    setMeasurePeakMinusToContainer(half.peakMinusMin, container);
}

void NxProcessorWaveFormMinMax::SetMeasureContainer1012C(NxFrame const& frame1a, NxFrame const& frame1b,
                                                         NxFrameValuesFrom1012Cycles const& values,
                                                         NxContainer::NxContWaveMinMax* container)
{
    auto const& cycles = frame1a.convertTo<NxFrameRaw::NxFrameRaw1a>();
    auto const& half = frame1b.convertTo<NxFrameRaw::NxFrameRaw1b>();
    container->setTimestamp(laterTime(cycles.UtcEnd, half.UtcEnd));
    setMeasureRmsToContainer(cycles.rmsPeak.rms, container);
    // The raw frame's words are written last and are the ones that stay.
    setFlaggingContainer(headerFlags(values.header), container);
    setFlaggingContainer(headerFlags(cycles.header), container);
}

void NxProcessorWaveFormMinMax::SetMeasureContainer150180C(NxFrame const& frame1b, NxFrame const& frame3,
                                                           NxFrameValuesFrom150180Cycles const& values,
                                                           NxContainer::NxContWaveMinMax* container)
{
    auto const& half = frame1b.convertTo<NxFrameRaw::NxFrameRaw1b>();
    auto const& cycles = frame3.convertTo<NxFrameRaw::NxFrameRaw3>();
    container->setTimestamp(laterTime(half.UtcEnd, cycles.UtcEnd));
    setMeasureRmsToContainer(cycles.block.rmsPeak.rms, container);
    setMeasurePeakPlusToContainer(values.peakPlusMax, container);
    setMeasurePeakMinusToContainer(values.peakMinusMin, container);
    setFlaggingContainer(headerFlags(values.header), container);
}

bool NxProcessorWaveFormMinMax::process(NxFrame& frame)
{
    emitUseFrame(frame);
    auto* container =
        static_cast<NxContainer::NxContWaveMinMax*>(writerContainer(NxView::NxDisp::DISPLAY_WAVEFORM_MIN_MAX));
    const NxFrameRaw::NxFrameType type = frame.frameType();
    if (type != NxFrameRaw::FRAME_1A && type != NxFrameRaw::FRAME_3 && type != NxFrameRaw::FRAME_1B) {
        emitUnuseFrame(frame);
        logInvalidFrameType(processorWaveFormMinMaxLogger, type);
        return false;
    }
    // These types are linked on the aggregation processors only: they arrive with their values.
    auto const& som = static_cast<NxFrameSom const&>(frame);
    const bool usable = container && !som.isNull() && som.som();
    const bool mode1 = usable && realTimeDisp() == NxConf::REAL_TIME_DISP_10_12C_200MS;
    const bool mode2 = usable && realTimeDisp() == NxConf::REAL_TIME_DISP_150_180C_3S;
    switch (som.frameSomType()) {
    case FRAME_SOM_1012_CYCLES:
        pairFrame(m_values1012, m_valuesHalf, som, mode1, [&](NxFrameSom const& half) {
            SetMeasureContainer1012C(som, half, som.convertSomTo<NxFrameValuesFrom1012Cycles>(), container);
            setMeasureContainerHalfCycle(som, half, half.convertSomTo<NxFrameValuesFromHalfCycles>(), container);
        });
        break;
    case FRAME_SOM_150180_CYCLES:
        pairFrame(m_values150180, m_valuesHalf, som, mode2, [&](NxFrameSom const& half) {
            SetMeasureContainer150180C(half, som, som.convertSomTo<NxFrameValuesFrom150180Cycles>(), container);
            SetMeasureContainerHalfCycleOnlyRmsMaxMin(half.convertSomTo<NxFrameValuesFromHalfCycles>(), container);
        });
        break;
    case FRAME_SOM_HALF_CYCLES:
        if (mode1) {
            pairFrame(m_valuesHalf, m_values1012, som, true, [&](NxFrameSom const& cycles) {
                SetMeasureContainer1012C(cycles, som, cycles.convertSomTo<NxFrameValuesFrom1012Cycles>(), container);
                setMeasureContainerHalfCycle(cycles, som, som.convertSomTo<NxFrameValuesFromHalfCycles>(), container);
            });
        } else {
            pairFrame(m_valuesHalf, m_values150180, som, mode2, [&](NxFrameSom const& cycles) {
                SetMeasureContainer150180C(som, cycles, cycles.convertSomTo<NxFrameValuesFrom150180Cycles>(),
                                           container);
                SetMeasureContainerHalfCycleOnlyRmsMaxMin(som.convertSomTo<NxFrameValuesFromHalfCycles>(), container);
            });
        }
        break;
    default:
        // Values of another kind: nothing of this screen.
        emitUnuseFrame(frame);
        break;
    }
    return true;
}

} // namespace NxAcquisition
