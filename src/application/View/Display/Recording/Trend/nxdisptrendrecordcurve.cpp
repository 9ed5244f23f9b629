/*
 * Shows a recorded trend campaign by relaying the trend context's signals to a values pane, a
 * curve viewer, a cursor pane and a filter column. The context owns the filter, cursors, zoom and
 * graphic mode; the screen keeps only the current filter mode and a copy of the channel colours. A
 * new filter or new data refreshes the components first and then the values. The soft keys are
 * recomputed from what the context says is available, and go dead when the campaign is damaged.
 */
#include "View/Display/Recording/Trend/nxdisptrendrecordcurve.h"
#include "View/Display/Recording/nxrecordedcurvelayout.h"

#include "Common/nxlocator.h"
#include "Configuration/Sections/nxconfcolors.h"
#include "Configuration/nxconfiguration.h"
#include "Context/Recording/nxcontexttrend.h"
#include "Context/nxcontextmgr.h"
#include "View/Display/Trend/nxdisptrendcursorvalues.h"
#include "View/Display/Trend/nxdisptrendcurveviewer.h"
#include "View/Display/Trend/nxdisptrendvalues.h"
#include "View/Display/Waveform/RmsThdCf/nxwavepanetools.h"
#include "View/Widget/nxfilterwidget.h"
#include "View/Widget/nxmeasurelabel.h"
#include "View/nxmenu.h"

#include <QVBoxLayout>

namespace NxView {
namespace NxDisp {

namespace NxDispTrendRecordCurveKeys {

// Four keys have an enabled icon and a disabled one numbered just after it, such as 132 and 133.
// ICON_SUM has no such partner, so its key uses icon 0 when unavailable.
constexpr NxIconId ICON_SUM = 210;
constexpr NxIconId ICON_MIN = 132;
constexpr NxIconId ICON_MIN_DISABLED = 133;
constexpr NxIconId ICON_MAX = 128;
constexpr NxIconId ICON_MAX_DISABLED = 129;
constexpr NxIconId ICON_ZOOM_OUT = 283;
constexpr NxIconId ICON_ZOOM_OUT_DISABLED = 284;
constexpr NxIconId ICON_ZOOM_IN = 285;
constexpr NxIconId ICON_ZOOM_IN_DISABLED = 286;
// The campaign's data are damaged.
constexpr short WARNING_DAMAGED = 1201;

} // namespace NxDispTrendRecordCurveKeys

// The manager and its trend context must both exist: they are dereferenced from the initialiser
// list onwards without a test.
NxDispTrendRecordCurve::NxDispTrendRecordCurve(NxCtx::NxContextMgr* manager, NxMTab::NxMenu* menu, NxDisplayId id,
                                               NxHead::NxHeader* header)
    : NxDisplay(manager, manager->contextTrend(), menu, id, header)
{
    NxCtx::NxContextTrend* trend = context();
    m_filterMode = trend->filterMap().value(static_cast<unsigned char>(trend->filterSelected()), Nx::FilterMode(0));
    setFixedSize(800, 405);
    setObjectName(QStringLiteral("DisplayTrendRecordCurve"));
    {
        // The colours are copied slot by slot under the configuration lock, which is released at
        // the end of this block, before the panes are built.
        auto configuration = Nx::NxLocatorMt<NxConf::NxConfiguration>::get();
        NxConf::NxConfColors* colors = configuration->colors(false);
        for (unsigned char slot = 0; slot < m_colors.size(); ++slot)
            m_colors[slot] = colors->color(NxConf::NxColorIndex(slot));
        NxWidget::followChannelColors(colors, this, [this](unsigned char* values) { updateChannelColors(values); });
    }
    buildUI();
    updateAppColors();
    updateComponents();
    connectContext();
    // Back from its own help page the screen shows the filter the context still has selected.
    if (manager->previousDisplayHelpId() == DISPLAY_TREND_RECORD_WAVE)
        updateFilterSelected(static_cast<unsigned char>(trend->filterSelected()));
    updateMenuButtons();
}

NxDispTrendRecordCurve::~NxDispTrendRecordCurve() = default;

NxCtx::NxContextTrend* NxDispTrendRecordCurve::context() const
{
    // The cast is unchecked and relies on the constructor having handed the manager's trend
    // context to the base.
    return static_cast<NxCtx::NxContextTrend*>(getContext());
}

void NxDispTrendRecordCurve::buildUI()
{
    NxCtx::NxContextTrend* trend = context();
    m_values = new NxDispTrendValues(this);
    m_viewer = new NxDispTrendCurveViewer(this);
    m_cursorValues = new NxDispTrendCursorValues(this);
    m_filter = new NxWidget::NxFilterWidget(contextMgr()->keyboard(), trend->filterMap(),
                                            static_cast<unsigned char>(trend->filterSelected()), this);
    // The closing stretch takes up the spare room in the layout, so the panes are not spread
    // apart.
    layOutRecordedCurve(this, m_values, m_viewer, m_cursorValues, m_filter)->addStretch();
}

void NxDispTrendRecordCurve::connectContext()
{
    NxCtx::NxContextTrend* trend = context();
    connect(trend, &NxCtx::NxContextFilter::newFilterMap, m_filter, &NxWidget::NxFilterWidget::updateFilterMap);
    connect(trend, &NxCtx::NxContextFilter::filterUpSelected, m_filter,
            &NxWidget::NxFilterWidget::showUpButtonHighlighted);
    connect(trend, &NxCtx::NxContextFilter::filterDownSelected, m_filter,
            &NxWidget::NxFilterWidget::showDownButtonHighlighted);
    // This signal is connected twice. Qt calls slots in connection order, so with direct delivery
    // the filter column shows the new choice before the screen redraws for it.
    connect(trend, &NxCtx::NxContextFilter::newFilterSelected, m_filter,
            &NxWidget::NxFilterWidget::updateFilterSelected);
    connect(trend, &NxCtx::NxContextFilter::newFilterSelected, this, &NxDispTrendRecordCurve::updateFilterSelected);
    followRecordedCursor(this, trend, m_cursorValues, [this](double x) { m_viewer->updateCursor(x); });
    connect(trend, &NxCtx::NxContextTrend::newGraphicData, this, &NxDispTrendRecordCurve::updateGraphicData);
    connect(trend, &NxCtx::NxContextTrend::newGraphicMode, this, &NxDispTrendRecordCurve::updateGraphicMode);
    connect(trend, &NxCtx::NxContextTrend::newLeftCursor, m_values, &NxDispTrendValues::setLeftCursor);
    connect(trend, &NxCtx::NxContextTrend::newRightCursor, m_values, &NxDispTrendValues::setRightCursor);
    connect(trend, &NxCtx::NxContextTrend::newCursorSelection, this,
            [this](double from, double to) { m_viewer->updateSelection(from, to); });
    // The cursor pane is the receiver, so the connection ends with it. The lambda ignores whatever
    // the signal carries and has the pane refresh its values.
    connect(trend, &NxCtx::NxContextTrend::newEnergyValue, m_cursorValues,
            [this]() { m_cursorValues->updateValues(); });
}

void NxDispTrendRecordCurve::updateComponents()
{
    m_values->updateComponents();
    m_viewer->updateComponents(true);
    m_cursorValues->updateComponents();
}

// The values pane is left out here: its cursors reach it directly through the signals connected in
// connectContext.
void NxDispTrendRecordCurve::updateValues()
{
    m_viewer->updateValues(true);
    m_cursorValues->updateValues();
}

// A mode change refreshes the components alone; values are refreshed when new graphic data is
// announced.
void NxDispTrendRecordCurve::updateGraphicMode()
{
    updateComponents();
}

void NxDispTrendRecordCurve::updateGraphicData()
{
    updateComponents();
    updateValues();
}

void NxDispTrendRecordCurve::updateFilterSelected(unsigned char index)
{
    // A copy: a missing index must not enter the context's own map.
    const Nx::NxFilterMap_t map = context()->filterMap();
    // An index the map does not hold gives mode 0: with keys 1 and 2, index 5 yields
    // FilterMode(0). The mode is stored before the refreshes below so that they run with the new
    // filter in place.
    m_filterMode = map.value(index, Nx::FilterMode(0));
    updateComponents();
    updateValues();
    updateMenuButtons();
}

void NxDispTrendRecordCurve::updateMenuButtons()
{
    using namespace NxDispTrendRecordCurveKeys;
    NxMTab::NxMenu* keys = menu();
    NxCtx::NxContextTrend* trend = context();
    const bool damaged = trend->isWarningPresent(WARNING_DAMAGED);
    // Done before the menu test, so the header warning stays right even on a screen without a
    // menu.
    enableHeaderWarning(damaged);
    if (keys == nullptr)
        return;
    // Every key is first cleared, disabled and unhighlighted. Keys 0 to 2 stay that way, and
    // nothing from an earlier state survives on the others, nor on any key when the campaign is
    // damaged.
    for (uchar i = 0; i < NxMTab::NxMenu::BUTTON_COUNT; ++i) {
        keys->setButtonIcon(i, 0);
        keys->setButtonDisabled(i, true);
        keys->setButtonHighlighting(i, false);
    }
    if (damaged)
        return;
    // Icon and disabled state are set together so that they cannot disagree: with no zoom out
    // available, key 6 gets icon 284 and is disabled.
    const auto set = [keys](uchar i, bool available, NxIconId on, NxIconId off) {
        keys->setButtonIcon(i, available ? on : off);
        keys->setButtonDisabled(i, !available);
    };
    const bool energy = trend->isAvailableEnergy();
    set(3, energy, ICON_SUM, 0);
    // The highlight needs both conditions, so a context still in EnergyRange without available
    // energy does not light a disabled key.
    keys->setButtonHighlighting(3, energy && trend->graphicMode() == NxCtx::EnergyRange);
    const bool extremum = trend->isAvailableExtremum();
    set(4, extremum, ICON_MIN, ICON_MIN_DISABLED);
    set(5, extremum, ICON_MAX, ICON_MAX_DISABLED);
    set(6, trend->isAvailableZoomMinus(), ICON_ZOOM_OUT, ICON_ZOOM_OUT_DISABLED);
    set(7, trend->isAvailableZoomPlus(), ICON_ZOOM_IN, ICON_ZOOM_IN_DISABLED);
}

// No length is passed, so the array must hold at least m_colors.size() values. They are copied
// before the viewer and cursor pane are told to refresh.
void NxDispTrendRecordCurve::updateChannelColors(unsigned char* colors)
{
    for (unsigned char slot = 0; slot < m_colors.size(); ++slot)
        m_colors[slot] = colors[slot];
    m_viewer->updateChannelColors(true);
    m_cursorValues->updateChannelColors();
}

// Reaches into all four panes, which is why the constructor calls it only after buildUI.
void NxDispTrendRecordCurve::updateAppColors()
{
    NxDisplay::updateAppColors();
    m_filter->updateAppColors();
    m_viewer->updateAppColors();
    m_values->updateAppColors();
    m_cursorValues->updateAppColors();
}

void NxDispTrendRecordCurve::formatMeasure(NxConf::NxGlobalType quantity, NxMeasureLabel* label)
{
    // Quantities are matched by raw number, so renumbering the type would silently change formats.
    // Number 31 lies inside the first group's range but is not listed, and therefore takes the
    // default four-digit display.
    switch (static_cast<int>(quantity.value())) {
    case 29:
    case 30:
    case 32:
    case 33:
        label->showFixedPoint(1, nullptr);
        break;
    case 43:
    case 44:
        label->showFixedPoint(3, nullptr);
        break;
    default:
        label->show4digits(nullptr, nullptr);
        break;
    }
}

} // namespace NxDisp
} // namespace NxView
