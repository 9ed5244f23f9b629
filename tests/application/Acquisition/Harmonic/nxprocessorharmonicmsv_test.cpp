/*
 * Checks that the processor fills a container with levels and spectra from 10/12-cycle or
 * 150/180-cycle frames, and that half-cycle frames supply the frequency from which the bin step is
 * derived. Tables of offsets and member pointers drive one write loop and one read loop, so both
 * walk the same quantities in the same order. A half-cycle frame publishes nothing itself; its
 * effect shows in the container of the next cycle frame. The mode picks which cycle frames are
 * published, and the others are accepted and released.
 */
#include "Acquisition/FrameSom/nxframevaluesfromcycles.h"
#include "Acquisition/FrameSom/nxframevaluesfromhalfcycles.h"
#include "Acquisition/Harmonic/nxprocessorharmonicmsv.h"
#include "Container/Msv/nxcontmsv.h"
#include "Container/nxnumericvalue.h"
#include "FrameRaw/nxframeraw1a.h"
#include "FrameRaw/nxframeraw1b.h"
#include "FrameRaw/nxframeraw3.h"
#include "nxdisplaytestsupport.h"
#include "nxtestlog.h"

#include <gtest/gtest.h>

#include <memory>

namespace NxProcessorHarmonicMsvTestCases {

using namespace NxAcquisition;
using namespace NxDisplayTest;
using NxContainer::ChannelIndex;
using NxContainer::NxContMsv;

// One level quantity: its setter's reader, the number of indices and where present,
// maximum and minimum lie in each mode (raw frame, record, record).
struct MsvLevel {
    const char* name;
    NxContainer::NxMS_t* (NxContMsv::*read)(ChannelIndex);
    int count;
    // Indexed by mode: 0 for 10/12 cycles, 1 for 150/180 cycles.
    unsigned present[2], maximum[2], minimum[2];
};

// Each level block is followed by the next one: Ums1 at 14528 plus 3 floats gives Vms1 at 14540,
// and 4 floats more give Ums2 at 14556. In the record, the maximum and minimum of one quantity sit
// side by side, as with 79280 and 79292.
const MsvLevel tc_c_msvLevels[] = {
    {"Ums1", &NxContMsv::ums1, 3, {14528, 14560}, {79280, 79368}, {79292, 79380}},
    {"Vms1", &NxContMsv::vms1, 4, {14540, 14572}, {79304, 79392}, {79320, 79408}},
    {"Ums2", &NxContMsv::ums2, 3, {14556, 14588}, {79336, 79424}, {79348, 79436}},
    {"Vms2", &NxContMsv::vms2, 4, {14568, 14600}, {79360, 79448}, {79376, 79464}},
};

// First spectrum of each kind in each mode: present (raw frame) and per-bin maximum (record);
// the rows of U23, U31 (V2, V3) follow at 3000 bytes.
struct MsvSpectrum {
    const char* name;
    NxContainer::NxBin_t* (NxContMsv::*read)(ChannelIndex);
    unsigned present[2], maximum[2];
};

// A spectrum is 750 floats, hence the 3000 byte step, and three of them span 9000 bytes. That
// takes Ubin at 14584 to Vbin at 23584, and the record's Vbin at 70280 to the first level maximum
// at 79280.
const MsvSpectrum tc_c_msvSpectra[] = {
    {"Ubin", &NxContMsv::ubin, {14584, 14616}, {61280, 61368}},
    {"Vbin", &NxContMsv::vbin, {23584, 23616}, {70280, 70368}},
};

// The order must match the two-element offset arrays above and the mode number given to
// cycleFrame.
const NxConf::RealTimeDisp tc_c_msvModes[2] = {NxConf::REAL_TIME_DISP_10_12C_200MS,
                                              NxConf::REAL_TIME_DISP_150_180C_3S};

class NxProcessorHarmonicMsvTest : public DisplayProcessorTest {
protected:
    void SetUp() override
    {
        DisplayProcessorTest::SetUp();
        processor = std::make_unique<NxProcessorHarmonicMsv>(&root, &live);
        processor->setFlaggingStatus(true);
    }

    NxFrameSom cycleFrame(int mode)
    {
        return mode == 0 ? somOf(values1012.get(), raw1a.get()) : somOf(values150180.get(), raw3.get());
    }
    // All calls write into the same raw1b buffer, so a new call also changes what an earlier
    // half-cycle frame points to.
    NxFrameSom halfCycleFrame(float hz)
    {
        putFloat(raw1b.get(), 368, hz);
        return somOf(valuesHalf.get(), raw1b.get());
    }
    // Gives null for an empty list or a container of another type, which the tests that expect a
    // container must rule out before reading.
    NxContMsv* lastPublished()
    {
        return live.published.empty() ? nullptr : dynamic_cast<NxContMsv*>(live.published.back().get());
    }

    std::unique_ptr<NxFrameRaw::NxFrameRaw1a> raw1a = std::make_unique<NxFrameRaw::NxFrameRaw1a>();
    std::unique_ptr<NxFrameRaw::NxFrameRaw3> raw3 = std::make_unique<NxFrameRaw::NxFrameRaw3>();
    std::unique_ptr<NxFrameRaw::NxFrameRaw1b> raw1b = std::make_unique<NxFrameRaw::NxFrameRaw1b>();
    std::unique_ptr<NxFrameValuesFrom1012Cycles> values1012 = std::make_unique<NxFrameValuesFrom1012Cycles>();
    std::unique_ptr<NxFrameValuesFrom150180Cycles> values150180 = std::make_unique<NxFrameValuesFrom150180Cycles>();
    std::unique_ptr<NxFrameValuesFromHalfCycles> valuesHalf = std::make_unique<NxFrameValuesFromHalfCycles>();
    std::unique_ptr<NxProcessorHarmonicMsv> processor;
};

TEST_F(NxProcessorHarmonicMsvTest, EachModeFillsLevelsAndSpectraAtTheirOwnIndices)
{
    for (int mode = 0; mode < 2; ++mode) {
        SCOPED_TRACE(mode);
        live.published.clear();
        processor->setRealTimeDisp(tc_c_msvModes[mode]);
        processor->startDisplay();
        NxFrameSom frame = cycleFrame(mode);
        void* raw = frame.data();
        void* values = frame.som();
        putTime(raw, mode == 0 ? 32592 : 32624, Nx::NxTimeSpec(77, 5));
        // Each quantity gets its own hundred, so a mixed-up source shows in the value: the levels
        // start at 1, 101, 201 and 301, the spectra at 401 and 501. Within a hundred, the maximum
        // is offset by 10 and the minimum by 20, so Vms1 at index 2 carries 103, 113 and 123.
        float base = 1;
        for (MsvLevel const& l : tc_c_msvLevels) {
            putSeries(raw, l.present[mode], unsigned(l.count), base);
            putSeries(values, l.maximum[mode], unsigned(l.count), base + 10);
            putSeries(values, l.minimum[mode], unsigned(l.count), base + 20);
            base += 100;
        }
        for (MsvSpectrum const& s : tc_c_msvSpectra) {
            for (unsigned i = 0; i < 3; ++i) {
                // Writing the first and the last bin (749 * 4 = 2996 bytes in) of each row catches
                // a wrong row length as well as a wrong start.
                putFloat(raw, s.present[mode] + 3000 * i, base + float(i));
                putFloat(raw, s.present[mode] + 3000 * i + 749 * 4, base + 10 + float(i));
                putFloat(values, s.maximum[mode] + 3000 * i + 749 * 4, base + 20 + float(i));
            }
            base += 100;
        }
        putFlags(values, 0x20000u);

        ASSERT_TRUE(processor->process(frame));
        NxContMsv* c = lastPublished();
        ASSERT_NE(c, nullptr);
        EXPECT_EQ(c->getTimestamp(), Nx::NxTimeSpec(77, 5));
        // Restarted so that the checks retrace the write loops; the table order and the steps of
        // 100 must stay the same in both.
        base = 1;
        for (MsvLevel const& l : tc_c_msvLevels) {
            // The container stores the VN level but answers index 3 with index 0.
            for (int i = 0; i < 3; ++i) {
                NxContainer::NxMS_t const* level = (c->*l.read)(ChannelIndex(i));
                EXPECT_EQ(level->value, base + float(i)) << l.name << i;
                EXPECT_EQ(level->max, base + 10 + float(i)) << l.name << i;
                EXPECT_EQ(level->min, base + 20 + float(i)) << l.name << i;
            }
            base += 100;
        }
        for (MsvSpectrum const& s : tc_c_msvSpectra) {
            for (int i = 0; i < 3; ++i) {
                NxContainer::NxBin_t const* bins = (c->*s.read)(ChannelIndex(i));
                EXPECT_EQ(bins->bin[0], base + float(i)) << s.name << i;
                EXPECT_EQ(bins->bin[749], base + 10 + float(i)) << s.name << i;
                EXPECT_EQ(bins->binMax[749], base + 20 + float(i)) << s.name << i;
            }
            base += 100;
        }
        // Flag words are checked by channel number for all 11 channels, although the spectra and
        // level checks cover three indices.
        for (int i = 0; i < 11; ++i)
            EXPECT_EQ(c->flag(ChannelIndex(i)), i);
        EXPECT_EQ(root.heldBuffers(), 0);
    }
}

TEST_F(NxProcessorHarmonicMsvTest, HalfCycleFrequencySetsTheBinStepOfTheNextPublication)
{
    struct Case {
        NxConf::NominalFreq nominal;
        float hz;
        // The bin step is the frequency divided by 10 at 50 Hz nominal and by 12 at 60 Hz, so both
        // exact frequencies give 5. The division is done in double and then narrowed, because the
        // result is compared bit for bit.
        float step;
    } const cases[] = {
        {NxConf::NOMINAL_FREQ_50HZ, 50.0f, 5.0f},
        {NxConf::NOMINAL_FREQ_60HZ, 60.0f, 5.0f},
        {NxConf::NOMINAL_FREQ_50HZ, 49.9f, float(double(49.9f) / 10.0)},
        {NxConf::NOMINAL_FREQ_60HZ, 59.9f, float(double(59.9f) / 12.0)},
        // An unmeasured frequency shows as unmeasured.
        {NxConf::NOMINAL_FREQ_50HZ, NxContainer::NxNumericValue(NxContainer::__qincompatible_value).getFloat(),
         NxContainer::NxNumericValue(NxContainer::__qincompatible_value).getFloat()},
    };
    processor->setRealTimeDisp(NxConf::REAL_TIME_DISP_10_12C_200MS);
    processor->startDisplay();
    for (Case const& k : cases) {
        SCOPED_TRACE(bitsOf(k.hz));
        processor->setNominalFreq(k.nominal);
        // The list is not cleared between cases, so each case counts from its own starting size.
        // The step of the previous case must be replaced, not kept.
        const size_t before = live.published.size();
        NxFrameSom half = halfCycleFrame(k.hz);
        ASSERT_TRUE(processor->process(half));
        // The half-cycle frame is only taken in here; the following 10/12-cycle frame brings the
        // container that carries the step.
        EXPECT_EQ(live.published.size(), before);
        NxFrameSom frame = cycleFrame(0);
        ASSERT_TRUE(processor->process(frame));
        ASSERT_EQ(live.published.size(), before + 1);
        // Comparing bits also proves that the unmeasured marker passes through unchanged, even
        // where a float comparison would not find it equal to itself.
        EXPECT_EQ(bitsOf(lastPublished()->binStepFrequency()), bitsOf(k.step));
    }
    EXPECT_EQ(root.heldBuffers(), 0);
}

TEST_F(NxProcessorHarmonicMsvTest, StoppedHalfCycleChangesNothing)
{
    // No startDisplay comes before this, so the frame must be accepted and its buffer released
    // without a container being added.
    NxFrameSom half = halfCycleFrame(50.0f);
    EXPECT_TRUE(processor->process(half));
    EXPECT_TRUE(live.added.empty());
    EXPECT_EQ(root.heldBuffers(), 0);
}

TEST_F(NxProcessorHarmonicMsvTest, Mode2Releases1012CycleFramesAndPublishesThe150180Ones)
{
    processor->setRealTimeDisp(NxConf::REAL_TIME_DISP_150_180C_3S);
    processor->startDisplay();
    // A frame of the mode not selected still returns true and must leave no buffer held, which the
    // final count covers for both frames.
    NxFrameSom cycles1012 = cycleFrame(0);
    EXPECT_TRUE(processor->process(cycles1012));
    EXPECT_TRUE(live.published.empty());
    NxFrameSom cycles150180 = cycleFrame(1);
    EXPECT_TRUE(processor->process(cycles150180));
    EXPECT_EQ(live.published.size(), 1u);
    EXPECT_EQ(root.heldBuffers(), 0);
}

TEST_F(NxProcessorHarmonicMsvTest, UnlinkedTypeIsLoggedWithTheFunctionAndThread)
{
    NxTest::LogLines log("NxProcessorHarmonicMsv");
    // The display has not been started, yet the type is still refused: a stopped processor accepts
    // the types it is linked to, not just anything.
    NxFrame none(NxFrameRaw::FRAME_NONE, nullptr, &NxFrame::nofree);
    EXPECT_FALSE(processor->process(none));
    // The two literals join without a space, so the logged line must have the thread ID straight
    // after the comma.
    EXPECT_EQ(log.count("func virtual bool NxAcquisition::NxProcessorHarmonicMsv::process(NxAcquisition::NxFrame&),"
                        "thread ID "),
              1);
    EXPECT_EQ(log.count(" Frame unknow Frame unexpected"), 1);
    EXPECT_EQ(root.heldBuffers(), 0);
}

} // namespace NxProcessorHarmonicMsvTestCases
