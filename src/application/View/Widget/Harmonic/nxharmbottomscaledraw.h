#pragma once

#include <qwt_scale_draw.h>

namespace NxView {
namespace NxWidget {

// Rank axis: "DC" for rank 0, the rank number otherwise.
class NxHarmBottomScaleDraw : public QwtScaleDraw {
public:
    NxHarmBottomScaleDraw();

    QwtText label(double value) const override;
};

} // namespace NxWidget
} // namespace NxView
