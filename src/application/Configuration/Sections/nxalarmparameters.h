/*
 * Holds the settings of one alarm slot as plain values and declares how they are checked, compared
 * and carried to and from JSON. A caller fills a record through the setters or read(), and
 * NxConfAlarm runs check() before it keeps the record. The setters look at one field at a time, so
 * a rule that joins several fields can be judged by check() alone, once they are all set. The type
 * is declared to Qt's meta-type system so that a record can travel in a signal or a QVariant.
 */
#pragma once

#include "ConfigurationEnums/nxalarmcomparatortype.h"
#include "ConfigurationEnums/nxalarmhysteresis.h"
#include "ConfigurationEnums/nxalarmmeasurement.h"
#include "ConfigurationEnums/nxalarmtarget.h"
#include "ConfigurationEnums/nxdurationunit.h"
#include "ConfigurationEnums/nxperiod.h"
#include "ConfigurationEnums/nxunitprefix.h"

#include <QJsonObject>
#include <QMetaType>

#include <cstdint>

namespace NxConf {

// One alarm slot. The setters store what they are given; check() says whether the
// slot may be stored in the alarm section.
class NxAlarmParameters {
public:
    NxAlarmParameters();

    bool getEnable() const { return m_enable; }
    void setEnable(bool enable) { m_enable = enable; }
    NxAlarmMeasurement getType() const { return m_type; }
    void setType(NxAlarmMeasurement type) { m_type = type; }
    NxAlarmTarget getChannelConfig() const { return m_target; }
    void setChannelConfig(NxAlarmTarget target) { m_target = target; }
    NxPeriod getFrameType() const { return m_period; }
    void setFrameType(NxPeriod period) { m_period = period; }
    uint8_t getHarmonicOrder() const { return m_harmonicOrder; }
    void setHarmonicOrder(uint8_t order) { m_harmonicOrder = order; }
    NxAlarmComparatorType getComparatorType() const { return m_comparator; }
    void setComparatorType(NxAlarmComparatorType comparator) { m_comparator = comparator; }
    float getTriggeringThreshold() const { return m_threshold; }
    // Stores the number alone. Changing the prefix afterwards does not rescale it: 1.5 stays 1.5
    // and then counts in the new prefix, so set both when converting.
    void setTriggeringThreshold(float threshold) { m_threshold = threshold; }
    NxUnitPrefix getTriggeringThresholdPrefix() const { return m_prefix; }
    void setTriggeringThresholdPrefix(NxUnitPrefix prefix) { m_prefix = prefix; }
    uint8_t getMinimumDuration() const { return m_minimumDuration; }
    // Counts in whatever unit m_durationUnit holds; a change of unit leaves this number as it is.
    void setMinimumDuration(uint8_t duration) { m_minimumDuration = duration; }
    NxDurationUnit getMinimumDurationUnit() const { return m_durationUnit; }
    void setMinimumDurationUnit(NxDurationUnit unit) { m_durationUnit = unit; }
    NxAlarmHysteresis getHysteresis() const { return m_hysteresis; }
    void setHysteresis(NxAlarmHysteresis hysteresis) { m_hysteresis = hysteresis; }
    bool getSendMailOnAlarm() const { return m_mail; }
    void setSendMailOnAlarm(bool mail) { m_mail = mail; }
    bool getSendSmsOnAlarm() const { return m_sms; }
    void setSendSmsOnAlarm(bool sms) { m_sms = sms; }

    void reset();
    // A slot changed in place through NxConfAlarm::operator[] does not pass through here, so that
    // caller has to ask for itself.
    bool check() const;

    // 0 read, 2 a number out of its field's range, 4 an unknown text.
    int read(QJsonObject const& json);
    void write(QJsonObject& json) const;
    // Not const, unlike write(), so a const record cannot call it; NxConfAlarm::write() calls it
    // on a temporary.
    void writeDesc(QJsonObject& json);

    // NxConfAlarm compares its whole slot array through this operator, so a new field has to be
    // added here to count as a difference.
    bool operator==(NxAlarmParameters const& other) const;
    bool operator!=(NxAlarmParameters const& other) const { return !(*this == other); }

private:
    bool m_enable = false;
    NxAlarmMeasurement m_type{ALARM_MEAS_END};
    NxAlarmTarget m_target{AlarmTarget(1)};
    NxPeriod m_period{PERIOD_HALF_CYCLE};
    uint8_t m_harmonicOrder = 0;
    NxAlarmComparatorType m_comparator{ALARM_COMPARATOR_LOWER};
    float m_threshold = 0.0f;
    NxUnitPrefix m_prefix{UNIT_PREFIX_UNIT};
    uint8_t m_minimumDuration = 0;
    NxDurationUnit m_durationUnit{DURATION_UNIT_SECOND};
    NxAlarmHysteresis m_hysteresis{AlarmHysteresis(1)};
    bool m_mail = false;
    bool m_sms = false;
};

} // namespace NxConf

// Has to stand outside the namespace, with the type's full name.
Q_DECLARE_METATYPE(NxConf::NxAlarmParameters)
