/*
 * Holds what the transient curve screens share: channel colours, wiring, sensor ratios and
 * bounds-checked access to the time stamps of the capture. Samples and stamps are read from the
 * transient context on each call, while colours and ratios are copies kept by the screen.
 */
#include "View/Display/nxdisptransientrecordcurvebase.h"

#include "Common/nxlocator.h"
#include "Configuration/Sections/nxconfcolors.h"
#include "Configuration/Sections/nxconfsensorsratios.h"
#include "Configuration/nxconfiguration.h"
#include "Context/Recording/nxcontexttransient.h"
#include "Context/nxcontextmgr.h"
#include "View/Display/Waveform/RmsThdCf/nxwavepanetools.h"

namespace NxView {
namespace NxDisp {

// The manager is dereferenced before the base class is constructed, so it must not be null.
NxDispTransientRecordCurveBase::NxDispTransientRecordCurveBase(NxCtx::NxContextMgr* manager, NxMTab::NxMenu* menu,
                                                               NxDisplayId id, NxHead::NxHeader* header)
    : NxDisplay(manager, manager->contextTransient(), menu, id, header),
      m_ratios(std::make_unique<NxConf::NxConfSensorsRatios>(nullptr))
{
    auto configuration = Nx::NxLocatorMt<NxConf::NxConfiguration>::get();
    NxConf::NxConfColors* colors = configuration->colors(false);
    for (unsigned char slot = 0; slot < m_colors.size(); ++slot)
        m_colors[slot] = colors->color(NxConf::NxColorIndex(slot));
    // The lambda calls a virtual method, so once a subclass is built its override runs and can
    // refresh its panes.
    NxWidget::followChannelColors(colors, this, [this](unsigned char* values) { updateChannelColors(values); });
}

// Defined here because the header only forward-declares NxConfSensorsRatios, and deleting it
// through unique_ptr needs the complete type.
NxDispTransientRecordCurveBase::~NxDispTransientRecordCurveBase() = default;

NxCtx::NxContextTransient* NxDispTransientRecordCurveBase::getContext() const
{
    // The cast holds because the constructor gave NxDisplay the manager's transient context.
    return static_cast<NxCtx::NxContextTransient*>(NxDisplay::getContext());
}

// Null ratios change the wiring only. New ratios destroy the old copy, so a pointer taken earlier
// from sensorsRatios() must not be kept.
void NxDispTransientRecordCurveBase::setCampaignWiring(NxConf::NxDistributionSystem system,
                                                       NxConf::NxConfSensorsRatios const* ratios)
{
    m_distribution = system;
    if (ratios != nullptr)
        m_ratios = std::make_unique<NxConf::NxConfSensorsRatios>(*ratios, nullptr);
}

Nx::FilterMode NxDispTransientRecordCurveBase::filterMode() const
{
    return getContext()->selectedFilterMode();
}

Nx::NxTimeSpec NxDispTransientRecordCurveBase::getUtcStepSample(unsigned char channel, unsigned char block)
{
    NxCamp::NxTransientChannelData const* data = getContext()->getCampaignData();
    // The channel is checked before it indexes data; with 3 stamps, blocks 0 to 2 are valid and 3
    // gives ERROR_TIME.
    if (data == nullptr || channel >= NxContainer::CHANNEL_COUNT || block >= data[channel].utcStep.count())
        return Nx::ERROR_TIME;
    return data[channel].utcStep[block];
}

Nx::NxTimeSpec NxDispTransientRecordCurveBase::getUtcSample(unsigned char channel, unsigned char block)
{
    NxCamp::NxTransientChannelData const* data = getContext()->getCampaignData();
    if (data == nullptr || channel >= NxContainer::CHANNEL_COUNT || block >= data[channel].utc.count())
        return Nx::ERROR_TIME;
    return data[channel].utc[block];
}

void NxDispTransientRecordCurveBase::updateChannelColors(unsigned char* colors)
{
    // Reads 8 entries, so the caller's array must hold at least that many.
    for (unsigned char slot = 0; slot < m_colors.size(); ++slot)
        m_colors[slot] = colors[slot];
}

} // namespace NxDisp
} // namespace NxView
