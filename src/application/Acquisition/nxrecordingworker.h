#pragma once

#include "Acquisition/nxprocessorsinkbase.h"
#include "Acquisition/nxstatusrec.h"
#include "Common/nxconnectfinished.h"

namespace NxConf {
class NxConfProgRec;
}

namespace NxAcquisition {

// What the recording workers and the event-log writer share: a graph sink and a child
// worker of the measurement thread. While no campaign runs the worker is idle: it keeps no
// frame and finishes at once when asked to.
class NxRecordingWorker : public NxConnectFinished, public NxProcessorSinkBase {
    Q_OBJECT
public:
    NxRecordingWorker(NxProcessorSrcBase* source, QObject* parent, QObject* contextMgr);
    ~NxRecordingWorker() override;

    bool process(NxFrame& frame) override;
    QObject* contextMgr() const { return m_contextMgr; }

public slots:
    void connectFinished() override;

private:
    QObject* m_contextMgr;
};

} // namespace NxAcquisition
