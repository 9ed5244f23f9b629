/*
 * Carries the stored texts of refused alarm slots from a loaded document to the next one written.
 * The constructor collects them, and keepIn puts them back for slots that are still as loaded.
 */
#include "Configuration/Sections/nxrefusedalarmslots.h"

#include "Configuration/Sections/nxalarmparameters.h"
#include "Configuration/Sections/nxconfalarm.h"

#include <QStringList>

#include <algorithm>

namespace NxConf {

NxRefusedAlarmSlots::NxRefusedAlarmSlots(QJsonObject const& alarmMember)
{
    // Slots count from 0 but document keys from 1, so slot 1 is looked up under the key for 2.
    for (int slot : NxConfAlarm::refusedSlots(alarmMember))
        m_held.push_back({slot, alarmMember.value(NxConfAlarm::slotKey(slot + 1))});
}

QVector<int> NxRefusedAlarmSlots::indexes() const
{
    QVector<int> out;
    for (Held const& held : m_held)
        out.append(held.slot);
    return out;
}

QString NxRefusedAlarmSlots::number(int slot)
{
    return QStringLiteral("%1").arg(slot + 1, 2, 10, QLatin1Char('0'));
}

QString NxRefusedAlarmSlots::numbers() const
{
    QStringList numbers;
    for (Held const& held : m_held)
        numbers << number(held.slot);
    return numbers.join(QStringLiteral(", "));
}

void NxRefusedAlarmSlots::keepIn(QJsonObject& alarmMember, NxConfAlarm const& alarm)
{
    // Default parameters stand for an empty slot; a held slot that differs from them has been
    // changed and is dropped for good.
    const NxAlarmParameters asLoaded;
    m_held.erase(
        std::remove_if(m_held.begin(), m_held.end(),
                       [&](Held const& held) { return !(alarm.getAlarmParameters(uint8_t(held.slot)) == asLoaded); }),
        m_held.end());
    // Replaces what alarm wrote for these slots, so the member must be filled before this call.
    for (Held const& held : m_held)
        alarmMember.insert(NxConfAlarm::slotKey(held.slot + 1), held.text);
}

} // namespace NxConf
