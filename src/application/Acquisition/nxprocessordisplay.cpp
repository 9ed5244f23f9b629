#include "Acquisition/nxprocessordisplay.h"

#include "../FrameRaw/nxframetype.h"
#include "Common/nxlocator.h"
#include "Configuration/nxconfiguration.h"
#include "Container/nxcontainer.h"
#include "Container/nxlivedisplaywrite.h"

namespace NxAcquisition {

namespace {

// Block element k to container channel.
const NxContainer::ChannelIndex tc_c_displayAuvChannels[NxProcessorDisplay::AUV_COUNT] = {
    NxContainer::A1, NxContainer::A2, NxContainer::A3, NxContainer::AN, NxContainer::U1, NxContainer::U2,
    NxContainer::U3, NxContainer::V1, NxContainer::V2, NxContainer::V3, NxContainer::VN};
const NxContainer::ChannelIndex tc_c_displayNineChannels[NxProcessorDisplay::NINE_COUNT] = {
    NxContainer::A1, NxContainer::A2, NxContainer::A3, NxContainer::U1, NxContainer::U2,
    NxContainer::U3, NxContainer::V1, NxContainer::V2, NxContainer::V3};

} // namespace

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

NxContainer::ChannelIndex NxProcessorDisplay::auvChannel(unsigned k)
{
    return k < AUV_COUNT ? tc_c_displayAuvChannels[k] : NxContainer::CHANNEL_COUNT;
}

NxContainer::ChannelIndex NxProcessorDisplay::nineChannel(unsigned k)
{
    return k < NINE_COUNT ? tc_c_displayNineChannels[k] : NxContainer::CHANNEL_COUNT;
}

std::array<unsigned int, 11> NxProcessorDisplay::headerFlags(NxFrameRaw::NxFrameHeaderFull const& header)
{
    std::array<unsigned int, 11> flags{};
    for (size_t i = 0; i < flags.size(); ++i)
        flags[i] = header.Flag[i];
    return flags;
}

Nx::NxTimeSpec NxProcessorDisplay::laterTime(Nx::NxTimeSpec const& preferred, Nx::NxTimeSpec const& other)
{
    return other > preferred ? other : preferred;
}

NxContainer::NxContainer* NxProcessorDisplay::writerContainer(NxView::NxDisp::NxDisplayId type)
{
    if (!m_displaying || !m_writer)
        return nullptr;
    NxContainer::NxContainer* container = m_writer->GetWriteContainer();
    if (!container || container->type() != type)
        container = m_writer->AddWriterContainer(type);
    return container;
}

void NxProcessorDisplay::publish()
{
    if (m_writer)
        m_writer->SwapWriterContainer();
}

} // namespace NxAcquisition
