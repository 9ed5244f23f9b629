#pragma once

#include "Acquisition/Flagging/nxdisturbancesig.h"
#include "Acquisition/Flagging/nxdisturbancevoice.h"

#include <cstdint>

namespace NxAcquisition {

// A channel's event as the polyphase aggregator keeps it until a pass consumes it.
struct NxManageDisturbanceSig : NxDisturbanceVoice {
    int8_t channel = 0;
    bool processed = false;

    NxManageDisturbanceSig() = default;
    explicit NxManageDisturbanceSig(NxDisturbanceSig const& notice) : NxDisturbanceVoice(notice), channel(notice.channel) {}
};

// By start time.
bool operator<(NxManageDisturbanceSig const& left, NxManageDisturbanceSig const& right);

} // namespace NxAcquisition
