#include "nxconfalarm.h"

namespace NxConf {

NxConfAlarm::NxConfAlarm(QObject* parent) : QObject(parent) {}

NxConfAlarm::~NxConfAlarm() = default;

NxConfAlarm& NxConfAlarm::operator=(NxConfAlarm const& other)
{
    Q_UNUSED(other)
    return *this;
}

} // namespace NxConf
