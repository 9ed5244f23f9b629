/*
 * Chooses the channels of the harmonics screen in two table lookups: family and filter give an
 * enum value, and that value gives a channel list. The lists are static, so the returned
 * references stay valid for the whole run.
 */
#include "View/Display/Harmonic/nxharmmeasdisplayed.h"

namespace NxView {
namespace NxWidget {

namespace {

using NxContainer::ChannelIndex;
namespace NC = NxContainer;

// Indexed by the enum's value, so both must keep the same order: HARM_MEAS_V12 is 3 and finds {V1,
// V2}.
const std::initializer_list<ChannelIndex> tc_c_harmMeasChannels[] = {
    {NC::V1, NC::V2, NC::V3},
    {NC::U1, NC::U2, NC::U3},
    {NC::A1, NC::A2, NC::A3},
    {NC::V1, NC::V2},
    {NC::A1, NC::A2},
    {NC::V1},
    {NC::V2},
    {NC::V3},
    {NC::VN},
    {NC::A1},
    {NC::A2},
    {NC::A3},
    {NC::AN},
    {NC::U1},
    {NC::U2},
    {NC::U3},
};
const std::initializer_list<ChannelIndex> tc_c_harmMeasNone{};

} // namespace

NxHarmMeasDisplayed harmMeasDisplayedFor(NxCtx::NxHarmonicSubMode subMode, Nx::FilterMode mode)
{
    // Rows 2L, L1, L2, L3, N, any other; columns V, A, U.
    static const NxHarmMeasDisplayed tc_c_harmMeasTable[6][3] = {
        {HARM_MEAS_V12, HARM_MEAS_A12, HARM_MEAS_U1}, {HARM_MEAS_V1, HARM_MEAS_A1, HARM_MEAS_U1},
        {HARM_MEAS_V2, HARM_MEAS_A2, HARM_MEAS_U2},   {HARM_MEAS_V3, HARM_MEAS_A3, HARM_MEAS_U3},
        {HARM_MEAS_VN, HARM_MEAS_AN, HARM_MEAS_VN},   {HARM_MEAS_V123, HARM_MEAS_A123, HARM_MEAS_U123},
    };
    // Stays 5 for filters without a row of their own; the offset below needs L1, L2, L3 and N to
    // be consecutive.
    int row = 5;
    if (mode == Nx::FILTER_2L)
        row = 0;
    else if (mode >= Nx::FILTER_L1 && mode <= Nx::FILTER_N)
        row = 1 + (mode - Nx::FILTER_L1);
    const int column = subMode == NxCtx::HARMONIC_SUBMODE_A ? 1 : subMode == NxCtx::HARMONIC_SUBMODE_U ? 2 : 0;
    return tc_c_harmMeasTable[row][column];
}

std::initializer_list<ChannelIndex> const& harmMeasDisplayedChannels(NxHarmMeasDisplayed shown)
{
    // Keeps a negative value or HARM_MEAS_NONE from indexing outside the table.
    if (shown < HARM_MEAS_V123 || shown >= HARM_MEAS_NONE)
        return tc_c_harmMeasNone;
    return tc_c_harmMeasChannels[shown];
}

} // namespace NxWidget
} // namespace NxView
