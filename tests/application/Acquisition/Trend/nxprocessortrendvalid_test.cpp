/*
 * These tests feed raw frames to a trend validity processor and read back what it publishes in the
 * live store. Each test builds its own processor on the fixture's `root` and `live`. The fixture
 * supplies a zeroed frame, and a test writes marker words at fixed byte offsets before handing it
 * over. `process` is checked on two counts: its return value and the container that reaches
 * `live`, if there is one.
 */
#include "../nxdisplaytestsupport.h"

#include "Acquisition/Trend/nxprocessortrendvalid.h"
#include "Container/Trend/nxconttrendvalid.h"
#include "FrameRaw/nxframeraw1a.h"
#include "FrameRaw/nxframeraw3.h"

#include <gtest/gtest.h>

#include <memory>

namespace NxProcessorTrendValidTestCases {

using namespace NxDisplayTest;
using NxAcquisition::NxProcessorTrendValid;

// The two markers differ in their last bit only, yet the first can hide a quantity and the second
// keeps it shown.
constexpr uint32_t tc_c_incompatible = 0xFFFFFFFEu;
constexpr uint32_t tc_c_error = 0xFFFFFFFFu;

class TrendValidTest : public DisplayProcessorTest {
protected:
    void SetUp() override
    {
        DisplayProcessorTest::SetUp();
        m_raw = std::make_unique<NxFrameRaw::NxFrameRaw1a>();
        // Channels that a test leaves alone read as 0, which is neither marker.
        std::memset(static_cast<void*>(m_raw.get()), 0, sizeof(NxFrameRaw::NxFrameRaw1a));
    }
    bool shown(unsigned g) const
    {
        // With nothing published this yields false, the same answer as for a hidden quantity, so a
        // test must first assert that a container exists.
        auto const* c = live.last<NxContainer::NxContTrendValid>();
        return c && c->getMeasTrendValid(g);
    }
    std::unique_ptr<NxFrameRaw::NxFrameRaw1a> m_raw;
};

TEST_F(TrendValidTest, AllIncompatibleChannelsHideAQuantity)
{
    NxProcessorTrendValid processor(&root, &live);
    processor.startDisplay();
    // "Arms" (3): four channels from 80, all incompatible.
    for (unsigned k = 0; k < 4; ++k)
        putWord(m_raw.get(), 80 + 4 * k, tc_c_incompatible);
    // "Vrms" (5): one incompatible, one error value: still shown.
    putWord(m_raw.get(), 108, tc_c_incompatible);
    // One word that is not the incompatible marker, out of the four from 108 to 120, is enough to
    // keep quantity 5.
    putWord(m_raw.get(), 112, tc_c_error);
    putWord(m_raw.get(), 116, tc_c_incompatible);
    putWord(m_raw.get(), 120, tc_c_incompatible);
    // "Utc" (1) lies in this frame too and is never examined.
    NxAcquisition::NxFrame frame = frameOf(m_raw.get());
    EXPECT_TRUE(processor.process(frame));
    ASSERT_TRUE(live.last<NxContainer::NxContTrendValid>());
    EXPECT_FALSE(shown(3));
    EXPECT_TRUE(shown(5));
    EXPECT_TRUE(shown(0));
    EXPECT_TRUE(shown(1));
    EXPECT_TRUE(shown(2)) << "\"Hz\" comes from another frame type";

    // A new start shows everything until a frame proves otherwise.
    processor.stopDisplay();
    processor.startDisplay();
    NxFrameRaw::NxFrameRaw3 other{};
    NxAcquisition::NxFrame unrelated = frameOf(&other);
    EXPECT_TRUE(processor.process(unrelated));
    EXPECT_TRUE(shown(3));
}

TEST_F(TrendValidTest, NothingIsPublishedWhileNotDisplayed)
{
    NxProcessorTrendValid processor(&root, &live);
    NxAcquisition::NxFrame frame = frameOf(m_raw.get());
    // The return value is true although nothing is published: it does not tell whether a container
    // went out.
    EXPECT_TRUE(processor.process(frame));
    EXPECT_TRUE(live.published.empty());
}

TEST_F(TrendValidTest, OtherFrameTypesAreRefused)
{
    NxProcessorTrendValid processor(&root, &live);
    processor.startDisplay();
    auto data = std::make_unique<unsigned char[]>(64);
    // `data` keeps ownership of the buffer, so the frame is given `nofree`.
    NxAcquisition::NxFrame frame(NxFrameRaw::FRAME_4, data.get(), &NxAcquisition::NxFrame::nofree);
    EXPECT_FALSE(processor.process(frame));
    EXPECT_TRUE(live.published.empty());
}

} // namespace NxProcessorTrendValidTestCases
