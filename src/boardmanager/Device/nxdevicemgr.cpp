#include "nxdevicemgr.h"

#include "nxidentityrecord.h"

NxDeviceMgr::NxDeviceMgr(QObject* deviceObject) : QDBusAbstractAdaptor(deviceObject), m_version(deviceObject)
{
    // The first read of the identity record also hands brand and model to the board.
    m_hasBacklight = hasBacklight(m_version.identityRecord());
}

NxDeviceMgr::~NxDeviceMgr() = default;

bool NxDeviceMgr::hasBacklight(const QVariantMap& identity)
{
    const auto model = QStringLiteral("Model");
    if (!identity.contains(model))
        return false;
    const quint16 code = NxIdentityRecord::modelCode(identity.value(model));
    return code == NxVersion::Standard || code == NxVersion::Expert;
}

void NxDeviceMgr::prepareForShutdown(const QDBusMessage& message)
{
    Q_UNUSED(message)
    m_preparedForShutdown = true;
    m_batmonitor.prepareForShutdown();
}
