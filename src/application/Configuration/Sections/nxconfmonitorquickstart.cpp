#include "nxconfmonitorquickstart.h"

namespace NxConf {

NxConfMonitorQuickStart::NxConfMonitorQuickStart(QObject* parent) : QObject(parent) {}

NxConfMonitorQuickStart::~NxConfMonitorQuickStart() = default;

NxConfMonitorQuickStart& NxConfMonitorQuickStart::operator=(NxConfMonitorQuickStart const& other)
{
    Q_UNUSED(other)
    return *this;
}

} // namespace NxConf
