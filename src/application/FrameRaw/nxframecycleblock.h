#pragma once

#include "FrameRaw/nxframechannels.h"

namespace NxFrameRaw {

#pragma pack(push, 1)

// Unbalance and sequence words; the three reserved words stay invalid.
struct NxFrameUnbalance {
    float a2;
    float u2;
    float reserved0;
    float a0;
    float u0;
    float Aseqp;
    float Useqp;
    float reserved1;
    float Aseqn;
    float Useqn;
    float reserved2;
    float Aseqz;
    float Useqz;
    NxFrameUnbalance() { fillInvalid(this, sizeof *this); }
};

// Values from "FHL" to the voltage spectra, shared at one layout by "Frame1a" (from 268),
// "Frame3" and the 10-minute and 2-hour frames (from 300).
struct NxFrameCycleBlock {
    static constexpr unsigned BINS = 750;

    NxFrameL123Value<float> FHL;
    NxFrameL123Value<float> KF;
    NxFrameL123Value<float> FK;
    NxFrameUnbalance unbalance;
    NxFrameL123Value<float> Aphi; // "A12-phi", "A23-phi", "A31-phi"
    NxFrameL123Value<float> Uphi;
    NxFrameL123Value<float> Vphi;
    NxFrameL123Value<float> VAphi; // "VA1-phi" ...
    NxFrameL123Value<float> Ad;
    NxFrameL123Value<float> Ud;
    NxFrameL123Value<float> Vd;
    NxFrameL123Value<float> Athdf;
    NxFrameL123Value<float> Uthdf;
    NxFrameL123Value<float> Vthdf;
    float Athde;
    float Vthde;
    NxAUV thdr;
    NxHarm<128> h;
    NxAUV hrms;
    NxHarm<127> ih;
    NxHarmDephas hang;
    float AXHRP;
    float VXHRP;
    float AXHRN;
    float VXHRN;
    float AXHRZ;
    float VXHRZ;
    float reserved[6][20];
    NxFrameL123Value<float> UMSV1;
    NxFrameL123NValue<float> VMSV1;
    NxFrameL123Value<float> UMSV2;
    NxFrameL123NValue<float> VMSV2;
    NxFrameL123Array<float, BINS> UBIN; // phase-to-phase spectrum
    NxFrameL123Array<float, BINS> VBIN; // phase-to-neutral spectrum

    NxFrameCycleBlock()
    {
        fillInvalid(&Athde, sizeof Athde + sizeof Vthde);
        fillInvalid(&AXHRP, 6 * sizeof AXHRP + sizeof reserved);
    }
};

// The four RMS, peak and crest-factor blocks at the head of the cycle frames.
struct NxFrameRmsPeakBlock {
    NxAUV rms;     // "Arms", "Urms", "Vrms"
    NxAUV pkPlus;  // "Apk+" ...
    NxAUV pkMinus; // "Apk-" ...
    NxAUV cf;      // "Acf" ...
    NxFrameL123Value<float> Pinst;
};

// The 150/180-cycle values: "Frame3" and the 10-minute and 2-hour frames from byte 88.
struct NxFrame150180Block {
    NxFrameRmsPeakBlock rmsPeak;
    NxFrameL123Value<float> Pst;
    NxFrameL123Value<float> Plt;
    NxFrameCycleBlock values;
};

#pragma pack(pop)

static_assert(sizeof(NxFrameUnbalance) == 52, "unbalance block");
static_assert(sizeof(NxFrameCycleBlock) == 32316 && offsetof(NxFrameCycleBlock, unbalance) == 36 &&
                  offsetof(NxFrameCycleBlock, h) == 260 && offsetof(NxFrameCycleBlock, hang) == 11524 &&
                  offsetof(NxFrameCycleBlock, UMSV1) == 14260 && offsetof(NxFrameCycleBlock, UBIN) == 14316,
              "cycle value block");
static_assert(sizeof(NxFrameRmsPeakBlock) == 188, "RMS and peak block");
static_assert(sizeof(NxFrame150180Block) == 32528, "150/180-cycle value block");

} // namespace NxFrameRaw
