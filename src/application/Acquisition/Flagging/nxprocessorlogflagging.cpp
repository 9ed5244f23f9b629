#include "nxprocessorlogflagging.h"

namespace NxAcquisition {

NxProcessorLogFlagging::NxProcessorLogFlagging(NxProcessorDisturbance* disturbance, QObject* contextMgr,
                                               QString const& modelCode, QObject* parent)
    : NxConnectFinished(parent), m_disturbance(disturbance), m_contextMgr(contextMgr), m_modelCode(modelCode)
{
}

NxProcessorLogFlagging::~NxProcessorLogFlagging() = default;

void NxProcessorLogFlagging::connectFinished()
{
    connect(this, &NxConnectFinished::finished, this, &QObject::deleteLater, Qt::UniqueConnection);
    emit finished(this);
}

} // namespace NxAcquisition
