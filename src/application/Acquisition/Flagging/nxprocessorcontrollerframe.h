#pragma once

#include "nxprocessorsinkbase.h"
#include "nxprocessorsrcbase.h"

namespace NxAcquisition {

class NxProcessorDisturbance;
class NxProcessorFlagFrame;

// First stage of the flagging chain: keeps the frames of one period in order before the
// detection and the flagging see them. It holds nothing back yet: every frame goes on at
// once through its output.
class NxProcessorControllerFrame : public NxProcessorSrcBase, public NxProcessorSinkBase {
public:
    NxProcessorControllerFrame(NxProcessorSrcBase* source, NxProcessorDisturbance* disturbance,
                               NxProcessorFlagFrame* flagging);
    ~NxProcessorControllerFrame() override;

    bool process(NxFrame& frame) override;
    // Stops the detection and the flagging; nothing is held back to pass on.
    void stopFlagging();

private:
    NxProcessorDisturbance* m_disturbance;
    NxProcessorFlagFrame* m_flagging;
};

} // namespace NxAcquisition
