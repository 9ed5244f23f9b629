#include "nxprocessortrendvalid.h"

#include "nxconttrendvalid.h"

namespace NxAcquisition {

NxProcessorTrendValid::NxProcessorTrendValid(NxProcessorSrcBase* source, NxContainer::NxLiveDisplayWrite* writer)
    : NxProcessorDisplay(source, writer)
{
    setProcessorName("NxProcessorTrendValid");
}

NxProcessorTrendValid::~NxProcessorTrendValid() = default;

bool NxProcessorTrendValid::process(NxFrame& frame)
{
    if (frame.frameType() != NxFrameRaw::FRAME_2)
        return true;
    auto* container =
        static_cast<NxContainer::NxContTrendValid*>(writerContainer(NxView::NxDisp::DISPLAY_CONF_TREND_MEASURES));
    if (container == nullptr)
        return true;
    for (unsigned slot = 0; slot < NxContainer::NxContTrendValid::TREND_COUNT; ++slot)
        container->setMeasTrendValid(slot, true);
    publish();
    return true;
}

} // namespace NxAcquisition
