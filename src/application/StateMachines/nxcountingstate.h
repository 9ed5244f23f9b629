#pragma once

#include "StateMachines/nxrecordingstatus.h"

#include "StateMachines/nxstateannounce.h"

#include <QObject>

namespace NxCtx {

// Status of the energy counting; announced on every set.
class NxCountingState : public QObject, public NxStateFollower {
    Q_OBJECT
public:
    explicit NxCountingState(QObject* parent = nullptr);
    NxCountingStatus status() const { return m_status; }
    void setStatus(NxCountingStatus status);

signals:
    void newStatus(NxCtx::NxCountingStatus status);

private:
    NxCountingStatus m_status = COUNTING_IDLE;
};

} // namespace NxCtx
