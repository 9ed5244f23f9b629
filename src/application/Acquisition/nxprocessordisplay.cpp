#include "nxprocessordisplay.h"

#include "nxchannelindex.h"
#include "nxconfiguration.h"
#include "nxcontainer.h"
#include "nxlocator.h"

namespace NxAcquisition {

NxProcessorDisplay::NxProcessorDisplay(NxProcessorSrcBase* source, NxContainer::NxLiveDisplayWrite* writer)
    : QObject(nullptr), NxProcessorSinkBase(source), m_writer(writer)
{
    auto conf = Nx::NxLocatorMt<NxConf::NxConfiguration>::get();
    NxConf::NxConfRtValues* rt = conf->rtValues(false);
    m_realTimeDisp = rt->realTimeValues();
    m_tenSecFrequency = rt->tenSecFrequency();
    m_flaggingStatus = rt->flagging();
    // The section lives in the GUI thread and this processor in the measurement thread:
    // the automatic connection is queued there, and the slot takes no lock anyway.
    connect(rt, &NxConf::NxConfRtValues::newFlagging, this, &NxProcessorDisplay::setFlaggingStatus);
}

NxProcessorDisplay::~NxProcessorDisplay() = default;

void NxProcessorDisplay::stopDisplay()
{
    m_displaying = false;
}

void NxProcessorDisplay::startDisplay()
{
    m_displaying = true;
}

void NxProcessorDisplay::setFlaggingStatus(bool on)
{
    m_flaggingStatus = on;
}

void NxProcessorDisplay::setFlaggingContainer(std::array<unsigned int, 11> const& flags,
                                              NxContainer::NxContainer* container)
{
    if (!container)
        return;
    for (int i = 0; i < NxContainer::CHANNEL_COUNT; ++i)
        container->setFlag(NxContainer::ChannelIndex(i),
                           m_flaggingStatus ? static_cast<unsigned short>(flags[size_t(i)] & 0xFFFFu) : 0);
}

} // namespace NxAcquisition
