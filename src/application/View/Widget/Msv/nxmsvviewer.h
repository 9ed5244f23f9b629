#pragma once

#include <qwt_plot.h>

class QwtPlotCanvas;
class QwtPlotCurve;
class QwtPlotMarker;

namespace NxView {
namespace NxWidget {

class NxMsvBottomScaleDraw;
class NxMsvBottomScaleEngine;
class NxMsvLeftScaleDraw;
class NxMsvLeftScaleEngine;
class NxMsvRightScaleDraw;
class NxMsvTopScaleDraw;
class NxMsvTopScaleEngine;

// Plot of the mains-signalling spectrum: bins along the bottom labelled in hertz, volts on
// the left, a cursor on a bin, markers on the two watched frequencies and a limit template.
// The concrete viewer adds the bar charts and the template's points.
class NxMsvViewer : public QwtPlot {
public:
    NxMsvViewer(unsigned int width, unsigned int height, QWidget* parent);

    void buildUI();
    // Ranges that are not numbers are ignored.
    void setXAxisRange(double min, double max);
    void setYAxisRange(double min, double max);
    void setCursor(int index);
    void setMsv1Marker(int index);
    void setMsv2Marker(int index);
    void setMonitoringTemplate(bool shown);
    void updateAppColors();

protected:
    QwtPlotMarker* cursorMarker() const { return m_cursorMarker; }
    QwtPlotMarker* msv1Marker() const { return m_msv1Marker; }
    QwtPlotMarker* msv2Marker() const { return m_msv2Marker; }
    QwtPlotCurve* templateCurve() const { return m_templateCurve; }
    // Replaced by the subclass, through setAxisScaleDraw, when the bin step changes.
    NxMsvBottomScaleDraw* bottomScaleDraw() const;

private:
    QwtPlotCanvas* m_canvas = nullptr;
    QwtPlotMarker* m_cursorMarker = nullptr;
    QwtPlotMarker* m_msv1Marker = nullptr;
    QwtPlotMarker* m_msv2Marker = nullptr;
    QwtPlotCurve* m_templateCurve = nullptr;
    NxMsvTopScaleDraw* m_topScaleDraw = nullptr;
    NxMsvLeftScaleDraw* m_leftScaleDraw = nullptr;
    NxMsvRightScaleDraw* m_rightScaleDraw = nullptr;
    NxMsvTopScaleEngine* m_topScaleEngine = nullptr;
    NxMsvBottomScaleEngine* m_bottomScaleEngine = nullptr;
    NxMsvLeftScaleEngine* m_leftScaleEngine = nullptr;
    unsigned int m_width;
    unsigned int m_height;
    int m_cursor = 0;
};

} // namespace NxWidget
} // namespace NxView
