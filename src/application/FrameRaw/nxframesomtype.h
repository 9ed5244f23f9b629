#pragma once

#include <cstdint>

namespace NxAcquisition {

// Kind of aggregated-values record carried with a raw frame; 1 and 5 are never produced,
// 7 stands for the raw frame itself in the location tables.
enum NxFrameSomType : uint16_t {
    FRAME_SOM_ENERGY = 0,
    FRAME_SOM_1012_CYCLES = 2,
    FRAME_SOM_150180_CYCLES = 3,
    FRAME_SOM_3_SECONDS = 4,
    FRAME_SOM_HALF_CYCLES = 6,
    FRAME_SOM_NONE = 7
};

} // namespace NxAcquisition
