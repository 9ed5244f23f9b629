/*
 * Checks what display processors share: the maps from block positions to channels, the choice
 * between two times, the header flags, and the rules for held frames and writer containers. Keeper
 * and Pairer are minimal processors that drive those helpers the way a real one would. The
 * fixture's root counts the holds on each raw buffer, and its live side records the containers
 * added and published, so the tests look at these effects rather than inside the processor.
 */
#include "Acquisition/nxprocessordisplay.h"
#include "Container/Waveform/nxcontwavermsthdcf.h"
#include "Container/Waveform/nxcontwavesummary.h"
#include "FrameRaw/nxframeraw1a.h"
#include "FrameRaw/nxframeraw3.h"
#include "nxdisplaytestsupport.h"
#include "nxtestlog.h"

#include <gtest/gtest.h>

namespace NxProcessorDisplayTestCases {

using namespace NxAcquisition;
using namespace NxDisplayTest;
using NxView::NxDisp::DISPLAY_WAVEFORM;
using NxView::NxDisp::DISPLAY_WAVEFORM_SUMMARY;

// A display processor that keeps each frame it gets and fills the waveform container.
class Keeper : public NxProcessorDisplay {
public:
    using NxProcessorDisplay::NxProcessorDisplay;
    // The use is reported before hold() stores the frame, and hold() then releases the one it
    // replaces, so exactly one hold is left after each call.
    bool process(NxFrame& frame) override
    {
        emitUseFrame(frame);
        container = writerContainer(DISPLAY_WAVEFORM);
        hold(kept, frame);
        return true;
    }
    void drop() { release(kept); }
    void publishNow() { publish(); }
    NxFrame kept = o_g_frameNull;
    NxContainer::NxContainer* container = nullptr;
};

TEST(NxProcessorDisplayMapTest, BlocksGoToTheirChannels)
{
    // The index is the position in the block and the value is the channel. The neutrals sit at
    // positions 3 and 10 and go to channels 10 and 9; the nine-value block below lacks them, so
    // its position 3 already goes to channel 2.
    const int auv[11] = {1, 4, 7, 10, 2, 5, 8, 0, 3, 6, 9};
    for (unsigned k = 0; k < 11; ++k)
        EXPECT_EQ(int(NxProcessorDisplay::auvChannel(k)), auv[k]) << k;
    const int nine[9] = {1, 4, 7, 2, 5, 8, 0, 3, 6};
    for (unsigned k = 0; k < 9; ++k)
        EXPECT_EQ(int(NxProcessorDisplay::nineChannel(k)), nine[k]) << k;
    // One past the last position gives CHANNEL_COUNT, which is no channel, so a caller can tell it
    // from a real one.
    EXPECT_EQ(NxProcessorDisplay::auvChannel(11), NxContainer::CHANNEL_COUNT);
    EXPECT_EQ(NxProcessorDisplay::nineChannel(9), NxContainer::CHANNEL_COUNT);
}

TEST(NxProcessorDisplayMapTest, CopiesBlocksByOffsetAndLeavesTheNeutralsOfNineValueBlocks)
{
    unsigned char record[200] = {};
    // Writes 100 to 110 from byte 8 on. As eleven values, the fourth (103) is AN; read as nine
    // values, the same 103 is U1.
    putSeries(record, 8, 11, 100.0f);
    NxContainer::NxContWaveRmsThdCf container;
    NxProcessorDisplay::copyAuv(record, 8, &container, &NxContainer::NxContWaveRmsThdCf::setRms);
    EXPECT_EQ(container.rms(NxContainer::A1), 100.0f);
    EXPECT_EQ(container.rms(NxContainer::AN), 103.0f);
    EXPECT_EQ(container.rms(NxContainer::V1), 107.0f);
    EXPECT_EQ(container.rms(NxContainer::VN), 110.0f);
    NxProcessorDisplay::copyNine(record, 8, &container, &NxContainer::NxContWaveRmsThdCf::setThdf);
    EXPECT_EQ(container.thdf(NxContainer::A3), 102.0f);
    EXPECT_EQ(container.thdf(NxContainer::U1), 103.0f);
    EXPECT_EQ(container.thdf(NxContainer::V3), 108.0f);
}

TEST(NxProcessorDisplayMapTest, LaterTimeKeepsThePreferredOnATie)
{
    const Nx::NxTimeSpec early(10, 0), late(10, 5);
    EXPECT_EQ(NxProcessorDisplay::laterTime(early, late), late);
    EXPECT_EQ(NxProcessorDisplay::laterTime(late, early), late);
    // The same time in other fields: the fields show which side won.
    const Nx::NxTimeSpec tieA(10, 1000000000u), tieB(11, 0);
    EXPECT_EQ(NxProcessorDisplay::laterTime(tieA, tieB).seconds, 10u);
    EXPECT_EQ(NxProcessorDisplay::laterTime(tieB, tieA).seconds, 11u);
    EXPECT_EQ(NxProcessorDisplay::laterTime(late, Nx::ERROR_TIME), late);
}

TEST(NxProcessorDisplayMapTest, HeaderFlagsAreInChannelOrder)
{
    NxFrameRaw::NxFrameRaw1a raw;
    // The base lies above 16 bits, so the check also shows that headerFlags() returns the words
    // uncut.
    putFlags(&raw, 0x10000u);
    const auto flags = NxProcessorDisplay::headerFlags(raw.header);
    for (unsigned i = 0; i < 11; ++i)
        EXPECT_EQ(flags[i], 0x10000u + i);
}

class NxProcessorDisplaySharedTest : public DisplayProcessorTest {};

TEST_F(NxProcessorDisplaySharedTest, ContainerOnlyWhileDisplayingReusedWhenOfTheFamily)
{
    Keeper keeper(&root, &live);
    NxFrameRaw::NxFrameRaw1a raw;
    NxFrame frame = frameOf(&raw);
    keeper.process(frame);
    EXPECT_EQ(keeper.container, nullptr);
    EXPECT_TRUE(live.added.empty());

    live.AddWriterContainer(DISPLAY_WAVEFORM_SUMMARY); // the previous screen's family
    keeper.startDisplay();
    keeper.process(frame);
    ASSERT_NE(keeper.container, nullptr);
    EXPECT_EQ(keeper.container->type(), DISPLAY_WAVEFORM);
    // One container was added by the test and one by the processor, as the summary one is of the
    // wrong family. The next frame finds the waveform container and adds none.
    ASSERT_EQ(live.added.size(), 2u);
    keeper.process(frame);
    EXPECT_EQ(live.added.size(), 2u);
    keeper.publishNow();
    ASSERT_NE(live.last<NxContainer::NxContWaveRmsThdCf>(), nullptr);
    EXPECT_TRUE(live.last<NxContainer::NxContWaveRmsThdCf>()->newData());
}

TEST_F(NxProcessorDisplaySharedTest, HoldingReleasesTheFrameItReplaces)
{
    Keeper keeper(&root, &live);
    NxFrameRaw::NxFrameRaw1a first, second;
    NxFrame a = frameOf(&first), b = frameOf(&second);
    keeper.process(a);
    keeper.process(b);
    EXPECT_EQ(root.holdsOf(&first), 0);
    EXPECT_EQ(root.holdsOf(&second), 1);
    keeper.drop();
    // The second drop meets a frame that is already null, and must not report another release.
    keeper.drop();
    EXPECT_EQ(root.heldBuffers(), 0);
    EXPECT_TRUE(keeper.kept.isNull());
}

// Pairs kind A (Frame1a) with kind B (Frame3), ready whenever displaying.
class Pairer : public NxProcessorDisplay {
public:
    using NxProcessorDisplay::NxProcessorDisplay;
    // pairFrame() takes the slot of the arriving kind first and the partner's second, so the two
    // calls mirror each other. fill uses c without a check, so it may run only when ready is true.
    // It writes the partner's frame type as the timestamp, which lets a test see which frame it
    // was given.
    bool process(NxFrame& frame) override
    {
        emitUseFrame(frame);
        NxContainer::NxContainer* c = writerContainer(DISPLAY_WAVEFORM);
        const bool ready = c != nullptr;
        auto fill = [&](NxFrame const& partner) { c->setTimestamp(Nx::NxTimeSpec(unsigned(partner.frameType()), 0)); };
        if (frame.frameType() == NxFrameRaw::FRAME_1A)
            pairFrame(a, b, frame, ready, fill);
        else
            pairFrame(b, a, frame, ready, fill);
        return true;
    }
    NxFrame a = o_g_frameNull;
    NxFrame b = o_g_frameNull;
};

TEST_F(NxProcessorDisplaySharedTest, PairCompletesWhicheverArrivesFirstAndReleasesBoth)
{
    Pairer pairer(&root, &live);
    NxFrameRaw::NxFrameRaw1a a1, a2;
    NxFrameRaw::NxFrameRaw3 b1;
    NxFrame fa1 = frameOf(&a1), fa2 = frameOf(&a2), fb1 = frameOf(&b1);
    // Stopped: each new A replaces the held one, never two held.
    pairer.process(fa1);
    pairer.process(fa2);
    EXPECT_EQ(root.holdsOf(&a1), 0);
    EXPECT_EQ(root.holdsOf(&a2), 1);
    pairer.startDisplay();
    // a2 is the held partner here, so the published timestamp carries FRAME_1A. Completing the
    // pair must release both the held frame and the one just arrived.
    pairer.process(fb1);
    ASSERT_EQ(live.published.size(), 1u);
    EXPECT_EQ(live.published[0]->getTimestamp().seconds, unsigned(NxFrameRaw::FRAME_1A));
    EXPECT_EQ(root.heldBuffers(), 0);
    EXPECT_TRUE(pairer.a.isNull());
    EXPECT_TRUE(pairer.b.isNull());
}

TEST(NxProcessorDisplayLogTest, RefusedTypeIsNamedInTheLine)
{
    // The capture takes the same logger name as the call below, and must exist before the line is
    // logged.
    NxTest::LogLines log("NxProcessorDisplayTest");
    logInvalidFrameType(log4cplus::Logger::getInstance(LOG4CPLUS_TEXT("NxProcessorDisplayTest")),
                        NxFrameRaw::FRAME_NONE);
    EXPECT_EQ(log.count("invalid frame type got unknow Frame expected Frame0x"), 1);
}

} // namespace NxProcessorDisplayTestCases
