#include "nxconfprogmonitor.h"

namespace NxConf {

NxConfProgMonitor::NxConfProgMonitor(QObject* parent) : NxConfProgRec(parent) {}

NxConfProgMonitor::~NxConfProgMonitor() = default;

NxConfProgMonitor& NxConfProgMonitor::operator=(NxConfProgMonitor const& other)
{
    NxConfProgRec::operator=(other);
    m_configFileName = other.m_configFileName;
    return *this;
}

} // namespace NxConf
