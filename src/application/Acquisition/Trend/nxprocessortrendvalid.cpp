/*
 * Keeps one flag per trend quantity, telling whether the live frames carry a usable value for it.
 * The constructor builds a table giving the frame type and byte offset of each quantity, then sets
 * all the flags. Each accepted frame that arrives while displaying goes from process() to
 * setTrendValid(), which refreshes just the quantities carried by that frame type. The whole set
 * of flags is then copied to the display container and published. Flags of the other frame types
 * keep their last result until startDisplay() sets them all again.
 */
#include "Acquisition/Trend/nxprocessortrendvalid.h"

#include "Common/nxlog.h"
#include "Container/Trend/nxconttrendvalid.h"
#include "Container/nxnumericvalue.h"
#include "FrameRaw/nxframe.h"
#include "FrameRaw/nxframeraw10min.h"
#include "FrameRaw/nxframeraw1a.h"
#include "FrameRaw/nxframeraw1b.h"
#include "FrameRaw/nxframeraw2.h"
#include "FrameRaw/nxframeraw3.h"

#include <cstring>
#include <initializer_list>

namespace NxAcquisition {

namespace {

const auto processorTrendValidLogger = NX_LOGGER("NxProcessorTrendValid");

struct TrendValidRange {
    int first;
    NxFrameRaw::NxFrameType type;
    std::initializer_list<uint32_t> offsets;
};

// First global type of a run, the live frame carrying it and the offsets of the run.
const TrendValidRange tc_c_trendValidRanges[] = {
    {1, NxFrameRaw::FRAME_1A, {32592}},
    {2, NxFrameRaw::FRAME_1B, {368}},
    {3, NxFrameRaw::FRAME_1A, {80, 96, 108, 124, 140, 152, 168, 184, 196, 212, 228, 240, 256}},
    {16, NxFrameRaw::FRAME_10MIN, {276}},
    {17, NxFrameRaw::FRAME_2H, {288}},
    {18, NxFrameRaw::FRAME_1A, {268, 280, 292, 304, 308, 316, 320, 404, 416, 428, 440, 452, 464, 484, 500, 512}},
    {34, NxFrameRaw::FRAME_2, {80, 96, 108, 124, 156, 172, 188, 204, 220, 236, 252, 268}},
    {46, NxFrameRaw::FRAME_1A, {528, 2576, 4112, 6204, 8236, 9760}},
    {52, NxFrameRaw::FRAME_1A, {324, 328, 336, 340, 348, 352, 476, 480}},
    {60, NxFrameRaw::FRAME_2, {140, 284, 300, 304, 356, 376, 392, 372, 408, 308, 324, 340, 412, 416, 432}},
    {75, NxFrameRaw::FRAME_1A, {14584}},
    {76, NxFrameRaw::FRAME_3, {14616}},
};

// These shapes are byte distances between 32-bit values. The plain ones examine neighbouring
// values, while the harmonic ones start 8 bytes in and step by 12.
const std::initializer_list<uint32_t> tc_c_trendValidOne = {0};
const std::initializer_list<uint32_t> tc_c_trendValidThree = {0, 4, 8};
const std::initializer_list<uint32_t> tc_c_trendValidFour = {0, 4, 8, 12};
const std::initializer_list<uint32_t> tc_c_trendValidHarmonicThree = {8, 20, 32};
const std::initializer_list<uint32_t> tc_c_trendValidHarmonicFour = {8, 20, 32, 44};

bool trendValidIn(int g, std::initializer_list<int> list)
{
    for (int v : list)
        if (v == g)
            return true;
    return false;
}

// The byte offsets, from the quantity's first value, of the values examined.
std::initializer_list<uint32_t> const* trendValidShape(int g)
{
    // The explicit lists must be tested before the range test at the end. Quantity 30, for
    // example, also lies in 3 to 45 and would get four values instead of three.
    if (trendValidIn(g, {2, 21, 22, 23, 24, 52, 53, 54, 55, 56, 57, 58, 59, 62, 63, 67, 68, 72, 74}))
        return &tc_c_trendValidOne;
    if (trendValidIn(g, {4, 7, 10, 13, 15, 16, 17, 18, 19, 20, 25, 26, 27, 28, 29, 30, 32, 35}))
        return &tc_c_trendValidThree;
    if (trendValidIn(g, {47, 50, 75, 76}))
        return &tc_c_trendValidHarmonicThree;
    if (trendValidIn(g, {46, 48, 49, 51}))
        return &tc_c_trendValidHarmonicFour;
    // Takes what the lists left over, such as 3 or 60.
    if ((g >= 3 && g <= 45) || (g >= 60 && g <= 73))
        return &tc_c_trendValidFour;
    // Reached for 0, 1 and numbers outside the table. The caller then reports the quantity as
    // valid without reading the frame.
    return nullptr;
}

// Bytes of the live frame of each type: values past it are never read.
size_t trendValidFrameSize(NxFrameRaw::NxFrameType type)
{
    switch (type) {
    case NxFrameRaw::FRAME_1A:
        return sizeof(NxFrameRaw::NxFrameRaw1a);
    case NxFrameRaw::FRAME_2:
        return sizeof(NxFrameRaw::NxFrameRaw2);
    case NxFrameRaw::FRAME_3:
        return sizeof(NxFrameRaw::NxFrameRaw3);
    case NxFrameRaw::FRAME_1B:
        return sizeof(NxFrameRaw::NxFrameRaw1b);
    case NxFrameRaw::FRAME_10MIN:
        return sizeof(NxFrameRaw::NxFrameRaw10MIN);
    case NxFrameRaw::FRAME_2H:
        return sizeof(NxFrameRaw::NxFrameRaw2h);
    // A size of 0 makes the first bounds check of trendMeasValid() fail, so nothing is read from
    // an unexpected frame type.
    default:
        return 0;
    }
}

} // namespace

NxProcessorTrendValid::NxProcessorTrendValid(NxProcessorSrcBase* source, NxContainer::NxLiveDisplayWrite* writer)
    : NxProcessorDisplay(source, writer)
{
    setProcessorName("NxProcessorTrendValid");
    initTabOffsetTrendMeas();
    resetAllTrend();
}

NxProcessorTrendValid::~NxProcessorTrendValid() = default;

void NxProcessorTrendValid::getOffsetTrendMeas(NxConf::NxGlobalType quantity, NxOffsetTrendValid* out)
{
    const int g = int(quantity.value());
    *out = NxOffsetTrendValid{};
    // Quantity 20, for example, falls in the run that starts at 18: index 2 gives offset 292 in
    // FRAME_1A. Quantity 0 matches no run and keeps FRAME_NONE, a type process() rejects, so its
    // flag stays set.
    for (TrendValidRange const& range : tc_c_trendValidRanges) {
        const int index = g - range.first;
        if (index >= 0 && index < int(range.offsets.size())) {
            out->offset = *(range.offsets.begin() + index);
            out->frameType = range.type;
            return;
        }
    }
}

void NxProcessorTrendValid::initTabOffsetTrendMeas()
{
    for (unsigned g = 0; g < TREND_COUNT; ++g)
        getOffsetTrendMeas(NxConf::NxGlobalType(static_cast<NxConf::GlobalType>(g)), &m_offsets[g]);
}

void NxProcessorTrendValid::resetAllTrend()
{
    // A quantity counts as available until a frame shows otherwise.
    m_valid.fill(1);
}

void NxProcessorTrendValid::startDisplay()
{
    NxProcessorDisplay::startDisplay();
    resetAllTrend();
}

// Answers false only when isValid() gives 1 for all the examined values. One value with another
// result is enough to keep the quantity available.
bool NxProcessorTrendValid::trendMeasValid(NxFrame& frame, uint32_t offset, NxConf::NxGlobalType quantity) const
{
    const int g = int(quantity.value());
    std::initializer_list<uint32_t> const* shape = trendValidShape(g);
    if (g < 2 || g > 76 || !shape)
        return true;
    auto const* data = static_cast<unsigned char const*>(frame.data());
    const size_t size = trendValidFrameSize(frame.frameType());
    for (uint32_t at : *shape) {
        // The whole 4-byte value must fit. Quantity 3 at offset 80 examines 80, 84, 88 and 92, so
        // the frame needs 96 bytes. The sum is made in size_t, and a value beyond the end leaves
        // the quantity valid.
        if (size_t(offset) + at + 4 > size)
            return true;
        uint32_t bits = 0;
        // Copying the bytes avoids any demand on the alignment of the value in the frame.
        std::memcpy(&bits, data + offset + at, sizeof bits);
        if (NxContainer::NxNumericValue(bits).isValid() != 1)
            return true;
    }
    return false;
}

void NxProcessorTrendValid::setTrendValid(NxFrame& frame)
{
    for (unsigned g = 0; g < TREND_COUNT; ++g) {
        // Skipping the other types keeps the flags that their own frames set earlier.
        if (m_offsets[g].frameType != frame.frameType())
            continue;
        m_valid[g] =
            trendMeasValid(frame, m_offsets[g].offset, NxConf::NxGlobalType(static_cast<NxConf::GlobalType>(g))) ? 1
                                                                                                                 : 0;
    }
}

bool NxProcessorTrendValid::process(NxFrame& frame)
{
    // This use is matched by an emitUnuseFrame() on both ways out, after the last read of the
    // frame.
    emitUseFrame(frame);
    switch (frame.frameType()) {
    case NxFrameRaw::FRAME_1A:
    case NxFrameRaw::FRAME_2:
    case NxFrameRaw::FRAME_3:
    case NxFrameRaw::FRAME_1B:
    case NxFrameRaw::FRAME_10MIN:
    case NxFrameRaw::FRAME_2H:
        break;
    default:
        emitUnuseFrame(frame);
        logInvalidFrameType(processorTrendValidLogger, frame.frameType());
        return false;
    }
    // Without a display the frame is still accepted, but the flags are not refreshed.
    if (displaying()) {
        auto* container =
            static_cast<NxContainer::NxContTrendValid*>(writerContainer(NxView::NxDisp::DISPLAY_CONF_TREND_MEASURES));
        if (container) {
            setTrendValid(frame);
            bool flags[TREND_COUNT];
            for (unsigned g = 0; g < TREND_COUNT; ++g)
                flags[g] = m_valid[g] != 0;
            // The flags go into the container before publish(), so the screen is told about the
            // new set and not the previous one.
            container->setMeasTrendValid(flags);
            publish();
        }
    }
    emitUnuseFrame(frame);
    return true;
}

} // namespace NxAcquisition
