#pragma once

#include "ConfigurationEnums/nxchannel.h"
#include "ConfigurationEnums/nxdistributionsystem.h"
#include "ConfigurationEnums/nxglobaltype.h"
#include "ConfigurationEnums/nxharmratiosref.h"
#include "ConfigurationEnums/nxnominalfreq.h"
#include "ConfigurationEnums/nxperiod.h"
#include "FrameRaw/nxframesomtype.h"
#include "FrameRaw/nxframetype.h"
#include "FrameRaw/nxsnapshotframe.h"

#include <cstdint>

namespace NxConf {
// How a harmonic is wanted: as a ratio from the software aggregate or as the raw value.
enum NxHarmonicRapport : uint32_t { HARMONIC_RAPPORT_RATIO = 0, HARMONIC_RAPPORT_RAW = 1 };
} // namespace NxConf

namespace NxTools {
namespace NxTrend {

// Where a measure lies in a raw frame (som type 7) or in the aggregate the pipeline builds
// beside it; frame type 26 is no location. Reads no configuration, keeps no state. The
// last three outputs may be null.
void MeasToFrameOffset(NxConf::NxGlobalType globalType, NxConf::NxChannel channel, NxConf::NxPeriod period,
                       NxConf::NxNominalFreq nominalFreq, uint8_t harmonicRank, NxConf::NxHarmRatiosRef harmRatiosRef,
                       NxConf::NxDistributionSystem distributionSystem, NxFrameRaw::NxFrameType* frameType,
                       uint32_t* valueOffset, NxAcquisition::NxFrameSomType* frameSomType,
                       NxConf::NxHarmonicRapport harmonicRapport, uint32_t* timeStampOffset, uint32_t* statusMask,
                       uint32_t* valueCount);

// The same location named by the snapshot copy that holds it (9: none).
void MeasToFrameOffset(NxConf::NxGlobalType globalType, NxConf::NxChannel channel, NxConf::NxPeriod period,
                       NxConf::NxNominalFreq nominalFreq, uint8_t harmonicRank, NxConf::NxHarmRatiosRef harmRatiosRef,
                       NxConf::NxDistributionSystem distributionSystem, NxAcquisition::NxSnapshotFrame* snapshotFrame,
                       uint32_t* valueOffset, NxConf::NxHarmonicRapport harmonicRapport, uint32_t* timeStampOffset,
                       uint32_t* statusMask, uint32_t* valueCount);

// Whether the frames hold the phases' sum where the quantity's neutral value would be at the
// period: the DC values of the 200 ms and 3 s frames (which every trend period aggregates),
// the voltages' DC over 10 min and 2 h. The neutral then has no value of its own, and nothing
// is to be shown or judged under its name.
bool neutralIsPhasesSum(NxConf::NxGlobalType globalType, NxConf::NxPeriod period);

} // namespace NxTrend
} // namespace NxTools
