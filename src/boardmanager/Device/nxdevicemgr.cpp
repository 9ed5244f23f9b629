#include "nxdevicemgr.h"

NxDeviceMgr::NxDeviceMgr(QObject* deviceObject)
    : QDBusAbstractAdaptor(deviceObject)
{
}

NxDeviceMgr::~NxDeviceMgr() = default;

void NxDeviceMgr::prepareForShutdown(const QDBusMessage& message)
{
    Q_UNUSED(message)
    ++m_shutdownRequests;
}
