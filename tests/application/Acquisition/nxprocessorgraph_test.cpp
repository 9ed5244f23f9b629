/*
 * Follows a frame from a source to the sinks linked for its type, and checks the ownership rules
 * of the frame itself. A source calls its active sinks in link order and combines their answers,
 * while a sink reports the frames it keeps to the source it was built with. The last tests cover
 * the display processor's switch and its flagging setting, which comes from the configuration
 * found through the locator.
 */
#include "Acquisition/nxprocessordisplay.h"
#include "Acquisition/nxprocessorsrcbase.h"
#include "Common/nxlocator.h"
#include "Configuration/nxconfiguration.h"
#include "Container/Harmonic/nxcontharmonic.h"
#include "Container/nxcontainer.h"
#include "FrameRaw/nxframe.h"

#include <QCoreApplication>
#include <gtest/gtest.h>
#include <vector>

using namespace NxAcquisition;
using NxFrameRaw::NxFrameType;

namespace {

// Counts holders the way the measurement root does.
class CountingSource : public NxProcessorSrcBase {
public:
    // Uses and releases are counted apart, so a test can tell a missing release from a use that
    // was never reported.
    void useFrame(NxFrame&) override { ++uses; }
    void unuseFrame(NxFrame&) override { ++releases; }
    int uses = 0;
    int releases = 0;
};

class Sink : public NxProcessorSinkBase {
public:
    // The source given here only receives the sink's reports; frames arrive from whichever source
    // it is linked on.
    Sink(bool answer, NxProcessorSrcBase* source = nullptr) : NxProcessorSinkBase(source), m_answer(answer) {}
    bool process(NxFrame& frame) override
    {
        types.push_back(frame.frameType());
        return m_answer;
    }
    std::vector<int> types;

private:
    bool m_answer;
};

NxFrame frameOf(NxFrameType type)
{
    // Routing looks only at the type, so the frame has no buffer, and nofree leaves nothing to
    // delete.
    return NxFrame(type, nullptr, &NxFrame::nofree);
}

struct RawFrame1a {
    // convertTo() checks this constant against the frame's own type, so a type used for a typed
    // view must declare it.
    static constexpr NxFrameType FRAME_TYPE = NxFrameRaw::FRAME_1A;
    int value;
};

} // namespace

TEST(NxProcessorSrcBase, LinkOncePerType)
{
    NxProcessorSrcBase src;
    Sink sink(true);
    EXPECT_TRUE(src.link(NxFrameRaw::FRAME_1A, sink));
    // The same sink may serve several types but is linked once for each. The refused link adds
    // nothing: FRAME_1A appears only once in the list below.
    EXPECT_FALSE(src.link(NxFrameRaw::FRAME_1A, sink));
    EXPECT_TRUE(src.link(NxFrameRaw::FRAME_2, sink));
    NxFrame a = frameOf(NxFrameRaw::FRAME_1A);
    NxFrame b = frameOf(NxFrameRaw::FRAME_2);
    EXPECT_TRUE(src.push(a));
    EXPECT_TRUE(src.push(b));
    EXPECT_EQ(sink.types, (std::vector<int>{NxFrameRaw::FRAME_1A, NxFrameRaw::FRAME_2}));
}

TEST(NxProcessorSrcBase, PushIsTheAndOfTheActiveSinks)
{
    struct Case {
        bool firstAnswer, firstActive, secondAnswer, secondActive, expected;
        int firstCalls, secondCalls;
    };
    // In the second row the first sink refuses and the second is still called, so push() does not
    // stop at the first false. An inactive sink is neither called nor counted in the answer: with
    // both inactive, push() gives true.
    const Case cases[] = {
        {true, true, false, true, false, 1, 1},  {false, true, true, true, false, 1, 1},
        {true, true, false, false, true, 1, 0},  {false, false, false, false, true, 0, 0},
        {true, true, true, true, true, 1, 1},
    };
    for (Case const& c : cases) {
        NxProcessorSrcBase src;
        Sink first(c.firstAnswer), second(c.secondAnswer);
        first.setActive(c.firstActive);
        second.setActive(c.secondActive);
        src.link(NxFrameRaw::FRAME_3, first);
        src.link(NxFrameRaw::FRAME_3, second);
        NxFrame f = frameOf(NxFrameRaw::FRAME_3);
        EXPECT_EQ(src.push(f), c.expected);
        EXPECT_EQ(int(first.types.size()), c.firstCalls);
        EXPECT_EQ(int(second.types.size()), c.secondCalls);
    }
}

TEST(NxProcessorSrcBase, SinksAreCalledInLinkOrder)
{
    NxProcessorSrcBase src;
    std::vector<int> order;
    struct Ordered : NxProcessorSinkBase {
        Ordered(int id, std::vector<int>& order) : NxProcessorSinkBase(nullptr), id(id), order(order) {}
        bool process(NxFrame&) override
        {
            order.push_back(id);
            return true;
        }
        int id;
        std::vector<int>& order;
    } a(1, order), b(2, order), c(3, order);
    src.link(NxFrameRaw::FRAME_4, b);
    src.link(NxFrameRaw::FRAME_4, a);
    src.link(NxFrameRaw::FRAME_4, c);
    // Linking again puts the sink at the end, not back in its old place: 2, 1, 3 becomes 2, 3 and
    // then 2, 3, 1.
    EXPECT_TRUE(src.unlink(NxFrameRaw::FRAME_4, a));
    src.link(NxFrameRaw::FRAME_4, a);
    NxFrame f = frameOf(NxFrameRaw::FRAME_4);
    src.push(f);
    EXPECT_EQ(order, (std::vector<int>{2, 3, 1}));
}

TEST(NxProcessorSrcBase, UnlinkAndEmptyTypes)
{
    NxProcessorSrcBase src;
    Sink sink(false);
    NxFrame f = frameOf(NxFrameRaw::FRAME_5);
    // With no sink for the type nobody can refuse, so the answer is true.
    EXPECT_TRUE(src.push(f));
    EXPECT_FALSE(src.unlink(NxFrameRaw::FRAME_5, sink));
    src.link(NxFrameRaw::FRAME_5, sink);
    src.link(NxFrameRaw::FRAME_0A, sink);
    EXPECT_FALSE(src.push(f));
    src.unlinkAll();
    NxFrame g = frameOf(NxFrameRaw::FRAME_0A);
    EXPECT_TRUE(src.push(f));
    EXPECT_TRUE(src.push(g));
    // Only the push between link() and unlinkAll() reached the sink. unlinkAll() clears every
    // type, so the unlink below finds nothing to remove.
    EXPECT_EQ(sink.types.size(), 1u);
    EXPECT_FALSE(src.unlink(NxFrameRaw::FRAME_5, sink));
}

TEST(NxFrame, DeleterRunsOnceWhenTheLastHolderGoes)
{
    int deleted = 0;
    int buffer = 7;
    {
        // The buffer is a local variable, so the deleter only counts. Both are declared outside
        // the block because the last holder goes at its closing brace.
        NxFrame a(NxFrameRaw::FRAME_2, &buffer, [&](void* p) {
            EXPECT_EQ(p, &buffer);
            ++deleted;
        });
        NxFrame b(a);
        EXPECT_EQ(a.useCount(), 2);
        NxFrame c = o_g_frameNull;
        c = b;
        EXPECT_EQ(a.useCount(), 3);
        // Assigning the null frame gives up one hold: a, b and c make 3, then a and c make 2. Once
        // a is cleared too, c alone keeps the buffer, still undeleted.
        b = o_g_frameNull;
        EXPECT_EQ(a.useCount(), 2);
        EXPECT_EQ(deleted, 0);
        a = o_g_frameNull;
        EXPECT_EQ(deleted, 0);
        EXPECT_EQ(c.data(), &buffer);
    }
    EXPECT_EQ(deleted, 1);
}

TEST(NxFrame, SwapAndTypedView)
{
    RawFrame1a raw{41};
    NxFrame a(NxFrameRaw::FRAME_1A, &raw, &NxFrame::nofree);
    NxFrame b = o_g_frameNull;
    EXPECT_TRUE(b.isNull());
    EXPECT_EQ(b.frameType(), NxFrameRaw::FRAME_NONE);
    // The type travels with the buffer, so a is left as a null frame and b can be viewed as
    // FRAME_1A.
    a.swap(b);
    EXPECT_TRUE(a.isNull());
    EXPECT_EQ(b.frameType(), NxFrameRaw::FRAME_1A);
    // The view refers to the buffer itself, so a write through it shows in raw.
    b.convertTo<RawFrame1a>().value = 42;
    EXPECT_EQ(raw.value, 42);
    NxFrame const& cb = b;
    EXPECT_EQ(cb.convertTo<RawFrame1a>().value, 42);
}

TEST(NxFrameDeathTest, TypedViewOfAnotherTypeStops)
{
    RawFrame1a raw{1};
    NxFrame wrong(NxFrameRaw::FRAME_2, &raw, &NxFrame::nofree);
    // The statement runs in a child process that must die with this text in its error output, so
    // rewording the condition in convertTo() breaks the test.
    EXPECT_DEATH(wrong.convertTo<RawFrame1a>(), "FRAME_TYPE == m_frameType");
}

TEST(NxProcessorSinkBase, ReportsToItsOwnSource)
{
    // Two sources are used to show where the reports go: the frame is pushed by linkedOn, but the
    // 2 uses and 1 release reach owner, which was given to the constructor.
    CountingSource owner;
    NxProcessorSrcBase linkedOn;
    struct Keeper : NxProcessorSinkBase {
        using NxProcessorSinkBase::NxProcessorSinkBase;
        bool process(NxFrame& frame) override
        {
            emitUseFrame(frame);
            emitUnuseFrame(frame);
            emitUseFrame(frame);
            return true;
        }
    } keeper(&owner);
    keeper.setProcessorName("Keeper");
    EXPECT_EQ(keeper.processorName(), QStringLiteral("Keeper"));
    linkedOn.link(NxFrameRaw::FRAME_3, keeper);
    NxFrame f = frameOf(NxFrameRaw::FRAME_3);
    linkedOn.push(f);
    EXPECT_EQ(owner.uses, 2);
    EXPECT_EQ(owner.releases, 1);

    Sink orphan(true, nullptr);
    // There is nothing to compare here: the test passes if both calls return although the sink has
    // no source.
    orphan.emitUseFrame(f);
    orphan.emitUnuseFrame(f);
}

namespace {
class Display : public NxProcessorDisplay {
public:
    using NxProcessorDisplay::NxProcessorDisplay;
    bool process(NxFrame&) override { return displaying(); }
};

// Provides a fresh configuration before each test body builds its display, and takes it away after
// the body's display is destroyed, so no setting carries over to the next test.
class NxProcessorDisplayTest : public ::testing::Test {
protected:
    void SetUp() override { Nx::NxLocatorMt<NxConf::NxConfiguration>::provide(std::make_unique<NxConf::NxConfiguration>()); }
    void TearDown() override { Nx::NxLocatorMt<NxConf::NxConfiguration>::provide(nullptr); }
};
} // namespace

TEST_F(NxProcessorDisplayTest, StartsStoppedAndFollowsTheSwitch)
{
    Display display(nullptr, nullptr);
    EXPECT_FALSE(display.displaying());
    // Active and displaying are separate states: a stopped display still counts as an active sink,
    // so a source goes on pushing frames to it.
    EXPECT_TRUE(display.isActive());
    display.startDisplay();
    EXPECT_TRUE(display.displaying());
    display.stopDisplay();
    EXPECT_FALSE(display.displaying());
}

TEST_F(NxProcessorDisplayTest, ReadsAndFollowsTheFlaggingSetting)
{
    {
        auto conf = Nx::NxLocatorMt<NxConf::NxConfiguration>::get();
        conf->rtValues(false)->setFlagging(true);
        conf->rtValues(false)->setTenSecFrequency(true);
    }
    Display display(nullptr, nullptr);
    // No event has been processed yet, so these values must have been read while the display was
    // built.
    EXPECT_TRUE(display.flaggingStatus());
    EXPECT_TRUE(display.tenSecFrequency());
    Nx::NxLocatorMt<NxConf::NxConfiguration>::get()->rtValues(false)->setFlagging(false);
    // Runs the pending events first, so that a change delivered through the event loop has arrived
    // before the check.
    QCoreApplication::processEvents();
    EXPECT_FALSE(display.flaggingStatus());
}

TEST_F(NxProcessorDisplayTest, FlaggingContainerCutsTo16BitsOrClears)
{
    Display display(nullptr, nullptr);
    NxContainer::NxContHarmonic container;
    std::array<unsigned int, 11> flags{};
    // Bit 16 is set in every flag and the low bits hold the index: 0x10003 cut to 16 bits leaves 3
    // for channel 3.
    for (size_t i = 0; i < flags.size(); ++i)
        flags[i] = 0x10000u + unsigned(i);
    display.setFlaggingStatus(true);
    display.setFlaggingContainer(flags, &container);
    for (int i = 0; i < 11; ++i)
        EXPECT_EQ(container.flag(NxContainer::ChannelIndex(i)), i);
    // The container still holds 0 to 10 from above, so the zeros show that it is cleared when
    // flagging is off, not merely left alone.
    display.setFlaggingStatus(false);
    display.setFlaggingContainer(flags, &container);
    for (int i = 0; i < 11; ++i)
        EXPECT_EQ(container.flag(NxContainer::ChannelIndex(i)), 0);
}
