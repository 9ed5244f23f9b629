#pragma once

#include "Common/nxfiltermode.h"
#include "ConfigurationEnums/nxchannelindex.h"
#include "Context/Screen/nxcontextharmonic.h"

#include <initializer_list>

namespace NxView {
namespace NxWidget {

// Which channels the harmonics screen's value panes and cursor groups show.
enum NxHarmMeasDisplayed : int {
    HARM_MEAS_V123 = 0,
    HARM_MEAS_U123 = 1,
    HARM_MEAS_A123 = 2,
    HARM_MEAS_V12 = 3,
    HARM_MEAS_A12 = 4,
    HARM_MEAS_V1 = 5,
    HARM_MEAS_V2 = 6,
    HARM_MEAS_V3 = 7,
    HARM_MEAS_VN = 8,
    HARM_MEAS_A1 = 9,
    HARM_MEAS_A2 = 10,
    HARM_MEAS_A3 = 11,
    HARM_MEAS_AN = 12,
    HARM_MEAS_U1 = 13,
    HARM_MEAS_U2 = 14,
    HARM_MEAS_U3 = 15,
    HARM_MEAS_NONE = 16
};

// The choice of a family and filter ("N" of U shows VN, which U has not).
NxHarmMeasDisplayed harmMeasDisplayedFor(NxCtx::NxHarmonicSubMode subMode, Nx::FilterMode mode);
// Its channels; none for a value outside the list.
std::initializer_list<NxContainer::ChannelIndex> const& harmMeasDisplayedChannels(NxHarmMeasDisplayed shown);

} // namespace NxWidget
} // namespace NxView
