#pragma once

#include "View/Widget/Waveform/nxwaveformviewer.h"

#include <log4cplus/logger.h>

#include <array>
#include <memory>

namespace NxView {
namespace NxWidget {
class NxCurve;
}

namespace NxDisp {

class NxDispWaveRmsThdCf;

// The live curves of the RMS/THD/CF screen: 512 points per channel from a zero crossing,
// every 1 to 12 raw samples by the zoom, with the envelope in the single-phase views and
// the currents on a second scale when they share the plot with a voltage.
class NxDispWaveCurves : public NxWidget::NxWaveformViewer {
    Q_OBJECT
public:
    static constexpr int CURVE_COUNT = 6;
    static constexpr int POINTS = 512;

    explicit NxDispWaveCurves(NxDispWaveRmsThdCf* screen);
    ~NxDispWaveCurves() override;

    void updateComponents();
    void updateValues();

    NxWidget::NxCurve* curve(int index) const { return m_curves[index]; }

private:
    NxDispWaveRmsThdCf* m_screen;
    std::array<NxWidget::NxCurve*, CURVE_COUNT> m_curves{};
    std::array<double, POINTS> m_points{};
    log4cplus::Logger m_logger;
};

} // namespace NxDisp
} // namespace NxView
