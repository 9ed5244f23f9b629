#include "nxconftcpip.h"

namespace NxConf {

NxConfTcpIp::NxConfTcpIp(QObject* parent) : QObject(parent) {}

NxConfTcpIp::~NxConfTcpIp() = default;

NxConfTcpIp& NxConfTcpIp::operator=(NxConfTcpIp const& other)
{
    if (this != &other)
        setEnable(other.m_enable);
    return *this;
}

void NxConfTcpIp::setEnable(bool on)
{
    m_enable = on;
    emit newEnable(on);
}

} // namespace NxConf
