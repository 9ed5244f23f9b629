/*
 * Builds synthetic frames for the flagger tests. The shape lookup gives a type's buffer size and
 * stamp offsets, from fixed numbers for the measurement frames and from the layout of a default
 * trend configuration for the trend frames. The frame builder allocates a zeroed buffer of that
 * size and writes the stamps and number where the raw-frame tools are to read them.
 */
#include "nxflagtestsupport.h"

#include "Configuration/Sections/nxconftrend.h"
#include "Configuration/Trend/nxframetrend.h"

namespace NxFlagTest {

FrameShape frameShape(NxFrameRaw::NxFrameType type)
{
    switch (type) {
    case NxFrameRaw::FRAME_1A:
        return {32612, 32584, 32592};
    case NxFrameRaw::FRAME_2:
        return {464, 436, 444};
    case NxFrameRaw::FRAME_3:
        return {32644, 32616, 32624};
    case NxFrameRaw::FRAME_4:
        return {18512, 18484, 18492};
    case NxFrameRaw::FRAME_1B:
        return {5680, 5652, 5660};
    case NxFrameRaw::FRAME_10MIN:
    case NxFrameRaw::FRAME_2H:
        return {51064, 32616, 32624};
    case NxFrameRaw::FRAME_10S:
    case NxFrameRaw::FRAME_150180C:
        return {112, 84, 92};
    default:
        break;
    }
    // The type must be set up in the layout by init before its offsets are asked for.
    if (type >= NxFrameRaw::FRAME_5 && type <= NxFrameRaw::FRAME_12) {
        NxConf::NxConfTrend configuration;
        NxTools::NxTrend::NxFrameTrend layout;
        layout.init(&configuration, type);
        int start = 0, end = 0;
        layout.getOffset(NxConf::NxGlobalType(NxConf::GT_Utc), &start, 2);
        layout.getOffset(NxConf::NxGlobalType(NxConf::GT_Utc), &end, 3);
        return {std::size_t(8 + layout.m_sizeFrame), 8 + start, 8 + end};
    }
    // An end offset of 0 means no known stamps: makeFrame then leaves them out and writes only the
    // number.
    return {64, 0, 0};
}

NxFrame makeFrame(NxFrameRaw::NxFrameType type, long long startNs, long long endNs, unsigned short number)
{
    const FrameShape shape = frameShape(type);
    // The empty parentheses zero the buffer, so a new frame carries no flags. The frame gets its
    // own deleter because new[] needs delete[].
    NxFrame frame(type, new unsigned char[shape.size](), [](void* p) { delete[] static_cast<unsigned char*>(p); });
    auto* data = static_cast<unsigned char*>(frame.data());
    if (shape.end > 0) {
        const Nx::NxTimeSpec start(startNs), end(endNs);
        std::memcpy(data + shape.start, &start, sizeof start);
        std::memcpy(data + shape.end, &end, sizeof end);
    }
    std::memcpy(data + 2, &number, sizeof number);
    return frame;
}

} // namespace NxFlagTest
