#include "boardmanager/Device/nxnetwork.h"

#include "boardmanager/Core/error.h"

NxNetwork::NxNetwork(QObject* parent) : NxBmAdaptor(parent) {}

NxNetwork::~NxNetwork() = default;

void NxNetwork::redpinePower(bool state, const QDBusMessage& message)
{
    if (m_powerman.wifiPower(state) != 0)
        Error::sendErrorReply(Error::Write, QStringLiteral("Fail to change redpine power state"), message);
}

void NxNetwork::redpineSoftReset(const QDBusMessage& message)
{
    if (m_powerman.wifiSoftReset() != 0)
        Error::sendErrorReply(Error::Write, QStringLiteral("Fail to soft reset redpine"), message);
}

void NxNetwork::redpineHardReset(const QDBusMessage& message)
{
    if (m_powerman.wifiHardReset() != 0)
        Error::sendErrorReply(Error::Write, QStringLiteral("Fail to hard reset redpine"), message);
}
