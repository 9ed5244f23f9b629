#include "Acquisition/EnergyPower/nxprocessorpower.h"
#include "Common/nxlocator.h"
#include "Configuration/nxconfiguration.h"
#include "Container/Power/nxcontpower.h"
#include "FrameRaw/nxframeraw1a.h"
#include "FrameRaw/nxframeraw2.h"
#include "FrameRaw/nxframeraw3.h"
#include "FrameRaw/nxframeraw4.h"
#include "nxdisplaytestsupport.h"
#include "nxtestlog.h"
#include "tools/Lias/nxlias.h"

#include <gtest/gtest.h>

#include <memory>

namespace NxProcessorPowerTestCases {

using namespace NxAcquisition;
using namespace NxDisplayTest;
using NxContainer::ChannelIndex;
using NxContainer::NxContPower;

using PowerReader = float (NxContPower::*)(ChannelIndex) const;
// The ten power quantities in the order of the power block, from its offset 44.
const PowerReader tc_c_powerTestQuantities[10] = {&NxContPower::p,  &NxContPower::p1, &NxContPower::pdc,
                                                  &NxContPower::q1, &NxContPower::n,  &NxContPower::d,
                                                  &NxContPower::s,  &NxContPower::pf, &NxContPower::pf1,
                                                  &NxContPower::tan};

// Where one mode's sources lie: the values frame's time, angles; the power frame's time.
struct PowerMode {
    NxConf::RealTimeDisp mode;
    unsigned valuesTime, angles, powerTime;
};
const PowerMode tc_c_powerModes[2] = {{NxConf::REAL_TIME_DISP_10_12C_200MS, 32592, 392, 444},
                                      {NxConf::REAL_TIME_DISP_150_180C_3S, 32624, 424, 18492}};

class NxProcessorPowerTest : public DisplayProcessorTest {
protected:
    void SetUp() override
    {
        DisplayProcessorTest::SetUp();
        processor = std::make_unique<NxProcessorPower>(&root, &live);
        processor->setFlaggingStatus(true);
    }

    // The values frame (Frame1a or Frame3) and the power frame (Frame2 or Frame4) of a mode.
    void* valuesRaw(int mode) { return mode == 0 ? static_cast<void*>(raw1a.get()) : raw3.get(); }
    void* powerRaw(int mode) { return mode == 0 ? static_cast<void*>(raw2.get()) : raw4.get(); }
    bool pushValues(int mode, void* raw = nullptr)
    {
        NxFrame f(mode == 0 ? NxFrameRaw::FRAME_1A : NxFrameRaw::FRAME_3, raw ? raw : valuesRaw(mode),
                  &NxFrame::nofree);
        return processor->process(f);
    }
    bool pushPower(int mode, void* raw = nullptr)
    {
        NxFrame f(mode == 0 ? NxFrameRaw::FRAME_2 : NxFrameRaw::FRAME_4, raw ? raw : powerRaw(mode), &NxFrame::nofree);
        return processor->process(f);
    }
    NxContPower const* last() const { return live.last<NxContPower>(); }

    std::unique_ptr<NxFrameRaw::NxFrameRaw1a> raw1a = std::make_unique<NxFrameRaw::NxFrameRaw1a>();
    std::unique_ptr<NxFrameRaw::NxFrameRaw2> raw2 = std::make_unique<NxFrameRaw::NxFrameRaw2>();
    std::unique_ptr<NxFrameRaw::NxFrameRaw3> raw3 = std::make_unique<NxFrameRaw::NxFrameRaw3>();
    std::unique_ptr<NxFrameRaw::NxFrameRaw4> raw4 = std::make_unique<NxFrameRaw::NxFrameRaw4>();
    std::unique_ptr<NxProcessorPower> processor;
};

TEST_F(NxProcessorPowerTest, EachModeFillsFromItsPairWhicheverArrivesFirst)
{
    for (int mode = 0; mode < 2; ++mode) {
        PowerMode const& m = tc_c_powerModes[mode];
        processor->setRealTimeDisp(m.mode);
        processor->startDisplay();
        putFlags(valuesRaw(mode), 0x30000u);
        putFlags(powerRaw(mode), 0x500u); // the power frame's flags are not the ones shown
        putSeries(valuesRaw(mode), m.angles, 3, 10.0f + float(mode));
        putSeries(powerRaw(mode), 80 + 44, 40, 1000.0f * float(mode + 1));
        for (bool valuesFirst : {true, false}) {
            SCOPED_TRACE(testing::Message() << "mode " << mode + 1 << (valuesFirst ? " values first" : " power first"));
            live.published.clear();
            putTime(valuesRaw(mode), m.valuesTime, Nx::NxTimeSpec(50, valuesFirst ? 7u : 9u));
            putTime(powerRaw(mode), m.powerTime, Nx::NxTimeSpec(50, 8));
            ASSERT_TRUE(valuesFirst ? pushValues(mode) : pushPower(mode));
            EXPECT_TRUE(live.published.empty());
            ASSERT_TRUE(valuesFirst ? pushPower(mode) : pushValues(mode));
            ASSERT_EQ(live.published.size(), 1u);
            NxContPower const* c = last();
            ASSERT_NE(c, nullptr);
            EXPECT_EQ(c->getTimestamp(), Nx::NxTimeSpec(50, valuesFirst ? 8u : 9u)) << "the later stamp";
            // Walked by reader, not by index: GCC's bounds check of an indexed array of member
            // pointers reads a wrong index in large unity batches.
            int q = 0;
            for (PowerReader const reader : tc_c_powerTestQuantities) {
                for (int p = 0; p < 4; ++p)
                    EXPECT_EQ((c->*reader)(ChannelIndex(p)), 1000.0f * float(mode + 1) + float(4 * q + p))
                        << q << " " << p;
                ++q;
            }
            for (int p = 0; p < 3; ++p)
                EXPECT_EQ(c->angle(ChannelIndex(p)), 10.0f + float(mode) + float(p));
            EXPECT_EQ(c->flag(ChannelIndex(0)), 1);
            EXPECT_EQ(c->flag(ChannelIndex(1)), 4);
            EXPECT_EQ(c->flag(ChannelIndex(2)), 7);
            EXPECT_EQ(c->flag(ChannelIndex(3)), 7);
            EXPECT_EQ(root.heldBuffers(), 0);
        }
    }
}

TEST_F(NxProcessorPowerTest, TieGoesToThePowerFrame)
{
    for (int mode = 0; mode < 2; ++mode) {
        SCOPED_TRACE(mode + 1);
        processor->setRealTimeDisp(tc_c_powerModes[mode].mode);
        processor->startDisplay();
        // The same instant written two ways.
        putTime(valuesRaw(mode), tc_c_powerModes[mode].valuesTime, Nx::NxTimeSpec(2, 0));
        putTime(powerRaw(mode), tc_c_powerModes[mode].powerTime, Nx::NxTimeSpec(1, 1000000000));
        ASSERT_TRUE(pushValues(mode));
        ASSERT_TRUE(pushPower(mode));
        ASSERT_NE(last(), nullptr);
        EXPECT_EQ(last()->getTimestamp().seconds, 1u);
        EXPECT_EQ(last()->getTimestamp().nanoseconds, 1000000000u);
    }
}

TEST_F(NxProcessorPowerTest, FrameOfTheOtherModeIsHeldAndNothingPublished)
{
    processor->setRealTimeDisp(NxConf::REAL_TIME_DISP_150_180C_3S);
    processor->startDisplay();
    NxFrameRaw::NxFrameRaw1a second1a;
    ASSERT_TRUE(pushPower(0));
    ASSERT_TRUE(pushValues(0));
    EXPECT_TRUE(live.published.empty());
    EXPECT_EQ(root.holdsOf(raw2.get()), 1);
    EXPECT_EQ(root.holdsOf(raw1a.get()), 1);
    // A newer Frame1a replaces the held one.
    ASSERT_TRUE(pushValues(0, &second1a));
    EXPECT_EQ(root.holdsOf(raw1a.get()), 0);
    EXPECT_EQ(root.holdsOf(&second1a), 1);
    // Back in mode 1 the next arrival completes the pair with what is held.
    processor->setRealTimeDisp(NxConf::REAL_TIME_DISP_10_12C_200MS);
    ASSERT_TRUE(pushPower(0));
    EXPECT_EQ(live.published.size(), 1u);
    EXPECT_EQ(root.heldBuffers(), 0);
}

TEST_F(NxProcessorPowerTest, StoppedNeverHoldsTwoOfAKind)
{
    NxFrameRaw::NxFrameRaw1a other;
    for (int i = 0; i < 4; ++i) {
        ASSERT_TRUE(pushValues(0, i % 2 ? &other : raw1a.get()));
        ASSERT_TRUE(pushPower(0));
        EXPECT_EQ(root.heldBuffers(), 2);
    }
    EXPECT_TRUE(live.added.empty());
    EXPECT_TRUE(live.published.empty());
}

TEST_F(NxProcessorPowerTest, FlaggingOffClearsEveryPhase)
{
    processor->setFlaggingStatus(false);
    processor->setRealTimeDisp(NxConf::REAL_TIME_DISP_10_12C_200MS);
    processor->startDisplay();
    putFlags(raw1a.get(), 0xFFu);
    ASSERT_TRUE(pushValues(0));
    ASSERT_TRUE(pushPower(0));
    ASSERT_NE(last(), nullptr);
    for (int p = 0; p < 4; ++p)
        EXPECT_EQ(last()->flag(ChannelIndex(p)), 0) << p;
}

class NxProcessorPowerMotorTest : public NxProcessorPowerTest {
protected:
    // The 0.02 kW, 2900 rpm motor of the built-in table, as the motor settings take it.
    void setMotor(NxConf::NxConfMotor* motor)
    {
        motor->setVariator(false);
        motor->setVoltage(400);
        motor->setCurrent(1);
        motor->setPower(0.02f);
        motor->setCosphi(0.85f);
        motor->setRpm(2900);
    }
    void publishWithTotalPower(float watts)
    {
        processor->setRealTimeDisp(NxConf::REAL_TIME_DISP_10_12C_200MS);
        processor->startDisplay();
        putFloat(raw2.get(), 80 + 56, watts);
        ASSERT_TRUE(pushValues(0));
        ASSERT_TRUE(pushPower(0));
        ASSERT_NE(last(), nullptr);
    }
    void expectMarkers()
    {
        EXPECT_EQ(bitsOf(last()->getEfficiency()), 0xFFFFFFFFu);
        EXPECT_EQ(bitsOf(last()->getPm()), 0xFFFFFFFFu);
        EXPECT_EQ(bitsOf(last()->getRpm()), 0xFFFFFFFFu);
        EXPECT_EQ(bitsOf(last()->getTorque()), 0xFFFFFFFFu);
    }
};

TEST_F(NxProcessorPowerMotorTest, NoNamePlateCoefficientsGiveMarkers)
{
    publishWithTotalPower(20);
    expectMarkers();
}

TEST_F(NxProcessorPowerMotorTest, EstimatesFromACopyOfTheNamePlate)
{
    NxTools::NxLias::NxNamePlateInfo* plate = nullptr;
    {
        auto conf = Nx::NxLocatorMt<NxConf::NxConfiguration>::get();
        setMotor(conf->motor(false));
        plate = conf->motor(false)->getNamePlateInfo();
        ASSERT_TRUE(plate->coefFound());
    }
    processor->setNamePlateInfo(plate);
    const NxTools::NxLias::NxNamePlateInfo expected(*plate);
    NxTools::NxLias::NxAppLias lias;
    ASSERT_TRUE(lias.estimation(expected, 20));

    // The settings change without a new announcement: the processor keeps the plate it copied.
    Nx::NxLocatorMt<NxConf::NxConfiguration>::get()->motor(false)->setPower(5.5f);
    publishWithTotalPower(20);
    EXPECT_EQ(last()->getEfficiency(), lias.getEstimedEta());
    EXPECT_EQ(last()->getPm(), lias.getEstimedPm());
    EXPECT_EQ(last()->getRpm(), lias.getEstimedSpeed());
    EXPECT_EQ(last()->getTorque(), lias.getEstimedTorque());

    // An unusable power, then no name plate at all.
    publishWithTotalPower(1000);
    expectMarkers();
    processor->setNamePlateInfo(nullptr);
    publishWithTotalPower(20);
    expectMarkers();
}

TEST_F(NxProcessorPowerMotorTest, NamePlateOfTheSettingsIsCopiedAtConstruction)
{
    setMotor(Nx::NxLocatorMt<NxConf::NxConfiguration>::get()->motor(false));
    processor = std::make_unique<NxProcessorPower>(&root, &live);
    publishWithTotalPower(20);
    EXPECT_NE(bitsOf(last()->getEfficiency()), 0xFFFFFFFFu);
    EXPECT_GT(last()->getRpm(), 2900.0f);
}

TEST_F(NxProcessorPowerTest, UnlinkedTypeIsRefused)
{
    NxTest::LogLines log("NxProcessorPower");
    NxFrame none(NxFrameRaw::FRAME_NONE, nullptr, &NxFrame::nofree);
    EXPECT_FALSE(processor->process(none));
    EXPECT_EQ(log.count("invalid frame type got unknow Frame expected Frame0x"), 1);
    EXPECT_EQ(root.heldBuffers(), 0);
}

} // namespace NxProcessorPowerTestCases
