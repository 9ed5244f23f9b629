/*
 * Reads and edits flag words and time stamps directly in raw frame buffers, at byte positions that
 * depend on the frame type. A type check decides first whether a frame has flags at all; stamps
 * then come from a fixed table for most types, or from offsets worked out once from the default
 * trend configuration for FRAME_5 to FRAME_12. The flag methods hand out or change the words in
 * place, so their effects show in whatever shares the buffer.
 */
#include "Acquisition/Tools/nxframerawtools.h"

#include "Configuration/Sections/nxconftrend.h"
#include "Configuration/Trend/nxframetrend.h"
#include "ConfigurationEnums/nxchannelindex.h"

#include <cstring>

namespace NxFrameRaw {

// Indexed by the numeric frame type, so the entries must stay in enum order; a missing one would
// shift its successors and leave a zero tolerance at the end.
const long long MAX_DELTA_TIME_PRECISION_FRAME[FRAME_TYPE_COUNT] = {
    51000,    51000,    51000,    51000,    51000,    25000000, 51000,    25000000, 51000,
    51000,    51000,    51000,    51000,    51000,    51000,    51000,    25000000, 25000000,
    25000000, 29166666, 51000,    51000,    25000000, 29166666, 25000000, 25000000};

} // namespace NxFrameRaw

namespace NxTools {

namespace {

constexpr long long tc_c_twoHoursNs = 7200LL * 1000000000LL;
constexpr int tc_c_flagArrayAt = 16;
constexpr int tc_c_trendRecordAt = 8;

bool rawToolsHasFlags(unsigned type)
{
    return (type >= NxFrameRaw::FRAME_1A && type <= NxFrameRaw::FRAME_12) ||
           (type >= NxFrameRaw::FRAME_1B && type <= NxFrameRaw::FRAME_150180C);
}

// Start and end stamp positions of the fixed-layout frames, 0 for the others.
struct RawToolsStampAt {
    int start;
    int end;
};

RawToolsStampAt rawToolsStampAt(unsigned type)
{
    // getTimeStampAndNumFrame comes here only for flagged types outside FRAME_5 to FRAME_12, and
    // each of those has its own case. A new flagged type needs one too, or its stamps would be
    // read from byte 0.
    switch (type) {
    case NxFrameRaw::FRAME_1A: return {32584, 32592};
    case NxFrameRaw::FRAME_2: return {436, 444};
    case NxFrameRaw::FRAME_3: return {32616, 32624};
    case NxFrameRaw::FRAME_4: return {18484, 18492};
    case NxFrameRaw::FRAME_1B: return {5652, 5660};
    case NxFrameRaw::FRAME_10MIN:
    case NxFrameRaw::FRAME_2H: return {32616, 32624};
    case NxFrameRaw::FRAME_10S:
    case NxFrameRaw::FRAME_150180C: return {84, 92};
    default: return {0, 0};
    }
}

// Offsets of "UtcClasseA" and "UtcClasseAEnd" in the default trend record of each trend
// frame type, -1 when absent. The default configuration never changes: lay the eight
// records out once instead of on every frame.
struct RawToolsTrendStamps {
    int start[8];
    int end[8];
};

RawToolsTrendStamps const& rawToolsTrendStamps()
{
    // The initialiser of a local static runs once even when several threads arrive together, so
    // later calls read the finished table without a lock.
    static const RawToolsTrendStamps l_s_stamps = [] {
        RawToolsTrendStamps stamps{};
        NxConf::NxConfTrend configuration;
        for (int i = 0; i < 8; ++i) {
            NxTrend::NxFrameTrend layout;
            layout.init(&configuration, static_cast<NxFrameRaw::NxFrameType>(NxFrameRaw::FRAME_5 + i));
            const NxConf::NxGlobalType utc(NxConf::GT_Utc);
            // The last argument picks the stamp, 2 for the start and 3 for the end. The offsets
            // count from the start of the trend record, so readers add tc_c_trendRecordAt.
            if (!layout.getOffset(utc, &stamps.start[i], 2))
                stamps.start[i] = -1;
            if (!layout.getOffset(utc, &stamps.end[i], 3))
                stamps.end[i] = -1;
        }
        return stamps;
    }();
    return l_s_stamps;
}

Nx::NxTimeSpec rawToolsStamp(unsigned char const* data, int at)
{
    Nx::NxTimeSpec stamp;
    // Copying the bytes avoids any alignment demand: position 84, for instance, is not a multiple
    // of 8.
    std::memcpy(&stamp, data + at, sizeof stamp);
    return stamp;
}

} // namespace

bool NxFrameRawTools::getflagArrayFrame(NxAcquisition::NxFrame& frame, FlagArray** out)
{
    if (!rawToolsHasFlags(frame.frameType()) || frame.isNull())
        return false;
    // The words are 4-byte aligned in every frame buffer (byte 16 of an aligned buffer).
    *out = reinterpret_cast<FlagArray*>(static_cast<unsigned char*>(frame.data()) + tc_c_flagArrayAt);
    return true;
}

bool NxFrameRawTools::testFlagNull(FlagArray const& flags)
{
    for (unsigned int word : flags)
        if (word != 0)
            return false;
    return true;
}

void NxFrameRawTools::mergedFlag(FlagArray const& src, FlagArray& dst)
{
    // Bits are only added: whatever dst already had set stays set.
    for (std::size_t i = 0; i < dst.size(); ++i)
        dst[i] |= src[i];
}

bool NxFrameRawTools::testTimeRound2h(Nx::NxAdvancedTimeSpec time)
{
    // Only lateness is tolerated. With a tolerance of 51000 ns, a stamp 51000 ns after the mark
    // passes, while one 1 ns before it leaves a remainder of nearly two hours and fails.
    const long long remainder = time.toNanoSeconds() % tc_c_twoHoursNs;
    return time.getToleranceNs() >= remainder;
}

void NxFrameRawTools::transfertFlagAccordDist(NxConf::NxDistributionSystem const& system, NxAcquisition::NxFrame& frame)
{
    FlagArray* words = nullptr;
    if (!getflagArrayFrame(frame, &words))
        return;
    using namespace NxContainer;
    FlagArray& f = *words;
    // Sources are read from this copy, so the result does not depend on the order of the
    // assignments below.
    const FlagArray was = f;
    switch (system.value()) {
    case NxConf::DISTRIBUTION_1P_2W:
    case NxConf::DISTRIBUTION_1P_3W:
        f[A1] = was[V1];
        break;
    case NxConf::DISTRIBUTION_SPLIT_2W:
        f[A1] = was[U1];
        break;
    case NxConf::DISTRIBUTION_SPLIT_3W:
    case NxConf::DISTRIBUTION_SPLIT_4W:
        f[A1] = was[V1];
        f[A2] = was[V2];
        f[U1] = was[V1] | was[V2];
        break;
    case NxConf::DISTRIBUTION_3P_3W:
        // Each current takes the flags of two line voltages, replacing its own: U1 = 1, U2 = 0 and
        // U3 = 4 give A1 = 5, A2 = 1 and A3 = 4.
        f[A1] = was[U1] | was[U3];
        f[A2] = was[U1] | was[U2];
        f[A3] = was[U2] | was[U3];
        break;
    case NxConf::DISTRIBUTION_3P_4W:
    case NxConf::DISTRIBUTION_3P_5W:
        f[A1] = was[V1];
        f[A2] = was[V2];
        f[A3] = was[V3];
        f[U1] = was[V1] | was[V2];
        f[U2] = was[V2] | was[V3];
        f[U3] = was[V1] | was[V3];
        break;
    default:
        break;
    }
}

bool NxFrameRawTools::getTimeStampAndNumFrame(NxAcquisition::NxFrame& frame, Nx::NxAdvancedTimeSpec& start,
                                              Nx::NxAdvancedTimeSpec& end, unsigned short& number)
{
    const unsigned type = frame.frameType();
    // The type indexes the tolerance table next, so it must be checked first.
    if (type >= NxFrameRaw::FRAME_TYPE_COUNT)
        return false;
    start.setToleranceNs(NxFrameRaw::MAX_DELTA_TIME_PRECISION_FRAME[type]);
    end.setToleranceNs(NxFrameRaw::MAX_DELTA_TIME_PRECISION_FRAME[type]);
    if (!rawToolsHasFlags(type) || frame.isNull())
        return false;
    auto const* data = static_cast<unsigned char const*>(frame.data());
    if (type >= NxFrameRaw::FRAME_5 && type <= NxFrameRaw::FRAME_12) {
        RawToolsTrendStamps const& stamps = rawToolsTrendStamps();
        const int i = int(type) - NxFrameRaw::FRAME_5;
        // A trend record without the stamp yields DEFAULT_TIME, and the call still returns true.
        start.fromTimeSpec(stamps.start[i] < 0 ? Nx::DEFAULT_TIME
                                               : rawToolsStamp(data, tc_c_trendRecordAt + stamps.start[i]));
        end.fromTimeSpec(stamps.end[i] < 0 ? Nx::DEFAULT_TIME : rawToolsStamp(data, tc_c_trendRecordAt + stamps.end[i]));
    } else {
        const RawToolsStampAt at = rawToolsStampAt(type);
        start.fromTimeSpec(rawToolsStamp(data, at.start));
        end.fromTimeSpec(rawToolsStamp(data, at.end));
    }
    std::memcpy(&number, data + 2, sizeof number);
    return true;
}

} // namespace NxTools
