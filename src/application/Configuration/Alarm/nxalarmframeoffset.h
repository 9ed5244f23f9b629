#pragma once

#include "ConfigurationEnums/nxalarmmeasurement.h"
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

} // namespace NxAlarm
} // namespace NxTools
