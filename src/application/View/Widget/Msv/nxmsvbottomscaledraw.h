#pragma once

#include <qwt_scale_draw.h>

namespace NxView {
namespace NxWidget {

// Frequency axis: bin indices labelled with their frequency in hertz.
class NxMsvBottomScaleDraw : public QwtScaleDraw {
public:
    explicit NxMsvBottomScaleDraw(double stepFreq);

    double stepFreq() const { return m_stepFreq; }
    QwtText label(double value) const override;

private:
    double m_stepFreq;
};

} // namespace NxWidget
} // namespace NxView
