#pragma once

#include "ConfigurationEnums/nxstatuscore.h"

#include "StateMachines/nxstateannounce.h"

#include <QObject>

namespace NxCtx {

// Operating mode of the core; announced on every set.
class NxCoreState : public QObject, public NxStateFollower {
    Q_OBJECT
public:
    explicit NxCoreState(QObject* parent = nullptr);
    NxControler::NxStatusCore status() const { return m_status; }
    void setStatus(NxControler::NxStatusCore status);

signals:
    void newStatus(NxControler::NxStatusCore status);

private:
    NxControler::NxStatusCore m_status;
};

} // namespace NxCtx
