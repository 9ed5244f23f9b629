#pragma once

#include <qwt_scale_draw.h>

#include <QString>

namespace NxView {
namespace NxWidget {

// Value axis of the trend plot: values with their unit and prefix, in a band as wide as the
// widest such label.
class NxTrendCurveLeftScaleDraw : public QwtScaleDraw {
public:
    NxTrendCurveLeftScaleDraw();

    // Also forgets the labels already computed.
    void setScaleProperties(QString const& unit, bool plusSign, bool autoPrefix);

    QwtText label(double value) const override;
    double extent(QFont const& font) const override;

private:
    QString m_unit;
    bool m_plusSign = false;
    bool m_autoPrefix = false;
};

} // namespace NxWidget
} // namespace NxView
