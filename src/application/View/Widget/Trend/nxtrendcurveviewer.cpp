/*
 * Assembles a fixed-size trend plot whose horizontal axes both run over positions 0 to 120. The
 * constructor builds the axes, cursor and grid, then applies the colours. The owner then supplies
 * the time division, units and value range. Those setters do not replot, whereas setCursor and
 * updateAppColors do. Qwt owns the installed draws, the engine and the attached items; the stored
 * pointers only give access to them.
 */
#include "View/Widget/Trend/nxtrendcurveviewer.h"

#include "View/Widget/Chart/nxchartframe.h"
#include "View/Widget/Trend/nxtrendcurvebottomscaledraw.h"
#include "View/Widget/Trend/nxtrendcurveleftscaledraw.h"
#include "View/Widget/Trend/nxtrendcurveleftscaleengine.h"
#include "View/Widget/Trend/nxtrendcurveplotgrid.h"
#include "View/Widget/Trend/nxtrendcurverightscaledraw.h"
#include "View/Widget/Trend/nxtrendcurvetopscaledraw.h"
#include "View/nxuicolors.h"

#include <qwt_plot_canvas.h>
#include <qwt_plot_layout.h>
#include <qwt_plot_marker.h>
#include <qwt_scale_widget.h>

#include <QApplication>

namespace NxView {
namespace NxWidget {

namespace {
// Shared by both horizontal axes, so that a cursor value means the same position on each.
constexpr double TREND_POSITIONS = 120.0;
} // namespace

NxTrendCurveViewer::NxTrendCurveViewer(unsigned int width, unsigned int height, QWidget* parent)
    : QwtPlot(parent), m_width(width), m_height(height)
{
    // Has to precede updateAppColors, which uses the canvas, cursor marker and grid created here.
    buildUI();
    updateAppColors();
}

void NxTrendCurveViewer::buildUI()
{
    const QFont font = QApplication::font();
    plotLayout()->setSpacing(0);
    plotLayout()->setAlignCanvasToScales(true);

    m_canvas = nxChartCanvas(m_width, m_height);
    setCanvas(m_canvas);

    for (int axis = 0; axis < QwtPlot::axisCnt; ++axis) {
        axisWidget(axis)->setMargin(0);
        setAxisFont(axis, font);
        enableAxis(axis, true);
    }
    m_topScaleDraw = new NxTrendCurveTopScaleDraw();
    setAxisScaleDraw(QwtPlot::xTop, m_topScaleDraw);
    setTopScaleDiv();
    m_bottomScaleDraw = new NxTrendCurveBottomScaleDraw();
    setAxisScaleDraw(QwtPlot::xBottom, m_bottomScaleDraw);
    setBottomScaleDiv(1);
    m_leftScaleEngine = new NxTrendCurveLeftScaleEngine();
    m_leftScaleDraw = new NxTrendCurveLeftScaleDraw();
    setAxisScaleEngine(QwtPlot::yLeft, m_leftScaleEngine);
    setAxisScaleDraw(QwtPlot::yLeft, m_leftScaleDraw);
    m_rightScaleDraw = new NxTrendCurveRightScaleDraw();
    setAxisScaleDraw(QwtPlot::yRight, m_rightScaleDraw);

    m_cursorMarker = new QwtPlotMarker(QString());
    m_cursorMarker->setLinePen(Nx::NxLocator<NxUiColors>::get().getDispText(), 1.0, Qt::DashLine);
    m_cursorMarker->setLineStyle(QwtPlotMarker::VLine);
    m_cursorMarker->setXAxis(QwtPlot::xBottom);
    m_cursorMarker->setVisible(true);
    m_cursorMarker->attach(this);

    m_grid = new NxTrendCurvePlotGrid();
    m_grid->enableX(true);
    m_grid->enableY(false);
    // Minor ticks stand on the whole positions between majors once setBottomScaleDiv's division is
    // in place, so the grid then has a line at each of them.
    m_grid->enableXMin(true);
    m_grid->setPen(QPen(Qt::lightGray, 1.0, Qt::SolidLine, Qt::SquareCap, Qt::BevelJoin));
    m_grid->attach(this);

    // Qwt's own division of 0-120 stands until the owner installs the time division.
    setAxisScale(QwtPlot::xTop, 0.0, TREND_POSITIONS, 0.0);
    // setAxisScale discards a division installed earlier with setAxisScaleDiv, so a custom
    // division must be set after it.
    setAxisScale(QwtPlot::xBottom, 0.0, TREND_POSITIONS, 0.0);
    replot();
    // The hint depends on the canvas, fonts and axes, so the size is fixed after all of them.
    setFixedSize(minimumSizeHint());
}

void NxTrendCurveViewer::setXScaleProperties(unsigned long long startNs, float stepSeconds, QString& unit,
                                             unsigned int divisions)
{
    // Replaces the ticks as well as the label settings, so that both describe the same time span.
    // The change shows at the next replot.
    setBottomScaleDiv(divisions);
    m_bottomScaleDraw->setScaleProperties(startNs, stepSeconds, unit);
}

void NxTrendCurveViewer::setYScaleProperties(QString& unit, bool plusSign, bool autoPrefix)
{
    m_leftScaleDraw->setScaleProperties(unit, plusSign, autoPrefix);
}

void NxTrendCurveViewer::setYScale(float min, float max)
{
    // Tests both bounds first, so the scale never takes one new limit and keeps one old. Setting
    // limits also ends autoscaling on this axis.
    if (!nxChartDrawable(min) || !nxChartDrawable(max))
        return;
    setAxisScale(QwtPlot::yLeft, min, max, 0.0);
}

void NxTrendCurveViewer::setCursor(double x)
{
    if (!nxChartDrawable(x))
        return;
    m_cursor = x;
    m_cursorMarker->setXValue(x);
    m_topScaleDraw->setCursorPosition(x);
    replot();
    // The top axis keeps its division when the cursor moves, so its widget has to be told to
    // repaint the cursor label.
    axisWidget(QwtPlot::xTop)->update();
    repaint();
}

void NxTrendCurveViewer::enableGrid(bool shown)
{
    // Changes visibility only; the caller replots to show it.
    m_grid->setVisible(shown);
}

void NxTrendCurveViewer::updateAppColors()
{
    nxChartCanvasColours(m_canvas);
    const NxUiColors& colours = Nx::NxLocator<NxUiColors>::get();
    m_cursorMarker->setLinePen(colours.getDispText(), 1.0, Qt::DashLine);
    // Overrides the light grey pen from buildUI, for major and minor lines alike.
    m_grid->setPen(colours.getGraphicGrid(), 1.0, Qt::SolidLine);
    replot();
}

void NxTrendCurveViewer::setTopScaleDiv()
{
    QList<double> ticks[QwtScaleDiv::NTickTypes];
    ticks[QwtScaleDiv::MajorTick] << 0.0 << TREND_POSITIONS;
    setAxisScaleDiv(QwtPlot::xTop, QwtScaleDiv(0.0, TREND_POSITIONS, ticks));
}

void NxTrendCurveViewer::setBottomScaleDiv(unsigned int divisions)
{
    QList<double> ticks[QwtScaleDiv::NTickTypes];
    // Six divisions give majors at 0, 20, 40, 60, 80 and 100, with 120 added below. With 0
    // divisions the loop is skipped, so nothing is divided by zero and 120 is the only major.
    for (unsigned int i = 0; i < divisions; ++i)
        ticks[QwtScaleDiv::MajorTick] << TREND_POSITIONS / divisions * i;
    ticks[QwtScaleDiv::MajorTick] << TREND_POSITIONS;
    // Whole positions that are not majors become minors. The comparison is exact: seven divisions
    // put majors at fractions such as 17.14, so 1 to 119 all stay minor.
    for (int i = 1; i < int(TREND_POSITIONS); ++i)
        if (!ticks[QwtScaleDiv::MajorTick].contains(double(i)))
            ticks[QwtScaleDiv::MinorTick] << double(i);
    setAxisScaleDiv(QwtPlot::xBottom, QwtScaleDiv(0.0, TREND_POSITIONS, ticks));
}

} // namespace NxWidget
} // namespace NxView
