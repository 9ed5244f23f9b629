/*
 * Assembles a plot with four axes, a canvas and a cursor line, and keeps them consistent when
 * ranges, cursor or colours change. The constructor runs buildUI first, since updateAppColors
 * needs the canvas and marker it creates. The top and bottom axes share one range, and the cursor
 * position is held both by the marker on the canvas and by the top axis. Each change ends in a
 * replot.
 */
#include "View/Widget/Harmonic/nxharmviewer.h"

#include "View/Widget/Chart/nxchartframe.h"
#include "View/Widget/Harmonic/nxharmbottomscaledraw.h"
#include "View/Widget/Harmonic/nxharmbottomscaleengine.h"
#include "View/Widget/Harmonic/nxharmleftscaledraw.h"
#include "View/Widget/Harmonic/nxharmleftscaleengine.h"
#include "View/Widget/Harmonic/nxharmrightscaledraw.h"
#include "View/Widget/Harmonic/nxharmtopscaledraw.h"
#include "View/Widget/Harmonic/nxharmtopscaleengine.h"
#include "View/nxuicolors.h"

#include <qwt_plot_canvas.h>
#include <qwt_plot_layout.h>
#include <qwt_plot_marker.h>
#include <qwt_scale_widget.h>

#include <QApplication>

namespace NxView {
namespace NxWidget {

NxHarmViewer::NxHarmViewer(unsigned int width, unsigned int height, QWidget* parent)
    : QwtPlot(parent), m_width(width), m_height(height)
{
    buildUI();
    updateAppColors();
}

void NxHarmViewer::buildUI()
{
    const QFont font = QApplication::font();
    plotLayout()->setSpacing(0);
    plotLayout()->setAlignCanvasToScales(false);
    // Room above the scale's top for the overflow marks of the charts, which reach 23 px up.
    plotLayout()->setCanvasMargin(25, QwtPlot::xTop);
    plotLayout()->setCanvasMargin(0, QwtPlot::xBottom);
    plotLayout()->setCanvasMargin(10, QwtPlot::yLeft);
    plotLayout()->setCanvasMargin(14, QwtPlot::yRight);

    m_canvas = nxChartCanvas(m_width, m_height);
    setCanvas(m_canvas);

    // The plot takes ownership of the engines and scale draws set below, and of the marker once
    // attached; the members are plain pointers for later access and must not be deleted.
    m_topScaleEngine = new NxHarmTopScaleEngine();
    m_topScaleDraw = new NxHarmTopScaleDraw();
    m_bottomScaleEngine = new NxHarmBottomScaleEngine();
    m_bottomScaleDraw = new NxHarmBottomScaleDraw();
    m_leftScaleEngine = new NxHarmLeftScaleEngine();
    m_leftScaleDraw = new NxHarmLeftScaleDraw();
    m_rightScaleDraw = new NxHarmRightScaleDraw();
    setAxisScaleEngine(QwtPlot::xTop, m_topScaleEngine);
    setAxisScaleDraw(QwtPlot::xTop, m_topScaleDraw);
    setAxisScaleEngine(QwtPlot::xBottom, m_bottomScaleEngine);
    setAxisScaleDraw(QwtPlot::xBottom, m_bottomScaleDraw);
    setAxisScaleEngine(QwtPlot::yLeft, m_leftScaleEngine);
    setAxisScaleDraw(QwtPlot::yLeft, m_leftScaleDraw);
    setAxisScaleDraw(QwtPlot::yRight, m_rightScaleDraw);
    for (int axis = 0; axis < QwtPlot::axisCnt; ++axis) {
        axisWidget(axis)->setMargin(0);
        setAxisFont(axis, font);
        // All four axes are enabled, even the right one, which only takes up space.
        enableAxis(axis, true);
    }

    m_cursorMarker = new QwtPlotMarker(QString());
    m_cursorMarker->setLinePen(Nx::NxLocator<NxUiColors>::get().getDispText(), 1.0, Qt::DashLine);
    m_cursorMarker->setLineStyle(QwtPlotMarker::VLine);
    m_cursorMarker->setXAxis(QwtPlot::xTop);
    m_cursorMarker->setXValue(m_cursor);
    m_cursorMarker->setVisible(true);
    m_cursorMarker->attach(this);

    // These calls need the engines in place, as the ticks are computed by them. They also replace
    // automatic scaling with fixed ranges.
    setXAxisRange(0.0, 31.0);
    setYAxisRange(0.0, 100.0);
    replot();
    // Comes last because the size hint depends on the axes, their fonts and the canvas.
    setFixedSize(minimumSizeHint());
}

void NxHarmViewer::setXAxisRange(double min, double max)
{
    if (!nxChartDrawable(min) || !nxChartDrawable(max))
        return;
    // Both axes must get the same range, or the cursor, tied to the top axis, would stand at the
    // wrong rank of the bottom one. A step of 0 leaves the tick spacing to the engine.
    setAxisScale(QwtPlot::xTop, min, max, 0.0);
    setAxisScale(QwtPlot::xBottom, min, max, 0.0);
    replot();
}

void NxHarmViewer::setYAxisRange(double min, double max)
{
    if (!nxChartDrawable(min) || !nxChartDrawable(max))
        return;
    setAxisScale(QwtPlot::yLeft, min, max, 0.0);
    replot();
}

void NxHarmViewer::setCursor(double x)
{
    if (!nxChartDrawable(x))
        return;
    m_cursor = x;
    m_cursorMarker->setXValue(x);
    m_topScaleDraw->setCursorPosition(x);
    replot();
    // The mark on the top axis is painted by the axis widget, not the canvas, and a replot with an
    // unchanged scale need not redraw it. Hence the explicit update.
    axisWidget(QwtPlot::xTop)->update();
    repaint();
}

void NxHarmViewer::updateAppColors()
{
    nxChartCanvasColours(m_canvas);
    // The marker keeps its own pen, so a new text colour has to be handed to it again.
    m_cursorMarker->setLinePen(Nx::NxLocator<NxUiColors>::get().getDispText(), 1.0, Qt::DashLine);
    replot();
}

} // namespace NxWidget
} // namespace NxView
