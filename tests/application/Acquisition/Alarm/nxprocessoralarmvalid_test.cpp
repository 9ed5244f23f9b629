/*
 * Feeds hand-filled raw frames to NxProcessorAlarmValid and checks the validity flag it publishes
 * for each alarm slot. The fixture keeps a zeroed NxFrameRaw1a; tests patch single words in it
 * with putWord, send it through feed1a and read the newest published container through valid. The
 * order matters: a slot is configured first, then startDisplay is called, and only then does a
 * frame lead to a publication.
 */
#include "../nxdisplaytestsupport.h"

#include "Acquisition/Alarm/nxprocessoralarmvalid.h"
#include "Container/Alarm/nxcontalarmvalid.h"
#include "FrameRaw/nxframeraw1a.h"
#include "FrameRaw/nxframeraw1b.h"
#include "FrameRaw/nxframeraw2.h"
#include "nxalarmtestsupport.h"
#include "nxtestlog.h"

#include <gtest/gtest.h>

#include <memory>

namespace NxProcessorAlarmValidTestCases {

using namespace NxDisplayTest;
using NxAcquisition::NxProcessorAlarmValid;

// Differs from the error word only in bit 0, yet has the opposite effect: this value clears a
// slot's flag, 0xFFFFFFFF leaves it set.
constexpr uint32_t tc_c_alarmValidIncompatible = 0xFFFFFFFEu;
constexpr uint32_t tc_c_alarmValidError = 0xFFFFFFFFu;

class AlarmValidTest : public DisplayProcessorTest {
protected:
    void SetUp() override
    {
        // The base goes first, as the processor built below takes pointers to root and live and
        // reads the configuration in its constructor.
        DisplayProcessorTest::SetUp();
        m_1a = std::make_unique<NxFrameRaw::NxFrameRaw1a>();
        // All words start at zero, so a slot turns invalid only through a word the test writes.
        std::memset(static_cast<void*>(m_1a.get()), 0, sizeof(NxFrameRaw::NxFrameRaw1a));
        m_processor = std::make_unique<NxProcessorAlarmValid>(&root, &live);
    }
    void TearDown() override
    {
        // Destroyed before the base tears down, because the processor was given raw pointers to
        // root and live.
        m_processor.reset();
        DisplayProcessorTest::TearDown();
    }
    // With nothing published this records a failure and returns false, so an EXPECT_FALSE on the
    // result cannot pass unnoticed.
    bool valid(int slot) const
    {
        auto const* c = live.last<NxContainer::NxContAlarmValid>();
        EXPECT_TRUE(c);
        return c && c->getAlarmValid(slot);
    }
    bool feed1a()
    {
        NxAcquisition::NxFrame frame = frameOf(m_1a.get());
        return m_processor->process(frame);
    }
    static NxConf::NxAlarmParameters vrms(NxConf::Period period)
    {
        return NxAlarmTest::alarmVrms(NxConf::NxPeriod(period), NxConf::ALARM_COMPARATOR_GREATER, 250.0f);
    }

    std::unique_ptr<NxFrameRaw::NxFrameRaw1a> m_1a;
    std::unique_ptr<NxProcessorAlarmValid> m_processor;
};

// Half-cycle, 150/180-cycle and 10 s slots are judged on the 10/12-cycle frames.
TEST_F(AlarmValidTest, IncompatibleValueMakesTheSlotInvalidUntilAFrameProvesOtherwise)
{
    m_processor->setAlarmConf(0, vrms(NxConf::PERIOD_HALF_CYCLE));
    NxConf::NxAlarmParameters disabled = vrms(NxConf::PERIOD_150_180C);
    // A disabled slot is still judged: slot 1 is expected to follow the others.
    disabled.setEnable(false);
    m_processor->setAlarmConf(1, disabled);
    m_processor->setAlarmConf(2, vrms(NxConf::PERIOD_10S));
    m_processor->setAlarmConf(3, vrms(NxConf::PERIOD_10_12C));
    m_processor->startDisplay();

    // Offsets are in bytes, so +4 is the second 32-bit word. This single bad word is enough to
    // invalidate all four slots.
    putWord(m_1a.get(), NxAlarmTest::ALARM_1A_VRMS + 4, tc_c_alarmValidIncompatible); // V2
    EXPECT_TRUE(feed1a());
    for (int slot : {0, 1, 2, 3})
        EXPECT_FALSE(valid(slot)) << slot;
    EXPECT_TRUE(valid(4)) << "no measurement";
    EXPECT_TRUE(valid(39));

    // Overwrites the same word; the flags are worked out again, so the earlier invalid verdict
    // does not stick.
    putWord(m_1a.get(), NxAlarmTest::ALARM_1A_VRMS + 4, tc_c_alarmValidError);
    EXPECT_TRUE(feed1a());
    for (int slot : {0, 1, 2, 3})
        EXPECT_TRUE(valid(slot)) << "an error value leaves it valid " << slot;
    EXPECT_EQ(live.added, std::vector<NxView::NxDisp::NxDisplayId>(2, NxView::NxDisp::DISPLAY_CONF_ALARM));
}

TEST_F(AlarmValidTest, HalfCycleFramesAreTakenSilentlyAndNeverRead)
{
    NxTest::LogLines log("NxProcessorAlarmValid");
    m_processor->setAlarmConf(0, vrms(NxConf::PERIOD_HALF_CYCLE));
    m_processor->startDisplay();
    auto half = std::make_unique<NxFrameRaw::NxFrameRaw1b>();
    // Every word becomes 0xFFFFFFFF, then the loop puts the incompatible value in 20 of them, at
    // +0 to +76. Any reading of this frame would show as a publication.
    std::memset(static_cast<void*>(half.get()), 0xFF, sizeof(NxFrameRaw::NxFrameRaw1b));
    for (unsigned j = 0; j < 20; ++j)
        putWord(half.get(), NxAlarmTest::ALARM_1B_VRMS + 4 * j, tc_c_alarmValidIncompatible);
    NxAcquisition::NxFrame frame = frameOf(half.get());
    EXPECT_TRUE(m_processor->process(frame));
    EXPECT_TRUE(live.published.empty());
    EXPECT_EQ(log.count("invalid frame type"), 0);
    EXPECT_EQ(root.heldBuffers(), 0);

    auto* other = std::calloc(64, 1);
    // The block comes from calloc, so the deleter passed along calls free.
    NxAcquisition::NxFrame refused(NxFrameRaw::FRAME_3, other, [](void* p) { std::free(p); });
    EXPECT_FALSE(m_processor->process(refused));
    EXPECT_EQ(log.count("invalid frame type got Frame3 expected Frame0x"), 1);
}

TEST_F(AlarmValidTest, NothingIsComputedWhileTheDisplayIsOff)
{
    m_processor->setAlarmConf(0, vrms(NxConf::PERIOD_10_12C));
    putWord(m_1a.get(), NxAlarmTest::ALARM_1A_VRMS, tc_c_alarmValidIncompatible);
    EXPECT_TRUE(feed1a());
    EXPECT_TRUE(live.published.empty());
    m_processor->startDisplay();
    std::memset(static_cast<void*>(m_1a.get()), 0, sizeof(NxFrameRaw::NxFrameRaw1a));
    auto frame2 = std::make_unique<NxFrameRaw::NxFrameRaw2>();
    std::memset(static_cast<void*>(frame2.get()), 0, sizeof(NxFrameRaw::NxFrameRaw2));
    NxAcquisition::NxFrame f2 = frameOf(frame2.get());
    // This frame triggers a publication without judging slot 0, which exposes any verdict left
    // over from before startDisplay.
    EXPECT_TRUE(m_processor->process(f2));
    EXPECT_TRUE(valid(0)) << "the off-display frame changed nothing; a 200 ms frame does not read it";
    EXPECT_EQ(root.heldBuffers(), 0);
}

// The settings are read at construction: a configured slot is loaded from them.
TEST_F(AlarmValidTest, ConfiguredSlotsAreLoadedAtConstruction)
{
    // The fixture's processor was built before the setting below existed, so a new one is needed
    // to load it.
    m_processor.reset();
    {
        // The scope releases the configuration handle before the new processor's constructor reads
        // the same configuration.
        auto configuration = Nx::NxLocatorMt<NxConf::NxConfiguration>::get();
        NxConf::NxAlarmParameters p = vrms(NxConf::PERIOD_10_12C);
        p.setEnable(false);
        ASSERT_EQ(configuration->alarm(false)->setAlarmParameters(5, p), 0);
    }
    m_processor = std::make_unique<NxProcessorAlarmValid>(&root, &live);
    m_processor->startDisplay();
    putWord(m_1a.get(), NxAlarmTest::ALARM_1A_VRMS + 8, tc_c_alarmValidIncompatible);
    EXPECT_TRUE(feed1a());
    EXPECT_FALSE(valid(5));
    EXPECT_TRUE(valid(0));
}

} // namespace NxProcessorAlarmValidTestCases
