/*
 * Carries an alarm's start to a receiver through the Qt event queue: the event owns the campaign
 * name and a whole alarm record.
 */
#pragma once

#include "Acquisition/Alarm/nxalarmtarget.h"

#include <QEvent>
#include <QString>
#include <type_traits>

namespace Nx {

// An alarm started (type 1005).
class NxEventAlarm : public QEvent {
public:
    static constexpr QEvent::Type TYPE = QEvent::Type(1005);
    // setAlarm copies with memcpy, so a record member with its own copy constructor must stop the
    // build.
    static_assert(std::is_trivially_copyable<NxAcquisition::NxAlarmTarget>::value,
                  "the alarm target is copied byte for byte");

    NxEventAlarm(QString const& name, NxAcquisition::NxAlarmTarget const& alarm);
    ~NxEventAlarm() override;

    QString const& name() const { return m_name; }
    void setName(QString const& name) { m_name = name; }
    NxAcquisition::NxAlarmTarget const& alarm() const { return m_alarm; }
    void setAlarm(NxAcquisition::NxAlarmTarget const& alarm);

private:
    QString m_name;
    NxAcquisition::NxAlarmTarget m_alarm;
};

} // namespace Nx
