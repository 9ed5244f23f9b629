#include "tools/Network/nxipconfig.h"

namespace NxTools {

NxIpConfig::NxIpConfig(NxIpVersion version, NxIpType type, QString address, QString netmask, QString gateway)
    : m_version(version), m_type(type), m_address(std::move(address)), m_netmask(std::move(netmask)),
      m_gateway(std::move(gateway))
{
}

int NxIpConfig::setVersion(NxIpVersion& version)
{
    m_version = version;
    return 0;
}

int NxIpConfig::setType(NxIpType& type)
{
    m_type = type;
    return 0;
}

int NxIpConfig::setStatus(NxIpStatus const& status)
{
    m_status = status;
    return 0;
}

int NxIpConfig::setIpAddr(QString const& address)
{
    m_address = address;
    return 0;
}

int NxIpConfig::setNetmask(QString const& netmask)
{
    m_netmask = netmask;
    return 0;
}

int NxIpConfig::setGateway(QString const& gateway)
{
    m_gateway = gateway;
    return 0;
}

} // namespace NxTools
