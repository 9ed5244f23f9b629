#pragma once

#include "Common/nxfiltermode.h"
#include "ConfigurationEnums/nxchannelindex.h"

#include <initializer_list>

namespace NxView {
namespace NxWidget {

// Which channels the curves screen's value panes and cursor groups show.
enum NxMeasDisplayed : int {
    MEAS_A1_A2 = 0,
    MEAS_A1_A2_A3 = 1,
    MEAS_A1_A2_AN = 2,
    MEAS_A1_A2_A3_AN = 3,
    MEAS_A1_AN = 4,
    MEAS_V1_V2 = 5,
    MEAS_V1_V2_V3 = 6,
    MEAS_V1_V2_VN = 7,
    MEAS_V1_V2_V3_VN = 8,
    MEAS_V1_VN = 9,
    MEAS_U1 = 10,
    MEAS_U1_U2 = 11,
    MEAS_U1_U2_U3 = 12,
    MEAS_V1_A1 = 13,
    MEAS_V2_A2 = 14,
    MEAS_V3_A3 = 15,
    MEAS_VN_AN = 16,
    MEAS_U1_A1 = 17
};

// The choice of a filter; filters without their own entry show the four voltages.
NxMeasDisplayed measDisplayedFor(Nx::FilterMode mode);
// The channels of a choice (the four voltages for a value outside the list).
std::initializer_list<NxContainer::ChannelIndex> const& measDisplayedChannels(NxMeasDisplayed shown);

// Colour slot (V1, A1, V2, A2, V3, A3, VN, AN) of a channel; U1 to U3 share those of V1 to V3.
unsigned char channelColorSlot(NxContainer::ChannelIndex channel);
bool isCurrentChannel(NxContainer::ChannelIndex channel);
bool isPhaseToPhaseChannel(NxContainer::ChannelIndex channel);

} // namespace NxWidget
} // namespace NxView
