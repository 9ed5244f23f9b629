#pragma once

#include "Common/nxtimestamp.h"

#include <QLatin1String>

// Names of the parts of a multi-channel frame value, used by the measure descriptors
// when they write and read each per-channel entry; index = position in the value.
namespace NxFrameRaw {

inline const QLatin1String tabNameL1L2L3[3] = {QLatin1String("L1"), QLatin1String("L2"), QLatin1String("L3")};
// With the neutral.
inline const QLatin1String tabNameL1L2L3N[4] = {QLatin1String("L1"), QLatin1String("L2"), QLatin1String("L3"),
                                                    QLatin1String("N")};
// With the sum of the three phases.
inline const QLatin1String tabNameL1L2L3S[4] = {QLatin1String("L1"), QLatin1String("L2"), QLatin1String("L3"),
                                                    QLatin1String("S")};
// Negative-sequence unbalance, positive and negative sequence.
inline const QLatin1String tabNameUnSeqpn[3] = {QLatin1String("Unbn"), QLatin1String("Seqp"),
                                                    QLatin1String("Seqn")};
// Zero-sequence unbalance, positive and zero sequence.
inline const QLatin1String tabNameUzSeqzn[3] = {QLatin1String("Unbz"), QLatin1String("Seqp"),
                                                    QLatin1String("Seqz")};
// The eleven measured channels in the order of the per-channel time stamp groups.
inline const QLatin1String tpc_g_tabNameA1VN[11] = {
    QLatin1String("A1"), QLatin1String("A2"), QLatin1String("A3"), QLatin1String("AN"),
    QLatin1String("U1"), QLatin1String("U2"), QLatin1String("U3"), QLatin1String("V1"),
    QLatin1String("V2"), QLatin1String("V3"), QLatin1String("VN")};
// Transient capture: the order is the record order, not alphabetical.
inline const QLatin1String to_c_tabNameTransientCharac[4] = {
    QLatin1String("UtcFirstSample"), QLatin1String("PeakValue"), QLatin1String("RmsValue"),
    QLatin1String("UtcPeakValue")};
// Surge characteristics, whole capture and per channel.
inline const QLatin1String to_c_tabNameSurgeCharac[7] = {
    QLatin1String("TrigChannel"), QLatin1String("TriggeredChannels"), QLatin1String("UtcTrig"),
    QLatin1String("UtcPeakValue"), QLatin1String("PeakValue"), QLatin1String("SurgeTValue"),
    QLatin1String("SurgeTwValue")};
inline const QLatin1String to_c_tabNameSurgeCharacChannel[3] = {
    QLatin1String("UtcTrig"), QLatin1String("UtcPeakValue"), QLatin1String("PeakValue")};

// Periods of "Frame2" (200 ms) and "Frame4" (3 s).
inline constexpr Nx::NxTimeSpec timestepFrame2{0, 200000000};
inline constexpr Nx::NxTimeSpec timestepFrame4{3, 0};

} // namespace NxFrameRaw
