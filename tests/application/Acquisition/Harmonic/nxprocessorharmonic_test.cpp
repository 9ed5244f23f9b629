/*
 * Checks that the harmonic processor copies each measured quantity from the right byte of an
 * aggregated frame to the right channel of the published container. The fixture writes distinct
 * floats at literal offsets into a raw frame and its aggregated record, hands the frame to
 * process, and reads the newest container back from live. Mode, display state and flagging are set
 * on the processor beforehand and decide whether a container comes out and what its flags hold.
 * Buffers held by root are expected to be back at zero after accepted and refused frames alike.
 */
#include "Acquisition/FrameSom/nxframevaluesfromcycles.h"
#include "Acquisition/Harmonic/nxprocessorharmonic.h"
#include "Container/Harmonic/nxcontharmonic.h"
#include "FrameRaw/nxframeraw1a.h"
#include "FrameRaw/nxframeraw1b.h"
#include "FrameRaw/nxframeraw3.h"
#include "nxdisplaytestsupport.h"
#include "nxtestlog.h"

#include <gtest/gtest.h>

#include <memory>

namespace NxProcessorHarmonicTestCases {

using namespace NxAcquisition;
using namespace NxDisplayTest;
using NxContainer::ChannelIndex;

// Channel of block element k, written out rather than taken from the code under test.
const int tc_c_harmTestAuv[11] = {1, 4, 7, 10, 2, 5, 8, 0, 3, 6, 9};
// The eleven-element order with channels 10 and 9 left out, for blocks without an AN or VN row.
// Later elements move up: channel 0 is element 7 above but element 6 here, so the tables are not
// interchangeable.
const int tc_c_harmTestNine[9] = {1, 4, 7, 2, 5, 8, 0, 3, 6};

// Byte offsets of one mode's sources: in the raw frame, then in the aggregated record.
struct HarmonicOffsets {
    NxConf::RealTimeDisp mode;
    unsigned time, hrms, thdf, thdr, distortion, harm, interHarm, dephas;
    unsigned ratio, ratioMax, ratioMin, ratioFun, ratioFunMax, ratioFunMin;
};

// The offsets can be cross-checked by block size: harm at 528 plus 11 rows of 512 bytes gives hrms
// at 6160, and 11 floats more give interHarm at 6204. Between the modes the raw offsets move by 32
// bytes and the record offsets by 88.
const HarmonicOffsets tc_c_harmonicModes[] = {
    {NxConf::REAL_TIME_DISP_10_12C_200MS, 32592, 6160, 440, 484, 404, 528, 6204, 11792, 80, 20480, 31700, 11300, 42920,
     52100},
    {NxConf::REAL_TIME_DISP_150_180C_3S, 32624, 6192, 472, 516, 436, 560, 6236, 11824, 168, 20568, 31788, 11388,
     43008, 52188},
};

class NxProcessorHarmonicTest : public DisplayProcessorTest {
protected:
    void SetUp() override
    {
        // GoogleTest calls just this override, so the base set-up has to be invoked by hand.
        DisplayProcessorTest::SetUp();
        processor = std::make_unique<NxProcessorHarmonic>(&root, &live);
        processor->setFlaggingStatus(true);
    }

    // The aggregated frame of the mode, every source at its offset with distinct values.
    NxFrameSom filledFrame(HarmonicOffsets const& o)
    {
        void* raw;
        void* values;
        NxFrameSom frame = o.mode == NxConf::REAL_TIME_DISP_10_12C_200MS ? somOf(values1012.get(), raw1a.get())
                                                                         : somOf(values150180.get(), raw3.get());
        raw = frame.data();
        values = frame.som();
        putTime(raw, o.time, Nx::NxTimeSpec(1000, 200));
        putSeries(raw, o.hrms, 11, 100);
        putSeries(raw, o.thdf, 9, 200);
        putSeries(raw, o.thdr, 11, 300);
        putSeries(raw, o.distortion, 9, 400);
        // A harmonic row is 128 floats (512 bytes), an interharmonic row 127 floats (508 bytes).
        // Rows are numbered by element, not by channel: VN is channel 9 but row 10.
        putFloat(raw, o.harm + 0 * 512 + 3 * 4, 1.5f);         // A1 rank 3
        putFloat(raw, o.harm + 10 * 512 + 127 * 4, 2.5f);      // VN rank 127
        putFloat(raw, o.interHarm + 7 * 508 + 5 * 4, 3.5f);    // V1 group 5
        // These rows hold 62 floats (248 bytes) and start at rank 2, so rank 63 sits at index 61.
        putFloat(raw, o.dephas + 0 * 248, 4.5f);               // A1 rank 2
        putFloat(raw, o.dephas + 8 * 248 + 61 * 4, 5.5f);      // V3 rank 63
        putFloat(values, o.ratio + (4 * 128 + 2) * 4, 6.5f);   // U1 rank 2
        putFloat(values, o.ratioMax + (9 * 128 + 7) * 4, 7.5f); // V3 rank 7
        // All harmonic rows precede the interharmonic ones, which therefore start at float 11 *
        // 128 = 1408. AN is row 3, so its group 1 is float 1408 + 381 + 1 = 1790.
        putFloat(values, o.ratioMin + (1408 + 3 * 127 + 1) * 4, 8.5f); // AN group 1
        putFloat(values, o.ratioFun + (6 * 128 + 3) * 4, 9.5f);        // V1 rank 3
        // The ratioFun blocks follow the nine-channel order: interharmonic rows start at 9 * 128 =
        // 1152, and V3 is row 8 rather than row 9.
        putFloat(values, o.ratioFunMax + (1152 + 2 * 127) * 4, 10.5f); // A3 group 0
        putFloat(values, o.ratioFunMin + (8 * 128 + 127) * 4, 11.5f);  // V3 rank 127
        putFlags(values, 0x10000u);
        putFlags(raw, 0x40u); // the raw frame's own flags are not the ones shown
        return frame;
    }

    // Null both when nothing was published and when the newest container is of another type. The
    // object stays owned by live.published, so the pointer must not be used after that list is
    // cleared.
    NxContainer::NxContHarmonic* lastPublished()
    {
        return live.published.empty() ? nullptr
                                      : dynamic_cast<NxContainer::NxContHarmonic*>(live.published.back().get());
    }

    std::unique_ptr<NxFrameRaw::NxFrameRaw1a> raw1a = std::make_unique<NxFrameRaw::NxFrameRaw1a>();
    std::unique_ptr<NxFrameRaw::NxFrameRaw3> raw3 = std::make_unique<NxFrameRaw::NxFrameRaw3>();
    std::unique_ptr<NxFrameValuesFrom1012Cycles> values1012 = std::make_unique<NxFrameValuesFrom1012Cycles>();
    std::unique_ptr<NxFrameValuesFrom150180Cycles> values150180 = std::make_unique<NxFrameValuesFrom150180Cycles>();
    // Declared last, so it is destroyed before the raw frames and records above.
    std::unique_ptr<NxProcessorHarmonic> processor;
};

TEST_F(NxProcessorHarmonicTest, EachModeFillsEveryQuantityFromItsOwnAggregate)
{
    for (HarmonicOffsets const& o : tc_c_harmonicModes) {
        SCOPED_TRACE(int(o.mode));
        // One processor serves both rounds; without this the second round would count two
        // containers.
        live.published.clear();
        processor->setRealTimeDisp(o.mode);
        processor->startDisplay();
        NxFrameSom frame = filledFrame(o);
        ASSERT_TRUE(processor->process(frame));
        ASSERT_EQ(live.published.size(), 1u);
        NxContainer::NxContHarmonic* c = lastPublished();
        ASSERT_NE(c, nullptr);
        EXPECT_EQ(c->getTimestamp(), Nx::NxTimeSpec(1000, 200));
        // For k = 4 the value written as element 4 must appear at channel 2, as 104 and 304. The
        // flags are expected by channel number directly, without the table.
        for (int k = 0; k < 11; ++k) {
            EXPECT_EQ(c->hrms(ChannelIndex(tc_c_harmTestAuv[k])), 100.0f + float(k)) << k;
            EXPECT_EQ(c->thdr(ChannelIndex(tc_c_harmTestAuv[k])), 300.0f + float(k)) << k;
            EXPECT_EQ(c->flag(ChannelIndex(k)), k) << k;
        }
        for (int k = 0; k < 9; ++k) {
            EXPECT_EQ(c->thdf(ChannelIndex(tc_c_harmTestNine[k])), 200.0f + float(k)) << k;
            EXPECT_EQ(c->distortion(ChannelIndex(tc_c_harmTestNine[k])), 400.0f + float(k)) << k;
        }
        EXPECT_EQ(c->harmonics(NxContainer::A1)->values[3], 1.5f);
        EXPECT_EQ(c->harmonics(NxContainer::VN)->values[127], 2.5f);
        EXPECT_EQ(c->interHarmonics(NxContainer::V1)->values[5], 3.5f);
        EXPECT_EQ(c->harmonics(NxContainer::A1)->dephas[2], 4.5f);
        EXPECT_EQ(c->harmonics(NxContainer::V3)->dephas[63], 5.5f);
        EXPECT_EQ(c->harmonics(NxContainer::U1)->ratio[2], 6.5f);
        EXPECT_EQ(c->harmonics(NxContainer::V3)->ratioMax[7], 7.5f);
        EXPECT_EQ(c->interHarmonics(NxContainer::AN)->ratioMin[1], 8.5f);
        EXPECT_EQ(c->harmonics(NxContainer::V1)->ratioFun[3], 9.5f);
        EXPECT_EQ(c->interHarmonics(NxContainer::A3)->ratioFunMax[0], 10.5f);
        EXPECT_EQ(c->harmonics(NxContainer::V3)->ratioFunMin[127], 11.5f);
        EXPECT_EQ(root.heldBuffers(), 0);
    }
}

TEST_F(NxProcessorHarmonicTest, OtherModeIsAcceptedWithoutPublication)
{
    processor->setRealTimeDisp(NxConf::REAL_TIME_DISP_150_180C_3S);
    processor->startDisplay();
    NxFrameSom cycles1012 = filledFrame(tc_c_harmonicModes[0]);
    // True means that the type is accepted; the empty list below shows that the frame was not
    // displayed.
    EXPECT_TRUE(processor->process(cycles1012));
    EXPECT_TRUE(live.published.empty());
    NxFrameSom cycles150180 = filledFrame(tc_c_harmonicModes[1]);
    EXPECT_TRUE(processor->process(cycles150180));
    EXPECT_EQ(live.published.size(), 1u);
    EXPECT_EQ(root.heldBuffers(), 0);
}

TEST_F(NxProcessorHarmonicTest, StoppedTouchesNoContainer)
{
    processor->setRealTimeDisp(NxConf::REAL_TIME_DISP_10_12C_200MS);
    // The mode is set but startDisplay is left out, so a matching frame must still be accepted
    // without a container being added.
    NxFrameSom frame = filledFrame(tc_c_harmonicModes[0]);
    EXPECT_TRUE(processor->process(frame));
    EXPECT_TRUE(live.added.empty());
    EXPECT_TRUE(live.published.empty());
    EXPECT_EQ(root.heldBuffers(), 0);
}

TEST_F(NxProcessorHarmonicTest, FlaggingOffClearsEveryFlagWord)
{
    processor->setFlaggingStatus(false);
    processor->setRealTimeDisp(NxConf::REAL_TIME_DISP_10_12C_200MS);
    processor->startDisplay();
    NxFrameSom frame = filledFrame(tc_c_harmonicModes[0]);
    ASSERT_TRUE(processor->process(frame));
    NxContainer::NxContHarmonic* c = lastPublished();
    ASSERT_NE(c, nullptr);
    // Channel 0 reads 0 with flagging on as well, so channels 1 to 10 are the ones that show the
    // difference.
    for (int i = 0; i < 11; ++i)
        EXPECT_EQ(c->flag(ChannelIndex(i)), 0) << i;
}

TEST_F(NxProcessorHarmonicTest, UnlinkedTypeIsRefusedAndNamed)
{
    NxTest::LogLines log("NxProcessorHarmonic");
    processor->startDisplay();
    NxFrame none(NxFrameRaw::FRAME_NONE, nullptr, &NxFrame::nofree);
    EXPECT_FALSE(processor->process(none));
    EXPECT_EQ(log.count("invalid frame type got unknow Frame expected Frame0x"), 1);
    // Refusal must follow from the type alone: this frame has real data behind it, unlike the one
    // above.
    NxFrameRaw::NxFrameRaw1b half;
    NxFrame frame1b = frameOf(&half);
    EXPECT_FALSE(processor->process(frame1b));
    EXPECT_EQ(root.heldBuffers(), 0);
    EXPECT_TRUE(live.published.empty());
}

} // namespace NxProcessorHarmonicTestCases
