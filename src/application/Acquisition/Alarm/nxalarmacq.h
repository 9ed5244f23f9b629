#pragma once

#include "Acquisition/Alarm/nxalarmtarget.h"
#include "Configuration/Sections/nxalarmparameters.h"
#include "ConfigurationEnums/nxdistributionsystem.h"
#include "ConfigurationEnums/nxharmratiosref.h"
#include "ConfigurationEnums/nxnominalfreq.h"

#include <array>
#include <cstdint>

namespace NxAcquisition {

class NxFrame;

// What the alarm slots are loaded from, read together under the configuration's lock.
struct NxAlarmSettings {
    static constexpr int SLOT_COUNT = 40;

    static NxAlarmSettings read();

    NxConf::NxNominalFreq nominalFreq;
    NxConf::NxDistributionSystem distribution;
    NxConf::NxHarmRatiosRef harmRatiosRef;
    std::array<NxConf::NxAlarmParameters, SLOT_COUNT> slotParameters;
};

// One alarm slot: its settings and one detector per target channel, indexed by the
// NxConf::NxChannel value (index 0 unused).
class NxAlarmAcq {
public:
    static constexpr int TARGET_COUNT = 7;

    NxAlarmAcq();

    // Slot disabled, no channel, every detector without measurement.
    void reset();
    // Full reset, the parameters copied, then each target channel's detector filled and
    // located in the frames, enabled or not (the caller decides what a disabled slot does).
    void load(uint8_t slot, NxConf::NxAlarmParameters const& parameters, NxConf::NxNominalFreq nominalFreq,
              NxConf::NxHarmRatiosRef ratioRef, NxConf::NxDistributionSystem distribution);

    bool hasChannel(int channel) const { return (ChannelMask & (1u << channel)) != 0; }

    // The bytes a detector reads: the raw frame, or the frame's computed block; null when the
    // frame carries none.
    static unsigned char const* block(NxFrame const& frame, NxAlarmTarget const& target);

    NxConf::NxAlarmParameters Parameters;
    uint32_t ChannelMask = 0;
    std::array<NxAlarmTarget, TARGET_COUNT> Targets{};
};

} // namespace NxAcquisition
