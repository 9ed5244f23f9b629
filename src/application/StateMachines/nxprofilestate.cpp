#include "StateMachines/nxprofilestate.h"

namespace NxCtx {

NxProfileState::NxProfileState(QObject* parent) : QObject(parent) {}

void NxProfileState::setStatus(NxProfileStatus status)
{
    m_status = status;
    changed();
    announce(this, &NxProfileState::newStatus, status);
}

} // namespace NxCtx
