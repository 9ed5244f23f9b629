#pragma once

#include "Acquisition/nxprocessorsinkbase.h"
#include "Acquisition/nxprocessorsrcbase.h"

namespace NxAcquisition {

// Checks the trailer of a raw frame (stop word, and the body's CRC-16 where the frame has
// one) and hands the frames that pass to the sinks linked behind it. A failed frame is
// logged and stopped, never modified.
class NxProcessorCrcChecker : public NxProcessorSrcBase, public NxProcessorSinkBase {
public:
    // `source` is told when the checker holds and releases a frame.
    explicit NxProcessorCrcChecker(NxProcessorSrcBase* source);
    ~NxProcessorCrcChecker() override;

    // True when the frame passed and was pushed on.
    bool process(NxFrame& frame) override;
};

} // namespace NxAcquisition
