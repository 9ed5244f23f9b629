#include "Acquisition/Alarm/nxalarmdetection.h"
#include "Common/nxlocator.h"
#include "Configuration/nxconfiguration.h"
#include "ConfigurationEnums/nxchannelindex.h"
#include "FrameRaw/nxframeraw2.h"
#include "FrameRaw/nxframeraw4.h"
#include "nxalarmtestsupport.h"

#include <gtest/gtest.h>

#include <cmath>
#include <limits>

namespace NxAlarmDetectionTestCases {

using namespace NxAcquisition;
using namespace NxAlarmTest;

class AlarmDetectionTest : public ::testing::Test {
protected:
    void SetUp() override
    {
        Nx::NxLocatorMt<NxConf::NxConfiguration>::provide(std::make_unique<NxConf::NxConfiguration>());
        {
            auto configuration = Nx::NxLocatorMt<NxConf::NxConfiguration>::get();
            configuration->hookUp(false)->setDistributionSystem(
                NxConf::NxDistributionSystem(NxConf::DISTRIBUTION_3P_4W));
            configuration->nominal(false)->setNominalFreq(NxConf::NxNominalFreq(NxConf::NOMINAL_FREQ_50HZ));
        }
        m_detection = std::make_unique<NxAlarmDetection>();
        QObject::connect(m_detection.get(), &NxAlarmDetection::newStartAlarm,
                         [this](NxAlarmTarget t) { m_started.push_back(t); });
        QObject::connect(m_detection.get(), &NxAlarmDetection::newAlarm,
                         [this](NxAlarmTarget t) { m_ended.push_back(t); });
    }
    void TearDown() override
    {
        m_detection.reset();
        Nx::NxLocatorMt<NxConf::NxConfiguration>::provide(nullptr);
    }
    void load(int slot, NxConf::NxAlarmParameters const& p)
    {
        m_detection->setAlarmConf(static_cast<unsigned char>(slot), p);
        m_detection->initStartAlarmDetection();
    }
    bool feed(NxFrame frame, NxStatusRec status = RecRunning)
    {
        return m_detection->alarmProcess(frame, alarmAt(-3600000), alarmAt(3600000), &m_last, status);
    }

    std::unique_ptr<NxAlarmDetection> m_detection;
    std::vector<NxAlarmTarget> m_started;
    std::vector<NxAlarmTarget> m_ended;
    Nx::NxTimeSpec m_last;
};

TEST_F(AlarmDetectionTest, ReturnLevelLiesOnTheFarSideOfTheThreshold)
{
    struct Case {
        NxConf::AlarmComparatorType comparator;
        float threshold;
        NxConf::AlarmHysteresis hysteresis;
        float returnLevel;
    };
    const Case cases[] = {
        {NxConf::ALARM_COMPARATOR_LOWER, 100.0f, NxConf::ALARM_HYSTERESIS_2, 102.0f},
        {NxConf::ALARM_COMPARATOR_LOWER, -10.0f, NxConf::ALARM_HYSTERESIS_2, -9.8f},
        {NxConf::ALARM_COMPARATOR_GREATER, 100.0f, NxConf::ALARM_HYSTERESIS_5, 95.0f},
        {NxConf::ALARM_COMPARATOR_GREATER, -10.0f, NxConf::ALARM_HYSTERESIS_5, -10.5f},
        {NxConf::ALARM_COMPARATOR_GREATER, 250.0f, NxConf::ALARM_HYSTERESIS_10, 225.0f},
    };
    for (Case const& c : cases) {
        load(0, alarmVrms(NxConf::NxPeriod(NxConf::PERIOD_10_12C), c.comparator, c.threshold, c.hysteresis));
        NxAlarmTarget const& t = m_detection->slot(0).Targets[1];
        EXPECT_FLOAT_EQ(t.Threshold, c.threshold);
        EXPECT_FLOAT_EQ(t.ReturnLevel, c.returnLevel) << c.threshold << " " << int(c.comparator);
    }
}

TEST_F(AlarmDetectionTest, SlotIsLocatedPerTargetChannel)
{
    NxConf::NxAlarmParameters p = alarmVrms(NxConf::NxPeriod(NxConf::PERIOD_10_12C), NxConf::ALARM_COMPARATOR_GREATER,
                                            2.5f, NxConf::ALARM_HYSTERESIS_2);
    p.setTriggeringThresholdPrefix(NxConf::NxUnitPrefix(NxConf::UNIT_PREFIX_KILO));
    load(7, p);
    NxAlarmAcq const& acq = m_detection->slot(7);
    EXPECT_EQ(acq.ChannelMask, 0x0Eu);
    for (int c = 1; c <= 3; ++c) {
        NxAlarmTarget const& t = acq.Targets[size_t(c)];
        EXPECT_EQ(t.FrameType, NxFrameRaw::FRAME_1A);
        EXPECT_EQ(t.ValueOffset, ALARM_1A_VRMS + 4u * unsigned(c - 1));
        EXPECT_EQ(t.TimeOffset, ALARM_1A_TIME);
        EXPECT_EQ(t.AlarmConfNum, 7);
        EXPECT_EQ(int(t.Channel.value()), c);
        EXPECT_FLOAT_EQ(t.Threshold, 2500.0f);
    }
    EXPECT_EQ(acq.Targets[4].FrameType, NxFrameRaw::FRAME_NONE);

    p.setEnable(false);
    load(7, p);
    EXPECT_EQ(m_detection->slot(7).ChannelMask, 0u);
    EXPECT_EQ(m_detection->slot(7).Targets[1].FrameType, NxFrameRaw::FRAME_NONE);
}

// A value equal to the threshold does not start an alarm, one equal to the return level
// does not end it; the first value beyond starts it at once without a minimum duration.
TEST_F(AlarmDetectionTest, EqualValuesChangeNothing)
{
    load(0, alarmVrms(NxConf::NxPeriod(NxConf::PERIOD_10_12C), NxConf::ALARM_COMPARATOR_GREATER, 250.0f));
    feed(alarmFrame1a(0, 250.0f));
    EXPECT_TRUE(m_started.empty());
    feed(alarmFrame1a(200, 251.0f));
    ASSERT_EQ(m_started.size(), 1u);
    EXPECT_EQ(m_started[0].StartTime, alarmAt(200));
    EXPECT_EQ(m_started[0].ExtremumTime, alarmAt(200));
    EXPECT_FLOAT_EQ(m_started[0].ExtremumValue, 251.0f);
    EXPECT_EQ(m_started[0].DetectionState, NxAlarmTarget::STATE_ACTIVE);
    feed(alarmFrame1a(400, 260.0f, 230.0f, 230.0f, 2u, 0x10u));
    feed(alarmFrame1a(600, 245.0f));
    EXPECT_TRUE(m_ended.empty()) << "245 V is the return level";
    feed(alarmFrame1a(800, 244.9f));
    ASSERT_EQ(m_ended.size(), 1u);
    NxAlarmTarget const& a = m_ended[0];
    EXPECT_EQ(a.EndTime, alarmAt(800));
    EXPECT_FLOAT_EQ(a.ExtremumValue, 260.0f);
    EXPECT_EQ(a.ExtremumTime, alarmAt(400));
    EXPECT_EQ(int(a.TypeOfEnding.value()), 1);
    EXPECT_EQ(a.Marking[0], 0x10u);
    EXPECT_EQ(a.Flag[NxContainer::V1], 0u) << "the latest frame's word, not an OR";
    EXPECT_EQ(int(a.Channel.value()), 1);
    EXPECT_EQ(m_detection->slot(0).Targets[1].DetectionState, NxAlarmTarget::STATE_IDLE);
    EXPECT_EQ(m_detection->slot(0).Targets[1].Marking[0], 0u);
    EXPECT_EQ(m_detection->slot(0).Targets[1].EndTime, alarmAt(800)) << "kept until the next alarm";
}

TEST_F(AlarmDetectionTest, MarkersAreNeverCompared)
{
    load(0, alarmVrms(NxConf::NxPeriod(NxConf::PERIOD_10_12C), NxConf::ALARM_COMPARATOR_LOWER, 100.0f));
    uint32_t bits = 0xFFFFFFFEu;
    float incompatible;
    std::memcpy(&incompatible, &bits, 4);
    feed(alarmFrame1a(0, incompatible));
    feed(alarmFrame1a(200, std::numeric_limits<float>::quiet_NaN()));
    EXPECT_TRUE(m_started.empty());
    feed(alarmFrame1a(400, 90.0f));
    feed(alarmFrame1a(600, incompatible));
    EXPECT_TRUE(m_ended.empty());
    feed(alarmFrame1a(800, 103.0f));
    ASSERT_EQ(m_ended.size(), 1u);
    EXPECT_FLOAT_EQ(m_ended[0].ExtremumValue, 90.0f);
}

// Minimum 1 s, frames every 200 ms: back after 0.5 s drops it; 1 s is not yet more than the
// minimum; back after 1.2 s gives both signals on that value.
TEST_F(AlarmDetectionTest, MinimumDurationMustBeExceeded)
{
    load(0, alarmVrms(NxConf::NxPeriod(NxConf::PERIOD_10_12C), NxConf::ALARM_COMPARATOR_GREATER, 250.0f,
                      NxConf::ALARM_HYSTERESIS_2, 1));
    feed(alarmFrame1a(0, 255.0f));
    feed(alarmFrame1a(200, 255.0f));
    feed(alarmFrame1a(500, 240.0f));
    EXPECT_TRUE(m_started.empty());
    EXPECT_TRUE(m_ended.empty());
    EXPECT_EQ(m_detection->slot(0).Targets[1].DetectionState, NxAlarmTarget::STATE_IDLE);

    feed(alarmFrame1a(1000, 255.0f));
    feed(alarmFrame1a(2000, 256.0f));
    EXPECT_TRUE(m_started.empty()) << "exactly the minimum";
    EXPECT_EQ(m_detection->slot(0).Targets[1].DetectionState, NxAlarmTarget::STATE_PENDING);
    feed(alarmFrame1a(2200, 240.0f));
    ASSERT_EQ(m_started.size(), 1u);
    ASSERT_EQ(m_ended.size(), 1u);
    EXPECT_EQ(m_started[0].StartTime, alarmAt(1000));
    EXPECT_EQ(m_ended[0].EndTime, alarmAt(2200));
    EXPECT_EQ(int(m_ended[0].TypeOfEnding.value()), 1);
    EXPECT_FLOAT_EQ(m_ended[0].ExtremumValue, 256.0f);
}

// Each half-cycle value is a step of its own with its own time stamp.
TEST_F(AlarmDetectionTest, HalfCycleValuesAreSeparateSteps)
{
    load(0, alarmVrms(NxConf::NxPeriod(NxConf::PERIOD_HALF_CYCLE), NxConf::ALARM_COMPARATOR_GREATER, 250.0f));
    EXPECT_EQ(m_detection->slot(0).Targets[1].ValuesPerFrame, 20u);
    std::vector<float> v(20, 230.0f);
    v[5] = 255.0f;
    v[6] = 262.0f;
    v[7] = 258.0f;
    v[8] = 240.0f; // back
    for (int j = 12; j < 20; ++j)
        v[size_t(j)] = 251.0f; // a second alarm, still active at the frame's end
    feed(alarmFrame1b(190, v));
    ASSERT_EQ(m_started.size(), 2u);
    ASSERT_EQ(m_ended.size(), 1u);
    EXPECT_EQ(m_ended[0].StartTime, alarmAt(190 - 14 * 10));
    EXPECT_EQ(m_ended[0].ExtremumTime, alarmAt(190 - 13 * 10));
    EXPECT_FLOAT_EQ(m_ended[0].ExtremumValue, 262.0f);
    EXPECT_EQ(m_ended[0].EndTime, alarmAt(190 - 11 * 10));
    EXPECT_EQ(m_started[1].StartTime, alarmAt(190 - 7 * 10));
    EXPECT_EQ(m_last, alarmAt(190));
}

// DC on V1 and V2 (A1 and A2): the 200 ms and 3 s frames hold their sum after the third phase,
// in the neutral's place. A slot on all four lines, loaded as it is, watches the phases and
// never the sum under N's name; only the phase beyond the threshold raises an alarm.
TEST_F(AlarmDetectionTest, TheNeutralsDcIsNeverThePhasesSum)
{
    struct Case {
        NxConf::AlarmMeasurement measurement;
        NxConf::Period period;
        unsigned firstOffset;
        float threshold;
        float phases[3];
    };
    const Case cases[] = {
        {NxConf::ALARM_MEAS_VDC, NxConf::PERIOD_200MS, 108, 5.0f, {10.0f, 5.0f, 0.0f}},
        {NxConf::ALARM_MEAS_VDC, NxConf::PERIOD_3S, 108, 5.0f, {10.0f, 5.0f, 0.0f}},
        {NxConf::ALARM_MEAS_ADC, NxConf::PERIOD_200MS, 80, 2.0f, {2.5f, 1.0f, 0.0f}},
        {NxConf::ALARM_MEAS_ADC, NxConf::PERIOD_3S, 80, 2.0f, {2.5f, 1.0f, 0.0f}},
    };
    for (Case const& c : cases) {
        SCOPED_TRACE("measurement " + std::to_string(c.measurement) + " period " + std::to_string(c.period));
        m_started.clear();
        m_ended.clear();
        NxConf::NxAlarmParameters p = alarmVrms(NxConf::NxPeriod(c.period), NxConf::ALARM_COMPARATOR_GREATER, c.threshold);
        p.setType(NxConf::NxAlarmMeasurement(c.measurement));
        p.setChannelConfig(NxConf::NxAlarmTarget(NxConf::ALARM_TARGET_4L));
        load(0, p);
        EXPECT_EQ(m_detection->slot(0).Targets[4].FrameType, NxFrameRaw::FRAME_NONE);
        const bool p200 = c.period == NxConf::PERIOD_200MS;
        const size_t size = p200 ? sizeof(NxFrameRaw::NxFrameRaw2) : sizeof(NxFrameRaw::NxFrameRaw4);
        const unsigned timeAt = p200 ? 444 : 18492;
        for (long long ms : {0LL, 200LL, 400LL}) {
            auto* data = static_cast<unsigned char*>(std::calloc(size, 1));
            const float sum = c.phases[0] + c.phases[1] + c.phases[2];
            std::memcpy(data + c.firstOffset, c.phases, sizeof c.phases);
            std::memcpy(data + c.firstOffset + 12, &sum, 4);
            const Nx::NxTimeSpec end = alarmAt(ms);
            std::memcpy(data + timeAt, &end, sizeof end);
            feed(NxFrame(p200 ? NxFrameRaw::FRAME_2 : NxFrameRaw::FRAME_4, data, [](void* d) { std::free(d); }));
        }
        ASSERT_EQ(m_started.size(), 1u);
        EXPECT_EQ(int(m_started[0].Channel.value()), int(NxConf::CHANNEL_L1));
        EXPECT_FLOAT_EQ(m_started[0].ExtremumValue, c.phases[0]);
        EXPECT_TRUE(m_ended.empty());
    }
}

TEST_F(AlarmDetectionTest, WindowDecidesWhatIsExaminedAndTheResult)
{
    load(0, alarmVrms(NxConf::NxPeriod(NxConf::PERIOD_10_12C), NxConf::ALARM_COMPARATOR_GREATER, 250.0f));
    NxFrame before = alarmFrame1a(-200, 300.0f);
    EXPECT_FALSE(m_detection->alarmProcess(before, alarmAt(0), alarmAt(1000), &m_last, RecWaiting));
    EXPECT_TRUE(m_started.empty()) << "before the start";
    NxFrame inside = alarmFrame1a(0, 230.0f);
    EXPECT_TRUE(m_detection->alarmProcess(inside, alarmAt(0), alarmAt(1000), &m_last, RecWaiting));
    NxFrame late = alarmFrame1a(1000, 300.0f);
    EXPECT_FALSE(m_detection->alarmProcess(late, alarmAt(0), alarmAt(1000), &m_last, RecRunning));
    EXPECT_TRUE(m_started.empty()) << "at the stop";
    EXPECT_FALSE(m_detection->slot(0).Targets[1].InTimeWindow);
    EXPECT_EQ(m_last, alarmAt(1000));

    NxFrame broken = alarmFrame1a(500, 300.0f);
    const Nx::NxTimeSpec error = Nx::ERROR_TIME;
    std::memcpy(static_cast<unsigned char*>(broken.data()) + ALARM_1A_TIME, &error, 8);
    EXPECT_FALSE(m_detection->alarmProcess(broken, alarmAt(0), alarmAt(1000), &m_last, RecRunning));
    EXPECT_EQ(m_last, alarmAt(1000)) << "an invalid stamp is not the last time";
    EXPECT_TRUE(m_started.empty());
}

// Active alarms end with the given ending (Date_Reached kept as 6), pending ones go silently.
TEST_F(AlarmDetectionTest, ForceEndEndsActiveAlarmsOnly)
{
    load(0, alarmVrms(NxConf::NxPeriod(NxConf::PERIOD_10_12C), NxConf::ALARM_COMPARATOR_GREATER, 250.0f));
    load(1, alarmVrms(NxConf::NxPeriod(NxConf::PERIOD_10_12C), NxConf::ALARM_COMPARATOR_GREATER, 250.0f,
                      NxConf::ALARM_HYSTERESIS_2, 5));
    feed(alarmFrame1a(0, 260.0f, 260.0f));
    ASSERT_EQ(m_started.size(), 2u) << "L1 and L2 of slot 0";
    for (int ending : {7, 6}) {
        m_ended.clear();
        m_detection->forceEndAllAlarm(
            NxTools::NxAlarm::NxAlarmTypeOfEnding(NxTools::NxAlarm::AlarmTypeOfEnding(ending)), alarmAt(300));
        if (ending == 7) {
            ASSERT_EQ(m_ended.size(), 2u);
            for (NxAlarmTarget const& a : m_ended) {
                EXPECT_EQ(a.AlarmConfNum, 0);
                EXPECT_EQ(int(a.TypeOfEnding.value()), 7);
                EXPECT_EQ(a.EndTime, alarmAt(300));
            }
            EXPECT_EQ(m_detection->slot(1).Targets[1].DetectionState, NxAlarmTarget::STATE_IDLE);
            feed(alarmFrame1a(400, 260.0f));
        } else {
            ASSERT_EQ(m_ended.size(), 1u);
            EXPECT_EQ(int(m_ended[0].TypeOfEnding.value()), 6);
        }
    }
}

} // namespace NxAlarmDetectionTestCases
