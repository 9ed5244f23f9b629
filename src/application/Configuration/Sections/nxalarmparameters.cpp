#include "Configuration/Sections/nxalarmparameters.h"

#include "Configuration/Alarm/nxalarm.h"
#include "Configuration/nxmodelsource.h"
#include "Configuration/nxsection.h"

#include <QJsonArray>

#include <cmath>

namespace NxConf {

namespace {

namespace A = NxTools::NxAlarm;

// The first value first..last whose text equals text; 0 when none does.
template <typename W> int valueOfText(QString const& text, int first, int last)
{
    for (int v = first; v <= last; ++v) {
        if (W(typename W::Enum(v)).toText() == text)
            return v;
    }
    return 0;
}

template <typename W> QJsonArray texts(int first, int last)
{
    QJsonArray list;
    for (int v = first; v <= last; ++v)
        list.append(W(typename W::Enum(v)).toText());
    return list;
}

QJsonObject valueObject(QJsonValue const& value)
{
    return QJsonObject{{QStringLiteral("Value"), value}};
}

QJsonObject format(const char* f)
{
    return QJsonObject{{QStringLiteral("Format"), QLatin1String(f)}};
}

// A whole number of an 8-bit field; false when it does not fit.
bool toByte(QJsonValue const& v, uint8_t& out)
{
    const double d = std::trunc(v.toDouble());
    if (!(d >= 0.0 && d <= 255.0))
        return false;
    out = uint8_t(d);
    return true;
}

} // namespace

NxAlarmParameters::NxAlarmParameters()
{
    reset();
}

void NxAlarmParameters::reset()
{
    m_enable = false;
    m_type = NxAlarmMeasurement(ALARM_MEAS_END);
    m_target = NxAlarmTarget(AlarmTarget(1));
    m_period = NxPeriod(PERIOD_HALF_CYCLE);
    m_harmonicOrder = 0;
    m_comparator = NxAlarmComparatorType(ALARM_COMPARATOR_LOWER);
    m_threshold = 0.0f;
    m_prefix = NxUnitPrefix(UNIT_PREFIX_UNIT);
    m_minimumDuration = 0;
    m_durationUnit = NxDurationUnit(DURATION_UNIT_SECOND);
    m_hysteresis = NxAlarmHysteresis(AlarmHysteresis(1));
    m_mail = false;
    m_sms = false;
}

bool NxAlarmParameters::check() const
{
    const int type = int(m_type.value());
    if (type == ALARM_MEAS_END)
        return true;
    if (type < 0 || type > ALARM_MEAS_END)
        return false;
    const int target = int(m_target.value());
    const int period = int(m_period.value());
    if (target < 1 || target > 5 || period < 1 || period > 8)
        return false;
    if (A::isHarmonicOrderFieldSignificant(m_type) &&
        (m_harmonicOrder < A::getMinHarmonicOrder(m_type) || m_harmonicOrder > A::getMaxHarmonicOrder(m_type)))
        return false;
    const int comparator = int(m_comparator.value());
    if (comparator < 1 || comparator > 2)
        return false;
    if (!(m_threshold >= A::getMinTrigThreshold(m_type) && m_threshold <= A::getMaxTrigThreshold(m_type)))
        return false;
    const int prefix = int(m_prefix.value());
    if (prefix < 0 || prefix > 31 || !(A::getThresholdPrefixMask(m_type) & (1u << prefix)))
        return false;
    if (m_minimumDuration < A::getMinDuration(m_type) || m_minimumDuration > A::getMaxDuration(m_type))
        return false;
    const int unit = int(m_durationUnit.value());
    if (unit < 0 || unit > 31 || !(A::getDurationMask(m_type) & (1u << unit)))
        return false;
    const int hysteresis = int(m_hysteresis.value());
    return hysteresis >= 1 && hysteresis <= 4;
}

void NxAlarmParameters::write(QJsonObject& json) const
{
    json.insert(QStringLiteral("Enable"), valueObject(m_enable));
    json.insert(QStringLiteral("AlarmType"), valueObject(m_type.toText()));
    json.insert(QStringLiteral("Targets"), valueObject(m_target.toText()));
    json.insert(QStringLiteral("Period"), valueObject(m_period.toText()));
    json.insert(QStringLiteral("HarmonicOrder"), valueObject(int(m_harmonicOrder)));
    json.insert(QStringLiteral("InequalityDirection"), valueObject(m_comparator.toText()));
    QJsonObject threshold = valueObject(double(m_threshold));
    threshold.insert(QStringLiteral("Prefix"), m_prefix.toText());
    json.insert(QStringLiteral("TriggeringThreshold"), threshold);
    QJsonObject duration = valueObject(int(m_minimumDuration));
    duration.insert(QStringLiteral("Unit"), m_durationUnit.toText());
    json.insert(QStringLiteral("MinimumDuration"), duration);
    json.insert(QStringLiteral("Hysteresis"), valueObject(m_hysteresis.toText()));
    json.insert(QStringLiteral("Mail"), valueObject(m_mail));
    json.insert(QStringLiteral("Sms"), valueObject(m_sms));
}

int NxAlarmParameters::read(QJsonObject const& json)
{
    auto member = [&json](const char* key) { return json.value(QLatin1String(key)).toObject(); };
    auto value = [&member](const char* key) { return member(key).value(QStringLiteral("Value")); };

    const QJsonValue enable = value("Enable");
    if (!enable.isBool())
        return NxSection::ACCEPTED;
    m_enable = enable.toBool();

    const QJsonValue type = value("AlarmType");
    if (type.isString()) {
        NxAlarmMeasurement parsed(ALARM_MEAS_END);
        if (!parsed.fromText(type.toString()))
            return NxSection::WRONG_TYPE;
        m_type = parsed;
    }
    const QJsonValue target = value("Targets");
    if (target.isString()) {
        const int v = valueOfText<NxAlarmTarget>(target.toString(), 1, 5);
        if (!v)
            return NxSection::WRONG_TYPE;
        m_target = NxAlarmTarget(AlarmTarget(v));
    }
    const QJsonValue period = value("Period");
    if (period.isString()) {
        const int v = valueOfText<NxPeriod>(period.toString(), 1, 8);
        if (!v)
            return NxSection::WRONG_TYPE;
        m_period = NxPeriod(Period(v));
    }
    const QJsonValue order = value("HarmonicOrder");
    if (order.isDouble()) {
        // 300 must not become 44.
        if (!toByte(order, m_harmonicOrder))
            return NxSection::INVALID;
    }
    const QJsonValue comparator = value("InequalityDirection");
    if (comparator.isString()) {
        const int v = valueOfText<NxAlarmComparatorType>(comparator.toString(), 1, 2);
        if (!v)
            return NxSection::WRONG_TYPE;
        m_comparator = NxAlarmComparatorType(AlarmComparatorType(v));
    }
    const QJsonObject threshold = member("TriggeringThreshold");
    if (threshold.value(QStringLiteral("Value")).isDouble()) {
        m_threshold = float(threshold.value(QStringLiteral("Value")).toDouble());
        const QJsonValue prefix = threshold.value(QStringLiteral("Prefix"));
        if (prefix.isString()) {
            const int v = valueOfText<NxUnitPrefix>(prefix.toString(), 1, 10);
            if (!v)
                return NxSection::WRONG_TYPE;
            m_prefix = NxUnitPrefix(UnitPrefix(v));
        }
    }
    const QJsonObject duration = member("MinimumDuration");
    if (duration.value(QStringLiteral("Value")).isDouble()) {
        if (!toByte(duration.value(QStringLiteral("Value")), m_minimumDuration))
            return NxSection::INVALID;
        const QJsonValue unit = duration.value(QStringLiteral("Unit"));
        if (unit.isString()) {
            const int v = valueOfText<NxDurationUnit>(unit.toString(), 1, 5);
            if (!v)
                return NxSection::WRONG_TYPE;
            m_durationUnit = NxDurationUnit(DurationUnit(v));
        }
    }
    const QJsonValue hysteresis = value("Hysteresis");
    if (hysteresis.isString()) {
        const int v = valueOfText<NxAlarmHysteresis>(hysteresis.toString(), 1, 4);
        if (!v)
            return NxSection::WRONG_TYPE;
        m_hysteresis = NxAlarmHysteresis(AlarmHysteresis(v));
    }
    const QJsonValue mail = value("Mail");
    if (mail.isBool())
        m_mail = mail.toBool();
    const QJsonValue sms = value("Sms");
    if (sms.isBool())
        m_sms = sms.toBool();
    return NxSection::ACCEPTED;
}

void NxAlarmParameters::writeDesc(QJsonObject& json)
{
    const bool middle = NxModelSource::isMiddleModel();
    json.insert(QStringLiteral("Enable"), QJsonObject{{QStringLiteral("Description_RO"), format("Boolean")}});
    json.insert(QStringLiteral("AlarmType"),
                QJsonObject{{QStringLiteral("Available_RO"), texts<NxAlarmMeasurement>(0, ALARM_MEAS_END)}});
    json.insert(QStringLiteral("Targets"), QJsonObject{{QStringLiteral("Available_RO"), texts<NxAlarmTarget>(1, 5)}});
    json.insert(QStringLiteral("Period"), QJsonObject{{QStringLiteral("Available_RO"), texts<NxPeriod>(1, 8)}});
    QJsonObject order = format("uint8");
    order.insert(QStringLiteral("Maximum"), middle ? 127 : 63);
    order.insert(QStringLiteral("Minimum"), 0);
    json.insert(QStringLiteral("HarmonicOrder"), QJsonObject{{QStringLiteral("Description_RO"), order}});
    json.insert(QStringLiteral("InequalityDirection"),
                QJsonObject{{QStringLiteral("Available_RO"), texts<NxAlarmComparatorType>(1, 2)}});
    json.insert(QStringLiteral("TriggeringThreshold"),
                QJsonObject{{QStringLiteral("Description_RO"), format("float")},
                            {QStringLiteral("Prefix"),
                             QJsonObject{{QStringLiteral("Available_RO"), texts<NxUnitPrefix>(3, 10)}}}});
    json.insert(QStringLiteral("MinimumDuration"),
                QJsonObject{{QStringLiteral("Description_RO"), format("uint8")},
                            {QStringLiteral("Unit"),
                             QJsonObject{{QStringLiteral("Available_RO"), texts<NxDurationUnit>(1, 3)}}}});
    json.insert(QStringLiteral("Hysteresis"),
                QJsonObject{{QStringLiteral("Available_RO"), texts<NxAlarmHysteresis>(1, 4)}});
    json.insert(QStringLiteral("Mail"), QJsonObject{{QStringLiteral("Description_RO"), format("Boolean")}});
    json.insert(QStringLiteral("Sms"), QJsonObject{{QStringLiteral("Description_RO"), format("Boolean")}});
}

bool NxAlarmParameters::operator==(NxAlarmParameters const& other) const
{
    return m_enable == other.m_enable && m_type == other.m_type && m_target == other.m_target &&
           m_period == other.m_period && m_harmonicOrder == other.m_harmonicOrder &&
           m_comparator == other.m_comparator && m_threshold == other.m_threshold && m_prefix == other.m_prefix &&
           m_minimumDuration == other.m_minimumDuration && m_durationUnit == other.m_durationUnit &&
           m_hysteresis == other.m_hysteresis && m_mail == other.m_mail && m_sms == other.m_sms;
}

} // namespace NxConf
