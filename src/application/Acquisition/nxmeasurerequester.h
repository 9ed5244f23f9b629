#pragma once

#include "Common/nxacquisitionrequest.h"
#include "Common/nxdisplayid.h"
#include "ConfigurationEnums/nxstoptype.h"

#include <QObject>

namespace NxAcquisition {

// What the measurement object follows of the context manager: the screen shown and the
// recordings asked. The manager derives from it, so the measurement side names no context.
class NxMeasureRequester : public QObject {
    Q_OBJECT
public:
    using QObject::QObject;

signals:
    void newDisplay(NxView::NxDisp::NxDisplayId display);
    void newAcquisitionRequest(NxCtx::NxAcquisitionRequest request, NxConf::NxStopType stopType = NxConf::NxStopType());
};

} // namespace NxAcquisition
