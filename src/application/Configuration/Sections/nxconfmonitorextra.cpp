#include "nxconfmonitorextra.h"

namespace NxConf {

NxConfMonitorExtra::NxConfMonitorExtra(QObject* parent) : QObject(parent) {}

NxConfMonitorExtra::~NxConfMonitorExtra() = default;

NxConfMonitorExtra& NxConfMonitorExtra::operator=(NxConfMonitorExtra const& other)
{
    m_object = other.m_object;
    return *this;
}

} // namespace NxConf
