#pragma once

#include "nxconnectfinished.h"

#include <QString>

namespace NxAcquisition {

class NxProcessorDisturbance;

// Writer of the event log of the detected voltage events. Nothing is detected yet, so it
// is always idle and finishes at once when asked to.
class NxProcessorLogFlagging : public NxConnectFinished {
    Q_OBJECT
public:
    NxProcessorLogFlagging(NxProcessorDisturbance* disturbance, QObject* contextMgr, QString const& modelCode,
                           QObject* parent);
    ~NxProcessorLogFlagging() override;

    QString const& modelCode() const { return m_modelCode; }

public slots:
    void connectFinished() override;

private:
    NxProcessorDisturbance* m_disturbance;
    QObject* m_contextMgr;
    QString m_modelCode;
};

} // namespace NxAcquisition
