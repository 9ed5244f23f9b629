#include "Context/nxcontextmgr.h"

#include "Common/nxlocator.h"
#include "Common/nxlog.h"
#include "Context/Device/nxcontextdevice.h"
#include "Context/Device/nxcontextfpga.h"
#include "Context/Recording/nxcontextalarmrecording.h"
#include "Context/Recording/nxcontextinrushrecording.h"
#include "Context/Recording/nxcontextmonitorrecording.h"
#include "Context/Recording/nxcontexttransientrecording.h"
#include "Context/Recording/nxcontexttrendrecording.h"
#include "StateMachines/nxcontextstatemachines.h"

// The manager's ways out: a shutdown asked for, confirmed first while something records,
// and the reboot, which stops every recording before it goes.

namespace NxCtx {

void NxContextMgr::askShutdown()
{
    bool busy = false;
    {
        auto machines = Nx::NxLocatorMt<NxContextStateMachines>::get();
        busy = machines->countingOrRecordingInProgress();
    }
    if (!busy) {
        emit okShutdown();
        return;
    }
    if (NxContextDevice::GetModel() == 0x6101)
        return;
    setNewMessage(NxMessages(NxMessageID::ConfirmShutdownRecording));
}

// The recording controllers stop their recordings with the manual stop type; a kind that
// is not running refuses, which changes nothing.
void NxContextMgr::stopAllRecInprogress()
{
    stopAllRecordings(NxConf::NxStopType(NxConf::STOP_TYPE_MANUAL));
}

void NxContextMgr::stopAllRecordings(NxConf::NxStopType type)
{
    // The session first: it stops its own three, which then refuse here.
    m_monitorRecording->stopMonitor(type);
    m_alarmRecording->stopAlarm(type);
    m_inrushRecording->stopInrush(type);
    m_transientRecording->stopTransient(type);
    m_trendRecording->stopTrend(type);
}

void NxContextMgr::reboot()
{
    stopAllRecInprogress();
    emit okReboot();
}

void NxContextMgr::hpsFailure()
{
    if (m_fpga == nullptr || !m_fpga->hpsStarted()) {
        NX_WARN(m_logger, "HPS link failure before the link was started: no reboot");
        return;
    }
    reboot();
}

} // namespace NxCtx
