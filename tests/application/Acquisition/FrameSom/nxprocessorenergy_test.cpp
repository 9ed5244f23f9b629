/*
 * Drives NxProcessorEnergy with hand-filled raw frames and checks the energy and money counters it
 * pushes to a sink. A counting request sets the state, then frames are processed: counters stay at
 * zero in the reset state, add power times the frame's fixed duration after START, and hold still
 * during PAUSE. A reset takes effect on a frame seen in that state, so whether a test sends one
 * between RESET and START matters. Two long tests check that rounding does not build up over many
 * frames.
 */
#include "Acquisition/FrameSom/nxprocessorenergy.h"
#include "Common/nxlocator.h"
#include "Configuration/nxconfiguration.h"
#include "FrameRaw/nxframeraw1a.h"
#include "FrameRaw/nxframeraw2.h"
#include "FrameRaw/nxframeraw4.h"
#include "nxtestlog.h"
#include "nxtestseed.h"

#include <QDateTime>
#include <gtest/gtest.h>

#include <cmath>
#include <cstring>
#include <memory>
#include <random>
#include <vector>

namespace NxProcessorEnergyTestCases {

using namespace NxAcquisition;
using NxCtx::NxCountingRequest;

uint32_t bitsOf(float value)
{
    uint32_t bits;
    std::memcpy(&bits, &value, sizeof bits);
    return bits;
}

// Plants an exact bit pattern in a power field. The marks 0xFFFFFFFF and 0xFFFFFFFE are NaNs as
// floats, so they are written and compared through their bits.
float fromBits(uint32_t bits)
{
    float v;
    std::memcpy(&v, &bits, sizeof v);
    return v;
}

class EnergySink : public NxProcessorSinkBase {
public:
    EnergySink() : NxProcessorSinkBase(nullptr) {}
    bool process(NxFrame& frame) override
    {
        kept.push_back(static_cast<NxFrameSom&>(frame));
        return true;
    }
    // Needs at least one pushed frame, since back() on an empty vector is undefined.
    NxFrameEnergy const& record() const { return kept.back().convertSomTo<NxFrameEnergy>(); }
    std::vector<NxFrameSom> kept;
};

NxCountingRequest requestOf(uint32_t value)
{
    NxCountingRequest r;
    r.value = value;
    return r;
}

void setAllPower(NxFrameRaw::NxFrameL123SValue<float>& block, float v)
{
    block.L1 = v;
    block.L2 = v;
    block.L3 = v;
    block.S = v;
}

// Monday 2026-12-14 at the given UTC hour.
unsigned mondayAt(int hour)
{
    return unsigned(QDateTime(QDate(2026, 12, 14), QTime(hour, 0), Qt::UTC).toSecsSinceEpoch());
}

class NxProcessorEnergyTest : public ::testing::Test {
protected:
    void SetUp() override
    {
        Nx::NxLocatorMt<NxConf::NxConfiguration>::provide(std::make_unique<NxConf::NxConfiguration>());
        {
            auto conf = Nx::NxLocatorMt<NxConf::NxConfiguration>::get();
            // With this price per kWh, 0.1 Wh costs 0.1 * 0.10 * 0.001 = 0.00001, the step the
            // money checks are built on.
            conf->energy(false)->setBaseTariff(0.10);
            // Tariff hours are then the UTC hours that mondayAt() is given.
            conf->dateTime(false)->setTimeZone(QStringLiteral("(GMT) Coordinated Universal Time"));
        }
        raw = std::make_unique<NxFrameRaw::NxFrameRaw2>();
        // One Frame2 counts 200 ms, so 1800 W adds 1800 * 0.2 / 3600 = 0.1 Wh. S gets the same
        // value as the phases, not their sum, because it is counted as a channel of its own.
        setAllPower(raw->energy.P, 1800.0f);
        setAllPower(raw->energy.Pdc, 0.0f);
        setAllPower(raw->energy.Q1, 0.0f);
        setAllPower(raw->energy.N, 0.0f);
        setAllPower(raw->energy.D, 0.0f);
        setAllPower(raw->energy.S, 1800.0f);
        raw->UtcEnd = Nx::NxTimeSpec(mondayAt(9), 0);
        meter = std::make_unique<NxProcessorEnergy>(&root);
        meter->link(NxFrameRaw::FRAME_2, sink);
        meter->link(NxFrameRaw::FRAME_4, sink);
    }
    void TearDown() override
    {
        meter.reset();
        Nx::NxLocatorMt<NxConf::NxConfiguration>::provide(nullptr);
    }

    // One Frame2 a second later than the previous one.
    void frame2()
    {
        // The stamp moves by 1 s while the frame still counts as 200 ms: the expected 0.1 Wh would
        // be 0.5 Wh if energy were taken from the stamps.
        raw->UtcEnd = Nx::NxTimeSpec(raw->UtcEnd.seconds + 1, 0);
        NxFrame frame(NxFrameRaw::FRAME_2, raw.get(), &NxFrame::nofree);
        // A failed ASSERT here leaves frame2() but not the calling test, which carries on.
        ASSERT_TRUE(meter->process(frame));
    }
    float active(unsigned channel = 0) const
    {
        NxEnergySomGroup const& g = sink.record().energy.group[NxEnergySom::PH_CONSUMED];
        float values[4] = {g.value.L1, g.value.L2, g.value.L3, g.value.S};
        return values[channel];
    }

    NxProcessorSrcBase root;
    EnergySink sink;
    std::unique_ptr<NxFrameRaw::NxFrameRaw2> raw;
    std::unique_ptr<NxProcessorEnergy> meter;
};

TEST_F(NxProcessorEnergyTest, ResetHoldsZeroCountersWithInvalidMarks)
{
    // No request has been made, so the meter is in its reset state. A marked Pdc value shows up as
    // the counter's value, while a marked P.L2 sets error[1] in the apparent-energy and money
    // groups checked below.
    raw->energy.Pdc.L3 = fromBits(0xFFFFFFFFu);
    raw->energy.P.L2 = fromBits(0xFFFFFFFEu);
    raw->header.Flag[4] = 0x8;
    frame2();
    frame2();
    ASSERT_EQ(sink.kept.size(), 2u);
    NxFrameEnergy const& rec = sink.record();
    EXPECT_EQ(active(0), 0.0f);
    EXPECT_EQ(bitsOf(rec.energy.group[NxEnergySom::PDCH_CONSUMED].value.L3), 0xFFFFFFFFu);
    EXPECT_TRUE(rec.energy.group[NxEnergySom::SH_GENERATED].error[1]);
    EXPECT_TRUE(rec.money.group[NxEnergySom::PH_CONSUMED].error[1]);
    EXPECT_FALSE(rec.energy.group[NxEnergySom::PH_CONSUMED].error[0]);
    EXPECT_EQ(rec.energy.UtcFirst.seconds, 0u);
    EXPECT_EQ(rec.header.Flag[4], 0x8u);
}

TEST_F(NxProcessorEnergyTest, ResetThenStartCountsFromTheFirstFrame)
{
    frame2();
    meter->setRequest(requestOf(NxCountingRequest::START));
    // frame2() steps the clock before it processes, so the first counted frame carries the current
    // stamp plus one.
    const unsigned first = raw->UtcEnd.seconds + 1;
    for (int i = 0; i < 5; ++i)
        frame2();
    NxFrameEnergy const& rec = sink.record();
    for (unsigned k = 0; k < 4; ++k)
        EXPECT_FLOAT_EQ(active(k), 0.5f) << k;
    EXPECT_EQ(rec.energy.UtcFirst.seconds, first);
    EXPECT_EQ(rec.energy.UtcLast.seconds, first + 4);
    // 0.5 Wh at the base tariff of 0.10 per kWh.
    EXPECT_FLOAT_EQ(rec.money.group[NxEnergySom::PH_CONSUMED].value.L1, 0.5f * 0.10f * 0.001f);
    EXPECT_EQ(rec.money.UtcFirst.seconds, 0u);
}

TEST_F(NxProcessorEnergyTest, PauseKeepsTheCountsAndTheFirstTime)
{
    meter->setRequest(requestOf(NxCountingRequest::START));
    frame2();
    const unsigned first = raw->UtcEnd.seconds;
    meter->setRequest(requestOf(NxCountingRequest::PAUSE));
    // Set during the pause, the flag must not reach the record until counting resumes: the paused
    // frames leave it as the last counted frame wrote it.
    raw->header.Flag[0] = 0x1;
    frame2();
    frame2();
    EXPECT_FLOAT_EQ(active(), 0.1f);
    EXPECT_EQ(sink.record().header.Flag[0], 0u);
    meter->setRequest(requestOf(NxCountingRequest::START));
    frame2();
    EXPECT_FLOAT_EQ(active(), 0.2f);
    EXPECT_EQ(sink.record().energy.UtcFirst.seconds, first);
    EXPECT_EQ(sink.record().energy.UtcLast.seconds, raw->UtcEnd.seconds);
    EXPECT_EQ(sink.record().header.Flag[0], 0x1u);
}

TEST_F(NxProcessorEnergyTest, InvalidPowerFlagsStayUntilReset)
{
    meter->setRequest(requestOf(NxCountingRequest::START));
    raw->energy.P.L3 = fromBits(0xFFFFFFFFu);
    frame2();
    raw->energy.P.L3 = 1800.0f;
    frame2();
    // One bad P.L3 sample marks channel 2 in this whole range of groups, and the good frame after
    // it does not clear the marks.
    for (unsigned g = NxEnergySom::PH_CONSUMED; g < NxEnergySom::GROUPS; ++g)
        EXPECT_TRUE(sink.record().energy.group[g].error[2]) << g;
    meter->setRequest(requestOf(NxCountingRequest::RESET));
    // The reset state has to see a frame for the marks and counts to be cleared before START.
    frame2();
    meter->setRequest(requestOf(NxCountingRequest::START));
    frame2();
    EXPECT_FALSE(sink.record().energy.group[NxEnergySom::PH_CONSUMED].error[2]);
    EXPECT_FLOAT_EQ(active(2), 0.1f);
}

TEST_F(NxProcessorEnergyTest, TariffsChangedWhileCountingApplyAfterResetThenStart)
{
    meter->setRequest(requestOf(NxCountingRequest::START));
    {
        // Changed after START, so the running count keeps its old tariff: the next frame still
        // costs 0.10 per kWh although 09:00:01 is inside the new window, 08:00 to 18:00.
        auto conf = Nx::NxLocatorMt<NxConf::NxConfiguration>::get();
        NxConf::NxBillingTimeWindow w;
        w.enabled = true;
        w.startingHour = 8;
        w.duration = 10;
        w.specificTariff = 2.0;
        w.monday = true;
        ASSERT_EQ(conf->energy(false)->setBillingTimeWindow(2, w), 0);
    }
    frame2();
    EXPECT_FLOAT_EQ(sink.record().money.group[NxEnergySom::PH_CONSUMED].value.L1, 0.1f * 0.10f * 0.001f);

    meter->setRequest(requestOf(NxCountingRequest::RESET));
    meter->setRequest(requestOf(NxCountingRequest::START));
    frame2();
    // No frame in the reset state: the counts go on, the new tariff applies.
    EXPECT_FLOAT_EQ(sink.record().money.group[NxEnergySom::PH_CONSUMED].value.L1,
                    0.1f * 0.10f * 0.001f + 0.1f * 2.0f * 0.001f);
    // START from the reset state records the first time again, even though the counts were not
    // cleared.
    EXPECT_EQ(sink.record().energy.UtcFirst.seconds, raw->UtcEnd.seconds);
}

TEST_F(NxProcessorEnergyTest, Frame4CountsThreeSecondsAndOtherTypesAreRefused)
{
    meter->setRequest(requestOf(NxCountingRequest::START));
    auto raw4 = std::make_unique<NxFrameRaw::NxFrameRaw4>();
    // A Frame4 counts for 3 s: 1200 * 3 / 3600 = 1.0 Wh.
    setAllPower(raw4->energy.P, 1200.0f);
    NxFrame frame4(NxFrameRaw::FRAME_4, raw4.get(), &NxFrame::nofree);
    ASSERT_TRUE(meter->process(frame4));
    EXPECT_FLOAT_EQ(active(), 1.0f);

    NxTest::LogLines log("NxProcessorEnergy");
    auto raw1a = std::make_unique<NxFrameRaw::NxFrameRaw1a>();
    NxFrame frame1a(NxFrameRaw::FRAME_1A, raw1a.get(), &NxFrame::nofree);
    EXPECT_FALSE(meter->process(frame1a));
    EXPECT_EQ(sink.kept.size(), 1u);
    EXPECT_EQ(log.count("invalid frame type got Frame1a expected Frame0x"), 1);
}

// Reset, pause, start: counting restarts from zero with no first-value time.
TEST_F(NxProcessorEnergyTest, ResetPauseStartKeepsTheDefaultFirstTime)
{
    frame2();
    // The pause in between makes the difference: START right after the reset state records the
    // first frame's time, START after PAUSE leaves it alone, here at 0.
    meter->setRequest(requestOf(NxCountingRequest::PAUSE));
    meter->setRequest(requestOf(NxCountingRequest::START));
    frame2();
    EXPECT_FLOAT_EQ(active(), 0.1f);
    EXPECT_EQ(sink.record().energy.UtcFirst.seconds, 0u);
    EXPECT_EQ(sink.record().energy.UtcLast.seconds, raw->UtcEnd.seconds);
}

// A month of 200 ms frames at 1,840 W a phase, the frames' clock stepped by their period: the
// counters stay on P x t, where single-precision sums drift by percents.
TEST_F(NxProcessorEnergyTest, AMonthOfFramesCountsPTimesT)
{
    setAllPower(raw->energy.P, 1840.0f);
    raw->energy.P.S = 5520.0f;
    setAllPower(raw->energy.S, 2300.0f);
    raw->energy.S.S = 6900.0f;
    meter->setRequest(requestOf(NxCountingRequest::START));
    const int hours = 730;
    // This makes 730 * 3600 * 5 = 13,140,000 frames. One adds about 0.102 Wh per phase, while a
    // float near the final 1,343,200 Wh moves in steps of 0.125 Wh, so a plain float sum would
    // round the late additions up to a full step.
    const long long frames = hours * 3600LL * 5;
    long long ns = raw->UtcEnd.toNanoSeconds();
    for (long long i = 0; i < frames; ++i) {
        ns += 200000000LL;
        raw->UtcEnd = Nx::NxTimeSpec(ns);
        // Without this the sink would hold a handle for each of the millions of frames.
        sink.kept.clear();
        NxFrame frame(NxFrameRaw::FRAME_2, raw.get(), &NxFrame::nofree);
        ASSERT_TRUE(meter->process(frame));
    }
    NxFrameEnergy const& rec = sink.record();
    const double tol = 1e-4;
    for (unsigned k = 0; k < 3; ++k)
        EXPECT_NEAR(active(k), 1840.0 * hours, 1840.0 * hours * tol) << k;
    EXPECT_NEAR(rec.energy.group[NxEnergySom::SH_CONSUMED].value.L3, 2300.0 * hours, 2300.0 * hours * tol);
    EXPECT_NEAR(active(3), 5520.0 * hours, 5520.0 * hours * tol);
    // The base tariff of 0.10 per kWh.
    const double cost = 5520.0 * hours * 0.10 * 0.001;
    EXPECT_NEAR(rec.money.group[NxEnergySom::PH_CONSUMED].value.S, cost, cost * tol);
    EXPECT_EQ(rec.energy.UtcLast.toNanoSeconds(), ns);
}

// Any walk of 200 ms and 3 s frames, powers of either sign over five decades, pauses and
// resets: every counter stays on the sum of its frames' P x t worked out in double precision,
// as the single-precision sums of before did for the short walks they were right on.
TEST_F(NxProcessorEnergyTest, AnyWalkOfFramesCountsTheSumOfItsEnergies)
{
    const NxTest::TestSeed seed("energy", "NX_ENERGY_SEED", "energy_seed", std::random_device{}());
    // The walk follows from this one value, so a failing run can be repeated with the same seed.
    std::mt19937 random(seed.value());
    std::uniform_real_distribution<double> decade(0.0, 5.0), unit(0.0, 1.0);
    auto power = [&] {
        // Ten to the power 0 to 5, minus 1, gives 0 to 99,999 W with the decades equally likely; a
        // draw of 2 gives 99 W. About half turn negative, which counts as generated power.
        const double p = std::pow(10.0, decade(random)) - 1.0;
        return float(unit(random) < 0.5 ? -p : p);
    };
    auto raw4 = std::make_unique<NxFrameRaw::NxFrameRaw4>();
    // Takes over the zero Pdc, Q1, N and D, which the loop never writes.
    raw4->energy = raw->energy;
    // Per channel: consumed and generated active energy, apparent energy by side, Wh.
    double consumed[4] = {}, generated[4] = {}, apparent[2][4] = {}, magnitude[4] = {};
    meter->setRequest(requestOf(NxCountingRequest::START));
    bool counting = true;
    long long ns = raw->UtcEnd.toNanoSeconds();
    for (int i = 0; i < 300000; ++i) {
        // Over 300,000 steps this gives about 1.5 resets and 28 pause or start switches, which
        // leaves long stretches for rounding to build up.
        const double u = unit(random);
        // A reset holds the counters at zero for the frame it sees, then counting starts again.
        const bool reset = u < 0.000005;
        if (reset) {
            meter->setRequest(requestOf(NxCountingRequest::RESET));
            // magnitude is cleared with the sums, so the tolerance at the end covers what was
            // counted since the last reset.
            for (unsigned k = 0; k < 4; ++k)
                consumed[k] = generated[k] = apparent[0][k] = apparent[1][k] = magnitude[k] = 0.0;
        } else if (u < 0.0001) {
            counting = !counting;
            meter->setRequest(requestOf(counting ? NxCountingRequest::START : NxCountingRequest::PAUSE));
        }
        const bool slow = unit(random) < 0.1;
        NxFrameRaw::NxEnergy& e = slow ? raw4->energy : raw->energy;
        float p[4], s[4];
        for (unsigned k = 0; k < 4; ++k) {
            p[k] = power();
            s[k] = std::fabs(p[k]) * 1.25f;
        }
        e.P.L1 = p[0];
        e.P.L2 = p[1];
        e.P.L3 = p[2];
        e.P.S = p[3];
        e.S.L1 = s[0];
        e.S.L2 = s[1];
        e.S.L3 = s[2];
        e.S.S = s[3];
        const double hours = (slow ? 3.0 : 0.2) / 3600.0;
        ns += slow ? 3000000000LL : 200000000LL;
        (slow ? raw4->UtcEnd : raw->UtcEnd) = Nx::NxTimeSpec(ns);
        sink.kept.clear();
        if (slow) {
            NxFrame frame(NxFrameRaw::FRAME_4, raw4.get(), &NxFrame::nofree);
            ASSERT_TRUE(meter->process(frame));
        } else {
            NxFrame frame(NxFrameRaw::FRAME_2, raw.get(), &NxFrame::nofree);
            ASSERT_TRUE(meter->process(frame));
        }
        // START waits until the reset state has seen this frame, otherwise the old counts would go
        // on. The frame itself adds nothing, hence the continue.
        if (reset) {
            counting = true;
            meter->setRequest(requestOf(NxCountingRequest::START));
            continue;
        }
        if (!counting)
            continue;
        for (unsigned k = 0; k < 4; ++k) {
            (p[k] >= 0 ? consumed[k] : generated[k]) += std::fabs(double(p[k])) * hours;
            // Generated apparent energy is summed as a negative number, unlike generated active
            // energy: P = -100 W with S = 125 VA for 3 s adds about 0.083 Wh to generated and
            // -0.104 VAh to apparent[1].
            apparent[p[k] >= 0 ? 0 : 1][k] += (p[k] >= 0 ? 1.0 : -1.0) * double(s[k]) * hours;
            magnitude[k] += double(s[k]) * hours;
        }
    }
    NxFrameEnergy const& rec = sink.record();
    auto value = [](NxEnergySomGroup const& g, unsigned k) {
        const float v[4] = {g.value.L1, g.value.L2, g.value.L3, g.value.S};
        return double(v[k]);
    };
    for (unsigned k = 0; k < 4; ++k) {
        SCOPED_TRACE(k);
        // Each frame's energy is a float: a relative 1e-7 of each, the sums' own rounding aside.
        const double tol = 1e-6 * magnitude[k] + 1e-3;
        EXPECT_NEAR(value(rec.energy.group[NxEnergySom::PH_CONSUMED], k), consumed[k], tol);
        EXPECT_NEAR(value(rec.energy.group[NxEnergySom::PH_GENERATED], k), generated[k], tol);
        EXPECT_NEAR(value(rec.energy.group[NxEnergySom::SH_CONSUMED], k), apparent[0][k], tol);
        EXPECT_NEAR(value(rec.energy.group[NxEnergySom::SH_GENERATED], k), apparent[1][k], tol);
        // Money is energy times 0.10 * 0.001, so the tolerance shrinks by the same 1e-4.
        EXPECT_NEAR(value(rec.money.group[NxEnergySom::PH_CONSUMED], k), consumed[k] * 0.10 * 0.001, tol * 1e-4);
    }
}

} // namespace NxProcessorEnergyTestCases
