#pragma once

#include "Common/nxfiltermode.h"
#include "ConfigurationEnums/nxdistributionsystem.h"
#include "tools/RawSamples/nxextrema.h"

#include <qwt_plot.h>

#include <QString>

class QLabel;
class QwtPlotCanvas;
class QwtPlotMarker;

namespace NxConf {
class NxConfSensorsRatios;
}

namespace NxView {
namespace NxWidget {

class NxCursorIndicator;
class NxWaveformLeftScaleDraw;
class NxWaveformRightScaleDraw;
class NxWaveformTopScaleEngine;

// The plot under every waveform-like curve: a canvas of a fixed size, a cursor, a zero line,
// the limits of one or two vertical scales written on the left and an hourglass on request.
// The concrete viewers add the curves.
class NxWaveformViewer : public QwtPlot {
    Q_OBJECT
public:
    enum ScaleStyle : int { SYMMETRIC = 1, ONE_SIDED = 2 };

    NxWaveformViewer(unsigned int width, unsigned int height, QWidget* parent);

    void showHourglass(bool shown);
    void displaySecondScale(bool shown);
    bool secondScaleDisplayed() const;
    void setFirstExtrema(NxTools::NxExtrema<double> extrema, double minimumSpan, QString const& unit, ScaleStyle style);
    void setSecondExtrema(NxTools::NxExtrema<double> extrema, double minimumSpan, QString const& unit,
                          ScaleStyle style);
    void updateAppColors();

    // Margins around the data, then the minimum span; a bound that is not a number never
    // reaches a scale.
    static void updateExtrema(NxTools::NxExtrema<double>& extrema, double minimumSpan, ScaleStyle style);
    // Smallest voltage and current spans of the channels a filter shows: 16 times their largest ratio.
    static void minimumGraphicalScale(NxConf::NxDistributionSystem system, Nx::FilterMode mode,
                                      NxConf::NxConfSensorsRatios const& ratios, float& voltageSpan,
                                      float& currentSpan);

public slots:
    virtual void setCursorPos(double pos);

protected:
    NxWaveformLeftScaleDraw* leftScaleDraw() const { return m_leftScaleDraw; }
    unsigned int canvasWidth() const { return m_width; }
    unsigned int canvasHeight() const { return m_height; }
    unsigned int cursorPos() const { return m_cursorPos; }

private:
    QwtPlotCanvas* m_canvas;
    QwtPlotMarker* m_cursorMarker;
    QwtPlotMarker* m_zeroMarker;
    QwtPlotMarker* m_secondUpperMarker;
    QwtPlotMarker* m_secondLowerMarker;
    NxCursorIndicator* m_cursorIndicator;
    NxWaveformTopScaleEngine* m_topScaleEngine;
    NxWaveformLeftScaleDraw* m_leftScaleDraw;
    NxWaveformRightScaleDraw* m_rightScaleDraw;
    QLabel* m_hourglass;
    unsigned int m_width;
    unsigned int m_height;
    unsigned int m_cursorPos = 127;
};

} // namespace NxWidget
} // namespace NxView
