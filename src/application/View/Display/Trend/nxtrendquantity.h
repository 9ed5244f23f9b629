/*
 * Sorts quantity numbers into groups: the four range tests split 2 to 51 without gap or overlap,
 * and the current-family test cuts across them.
 */
#pragma once

namespace NxView {
namespace NxDisp {

// Groups of the recorded trend quantities, by their global type.
inline bool trendIsFrequencyOrFirstLine(int q)
{
    return q == 2 || (q >= 21 && q <= 24);
}
inline bool trendIsRmsWithEnvelope(int q)
{
    return q >= 3 && q <= 5;
}
inline bool trendIsPerLine(int q)
{
    return (q >= 6 && q <= 20) || (q >= 25 && q <= 36) || (q >= 43 && q <= 51);
}
inline bool trendIsPower(int q)
{
    return q >= 37 && q <= 42;
}
// Combines with the groups above: 3 also has an envelope, 21 is also first-line.
inline bool trendIsCurrentFamily(int q)
{
    switch (q) {
    case 3:
    case 6:
    case 9:
    case 12:
    case 18:
    case 19:
    case 20:
    case 21:
    case 23:
    case 25:
    case 28:
    case 31:
    case 34:
    case 46:
    case 49:
        return true;
    default:
        return false;
    }
}

} // namespace NxDisp
} // namespace NxView
