/*
 * Forwards construction and assignment to NxConfTcpIp and adds no state; read() is overridden so
 * that NxSection::read receives an NxConfEthernet rather than the base type.
 */
#include "Configuration/Sections/nxconfethernet.h"

#include "Configuration/nxsection.h"

namespace NxConf {

NxConfEthernet::NxConfEthernet(QObject* parent) : NxConfTcpIp(parent) {}

NxConfEthernet::NxConfEthernet(NxConfEthernet const& other, QObject* parent) : NxConfTcpIp(other, parent) {}

NxConfEthernet::~NxConfEthernet() = default;

NxConfEthernet& NxConfEthernet::operator=(NxConfEthernet const& other)
{
    NxConfTcpIp::operator=(other);
    return *this;
}

int NxConfEthernet::read(QJsonObject const& json)
{
    return NxSection::read(*this, json);
}

} // namespace NxConf
