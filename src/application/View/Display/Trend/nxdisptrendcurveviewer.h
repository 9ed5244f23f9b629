#pragma once

#include "ConfigurationEnums/nxglobaltype.h"
#include "Context/Recording/nxcontexttrend.h"
#include "View/Widget/Trend/nxtrendcurveviewer.h"
#include "tools/RawSamples/nxextrema.h"

namespace NxView {
namespace NxWidget {
class NxCurve;
class NxTrendBarChart;

// Curve slots of the trend plot.
enum Curve : short { CURVE_0 = 0, CURVE_1 = 1, CURVE_2 = 2, CURVE_3 = 3 };
} // namespace NxWidget

namespace NxDisp {

class NxDispTrendRecordCurve;

// Lines of a trend page: the three phases, then the neutral or the total.
enum PlotDataLine : short { PLOT_LINE_1 = 0, PLOT_LINE_2 = 1, PLOT_LINE_3 = 2, PLOT_LINE_N = 3 };
// Value kinds of a trend point.
enum PlotDataType : short { PLOT_MEAN = 0, PLOT_MIN = 1, PLOT_MAX = 2 };

// The plot of the recorded-trend screen: one page of one measure as up to four curves
// (a line's mean with its envelope for the RMS quantities) or, for the powers in the energy
// modes, as bars with the span between two cursors in a second colour.
class NxDispTrendCurveViewer : public NxWidget::NxTrendCurveViewer {
public:
    explicit NxDispTrendCurveViewer(NxDispTrendRecordCurve* screen);
    ~NxDispTrendCurveViewer() override;

    void updateComponents(bool replot);
    void updateChannelColors(bool replot);
    void updateVisibility(bool replot);
    void updateValues(bool replot);
    void updateCursor(double x);
    void updateSelection(double from, double to);

    NxWidget::NxCurve* getCurves(short n) const;
    NxWidget::NxTrendBarChart* barChart() const { return m_barChart; }

    static float minScaleFromRatio(float ratio);
    float getMinScale(NxConf::NxGlobalType quantity) const;

private:
    void buildUI();
    void setCurveData(PlotDataType kind, NxCtx::NxTrendPlotData const& data, NxTools::NxExtrema<double>& extrema,
                      short point, NxWidget::Curve slot, PlotDataLine line);

    NxDispTrendRecordCurve* m_screen;
    NxWidget::NxCurve* m_curves[4] = {};
    NxWidget::NxTrendBarChart* m_barChart = nullptr;
};

} // namespace NxDisp
} // namespace NxView
