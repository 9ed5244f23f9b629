#pragma once

#include "StateMachines/nxrecordingstatus.h"

#include "StateMachines/nxstateannounce.h"

#include <QObject>

namespace NxCtx {

// Profile operation in progress; announced on every set.
class NxProfileState : public QObject, public NxStateFollower {
    Q_OBJECT
public:
    explicit NxProfileState(QObject* parent = nullptr);
    NxProfileStatus status() const { return m_status; }
    void setStatus(NxProfileStatus status);

signals:
    void newStatus(NxCtx::NxProfileStatus status);

private:
    NxProfileStatus m_status = PROFILE_NO_OPERATION;
};

} // namespace NxCtx
