#include "nxconfwap.h"

namespace NxConf {

NxConfWap::NxConfWap(QObject* parent) : QObject(parent) {}

NxConfWap::~NxConfWap() = default;

NxConfWap& NxConfWap::operator=(NxConfWap const& other)
{
    if (this != &other)
        setEnable(other.m_enable);
    return *this;
}

void NxConfWap::setEnable(bool on)
{
    m_enable = on;
    emit newEnable(on);
}

} // namespace NxConf
