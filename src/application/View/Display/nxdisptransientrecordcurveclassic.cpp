/*
 * Shows a recorded capture in three panes and gives access to the sample arrays of its channels.
 * New graphic data or a new filter leads to updateCurve(), which refreshes the panes directly or
 * through the tube path when the tube is selected. The sample getters share two helpers, one that
 * finds the channel's data and one that exposes an array in place. Raw values come with one scale
 * factor per block, so getSampleCount() tells how far an array can be read.
 */
#include "View/Display/nxdisptransientrecordcurveclassic.h"
#include "View/Display/nxrecordedcurvelayout.h"

#include "Campaign/Transient/nxcampaigntransient.h"
#include "Common/nxlocator.h"
#include "Context/Recording/nxcontexttransient.h"
#include "Context/nxcontextmgr.h"
#include "View/Display/Transient/Widget/nxdisptransientcursorvalues.h"
#include "View/Display/Transient/Widget/nxdisptransientcurvesclassic.h"
#include "View/Display/Transient/Widget/nxdisptransientvalues.h"
#include "View/nxmenu.h"
#include "View/nxuicolors.h"

#include <algorithm>

namespace NxView {
namespace NxDisp {

namespace {

// The samples in place in the capture's payload; null (nothing drawn) without them, or when
// a layout would leave them unaligned for T.
template <typename T> T* classicScreenArray(NxCamp::NxPayloadArray<T> const& array)
{
    // A float usually needs an address divisible by 4: one that leaves remainder 2 gives null,
    // while a short with alignment 2 accepts it.
    unsigned char const* bytes = array.bytes();
    if (bytes == nullptr || array.count() == 0 || reinterpret_cast<uintptr_t>(bytes) % alignof(T) != 0)
        return nullptr;
    // The result points into the capture itself, so it lives no longer than the payload and
    // writing through it would alter the recorded samples.
    return reinterpret_cast<T*>(const_cast<unsigned char*>(bytes));
}

NxCamp::NxTransientChannelData const* classicChannel(NxCtx::NxContextTransient const* context, unsigned char channel)
{
    // The data pointer is fetched anew on each call, so the getters follow whichever capture the
    // context has open.
    NxCamp::NxTransientChannelData const* data = context->getCampaignData();
    return data != nullptr && channel < NxContainer::CHANNEL_COUNT ? data + channel : nullptr;
}

} // namespace

NxDispTransientRecordCurveClassic::NxDispTransientRecordCurveClassic(NxCtx::NxContextMgr* manager, NxMTab::NxMenu* menu,
                                                                     NxDisplayId id, NxHead::NxHeader* header)
    : NxDispTransientRecordCurveBase(manager, menu, id, header)
{
    setObjectName(QStringLiteral("NxDispTransientRecordCurveClassic"));
    buildUI();
    updateAppColors();
    // Needs the panes made by buildUI(). The dynamic_cast gives null when the campaign is of
    // another type, and that null is what the pane receives.
    NxCtx::NxContextTransient* context = getContext();
    m_values->setTriggerInfos(dynamic_cast<NxCamp::NxCampaignTransient*>(context->getCampaign(-1)),
                              context->getCampaignCaptureParam(-1));
}

NxDispTransientRecordCurveClassic::~NxDispTransientRecordCurveClassic() = default;

void NxDispTransientRecordCurveClassic::buildUI()
{
    m_values = new NxDispTransientValues(this);
    m_plot = new NxDispTransientCurvesClassic(this);
    m_cursorValues = new NxDispTransientCursorValues(this);
    layOutRecordedCurve(this, m_values, m_plot, m_cursorValues);

    // The cursor lambda reads m_plot when it is called, not when it is connected. Both context
    // signals end in the same slot, so a filter change and new data take the same refresh path.
    NxCtx::NxContextTransient* context = getContext();
    followRecordedCursor(this, context, m_cursorValues, [this](double x) { m_plot->setCursorPos(x); });
    connect(context, &NxCtx::NxContextTransient::newGraphicData, this, &NxDispTransientRecordCurveClassic::updateCurve);
    connect(context, &NxCtx::NxContextFilter::newFilterSelected, this, &NxDispTransientRecordCurveClassic::updateCurve);
}

QVector<double> NxDispTransientRecordCurveClassic::getCursorValue(unsigned int column)
{
    return m_plot->getxcurvePoint(column);
}

short* NxDispTransientRecordCurveClassic::getRawSample(unsigned char channel)
{
    NxCamp::NxTransientChannelData const* d = classicChannel(getContext(), channel);
    return d != nullptr ? classicScreenArray(d->rawSamples) : nullptr;
}

float* NxDispTransientRecordCurveClassic::getScaleSample(unsigned char channel)
{
    NxCamp::NxTransientChannelData const* d = classicChannel(getContext(), channel);
    return d != nullptr ? classicScreenArray(d->scaleSamples) : nullptr;
}

short* NxDispTransientRecordCurveClassic::getRawMinSample(unsigned char channel)
{
    NxCamp::NxTransientChannelData const* d = classicChannel(getContext(), channel);
    return d != nullptr ? classicScreenArray(d->rawMin) : nullptr;
}

float* NxDispTransientRecordCurveClassic::getScaleMinSample(unsigned char channel)
{
    NxCamp::NxTransientChannelData const* d = classicChannel(getContext(), channel);
    return d != nullptr ? classicScreenArray(d->scaleMin) : nullptr;
}

short* NxDispTransientRecordCurveClassic::getRawMaxSample(unsigned char channel)
{
    NxCamp::NxTransientChannelData const* d = classicChannel(getContext(), channel);
    return d != nullptr ? classicScreenArray(d->rawMax) : nullptr;
}

float* NxDispTransientRecordCurveClassic::getScaleMaxSample(unsigned char channel)
{
    NxCamp::NxTransientChannelData const* d = classicChannel(getContext(), channel);
    return d != nullptr ? classicScreenArray(d->scaleMax) : nullptr;
}

uint32_t NxDispTransientRecordCurveClassic::getSampleCount(unsigned char channel, SampleKind kind) const
{
    NxCamp::NxTransientChannelData const* d = classicChannel(getContext(), channel);
    if (d == nullptr)
        return 0;
    // Counts only samples whose block has a factor. If BLOCK were 256, 1000 raw samples with 3
    // factors would give min(1000, 768) = 768. The product is formed in 64 bits so that it cannot
    // wrap before the minimum is taken.
    auto count = [](NxCamp::NxPayloadArray<int16_t> const& raw, NxCamp::NxPayloadArray<float> const& scale) {
        return uint32_t(
            std::min<uint64_t>(uint64_t(raw.count()), uint64_t(scale.count()) * NxCtx::NxContextTransient::BLOCK));
    };
    switch (kind) {
    case MIN_SAMPLES:
        return count(d->rawMin, d->scaleMin);
    case MAX_SAMPLES:
        return count(d->rawMax, d->scaleMax);
    // SAMPLES and any value outside the enum end up here.
    default:
        return count(d->rawSamples, d->scaleSamples);
    }
}

void NxDispTransientRecordCurveClassic::updateCurve()
{
    m_plot->updateComponents();
    // The tube path refreshes the components of all three panes and the plot's values itself, so
    // the other branch does that work only when no tube is selected.
    if (getContext()->tubeSelected()) {
        inTubeModeSelected(true);
    } else {
        m_values->updateComponents();
        m_plot->updateValues();
        m_cursorValues->updateComponents();
    }
    // Needed after both branches, because inTubeModeSelected(true) leaves the cursor figures
    // alone.
    m_cursorValues->updateValues();
}

// Switches the tube on or off and redraws; it also runs with the tube already on, when
// updateCurve() brings in new data.
void NxDispTransientRecordCurveClassic::inTubeModeSelected(bool on)
{
    if (menu() != nullptr)
        menu()->setButtonHighlighting(4, on);
    // Without capture parameters the tube falls back to channel V1.
    NxCamp::NxTransientCaptureParamsStruct* capture = getContext()->getCampaignCaptureParam(-1);
    const auto channel =
        NxContainer::ChannelIndex(capture != nullptr ? int(capture->triggerChannel) : int(NxContainer::V1));
    // The tube state is set before the plot is refreshed, so the redraw works with the new state.
    m_plot->updateTube(on, channel);
    m_plot->updateComponents();
    m_plot->updateValues();
    m_cursorValues->updateComponents();
    m_values->updateComponents();
    // When switching on, the cursor figures are left to the caller; updateCurve() refreshes them
    // after this returns.
    if (!on)
        m_cursorValues->updateValues();
}

void NxDispTransientRecordCurveClassic::updateChannelColors(unsigned char* colors)
{
    // The base stores the new colours first, since the panes are refreshed without being handed
    // the array and color() must already give the new values.
    NxDispTransientRecordCurveBase::updateChannelColors(colors);
    m_values->updateChannelColors();
    m_plot->updateComponents();
    m_cursorValues->updateComponents();
}

void NxDispTransientRecordCurveClassic::updateAppColors()
{
    NxUiColors const& c = Nx::NxLocator<NxUiColors>::get();
    setStyleSheet(QStringLiteral("NxDispTransientRecordCurveClassic {background-color: %1; color: %2;}")
                      .arg(c.getDispBackground().name(), c.getDispText().name()));
    m_values->updateAppColors();
    m_plot->updateAppColors();
    m_cursorValues->updateAppColors();
}

} // namespace NxDisp
} // namespace NxView
