/*
 * Lays out the packed records that travel beside the 10/12-cycle and 150/180-cycle raw frames
 * behind the untyped pointer of NxFrameSom. Both embed the same value block, so one set of helpers
 * can fill either. The kind constant in each record is what convertSomTo compares before it casts,
 * and the assertions at the end pin sizes and offsets.
 */
#pragma once

#include "FrameRaw/nxframechannels.h"
#include "FrameRaw/nxframesomharmratio.h"
#include "FrameRaw/nxframesomtype.h"
#include "FrameRaw/nxframetype.h"

namespace NxAcquisition {

#pragma pack(push, 1)

// What the 10/12-cycle and the 150/180-cycle aggregations keep beside their raw frame.
struct NxFrameSomCycleValues {
    // Bins per phase: 3 phases of 750 floats take 9000 bytes, so the two spectra fill offsets
    // 61280 to 79280 of the 10/12-cycle record.
    static constexpr unsigned BINS = 750;

    NxFrameSomHarmRatio ratio;
    NxFrameSomHarmRatioFun ratioFun;
    NxFrameSomHarmRatio ratioMax;
    NxFrameSomHarmRatio ratioMin;
    NxFrameSomHarmRatioFun ratioFunMax;
    NxFrameSomHarmRatioFun ratioFunMin;
    NxFrameRaw::NxFrameL123Array<float, BINS> UBINMax; // phase-to-phase
    NxFrameRaw::NxFrameL123Array<float, BINS> VBINMax; // phase-to-neutral
    NxFrameRaw::NxFrameL123Value<float> Ums1Max;
    NxFrameRaw::NxFrameL123Value<float> Ums1Min;
    NxFrameRaw::NxFrameL123NValue<float> Vms1Max;
    NxFrameRaw::NxFrameL123NValue<float> Vms1Min;
    NxFrameRaw::NxFrameL123Value<float> Ums2Max;
    NxFrameRaw::NxFrameL123Value<float> Ums2Min;
    NxFrameRaw::NxFrameL123NValue<float> Vms2Max;
    NxFrameRaw::NxFrameL123NValue<float> Vms2Min;
    Nx::NxTimeSpec UtcEnd;
};

struct NxFrameValuesFrom1012Cycles {
    static constexpr NxFrameSomType FRAME_SOM_TYPE = FRAME_SOM_1012_CYCLES;

    NxFrameRaw::NxFrameHeaderFull header;
    NxFrameSomCycleValues values;
};

// The 150/180-cycle record also keeps the peak extremes since the last RMS/peak reset.
struct NxFrameValuesFrom150180Cycles {
    static constexpr NxFrameSomType FRAME_SOM_TYPE = FRAME_SOM_150180_CYCLES;

    NxFrameRaw::NxFrameHeaderFull header;
    NxFrameRaw::NxAUV peakMinusMin;
    NxFrameRaw::NxAUV peakPlusMax;
    NxFrameSomCycleValues values;
};

#pragma pack(pop)

// After Ums1Max come 112 bytes of values, four of 12 bytes (three phases) and four of 16 (with
// neutral), so UtcEnd sits at 79280 + 112 = 79392.
static_assert(sizeof(NxFrameValuesFrom1012Cycles) == 79400 &&
                  offsetof(NxFrameValuesFrom1012Cycles, values.ratioFun) == 11300 &&
                  offsetof(NxFrameValuesFrom1012Cycles, values.UBINMax) == 61280 &&
                  offsetof(NxFrameValuesFrom1012Cycles, values.Ums1Max) == 79280 &&
                  offsetof(NxFrameValuesFrom1012Cycles, values.UtcEnd) == 79392,
              "10/12-cycle record layout");
// The two peak blocks of 44 bytes shift everything behind them by 88 against the 10/12-cycle
// record: UtcEnd moves from 79392 to 79480.
static_assert(sizeof(NxFrameValuesFrom150180Cycles) == 79488 &&
                  offsetof(NxFrameValuesFrom150180Cycles, values) == 168 &&
                  offsetof(NxFrameValuesFrom150180Cycles, values.UtcEnd) == 79480,
              "150/180-cycle record layout");

} // namespace NxAcquisition
