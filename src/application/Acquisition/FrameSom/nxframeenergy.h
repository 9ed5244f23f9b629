#pragma once

#include "FrameRaw/nxframechannels.h"
#include "FrameRaw/nxframesomtype.h"
#include "FrameRaw/nxframetype.h"

namespace NxAcquisition {

#pragma pack(push, 1)

// One energy (or money) counter: L1, L2, L3 and the total, each with its error flag.
struct NxEnergySomGroup {
    NxFrameRaw::NxFrameL123SValue<float> value;
    bool error[4] = {false, false, false, false};
};

// One set of energy or money counters, consumed and generated per quantity.
struct NxEnergySom {
    enum Group {
        PDCH_CONSUMED,
        PDCH_GENERATED,
        PH_CONSUMED,
        PH_GENERATED,
        Q1H_CAPACITIVE_CONSUMED,
        Q1H_CAPACITIVE_GENERATED,
        Q1H_INDUCTIVE_CONSUMED,
        Q1H_INDUCTIVE_GENERATED,
        NH_CONSUMED,
        NH_GENERATED,
        DH_CONSUMED,
        DH_GENERATED,
        SH_CONSUMED,
        SH_GENERATED,
        GROUPS
    };

    NxEnergySomGroup group[GROUPS];
    Nx::NxTimeSpec UtcFirst; // first counted value
    Nx::NxTimeSpec UtcLast;  // last counted value
};

// Energy and money counters with the combined header of the counted frames.
struct NxFrameEnergy {
    static constexpr NxFrameSomType FRAME_SOM_TYPE = FRAME_SOM_ENERGY;

    NxFrameRaw::NxFrameHeaderFull header;
    NxEnergySom energy;
    NxEnergySom money;
};

#pragma pack(pop)

static_assert(sizeof(NxEnergySomGroup) == 20 && sizeof(NxEnergySom) == 296 && offsetof(NxEnergySom, UtcFirst) == 280,
              "energy counter set layout");
static_assert(sizeof(NxFrameEnergy) == 672 && offsetof(NxFrameEnergy, money) == 376, "energy record layout");

} // namespace NxAcquisition
