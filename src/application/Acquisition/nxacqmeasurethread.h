#pragma once

#include "Common/nxthread.h"

#include <QSemaphore>

// Released once by the measurement thread when its event loop is about to run.
extern QSemaphore g_semSyncAcqMeasure;

namespace NxAcquisition {

class NxAcqMeasure;

// The measurement thread: its event loop runs every slot of the measurement object and
// every processor of the graph, at real-time priority.
class NxAcqMeasureThread : public Nx::NxThread {
    Q_OBJECT
public:
    // Starts at once, time-critical.
    explicit NxAcqMeasureThread(NxAcqMeasure* measure, QObject* parent = nullptr);
    ~NxAcqMeasureThread() override;

protected:
    void run() override;

private:
    NxAcqMeasure* m_measure;
};

} // namespace NxAcquisition
