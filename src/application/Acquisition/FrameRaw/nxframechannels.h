#pragma once

#include "nxframefill.h"

namespace NxFrameRaw {

#pragma pack(push, 1)

// Channel groups of the frame bodies, stored channel-major: L1, then L2, L3 and N (or the
// sum S). Elements are floats or Nx::NxTimeSpec.
template <typename T> struct NxFrameL123NValue {
    T L1;
    T L2;
    T L3;
    T N;
    NxFrameL123NValue() { initElements<T>(this, sizeof *this); }
};

template <typename T> struct NxFrameL123Value {
    T L1;
    T L2;
    T L3;
    NxFrameL123Value() { initElements<T>(this, sizeof *this); }
};

// L1, L2, L3 and the sum or total.
template <typename T> struct NxFrameL123SValue {
    T L1;
    T L2;
    T L3;
    T S;
    NxFrameL123SValue() { initElements<T>(this, sizeof *this); }
};

// Count elements per channel; element i of channel c at c * Count + i.
template <typename T, unsigned Count> struct NxFrameL123NArray {
    static constexpr unsigned COUNT = Count;
    T L1[Count];
    T L2[Count];
    T L3[Count];
    T N[Count];
    NxFrameL123NArray() { initElements<T>(this, sizeof *this); }
};

template <typename T, unsigned Count> struct NxFrameL123Array {
    static constexpr unsigned COUNT = Count;
    T L1[Count];
    T L2[Count];
    T L3[Count];
    NxFrameL123Array() { initElements<T>(this, sizeof *this); }
};

// One quantity over the eleven channels in the frames' order: currents A (L1, L2, L3, N),
// phase-to-phase voltages U (L1, L2, L3), phase-to-neutral voltages V (L1, L2, L3, N).
struct NxAUV {
    NxFrameL123NValue<float> A;
    NxFrameL123Value<float> U;
    NxFrameL123NValue<float> V;
};

// Harmonic (128 orders) or inter-harmonic (127 groups) arrays of A, U and V.
template <unsigned short Orders> struct NxHarm {
    NxFrameL123NArray<float, Orders> A;
    NxFrameL123Array<float, Orders> U;
    NxFrameL123NArray<float, Orders> V;
};

// Harmonic phase angles, 62 per phase, no neutral.
struct NxHarmDephas {
    NxFrameL123Array<float, 62> A;
    NxFrameL123Array<float, 62> U;
    NxFrameL123Array<float, 62> V;
};

// Power values of one interval; energy and power groups are L1, L2, L3 and the total S.
struct NxEnergy {
    NxFrameL123SValue<float> Adc;
    NxFrameL123Value<float> Udc;
    NxFrameL123SValue<float> Vdc;
    NxFrameL123SValue<float> P;
    NxFrameL123SValue<float> P1;
    NxFrameL123SValue<float> Pdc;
    NxFrameL123SValue<float> Q1;
    NxFrameL123SValue<float> N;
    NxFrameL123SValue<float> D;
    NxFrameL123SValue<float> S;
    NxFrameL123SValue<float> PF;
    NxFrameL123SValue<float> PF1;
    NxFrameL123SValue<float> tanPhi;
    NxFrameL123SValue<float> Ph;
    float P1P;
    float Q1P;
    NxFrameL123SValue<float> DI;
    NxFrameL123SValue<float> DV;
    NxFrameL123SValue<float> Dh;
    NxFrameL123SValue<float> S1;
    float S1P;
    NxFrameL123SValue<float> SNF;
    NxFrameL123SValue<float> Sh;
    float S1U;
    float PF1P;
    NxFrameL123SValue<float> PFNF;
    float LUNB;
    NxEnergy()
    {
        fillInvalid(&P1P, sizeof P1P + sizeof Q1P);
        fillInvalid(&S1P, sizeof S1P);
        fillInvalid(&S1U, sizeof S1U + sizeof PF1P);
        fillInvalid(&LUNB, sizeof LUNB);
    }
};

#pragma pack(pop)

static_assert(sizeof(NxFrameL123NValue<float>) == 16 && sizeof(NxFrameL123Value<Nx::NxTimeSpec>) == 24,
              "channel groups have no gaps");
static_assert(sizeof(NxAUV) == 44, "an 11-channel block is 44 bytes");
static_assert(sizeof(NxHarm<128>) == 5632 && offsetof(NxHarm<128>, U) == 2048 && offsetof(NxHarm<128>, V) == 3584,
              "128-order harmonic block");
static_assert(sizeof(NxHarm<127>) == 5588 && offsetof(NxHarm<127>, U) == 2032 && offsetof(NxHarm<127>, V) == 3556,
              "127-group inter-harmonic block");
static_assert(sizeof(NxHarmDephas) == 2232 && offsetof(NxHarmDephas, U) == 744, "harmonic angle block");
static_assert(sizeof(NxEnergy) == 356 && offsetof(NxEnergy, P1P) == 220 && offsetof(NxEnergy, S1P) == 292 &&
                  offsetof(NxEnergy, S1U) == 328 && offsetof(NxEnergy, LUNB) == 352,
              "power block");

} // namespace NxFrameRaw
