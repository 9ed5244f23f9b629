#include "View/Display/Waveform/RmsThdCf/nxmeasdisplayed.h"

namespace NxView {
namespace NxWidget {

namespace {

using namespace NxContainer;

const std::initializer_list<ChannelIndex> tc_c_measDisplayedChannels[] = {
    {A1, A2},     {A1, A2, A3}, {A1, A2, AN},     {A1, A2, A3, AN}, {A1, AN}, {V1, V2},
    {V1, V2, V3}, {V1, V2, VN}, {V1, V2, V3, VN}, {V1, VN},         {U1},     {U1, U2},
    {U1, U2, U3}, {V1, A1},     {V2, A2},         {V3, A3},         {VN, AN}, {U1, A1},
};

const unsigned char tc_c_measChannelSlots[CHANNEL_COUNT] = {0, 1, 0, 2, 3, 2, 4, 5, 4, 6, 7};

} // namespace

NxMeasDisplayed measDisplayedFor(Nx::FilterMode mode)
{
    switch (static_cast<int>(mode)) {
    case Nx::FILTER_2A:
        return MEAS_A1_A2;
    case Nx::FILTER_3A:
        return MEAS_A1_A2_A3;
    case Nx::FILTER_3A_ALT:
        return MEAS_A1_A2_AN;
    case Nx::FILTER_4A:
        return MEAS_A1_A2_A3_AN;
    case Nx::FILTER_A1AN:
        return MEAS_A1_AN;
    case Nx::FILTER_2V:
        return MEAS_V1_V2;
    case Nx::FILTER_3V:
        return MEAS_V1_V2_V3;
    case Nx::FILTER_3V_ALT:
        return MEAS_V1_V2_VN;
    case Nx::FILTER_V1VN:
        return MEAS_V1_VN;
    case Nx::FILTER_U:
        return MEAS_U1;
    case Nx::FILTER_2U:
        return MEAS_U1_U2;
    case Nx::FILTER_3U:
        return MEAS_U1_U2_U3;
    case Nx::FILTER_L1:
        return MEAS_V1_A1;
    case Nx::FILTER_L2:
        return MEAS_V2_A2;
    case Nx::FILTER_L3:
        return MEAS_V3_A3;
    case Nx::FILTER_N:
        return MEAS_VN_AN;
    case 1281:
        return MEAS_U1_A1;
    default:
        return MEAS_V1_V2_V3_VN;
    }
}

std::initializer_list<ChannelIndex> const& measDisplayedChannels(NxMeasDisplayed shown)
{
    if (shown < MEAS_A1_A2 || shown > MEAS_U1_A1)
        return tc_c_measDisplayedChannels[MEAS_V1_V2_V3_VN];
    return tc_c_measDisplayedChannels[shown];
}

unsigned char channelColorSlot(ChannelIndex channel)
{
    return channel < CHANNEL_COUNT ? tc_c_measChannelSlots[channel] : 0;
}

bool isCurrentChannel(ChannelIndex channel)
{
    return channel == A1 || channel == A2 || channel == A3 || channel == AN;
}

bool isPhaseToPhaseChannel(ChannelIndex channel)
{
    return channel == U1 || channel == U2 || channel == U3;
}

} // namespace NxWidget
} // namespace NxView
