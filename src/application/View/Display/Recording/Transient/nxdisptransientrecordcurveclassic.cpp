/*
 * Shows one recorded transient capture: a values pane, a plot, a cursor pane and a filter
 * selector, all fed from the transient context. The constructor builds the panes first, then
 * colours them, connects the context's signals and fills the menu keys; the later steps use the
 * pane pointers without testing them. At run time a context signal enters one of the update slots,
 * which refreshes the panes. The sample getters expose the capture's arrays in place, and
 * getSampleCount gives the length that may be read from them. The filter mode and the tube state
 * are shared by the screen, its panes and the menu, so a slot sets them before it refreshes
 * anything.
 */
#include "View/Display/Recording/Transient/nxdisptransientrecordcurveclassic.h"
#include "View/Display/Recording/nxrecordedcurvelayout.h"

#include "Campaign/Transient/nxcampaigntransient.h"
#include "Common/nxlocator.h"
#include "Context/Recording/nxcontexttransient.h"
#include "Context/nxcontextmgr.h"
#include "View/Display/Transient/Widget/nxdisptransientcursorvalues.h"
#include "View/Display/Transient/Widget/nxdisptransientcurvesclassic.h"
#include "View/Display/Transient/Widget/nxdisptransientvalues.h"
#include "View/Widget/nxfilterwidget.h"
#include "View/nxmenu.h"
#include "View/nxuicolors.h"

#include <QVBoxLayout>

#include <algorithm>

namespace NxView {
namespace NxDisp {

namespace NxDispTransientClassicScreen {

constexpr NxIconId ICON_PAGE_PREV = 160;
constexpr NxIconId ICON_PAGE_PREV_DISABLED = 161;
constexpr NxIconId ICON_PAGE_NEXT = 158;
constexpr NxIconId ICON_PAGE_NEXT_DISABLED = 159;
constexpr NxIconId ICON_TUBE = 244;
constexpr NxIconId ICON_TUBE_DISABLED = 245;
constexpr NxIconId ICON_ZOOM_OUT = 283;
constexpr NxIconId ICON_ZOOM_OUT_DISABLED = 284;
constexpr NxIconId ICON_ZOOM_IN = 285;
constexpr NxIconId ICON_ZOOM_IN_DISABLED = 286;
// The context's zoom number grows with the width shown: at 2 the zoom-out key is disabled, at 0
// the zoom-in key, and at 1 both work.
constexpr unsigned ZOOM_WIDEST = 2;
constexpr unsigned ZOOM_NARROWEST = 0;
constexpr uchar TUBE_KEY = 4;

// The samples in place in the capture's payload; null (nothing drawn) without them, or when
// a layout would leave them unaligned for T.
template <typename T> T* classicScreenArray(NxCamp::NxPayloadArray<T> const& array)
{
    // The payload is raw bytes, so T's alignment is not given. For a float with alignment 4, an
    // address ending in 2 leaves a remainder of 2 and the array counts as absent; reading it
    // through a float pointer would be undefined.
    unsigned char const* bytes = array.bytes();
    if (bytes == nullptr || array.count() == 0 || reinterpret_cast<uintptr_t>(bytes) % alignof(T) != 0)
        return nullptr;
    // The result points into the payload and is not a copy: it holds only while the payload's
    // bytes stay where they are. The cast drops const for the getters' return types, so a write
    // through it would change the capture itself.
    return reinterpret_cast<T*>(const_cast<unsigned char*>(bytes));
}

// The campaign data is the first element of an array indexed by channel. The bound check needs
// that array to hold CHANNEL_COUNT entries; a channel at or past that count gives null, like
// missing data.
NxCamp::NxTransientChannelData const* classicChannel(NxCtx::NxContextTransient const* context, unsigned char channel)
{
    NxCamp::NxTransientChannelData const* data = context->getCampaignData();
    return data != nullptr && channel < NxContainer::CHANNEL_COUNT ? data + channel : nullptr;
}

} // namespace NxDispTransientClassicScreen

NxDispTransientRecordCurveClassic::NxDispTransientRecordCurveClassic(NxCtx::NxContextMgr* manager, NxMTab::NxMenu* menu,
                                                                     NxDisplayId id, NxHead::NxHeader* header)
    : NxDispTransientRecordCurveBase(manager, menu, id, header)
{
    // buildUI has to run before the next two calls, which dereference the four pane pointers.
    setFixedHeight(405);
    setObjectName(QStringLiteral("NxDispTransientRecordCurveClassic"));
    buildUI();
    updateAppColors();
    connectContext();
    NxCtx::NxContextTransient* context = getContext();
    // Back from its own help page: the filter, the cursor and the tube as they were.
    if (manager->previousDisplayHelpId() == DISPLAY_TRANSIENT_RECORD_CURVE) {
        // buildUI left the mode of filter 0 in place, so the context's own selection has to be
        // applied again here. The cursor pane and the plot then get the same position, or the
        // values would not belong to the line drawn.
        updateFilterSelected(static_cast<unsigned char>(context->filterSelected()));
        const double position = context->getCursorPositionInPage();
        m_cursorValues->setCursorPosition(position);
        m_plot->setCursorPos(position);
        if (context->tubeSelected())
            inTubeModeSelected(true);
    }
    // This clears each key's highlight, the tube key's included, and then sets the tube key again
    // from the context, so it can follow the tube restore above.
    updateMenuButtons();
    // The cast gives null when the context's campaign is missing or is not a transient one, and
    // that null is handed on to the pane.
    m_values->setTriggerInfos(dynamic_cast<NxCamp::NxCampaignTransient*>(context->getCampaign(-1)),
                              context->getCampaignCaptureParam(-1));
}

NxDispTransientRecordCurveClassic::~NxDispTransientRecordCurveClassic() = default;

void NxDispTransientRecordCurveClassic::buildUI()
{
    // The panes are given this screen and the destructor deletes nothing, so their lifetime rests
    // on Qt's parent and child ownership.
    NxCtx::NxContextTransient* context = getContext();
    m_values = new NxDispTransientValues(this);
    m_plot = new NxDispTransientCurvesClassic(this);
    m_filter = new NxWidget::NxFilterWidget(contextMgr()->keyboard(), context->filterMap(),
                                            static_cast<unsigned char>(context->filterSelected()), this);
    m_cursorValues = new NxDispTransientCursorValues(this);
    layOutRecordedCurve(this, m_values, m_plot, m_cursorValues, m_filter)->addStretch();
    // A new screen shows the first filter's curves, whichever the selector marks.
    m_filterMode = filterModeOf(0);
}

void NxDispTransientRecordCurveClassic::connectContext()
{
    // To be called once per screen: Qt does not merge repeated connections, so a second call would
    // make each slot run twice per signal.
    NxCtx::NxContextTransient* context = getContext();
    connect(context, &NxCtx::NxContextFilter::filterUpSelected, m_filter,
            &NxWidget::NxFilterWidget::showUpButtonHighlighted);
    connect(context, &NxCtx::NxContextFilter::filterDownSelected, m_filter,
            &NxWidget::NxFilterWidget::showDownButtonHighlighted);
    // Qt calls slots in the order they were connected, so the selector marks the new filter before
    // the screen refreshes its curves for it.
    connect(context, &NxCtx::NxContextFilter::newFilterSelected, m_filter,
            &NxWidget::NxFilterWidget::updateFilterSelected);
    connect(context, &NxCtx::NxContextFilter::newFilterSelected, this,
            &NxDispTransientRecordCurveClassic::updateFilterSelected);
    // The cursor pane is passed directly, the plot through a callback, which keeps both on the
    // same position.
    followRecordedCursor(this, context, m_cursorValues, [this](double x) { m_plot->setCursorPos(x); });
    // A new graph and a new zoom take the same path, since both change what the plot and the
    // cursor values show.
    connect(context, &NxCtx::NxContextTransient::newGraphToDisplay, this,
            &NxDispTransientRecordCurveClassic::updateCurve);
    connect(context, &NxCtx::NxContextTransient::newzoomselected, this,
            &NxDispTransientRecordCurveClassic::updateCurve);
    connect(context, &NxCtx::NxContextTransient::updateTubeButton, this,
            &NxDispTransientRecordCurveClassic::updateMenuTubeButton);
    connect(context, &NxCtx::NxContextTransient::tubeMenuSelected, this,
            &NxDispTransientRecordCurveClassic::inTubeModeSelected);
}

QVector<double> NxDispTransientRecordCurveClassic::getCursorValue(unsigned int column)
{
    return m_plot->getxcurvePoint(column);
}

// Null covers three cases: no data for the channel, an empty array, and a misaligned one. A caller
// has to test for null and stop at getSampleCount for the matching kind. The five getters that
// follow work the same way on their own arrays.
short* NxDispTransientRecordCurveClassic::getRawSample(unsigned char channel) const
{
    using namespace NxDispTransientClassicScreen;
    NxCamp::NxTransientChannelData const* d = classicChannel(getContext(), channel);
    return d != nullptr ? classicScreenArray(d->rawSamples) : nullptr;
}

// One factor serves a whole block of raw samples, so sample i goes with entry i / BLOCK, not entry
// i.
float* NxDispTransientRecordCurveClassic::getScaleSample(unsigned char channel) const
{
    using namespace NxDispTransientClassicScreen;
    NxCamp::NxTransientChannelData const* d = classicChannel(getContext(), channel);
    return d != nullptr ? classicScreenArray(d->scaleSamples) : nullptr;
}

short* NxDispTransientRecordCurveClassic::getRawMinSample(unsigned char channel) const
{
    using namespace NxDispTransientClassicScreen;
    NxCamp::NxTransientChannelData const* d = classicChannel(getContext(), channel);
    return d != nullptr ? classicScreenArray(d->rawMin) : nullptr;
}

float* NxDispTransientRecordCurveClassic::getScaleMinSample(unsigned char channel) const
{
    using namespace NxDispTransientClassicScreen;
    NxCamp::NxTransientChannelData const* d = classicChannel(getContext(), channel);
    return d != nullptr ? classicScreenArray(d->scaleMin) : nullptr;
}

short* NxDispTransientRecordCurveClassic::getRawMaxSample(unsigned char channel) const
{
    using namespace NxDispTransientClassicScreen;
    NxCamp::NxTransientChannelData const* d = classicChannel(getContext(), channel);
    return d != nullptr ? classicScreenArray(d->rawMax) : nullptr;
}

float* NxDispTransientRecordCurveClassic::getScaleMaxSample(unsigned char channel) const
{
    using namespace NxDispTransientClassicScreen;
    NxCamp::NxTransientChannelData const* d = classicChannel(getContext(), channel);
    return d != nullptr ? classicScreenArray(d->scaleMax) : nullptr;
}

// A result of 0 may mean that the channel has no data or that its own state is 0; the two cannot
// be told apart here.
int16_t NxDispTransientRecordCurveClassic::getSamplesState(unsigned char channel) const
{
    using namespace NxDispTransientClassicScreen;
    NxCamp::NxTransientChannelData const* d = classicChannel(getContext(), channel);
    return d != nullptr ? d->present : int16_t(0);
}

uint32_t NxDispTransientRecordCurveClassic::getSampleCount(unsigned char channel, SampleKind kind) const
{
    using namespace NxDispTransientClassicScreen;
    NxCamp::NxTransientChannelData const* d = classicChannel(getContext(), channel);
    if (d == nullptr)
        return 0;
    // Limits the raw count to the blocks that have a factor. If BLOCK were 256, 1000 raw samples
    // with 3 factors would give min(1000, 768) = 768, and the last 232 would not be read. The
    // product is taken in 64 bits so that it cannot wrap before the comparison.
    auto count = [](NxCamp::NxPayloadArray<int16_t> const& raw, NxCamp::NxPayloadArray<float> const& scale) {
        return uint32_t(
            std::min<uint64_t>(uint64_t(raw.count()), uint64_t(scale.count()) * NxCtx::NxContextTransient::BLOCK));
    };
    switch (kind) {
    case MIN_SAMPLES:
        return count(d->rawMin, d->scaleMin);
    case MAX_SAMPLES:
        return count(d->rawMax, d->scaleMax);
    // SAMPLES and any value outside the enum end here.
    default:
        return count(d->rawSamples, d->scaleSamples);
    }
}

void NxDispTransientRecordCurveClassic::updateCurve()
{
    m_plot->updateComponents();
    // With the tube selected, inTubeModeSelected refreshes all the panes itself, so the other
    // branch would only repeat its work.
    if (getContext()->tubeSelected()) {
        inTubeModeSelected(true);
    } else {
        m_values->updateComponents();
        m_plot->updateValues();
        m_cursorValues->updateComponents();
    }
    // Needed after both branches: inTubeModeSelected leaves the cursor values out when it does
    // draw the tube.
    m_cursorValues->updateValues();
}

void NxDispTransientRecordCurveClassic::inTubeModeSelected(bool on)
{
    using namespace NxDispTransientClassicScreen;
    NxCamp::NxTransientCaptureParamsStruct* capture = getContext()->getCampaignCaptureParam(-1);
    // The channel comes from the capture file, so it is checked before it is turned into a
    // ChannelIndex.
    const bool known = capture != nullptr && capture->triggerChannel < NxContainer::CHANNEL_COUNT;
    // No trigger channel to draw the tube around: the plain curves.
    const bool tube = on && known;
    if (menu() != nullptr)
        menu()->setButtonHighlighting(TUBE_KEY, tube);
    // V1 only fills the argument when the channel is not known; tube is false in that case. For
    // example, on = true with a channel past the count gives known = false, tube = false, and the
    // plain curves.
    m_plot->updateTube(tube, NxContainer::ChannelIndex(known ? int(capture->triggerChannel) : int(NxContainer::V1)));
    m_plot->updateComponents();
    m_plot->updateValues();
    m_cursorValues->updateComponents();
    m_values->updateComponents();
    if (!tube)
        m_cursorValues->updateValues();
    // The tube was asked for but cannot be drawn: the key is set once more from the context's
    // availability and selection.
    if (on && !tube)
        updateMenuTubeButton();
}

void NxDispTransientRecordCurveClassic::updateMenuTubeButton()
{
    using namespace NxDispTransientClassicScreen;
    NxMTab::NxMenu* keys = menu();
    if (keys == nullptr)
        return;
    NxCtx::NxContextTransient* context = getContext();
    // Availability rules over selection: an unavailable tube is never highlighted, even if the
    // context still has it selected.
    const bool available = context->tubeAvailable();
    keys->setButtonIcon(TUBE_KEY, available ? ICON_TUBE : ICON_TUBE_DISABLED);
    keys->setButtonDisabled(TUBE_KEY, !available);
    keys->setButtonHighlighting(TUBE_KEY, available && context->tubeSelected());
}

void NxDispTransientRecordCurveClassic::updateFilterSelected(unsigned char index)
{
    // Set first, so that a pane asking the screen for its filter mode during the refresh gets the
    // new one. An index the map does not hold gives mode 0.
    m_filterMode = filterModeOf(index);
    m_values->updateComponents();
    m_plot->updateComponents();
    m_plot->updateValues();
    m_cursorValues->updateComponents();
    m_cursorValues->updateValues();
}

void NxDispTransientRecordCurveClassic::updateMenuButtons()
{
    using namespace NxDispTransientClassicScreen;
    NxMTab::NxMenu* keys = menu();
    // Comes before the menu test, so the header's warning is brought up to date even on a screen
    // without a menu.
    updateWarnings();
    if (keys == nullptr)
        return;
    NxCtx::NxContextTransient* context = getContext();
    // Blanks each key first, so that no icon, text or highlight from an earlier state survives on
    // a key the lines below leave alone.
    for (uchar i = 0; i < NxMTab::NxMenu::BUTTON_COUNT; ++i) {
        keys->setButtonIcon(i, 0);
        keys->setButtonText(i, QString());
        keys->setButtonDisabled(i, false);
        keys->setButtonHighlighting(i, false);
    }
    // The key draws rich text: the arrows are escaped to show as they are.
    keys->setButtonText(0, QStringLiteral("> t=-T <").toHtmlEscaped());
    keys->setButtonText(1, QStringLiteral("> t=0 <").toHtmlEscaped());
    // No capture at all counts as single too: with 0 or 1 there is nothing to page to, and both
    // keys are disabled.
    const bool single = context->captureCount() <= 1;
    keys->setButtonIcon(2, single ? ICON_PAGE_PREV_DISABLED : ICON_PAGE_PREV);
    keys->setButtonDisabled(2, single);
    keys->setButtonIcon(3, single ? ICON_PAGE_NEXT_DISABLED : ICON_PAGE_NEXT);
    keys->setButtonDisabled(3, single);
    updateMenuTubeButton();
    keys->setButtonDisabled(5, true);
    const bool widest = context->zoom() == ZOOM_WIDEST;
    keys->setButtonIcon(6, widest ? ICON_ZOOM_OUT_DISABLED : ICON_ZOOM_OUT);
    keys->setButtonDisabled(6, widest);
    const bool narrowest = context->zoom() == ZOOM_NARROWEST;
    keys->setButtonIcon(7, narrowest ? ICON_ZOOM_IN_DISABLED : ICON_ZOOM_IN);
    keys->setButtonDisabled(7, narrowest);
}

void NxDispTransientRecordCurveClassic::updateChannelColors(unsigned char* colors)
{
    // The base goes first, so that the panes refreshed after it find the new colours through the
    // screen's color().
    NxDispTransientRecordCurveBase::updateChannelColors(colors);
    m_values->updateChannelColors();
    m_plot->updateComponents();
    m_cursorValues->updateComponents();
}

void NxDispTransientRecordCurveClassic::updateAppColors()
{
    NxUiColors const& c = Nx::NxLocator<NxUiColors>::get();
    // A style sheet set here also reaches the child widgets, so each pane then applies its own
    // colours.
    setStyleSheet(
        QStringLiteral("background-color: %1; color: %2").arg(c.getDispBackground().name(), c.getDispText().name()));
    m_values->updateAppColors();
    m_filter->updateAppColors();
    m_plot->updateAppColors();
    m_cursorValues->updateAppColors();
}

} // namespace NxDisp
} // namespace NxView
