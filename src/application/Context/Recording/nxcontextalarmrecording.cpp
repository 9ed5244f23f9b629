#include "Context/Recording/nxcontextalarmrecording.h"

#include "Common/nxevent.h"
#include "Common/nxlog.h"
#include "Configuration/nxconfiguration.h"
#include "StateMachines/nxcontextstatemachines.h"

namespace NxCtx {

const char* const Nx_ALARM_REC_REQUEST_JSON[3] = {"0: No pending request ", "1: Asked alarm recording start",
                                                  "2: Asked alarm recording stop"};
const char* const Nx_ALARM_REC_STATUS_JSON[5] = {"0: Initializing", "1: Idle", "2: Waiting", "3: Recording",
                                                 "4: Ending"};

namespace {
const NxRecordingKind tc_c_alarmKind = {
    &NxContextStateMachines::alarmState,
    [](NxConf::NxConfiguration& c, bool changed) -> NxConf::NxConfProgRec* { return c.progAlarm(changed); },
    REQUEST_ALARM_START,
    REQUEST_ALARM_STOP,
    false,
    false};
} // namespace

NxContextAlarmRecording::NxContextAlarmRecording(NxContextMgr* manager)
    : NxContext(manager), m_logger(NX_LOGGER("NxContextAlarmRecording")), m_control(manager, tc_c_alarmKind, m_logger)
{
}

NxContextAlarmRecording::~NxContextAlarmRecording() = default;

void NxContextAlarmRecording::activate()
{
    m_control.activate();
}

int NxContextAlarmRecording::startAlarm()
{
    return m_control.start();
}

int NxContextAlarmRecording::stopAlarm(NxConf::NxStopType type)
{
    return m_control.stop(type);
}

void NxContextAlarmRecording::updateProgWithTimeSource()
{
    m_control.updateProgWithTimeSource();
}

void NxContextAlarmRecording::receiveNewAcquisitionStatus(Nx::NxEvent* event)
{
    m_control.receiveCommon(event, [this](NxConf::NxStopType t) { return stopAlarm(t); });
}

} // namespace NxCtx
