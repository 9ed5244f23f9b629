#pragma once

#include "Acquisition/Flagging/nxdisturbancevoice.h"

#include <cstdint>

namespace NxAcquisition {

// A channel's start or end, as the detector reports it.
struct NxDisturbanceSig : NxDisturbanceVoice {
    // Channel index 0..3 within the measure.
    int8_t channel = 0;

    NxDisturbanceSig() = default;
    NxDisturbanceSig(NxDisturbanceVoice const& voice, int8_t channelIndex) : NxDisturbanceVoice(voice), channel(channelIndex) {}
};

// By end time when both are set, by start time otherwise.
bool operator<(NxDisturbanceSig const& left, NxDisturbanceSig const& right);

} // namespace NxAcquisition
