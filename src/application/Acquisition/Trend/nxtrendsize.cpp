/*
 * Models the size and duration of trend files from the record size and period, then uses that
 * model to work out the bytes needed for a given recording time.
 */
#include "Acquisition/Trend/nxtrendsize.h"

#include "Configuration/Trend/nxaggregationperiodtrend.h"
#include "tools/JsonBinary/nxfooterbinaryfile.h"
#include "tools/JsonBinary/nxheaderbinaryfile.h"

namespace NxAcquisition {

NxTrendFileSize NxTrendFileSize::of(uint32_t recordSize, uint32_t largestData, NxConf::AggregationPeriod period)
{
    NxTrendFileSize size;
    size.recordSize = recordSize;
    size.periodSeconds = NxConf::NxAggregationPeriodTrend::toSeconds(period);
    // A record larger than the planned size still makes a file of one record.
    size.records = recordSize == 0 ? 0 : (largestData >= recordSize ? largestData / recordSize : 1);
    // Records of 100 bytes with 1050 bytes allowed give 10 records, so the file is 1000 bytes plus
    // header and footer.
    size.fullSize = NxTools::NxBinaryFiles::NxHeaderBinaryFile::GetSize() + size.records * recordSize +
                    NxTools::NxBinaryFiles::NxFooterBinaryFile::GetSize();
    size.fullDuring = size.records * size.periodSeconds;
    return size;
}

uint64_t NxTrendFileSize::shareFor(double seconds) const
{
    // Without a file duration (no records, no period) nothing can be recorded.
    if (fullDuring <= 0.0 || periodSeconds <= 0.0 || seconds <= 0.0)
        return 0;
    // With 10 records at one per second, 25 s gives 2 full files and a partial one of 5 records.
    // The partial file pays for its own header and footer.
    const auto files = static_cast<uint32_t>(seconds / fullDuring);
    const double rest = seconds - fullDuring * files;
    const auto partial = static_cast<uint32_t>(rest / periodSeconds);
    uint64_t share = uint64_t(fullSize) * files;
    if (partial > 0)
        share += NxTools::NxBinaryFiles::NxHeaderBinaryFile::GetSize() + uint64_t(partial) * recordSize +
                 NxTools::NxBinaryFiles::NxFooterBinaryFile::GetSize();
    return share;
}

} // namespace NxAcquisition
