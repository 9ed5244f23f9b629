#pragma once

#include <qwt_scale_draw.h>

namespace NxView {
namespace NxWidget {

// Top axis of the waveform viewer: shows the cursor mark and nothing else.
class NxCursorIndicator : public QwtScaleDraw {
public:
    NxCursorIndicator() = default;

    void setPos(int const& position) { m_position = position; }
    int pos() const { return m_position; }

    // Only sizes the axis.
    QwtText label(double value) const override;

protected:
    void drawBackbone(QPainter* painter) const override;
    void drawTick(QPainter*, double, double) const override {}
    void drawLabel(QPainter*, double) const override {}

private:
    int m_position = 0;
};

} // namespace NxWidget
} // namespace NxView
