#pragma once

#include "Common/nxtimestamp.h"
#include "ConfigurationEnums/nxalarmcomparatortype.h"
#include "ConfigurationEnums/nxalarmmeasurement.h"
#include "ConfigurationEnums/nxchannel.h"
#include "tools/Duration/nxduration.h"
#include "tools/Value/nxvalue.h"

#include <QDateTime>

#include <cstdint>

namespace NxCamp {

// One alarm of a campaign's event log, as the record-data screen lists it.
struct NxAlarmStruct {
    NxAlarmStruct();

    // Fills the alarm from a decoded event-log record; the value carries the unit of its
    // measurement.
    void fill(Nx::NxTimeSpec const& start, Nx::NxTimeSpec const& end, NxConf::NxChannel trigger,
              NxConf::NxAlarmMeasurement type, float extremum, NxConf::NxAlarmComparatorType direction,
              uint8_t ending, uint8_t order);

    QDateTime dateTime;
    NxConf::NxChannel channel{NxConf::CHANNEL_L1};
    NxConf::NxAlarmMeasurement measurement{NxConf::AlarmMeasurement(0)};
    NxTools::NxDuration duration;
    NxTools::NxValue value;
    NxConf::NxAlarmComparatorType comparator{NxConf::ALARM_COMPARATOR_LOWER};
    uint8_t typeOfEnding = 0;
    uint8_t harmonicOrder = 0;
};

} // namespace NxCamp
