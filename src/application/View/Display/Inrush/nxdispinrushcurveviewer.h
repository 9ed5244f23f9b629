#pragma once

#include "View/Widget/Waveform/nxwaveformviewer.h"

#include <QString>
#include <QVector>

#include <array>

namespace NxView {
namespace NxWidget {
class NxCurve;
}

namespace NxDisp {

class NxDispInrushCurves;

// The plot of the inrush curve screen: the half-cycle RMS values of a capture, or its
// decimated waveform with the grey envelope, the voltage on the left scale and the current
// on the right one when both are shown. The scales cover the whole capture.
class NxDispInrushCurveViewer : public NxWidget::NxWaveformViewer {
    Q_OBJECT
public:
    static constexpr int CURVE_COUNT = 6;
    static constexpr int POINTS = 512;

    explicit NxDispInrushCurveViewer(NxDispInrushCurves* screen);
    ~NxDispInrushCurveViewer() override;

    void updateComponents();
    void updateVisibility();
    void updateChannelColors();
    void updateValues();
    // The measure indices of the curves to draw, in slot order; returns the first scale's unit.
    QString getMeasuresId(QVector<unsigned char>& indices);
    QVector<double> valuesAt(unsigned short column);
    void updateCursor(double x);

    NxWidget::NxCurve* curve(int slot) const { return m_curves.value(slot); }

private:
    void buildUI();

    NxDispInrushCurves* m_screen;
    QVector<NxWidget::NxCurve*> m_curves;
    std::array<double, POINTS> m_xPositions{};
};

} // namespace NxDisp
} // namespace NxView
