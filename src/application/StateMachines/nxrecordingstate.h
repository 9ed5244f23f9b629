#pragma once

#include "StateMachines/nxrecordingstatus.h"

#include "StateMachines/nxstateannounce.h"

#include <QObject>

namespace NxCtx {

// Status of one recording kind; announced only when it changes.
class NxRecordingState : public QObject, public NxStateFollower {
    Q_OBJECT
public:
    explicit NxRecordingState(QObject* parent = nullptr);
    NxRecordingStatus status() const { return m_status; }
    void setStatus(NxRecordingStatus status);

signals:
    void newStatus(NxCtx::NxRecordingStatus status);

private:
    NxRecordingStatus m_status = RECORDING_IDLE;
};

} // namespace NxCtx
