/*
 * Feeds hand-filled raw frames to the processors that keep running maxima and minima and checks
 * the records they push. A processor folds its frame type into extremes held in its own record and
 * pushes a handle to that record, so a reference taken after the first push shows later results
 * too. An invalid mark sticks in an rms or peak extreme until a reset, and the separate resets
 * restart different groups of values with the next frame. The root counts one use and one release
 * per processed frame, refused ones included.
 */
#include "Acquisition/FrameSom/nxframesom.h"
#include "Acquisition/FrameSom/nxprocessorfrom1012c.h"
#include "Acquisition/FrameSom/nxprocessorfrom150180c.h"
#include "Acquisition/FrameSom/nxprocessorfrom3s.h"
#include "Acquisition/FrameSom/nxprocessorfromhalfcycle.h"
#include "Common/nxlocator.h"
#include "Configuration/nxconfiguration.h"
#include "FrameRaw/nxframeraw1a.h"
#include "FrameRaw/nxframeraw1b.h"
#include "FrameRaw/nxframeraw3.h"
#include "FrameRaw/nxframeraw4.h"
#include "nxtestlog.h"

#include <gtest/gtest.h>

#include <cstring>
#include <memory>
#include <vector>

namespace NxAggregationTestCases {

using namespace NxAcquisition;
using NxFrameRaw::NxFrameType;

// Both marks below are NaNs as floats, so they compare unequal to everything; checks on them go
// through the bits.
uint32_t bitsOf(float value)
{
    uint32_t bits;
    std::memcpy(&bits, &value, sizeof bits);
    return bits;
}

float fromBits(uint32_t bits)
{
    float v;
    std::memcpy(&v, &bits, sizeof v);
    return v;
}

const uint32_t tc_c_aggError = 0xFFFFFFFFu;
const uint32_t tc_c_aggIncompatible = 0xFFFFFFFEu;

// The holder of the buffers, counting the reports.
class CountingRoot : public NxProcessorSrcBase {
public:
    // Counts reports, so a test can show that a frame taken is given back on the refusal path as
    // well.
    void useFrame(NxFrame&) override { ++uses; }
    void unuseFrame(NxFrame&) override { ++releases; }
    int uses = 0;
    int releases = 0;
};

// Keeps the pushed frames as the display processors and the snapshot store would.
class KeepingSink : public NxProcessorSinkBase {
public:
    KeepingSink() : NxProcessorSinkBase(nullptr) {}
    bool process(NxFrame& frame) override
    {
        auto& som = static_cast<NxFrameSom&>(frame);
        kept.push_back(som);
        return true;
    }
    // T must match the record kind of the last handle, and something must have been pushed. The
    // reference points into the processor's own record, not into kept, so it survives further
    // pushes and changes with them.
    template <typename T> T const& record() const { return kept.back().convertSomTo<T>(); }
    std::vector<NxFrameSom> kept;
};

template <typename Raw> std::unique_ptr<Raw> rawFrame()
{
    return std::make_unique<Raw>();
}

// Takes the type from Raw and does not own the data, so the raw frame must outlive the handle. The
// handle points at that data, so tests change raw in place and process the same handle again.
template <typename Raw> NxFrame frameOf(Raw* raw)
{
    return NxFrame(Raw::FRAME_TYPE, raw, &NxFrame::nofree);
}

class NxAggregationTest : public ::testing::Test {
protected:
    void SetUp() override
    {
        // Has to be in place before a processor is built, since the nominal frequency is taken
        // from it.
        Nx::NxLocatorMt<NxConf::NxConfiguration>::provide(std::make_unique<NxConf::NxConfiguration>());
    }
    void TearDown() override { Nx::NxLocatorMt<NxConf::NxConfiguration>::provide(nullptr); }

    template <typename Processor> std::unique_ptr<Processor> linked(NxFrameType type)
    {
        auto p = std::make_unique<Processor>(&root);
        p->link(type, sink);
        return p;
    }

    CountingRoot root;
    KeepingSink sink;
};

TEST(NxHarmonicRatioTest, MarkersZeroReferenceAndPercent)
{
    struct Case {
        const char* what;
        uint32_t harm;
        uint32_t reference;
        uint32_t ratio;
    } const cases[] = {
        {"percent of the reference", bitsOf(5.0f), bitsOf(200.0f), bitsOf(5.0f / 200.0f * 100.0f)},
        {"fundamental of itself", bitsOf(230.0f), bitsOf(230.0f), bitsOf(100.0f)},
        {"reference 0", bitsOf(5.0f), bitsOf(0.0f), bitsOf(0.0f)},
        {"incompatible harmonic", tc_c_aggIncompatible, bitsOf(200.0f), tc_c_aggIncompatible},
        {"error harmonic before an incompatible reference", tc_c_aggError, tc_c_aggIncompatible, tc_c_aggError},
        {"invalid reference", bitsOf(5.0f), tc_c_aggError, tc_c_aggError},
        {"incompatible reference", bitsOf(5.0f), tc_c_aggIncompatible, tc_c_aggIncompatible},
    };
    // The harmonic's mark wins over the reference's, and a zero reference gives 0 rather than
    // infinity. An ordinary case is 5 / 200 * 100 = 2.5.
    for (auto const& c : cases)
        EXPECT_EQ(bitsOf(NxProcessorFromCycle::harmonicRatio(fromBits(c.harm), fromBits(c.reference))), c.ratio)
            << c.what;
}

TEST_F(NxAggregationTest, BaseProcessUsesAndReleasesAndPushesNothing)
{
    NxProcessorFromCycle base(&root);
    base.link(NxFrameRaw::FRAME_1A, sink);
    auto raw = rawFrame<NxFrameRaw::NxFrameRaw1a>();
    NxFrame frame = frameOf(raw.get());
    EXPECT_TRUE(base.process(frame));
    EXPECT_TRUE(sink.kept.empty());
    EXPECT_EQ(root.uses, 1);
    EXPECT_EQ(root.releases, 1);
}

TEST_F(NxAggregationTest, NominalFrequencyGivesTheHalfCycleCount)
{
    NxProcessorFromCycle base(&root);
    EXPECT_EQ(base.nominalFreq().value(), NxConf::NOMINAL_FREQ_50HZ);
    Nx::NxLocatorMt<NxConf::NxConfiguration>::get()->nominal(false)->setNominalFreq(
        NxConf::NxNominalFreq(NxConf::NOMINAL_FREQ_60HZ));
    NxProcessorFromCycle at60(&root);
    EXPECT_EQ(at60.nominalFreq().value(), NxConf::NOMINAL_FREQ_60HZ);
}

// Entries 20 to 23 of the half-cycle arrays only count at 60 Hz.
TEST_F(NxAggregationTest, HalfCyclesUsedFollowTheNominalFrequency)
{
    auto p = linked<NxProcessorFromHalfCycle>(NxFrameRaw::FRAME_1B);
    auto raw = rawFrame<NxFrameRaw::NxFrameRaw1b>();
    for (unsigned i = 0; i < 24; ++i) {
        // Moves the last four entries far outside the rest, so an extreme tells whether they were
        // counted. Arms.L1 runs 100 to 119, then 1120 to 1123: the maximum is 119 over 20 entries
        // and 1123 over 24.
        const float late = i >= 20 ? 1000.0f : 0.0f;
        raw->Arms.L1[i] = 100.0f + float(i) + late;
        raw->Urms.L2[i] = 400.0f - float(i) - late;
        raw->VpkPlus.N[i] = 2.0f + float(i) + late;
        raw->ApkMinus.L3[i] = -2.0f - float(i) - late;
    }
    NxFrame frame = frameOf(raw.get());

    ASSERT_TRUE(p->process(frame));
    ASSERT_EQ(sink.kept.size(), 1u);
    auto const* rec = &sink.record<NxFrameValuesFromHalfCycles>();
    EXPECT_EQ(rec->rmsMax.A.L1, 119.0f);
    EXPECT_EQ(rec->rmsMin.A.L1, 100.0f);
    EXPECT_EQ(rec->rmsMin.U.L2, 381.0f);
    EXPECT_EQ(rec->peakPlusMax.V.N, 21.0f);
    EXPECT_EQ(rec->peakMinusMin.A.L3, -21.0f);
    // Positive-peak blocks only enter the maximum, negative-peak blocks only the minimum.
    EXPECT_EQ(bitsOf(rec->peakPlusMax.A.L3), tc_c_aggError);

    // Applies to a running processor from its next frame, so the same raw data now yields other
    // extremes. For Urms.L2 the minimum goes from 400 - 19 = 381 to 400 - 23 - 1000 = -623.
    p->setNominalFreq(NxConf::NxNominalFreq(NxConf::NOMINAL_FREQ_60HZ));
    ASSERT_TRUE(p->process(frame));
    rec = &sink.record<NxFrameValuesFromHalfCycles>();
    EXPECT_EQ(rec->rmsMax.A.L1, 1123.0f);
    EXPECT_EQ(rec->rmsMin.U.L2, 400.0f - 23.0f - 1000.0f);
    EXPECT_EQ(rec->peakMinusMin.A.L3, -1025.0f);
    EXPECT_EQ(root.uses, 2);
    EXPECT_EQ(root.releases, 2);
}

TEST_F(NxAggregationTest, HalfCycleExtremesKeepAMarkerUntilRequest13)
{
    auto p = linked<NxProcessorFromHalfCycle>(NxFrameRaw::FRAME_1B);
    auto raw = rawFrame<NxFrameRaw::NxFrameRaw1b>();
    auto setRms = [&](float value) {
        for (unsigned i = 0; i < 24; ++i) {
            raw->Arms.L1[i] = value;
            raw->Vrms.L1[i] = value;
        }
    };
    setRms(10.0f);
    raw->UtcEnd = Nx::NxTimeSpec(100, 5);
    raw->header.Flag[3] = 0x40;
    NxFrame frame = frameOf(raw.get());
    ASSERT_TRUE(p->process(frame));
    auto const& rec = sink.record<NxFrameValuesFromHalfCycles>();
    // AN is never filled: the marker stays.
    EXPECT_EQ(bitsOf(rec.rmsMax.A.N), tc_c_aggError);
    EXPECT_EQ(rec.header.Flag[3], 0x40u);
    EXPECT_EQ(rec.UtcEnd.seconds, 100u);

    // One marked half-cycle among those in use is enough to mark the channel's minimum and
    // maximum.
    raw->Arms.L1[5] = fromBits(tc_c_aggIncompatible);
    ASSERT_TRUE(p->process(frame));
    EXPECT_EQ(bitsOf(rec.rmsMin.A.L1), tc_c_aggIncompatible);
    // Good values do not lift the mark from A.L1, while V.L1 goes on folding: 10 and 50 give a
    // minimum of 10 and a maximum of 50.
    setRms(50.0f);
    ASSERT_TRUE(p->process(frame));
    EXPECT_EQ(bitsOf(rec.rmsMax.A.L1), tc_c_aggIncompatible);
    EXPECT_EQ(rec.rmsMax.V.L1, 50.0f);
    EXPECT_EQ(rec.rmsMin.V.L1, 10.0f);

    // Request 13: the next frame alone.
    p->setResetRmsPeak();
    // 30 lies between the old extremes 10 and 50, so both can read 30 only if the history was
    // dropped.
    setRms(30.0f);
    ASSERT_TRUE(p->process(frame));
    EXPECT_EQ(rec.rmsMin.A.L1, 30.0f);
    EXPECT_EQ(rec.rmsMax.V.L1, 30.0f);
    EXPECT_EQ(rec.rmsMin.V.L1, 30.0f);
}

TEST_F(NxAggregationTest, OtherFrameTypesAreRefusedAndLogged)
{
    NxTest::LogLines halfLog("NxProcessorFromHalfCycle");
    NxTest::LogLines cycleLog("NxProcessorFrom150180C");
    NxTest::LogLines secondsLog("NxProcessorFrom3s");
    // Linking a sink for FRAME_1A does not make these processors accept that type; process()
    // checks the frame itself.
    auto half = linked<NxProcessorFromHalfCycle>(NxFrameRaw::FRAME_1A);
    auto cycles = linked<NxProcessorFrom150180C>(NxFrameRaw::FRAME_1A);
    auto seconds = linked<NxProcessorFrom3S>(NxFrameRaw::FRAME_1A);
    auto raw = rawFrame<NxFrameRaw::NxFrameRaw1a>();
    NxFrame frame = frameOf(raw.get());

    EXPECT_FALSE(half->process(frame));
    EXPECT_FALSE(cycles->process(frame));
    EXPECT_FALSE(seconds->process(frame));
    EXPECT_TRUE(sink.kept.empty());
    EXPECT_EQ(halfLog.count("invalid frame type got Frame1a expected Frame0x"), 1);
    EXPECT_EQ(cycleLog.count("invalid frame type got Frame1a expected Frame0x"), 1);
    EXPECT_EQ(secondsLog.count("invalid frame type got Frame1a expected Frame0x"), 1);
    EXPECT_EQ(root.uses, 3);
    EXPECT_EQ(root.releases, 3);
}

// A Frame1a with a fundamental, one harmonic, signalling voltages and one spectrum bin.
void fillCycleValues(NxFrameRaw::NxFrameCycleBlock& v, float harm3, float msv, float bin)
{
    // This value is the reference for ratio, and h.V.L1[1] the one for ratioFun: harm3 = 10 gives
    // 10 / 200 = 5 % in the first and 10 / 100 = 10 % in the second.
    v.hrms.V.L1 = 200.0f;
    v.h.V.L1[1] = 100.0f;
    v.h.V.L1[3] = harm3;
    v.ih.V.L1[0] = 2.0f;
    v.UMSV1.L2 = msv;
    v.VMSV2.N = msv + 1.0f;
    v.UBIN.L3[7] = bin;
    v.VBIN.L1[0] = bin + 1.0f;
}

TEST_F(NxAggregationTest, FirstFrame1aStartsEveryExtremeFromItself)
{
    auto p = linked<NxProcessorFrom1012C>(NxFrameRaw::FRAME_1A);
    auto raw = rawFrame<NxFrameRaw::NxFrameRaw1a>();
    fillCycleValues(raw->values, 10.0f, 3.0f, 7.0f);
    raw->UtcEnd = Nx::NxTimeSpec(42, 0);
    NxFrame frame = frameOf(raw.get());
    ASSERT_TRUE(p->process(frame));
    auto const& rec = sink.record<NxFrameValuesFrom1012Cycles>().values;
    // The same voltage channel is row 7 in ratio but row 6 in ratioFun.
    const unsigned v1 = 7;
    EXPECT_FLOAT_EQ(rec.ratio.harm[v1][3], 5.0f);
    EXPECT_FLOAT_EQ(rec.ratio.interHarm[v1][0], 1.0f);
    EXPECT_FLOAT_EQ(rec.ratioFun.harm[6][1], 100.0f);
    EXPECT_FLOAT_EQ(rec.ratioFun.harm[6][3], 10.0f);
    // With one frame folded, current, maximum and minimum must agree bit for bit; memcmp also
    // copes with entries holding marks, which a float comparison would call unequal.
    EXPECT_EQ(std::memcmp(&rec.ratioMax, &rec.ratio, sizeof rec.ratio), 0);
    EXPECT_EQ(std::memcmp(&rec.ratioMin, &rec.ratio, sizeof rec.ratio), 0);
    EXPECT_EQ(std::memcmp(&rec.ratioFunMax, &rec.ratioFun, sizeof rec.ratioFun), 0);
    EXPECT_EQ(std::memcmp(&rec.ratioFunMin, &rec.ratioFun, sizeof rec.ratioFun), 0);
    EXPECT_EQ(rec.Ums1Max.L2, 3.0f);
    EXPECT_EQ(rec.Ums1Min.L2, 3.0f);
    EXPECT_EQ(rec.Vms2Max.N, 4.0f);
    EXPECT_EQ(rec.Vms2Min.N, 4.0f);
    EXPECT_EQ(rec.UBINMax.L3[7], 7.0f);
    EXPECT_EQ(rec.VBINMax.L1[0], 8.0f);
    EXPECT_EQ(rec.UtcEnd.seconds, 42u);
}

TEST_F(NxAggregationTest, Request15RestartsSignallingAndSpectraOnly)
{
    auto p = linked<NxProcessorFrom1012C>(NxFrameRaw::FRAME_1A);
    auto raw = rawFrame<NxFrameRaw::NxFrameRaw1a>();
    NxFrame frame = frameOf(raw.get());
    fillCycleValues(raw->values, 10.0f, 3.0f, 9.0f);
    ASSERT_TRUE(p->process(frame));
    fillCycleValues(raw->values, 30.0f, 5.0f, 7.0f);
    ASSERT_TRUE(p->process(frame));
    auto const& rec = sink.record<NxFrameValuesFrom1012Cycles>().values;
    EXPECT_FLOAT_EQ(rec.ratioMax.harm[7][3], 15.0f);
    EXPECT_FLOAT_EQ(rec.ratioMin.harm[7][3], 5.0f);
    EXPECT_EQ(rec.Ums1Max.L2, 5.0f);
    EXPECT_EQ(rec.Ums1Min.L2, 3.0f);
    EXPECT_EQ(rec.UBINMax.L3[7], 9.0f);

    p->setResetHarmMsv();
    // A third harmonic of 20 gives a ratio of 10, inside the old limits 5 and 15, which must stay.
    // The signalling value 4 lies inside 3 to 5 and the bin 2 is below 9, so reading them back as
    // extremes proves that those two groups restarted.
    fillCycleValues(raw->values, 20.0f, 4.0f, 2.0f);
    ASSERT_TRUE(p->process(frame));
    EXPECT_FLOAT_EQ(rec.ratio.harm[7][3], 10.0f);
    EXPECT_FLOAT_EQ(rec.ratioMax.harm[7][3], 15.0f);
    EXPECT_FLOAT_EQ(rec.ratioMin.harm[7][3], 5.0f);
    EXPECT_EQ(rec.Ums1Max.L2, 4.0f);
    EXPECT_EQ(rec.Ums1Min.L2, 4.0f);
    EXPECT_EQ(rec.UBINMax.L3[7], 2.0f);
    EXPECT_EQ(rec.VBINMax.L1[0], 3.0f);
}

TEST_F(NxAggregationTest, Request14RestartsRatiosAndSpectraIncludeThatFrame)
{
    auto p = linked<NxProcessorFrom1012C>(NxFrameRaw::FRAME_1A);
    auto raw = rawFrame<NxFrameRaw::NxFrameRaw1a>();
    NxFrame frame = frameOf(raw.get());
    fillCycleValues(raw->values, 10.0f, 3.0f, 5.0f);
    ASSERT_TRUE(p->process(frame));
    fillCycleValues(raw->values, 30.0f, 5.0f, 6.0f);
    ASSERT_TRUE(p->process(frame));

    p->setResetHarm();
    // The ratio limits 5 and 15 collapse onto 10. The signalling value 1 stretches the kept range
    // of 3 to 5 down to 1, and the bin 8 is above the earlier 5 and 6, so it shows that this frame
    // entered the maximum.
    fillCycleValues(raw->values, 20.0f, 1.0f, 8.0f);
    ASSERT_TRUE(p->process(frame));
    auto const& rec = sink.record<NxFrameValuesFrom1012Cycles>().values;
    EXPECT_FLOAT_EQ(rec.ratioMax.harm[7][3], 10.0f);
    EXPECT_FLOAT_EQ(rec.ratioMin.harm[7][3], 10.0f);
    EXPECT_FLOAT_EQ(rec.ratioFunMax.harm[6][3], 20.0f);
    EXPECT_EQ(rec.UBINMax.L3[7], 8.0f);
    EXPECT_EQ(rec.VBINMax.L1[0], 9.0f);
    // The signalling extremes keep their history.
    EXPECT_EQ(rec.Ums1Max.L2, 5.0f);
    EXPECT_EQ(rec.Ums1Min.L2, 1.0f);
}

// Frame3's own offsets: its signalling block sits 32 bytes further than Frame1a's.
TEST_F(NxAggregationTest, Frame3FoldsItsOwnSignallingAndPeaks)
{
    auto p = linked<NxProcessorFrom150180C>(NxFrameRaw::FRAME_3);
    auto raw = rawFrame<NxFrameRaw::NxFrameRaw3>();
    NxFrame frame = frameOf(raw.get());
    // The same fill goes through Frame3's nested block, so the expected ratios are those of a
    // Frame1a: 5, then 15.
    fillCycleValues(raw->block.values, 10.0f, 3.0f, 5.0f);
    raw->block.rmsPeak.pkMinus.V.N = -4.0f;
    raw->block.rmsPeak.pkPlus.A.L1 = 4.0f;
    ASSERT_TRUE(p->process(frame));
    fillCycleValues(raw->block.values, 30.0f, 6.0f, 6.0f);
    // From here the minimum carries the mark, and the later -1 does not replace it until
    // setResetRmsPeak().
    raw->block.rmsPeak.pkMinus.V.N = fromBits(tc_c_aggIncompatible);
    raw->block.rmsPeak.pkPlus.A.L1 = 9.0f;
    ASSERT_TRUE(p->process(frame));
    auto const& rec = sink.record<NxFrameValuesFrom150180Cycles>();
    EXPECT_EQ(rec.values.Ums1Max.L2, 6.0f);
    EXPECT_EQ(rec.values.Ums1Min.L2, 3.0f);
    EXPECT_EQ(rec.values.Vms2Max.N, 7.0f);
    EXPECT_FLOAT_EQ(rec.values.ratioMax.harm[7][3], 15.0f);
    EXPECT_EQ(rec.peakPlusMax.A.L1, 9.0f);
    EXPECT_EQ(bitsOf(rec.peakMinusMin.V.N), tc_c_aggIncompatible);

    raw->block.rmsPeak.pkMinus.V.N = -1.0f;
    ASSERT_TRUE(p->process(frame));
    EXPECT_EQ(bitsOf(rec.peakMinusMin.V.N), tc_c_aggIncompatible);
    p->setResetRmsPeak();
    ASSERT_TRUE(p->process(frame));
    EXPECT_EQ(rec.peakMinusMin.V.N, -1.0f);
    // Resetting the peaks leaves the ratio history alone: the 5 % from the first frame is still
    // the minimum.
    EXPECT_FLOAT_EQ(rec.values.ratioMin.harm[7][3], 5.0f);
}

TEST_F(NxAggregationTest, ThreeSecondSpectraHeldWithP2NFirst)
{
    auto p = linked<NxProcessorFrom3S>(NxFrameRaw::FRAME_4);
    auto raw = rawFrame<NxFrameRaw::NxFrameRaw4>();
    NxFrame frame = frameOf(raw.get());
    // UBIN feeds P2PMax and VBIN feeds P2NMax. In the second frame one falls and the other rises,
    // so a mix-up of the two would show: 8 comes from VBIN, 3 from UBIN.
    raw->UBIN.L1[751] = 3.0f;
    raw->VBIN.L1[751] = 5.0f;
    ASSERT_TRUE(p->process(frame));
    raw->UBIN.L1[751] = 1.0f;
    raw->VBIN.L1[751] = 8.0f;
    ASSERT_TRUE(p->process(frame));
    auto const& rec = sink.record<NxFrameValuesFrom3Seconds>();
    EXPECT_EQ(rec.P2NMax.L1[751], 8.0f);
    EXPECT_EQ(rec.P2PMax.L1[751], 3.0f);
    // No request restarts the 3 s maxima but a whole reset.
    p->setReset();
    // The bin still holds 1, below the old maximum of 3, so reading 1 proves that the history is
    // gone.
    ASSERT_TRUE(p->process(frame));
    EXPECT_EQ(rec.P2PMax.L1[751], 1.0f);
}

} // namespace NxAggregationTestCases
