#pragma once

#include "Common/nxfiltermode.h"
#include "ConfigurationEnums/nxdistributionsystem.h"
#include "View/Widget/Waveform/nxwaveformviewer.h"
#include "tools/RawSamples/nxextrema.h"

#include <log4cplus/logger.h>

#include <QVector>

#include <array>

class QwtPlotMarker;

namespace NxView {
namespace NxWidget {
class NxCurve;
}

namespace NxDisp {

class NxDispTransientRecordCurveSurge;

// Widens a surge range; a one-sided surge keeps a third of its height on the other side.
void updateExtremaSurge(NxTools::NxExtrema<double>& range, NxTools::NxExtrema<double> const& other);

// The plot of the surge capture screen: one page of the voltage or phase-to-phase channels
// of the filter and, when the surging channel is shown alone, its level lines at -30 %, 30 %,
// 50 % and 90 % of the peak.
class NxDispTransientCurvesSurge : public NxWidget::NxWaveformViewer {
    Q_OBJECT
public:
    static constexpr int CURVE_COUNT = 4;
    static constexpr int POINTS = 512;

    explicit NxDispTransientCurvesSurge(NxDispTransientRecordCurveSurge* screen);
    ~NxDispTransientCurvesSurge() override;

    void updateComponents();
    void updateValues();
    void updateAppColors();
    QVector<double> getXCurvePoint(unsigned int n, Nx::FilterMode filter, NxConf::NxDistributionSystem distribution);

    NxWidget::NxCurve* curve(int slot) const { return m_curves[slot]; }
    QwtPlotMarker* levelMarker(int i) const { return m_markers[i]; }

private:
    void buildUI();

    NxDispTransientRecordCurveSurge* m_screen;
    std::array<NxWidget::NxCurve*, CURVE_COUNT> m_curves{};
    std::array<QwtPlotMarker*, 4> m_markers{};
    log4cplus::Logger m_logger;
};

} // namespace NxDisp
} // namespace NxView
