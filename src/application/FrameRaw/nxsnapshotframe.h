#pragma once

#include <cstdint>

namespace NxAcquisition {

// The copies of the latest frames that the snapshot store keeps; 9 is none.
enum NxSnapshotFrame : uint8_t {
    SNAPSHOT_ENERGY = 0,
    SNAPSHOT_HALF_CYCLES = 1,
    SNAPSHOT_1012_CYCLES = 2,
    SNAPSHOT_150180_CYCLES = 3,
    SNAPSHOT_3_SECONDS = 4,
    SNAPSHOT_FRAME_1A = 5,
    SNAPSHOT_FRAME_2 = 6,
    SNAPSHOT_FRAME_3 = 7,
    SNAPSHOT_FRAME_4 = 8,
    SNAPSHOT_NONE = 9,
    SNAPSHOT_FRAME_0A = 10,
    SNAPSHOT_FRAME_0B = 11,
    SNAPSHOT_FRAME_0C = 12,
    SNAPSHOT_FRAME_0D = 13,
    SNAPSHOT_FRAME_1B = 14,
    SNAPSHOT_FRAME_10MIN = 15,
    SNAPSHOT_FRAME_2H = 16,
    SNAPSHOT_FRAME_10S = 17,
    SNAPSHOT_FRAME_150180C = 18,
    SNAPSHOT_COUNT = 19
};

} // namespace NxAcquisition
