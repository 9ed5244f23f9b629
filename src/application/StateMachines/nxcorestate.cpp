#include "StateMachines/nxcorestate.h"

namespace NxCtx {

NxCoreState::NxCoreState(QObject* parent) : QObject(parent) {}

void NxCoreState::setStatus(NxControler::NxStatusCore status)
{
    m_status = status;
    changed();
    announce(this, &NxCoreState::newStatus, status);
}

} // namespace NxCtx
