#include "View/Display/Harmonic/nxdispharmonic.h"

#include "Common/nxlocator.h"
#include "Configuration/Sections/nxconfcolors.h"
#include "Configuration/Sections/nxconfharmonic.h"
#include "Configuration/Sections/nxconfhookup.h"
#include "Configuration/nxconfiguration.h"
#include "Container/Harmonic/nxcontharmonic.h"
#include "Container/Signage/nxcontsig.h"
#include "Context/Configuration/nxcursorset.h"
#include "Context/Configuration/nxpageset.h"
#include "Context/Screen/nxcontextharmonic.h"
#include "Context/nxcontexthistoryitem.h"
#include "Context/nxcontextmgr.h"
#include "View/Display/Harmonic/nxdispharmcursorvalues.h"
#include "View/Display/Harmonic/nxdispharmonicviewer.h"
#include "View/Display/Harmonic/nxdispharmvalue.h"
#include "View/Display/Harmonic/nxharmmeasdisplayed.h"
#include "View/Display/Harmonic/nxharmsoftkeys.h"
#include "View/Display/Waveform/RmsThdCf/nxwavepanetools.h"
#include "View/Widget/nxfilterwidget.h"
#include "View/Widget/nxharmonicindicator.h"
#include "View/nxmenu.h"
#include "View/nxuicolors.h"

#include <QHBoxLayout>
#include <QVBoxLayout>

#include <algorithm>

namespace NxView {
namespace NxDisp {

namespace {

using NxContainer::ChannelIndex;

// Value panes in the order the screen keeps them, and in the order of the value row.
const ChannelIndex tc_c_harmValueListOrder[] = {NxContainer::V1, NxContainer::V2, NxContainer::V3, NxContainer::VN,
                                                NxContainer::A1, NxContainer::A2, NxContainer::A3, NxContainer::AN,
                                                NxContainer::U1, NxContainer::U2, NxContainer::U3};
const ChannelIndex tc_c_harmValueRowOrder[] = {NxContainer::V1, NxContainer::A1, NxContainer::U1, NxContainer::V2,
                                               NxContainer::A2, NxContainer::U2, NxContainer::V3, NxContainer::A3,
                                               NxContainer::U3, NxContainer::VN, NxContainer::AN};

constexpr int tc_c_harmRanks = 128;

} // namespace

NxDispHarmonic::NxDispHarmonic(NxCtx::NxContextMgr* manager, NxMTab::NxMenu* menu, NxDisplayId id)
    : NxDisplay(manager, manager->contextHarmonic(), menu, id, nullptr), m_harmonic(manager->contextHarmonic())
{
    setFixedHeight(405);
    setObjectName(QStringLiteral("DispHarmonic"));
    {
        auto configuration = Nx::NxLocatorMt<NxConf::NxConfiguration>::get();
        NxConf::NxConfHarmonic* harmonic = configuration->harmonic(false);
        NxConf::NxConfColors* colors = configuration->colors(false);
        m_harmRatiosRef = harmonic->harmRatiosRef();
        m_harmonicDisp = harmonic->harmonicDisp();
        for (unsigned char slot = 0; slot < m_colors.size(); ++slot)
            m_colors[slot] = colors->color(NxConf::NxColorIndex(slot));
        m_harmonic->updateFilterMap(configuration->hookUp(false)->distributionSystem());
        connect(harmonic, &NxConf::NxConfHarmonic::newHarmRatiosRef, this, &NxDispHarmonic::slotHarmRatioReference,
                Qt::QueuedConnection);
        connect(harmonic, &NxConf::NxConfHarmonic::newHarmonicDisp, this, &NxDispHarmonic::slotHarmonicDisplay,
                Qt::QueuedConnection);
        NxWidget::followChannelColors(colors, this, [this](unsigned char* values) { slotChannelColors(values); });
    }
    m_filterMode =
        m_harmonic->filterMap().value(static_cast<unsigned char>(m_harmonic->filterSelected()), Nx::FilterMode(0));
    m_page = m_harmonic->recordListPage()->current();
    buildUI();
    updateAppColors();

    using C = NxCtx::NxContextHarmonic;
    connect(m_harmonic, &NxCtx::NxContextFilter::newFilterMap, m_filterWidget,
            &NxWidget::NxFilterWidget::updateFilterMap);
    connect(m_harmonic, &NxCtx::NxContextFilter::filterUpSelected, m_filterWidget,
            &NxWidget::NxFilterWidget::showUpButtonHighlighted);
    connect(m_harmonic, &NxCtx::NxContextFilter::filterDownSelected, m_filterWidget,
            &NxWidget::NxFilterWidget::showDownButtonHighlighted);
    connect(m_harmonic, &NxCtx::NxContextFilter::newFilterSelected, m_filterWidget,
            &NxWidget::NxFilterWidget::updateFilterSelected);
    connect(m_harmonic, &NxCtx::NxContextFilter::newFilterSelected, this, &NxDispHarmonic::slotFilterSelected);
    connect(m_harmonic, &C::signalHarmonicCursorPosition, this, &NxDispHarmonic::slotCursorPosition);
    connect(m_harmonic, &C::newPage, this, &NxDispHarmonic::slotPage);
    connect(m_harmonic, &C::newSubMode, this, &NxDispHarmonic::updateSubMode);
    connect(m_harmonic, &C::newHarmonicZoom, this, [this](NxCtx::NxHarmonicZoom zoom) { m_viewer->updateZoom(zoom); });
    updateMenuButtons();
}

NxDispHarmonic::~NxDispHarmonic()
{
    m_values.clear();
    delete m_filterWidget;
}

void NxDispHarmonic::buildUI()
{
    for (ChannelIndex channel : tc_c_harmValueListOrder) {
        auto* pane = new NxWidget::NxDispHarmValue(channel);
        pane->hide();
        m_values.append(pane);
    }
    auto* screen = new QVBoxLayout(this);
    screen->setSpacing(0);
    screen->setContentsMargins(0, 0, 0, 0);

    auto* values = new QHBoxLayout();
    values->setSpacing(20);
    values->setContentsMargins(10, 0, 0, 0);
    for (ChannelIndex channel : tc_c_harmValueRowOrder)
        values->addWidget(valuePane(channel));
    values->addStretch(0);
    screen->addLayout(values);

    m_viewer = new NxDispHarmonicViewer(m_harmonic->cursorHarmonic()->position(), m_harmonic->harmonicZoom(), m_page);
    m_filterWidget = new NxWidget::NxFilterWidget(contextMgr()->keyboard(), m_harmonic->filterMap(),
                                                  static_cast<unsigned char>(m_harmonic->filterSelected()), nullptr);
    auto* chart = new QHBoxLayout();
    chart->setSpacing(0);
    chart->setContentsMargins(0, 0, 0, 0);
    chart->addStretch(1);
    chart->addWidget(m_viewer);
    chart->addStretch(1);
    chart->addWidget(m_filterWidget);
    screen->addLayout(chart);

    m_cursorValues = new NxDispHarmCursorValues(m_harmonic);
    screen->addStretch(1);
    screen->addWidget(m_cursorValues);
    screen->addStretch(1);

    m_left = new NxWidget::NxHarmonicIndicator(NxWidget::INDICATOR_SIDE_LEFT, this);
    m_right = new NxWidget::NxHarmonicIndicator(NxWidget::INDICATOR_SIDE_RIGHT, this);
    m_left->move(30, 318);
    m_right->move(715, 318);
    updateIndicators(true);
    updateComponents();
}

NxWidget::NxDispHarmValue* NxDispHarmonic::valuePane(ChannelIndex channel) const
{
    for (NxWidget::NxDispHarmValue* pane : m_values) {
        if (pane->channel() == channel)
            return pane;
    }
    return nullptr;
}

NxCtx::NxHarmonicSubMode NxDispHarmonic::shownSubMode() const
{
    if (contextMgr()->getCurrentHistoryItem() == nullptr)
        return NxCtx::HARMONIC_SUBMODE_A;
    return m_harmonic->currentSubMode();
}

void NxDispHarmonic::updateComponents()
{
    const NxCtx::NxHarmonicSubMode mode = shownSubMode();
    for (NxWidget::NxDispHarmValue* pane : m_values)
        pane->hide();
    for (ChannelIndex channel : NxWidget::harmMeasDisplayedChannels(NxWidget::harmMeasDisplayedFor(mode, m_filterMode)))
        valuePane(channel)->show();
    for (NxWidget::NxDispHarmValue* pane : m_values)
        pane->updateComponents(m_filterMode, m_colors.data());
    m_viewer->updateComponents(mode, m_filterMode, m_harmonicDisp, m_colors.data());
    m_cursorValues->updateComponents(mode, m_filterMode, m_colors.data());
}

void NxDispHarmonic::refreshValues()
{
    if (m_container == nullptr || m_container->type() != DISPLAY_HARMONIC)
        return;
    const NxCtx::NxHarmonicSubMode mode = shownSubMode();
    for (NxWidget::NxDispHarmValue* pane : m_values)
        pane->updateValues(m_container, m_harmRatiosRef);
    const QVector<QVector<bool>> flags =
        m_viewer->updateValues(m_container, m_harmRatiosRef, m_harmonicDisp, m_filterMode, mode);
    m_cursorValues->updateValues(m_container, m_harmRatiosRef);
    m_cursorValues->updateChannelColors(m_colors.data());

    // A rank without a flag for a series counts as not significant.
    const int pageStart = (m_page - 1) * NxCtx::NxContextHarmonic::RANKS_PER_PAGE;
    const int pageEnd = pageStart + NxCtx::NxContextHarmonic::RANKS_PER_PAGE;
    bool before[3] = {false, false, false};
    bool after[3] = {false, false, false};
    for (int rank = 0; rank < std::min(tc_c_harmRanks, int(flags.size())); ++rank) {
        if (rank >= pageStart && rank < pageEnd)
            continue;
        bool* states = rank < pageStart ? before : after;
        for (int k = 0; k < std::min(3, int(flags[rank].size())); ++k)
            states[k] = states[k] || flags[rank][k];
    }
    m_left->setSymbolState(before[0], before[1], before[2]);
    m_right->setSymbolState(after[0], after[1], after[2]);
    NxCtx::NxPageSet const* pages = m_harmonic->recordListPage();
    m_left->setVisible(m_page != pages->first());
    m_right->setVisible(m_page != pages->last());
}

void NxDispHarmonic::updateIndicators(bool clearStates)
{
    const NxCtx::NxHarmonicSubMode mode = shownSubMode();
    const unsigned char own = mode == NxCtx::HARMONIC_SUBMODE_A ? 1 : 0;
    const auto colour = [this](unsigned char slot) {
        const unsigned char index = m_colors[slot];
        return index < NxConf::PALETTE_SIZE ? NxConf::COLOR_MAP[index] : QColor();
    };
    int count = 3;
    QColor colours[3] = {colour(own), colour(2 + own), colour(4 + own)};
    if (m_filterMode == Nx::FILTER_2L) {
        count = 2;
        colours[2] = QColor();
    } else if (m_filterMode >= Nx::FILTER_L1 && m_filterMode <= Nx::FILTER_N) {
        const auto phase = static_cast<unsigned char>(2 * (m_filterMode - Nx::FILTER_L1));
        colours[0] = colour(phase + own);
        colours[2] = QColor();
        if (m_harmonicDisp == NxConf::HARMONIC_DISP_HARMONICS) {
            count = 1;
            colours[1] = QColor();
        } else {
            count = 2;
            colours[1] = colour(phase + (own ^ 1U));
        }
    }
    for (NxWidget::NxHarmonicIndicator* side : {m_left, m_right}) {
        side->setSymbolCount(count);
        side->setSymbolColor(colours[0], colours[1], colours[2]);
        if (clearStates)
            side->setSymbolState(false, false, false);
    }
}

void NxDispHarmonic::updateContainer(NxContainer::NxContainer* container)
{
    if (container == nullptr || container->type() != DISPLAY_HARMONIC)
        return;
    m_container = static_cast<NxContainer::NxContHarmonic*>(container);
    refreshValues();
}

bool NxDispHarmonic::updateContainerSignage(NxContainer::NxContainer* container)
{
    if (!NxDisplay::updateContainerSignage(container))
        return false;
    NxContainer::NxContSig signal = contSig();
    for (NxWidget::NxDispHarmValue* pane : m_values)
        pane->updateSignage(&signal);
    m_cursorValues->updateSignage(&signal);
    return true;
}

void NxDispHarmonic::updateSubMode(NxCtx::NxHarmonicSubMode)
{
    updateIndicators(true);
    updateComponents();
    refreshValues();
}

void NxDispHarmonic::slotFilterSelected(uint8_t index)
{
    m_filterMode = m_harmonic->filterMap().value(index, Nx::FilterMode(0));
    updateComponents();
    refreshValues();
    updateIndicators(true);
}

void NxDispHarmonic::slotChannelColors(unsigned char* colors)
{
    std::copy(colors, colors + m_colors.size(), m_colors.begin());
    updateIndicators(false);
    for (NxWidget::NxDispHarmValue* pane : m_values)
        pane->updateChannelColors(m_colors.data());
    m_viewer->updateChannelColors(shownSubMode(), m_filterMode, m_colors.data());
    m_cursorValues->updateChannelColors(m_colors.data());
}

void NxDispHarmonic::slotHarmRatioReference(NxConf::NxHarmRatiosRef reference)
{
    m_harmRatiosRef = reference;
    updateComponents();
    refreshValues();
}

void NxDispHarmonic::slotHarmonicDisplay(NxConf::NxHarmonicDisp display)
{
    m_harmonicDisp = display;
    updateComponents();
    refreshValues();
    updateIndicators(true);
    updateMenuButtons();
}

void NxDispHarmonic::slotPage(uint16_t page)
{
    m_page = page;
    m_viewer->updatePage(page);
    updateComponents();
    refreshValues();
    updateIndicators(true);
}

void NxDispHarmonic::slotCursorPosition(double position)
{
    m_viewer->updateCursor(m_page, position);
    m_cursorValues->setCursorPosition(position);
    if (m_container != nullptr)
        m_cursorValues->updateValues(m_container, m_harmRatiosRef);
}

void NxDispHarmonic::updateMenuButtons()
{
    NxHarmSoftKeys keys = harmSoftKeys(*m_harmonic, m_filterMode, m_harmonicDisp, m_harmonic->harmonicZoom());
    // The bars' own looks of the keys they do not offer.
    if (m_harmonic->msvSpan() == 1)
        keys[1] = {0, false, false};
    if (m_harmonic->currentSubMode() == NxCtx::HARMONIC_SUBMODE_A)
        keys[3] = {144, false, false};
    if (keys[7].icon == 0)
        keys[7] = {114, false, false};
    applyHarmSoftKeys(menu(), keys);
}

void NxDispHarmonic::updateAppColors()
{
    const NxUiColors& colors = Nx::NxLocator<NxUiColors>::get();
    setStyleSheet(QStringLiteral("background-color: %1; color: %2;")
                      .arg(colors.getDispBackground().name(), colors.getDispText().name()));
    m_left->updateAppColors();
    m_right->updateAppColors();
    m_viewer->updateAppColors();
    m_viewer->updateChannelColors(shownSubMode(), m_filterMode, m_colors.data());
    for (NxWidget::NxDispHarmValue* pane : m_values)
        pane->updateAppColors();
    m_cursorValues->updateAppColors();
    m_filterWidget->updateAppColors();
}

} // namespace NxDisp
} // namespace NxView
