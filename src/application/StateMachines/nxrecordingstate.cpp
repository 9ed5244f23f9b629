#include "StateMachines/nxrecordingstate.h"

namespace NxCtx {

NxRecordingState::NxRecordingState(QObject* parent) : QObject(parent) {}

void NxRecordingState::setStatus(NxRecordingStatus status)
{
    if (status == m_status)
        return;
    m_status = status;
    changed();
    announce(this, &NxRecordingState::newStatus, status);
}

} // namespace NxCtx
