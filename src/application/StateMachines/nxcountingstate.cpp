#include "StateMachines/nxcountingstate.h"

namespace NxCtx {

NxCountingState::NxCountingState(QObject* parent) : QObject(parent) {}

void NxCountingState::setStatus(NxCountingStatus status)
{
    m_status = status;
    changed();
    announce(this, &NxCountingState::newStatus, status);
}

} // namespace NxCtx
