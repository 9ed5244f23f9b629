#include "nxconficp.h"

namespace NxConf {

NxConfIcp::NxConfIcp(QObject* parent) : QObject(parent) {}

NxConfIcp::~NxConfIcp() = default;

NxConfIcp& NxConfIcp::operator=(NxConfIcp const& other)
{
    Q_UNUSED(other)
    return *this;
}

} // namespace NxConf
