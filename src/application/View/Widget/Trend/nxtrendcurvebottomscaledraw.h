#pragma once

#include <qwt_scale_draw.h>

#include <QString>

namespace NxView {
namespace NxWidget {

// Time axis of the trend plot: each position read as the clock time, the date or a plain
// number, from a start time and a step per position.
class NxTrendCurveBottomScaleDraw : public QwtScaleDraw {
public:
    NxTrendCurveBottomScaleDraw();

    // Also forgets the labels already computed.
    void setScaleProperties(unsigned long long startNs, float stepSeconds, QString const& unit);

    QwtText label(double value) const override;

private:
    unsigned long long m_startNs = 0;
    float m_step = 0.0f;
    QString m_unit;
};

} // namespace NxWidget
} // namespace NxView
