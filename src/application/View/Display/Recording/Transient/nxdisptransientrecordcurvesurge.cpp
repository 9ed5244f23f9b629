/*
 * Shows one recorded surge capture, with the surge's peak and times above the plot and the
 * cursor's values below it. The constructor chooses the filter mode, builds and fills the panes,
 * and only then connects the context's signals. The refresh has two halves: updateComponents
 * renews the panes' parts and the surge figures, while updateValues renews the curves and the
 * cursor values. A change of filter runs both, a new graph or zoom only the second. The filter
 * mode is the shared state: it decides the curves shown and the channel the surge figures are
 * taken from.
 */
#include "View/Display/Recording/Transient/nxdisptransientrecordcurvesurge.h"
#include "View/Display/Recording/nxrecordedcurvelayout.h"

#include "Campaign/Transient/nxcampaigntransient.h"
#include "Common/nxlocator.h"
#include "Context/Recording/nxcontexttransient.h"
#include "Context/nxcontextmgr.h"
#include "View/Display/Transient/Widget/nxdispsurgevalues.h"
#include "View/Display/Transient/Widget/nxdisptransientcursorvalues.h"
#include "View/Display/Transient/Widget/nxdisptransientcurvessurge.h"
#include "View/Widget/nxfilterwidget.h"
#include "View/nxmenu.h"
#include "View/nxuicolors.h"

#include <QVBoxLayout>

namespace NxView {
namespace NxDisp {

namespace NxDispTransientSurgeScreen {

constexpr NxIconId ICON_MAX = 128;
constexpr NxIconId ICON_PAGE_PREV = 160;
constexpr NxIconId ICON_PAGE_PREV_DISABLED = 161;
constexpr NxIconId ICON_PAGE_NEXT = 158;
constexpr NxIconId ICON_PAGE_NEXT_DISABLED = 159;
constexpr NxIconId ICON_ZOOM_OUT = 283;
constexpr NxIconId ICON_ZOOM_OUT_DISABLED = 284;
constexpr NxIconId ICON_ZOOM_IN = 285;
constexpr NxIconId ICON_ZOOM_IN_DISABLED = 286;
// The surge screen uses 3 to 5 of the context's zoom numbers: at 5 zoom-out is disabled, at 3
// zoom-in, and at 4 both work.
constexpr unsigned ZOOM_WIDEST = 5;
constexpr unsigned ZOOM_NARROWEST = 3;

} // namespace NxDispTransientSurgeScreen

NxDispTransientRecordCurveSurge::NxDispTransientRecordCurveSurge(NxCtx::NxContextMgr* manager, NxMTab::NxMenu* menu,
                                                                 NxDisplayId id, NxHead::NxHeader* header)
    : NxDispTransientRecordCurveBase(manager, menu, id, header)
{
    NxCtx::NxContextTransient* context = getContext();
    setFixedSize(800, 405);
    setObjectName(QStringLiteral("NxDispTransientRecordCurveSurge"));
    // Set before the panes are filled, because updateComponents reaches updatePulseInfos, which
    // picks its channel from this mode. The screen opens on the filter the context has selected.
    m_filterMode = filterModeOf(static_cast<unsigned char>(context->filterSelected()));
    buildUI();
    updateComponents();
    updateAppColors();
    connectContext();
    // Back from its own help page: the filter and the cursor as they were.
    if (manager->previousDisplayHelpId() == DISPLAY_TRANSIENT_RECORD_CURVE_SURGE) {
        // This also runs updateValues, which the constructor otherwise leaves to the context's
        // signals. The cursor is put back after the curves have been refreshed.
        updateFilterSelected(static_cast<unsigned char>(context->filterSelected()));
        const double position = context->getCursorPositionInPage();
        m_cursorValues->setCursorPosition(position);
        m_plot->setCursorPos(position);
    }
    updateMenuButtons();
    // A campaign that is missing or not a transient one reaches the pane as null.
    m_values->setTriggerInfos(dynamic_cast<NxCamp::NxCampaignTransient*>(context->getCampaign(-1)),
                              context->getCampaignCaptureParam(-1));
    // Written again so that the surge figures are set after the trigger information.
    updatePulseInfos();
}

NxDispTransientRecordCurveSurge::~NxDispTransientRecordCurveSurge() = default;

void NxDispTransientRecordCurveSurge::buildUI()
{
    NxCtx::NxContextTransient* context = getContext();
    m_values = new NxDispSurgeValues(this);
    m_plot = new NxDispTransientCurvesSurge(this);
    m_cursorValues = new NxDispTransientCursorValues(this);
    m_filter = new NxWidget::NxFilterWidget(contextMgr()->keyboard(), context->filterMap(),
                                            static_cast<unsigned char>(context->filterSelected()), this);
    layOutRecordedCurve(this, m_values, m_plot, m_cursorValues, m_filter)->addStretch();
}

void NxDispTransientRecordCurveSurge::connectContext()
{
    // The panes must exist by now, as they are receivers. To be called once: a repeated connection
    // would run each slot twice per signal.
    NxCtx::NxContextTransient* context = getContext();
    connect(context, &NxCtx::NxContextFilter::filterUpSelected, m_filter,
            &NxWidget::NxFilterWidget::showUpButtonHighlighted);
    connect(context, &NxCtx::NxContextFilter::filterDownSelected, m_filter,
            &NxWidget::NxFilterWidget::showDownButtonHighlighted);
    // Connected ahead of the screen's own slot, and Qt keeps that order: the selector moves first,
    // then the curves follow.
    connect(context, &NxCtx::NxContextFilter::newFilterSelected, m_filter,
            &NxWidget::NxFilterWidget::updateFilterSelected);
    connect(context, &NxCtx::NxContextFilter::newFilterSelected, this,
            &NxDispTransientRecordCurveSurge::updateFilterSelected);
    followRecordedCursor(this, context, m_cursorValues, [this](double x) { m_plot->setCursorPos(x); });
    connect(context, &NxCtx::NxContextTransient::newGraphToDisplay, this,
            &NxDispTransientRecordCurveSurge::updateCurve);
    connect(context, &NxCtx::NxContextTransient::newzoomselected, this, &NxDispTransientRecordCurveSurge::updateCurve);
}

Nx::NxTimeSpec NxDispTransientRecordCurveSurge::getUtcStepSample(unsigned char channel, unsigned char block) const
{
    Q_UNUSED(channel)
    Q_UNUSED(block)
    return Nx::NxTimeSpec();
}

Nx::NxTimeSpec NxDispTransientRecordCurveSurge::getUtcSample(unsigned char channel, unsigned char block) const
{
    Q_UNUSED(channel)
    Q_UNUSED(block)
    return Nx::NxTimeSpec();
}

NxCamp::NxSamplesSurge const* NxDispTransientRecordCurveSurge::getSample(int earthIndex) const
{
    // The index is passed on unchecked; the range test is left to the context, so a caller must be
    // ready for null.
    return getContext()->getSamples(earthIndex);
}

QVector<double> NxDispTransientRecordCurveSurge::getCursorValue(unsigned int column)
{
    // The mode and the wiring are read at each call, so the values match the filter in force at
    // that moment and not the one the screen opened with.
    return m_plot->getXCurvePoint(column, filterMode(), distributionSystem());
}

// Leaves the curve data alone: after a change that affects the curves too, updateValues has to
// follow.
void NxDispTransientRecordCurveSurge::updateComponents()
{
    m_values->updateComponents();
    m_plot->updateComponents();
    m_cursorValues->updateComponents();
    updatePulseInfos();
}

void NxDispTransientRecordCurveSurge::updateValues()
{
    m_plot->updateValues();
    m_cursorValues->updateValues();
}

void NxDispTransientRecordCurveSurge::updateCurve()
{
    updateValues();
}

void NxDispTransientRecordCurveSurge::updateFilterSelected(unsigned char index)
{
    // The order matters: updateComponents calls updatePulseInfos, which would pick the channel of
    // the previous filter if the mode were set later.
    m_filterMode = filterModeOf(index);
    updateComponents();
    updateValues();
    // Only schedules a repaint; Qt merges several requests into one paint event.
    update();
}

void NxDispTransientRecordCurveSurge::updateMenuButtons()
{
    using namespace NxDispTransientSurgeScreen;
    NxMTab::NxMenu* keys = menu();
    updateWarnings();
    if (keys == nullptr)
        return;
    NxCtx::NxContextTransient* context = getContext();
    // A full reset, because the lines below write only what differs from a blank key. Keys 4 and 5
    // get nothing more and stay blank.
    for (uchar i = 0; i < NxMTab::NxMenu::BUTTON_COUNT; ++i) {
        keys->setButtonIcon(i, 0);
        keys->setButtonText(i, QString());
        keys->setButtonDisabled(i, false);
        keys->setButtonHighlighting(i, false);
    }
    keys->setButtonIcon(0, ICON_MAX);
    // The key draws rich text: the arrows are escaped to show as they are.
    keys->setButtonText(1, QStringLiteral("> t=0 <").toHtmlEscaped());
    // A count of 0 is treated like 1: paging is disabled both ways.
    const bool single = context->captureCount() <= 1;
    keys->setButtonIcon(2, single ? ICON_PAGE_PREV_DISABLED : ICON_PAGE_PREV);
    keys->setButtonDisabled(2, single);
    keys->setButtonIcon(3, single ? ICON_PAGE_NEXT_DISABLED : ICON_PAGE_NEXT);
    keys->setButtonDisabled(3, single);
    const bool widest = context->zoom() == ZOOM_WIDEST;
    keys->setButtonIcon(6, widest ? ICON_ZOOM_OUT_DISABLED : ICON_ZOOM_OUT);
    keys->setButtonDisabled(6, widest);
    const bool narrowest = context->zoom() == ZOOM_NARROWEST;
    keys->setButtonIcon(7, narrowest ? ICON_ZOOM_IN_DISABLED : ICON_ZOOM_IN);
    keys->setButtonDisabled(7, narrowest);
}

void NxDispTransientRecordCurveSurge::updatePulseInfos()
{
    using namespace NxContainer;
    NxCtx::NxContextTransient* context = getContext();
    const int f = filterMode();
    // V2 is the answer for any mode not named below, so the three figures always have a channel to
    // come from.
    ChannelIndex channel = V2;
    // This range test relies on the order of the filter enum: a mode inserted between these two
    // would also take the trigger channel. These modes do not name a single channel to earth, so
    // the channel that triggered the capture stands for them. FILTER_V3E, for instance, falls
    // outside the range and gives V3.
    if (f >= Nx::FILTER_2V && f <= Nx::FILTER_V1VN)
        channel = context->getTrigChannel().value();
    else if (f == Nx::FILTER_V1E)
        channel = V1;
    else if (f == Nx::FILTER_V3E)
        channel = V3;
    else if (f == Nx::FILTER_VNE)
        channel = VN;
    // Peak and both times are asked for the same channel, so they describe one and the same pulse.
    m_values->setSurgeInfos(context->getSurgePeak(channel), context->getSurgeT(channel), context->getSurgeTw(channel));
}

void NxDispTransientRecordCurveSurge::updateChannelColors(unsigned char* colors)
{
    // The base takes the colours first; updateComponents then redraws the three panes with them,
    // and the surge figures along the way.
    NxDispTransientRecordCurveBase::updateChannelColors(colors);
    updateComponents();
    update();
}

void NxDispTransientRecordCurveSurge::updateAppColors()
{
    NxUiColors const& c = Nx::NxLocator<NxUiColors>::get();
    setStyleSheet(
        QStringLiteral("background-color: %1; color: %2").arg(c.getDispBackground().name(), c.getDispText().name()));
    // Follows the style sheet, which also reaches the child widgets, so that each pane's own
    // colours are applied last.
    m_values->updateAppColors();
    m_filter->updateAppColors();
    m_plot->updateAppColors();
    m_cursorValues->updateAppColors();
}

} // namespace NxDisp
} // namespace NxView
