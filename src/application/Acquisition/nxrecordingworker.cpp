/*
 * Accepts each frame without using it, and arranges its own deletion when asked to finish.
 */
#include "Acquisition/nxrecordingworker.h"

namespace NxAcquisition {

NxRecordingWorker::NxRecordingWorker(NxProcessorSrcBase* source, QObject* parent, QObject* contextMgr)
    : NxConnectFinished(parent), NxProcessorSinkBase(source), m_contextMgr(contextMgr)
{
}

NxRecordingWorker::~NxRecordingWorker() = default;

bool NxRecordingWorker::process(NxFrame& frame)
{
    Q_UNUSED(frame)
    return true;
}

void NxRecordingWorker::connectFinished()
{
    // Connected before the emit, which would otherwise schedule no deletion; a repeated call adds
    // no second connection.
    connect(this, &NxConnectFinished::finished, this, &QObject::deleteLater, Qt::UniqueConnection);
    emit finished(this);
}

} // namespace NxAcquisition
