#pragma once

#include "Acquisition/nxprocessorsinkbase.h"
#include "Acquisition/nxprocessorsrcbase.h"
#include "FrameRaw/nxframe.h"

namespace NxAcquisition {

class NxProcessorDisturbance;
class NxProcessorFlagFrame;

// Front of the flagging chain. After every (re)start it holds the 10/12-cycle, half-cycle,
// 150/180-cycle and 3 s frames back until the first 200 ms frame has gone through, so that
// downstream a Frame2 always comes first. After a stop the frames pass untouched and
// flagging restarts by itself 65 Frame2 frames later.
class NxProcessorControllerFrame : public NxProcessorSinkBase, public NxProcessorSrcBase {
public:
    NxProcessorControllerFrame(NxProcessorSrcBase* source, NxProcessorDisturbance* disturbance,
                               NxProcessorFlagFrame* flagging);
    ~NxProcessorControllerFrame() override;

    bool process(NxFrame& frame) override;
    bool startFlagging();
    // Stops and resets the detection and the flagging; forwards what is held.
    bool stopFlagging();
    void manageOrderFrame(NxFrame& frame);

private:
    static constexpr int RESTART_FRAME2_COUNT = 65;

    // Slot of a held type: Frame1a, Frame1b, Frame3, Frame4; -1 for the others.
    static int heldSlot(NxFrameRaw::NxFrameType type);
    void forwardHeld(int slot);

    bool m_frame2Seen = false;
    NxFrame m_held[4];
    bool m_stopped = false;
    int m_restartCountdown = RESTART_FRAME2_COUNT;
    NxProcessorDisturbance* m_disturbance;
    NxProcessorFlagFrame* m_flagging;
};

} // namespace NxAcquisition
