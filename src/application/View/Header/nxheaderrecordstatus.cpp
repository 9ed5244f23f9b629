/*
 * Sums up five recorders and the energy counter as one picture and two LEDs. On each tick
 * updateBlinkingImage() draws for the current phase and then flips it, so two pictures can
 * alternate. displayImage() reads the states afresh on each call; only the phase carries over. A
 * colour change redraws without flipping the phase.
 */
#include "View/Header/nxheaderrecordstatus.h"

#include "Common/nxlocator.h"
#include "Context/Device/nxcontextdevice.h"
#include "StateMachines/nxcontextstatemachines.h"
#include "View/Header/nxheaderimage.h"

namespace NxView {
namespace NxHead {

NxHeaderRecordStatus::NxHeaderRecordStatus()
    : QLabel(nullptr), m_inProgress(headerImage(207)), m_paused(headerImage(162)), m_standby(headerImage(111)),
      m_empty(headerImage(0))
{
    setFocusPolicy(Qt::NoFocus);
    setFixedSize(32, 32);
    setAlignment(Qt::AlignCenter);
    setPixmap(m_empty);
}

void NxHeaderRecordStatus::updateBlinkingImage()
{
    displayImage();
    m_blinkPhase = !m_blinkPhase;
}

void NxHeaderRecordStatus::updateAppColors()
{
    displayImage();
}

void NxHeaderRecordStatus::displayImage()
{
    NxCtx::NxRecordingStatus statuses[5];
    NxCtx::NxCountingStatus counting;
    {
        // Only the reads under the lock: the LED calls below go to the board manager.
        auto machines = Nx::NxLocatorMt<NxCtx::NxContextStateMachines>::get();
        // Index 2 must stay the trend recorder, as its status is picked out again below for the
        // WPS LED.
        statuses[0] = machines->monitorState()->status();
        statuses[1] = machines->alarmState()->status();
        statuses[2] = machines->trendState()->status();
        statuses[3] = machines->transientState()->status();
        statuses[4] = machines->inrushState()->status();
        counting = machines->energyState()->status();
    }
    // Running energy counting weighs the same as a recording in progress.
    bool inProgress = counting == NxCtx::COUNTING_RUNNING;
    bool standby = false;
    for (const NxCtx::NxRecordingStatus s : statuses) {
        inProgress = inProgress || s == NxCtx::RECORDING_IN_PROGRESS;
        standby = standby || s == NxCtx::RECORDING_STANDBY;
    }
    const NxCtx::NxRecordingStatus trend = statuses[2];

    // In this phase the order is in progress, paused counting, standby, empty. In the other one
    // only standby draws, and anything else leaves the last picture and recording LED as they are.
    // A running trend with an alarm on standby therefore alternates between two pictures, while a
    // recording alone stays steady.
    if (m_blinkPhase) {
        if (inProgress) {
            setPixmap(m_inProgress);
            NxCtx::NxContextDevice::TellLedStatus(NxCtx::LED_RECORDING, NxCtx::LED_ON);
        } else if (counting == NxCtx::COUNTING_PAUSED) {
            setPixmap(m_paused);
            NxCtx::NxContextDevice::TellLedStatus(NxCtx::LED_RECORDING, NxCtx::LED_BLINK_3HZ);
        } else if (standby) {
            setPixmap(m_standby);
            NxCtx::NxContextDevice::TellLedStatus(NxCtx::LED_RECORDING, NxCtx::LED_BLINK_1HZ);
        } else {
            setPixmap(m_empty);
            NxCtx::NxContextDevice::TellLedStatus(NxCtx::LED_RECORDING, NxCtx::LED_OFF);
        }
    } else if (standby) {
        setPixmap(m_standby);
        NxCtx::NxContextDevice::TellLedStatus(NxCtx::LED_RECORDING, NxCtx::LED_BLINK_1HZ);
    }

    // Follows the trend recorder alone and is sent in both phases.
    NxCtx::NxLedState wps = NxCtx::LED_OFF;
    if (trend == NxCtx::RECORDING_STANDBY)
        wps = NxCtx::LED_BLINK_1HZ;
    else if (trend == NxCtx::RECORDING_IN_PROGRESS)
        wps = NxCtx::LED_ON;
    NxCtx::NxContextDevice::TellLedStatus(NxCtx::LED_WPS, wps);
}

} // namespace NxHead
} // namespace NxView
