#pragma once

#include <qwt_scale_draw.h>

namespace NxView {
namespace NxWidget {

// Cursor axis of the bar charts: draws the cursor mark in place of a backbone. Its label is
// never drawn and only gives the axis the height of one line of text.
class NxHarmTopScaleDraw : public QwtScaleDraw {
public:
    NxHarmTopScaleDraw() = default;

    void setCursorPosition(double position) { m_cursorPosition = position; }

    QwtText label(double value) const override;

protected:
    void drawTick(QPainter*, double, double) const override {}
    void drawBackbone(QPainter* painter) const override;
    void drawLabel(QPainter*, double) const override {}

private:
    double m_cursorPosition = 0.0;
};

} // namespace NxWidget
} // namespace NxView
