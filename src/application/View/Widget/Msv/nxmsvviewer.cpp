/*
 * Assembles a fixed-size plot whose top and bottom axes share one range of bin indices. The
 * constructor builds canvas, axes, markers and curve, then applies the colours. After that the
 * setters move a marker, change a range or toggle the template, and each one replots. Qwt owns the
 * installed engines, draws and attached items, so the stored pointers are for access only and must
 * not be deleted here.
 */
#include "View/Widget/Msv/nxmsvviewer.h"

#include "View/Widget/Chart/nxchartframe.h"
#include "View/Widget/Msv/nxmsvbottomscaledraw.h"
#include "View/Widget/Msv/nxmsvbottomscaleengine.h"
#include "View/Widget/Msv/nxmsvleftscaledraw.h"
#include "View/Widget/Msv/nxmsvleftscaleengine.h"
#include "View/Widget/Msv/nxmsvrightscaledraw.h"
#include "View/Widget/Msv/nxmsvtopscaledraw.h"
#include "View/Widget/Msv/nxmsvtopscaleengine.h"
#include "View/nxuicolors.h"

#include <qwt_plot_canvas.h>
#include <qwt_plot_curve.h>
#include <qwt_plot_layout.h>
#include <qwt_plot_marker.h>
#include <qwt_scale_widget.h>

#include <QApplication>

namespace NxView {
namespace NxWidget {

namespace {
constexpr double MSV_DEFAULT_BIN_STEP = 4.0;

// The marker is returned unattached at bin 0; the caller attaches it, which hands its deletion to
// the plot.
QwtPlotMarker* msvFrequencyMarker(QColor const& colour, bool visible)
{
    auto* marker = new QwtPlotMarker();
    marker->setLinePen(QPen(colour, 2.0, Qt::SolidLine, Qt::SquareCap, Qt::BevelJoin));
    marker->setLineStyle(QwtPlotMarker::VLine);
    marker->setXAxis(QwtPlot::xBottom);
    marker->setXValue(0.0);
    marker->setVisible(visible);
    return marker;
}
} // namespace

NxMsvViewer::NxMsvViewer(unsigned int width, unsigned int height, QWidget* parent)
    : QwtPlot(parent), m_width(width), m_height(height)
{
    // Must run first, since updateAppColors uses the canvas and the cursor marker created here.
    buildUI();
    updateAppColors();
}

// Meant to run once: a second call would attach new markers and a new curve while the old ones
// stay on the plot.
void NxMsvViewer::buildUI()
{
    const QFont font = QApplication::font();
    plotLayout()->setSpacing(0);
    plotLayout()->setAlignCanvasToScales(false);
    plotLayout()->setCanvasMargin(25, QwtPlot::xTop);
    for (int axis : {QwtPlot::xBottom, QwtPlot::yLeft, QwtPlot::yRight})
        plotLayout()->setCanvasMargin(0, axis);

    m_canvas = nxChartCanvas(m_width, m_height);
    setCanvas(m_canvas);

    m_topScaleEngine = new NxMsvTopScaleEngine();
    m_topScaleDraw = new NxMsvTopScaleDraw();
    m_bottomScaleEngine = new NxMsvBottomScaleEngine();
    m_leftScaleEngine = new NxMsvLeftScaleEngine();
    m_leftScaleDraw = new NxMsvLeftScaleDraw();
    m_rightScaleDraw = new NxMsvRightScaleDraw();
    setAxisScaleEngine(QwtPlot::xTop, m_topScaleEngine);
    setAxisScaleDraw(QwtPlot::xTop, m_topScaleDraw);
    setAxisScaleEngine(QwtPlot::xBottom, m_bottomScaleEngine);
    // No pointer is kept to this draw. Installing another one deletes it, so bottomScaleDraw()
    // asks the plot for the current one each time.
    setAxisScaleDraw(QwtPlot::xBottom, new NxMsvBottomScaleDraw(MSV_DEFAULT_BIN_STEP));
    setAxisScaleEngine(QwtPlot::yLeft, m_leftScaleEngine);
    setAxisScaleDraw(QwtPlot::yLeft, m_leftScaleDraw);
    setAxisScaleDraw(QwtPlot::yRight, m_rightScaleDraw);
    for (int axis = 0; axis < QwtPlot::axisCnt; ++axis) {
        axisWidget(axis)->setMargin(axis == QwtPlot::yRight ? 10 : 0);
        setAxisFont(axis, font);
        enableAxis(axis, true);
    }

    m_cursorMarker = new QwtPlotMarker(QString());
    m_cursorMarker->setLinePen(Nx::NxLocator<NxUiColors>::get().getDispText(), 2.0, Qt::DashLine);
    m_cursorMarker->setLineStyle(QwtPlotMarker::VLine);
    // The cursor is placed on the top axis and the frequency markers on the bottom one. They line
    // up for the same bin because setXAxisRange gives both axes the same limits.
    m_cursorMarker->setXAxis(QwtPlot::xTop);
    m_cursorMarker->setXValue(m_cursor);
    m_cursorMarker->setVisible(true);
    m_cursorMarker->attach(this);

    m_msv1Marker = msvFrequencyMarker(Qt::magenta, true);
    m_msv1Marker->attach(this);
    m_msv2Marker = msvFrequencyMarker(Qt::blue, false);
    m_msv2Marker->attach(this);

    m_templateCurve = new QwtPlotCurve(QString());
    m_templateCurve->setAxes(QwtPlot::xBottom, QwtPlot::yLeft);
    m_templateCurve->setPen(QPen(Qt::darkRed, 2.0, Qt::SolidLine));
    m_templateCurve->setVisible(false);
    m_templateCurve->attach(this);

    setXAxisRange(0.0, 750.0);
    setYAxisRange(0.0, 250.0);
    replot();
    // Comes last because the size hint depends on the canvas, fonts, margins and scales set above.
    setFixedSize(minimumSizeHint());
}

NxMsvBottomScaleDraw* NxMsvViewer::bottomScaleDraw() const
{
    // The const overload of axisScaleDraw returns a const pointer, hence the const_cast. The
    // result is null if a draw of another type is installed.
    return dynamic_cast<NxMsvBottomScaleDraw*>(const_cast<NxMsvViewer*>(this)->axisScaleDraw(QwtPlot::xBottom));
}

void NxMsvViewer::setXAxisRange(double min, double max)
{
    // Both bounds are tested before either axis changes, so one bad bound leaves top and bottom as
    // they were.
    if (!nxChartDrawable(min) || !nxChartDrawable(max))
        return;
    setAxisScale(QwtPlot::xTop, min, max, 0.0);
    setAxisScale(QwtPlot::xBottom, min, max, 0.0);
    replot();
}

void NxMsvViewer::setYAxisRange(double min, double max)
{
    if (!nxChartDrawable(min) || !nxChartDrawable(max))
        return;
    setAxisScale(QwtPlot::yLeft, min, max, 0.0);
    replot();
}

void NxMsvViewer::setCursor(int index)
{
    m_cursor = index;
    m_cursorMarker->setXValue(index);
    m_topScaleDraw->setCursorPosition(index);
    replot();
    // Moving the cursor leaves the scale division unchanged, so replot alone does not make Qwt
    // repaint the axis widget that shows the cursor's label.
    axisWidget(QwtPlot::xTop)->update();
    repaint();
}

void NxMsvViewer::setMsv1Marker(int index)
{
    // The position is a bin index, not hertz: at the default step of 4, 200 Hz is index 50.
    m_msv1Marker->setXValue(index);
    replot();
    repaint();
}

void NxMsvViewer::setMsv2Marker(int index)
{
    // Moves the marker without showing it. It starts hidden, and a subclass makes it visible
    // through msv2Marker().
    m_msv2Marker->setXValue(index);
    replot();
    repaint();
}

void NxMsvViewer::setMonitoringTemplate(bool shown)
{
    m_templateCurve->setVisible(shown);
    replot();
}

void NxMsvViewer::updateAppColors()
{
    nxChartCanvasColours(m_canvas);
    // The width of 3 set here replaces the 2 from buildUI, as the constructor calls this straight
    // afterwards.
    m_cursorMarker->setLinePen(Nx::NxLocator<NxUiColors>::get().getDispText(), 3.0, Qt::DashLine);
    replot();
}

} // namespace NxWidget
} // namespace NxView
