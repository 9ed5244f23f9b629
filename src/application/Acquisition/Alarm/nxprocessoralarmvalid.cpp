#include "nxprocessoralarmvalid.h"

#include "nxcontalarmvalid.h"

namespace NxAcquisition {

NxProcessorAlarmValid::NxProcessorAlarmValid(NxProcessorSrcBase* source, NxContainer::NxLiveDisplayWrite* writer)
    : NxProcessorDisplay(source, writer)
{
    setProcessorName("NxProcessorAlarmValid");
}

NxProcessorAlarmValid::~NxProcessorAlarmValid() = default;

bool NxProcessorAlarmValid::process(NxFrame& frame)
{
    if (frame.frameType() != NxFrameRaw::FRAME_2)
        return true;
    auto* container = static_cast<NxContainer::NxContAlarmValid*>(writerContainer(NxView::NxDisp::DISPLAY_CONF_ALARM));
    if (container == nullptr)
        return true;
    for (int slot = 0; slot < NxContainer::NxContAlarmValid::ALARM_COUNT; ++slot)
        container->setAlarmValid(slot, true);
    publish();
    return true;
}

void NxProcessorAlarmValid::setAlarmConf(uint8_t index, NxConf::NxAlarmParameters const& parameters)
{
    Q_UNUSED(index)
    Q_UNUSED(parameters)
}

} // namespace NxAcquisition
