/*
 * Builds a fixed-size plot with a cursor, a zero line and up to two vertical ranges. Data bounds
 * enter through setFirstExtrema and setSecondExtrema; updateExtrema widens them, and the result
 * goes to a Qwt axis and, as text, to the left scale draw. The first range drives the left axis
 * and the zero line, the second the right axis and two dashed lines. setCursorPos moves the line
 * on the canvas and the mark on the top axis together. After a colour change updateAppColors must
 * run again, since the pens hold copies of the colours.
 */
#include "View/Widget/Waveform/nxwaveformviewer.h"

#include "Configuration/Sections/nxconfsensorsratios.h"
#include "View/Widget/Chart/nxchartframe.h"
#include "View/Widget/Waveform/nxcursorindicator.h"
#include "View/Widget/Waveform/nxwaveformleftscaledraw.h"
#include "View/Widget/Waveform/nxwaveformrightscaledraw.h"
#include "View/Widget/Waveform/nxwaveformtopscaleengine.h"
#include "View/nxuicolors.h"
#include "View/nxuiicons.h"
#include "tools/Value/nxvalue.h"

#include <qwt_plot_canvas.h>
#include <qwt_plot_layout.h>
#include <qwt_plot_marker.h>
#include <qwt_scale_widget.h>

#include <QApplication>
#include <QLabel>
#include <QPixmap>

#include <algorithm>
#include <climits>
#include <cmath>
#include <vector>

namespace NxView {
namespace NxWidget {

namespace {

constexpr NxIconId HOURGLASS_ICON = 111;
// The margins are computed in single precision, as the scale limits always were.
const double tc_c_waveformMarginFactor = double(0.1f) * 0.5;
// Share of the second range added at each end of the right axis, about 0.075.
const double tc_c_waveformSecondScaleWidening = double(0.15f) * 0.5;

// Channels of a filter whose ratios bound the spans: voltage (V1 V2 V3 VN as 0-3),
// phase-to-phase (U1 U2 U3 as 0-2) and current (A1 A2 A3 AN as 0-3).
struct NxWaveformSpanChannels {
    std::vector<uint8_t> v;
    std::vector<uint8_t> u;
    std::vector<uint8_t> a;
};

// Gives V1 and VN, or A1 and AN, for the single-phase three-wire system and the first two channels
// for the split-phase one. An empty list for other systems leaves the span to the caller's value
// or the default.
std::vector<uint8_t> waveformTwoChannels(int system)
{
    if (system == NxConf::DISTRIBUTION_1P_3W)
        return {0, 3};
    if (system == NxConf::DISTRIBUTION_SPLIT_3W)
        return {0, 1};
    return {};
}

// The split-phase four-wire system uses the neutral, channel 3, in place of a third phase.
std::vector<uint8_t> waveformThreeCurrents(int system)
{
    if (system == NxConf::DISTRIBUTION_SPLIT_4W)
        return {0, 1, 3};
    if (system == NxConf::DISTRIBUTION_3P_3W || system == NxConf::DISTRIBUTION_3P_4W)
        return {0, 1, 2};
    return {};
}

// Differs from the currents in one case: the three-phase three-wire system gets no voltage channel
// here.
std::vector<uint8_t> waveformThreeVoltages(int system)
{
    if (system == NxConf::DISTRIBUTION_SPLIT_4W)
        return {0, 1, 3};
    if (system == NxConf::DISTRIBUTION_3P_4W)
        return {0, 1, 2};
    return {};
}

// Turns a filter into zero-based channel numbers. Lists that do not concern the filter stay empty,
// and an unknown filter leaves all three empty, so minimumGraphicalScale must cope with having no
// channel at all.
NxWaveformSpanChannels waveformSpanChannels(int system, int mode)
{
    NxWaveformSpanChannels c;
    switch (mode) {
    case Nx::FILTER_2A:
        c.a = waveformTwoChannels(system);
        break;
    case Nx::FILTER_3A:
        c.a = waveformThreeCurrents(system);
        break;
    case Nx::FILTER_4A:
        c.a = {0, 1, 2, 3};
        break;
    case Nx::FILTER_A1A2:
        c.a = {0, 1};
        break;
    case Nx::FILTER_A2A3:
        c.a = {1, 2};
        break;
    case Nx::FILTER_A3A1:
        c.a = {2, 0};
        break;
    case Nx::FILTER_3A_ALT:
        c.a = {0, 1, 3};
        break;
    case Nx::FILTER_A1:
    case Nx::FILTER_A2:
    case Nx::FILTER_A3:
        // Needs the three filter values to be consecutive: FILTER_A3 is then FILTER_A1 + 2 and
        // gives channel 2.
        c.a = {uint8_t(mode - Nx::FILTER_A1)};
        break;
    case Nx::FILTER_A1AN:
        c.a = {0, 3};
        break;
    case Nx::FILTER_2V:
        c.v = waveformTwoChannels(system);
        break;
    case Nx::FILTER_3V:
        c.v = waveformThreeVoltages(system);
        break;
    case Nx::FILTER_4V:
        c.v = {0, 1, 2, 3};
        break;
    case Nx::FILTER_V1:
    case Nx::FILTER_V1E:
        c.v = {0};
        break;
    case Nx::FILTER_V2E:
    case Nx::FILTER_V3E:
    case Nx::FILTER_VNE:
        // The offset counts from FILTER_V1E, not FILTER_V1, so FILTER_VNE gives 3 as long as these
        // values stay consecutive.
        c.v = {uint8_t(mode - Nx::FILTER_V1E)};
        break;
    case Nx::FILTER_V1V2:
        c.v = {0, 1};
        break;
    case Nx::FILTER_V2V3:
        c.v = {1, 2};
        break;
    case Nx::FILTER_V3V1:
        c.v = {2, 0};
        break;
    case Nx::FILTER_V1VN:
        c.v = {0, 3};
        break;
    case Nx::FILTER_3V_ALT:
        c.v = {0, 1, 3};
        break;
    case Nx::FILTER_U:
    case Nx::FILTER_U1:
        c.u = {0};
        break;
    case Nx::FILTER_U2:
    case Nx::FILTER_U3:
        c.u = {uint8_t(mode - Nx::FILTER_U1)};
        break;
    case Nx::FILTER_3U:
        c.u = {0, 1, 2};
        break;
    case Nx::FILTER_2L:
        c.v = waveformTwoChannels(system);
        c.a = waveformTwoChannels(system);
        break;
    case Nx::FILTER_3L:
        c.v = waveformTwoChannels(system);
        c.a = waveformTwoChannels(system);
        if (c.a.empty())
            c.a = waveformThreeCurrents(system);
        break;
    case Nx::FILTER_4L:
        c.v = {0, 1, 2, 3};
        c.a = {0, 1, 2, 3};
        break;
    case Nx::FILTER_L1:
    case Nx::FILTER_L2:
    case Nx::FILTER_L3:
    case Nx::FILTER_N:
        // Voltage and current channels are numbered alike, so one offset serves both: FILTER_L2
        // gives V2 and A2, FILTER_N gives VN and AN.
        c.v = {uint8_t(mode - Nx::FILTER_L1)};
        c.a = {uint8_t(mode - Nx::FILTER_L1)};
        break;
    case Nx::FILTER_ANY:
        c.a = {0};
        break;
    // Voltage U1 with current A1, the only filter of the split-phase two-wire system.
    case 1281:
        c.u = {0};
        c.a = {0};
        break;
    default:
        break;
    }
    return c;
}

// Replaces the whole pen, so callers must pass the line style again even when only the colour
// changes.
void restyleWaveformMarker(QwtPlotMarker* marker, QColor const& colour, Qt::PenStyle style)
{
    QPen pen(colour, 1, style);
    if (style == Qt::DashLine) {
        pen.setCapStyle(Qt::SquareCap);
        pen.setJoinStyle(Qt::BevelJoin);
    }
    marker->setLinePen(pen);
}

} // namespace

// The plot owns everything created here: attached markers, scale draws and the scale engine are
// deleted by Qwt, the canvas and the hourglass as child widgets. The raw pointers must therefore
// not be deleted elsewhere.
NxWaveformViewer::NxWaveformViewer(unsigned int width, unsigned int height, QWidget* parent)
    : QwtPlot(parent), m_canvas(nxChartCanvas(width, height)), m_cursorMarker(new QwtPlotMarker()),
      m_zeroMarker(new QwtPlotMarker()), m_secondUpperMarker(new QwtPlotMarker()),
      m_secondLowerMarker(new QwtPlotMarker()), m_cursorIndicator(new NxCursorIndicator()),
      m_topScaleEngine(new NxWaveformTopScaleEngine()), m_leftScaleDraw(new NxWaveformLeftScaleDraw()),
      m_rightScaleDraw(new NxWaveformRightScaleDraw()), m_hourglass(new QLabel(this)), m_width(width), m_height(height)
{
    // Spacing and margins are removed so that the scales span the drawing area without an offset.
    plotLayout()->setSpacing(0);
    for (int axis = 0; axis < QwtPlot::axisCnt; ++axis)
        plotLayout()->setCanvasMargin(0, axis);
    plotLayout()->setAlignCanvasToScales(false);
    setCanvas(m_canvas);

    const QFont font = QApplication::font();
    for (int axis : {QwtPlot::xTop, QwtPlot::yLeft, QwtPlot::yRight})
        setAxisFont(axis, font);
    for (int axis = 0; axis < QwtPlot::axisCnt; ++axis)
        axisWidget(axis)->setMargin(0);

    enableAxis(QwtPlot::xTop, true);
    setAxisScaleEngine(QwtPlot::xTop, m_topScaleEngine);
    setAxisScaleDraw(QwtPlot::xTop, m_cursorIndicator);
    enableAxis(QwtPlot::xBottom, false);
    enableAxis(QwtPlot::yLeft, true);
    setAxisScaleDraw(QwtPlot::yLeft, m_leftScaleDraw);
    // The top label stands 5 px above the axis: room for it above the drawing area.
    axisWidget(QwtPlot::yLeft)->setMinBorderDist(5, 0);
    enableAxis(QwtPlot::yRight, true);
    setAxisScaleDraw(QwtPlot::yRight, m_rightScaleDraw);

    const QColor text = Nx::NxLocator<NxUiColors>::get().getDispText();
    restyleWaveformMarker(m_cursorMarker, text, Qt::SolidLine);
    m_cursorMarker->setLineStyle(QwtPlotMarker::VLine);
    m_cursorMarker->setAxes(QwtPlot::xTop, QwtPlot::yLeft);
    m_cursorMarker->setXValue(m_cursorPos);
    m_cursorIndicator->setPos(int(m_cursorPos));
    m_cursorMarker->setVisible(true);
    m_cursorMarker->attach(this);

    restyleWaveformMarker(m_zeroMarker, text, Qt::SolidLine);
    m_zeroMarker->setLineStyle(QwtPlotMarker::HLine);
    m_zeroMarker->setAxes(QwtPlot::xTop, QwtPlot::yLeft);
    m_zeroMarker->setYValue(0.0);
    m_zeroMarker->setVisible(true);
    m_zeroMarker->attach(this);

    // Both limit lines follow the right axis, so they move with the second range and not with the
    // first. They stay hidden until displaySecondScale(true); the black is replaced by
    // updateAppColors at the end.
    for (QwtPlotMarker* marker : {m_secondUpperMarker, m_secondLowerMarker}) {
        restyleWaveformMarker(marker, Qt::black, Qt::DashLine);
        marker->setLineStyle(QwtPlotMarker::HLine);
        marker->setAxes(QwtPlot::xTop, QwtPlot::yRight);
        marker->setVisible(false);
        marker->attach(this);
    }
    m_secondUpperMarker->setYValue(100.0);
    m_secondLowerMarker->setYValue(-100.0);

    setAxisScale(QwtPlot::yLeft, -100.0, 100.0);
    setAxisScale(QwtPlot::yRight, -100.0, 100.0);
    // The last position is width - 1, since counting starts at 0: a width of 256 gives 0 to 255.
    setAxisScale(QwtPlot::xTop, 0.0, double(width) - 1.0);
    setAxisScale(QwtPlot::xBottom, 0.0, double(width) - 1.0);

    // Centred on the drawing area, which is only placed once the plot is laid out.
    updateLayout();
    const QPixmap hourglass(Nx::NxLocator<NxUiIcons>::get().getIcon(HOURGLASS_ICON, Screen));
    m_hourglass->setPixmap(hourglass);
    m_hourglass->resize(hourglass.size());
    // Half the area less half the icon: for a width of 256 and an icon of 32 px, 128 - 16 = 112
    // px, plus the 2 px and the canvas position.
    m_hourglass->move(m_canvas->x() + 2 + int(width / 2) - hourglass.width() / 2,
                      m_canvas->y() + 2 + int(height / 2) - hourglass.height() / 2);
    // Above the canvas, which was set after the label was made.
    m_hourglass->raise();
    m_hourglass->hide();

    replot();
    // The fixed size also keeps the hourglass centred, as its position is computed only once.
    setFixedSize(minimumSizeHint());
    updateAppColors();
}

// Fractions are cut off, so 12.7 selects position 12. Positions past the right end are kept as
// they are and not clamped to the width.
void NxWaveformViewer::setCursorPos(double pos)
{
    // Not a number or negative: the first sample.
    if (!(pos > 0.0))
        m_cursorPos = 0;
    else
        m_cursorPos = pos >= double(UINT_MAX) ? UINT_MAX : static_cast<unsigned int>(pos);
    m_cursorMarker->setXValue(m_cursorPos);
    // The indicator takes an int, so larger positions are capped at INT_MAX instead of turning
    // negative.
    m_cursorIndicator->setPos(int(std::min<unsigned int>(m_cursorPos, INT_MAX)));
    replot();
    // replot() does not repaint the top axis when its division is unchanged, so the moved mark
    // needs an update of its own.
    axisWidget(QwtPlot::xTop)->update();
    repaint();
}

void NxWaveformViewer::showHourglass(bool shown)
{
    m_hourglass->setVisible(shown);
}

// Resets the second labels to dashes even when turning the scale on, so call this before
// setSecondExtrema or the limits just written are lost.
void NxWaveformViewer::displaySecondScale(bool shown)
{
    m_secondUpperMarker->setVisible(shown);
    m_secondLowerMarker->setVisible(shown);
    m_leftScaleDraw->setScale2(shown, QStringLiteral("----"), QStringLiteral("----"));
    axisWidget(QwtPlot::yLeft)->update();
    replot();
}

bool NxWaveformViewer::secondScaleDisplayed() const
{
    // The left scale draw holds the flag, which setSecondExtrema also sets, so this tells whether
    // the labels are shown and not whether the dashed lines are.
    return m_leftScaleDraw->scale2Displayed();
}

void NxWaveformViewer::setFirstExtrema(NxTools::NxExtrema<double> extrema, double minimumSpan, QString const& unit,
                                       ScaleStyle style)
{
    // The bounds are a copy, so the widening stays local; axis and labels both use the widened
    // values and thus agree. No replot() follows here.
    updateExtrema(extrema, minimumSpan, style);
    setAxisScale(QwtPlot::yLeft, extrema.minimum, extrema.maximum);
    m_leftScaleDraw->setScale1(NxTools::NxValue(float(extrema.minimum), true, true, unit),
                               NxTools::NxValue(float(extrema.maximum), true, true, unit));
    // The labels may change on an unchanged division: the axis would not repaint by itself.
    axisWidget(QwtPlot::yLeft)->update();
}

// Turns the second labels on but leaves the visibility of the dashed lines to displaySecondScale.
// Lines and labels take the limits from updateExtrema, while the right axis reaches slightly
// further.
void NxWaveformViewer::setSecondExtrema(NxTools::NxExtrema<double> extrema, double minimumSpan, QString const& unit,
                                        ScaleStyle style)
{
    updateExtrema(extrema, minimumSpan, style);
    m_secondLowerMarker->setYValue(extrema.minimum);
    m_secondUpperMarker->setYValue(extrema.maximum);
    m_leftScaleDraw->setScale2(true, NxTools::NxValue(float(extrema.minimum), true, true, unit).toString4Digits(),
                               NxTools::NxValue(float(extrema.maximum), true, true, unit).toString4Digits());
    // A little wider, so that both dashed lines lie inside the drawing area.
    const double widening = (extrema.maximum - extrema.minimum) * tc_c_waveformSecondScaleWidening;
    // Limits of -100 and 100 give a widening of about 15 and an axis from -115 to 115.
    setAxisScale(QwtPlot::yRight, extrema.minimum - widening, extrema.maximum + widening);
    axisWidget(QwtPlot::yLeft)->update();
}

void NxWaveformViewer::updateAppColors()
{
    nxChartCanvasColours(m_canvas);
    const QColor text = Nx::NxLocator<NxUiColors>::get().getDispText();
    restyleWaveformMarker(m_cursorMarker, text, Qt::SolidLine);
    restyleWaveformMarker(m_zeroMarker, text, Qt::SolidLine);
    restyleWaveformMarker(m_secondUpperMarker, text, Qt::DashLine);
    restyleWaveformMarker(m_secondLowerMarker, text, Qt::DashLine);
    // Only the pixmap changes: label size and position remain those set by the constructor, which
    // suits an icon of the same size.
    if (m_hourglass)
        m_hourglass->setPixmap(QPixmap(Nx::NxLocator<NxUiIcons>::get().getIcon(HOURGLASS_ICON, Screen)));
    replot();
}

// Works in place and in a fixed order: replace unusable bounds, apply the style, add the margins,
// then enforce the minimum span. With no usable bound and no minimum span the range stays empty at
// 0.
void NxWaveformViewer::updateExtrema(NxTools::NxExtrema<double>& extrema, double minimumSpan, ScaleStyle style)
{
    double& min = extrema.minimum;
    double& max = extrema.maximum;
    // Values under the containers' markers read as NaN: the other bound stands for both.
    if (!nxChartDrawable(min) && !nxChartDrawable(max))
        min = max = 0.0;
    else if (!nxChartDrawable(min))
        min = max;
    else if (!nxChartDrawable(max))
        max = min;
    // A span of 0 never exceeds the range, so the tests below leave the bounds alone.
    if (!nxChartDrawable(minimumSpan))
        minimumSpan = 0.0;

    const double f = tc_c_waveformMarginFactor;
    if (style == SYMMETRIC) {
        // The larger magnitude serves both sides and keeps zero in the middle: -80 to 100 becomes
        // -100 to 100, then -110 to 110 with the margins below.
        const double m = std::max(std::fabs(min), std::fabs(max));
        min = -m;
        max = m;
    } else if (style == ONE_SIDED) {
        // Data at or above zero keeps 0 as its lower bound and gets a margin only at the top: 40
        // to 200 becomes 0 to 210. A minimum span of 300 would raise the top to 300.
        if (min >= 0.0) {
            min = 0.0;
            max = max + max * f;
            max = std::max(max, minimumSpan);
            return;
        }
        // Mirror case for data at or below zero: -200 to -40 becomes -210 to 0. One-sided data on
        // both sides of zero matches neither case and goes on to the common margins.
        if (max <= 0.0) {
            max = 0.0;
            min = min - std::fabs(min) * f;
            if (minimumSpan > std::fabs(min))
                min = -minimumSpan;
            return;
        }
    }
    // The margin is taken once from the original span, before either bound moves, so both ends
    // grow equally: -20 to 80 becomes -25 to 85.
    const double d = (max - min) * f;
    max += d;
    min -= d;
    // Widens around the centre: -25 to 85 with a minimum span of 150 has its centre at 30 and
    // becomes -45 to 105.
    if (minimumSpan > max - min) {
        const double c = (max + min) / 2.0;
        min = c - minimumSpan / 2.0;
        max = c + minimumSpan / 2.0;
    }
}

// Both spans are read as well as written: the incoming value competes with the ratios and is
// multiplied too, so the caller must initialise them. Starting from 0, voltage ratios of 1 and 10
// give 160.
void NxWaveformViewer::minimumGraphicalScale(NxConf::NxDistributionSystem system, Nx::FilterMode mode,
                                             NxConf::NxConfSensorsRatios const& ratios, float& voltageSpan,
                                             float& currentSpan)
{
    const NxWaveformSpanChannels c = waveformSpanChannels(int(system.value()), int(mode));
    for (uint8_t i : c.v)
        voltageSpan = std::max(voltageSpan, ratios.fRatioV(i));
    for (uint8_t i : c.u)
        voltageSpan = std::max(voltageSpan, ratios.fRatioU(i));
    for (uint8_t i : c.a)
        currentSpan = std::max(currentSpan, ratios.fRatioA(i));
    // Zero means that neither the caller nor a channel supplied a value. The defaults keep the
    // results above zero: 16 for voltage and, from 0.125, 2 for current.
    if (voltageSpan == 0.0f)
        voltageSpan = 1.0f;
    if (currentSpan == 0.0f)
        currentSpan = 0.125f;
    voltageSpan *= 16.0f;
    currentSpan *= 16.0f;
}

} // namespace NxWidget
} // namespace NxView
