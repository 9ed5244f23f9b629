#pragma once

#include "ConfigurationEnums/nxchannelindex.h"
#include "View/Widget/Waveform/nxwaveformviewer.h"
#include "tools/RawSamples/nxextrema.h"

#include <log4cplus/logger.h>

#include <QVector>

#include <array>

namespace NxView {
namespace NxWidget {
class NxCurve;
}

namespace NxDisp {

class NxDispTransientRecordCurveClassic;

// The plot of the transient capture screen: one page of 512 points of the capture's raw
// samples, every s samples from the page start, for the filter's channels; with the tube,
// the triggering channel alone inside a grey band of plus and minus its trigger threshold
// around the period recorded before the trigger.
class NxDispTransientCurvesClassic : public NxWidget::NxWaveformViewer {
    Q_OBJECT
public:
    static constexpr int CURVE_COUNT = 6;
    static constexpr int POINTS = 512;

    explicit NxDispTransientCurvesClassic(NxDispTransientRecordCurveClassic* screen);
    ~NxDispTransientCurvesClassic() override;

    void updateComponents();
    void updateTube(bool show, NxContainer::ChannelIndex channel);
    void updateValues();
    QVector<double> getxcurvePoint(unsigned int n);

    NxWidget::NxCurve* curve(int slot) const { return m_curves[slot]; }
    NxWidget::NxCurve* tube() const { return m_tube; }

    // The value of points without data: the error marker read as a number.
    static double errorMarker();

private:
    void buildUI();

    NxDispTransientRecordCurveClassic* m_screen;
    std::array<NxWidget::NxCurve*, CURVE_COUNT> m_curves{};
    NxWidget::NxCurve* m_tube = nullptr;
    NxTools::NxExtrema<double> m_first{0.0, 0.0};
    log4cplus::Logger m_logger;
};

} // namespace NxDisp
} // namespace NxView
