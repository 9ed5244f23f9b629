#pragma once

#include "ConfigurationEnums/nxaggregationperiod.h"
#include "FrameRaw/nxframetype.h"

#include <cstdint>

namespace NxConf {
class NxConfTrend;
} // namespace NxConf

namespace NxAcquisition {

// The size model of the trend data files: what one file of a frame type holds and how
// many bytes a duration of records takes on the card.
struct NxTrendFileSize {
    uint32_t fullSize = 0;   // header + records + footer of a full file
    double fullDuring = 0.0; // seconds of records in a full file
    uint32_t recordSize = 0;
    uint32_t records = 0;
    double periodSeconds = 0.0;

    static constexpr uint32_t FIXED_PART = 415550;
    static constexpr uint32_t DESCRIPTOR_ALLOWANCE = 1500000;
    static constexpr uint32_t LARGEST_DATA_PART = 52428800;

    // The files of largestData bytes of records of the given size and period.
    static NxTrendFileSize of(uint32_t recordSize, uint32_t largestData, NxConf::AggregationPeriod period);
    // Whole files for the duration, then a partial file for the records of the rest.
    uint64_t shareFor(double seconds) const;
    // Bytes per second at which full files fill the card; 0 without a duration.
    double rate() const { return fullDuring > 0.0 ? fullSize / fullDuring : 0.0; }
};

} // namespace NxAcquisition
