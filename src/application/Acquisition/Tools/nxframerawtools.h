#pragma once

#include "Common/nxadvancedtimestamp.h"
#include "ConfigurationEnums/nxdistributionsystem.h"
#include "FrameRaw/nxframe.h"

#include <array>

namespace NxFrameRaw {

// Time-stamp tolerance of each frame type, in ns.
extern const long long MAX_DELTA_TIME_PRECISION_FRAME[FRAME_TYPE_COUNT];

} // namespace NxFrameRaw

namespace NxTools {

// Per-channel flag words of the raw frames (NxContainer::ChannelIndex order) and their
// time stamps. Stateless; works in place on the frame data.
class NxFrameRawTools {
public:
    using FlagArray = std::array<unsigned int, 11>;

    // The flag words at byte 16 of frame types 4 to 15 and 19 to 23; false for the others.
    static bool getflagArrayFrame(NxAcquisition::NxFrame& frame, FlagArray** out);
    static bool testFlagNull(FlagArray const& flags);
    static void mergedFlag(FlagArray const& src, FlagArray& dst);
    // At most the stamp's own tolerance after a multiple of two hours.
    static bool testTimeRound2h(Nx::NxAdvancedTimeSpec time);
    // Derived channels take the flags of the channels they are measured from.
    static void transfertFlagAccordDist(NxConf::NxDistributionSystem const& system, NxAcquisition::NxFrame& frame);
    // Start and end stamps with the type's tolerance, and the frame number; false for the
    // sample, transient, surge and unknown types (the tolerance is still set for 0 to 25).
    static bool getTimeStampAndNumFrame(NxAcquisition::NxFrame& frame, Nx::NxAdvancedTimeSpec& start,
                                        Nx::NxAdvancedTimeSpec& end, unsigned short& number);
};

} // namespace NxTools
