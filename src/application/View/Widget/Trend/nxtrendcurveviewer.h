#pragma once

#include <qwt_plot.h>

#include <QString>

class QwtPlotCanvas;
class QwtPlotMarker;

namespace NxView {
namespace NxWidget {

class NxTrendCurveBottomScaleDraw;
class NxTrendCurveLeftScaleDraw;
class NxTrendCurveLeftScaleEngine;
class NxTrendCurvePlotGrid;
class NxTrendCurveRightScaleDraw;
class NxTrendCurveTopScaleDraw;

// Plot of recorded trend values: 120 positions read as times from a start and a step, a value
// axis with unit and prefix, a vertical grid and a dashed cursor. The concrete viewer adds
// the curves.
class NxTrendCurveViewer : public QwtPlot {
public:
    NxTrendCurveViewer(unsigned int width, unsigned int height, QWidget* parent);

    void buildUI();
    void setXScaleProperties(unsigned long long startNs, float stepSeconds, QString& unit, unsigned int divisions);
    void setYScaleProperties(QString& unit, bool plusSign, bool autoPrefix);
    // A bound that is not a number leaves the scale as it is.
    void setYScale(float min, float max);
    void setCursor(double x);
    void enableGrid(bool shown);
    void updateAppColors();
    void setTopScaleDiv();
    void setBottomScaleDiv(unsigned int divisions);

protected:
    QwtPlotMarker* cursorMarker() const { return m_cursorMarker; }
    NxTrendCurvePlotGrid* grid() const { return m_grid; }
    NxTrendCurveTopScaleDraw* topScaleDraw() const { return m_topScaleDraw; }
    NxTrendCurveBottomScaleDraw* bottomScaleDraw() const { return m_bottomScaleDraw; }
    NxTrendCurveLeftScaleDraw* leftScaleDraw() const { return m_leftScaleDraw; }
    NxTrendCurveRightScaleDraw* rightScaleDraw() const { return m_rightScaleDraw; }

private:
    QwtPlotCanvas* m_canvas = nullptr;
    QwtPlotMarker* m_cursorMarker = nullptr;
    NxTrendCurvePlotGrid* m_grid = nullptr;
    NxTrendCurveTopScaleDraw* m_topScaleDraw = nullptr;
    NxTrendCurveBottomScaleDraw* m_bottomScaleDraw = nullptr;
    NxTrendCurveRightScaleDraw* m_rightScaleDraw = nullptr;
    NxTrendCurveLeftScaleDraw* m_leftScaleDraw = nullptr;
    NxTrendCurveLeftScaleEngine* m_leftScaleEngine = nullptr;
    unsigned int m_width;
    unsigned int m_height;
    double m_cursor = 1.0;
};

} // namespace NxWidget
} // namespace NxView
