// The front of the flagging chain: a Frame2 first after every start, the restart 65 Frame2
// frames after a stop.
#include "Acquisition/Flagging/nxprocessorcontrollerframe.h"
#include "Acquisition/Flagging/nxprocessorflagframe.h"
#include "nxflagtestsupport.h"

namespace NxProcessorControllerFrameTestCases {

using namespace NxFlagTest;
using NxAcquisition::NxProcessorControllerFrame;
using NxAcquisition::NxProcessorFlagFrame;
using F = NxFrameRaw::NxFrameType;

// The start falls on a full ten minutes, as 1700000400 is 2833334 times 600.
constexpr long long T = 1700000400LL * S;
constexpr long long P = 200 * MS;

// Checks frame ownership after each test: whatever was fed must have gone back to the source, and
// no frame twice.
class NxProcessorControllerFrameTest : public ConfiguredTest {
protected:
    void TearDown() override
    {
        // The stages have to be destroyed by now, since a frame still held in one would be counted
        // here.
        EXPECT_EQ(source.held(), 0);
        EXPECT_EQ(source.releasedTwice, 0);
        ConfiguredTest::TearDown();
    }
    void linkAll(NxProcessorControllerFrame& controller, RecordingSink& sink)
    {
        // All five types go to one sink, so that the order between types can be seen. FRAME_10S is
        // not linked.
        for (F type : {NxFrameRaw::FRAME_1A, NxFrameRaw::FRAME_2, NxFrameRaw::FRAME_3, NxFrameRaw::FRAME_4,
                       NxFrameRaw::FRAME_1B})
            controller.link(type, sink);
    }
    // The data of every frame fed, to tell two frames of one type apart downstream.
    NxFrame feed(NxProcessorControllerFrame& controller, F type, long long startNs = T, long long endNs = T + P,
                 unsigned short number = 0)
    {
        NxFrame frame = makeFrame(type, startNs, endNs, number);
        controller.process(frame);
        return frame;
    }

    // Declared in the fixture so that it outlives the stages, which give their frames back to it.
    CountingSource source;
};

TEST_F(NxProcessorControllerFrameTest, AFrame2GoesFirst)
{
    RecordingSink sink;
    {
        NxProcessorControllerFrame controller(&source, nullptr, nullptr);
        linkAll(controller, sink);
        NxFrame firstHalf = feed(controller, NxFrameRaw::FRAME_1B);
        feed(controller, NxFrameRaw::FRAME_1A);
        NxFrame secondHalf = feed(controller, NxFrameRaw::FRAME_1B);
        EXPECT_TRUE(sink.seen.empty());
        // Three frames went in but two are held: the second half-cycle frame replaced the first,
        // which went back to the source.
        EXPECT_EQ(source.held(), 2);
        feed(controller, NxFrameRaw::FRAME_2);
        // The Frame2 goes out first although it came last, followed by the held frames. Comparing
        // the data shows that the half-cycle frame is the newer one.
        EXPECT_EQ(sink.types(), (std::vector<F>{NxFrameRaw::FRAME_2, NxFrameRaw::FRAME_1A, NxFrameRaw::FRAME_1B}));
        EXPECT_EQ(sink.seen[2].data, secondHalf.data());
        EXPECT_EQ(source.held(), 0);
        // Then nothing waits.
        feed(controller, NxFrameRaw::FRAME_4);
        EXPECT_EQ(sink.seen.back().type, NxFrameRaw::FRAME_4);

        NxFrame tenSeconds = makeFrame(NxFrameRaw::FRAME_10S, T, T + 10 * S);
        // A ten-second frame is refused and not forwarded, so the sink stays at four frames.
        EXPECT_FALSE(controller.process(tenSeconds));
        EXPECT_EQ(sink.seen.size(), 4u);
    }
}

TEST_F(NxProcessorControllerFrameTest, AStopForwardsWhatIsHeld)
{
    RecordingSink sink;
    NxProcessorControllerFrame controller(&source, nullptr, nullptr);
    linkAll(controller, sink);
    feed(controller, NxFrameRaw::FRAME_3);
    feed(controller, NxFrameRaw::FRAME_1A);
    EXPECT_TRUE(controller.stopFlagging());
    // The held frames leave in a fixed order of types, 1A before 3, although 3 was fed first. No
    // Frame2 is needed for it.
    EXPECT_EQ(sink.types(), (std::vector<F>{NxFrameRaw::FRAME_1A, NxFrameRaw::FRAME_3}));
    EXPECT_EQ(source.held(), 0);
}

TEST_F(NxProcessorControllerFrameTest, HeldFramesGoBackWithTheStage)
{
    RecordingSink sink;
    {
        NxProcessorControllerFrame controller(&source, nullptr, nullptr);
        linkAll(controller, sink);
        feed(controller, NxFrameRaw::FRAME_1B);
        feed(controller, NxFrameRaw::FRAME_4);
        EXPECT_EQ(source.held(), 2);
    }
    // Destroying the stage releases the held frames without forwarding them, unlike a stop.
    EXPECT_TRUE(sink.seen.empty());
}

// Stopped, every frame passes untouched; the 65th Frame2 restarts flagging, after which the
// next half-cycle frame waits for a Frame2 again and the flagger holds frames again.
class NxProcessorControllerFrameRestartTest : public NxProcessorControllerFrameTest {
protected:
    void SetUp() override
    {
        NxProcessorControllerFrameTest::SetUp();
        // The flagger comes first because the controller is given a pointer to it. Frame2 passes
        // through both, while half-cycle frames go from the controller straight to their sink.
        flagger = std::make_unique<NxProcessorFlagFrame>(&source, nullptr, nullptr);
        controller = std::make_unique<NxProcessorControllerFrame>(&source, nullptr, flagger.get());
        controller->link(NxFrameRaw::FRAME_1B, halfCycles);
        controller->link(NxFrameRaw::FRAME_2, *flagger);
        flagger->link(NxFrameRaw::FRAME_2, flagged);
    }
    void TearDown() override
    {
        // The controller goes before the flagger it points to, and both before the base TearDown,
        // which counts the frames still held.
        controller.reset();
        flagger.reset();
        NxProcessorControllerFrameTest::TearDown();
    }
    void frame2s(int count)
    {
        // m_n runs on between calls, so times and numbers continue without a gap: frame n covers T
        // + n * P to T + (n + 1) * P.
        for (int i = 0; i < count; ++i, ++m_n)
            feed(*controller, NxFrameRaw::FRAME_2, T + m_n * P, T + (m_n + 1) * P, uint16_t(m_n));
    }
    // Whether a half-cycle frame goes straight through.
    bool halfCyclePasses()
    {
        // The check has a side effect: a frame that does not pass stays held and reaches the sink
        // with the next Frame2.
        const std::size_t before = halfCycles.seen.size();
        feed(*controller, NxFrameRaw::FRAME_1B, T + m_n * P, T + (m_n + 1) * P);
        return halfCycles.seen.size() == before + 1;
    }

    RecordingSink halfCycles, flagged;
    std::unique_ptr<NxProcessorFlagFrame> flagger;
    std::unique_ptr<NxProcessorControllerFrame> controller;
    long long m_n = 0;
};

TEST_F(NxProcessorControllerFrameRestartTest, FlaggingRestartsAfter65Frame2)
{
    frame2s(1);
    EXPECT_TRUE(flagged.seen.empty()) << "held by the flagger";
    controller->stopFlagging();
    // The stop also reaches the flagger, which lets go of the one frame it held.
    EXPECT_EQ(flagged.seen.size(), 1u);

    frame2s(64);
    // The count is the frame freed by the stop plus the 64 that passed. Flagging is still off, as
    // the half-cycle frame below shows.
    EXPECT_EQ(flagged.seen.size(), 65u);
    EXPECT_TRUE(halfCyclePasses());
    frame2s(1);
    EXPECT_EQ(flagged.seen.size(), 66u) << "the 65th passes too";
    EXPECT_FALSE(halfCyclePasses());
    frame2s(1);
    // This Frame2 stays in the flagger, so the count does not move, but it frees the half-cycle
    // frame held by the controller, the second one in that sink.
    EXPECT_EQ(flagged.seen.size(), 66u) << "held by the flagger again";
    EXPECT_EQ(halfCycles.seen.size(), 2u) << "the half-cycle frame follows the Frame2";
}

TEST_F(NxProcessorControllerFrameRestartTest, ASecondStopRestartsTheCount)
{
    controller->stopFlagging();
    frame2s(30);
    controller->stopFlagging();
    // The 30 frames before the second stop no longer count. If they did, flagging would restart at
    // the 35th of these 64 and the half-cycle frame below would be held.
    frame2s(64);
    EXPECT_TRUE(halfCyclePasses());
    frame2s(1);
    EXPECT_FALSE(halfCyclePasses());
}

} // namespace NxProcessorControllerFrameTestCases
