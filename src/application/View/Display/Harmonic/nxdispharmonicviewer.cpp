/*
 * Draws harmonic ratios as grouped bars together with a chart of their maxima, both filled from
 * the same container. updateValues builds one sample set per rank for the two charts and returns
 * which bars exceed a threshold. A bar is known by its position in the set, so colours, chart type
 * and samples must be refreshed with the same filter mode, display and sub-mode; updateComponents
 * covers the first two. The samples span ranks 0 to 127 whatever the page, and updatePage and
 * updateCursor move the window and the cursor over them.
 */
#include "View/Display/Harmonic/nxdispharmonicviewer.h"

#include "Configuration/Sections/nxconfcolors.h"
#include "ConfigurationEnums/nxchannelindex.h"
#include "Container/Harmonic/nxcontharmonic.h"
#include "View/Widget/Harmonic/nxharmbarchart.h"
#include "View/Widget/Harmonic/nxharmtopchart.h"

#include <qwt_plot_marker.h>
#include <qwt_samples.h>

#include <cmath>

namespace NxView {
namespace NxDisp {

namespace {

using NxContainer::ChannelIndex;

// Compared with a strict greater-than, after NaN has become 0, so an error marker never counts as
// significant.
constexpr double tc_c_harmViewerSignificant = 0.01;

// Channels a, b, c and neutral of each family.
const ChannelIndex tc_c_harmViewerChannels[3][4] = {
    {NxContainer::V1, NxContainer::V2, NxContainer::V3, NxContainer::VN},
    {NxContainer::A1, NxContainer::A2, NxContainer::A3, NxContainer::AN},
    {NxContainer::U1, NxContainer::U2, NxContainer::U3, NxContainer::U3},
};

// A null array or an index beyond the palette gives an invalid QColor rather than a read outside
// COLOR_MAP. The slot itself is not checked: the callers below go up to slot 7, so the array needs
// at least eight entries.
QColor harmViewerColor(unsigned char* colors, unsigned char slot)
{
    if (colors == nullptr || colors[slot] >= NxConf::PALETTE_SIZE)
        return QColor();
    return NxConf::COLOR_MAP[colors[slot]];
}

double harmViewerValue(float value)
{
    // The error and incompatible markers are NaN patterns.
    return std::isnan(value) ? 0.0 : double(value);
}

// One bar or maximum series: a row of the channel's harmonics or inter-harmonics.
struct NxHarmViewerSeries {
    // Both rows are borrowed from the container and are used within a single updateValues call.
    // Null means that the family has no such phase.
    float const* harmonic = nullptr;
    float const* inter = nullptr;
};

} // namespace

// buildUI has to come first, because updatePage uses both charts without a null check. Colours and
// values are not set here, and the chart type stays at three bars until updateVisibility runs.
NxDispHarmonicViewer::NxDispHarmonicViewer(double cursor, NxCtx::NxHarmonicZoom zoom, unsigned short page)
    : NxWidget::NxHarmViewer(WIDTH, HEIGHT, nullptr)
{
    buildUI();
    updateZoom(zoom);
    updatePage(page);
    updateCursor(page, cursor);
}

NxDispHarmonicViewer::~NxDispHarmonicViewer()
{
    // The charts are deleted in the destructor body, while the base viewer they were built on
    // still exists.
    delete m_bars;
    delete m_top;
}

void NxDispHarmonicViewer::buildUI()
{
    m_bars = new NxWidget::NxHarmBarChart(this, NxWidget::BAR_CHART_THREE);
    m_top = new NxWidget::NxHarmTopChart(this, NxWidget::TOP_CHART_THREE);
    if (cursorMarker() != nullptr)
        cursorMarker()->setZ(15);
    // Items with a higher z are drawn later, so the bars lie over the maxima and both lie over the
    // cursor marker.
    m_top->setZ(20);
    m_bars->setZ(25);
    m_bars->setDataRange(0, 128);
    m_top->setDataRange(0, 128);
}

void NxDispHarmonicViewer::updateZoom(NxCtx::NxHarmonicZoom zoom)
{
    // Indexed by the zoom value: zoom 0 shows 0 to 100 and zoom 3 shows 0 to 10. A value above 5
    // falls back to 100 instead of reading past the table.
    static const double tc_c_harmViewerZoomTop[] = {100.0, 50.0, 20.0, 10.0, 5.0, 2.0};
    setYAxisRange(0.0, zoom <= 5 ? tc_c_harmViewerZoomTop[zoom] : 100.0);
}

void NxDispHarmonicViewer::updatePage(unsigned short page)
{
    // With 32 ranks a page, page 1 covers ranks 0 to 31 and page 4 covers (4 - 1) * 32 = 96 to
    // 127. Axis and data range move together so that the charts draw the ranks the axis shows.
    const auto first = static_cast<uint16_t>((page - 1) * NxCtx::NxContextHarmonic::RANKS_PER_PAGE);
    const int last = first + NxCtx::NxContextHarmonic::RANKS_PER_PAGE - 1;
    setXAxisRange(first, last);
    m_bars->setDataRange(first, last);
    m_top->setDataRange(first, last);
}

void NxDispHarmonicViewer::updateCursor(unsigned short page, double x)
{
    // x is the position within the page, while the plot axis counts ranks from 0: page 2 with x =
    // 5 puts the cursor at 32 + 5 = 37.
    setCursor((page - 1) * double(NxCtx::NxContextHarmonic::RANKS_PER_PAGE) + x);
}

void NxDispHarmonicViewer::updateChannelColors(NxCtx::NxHarmonicSubMode subMode, Nx::FilterMode mode,
                                               unsigned char* colors)
{
    // Colour slots V1, A1, V2, A2, V3, A3, VN, AN: the family's own first, the other one second.
    const unsigned char own = subMode == NxCtx::HARMONIC_SUBMODE_A ? 1 : 0;
    // Sub-mode U takes own = 0 as well, so it shares the V colour slots.
    const unsigned char other = own == 1 ? 0 : 1;
    switch (static_cast<int>(mode)) {
    case Nx::FILTER_L1:
    case Nx::FILTER_L2:
    case Nx::FILTER_L3:
    case Nx::FILTER_N: {
        // Relies on L1, L2, L3 and N being consecutive values. For L2 under V, phase is 2, so the
        // first bar takes slot 2 (V2) and the second, the inter-harmonic, takes slot 3 (A2).
        const auto phase = static_cast<unsigned char>(2 * (mode - Nx::FILTER_L1));
        m_bars->setColor(harmViewerColor(colors, phase + own), harmViewerColor(colors, phase + other), QColor());
        break;
    }
    default:
        // The slots of one family lie two apart: under A these are 1, 3 and 5. The two-phase
        // filter also lands here, and its sets have no third bar to use the last colour.
        m_bars->setColor(harmViewerColor(colors, own), harmViewerColor(colors, 2 + own),
                         harmViewerColor(colors, 4 + own));
        break;
    }
    replot();
}

void NxDispHarmonicViewer::updateVisibility(Nx::FilterMode mode, NxConf::NxHarmonicDisp display)
{
    // The type must match the number of series updateValues keeps for the same mode and display:
    // three by default, two for FILTER_2L, and one or two for a single channel, depending on
    // whether inter-harmonics are shown.
    int type = NxWidget::BAR_CHART_THREE;
    if (mode == Nx::FILTER_2L)
        type = NxWidget::BAR_CHART_TWO;
    else if (mode >= Nx::FILTER_L1 && mode <= Nx::FILTER_N)
        type = display == NxConf::HARMONIC_DISP_HARMONICS ? NxWidget::BAR_CHART_ONE : NxWidget::BAR_CHART_TWO_SPREAD;
    m_bars->setType(NxWidget::NxBarChartType(type));
    m_top->setType(NxWidget::NxTopChartType(type));
    replot();
}

void NxDispHarmonicViewer::updateComponents(NxCtx::NxHarmonicSubMode subMode, Nx::FilterMode mode,
                                            NxConf::NxHarmonicDisp display, unsigned char* colors)
{
    updateChannelColors(subMode, mode, colors);
    updateVisibility(mode, display);
}

QVector<QVector<bool>> NxDispHarmonicViewer::updateValues(NxContainer::NxContHarmonic* container,
                                                          NxConf::NxHarmRatiosRef reference,
                                                          NxConf::NxHarmonicDisp display, Nx::FilterMode mode,
                                                          NxCtx::NxHarmonicSubMode subMode)
{
    // Without a container this returns before the charts are touched, so the previous bars stay on
    // screen.
    QVector<QVector<bool>> flags;
    if (container == nullptr)
        return flags;
    // Row of the channel table: 0 for V, 1 for A, 2 for U. A sub-mode other than A or U is treated
    // as V.
    const int family = subMode == NxCtx::HARMONIC_SUBMODE_A ? 1 : subMode == NxCtx::HARMONIC_SUBMODE_U ? 2 : 0;
    const bool fundamental = reference.value() == NxConf::HARM_RATIOS_REF_FUNDAMENTAL;
    const bool inter = display != NxConf::HARMONIC_DISP_HARMONICS;

    // Phases a, b, c, neutral: the ratio and maximum rows under the reference; the neutral
    // only has them under the RMS.
    NxHarmViewerSeries ratios[4];
    NxHarmViewerSeries maxima[4];
    for (int phase = 0; phase < 4; ++phase) {
        // Phase-to-phase voltages have no neutral. Stopping here leaves the fourth entry null,
        // which the single-channel case below tests, and the repeated U3 in the table is never
        // read.
        if (family == 2 && phase == 3)
            break;
        const ChannelIndex channel = tc_c_harmViewerChannels[family][phase];
        NxContainer::NxHarmonic_t const* h = container->harmonics(channel);
        NxContainer::NxInterHarmonic_t const* ih = container->interHarmonics(channel);
        const bool toFundamental = fundamental && phase != 3;
        ratios[phase] = {toFundamental ? h->ratioFun : h->ratio, toFundamental ? ih->ratioFun : ih->ratio};
        maxima[phase] = {toFundamental ? h->ratioFunMax : h->ratioMax, toFundamental ? ih->ratioFunMax : ih->ratioMax};
    }

    // Kept series: (phase, inter-harmonic?) in bar order.
    struct Kept {
        int phase;
        bool inter;
    };
    // The order here fixes the order of bars, maxima and flags alike. Inter-harmonics join in for
    // a single channel; with two or three phases the display setting does not change the series.
    QVector<Kept> kept;
    switch (static_cast<int>(mode)) {
    case Nx::FILTER_2L:
        kept = {{0, false}, {1, false}};
        break;
    case Nx::FILTER_L1:
    case Nx::FILTER_L2:
    case Nx::FILTER_L3:
    case Nx::FILTER_N: {
        const int phase = mode - Nx::FILTER_L1;
        // Reached for the neutral under U: nothing is kept, so the ranks get empty sets and the
        // old bars are cleared.
        if (ratios[phase].harmonic == nullptr)
            break;
        kept = {{phase, false}};
        if (inter)
            kept.append({phase, true});
        break;
    }
    default:
        kept = {{0, false}, {1, false}, {2, false}};
        break;
    }

    QVector<QwtSetSample> bars;
    QVector<QwtSetSample> tops;
    bars.reserve(NxContainer::NxHarmonic_t::RANKS);
    tops.reserve(NxContainer::NxHarmonic_t::RANKS);
    flags.reserve(NxContainer::NxHarmonic_t::RANKS);
    // Rank doubles as the x coordinate of the sample. With L1 and inter-harmonics, rank 5 gives
    // the set {harmonic 5, inter-harmonic 5} in both charts.
    for (int rank = 0; rank < NxContainer::NxHarmonic_t::RANKS; ++rank) {
        QVector<double> barSet;
        QVector<double> topSet;
        QVector<bool> flagSet;
        for (Kept const& k : kept) {
            // Inter-harmonic 127 does not exist: drawn as 0, never flagged.
            if (k.inter && rank >= NxContainer::NxInterHarmonic_t::RANKS) {
                // The zero keeps two values in the bar set, but no flag is added: rank 127 then
                // returns one flag where lower ranks return two. Code reading the flags must use
                // the size of each inner vector.
                barSet.append(0.0);
                continue;
            }
            const double value =
                harmViewerValue(k.inter ? ratios[k.phase].inter[rank] : ratios[k.phase].harmonic[rank]);
            barSet.append(value);
            flagSet.append(value > tc_c_harmViewerSignificant);
        }
        // The maxima follow the same series order and the same zero filling as the bars, so that a
        // maximum stands above its own bar.
        for (Kept const& k : kept) {
            if (k.inter && rank >= NxContainer::NxInterHarmonic_t::RANKS)
                topSet.append(0.0);
            else
                topSet.append(harmViewerValue(k.inter ? maxima[k.phase].inter[rank] : maxima[k.phase].harmonic[rank]));
        }
        bars.append(QwtSetSample(rank, barSet));
        tops.append(QwtSetSample(rank, topSet));
        flags.append(flagSet);
    }
    m_bars->setSamples(bars);
    m_top->setSamples(tops);
    // One replot after both charts have their samples, so bars and maxima change in the same
    // drawing.
    replot();
    return flags;
}

} // namespace NxDisp
} // namespace NxView
