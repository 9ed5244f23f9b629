#pragma once

#include "nxprocessordisplay.h"

namespace NxAcquisition {

// Fills the trend set-up page's container: which quantities a trend can record with the
// present wiring. Until that is evaluated every quantity counts as valid; one container per
// 200 ms power frame while the page is shown.
class NxProcessorTrendValid : public NxProcessorDisplay {
    Q_OBJECT
public:
    NxProcessorTrendValid(NxProcessorSrcBase* source, NxContainer::NxLiveDisplayWrite* writer);
    ~NxProcessorTrendValid() override;

    bool process(NxFrame& frame) override;
};

} // namespace NxAcquisition
