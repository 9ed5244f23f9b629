#include "View/Display/Trend/nxdisptrendcurveviewer.h"

#include "Common/nxlocator.h"
#include "Configuration/Sections/nxconfcolors.h"
#include "Configuration/Sections/nxconfsensorsratios.h"
#include "View/Display/Recording/Trend/nxdisptrendrecordcurve.h"
#include "View/Display/Trend/nxtrendquantity.h"
#include "View/Widget/Trend/nxtrendbarchart.h"
#include "View/Widget/Trend/nxtrendcurveplotgrid.h"
#include "View/Widget/Waveform/nxwaveformviewer.h"
#include "View/Widget/nxcurve.h"
#include "View/nxuicolors.h"

#include <qwt_plot_marker.h>

#include <algorithm>
#include <cmath>
#include <limits>

namespace NxView {
namespace NxDisp {

namespace {

constexpr double tc_c_trendEmptyMin = std::numeric_limits<double>::max();
constexpr double tc_c_trendEmptyMax = std::numeric_limits<double>::lowest();

QColor trendSlotColour(NxDispTrendRecordCurve* screen, unsigned char slot)
{
    return NxConf::paletteColor(screen->color(slot));
}

bool trendSingleLine(int f)
{
    return f == Nx::FILTER_L1 || f == Nx::FILTER_L2 || f == Nx::FILTER_L3 || f == Nx::FILTER_N;
}

} // namespace

NxDispTrendCurveViewer::NxDispTrendCurveViewer(NxDispTrendRecordCurve* screen)
    : NxTrendCurveViewer(601, 220, nullptr), m_screen(screen)
{
    buildUI();
    NxCtx::NxContextTrend* context = m_screen->context();
    updateCursor(context->cursor()->position());
    if (context->graphicMode() == 3) {
        NxCtx::NxCursorSet* cursor = context->cursor();
        const double from = context->recordGraphPage()->isFirst() ? cursor->leftLimit() : cursor->leftBorder();
        m_barChart->setSelectionRange(from, cursor->position());
    }
    updateValues(true);
}

NxDispTrendCurveViewer::~NxDispTrendCurveViewer()
{
    for (NxWidget::NxCurve*& c : m_curves) {
        c->detach();
        delete c;
        c = nullptr;
    }
    m_barChart->detach();
    delete m_barChart;
}

void NxDispTrendCurveViewer::buildUI()
{
    for (NxWidget::NxCurve*& c : m_curves) {
        c = new NxWidget::NxCurve(this, QwtPlot::xTop, QwtPlot::yLeft, 0, false);
        c->setZ(25);
    }
    m_barChart = new NxWidget::NxTrendBarChart(this);
    m_barChart->setAxes(QwtPlot::xTop, QwtPlot::yLeft);
    m_barChart->setDataRange(0, 119);
    m_barChart->setZ(25);
    cursorMarker()->setZ(20);
    grid()->setZ(10);
    updateComponents(true);
}

NxWidget::NxCurve* NxDispTrendCurveViewer::getCurves(short n) const
{
    return n >= 0 && n < 4 ? m_curves[n] : nullptr;
}

void NxDispTrendCurveViewer::updateComponents(bool replotNow)
{
    updateChannelColors(false);
    updateVisibility(false);
    NxCtx::NxContextTrend* context = m_screen->context();
    QString xUnit = context->xAxisUnit();
    setXScaleProperties(context->xAxisOrigin(), context->xAxisScaleFactor(), xUnit, context->xAxisDivCount());
    QString yUnit = context->yAxisUnit();
    setYScaleProperties(yUnit, context->yAxisSign(), context->yAxisPrefix());
    enableGrid(context->graphicMode() == 1);
    if (replotNow)
        replot();
}

void NxDispTrendCurveViewer::updateVisibility(bool replotNow)
{
    NxCtx::NxContextTrend* context = m_screen->context();
    const int q = context->measure().type.value();
    const int f = m_screen->filterMode();
    if (context->graphicMode() == 2 || context->graphicMode() == 3) {
        for (NxWidget::NxCurve* c : m_curves)
            c->setVisible(false);
        if (trendIsPower(q))
            m_barChart->setVisible(true);
    } else {
        m_barChart->setVisible(false);
        // Widths of the shown slots; 0 hides the slot.
        int widths[4] = {0, 0, 0, 0};
        bool known = true;
        if (trendIsFrequencyOrFirstLine(q)) {
            widths[0] = 2;
        } else if (q == 3 || q == 5) {
            if (trendSingleLine(f))
                widths[0] = 2, widths[1] = 1, widths[2] = 1;
            else if (f == Nx::FILTER_2L)
                widths[0] = widths[1] = 2;
            else if (f == Nx::FILTER_3L)
                widths[0] = widths[1] = widths[2] = 2;
            else
                widths[0] = widths[1] = widths[2] = widths[3] = 2;
        } else if (q == 4) {
            if (f == Nx::FILTER_L1 || f == Nx::FILTER_L2 || f == Nx::FILTER_L3)
                widths[0] = 2, widths[1] = 1, widths[2] = 1;
            else if (f == Nx::FILTER_2L)
                widths[0] = widths[1] = 2;
            else
                widths[0] = widths[1] = widths[2] = 2;
        } else if (trendIsPerLine(q)) {
            if (f >= Nx::FILTER_L1 && f <= Nx::FILTER_SUM)
                widths[0] = 2;
            else if (f == Nx::FILTER_2L)
                widths[0] = widths[1] = 2;
            else if (f == Nx::FILTER_3L)
                widths[0] = widths[1] = widths[2] = 2;
            else
                widths[0] = widths[1] = widths[2] = widths[3] = 2;
        } else {
            known = false;
        }
        for (int i = 0; i < 4 && known; ++i) {
            m_curves[i]->setVisible(widths[i] != 0);
            if (widths[i] != 0)
                m_curves[i]->setWidth(widths[i]);
        }
    }
    if (replotNow)
        replot();
}

void NxDispTrendCurveViewer::updateChannelColors(bool replotNow)
{
    NxCtx::NxContextTrend* context = m_screen->context();
    const int q = context->measure().type.value();
    const int f = m_screen->filterMode();
    const QColor envelope = Nx::NxLocator<NxUiColors>::get().getHeaderMenusBackground();
    if (context->graphicMode() == 1 && q >= 2 && q <= 51 && !trendIsPower(q)) {
        const bool current = trendIsCurrentFamily(q);
        int single = -1;
        if (current && trendSingleLine(f))
            single = 1 + 2 * (f - Nx::FILTER_L1);
        else if (!current && (f == Nx::FILTER_L1 || f == Nx::FILTER_L2 || f == Nx::FILTER_L3))
            single = 2 * (f - Nx::FILTER_L1);
        else if (!current && (f == Nx::FILTER_N || f == Nx::FILTER_SUM))
            single = 6;
        if (single >= 0) {
            m_curves[0]->setColor(trendSlotColour(m_screen, single));
            m_curves[1]->setColor(envelope);
            m_curves[2]->setColor(envelope);
        } else {
            for (int i = 0; i < 4; ++i)
                m_curves[i]->setColor(trendSlotColour(m_screen, (current ? 1 : 0) + 2 * i));
        }
    } else if ((context->graphicMode() == 2 || context->graphicMode() == 3) && trendIsPower(q)) {
        unsigned char slot = 0;
        if (f == Nx::FILTER_L3)
            slot = 4;
        else if (f == Nx::FILTER_SUM)
            slot = 6;
        else if (f == Nx::FILTER_L2)
            slot = 2;
        m_barChart->setColor(trendSlotColour(m_screen, slot), envelope);
    }
    if (replotNow)
        replot();
}

void NxDispTrendCurveViewer::setCurveData(PlotDataType kind, NxCtx::NxTrendPlotData const& data,
                                          NxTools::NxExtrema<double>& extrema, short point, NxWidget::Curve slot,
                                          PlotDataLine line)
{
    QPointF const& p = data[point][line][kind];
    m_curves[slot]->setData(p.x(), p.y(), 0);
    if (p.y() < extrema.minimum)
        extrema.minimum = p.y();
    if (p.y() > extrema.maximum)
        extrema.maximum = p.y();
}

void NxDispTrendCurveViewer::updateValues(bool replotNow)
{
    NxCtx::NxContextTrend* context = m_screen->context();
    const NxCtx::NxTrendPlotData data = *context->plotData();
    const NxConf::NxGlobalType quantity = context->measure().type;
    const int q = quantity.value();
    const int f = m_screen->filterMode();
    NxTools::NxExtrema<double> extrema{tc_c_trendEmptyMin, tc_c_trendEmptyMax};
    using NxWidget::Curve;
    // The phases' sum held in the neutral's place is drawn under no name of the neutral.
    const bool neutral = context->hasNeutralValue();

    if (context->graphicMode() == 1) {
        for (NxWidget::NxCurve* c : m_curves)
            c->resetData();
        const short points = short(std::min<int>(data.size(), std::numeric_limits<short>::max()));
        for (short p = 0; p < points; ++p) {
            auto fill = [&](Curve slot, int line, PlotDataType kind) {
                setCurveData(kind, data, extrema, p, slot, PlotDataLine(line));
            };
            if (trendIsFrequencyOrFirstLine(q)) {
                fill(NxWidget::CURVE_0, 0, PLOT_MEAN);
            } else if ((q == 3 || q == 5) && trendSingleLine(f)) {
                const int line = f - Nx::FILTER_L1;
                fill(NxWidget::CURVE_0, line, PLOT_MEAN);
                fill(NxWidget::CURVE_1, line, PLOT_MIN);
                fill(NxWidget::CURVE_2, line, PLOT_MAX);
            } else if (q == 4 && (f == Nx::FILTER_L1 || f == Nx::FILTER_L2 || f == Nx::FILTER_L3)) {
                const int line = f - Nx::FILTER_L1;
                fill(NxWidget::CURVE_0, line, PLOT_MEAN);
                fill(NxWidget::CURVE_1, line, PLOT_MIN);
                fill(NxWidget::CURVE_2, line, PLOT_MAX);
            } else if (trendIsRmsWithEnvelope(q) || trendIsPerLine(q)) {
                if (trendIsPerLine(q) && (f == Nx::FILTER_L1 || f == Nx::FILTER_L2 || f == Nx::FILTER_L3)) {
                    fill(NxWidget::CURVE_0, f - Nx::FILTER_L1, PLOT_MEAN);
                } else if (trendIsPerLine(q) && (f == Nx::FILTER_N || f == Nx::FILTER_SUM)) {
                    if (f == Nx::FILTER_SUM || neutral)
                        fill(NxWidget::CURVE_0, 3, PLOT_MEAN);
                } else {
                    int count = 4;
                    if (f == Nx::FILTER_2L)
                        count = 2;
                    else if (f == Nx::FILTER_3L || q == 4 || !neutral)
                        count = 3;
                    for (int k = 0; k < count; ++k)
                        fill(Curve(k), k, PLOT_MEAN);
                }
            }
        }
        for (NxWidget::NxCurve* c : m_curves)
            c->updateCurve(-1);
        const double span = getMinScale(quantity);
        if (extrema.minimum > extrema.maximum) {
            // No point on the page: the span from zero rather than bounds that are not numbers.
            extrema = {0.0, span};
        } else {
            NxWidget::NxWaveformViewer::updateExtrema(extrema, span, NxWidget::NxWaveformViewer::ScaleStyle(0));
        }
        double lower = std::numeric_limits<double>::lowest();
        double upper = std::numeric_limits<double>::max();
        if (trendIsRmsWithEnvelope(q) || (q >= 28 && q <= 33))
            lower = 0.0;
        if (q == 44) {
            lower = -1.0;
            upper = 1.0;
        }
        extrema.minimum = std::max(extrema.minimum, lower);
        extrema.maximum = std::min(extrema.maximum, upper);
        setYScale(float(extrema.minimum), float(extrema.maximum));
    } else if (trendIsPower(q)) {
        int line = 0;
        if (f == Nx::FILTER_L2)
            line = 1;
        else if (f == Nx::FILTER_L3)
            line = 2;
        else if (f == Nx::FILTER_SUM)
            line = 3;
        QVector<QPointF> bars;
        bars.reserve(data.size());
        for (auto const& point : data) {
            QPointF const& p = point[line][PLOT_MEAN];
            bars.append(p);
            extrema.minimum = std::min(extrema.minimum, p.y());
            extrema.maximum = std::max(extrema.maximum, p.y());
        }
        m_barChart->setSamples(bars);
        const double span = getMinScale(quantity);
        if (extrema.minimum > extrema.maximum)
            extrema = {0.0, span};
        else
            NxWidget::NxWaveformViewer::updateExtrema(extrema, span, NxWidget::NxWaveformViewer::ONE_SIDED);
        setYScale(float(extrema.minimum), float(extrema.maximum));
    } else {
        setYScale(std::numeric_limits<float>::infinity(), -std::numeric_limits<float>::infinity());
    }
    if (replotNow)
        replot();
}

void NxDispTrendCurveViewer::updateCursor(double x)
{
    setCursor(x);
}

void NxDispTrendCurveViewer::updateSelection(double from, double to)
{
    m_barChart->setSelectionRange(from, to);
    replot();
}

float NxDispTrendCurveViewer::minScaleFromRatio(float ratio)
{
    const int n = static_cast<int>(ratio * 10.0f);
    int digits = 0;
    for (int v = n; v > 0; v /= 10)
        ++digits;
    return static_cast<float>(std::pow(10.0, digits) * 0.002);
}

float NxDispTrendCurveViewer::getMinScale(NxConf::NxGlobalType quantity) const
{
    float ra = 1.0f;
    float ru = 1.0f;
    float rv = 1.0f;
    float rp = 1.0f;
    auto* campaign = dynamic_cast<NxCamp::NxCampaignTrend*>(m_screen->context()->getCampaign(-1));
    if (campaign != nullptr && campaign->sensorRatios() != nullptr) {
        NxConf::NxConfSensorsRatios const& r = *campaign->sensorRatios();
        auto A = [&r](int k) { return r.fRatioA(uint8_t(k)); };
        auto U = [&r](int k) { return r.fRatioU(uint8_t(k)); };
        auto V = [&r](int k) { return r.fRatioV(uint8_t(k)); };
        const int d = campaign->distributionSystem().value();
        switch (static_cast<int>(m_screen->filterMode())) {
        case Nx::FILTER_L1:
            if (d == 6) {
                ra = A(2), ru = U(2), rv = V(0);
                rp = std::max({A(0) * U(0), A(1) * U(1), A(2) * U(2)});
            } else {
                ra = A(0), ru = U(0), rv = V(0), rp = A(0) * V(0);
            }
            break;
        case Nx::FILTER_L2:
            ra = A(1), ru = U(1), rv = V(1), rp = A(1) * V(1);
            break;
        case Nx::FILTER_L3:
            ra = A(2), ru = U(2), rv = V(2), rp = A(2) * V(2);
            break;
        case Nx::FILTER_N:
            ra = A(3), rv = V(3);
            break;
        case Nx::FILTER_SUM:
            if (d == 4 || d == 5) {
                ra = A(1), rv = V(1), rp = std::max(A(0) * V(0), A(1) * V(1));
            } else if (d == 7 || d == 8) {
                ra = A(2), rv = V(2), rp = std::max({A(0) * V(0), A(1) * V(1), A(2) * V(2)});
            }
            break;
        case Nx::FILTER_2L:
            if (d == 4) {
                ra = std::max(A(0), A(1)), rv = std::max(V(0), V(1));
            } else if (d == 5) {
                ra = A(1), rv = V(1), rp = std::max(A(0) * V(0), A(1) * V(1));
            }
            break;
        case Nx::FILTER_3L:
            if (d == 5) {
                ra = std::max({A(0), A(1), A(3)}), rv = std::max({V(0), V(1), V(3)});
            } else if (d == 6 || d == 7) {
                ra = std::max({A(0), A(1), A(2)}), ru = std::max({U(0), U(1), U(2)});
                rv = std::max({V(0), V(1), V(2)});
            } else if (d == 8) {
                ru = std::max({U(0), U(1), U(2)});
            }
            break;
        case Nx::FILTER_4L:
            ra = std::max({A(0), A(1), A(2), A(3)}), rv = std::max({V(0), V(1), V(2), V(3)});
            break;
        default:
            break;
        }
    }
    const int q = quantity.value();
    switch (q) {
    case 2:
        return 4.0f;
    case 3:
    case 6:
    case 9:
    case 25:
    case 34:
        return minScaleFromRatio(ra);
    case 4:
    case 7:
    case 10:
    case 26:
    case 35:
        return minScaleFromRatio(ru);
    case 5:
    case 8:
    case 11:
    case 27:
    case 36:
        return minScaleFromRatio(rv);
    default:
        break;
    }
    if (trendIsPower(q))
        return minScaleFromRatio(rp);
    if ((q >= 12 && q <= 14) || (q >= 21 && q <= 24) || (q >= 28 && q <= 33) || (q >= 43 && q <= 51))
        return 0.2f;
    if (q >= 15 && q <= 20)
        return 0.02f;
    return 1.0f;
}

} // namespace NxDisp
} // namespace NxView
