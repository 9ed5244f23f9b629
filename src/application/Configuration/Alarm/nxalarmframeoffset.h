#pragma once

#include "ConfigurationEnums/nxalarmcomparatortype.h"
#include "ConfigurationEnums/nxalarmmeasurement.h"
#include "ConfigurationEnums/nxalarmtarget.h"
#include "ConfigurationEnums/nxchannel.h"
#include "ConfigurationEnums/nxdistributionsystem.h"
#include "ConfigurationEnums/nxharmratiosref.h"
#include "ConfigurationEnums/nxnominalfreq.h"
#include "ConfigurationEnums/nxperiod.h"
#include "FrameRaw/nxframesomtype.h"
#include "FrameRaw/nxframetype.h"

namespace NxTools {
namespace NxAlarm {

// Where an alarm measurement on one channel and period arrives: frame type (26 none), som
// type (7 the raw frame), offsets of the first value and its time stamp, status mask and
// values per frame. Every output is written; none may be null.
void toFrameOffset(NxConf::NxAlarmMeasurement measurement, NxConf::NxPeriod period, NxConf::NxChannel channel,
                   NxConf::NxNominalFreq nominalFreq, unsigned char harmonicRank, NxConf::NxHarmRatiosRef harmRatiosRef,
                   NxConf::NxDistributionSystem distributionSystem, NxFrameRaw::NxFrameType* frameType,
                   NxAcquisition::NxFrameSomType* frameSomType, unsigned long* valueOffset,
                   unsigned long* timeStampOffset, unsigned long* statusMask, unsigned int* valueCount);

// Whether a frame holds what an alarm slot of this measurement, period and target judges.
// Ud, Vd and Ad are measured over 10/12 and 150/180 cycles only; the neutral alone has no DC
// value of its own (the frames hold the phases' sum in its place). A target on the four lines
// keeps its phases, its neutral being never matched. The empty slot is located everywhere.
bool isLocated(NxConf::NxAlarmMeasurement measurement, NxConf::NxPeriod period, NxConf::NxAlarmTarget target);

// Whether the alarm settings take a slot of these choices: the attribute tables allow them
// (isOffered) and a frame holds what it judges (isLocated). The one rule of the settings, of
// the documents read into them and of the alarm editor.
bool isTaken(NxConf::NxAlarmMeasurement measurement, NxConf::NxPeriod period, NxConf::NxAlarmTarget target,
             NxConf::NxAlarmComparatorType comparator);

// What the alarm editor offers (bit v for value v): the targets of a measurement taken at a
// period, and the periods at which it is taken on a target.
uint32_t getTakenTargetMask(NxConf::NxAlarmMeasurement measurement, NxConf::NxPeriod period);
uint32_t getTakenPeriodMask(NxConf::NxAlarmMeasurement measurement, NxConf::NxAlarmTarget target);

} // namespace NxAlarm
} // namespace NxTools
