/*
 * Gates the flagging chain. While running, process hands frames to manageOrderFrame, which keeps
 * the other types back until a Frame2 has gone through; while stopped, it passes them on and
 * counts Frame2 frames down to the restart. Each emitUseFrame is matched by one emitUnuseFrame,
 * after the push or, for a held frame, when it is replaced, forwarded or dropped. Both downstream
 * pointers may be null.
 */
#include "Acquisition/Flagging/nxprocessorcontrollerframe.h"

#include "Acquisition/Flagging/nxprocessordisturbance.h"
#include "Acquisition/Flagging/nxprocessorflagframe.h"
#include "Common/nxlog.h"

namespace NxAcquisition {

namespace {

const auto controllerFrameLogger = NX_LOGGER("NxProcessorControllerFrame");

enum ControllerFrameSlot {
    CONTROLLER_SLOT_1A = 0,
    CONTROLLER_SLOT_1B = 1,
    CONTROLLER_SLOT_3 = 2,
    CONTROLLER_SLOT_4 = 3
};

NxFrame controllerEmptyFrame(NxFrameRaw::NxFrameType type)
{
    return NxFrame(type, nullptr, NxFrame::nofree);
}

} // namespace

NxProcessorControllerFrame::NxProcessorControllerFrame(NxProcessorSrcBase* source, NxProcessorDisturbance* disturbance,
                                                       NxProcessorFlagFrame* flagging)
    : NxProcessorSinkBase(source), m_held{controllerEmptyFrame(NxFrameRaw::FRAME_1A),
                                          controllerEmptyFrame(NxFrameRaw::FRAME_1B),
                                          controllerEmptyFrame(NxFrameRaw::FRAME_3),
                                          controllerEmptyFrame(NxFrameRaw::FRAME_4)},
      m_disturbance(disturbance), m_flagging(flagging)
{
    setProcessorName("NxProcessorControllerFrame");
}

// A frame still held goes back to the acquisition: nothing downstream waits for it any more.
NxProcessorControllerFrame::~NxProcessorControllerFrame()
{
    for (NxFrame& held : m_held) {
        if (!held.isNull()) {
            emitUnuseFrame(held);
            held = controllerEmptyFrame(held.frameType());
        }
    }
}

int NxProcessorControllerFrame::heldSlot(NxFrameRaw::NxFrameType type)
{
    switch (type) {
    case NxFrameRaw::FRAME_1A:
        return CONTROLLER_SLOT_1A;
    case NxFrameRaw::FRAME_1B:
        return CONTROLLER_SLOT_1B;
    case NxFrameRaw::FRAME_3:
        return CONTROLLER_SLOT_3;
    case NxFrameRaw::FRAME_4:
        return CONTROLLER_SLOT_4;
    default:
        return -1;
    }
}

bool NxProcessorControllerFrame::process(NxFrame& frame)
{
    emitUseFrame(frame);
    const NxFrameRaw::NxFrameType type = frame.frameType();
    if (type != NxFrameRaw::FRAME_2 && heldSlot(type) < 0) {
        emitUnuseFrame(frame);
        logInvalidFrameType(controllerFrameLogger, type);
        return false;
    }
    if (!m_stopped) {
        manageOrderFrame(frame);
        return true;
    }
    if (type == NxFrameRaw::FRAME_2)
        --m_restartCountdown;
    push(frame);
    emitUnuseFrame(frame);
    // Tested after the push, so the 65th Frame2 still passes with flagging off and the next frame
    // is the first to be ordered.
    if (m_restartCountdown == 0)
        startFlagging();
    return true;
}

void NxProcessorControllerFrame::forwardHeld(int slot)
{
    NxFrame& held = m_held[slot];
    if (held.isNull())
        return;
    // Cleared before it goes: a stop inside the push must not forward it a second time.
    NxFrame frame = held;
    held = controllerEmptyFrame(frame.frameType());
    push(frame);
    emitUnuseFrame(frame);
}

// Frames arriving as 1a, 1b, 2 leave as 2, 1a, 1b. After that first Frame2 nothing is held and
// frames go straight on.
void NxProcessorControllerFrame::manageOrderFrame(NxFrame& frame)
{
    const NxFrameRaw::NxFrameType type = frame.frameType();
    if (type == NxFrameRaw::FRAME_2) {
        m_frame2Seen = true;
        push(frame);
        emitUnuseFrame(frame);
        for (int slot : {CONTROLLER_SLOT_1A, CONTROLLER_SLOT_1B, CONTROLLER_SLOT_3, CONTROLLER_SLOT_4})
            forwardHeld(slot);
        return;
    }
    if (m_frame2Seen) {
        push(frame);
        emitUnuseFrame(frame);
        return;
    }
    // Before the first Frame2 only the newest frame of each type is kept.
    NxFrame& held = m_held[heldSlot(type)];
    // The older frame is given back without being pushed.
    if (!held.isNull())
        emitUnuseFrame(held);
    // No unuse here: the slot keeps the use taken in process until the frame is forwarded or
    // replaced.
    held = frame;
}

bool NxProcessorControllerFrame::startFlagging()
{
    m_stopped = false;
    if (m_disturbance)
        m_disturbance->startDisturbance();
    if (m_flagging)
        m_flagging->startFlag();
    return true;
}

bool NxProcessorControllerFrame::stopFlagging()
{
    m_stopped = true;
    m_restartCountdown = RESTART_FRAME2_COUNT;
    if (m_disturbance)
        m_disturbance->stopDisturbance();
    if (m_flagging)
        m_flagging->stopFlag();
    // Once a Frame2 has been seen, the slots are empty or manageOrderFrame is already emptying
    // them, so forwarding is left to it. Clearing the flag makes the ordering start afresh after
    // the restart.
    if (m_frame2Seen) {
        m_frame2Seen = false;
    } else {
        for (int slot : {CONTROLLER_SLOT_1A, CONTROLLER_SLOT_3, CONTROLLER_SLOT_1B, CONTROLLER_SLOT_4})
            forwardHeld(slot);
    }
    return true;
}

} // namespace NxAcquisition
