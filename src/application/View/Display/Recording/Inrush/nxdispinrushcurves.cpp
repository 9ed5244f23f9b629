/*
 * Shows one recorded inrush capture on a stack of two pages, the curves and a text label. New data
 * from the context leads to updateGraphicData, which refreshes the panes and then lets the
 * warnings put a text over them. A new filter selection first updates the screen's own filter mode
 * and then takes the same path. The panes are given the screen itself, through which they can
 * reach the capture's settings, colours and filter. The filter state must be read before the
 * widgets are built, and the widgets must exist before the context is connected.
 */
#include "View/Display/Recording/Inrush/nxdispinrushcurves.h"
#include "View/Display/Recording/nxrecordedcurvelayout.h"

#include "Common/nxlocator.h"
#include "Configuration/Sections/nxconfcolors.h"
#include "Configuration/Sections/nxconfsensorsratios.h"
#include "Configuration/nxconfiguration.h"
#include "Context/Recording/nxcontextinrush.h"
#include "Context/nxcontextmgr.h"
#include "View/Display/Inrush/nxdispinrushcursorvalues.h"
#include "View/Display/Inrush/nxdispinrushcurveviewer.h"
#include "View/Display/Inrush/nxdispinrushvalues.h"
#include "View/Display/Waveform/RmsThdCf/nxwavepanetools.h"
#include "View/Widget/nxfilterwidget.h"
#include "View/nxmenu.h"

#include <QFrame>
#include <QLabel>
#include <QStackedWidget>
#include <QVBoxLayout>

namespace NxView {
namespace NxDisp {

namespace NxDispInrushCurvesKeys {

// Zero is also what a value-initialised icon array holds, so a key that updateMenuButtons does not
// fill counts as having no icon and is disabled.
constexpr NxIconId ICON_NONE = 0;
constexpr NxIconId ICON_VMIN = 258;
constexpr NxIconId ICON_VMIN_DISABLED = 259;
constexpr NxIconId ICON_VMAX = 256;
constexpr NxIconId ICON_VMAX_DISABLED = 257;
constexpr NxIconId ICON_AMIN = 8;
constexpr NxIconId ICON_AMIN_DISABLED = 9;
constexpr NxIconId ICON_AMAX = 6;
constexpr NxIconId ICON_AMAX_DISABLED = 7;
constexpr NxIconId ICON_MIN = 132;
constexpr NxIconId ICON_MAX = 128;
constexpr NxIconId ICON_RMS = 190;
constexpr NxIconId ICON_WAVE = 269;
constexpr NxIconId ICON_ZOOM_OUT = 283;
constexpr NxIconId ICON_ZOOM_OUT_DISABLED = 284;
constexpr NxIconId ICON_ZOOM_IN = 285;
constexpr NxIconId ICON_ZOOM_IN_DISABLED = 286;

// The four extreme keys for a filter: several currents or voltages have no single extreme,
// the voltages alone none of the currents, the frequency only its own.
std::array<NxIconId, 4> extremeKeys(Nx::FilterMode mode)
{
    switch (mode) {
    case Nx::FILTER_2A:
    case Nx::FILTER_3A:
    case Nx::FILTER_4A:
    case Nx::FILTER_2V:
    case Nx::FILTER_3V:
    case Nx::FILTER_4V:
    case Nx::FILTER_3U:
        // These are pictures of unavailable keys, not ICON_NONE, so updateMenuButtons still leaves
        // the buttons themselves enabled.
        return {ICON_VMIN_DISABLED, ICON_VMAX_DISABLED, ICON_AMIN_DISABLED, ICON_AMAX_DISABLED};
    case Nx::FILTER_U:
        return {ICON_VMIN, ICON_VMAX, ICON_AMIN_DISABLED, ICON_AMAX_DISABLED};
    case Nx::FILTER_HZ:
        // The frequency has one minimum and one maximum, so the last two keys stay empty and are
        // disabled.
        return {ICON_MIN, ICON_MAX, ICON_NONE, ICON_NONE};
    default:
        return {ICON_VMIN, ICON_VMAX, ICON_AMIN, ICON_AMAX};
    }
}

} // namespace NxDispInrushCurvesKeys

// The manager and its inrush context must not be null: the constructor and the methods use them
// without a test.
NxDispInrushCurves::NxDispInrushCurves(NxCtx::NxContextMgr* manager, NxMTab::NxMenu* menu, NxDisplayId id,
                                       NxHead::NxHeader* header)
    : NxDisplay(manager, manager->contextInrush(), menu, id, header)
{
    setFixedSize(800, 405);
    setObjectName(QStringLiteral("DisplayInrushCurves"));
    {
        // The colours are copied and the subscription made under one lock, so a change made under
        // that lock cannot fall between the two.
        auto configuration = Nx::NxLocatorMt<NxConf::NxConfiguration>::get();
        NxConf::NxConfColors* colors = configuration->colors(false);
        for (unsigned char slot = 0; slot < m_colors.size(); ++slot)
            m_colors[slot] = colors->color(NxConf::NxColorIndex(slot));
        NxWidget::followChannelColors(colors, this, [this](unsigned char* values) { updateChannelColors(values); });
    }
    NxCtx::NxContextInrush* inrush = context();
    m_filterIndex = static_cast<unsigned char>(inrush->filterSelected());
    const Nx::NxFilterMap_t map = inrush->filterMap();
    // An index that the map does not hold gives FilterMode(0). Index and mode are set before
    // buildUI, which hands the index to the filter column.
    m_filterMode = map.value(m_filterIndex, Nx::FilterMode(0));
    buildUI();
    updateAppColors();
    connectContext();
    updateGraphicData();
    // updateComponents returns before it reaches the keys when there are no measures, so they are
    // set here in every case.
    updateMenuButtons();
}

NxDispInrushCurves::~NxDispInrushCurves() = default;

NxCtx::NxContextInrush* NxDispInrushCurves::context() const
{
    // The static cast relies on the constructor having passed contextInrush() to the base class.
    return static_cast<NxCtx::NxContextInrush*>(getContext());
}

int NxDispInrushCurves::distribution() const
{
    return int(context()->distribution().value());
}

NxConf::NxConfSensorsRatios const* NxDispInrushCurves::sensorsRatios() const
{
    return context()->sensorsRatios();
}

int NxDispInrushCurves::graphicMode() const
{
    return context()->graphicMode();
}

bool NxDispInrushCurves::tubeCurvesHidden() const
{
    return context()->tubeCurvesHidden();
}

QVector<double> NxDispInrushCurves::valuesAt(unsigned short column)
{
    return m_viewer->valuesAt(column);
}

bool NxDispInrushCurves::showsProgress() const
{
    // This is also true while the reason for a damaged or unreadable capture is shown, not only
    // during progress.
    return m_pages->currentWidget() != m_curves;
}

void NxDispInrushCurves::buildUI()
{
    NxCtx::NxContextInrush* inrush = context();
    m_pages = new QStackedWidget(this);
    m_curves = new QFrame(m_pages);
    m_curves->setObjectName(QStringLiteral("CurvesField"));
    m_values = new NxDispInrushValues(this);
    m_viewer = new NxDispInrushCurveViewer(this);
    m_cursorValues = new NxDispInrushCursorValues(this);
    m_filter = new NxWidget::NxFilterWidget(contextMgr()->keyboard(), inrush->filterMap(), m_filterIndex, m_curves);
    layOutRecordedCurve(m_curves, m_values, m_viewer, m_cursorValues, m_filter, 5, 1)->addStretch();
    m_pages->addWidget(m_curves);
    // The second page is the base class's message label, which showText fills and brings to the
    // front.
    m_pages->addWidget(messageLabel());
    auto* outer = new QVBoxLayout(this);
    outer->setSpacing(0);
    outer->setContentsMargins(0, 0, 0, 0);
    outer->addWidget(m_pages);
}

void NxDispInrushCurves::connectContext()
{
    NxCtx::NxContextInrush* inrush = context();
    connect(inrush, &NxCtx::NxContextFilter::newFilterMap, m_filter, &NxWidget::NxFilterWidget::updateFilterMap);
    connect(inrush, &NxCtx::NxContextFilter::filterUpSelected, m_filter,
            &NxWidget::NxFilterWidget::showUpButtonHighlighted);
    connect(inrush, &NxCtx::NxContextFilter::filterDownSelected, m_filter,
            &NxWidget::NxFilterWidget::showDownButtonHighlighted);
    // The map and the two button highlights go straight to the filter column, but a selection
    // passes through the screen because the panes and the soft keys depend on the mode it sets.
    connect(inrush, &NxCtx::NxContextFilter::newFilterSelected, this, &NxDispInrushCurves::updateFilterMode);
    followRecordedCursor(this, inrush, m_cursorValues, [this](double x) { m_viewer->updateCursor(x); });
    connect(inrush, &NxCtx::NxContextInrush::newGraphicData, this, &NxDispInrushCurves::updateGraphicData);
}

void NxDispInrushCurves::showText(QString const& text)
{
    setMessage(text);
    // The text stays in front until updateComponents reaches its end and brings the curves back.
    m_pages->setCurrentWidget(messageLabel());
}

void NxDispInrushCurves::updateValues()
{
    m_viewer->updateValues();
    m_cursorValues->updateValues();
}

void NxDispInrushCurves::updateComponents()
{
    // Only a size of 0 stops here. A size of -1 goes on to the panes, and updateMenuButtons has a
    // branch of its own for it.
    if (context()->measuresSize() == 0) {
        showText(tr("In progress..."));
        return;
    }
    m_values->updateComponents();
    m_viewer->updateComponents();
    m_cursorValues->updateComponents();
    updateValues();
    updateMenuButtons();
    // The curves come to the front only after the panes hold the new capture, so an outdated plot
    // is not brought up.
    m_pages->setCurrentWidget(m_curves);
}

void NxDispInrushCurves::updateGraphicData()
{
    // The order matters: updateComponents may end by showing the curves, and updateWarnings may
    // then cover them with a reason. The other way round, the reason would be hidden again.
    updateComponents();
    updateWarnings();
}

void NxDispInrushCurves::updateFilterMode(unsigned char index)
{
    m_filterIndex = index;
    // A copy: a missing index must not enter the context's own map.
    const Nx::NxFilterMap_t map = context()->filterMap();
    // The mode must be stored before updateGraphicData runs, since the extreme keys are chosen
    // from it.
    m_filterMode = map.value(index, Nx::FilterMode(0));
    m_filter->updateFilterSelected(index);
    updateGraphicData();
}

int16_t NxDispInrushCurves::updateWarnings()
{
    NxCtx::NxContextInrush* inrush = context();
    // A damaged capture, or a file the reader could not place: its reason in place of the
    // curves.
    const NxCamp::NxCaptureDamage damage = inrush->viewDamage();
    const NxCamp::NxCaptureReading reading = inrush->viewReading();
    // Damage takes precedence over a reading problem. An unplaced reading without a text changes
    // nothing, so the page chosen by updateComponents stays.
    if (damage.damaged())
        showText(damage.text());
    else if (!reading.placed() && !reading.text().isEmpty())
        showText(reading.text());
    enableHeaderWarning(inrush->isWarningPresent(NxCtx::NxContextInrush::WARNING_CORRUPTED_CURVES));
    // The result counts all warnings of the context, not just the corrupted curves tested above.
    return static_cast<int16_t>(inrush->getWarnings()->size());
}

void NxDispInrushCurves::updateMenuButtons()
{
    using namespace NxDispInrushCurvesKeys;
    NxCtx::NxContextInrush* inrush = context();
    const bool damaged = inrush->isWarningPresent(NxCtx::NxContextInrush::WARNING_CORRUPTED_CURVES);
    // The header is updated before the menu is tested, so it follows the damage even without a
    // menu.
    enableHeaderWarning(damaged);
    NxMTab::NxMenu* keys = menu();
    if (keys == nullptr)
        return;
    std::array<NxIconId, NxMTab::NxMenu::BUTTON_COUNT> icons{};
    int highlighted = -1;
    const bool rms = inrush->graphicMode() == NxCtx::NxContextInrush::RMS_MODE;
    if (damaged) {
        // No key at all on damaged data.
    } else if (inrush->measuresSize() == -1) {
        // With a size of -1 the waveform key is offered only from RMS mode; in the other mode all
        // eight keys are empty.
        if (rms && inrush->waveform())
            icons[5] = ICON_WAVE;
    } else {
        const std::array<NxIconId, 4> extremes = extremeKeys(m_filterMode);
        std::copy(extremes.begin(), extremes.end(), icons.begin());
        icons[4] = ICON_RMS;
        icons[5] = inrush->waveform() ? ICON_WAVE : ICON_NONE;
        icons[6] = inrush->zoomOutEnabled() ? ICON_ZOOM_OUT : ICON_ZOOM_OUT_DISABLED;
        icons[7] = inrush->zoomInEnabled() ? ICON_ZOOM_IN : ICON_ZOOM_IN_DISABLED;
        highlighted = rms ? 4 : 5;
    }
    // For example, FILTER_U in RMS mode, with a waveform and both zooms possible, gives icons 258,
    // 256, 9, 7, 190, 269, 283 and 285, with key 4 highlighted. When highlighted is still -1, no
    // key matches, and highlights from an earlier state are cleared.
    for (uchar i = 0; i < icons.size(); ++i) {
        keys->setButtonIcon(i, icons[i]);
        keys->setButtonDisabled(i, icons[i] == ICON_NONE);
        keys->setButtonHighlighting(i, int(i) == highlighted);
    }
}

void NxDispInrushCurves::updateChannelColors(unsigned char* colors)
{
    // The caller must supply at least as many values as m_colors has slots, which is eight. They
    // are copied, so the pointer is not kept.
    for (unsigned char slot = 0; slot < m_colors.size(); ++slot)
        m_colors[slot] = colors[slot];
    m_viewer->updateChannelColors();
}

void NxDispInrushCurves::updateAppColors()
{
    NxDisplay::updateAppColors();
    m_filter->updateAppColors();
    m_viewer->updateAppColors();
    m_values->updateAppColors();
    m_cursorValues->updateAppColors();
}

} // namespace NxDisp
} // namespace NxView
