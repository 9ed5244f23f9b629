#pragma once

#include <qwt_plot.h>

class QwtPlotCanvas;
class QwtPlotMarker;

namespace NxView {
namespace NxWidget {

class NxHarmBottomScaleDraw;
class NxHarmBottomScaleEngine;
class NxHarmLeftScaleDraw;
class NxHarmLeftScaleEngine;
class NxHarmRightScaleDraw;
class NxHarmTopScaleDraw;
class NxHarmTopScaleEngine;

// Plot of a harmonic spectrum: ranks along the bottom, percent on the left, a dashed cursor
// marked on the top axis. The concrete viewer adds the bar charts.
class NxHarmViewer : public QwtPlot {
public:
    NxHarmViewer(unsigned int width, unsigned int height, QWidget* parent);

    void buildUI();
    // Ranges or positions that are not numbers are ignored.
    void setXAxisRange(double min, double max);
    void setYAxisRange(double min, double max);
    void setCursor(double x);
    void updateAppColors();

protected:
    QwtPlotMarker* cursorMarker() const { return m_cursorMarker; }

private:
    QwtPlotCanvas* m_canvas = nullptr;
    QwtPlotMarker* m_cursorMarker = nullptr;
    NxHarmTopScaleDraw* m_topScaleDraw = nullptr;
    NxHarmBottomScaleDraw* m_bottomScaleDraw = nullptr;
    NxHarmLeftScaleDraw* m_leftScaleDraw = nullptr;
    NxHarmRightScaleDraw* m_rightScaleDraw = nullptr;
    NxHarmTopScaleEngine* m_topScaleEngine = nullptr;
    NxHarmBottomScaleEngine* m_bottomScaleEngine = nullptr;
    NxHarmLeftScaleEngine* m_leftScaleEngine = nullptr;
    unsigned int m_width;
    unsigned int m_height;
    double m_cursor = 1.0;
};

} // namespace NxWidget
} // namespace NxView
