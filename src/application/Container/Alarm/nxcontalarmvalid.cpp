/*
 * Keeps one validity flag per alarm slot, all true until a setter changes them. The flags live in
 * memory only, as read and write leave the JSON alone.
 */
#include "Container/Alarm/nxcontalarmvalid.h"

#include "Common/nxlog.h"

#include <algorithm>

namespace NxContainer {

NxContAlarmValid::NxContAlarmValid() : m_logger(NX_LOGGER("NxContAlarmValid"))
{
    std::fill(std::begin(m_valid), std::end(m_valid), true);
}

NxContAlarmValid::~NxContAlarmValid() = default;

int NxContAlarmValid::read(QJsonObject const& json)
{
    Q_UNUSED(json)
    return 0;
}

// Configuration screens are not photographed with their validity: nothing to write.
void NxContAlarmValid::write(QJsonObject& json) const
{
    Q_UNUSED(json)
}

bool NxContAlarmValid::getAlarmValid(int slot) const
{
    return slot >= 0 && slot < ALARM_COUNT && m_valid[slot];
}

void NxContAlarmValid::setAlarmValid(int slot, bool valid)
{
    if (slot >= 0 && slot < ALARM_COUNT)
        m_valid[slot] = valid;
}

void NxContAlarmValid::setAlarmValid(const bool* flags)
{
    // The source must hold at least ALARM_COUNT values, since that many are copied whatever the
    // caller filled in.
    std::copy(flags, flags + ALARM_COUNT, m_valid);
}

} // namespace NxContainer
