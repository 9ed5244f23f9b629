#pragma once

#include <qwt_scale_draw.h>

#include <QList>

namespace NxView {
namespace NxWidget {

// Percent axis: labels "50 %", and a width that does not depend on the range shown.
class NxHarmLeftScaleDraw : public QwtScaleDraw {
public:
    NxHarmLeftScaleDraw();

    QwtText label(double value) const override;
    // As wide as the widest label of the ranges the axis can show.
    double extent(QFont const& font) const override;

protected:
    explicit NxHarmLeftScaleDraw(QList<double> references);

private:
    QList<double> m_references;
};

} // namespace NxWidget
} // namespace NxView
