/*
 * Fills the event's own copy of the alarm record, so a receiver can read it after the detector has
 * moved on.
 */
#include "Acquisition/Alarm/nxeventalarm.h"

#include <cstring>

namespace Nx {

NxEventAlarm::NxEventAlarm(QString const& name, NxAcquisition::NxAlarmTarget const& alarm)
    : QEvent(TYPE), m_name(name)
{
    setAlarm(alarm);
}

NxEventAlarm::~NxEventAlarm() = default;

void NxEventAlarm::setAlarm(NxAcquisition::NxAlarmTarget const& alarm)
{
    std::memcpy(static_cast<void*>(&m_alarm), static_cast<void const*>(&alarm), sizeof(m_alarm));
}

} // namespace Nx
