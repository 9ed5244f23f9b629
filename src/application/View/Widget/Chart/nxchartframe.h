#pragma once

class QPainter;
class QwtPlotCanvas;

namespace NxView {
namespace NxWidget {

// Drawing area of the charts: width x height pixels inside a plain 2-px frame.
QwtPlotCanvas* nxChartCanvas(unsigned int width, unsigned int height);

// Frame, background and text colours of the current theme on a chart's drawing area.
void nxChartCanvasColours(QwtPlotCanvas* canvas);

// Cursor mark of a top axis: a short line at x with an arrow on each side of it.
void nxChartCursorMark(QPainter* painter, int x);

// Whether a value may reach a scale or a bar: the containers' markers read as NaN.
bool nxChartDrawable(double value);

} // namespace NxWidget
} // namespace NxView
