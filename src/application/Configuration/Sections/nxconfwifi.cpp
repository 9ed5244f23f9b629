#include "nxconfwifi.h"

namespace NxConf {

NxConfWifi::NxConfWifi(QObject* parent) : QObject(parent) {}

NxConfWifi::~NxConfWifi() = default;

NxConfWifi& NxConfWifi::operator=(NxConfWifi const& other)
{
    if (this != &other)
        setEnable(other.m_enable);
    return *this;
}

void NxConfWifi::setEnable(bool on)
{
    m_enable = on;
    emit newEnable(on);
}

} // namespace NxConf
