/*
 * Gathers what the transient curve screens draw with: sensor ratios, distribution system, nominal
 * frequency and channel colours. The campaign's values are taken once, at construction, while the
 * colours follow later changes. Block times and filter modes are instead looked up in the context
 * at each call, so they follow the data it currently holds.
 */
#include "View/Display/Recording/Transient/nxdisptransientrecordcurvebase.h"

#include "Campaign/Transient/nxcampaigntransient.h"
#include "Common/nxlocator.h"
#include "Configuration/Sections/nxconfcolors.h"
#include "Configuration/Sections/nxconfsensorsratios.h"
#include "Configuration/nxconfiguration.h"
#include "Context/Recording/nxcontexttransient.h"
#include "Context/nxcontextmgr.h"
#include "View/Display/Waveform/RmsThdCf/nxwavepanetools.h"

namespace NxView {
namespace NxDisp {

namespace NxDispTransientRecordCurveBaseWarnings {

// Damaged data of a transient, respectively a surge, capture.
constexpr short WARNING_TRANSIENT_DAMAGED = 1100;
constexpr short WARNING_SURGE_DAMAGED = 1101;

} // namespace NxDispTransientRecordCurveBaseWarnings

// The manager is used without a test and must not be null; the body also relies on its transient
// context being there.
NxDispTransientRecordCurveBase::NxDispTransientRecordCurveBase(NxCtx::NxContextMgr* manager, NxMTab::NxMenu* menu,
                                                               NxDisplayId id, NxHead::NxHeader* header)
    : NxDisplay(manager, manager->contextTransient(), menu, id, header)
{
    // The cast gives null when there is no campaign or it is of another type, and both cases take
    // the default ratios.
    auto* campaign = dynamic_cast<NxCamp::NxCampaignTransient*>(getContext()->getCampaign(-1));
    // Without a campaign the panes still scale with the default ratios.
    m_ratios = campaign != nullptr ? std::make_unique<NxConf::NxConfSensorsRatios>(campaign->sensorRatios(), nullptr)
                                   : std::make_unique<NxConf::NxConfSensorsRatios>(nullptr);
    if (campaign != nullptr) {
        m_distribution = campaign->distributionSystem();
        m_nominalFreq = campaign->nominalFreq();
    }
    // Held to the end of the constructor, so no colour change can slip in between the copy and the
    // connection. Nothing called below may lock the configuration again.
    auto configuration = Nx::NxLocatorMt<NxConf::NxConfiguration>::get();
    NxConf::NxConfColors* colors = configuration->colors(false);
    for (unsigned char slot = 0; slot < m_colors.size(); ++slot)
        m_colors[slot] = colors->color(NxConf::NxColorIndex(slot));
    // Both screens follow a colour change while shown; the change is signalled under the
    // configuration lock, so it reaches the screen queued.
    NxWidget::followChannelColors(colors, this, [this](unsigned char* values) { updateChannelColors(values); });
}

NxDispTransientRecordCurveBase::~NxDispTransientRecordCurveBase() = default;

NxCtx::NxContextTransient* NxDispTransientRecordCurveBase::getContext() const
{
    // The unchecked cast holds because the constructor hands the base the transient context and no
    // other kind.
    return static_cast<NxCtx::NxContextTransient*>(NxDisplay::getContext());
}

void NxDispTransientRecordCurveBase::clearConnections()
{
    NxCtx::NxContextTransient* context = getContext();
    if (context == nullptr)
        return;
    // Cuts the context's signals to this screen, then to each of its descendants, as findChildren
    // searches the whole tree. Connections from other senders, such as the colours, remain.
    disconnect(context, nullptr, this, nullptr);
    for (QObject* child : findChildren<QObject*>())
        disconnect(context, nullptr, child, nullptr);
}

Nx::FilterMode NxDispTransientRecordCurveBase::filterModeOf(unsigned char index) const
{
    const Nx::NxFilterMap_t map = getContext()->filterMap();
    // An index absent from the map gives the mode of value 0.
    return map.value(index, Nx::FilterMode(0));
}

Nx::NxTimeSpec NxDispTransientRecordCurveBase::getUtcStepSample(unsigned char channel, unsigned char block) const
{
    NxCamp::NxTransientChannelData const* data = getContext()->getCampaignData();
    // The channel is tested before it indexes the array, and the block against that channel's own
    // count: with 3 blocks, 0 to 2 are valid and 3 gives a default time.
    if (data == nullptr || channel >= NxContainer::CHANNEL_COUNT || block >= data[channel].utcStep.count())
        return Nx::NxTimeSpec();
    return data[channel].utcStep[block];
}

Nx::NxTimeSpec NxDispTransientRecordCurveBase::getUtcSample(unsigned char channel, unsigned char block) const
{
    // Same guards as getUtcStepSample, but against the utc list, whose count is tested separately.
    NxCamp::NxTransientChannelData const* data = getContext()->getCampaignData();
    if (data == nullptr || channel >= NxContainer::CHANNEL_COUNT || block >= data[channel].utc.count())
        return Nx::NxTimeSpec();
    return data[channel].utc[block];
}

void NxDispTransientRecordCurveBase::updateChannelColors(unsigned char* colors)
{
    // The array passed in must hold at least as many entries as m_colors, since its length cannot
    // be checked here.
    for (unsigned char slot = 0; slot < m_colors.size(); ++slot)
        m_colors[slot] = colors[slot];
}

int16_t NxDispTransientRecordCurveBase::updateWarnings()
{
    using namespace NxDispTransientRecordCurveBaseWarnings;
    NxCtx::NxContextTransient* context = getContext();
    // Either code lights the header warning, and it goes out once both are absent.
    enableHeaderWarning(context->isWarningPresent(WARNING_TRANSIENT_DAMAGED) ||
                        context->isWarningPresent(WARNING_SURGE_DAMAGED));
    return 0;
}

} // namespace NxDisp
} // namespace NxView
