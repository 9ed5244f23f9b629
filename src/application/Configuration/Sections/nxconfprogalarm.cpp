#include "nxconfprogalarm.h"

namespace NxConf {

NxConfProgAlarm::NxConfProgAlarm(QObject* parent) : NxConfProgRec(parent) {}

NxConfProgAlarm::~NxConfProgAlarm() = default;

NxConfProgAlarm& NxConfProgAlarm::operator=(NxConfProgAlarm const& other)
{
    NxConfProgRec::operator=(other);
    return *this;
}

} // namespace NxConf
