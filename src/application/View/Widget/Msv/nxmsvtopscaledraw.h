#pragma once

#include "View/Widget/Harmonic/nxharmtopscaledraw.h"

namespace NxView {
namespace NxWidget {

// Cursor axis of the mains-signalling plot; the cursor stands on a whole bin.
class NxMsvTopScaleDraw : public NxHarmTopScaleDraw {
public:
    NxMsvTopScaleDraw() = default;

    void setCursorPosition(int const& bin) { NxHarmTopScaleDraw::setCursorPosition(double(bin)); }
    QwtText label(double value) const override;
};

} // namespace NxWidget
} // namespace NxView
