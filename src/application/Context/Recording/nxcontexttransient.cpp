#include "Context/Recording/nxcontexttransient.h"

#include "Campaign/nxcampaignparser.h"
#include "Campaign/nxcampaignreader.h"
#include "Campaign/nxcampaignremover.h"
#include "FileSystem/nxfilesystem.h"
#include "nxsocframelayout.h"

#include <cmath>
#include <limits>

namespace NxCtx {

NxContextTransient::NxContextTransient(NxContextMgr* manager) : NxContextRecording(manager, QStringLiteral("Transient"))
{
    m_campaignParser = new NxCamp::NxCampaignParser(NxFileSystem::NxFileSystem::mountDir(NxFileSystem::SD_CARD));
    m_campaignRemover = new NxCamp::NxCampaignRemover();
    // The kind's campaign reader comes with its record screens.
    m_cursor = std::make_unique<NxCursorSet>(nullptr, 0.0, PAGE_POINTS - 1);
}

NxContextTransient::~NxContextTransient() = default;

void NxContextTransient::setCurvePage(int current, int max)
{
    m_currentPage = current;
    m_maxPage = max;
    emit newGraphicData();
}

void NxContextTransient::setCursorPosition(double position)
{
    m_cursor->setPosition(position);
    emit newCursorPosition(m_cursor->position());
}

void NxContextTransient::setCaptureParams(QVector<NxCamp::NxTransientCaptureParamsStruct> captures, int selected)
{
    m_captures = std::move(captures);
    m_selectedCapture = selected;
}

NxCamp::NxTransientCaptureParamsStruct* NxContextTransient::getCampaignCaptureParam(int index)
{
    if (getCampaign(-1) == nullptr)
        return nullptr;
    if (index == -1)
        index = m_selectedCapture;
    if (index < 0 || index >= m_captures.size())
        return nullptr;
    return &m_captures[index];
}

namespace {

bool transientSurgeChannel(NxContainer::ChannelIndex c)
{
    using namespace NxContainer;
    return c == V1 || c == V2 || c == V3 || c == VN || c == U1 || c == U2 || c == U3;
}

constexpr Nx::NxTimeSpec transientErrorTime{0xFFFFFFFFu, 0xFFFFFFFFu};

} // namespace

NxTools::NxExtrema<double> NxContextTransient::curveSurgeToGraphic(NxContainer::ChannelIndex channel, double* out,
                                                                   unsigned int count)
{
    NxTools::NxExtrema<double> range{std::numeric_limits<double>::max(), -std::numeric_limits<double>::max()};
    if (out == nullptr || channel >= NxContainer::CHANNEL_COUNT || !transientSurgeChannel(channel))
        return range;
    NxTransientChannelData const& d = m_data[channel];
    const uint64_t available = std::min<uint64_t>(d.raw.size(), uint64_t(d.scale.size()) * BLOCK);
    const uint64_t step = uint64_t(getZoomSampling());
    uint64_t k = newStartIndexDisplay();
    for (unsigned int i = 0; i < count && k < available; ++i, k += step) {
        const double v = double(d.raw[k]) * double(d.scale[k / BLOCK]);
        out[i] = v;
        range.minimum = std::min(range.minimum, v);
        range.maximum = std::max(range.maximum, v);
    }
    return range;
}

uint32_t NxContextTransient::getCycleBeforTriggerMemoryLocation()
{
    NxCamp::NxTransientCaptureParamsStruct* capture = getCampaignCaptureParam(-1);
    if (capture == nullptr || capture->triggerChannel >= NxContainer::CHANNEL_COUNT)
        return 0;
    NxTransientChannelData const& d = m_data[capture->triggerChannel];
    if (d.raw.empty())
        return 0;
    const uint16_t first = d.zeroCrossings.empty() ? 0 : d.zeroCrossings.front();
    const long long z = first == 0xFFFF ? 0 : first;
    const long long t = d.triggerIndex;
    if (t - z < BLOCK)
        return uint32_t(z);
    return uint32_t(z + ((t - z) / BLOCK) * BLOCK - BLOCK);
}

float NxContextTransient::getSurgePeak(NxContainer::ChannelIndex channel)
{
    NxCamp::NxTransientCaptureParamsStruct* c = getCampaignCaptureParam(-1);
    return c != nullptr && c->detectionType == NxConf::DETECTION_SURGE && c->triggerChannel == channel
               ? c->characteristics.peakValue
               : 0.0f;
}

Nx::NxTimeSpec NxContextTransient::getSurgeT(NxContainer::ChannelIndex channel)
{
    NxCamp::NxTransientCaptureParamsStruct* c = getCampaignCaptureParam(-1);
    return c != nullptr && c->detectionType == NxConf::DETECTION_SURGE && c->triggerChannel == channel
               ? c->characteristics.surgeT
               : transientErrorTime;
}

Nx::NxTimeSpec NxContextTransient::getSurgeTw(NxContainer::ChannelIndex channel)
{
    NxCamp::NxTransientCaptureParamsStruct* c = getCampaignCaptureParam(-1);
    return c != nullptr && c->detectionType == NxConf::DETECTION_SURGE && c->triggerChannel == channel
               ? c->characteristics.surgeTw
               : transientErrorTime;
}

NxContainer::ChannelIndex NxContextTransient::getTrigChannel()
{
    NxCamp::NxTransientCaptureParamsStruct* c = getCampaignCaptureParam(-1);
    if (c != nullptr && c->detectionType == NxConf::DETECTION_SURGE && c->triggerChannel < NxContainer::CHANNEL_COUNT)
        return NxContainer::ChannelIndex(c->triggerChannel);
    return NxContainer::V1;
}

double NxContextTransient::getTimeReferenceTrigger()
{
    const double none = std::numeric_limits<double>::quiet_NaN();
    NxCamp::NxTransientCaptureParamsStruct* c = getCampaignCaptureParam(-1);
    if (c == nullptr)
        return none;
    // The index stays in 32 bits: long captures pass 65535 samples.
    const uint64_t m =
        uint64_t(newStartIndexDisplay()) + uint64_t(std::max(0.0, m_cursor->position())) * uint64_t(getZoomSampling());
    if (c->detectionType == NxConf::DETECTION_SURGE) {
        if (m_surgePeriodNs == 0)
            return none;
        return double((long long)(m)-NxSocFrameLayout::SURGE_TRIGGER_SAMPLE) * double(m_surgePeriodNs) / 1e9;
    }
    if (c->detectionType != NxConf::DETECTION_TRANSIENT || c->triggerChannel >= NxContainer::CHANNEL_COUNT ||
        !c->characteristics.triggerTime.isValid())
        return none;
    NxTransientChannelData const& d = m_data[c->triggerChannel];
    const uint64_t block = m / BLOCK;
    if (block >= d.utcSample.size() || block >= d.utcStep.size())
        return none;
    Nx::NxTimeSpec const& utc = d.utcSample[block];
    Nx::NxTimeSpec const& step = d.utcStep[block];
    if (!utc.isValid() || !step.isValid())
        return none;
    const long long ns = utc.toNanoSeconds() - step.toNanoSeconds() * (511 - (long long)(m % BLOCK)) -
                         c->characteristics.triggerTime.toNanoSeconds();
    return double(ns) / 1e9;
}

uint16_t NxContextTransient::getZeroCrossing(NxContainer::ChannelIndex channel) const
{
    if (m_subMode != TRANSIENT_SUBMODE_CAPTURE_CURVE || channel >= NxContainer::CHANNEL_COUNT)
        return 0;
    NxTransientChannelData const& d = m_data[channel];
    if (d.zeroCrossings.empty() || d.zeroCrossings.front() == 0xFFFF)
        return 0;
    return d.zeroCrossings.front();
}

int NxContextTransient::getZoomSampling() const
{
    switch (m_zoom) {
    case 1:
    case 4:
        return 2;
    case 2:
        return m_openCampaign && m_openCampaign->nominalFreq() != NxConf::NOMINAL_FREQ_50HZ ? 12 : 10;
    case 5:
        return 4;
    default:
        return 1;
    }
}

uint32_t NxContextTransient::newStartIndexDisplay()
{
    const uint32_t page = m_currentPage < 1 ? 0u : uint32_t(m_currentPage - 1);
    NxCamp::NxTransientCaptureParamsStruct* c = getCampaignCaptureParam(-1);
    const NxContainer::ChannelIndex trigger = c != nullptr && c->triggerChannel < NxContainer::CHANNEL_COUNT
                                                  ? NxContainer::ChannelIndex(c->triggerChannel)
                                                  : NxContainer::V1;
    return page * 256u * uint32_t(getZoomSampling()) + getZeroCrossing(trigger);
}

void NxContextTransient::init()
{
    m_subMode = defaultSubMode;
}

NxContextId NxContextTransient::type()
{
    return m_recordingPath.contains(QStringLiteral("Monitoring")) ? CONTEXT_MONITOR_TRANSIENT : CONTEXT_TRANSIENT;
}

NxCamp::NxCampaign* NxContextTransient::getCampaign(int index) const
{
    if (index == -1 && m_openCampaign)
        return m_openCampaign.get();
    if (index == -1)
        index = m_selectedRecord;
    return m_campaignReader ? m_campaignReader->getCampaign(index) : nullptr;
}

void NxContextTransient::startCampaignScan(bool force, bool keepSelection)
{
    Q_UNUSED(force)
    Q_UNUSED(keepSelection)
    ++m_scanRequests;
}

} // namespace NxCtx
