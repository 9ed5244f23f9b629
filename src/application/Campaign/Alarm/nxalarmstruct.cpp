#include "Campaign/Alarm/nxalarmstruct.h"

#include "Configuration/Alarm/nxalarm.h"

#include <cstring>

namespace NxCamp {

namespace {

// The bit pattern a value that was never measured carries through the instrument.
float errorMarker()
{
    const uint32_t bits = 0xFFFFFFFFu;
    float value = 0.0f;
    std::memcpy(&value, &bits, sizeof value);
    return value;
}

} // namespace

NxAlarmStruct::NxAlarmStruct() : value(errorMarker(), false, false, QString(), NxTools::NxValue::PREFIX_MILLI) {}

void NxAlarmStruct::fill(Nx::NxTimeSpec const& start, Nx::NxTimeSpec const& end, NxConf::NxChannel trigger,
                         NxConf::NxAlarmMeasurement type, float extremum, NxConf::NxAlarmComparatorType direction,
                         uint8_t ending, uint8_t order)
{
    dateTime = start.isValid() ? QDateTime::fromMSecsSinceEpoch(start.toMilliSeconds(), Qt::UTC) : QDateTime();
    channel = trigger;
    measurement = type;
    // An end before the start (a clock stepped back) counts as no duration, not as ages.
    const long long ns = (end - start).toNanoSeconds();
    duration.setValue(end.isValid() && start.isValid() && end >= start ? static_cast<unsigned long long>(ns) : 0);
    value.setValue(extremum, false, true, NxTools::NxAlarm::getThresholdUnit(type), NxTools::NxValue::PREFIX_MILLI);
    comparator = direction;
    typeOfEnding = ending;
    harmonicOrder = order;
}

} // namespace NxCamp
