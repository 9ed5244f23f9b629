/*
 * Fills the harmonic display container from 10/12-cycle or 150/180-cycle frames, whichever the
 * real-time display mode selects. An incoming frame supplies the measured values, and the SOM
 * record travelling with it supplies the ratios with their extremes and the header flags. Both
 * frame types share one cycle block layout, so a single routine does the copying and two thin
 * wrappers pick out the block. The container is published only after it has been filled.
 */
#include "Acquisition/Harmonic/nxprocessorharmonic.h"

#include "Acquisition/FrameSom/nxframesom.h"
#include "Common/nxlog.h"
#include "Container/Harmonic/nxcontharmonic.h"
#include "FrameRaw/nxframe.h"

#include <cstddef>

namespace NxAcquisition {

namespace {

const auto processorHarmonicLogger = NX_LOGGER("NxProcessorHarmonic");

} // namespace

NxProcessorHarmonic::NxProcessorHarmonic(NxProcessorSrcBase* source, NxContainer::NxLiveDisplayWrite* writer)
    : NxProcessorDisplay(source, writer)
{
    setProcessorName("NxProcessorHarmonic");
}

NxProcessorHarmonic::~NxProcessorHarmonic() = default;

bool NxProcessorHarmonic::process(NxFrame& frame)
{
    emitUseFrame(frame);
    NxContainer::NxContainer* container = writerContainer(NxView::NxDisp::DISPLAY_HARMONIC);
    const NxFrameRaw::NxFrameType type = frame.frameType();
    // Other frame types are refused before the cast to NxFrameSom below, which is unchecked.
    if (type != NxFrameRaw::FRAME_1A && type != NxFrameRaw::FRAME_3) {
        emitUnuseFrame(frame);
        logInvalidFrameType(processorHarmonicLogger, type);
        return false;
    }
    // The container may be null; the cast keeps it null and the test below catches that.
    auto* harmonic = static_cast<NxContainer::NxContHarmonic*>(container);
    // Both types reach this processor from behind an aggregation: they carry its record.
    auto const& som = static_cast<NxFrameSom const&>(frame);
    // Without a container, frame data or a record there is nothing to show, yet the frame still
    // counts as processed and true is returned.
    if (harmonic && !frame.isNull() && som.som()) {
        const NxConf::RealTimeDisp mode = realTimeDisp().value();
        // Frame type, display mode and SOM type must all agree. The SOM type is tested because
        // convertSomTo is asked for one specific record type. A frame for the mode not selected is
        // dropped without publishing.
        if (type == NxFrameRaw::FRAME_1A && mode == NxConf::REAL_TIME_DISP_10_12C_200MS &&
            som.frameSomType() == FRAME_SOM_1012_CYCLES) {
            SetMeasureContainer1012C(frame.convertTo<NxFrameRaw::NxFrameRaw1a>(),
                                     som.convertSomTo<NxFrameValuesFrom1012Cycles>(), harmonic);
            publish();
        } else if (type == NxFrameRaw::FRAME_3 && mode == NxConf::REAL_TIME_DISP_150_180C_3S &&
                   som.frameSomType() == FRAME_SOM_150180_CYCLES) {
            SetMeasureContainer150180C(frame.convertTo<NxFrameRaw::NxFrameRaw3>(),
                                       som.convertSomTo<NxFrameValuesFrom150180Cycles>(), harmonic);
            publish();
        }
    }
    emitUnuseFrame(frame);
    return true;
}

// The offset is 0 because the argument is the 11-channel group itself and not the block around it.
void NxProcessorHarmonic::setMeasureHrmsToContainer(NxFrameRaw::NxAUV const& hrms,
                                                    NxContainer::NxContHarmonic* container)
{
    copyAuv(&hrms, 0, container, &NxContainer::NxContHarmonic::setHRms);
}

// Takes the frame's own values from `block` and the accumulated ratios from `values`; both must
// belong to the same frame for the display to be consistent.
void NxProcessorHarmonic::fillCycleBlock(NxFrameRaw::NxFrameCycleBlock const& block,
                                         NxFrameSomCycleValues const& values, NxContainer::NxContHarmonic* container)
{
    setMeasureHrmsToContainer(block.hrms, container);
    using Block = NxFrameRaw::NxFrameCycleBlock;
    using Harmonic = NxContainer::NxContHarmonic;
    // Source groups are given as the block plus the byte offset of their first member, so the
    // channels that follow are found by position. Reordering those block fields would mix up
    // channels.
    copyNine(&block, offsetof(Block, Athdf), container, &Harmonic::setThdf);
    copyAuv(&block, offsetof(Block, thdr), container, &Harmonic::setThdr);
    copyNine(&block, offsetof(Block, Ad), container, &Harmonic::setDistortion);
    container->setHarm(&block.h, &block.ih);
    container->setHarmDephas(&block.hang);
    container->setHarmRatio(&values.ratio, &values.ratioMax, &values.ratioMin);
    container->setHarmRatioFun(&values.ratioFun, &values.ratioFunMax, &values.ratioFunMin);
}

// The timestamp comes from the frame, while the flags come from the header stored in the record.
void NxProcessorHarmonic::SetMeasureContainer1012C(NxFrameRaw::NxFrameRaw1a const& frame,
                                                   NxFrameValuesFrom1012Cycles const& values,
                                                   NxContainer::NxContHarmonic* container)
{
    container->setTimestamp(frame.UtcEnd);
    fillCycleBlock(frame.values, values.values, container);
    setFlaggingContainer(headerFlags(values.header), container);
}

void NxProcessorHarmonic::SetMeasureContainer150180C(NxFrameRaw::NxFrameRaw3 const& frame,
                                                     NxFrameValuesFrom150180Cycles const& values,
                                                     NxContainer::NxContHarmonic* container)
{
    container->setTimestamp(frame.UtcEnd);
    // This frame type nests its cycle values one level deeper than the 10/12-cycle frame does.
    fillCycleBlock(frame.block.values, values.values, container);
    setFlaggingContainer(headerFlags(values.header), container);
}

} // namespace NxAcquisition
