#include "Context/Recording/nxcontextalarmrecording.h"

#include "Common/nxlocator.h"
#include "Context/StateMachine/nxcontextstatemachines.h"

namespace NxCtx {

NxContextAlarmRecording::NxContextAlarmRecording(NxContextMgr* manager) : NxContext(manager) {}

NxContextAlarmRecording::~NxContextAlarmRecording() = default;

void NxContextAlarmRecording::activate()
{
    Nx::NxLocatorMt<NxContextStateMachines>::get()->alarmState()->setStatus(RECORDING_IDLE);
}

} // namespace NxCtx
