#pragma once

#include "Acquisition/FrameRaw/nxframesomtype.h"
#include "Acquisition/FrameRaw/nxframetype.h"
#include "Configuration/Enums/nxalarmmeasurement.h"
#include "Configuration/Enums/nxchannel.h"
#include "Configuration/Enums/nxdistributionsystem.h"
#include "Configuration/Enums/nxharmratiosref.h"
#include "Configuration/Enums/nxnominalfreq.h"
#include "Configuration/Enums/nxperiod.h"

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
