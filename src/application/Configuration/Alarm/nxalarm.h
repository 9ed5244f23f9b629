#pragma once

#include "Common/nxtimestamp.h"
#include "ConfigurationEnums/nxalarmcomparatortype.h"
#include "ConfigurationEnums/nxalarmhysteresis.h"
#include "ConfigurationEnums/nxalarmmeasurement.h"
#include "ConfigurationEnums/nxalarmtarget.h"
#include "ConfigurationEnums/nxdurationunit.h"
#include "ConfigurationEnums/nxenumtools.h"
#include "ConfigurationEnums/nxperiod.h"
#include "ConfigurationEnums/nxstoptype.h"
#include "ConfigurationEnums/nxunitprefix.h"

#include <QString>

#include <cstdint>

namespace NxTools {
namespace NxAlarm {

// Constant attributes of every alarm measurement (0..53): what it allows, its defaults and
// limits. Masks use bit v for enumerator value v.
uint32_t getTargetMask(NxConf::NxAlarmMeasurement meas);
uint32_t getInequalityMask(NxConf::NxAlarmMeasurement meas);
uint32_t getDurationMask(NxConf::NxAlarmMeasurement meas);
uint32_t getThresholdPrefixMask(NxConf::NxAlarmMeasurement meas);
uint32_t getPeriodMask(NxConf::NxAlarmMeasurement meas);

// Whether the alarm set-up pages can give a slot of this measurement these choices: period,
// target and comparison each allowed by the measurement's masks (always, for no measurement).
// A slot they never offer is located in no frame and never raises an alarm.
bool isOffered(NxConf::NxAlarmMeasurement meas, NxConf::NxPeriod period, NxConf::NxAlarmTarget target,
               NxConf::NxAlarmComparatorType comparator);

bool isHarmonicOrderFieldSignificant(NxConf::NxAlarmMeasurement meas);
bool isHarmonicEditable(NxConf::NxAlarmMeasurement meas);

NxConf::NxPeriod getDefaultPeriod(NxConf::NxAlarmMeasurement meas);
NxConf::NxAlarmTarget getDefaultTarget(NxConf::NxAlarmMeasurement meas);
NxConf::NxAlarmComparatorType getDefaultInequality(NxConf::NxAlarmMeasurement meas);
float getDefaultThreshold(NxConf::NxAlarmMeasurement meas);

bool isPeriodEditable(NxConf::NxAlarmMeasurement meas);
bool isTargetEditable(NxConf::NxAlarmMeasurement meas);
bool isInequalityEditable(NxConf::NxAlarmMeasurement meas);
bool isThresholdUnitPrefixEditable(NxConf::NxAlarmMeasurement meas);

QString getThresholdUnit(NxConf::NxAlarmMeasurement meas);
unsigned getThresholdPrecision(NxConf::NxAlarmMeasurement meas);
float getMinTrigThreshold(NxConf::NxAlarmMeasurement meas);
float getMaxTrigThreshold(NxConf::NxAlarmMeasurement meas);
unsigned getMinHarmonicOrder(NxConf::NxAlarmMeasurement meas);
// Asks the model on every call: 127/126 on the middle model, else 63/62; 255 for the others.
unsigned getMaxHarmonicOrder(NxConf::NxAlarmMeasurement meas);
unsigned getMinDuration(NxConf::NxAlarmMeasurement meas);
unsigned getMaxDuration(NxConf::NxAlarmMeasurement meas);

// Channels of a target (bit c for NxChannel c).
uint32_t toMaskChannelIdx(NxConf::NxAlarmTarget target);
Nx::NxTimeSpec tonxtimestamp(unsigned char count, NxConf::NxDurationUnit unit);
float toFloat(NxConf::NxAlarmHysteresis hysteresis);

enum AlarmTypeOfEnding : int32_t {
    ALARM_END_NONE = 0,
    ALARM_END_THRESHOLD_CROSSING = 1,
    ALARM_END_MANUAL_STOP = 2,
    ALARM_END_INCORRECT_VALUE = 3,
    ALARM_END_ERROR = 4,
    ALARM_END_MEMORY_FULL = 5,
    ALARM_END_DATE_REACHED = 6,
    ALARM_END_AUTOMATIC_SHUTDOWN = 7,
    ALARM_END_MAX_NUMBER_CAMPAIGN = 8
};

// Why an alarm ended.
class NxAlarmTypeOfEnding : public NxConf::NxEnumTools<NxAlarmTypeOfEnding, AlarmTypeOfEnding> {
public:
    NxAlarmTypeOfEnding(AlarmTypeOfEnding value = ALARM_END_NONE) : NxEnumTools(value) {}

    static NxConf::NxTextTable const* textTable();
};

NxAlarmTypeOfEnding NxStatusStopTypetoNxAlarmTypeOfEnding(NxConf::NxStopType stop);

} // namespace NxAlarm
} // namespace NxTools
