#pragma once

#include <cstdint>
#include <iosfwd>

namespace NxAcquisition {

// Kind of a voltage event, one bit each: a frame's flag word is the OR of the kinds that
// overlapped it on that channel.
enum NxDisturbanceType : uint16_t {
    DISTURBANCE_NONE = 0,
    DISTURBANCE_DIP = 1,
    DISTURBANCE_SWELL = 2,
    DISTURBANCE_INTERRUPT = 4,
    DISTURBANCE_RVC = 8,
    DISTURBANCE_MSV1 = 16,
    DISTURBANCE_MSV2 = 32
};

// "dip", "swell", "interrupt", "RVC", "MSV1", "MSV2", "no type"; anything else
// "Unknowned  disturbance type".
std::ostream& operator<<(std::ostream& stream, NxDisturbanceType const& type);

} // namespace NxAcquisition
