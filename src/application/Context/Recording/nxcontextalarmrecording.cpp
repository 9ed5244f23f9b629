#include "nxcontextalarmrecording.h"

#include "nxcontextstatemachines.h"
#include "nxlocator.h"

namespace NxCtx {

NxContextAlarmRecording::NxContextAlarmRecording(NxContextMgr* manager) : NxContext(manager) {}

NxContextAlarmRecording::~NxContextAlarmRecording() = default;

void NxContextAlarmRecording::activate()
{
    Nx::NxLocatorMt<NxContextStateMachines>::get()->alarmState()->setStatus(RECORDING_IDLE);
}

} // namespace NxCtx
