// The voltage events of a judged week, logged on the card by the class-A event serializer
// the flagging logger writes with: dips and swells classed and counted, a two-phase dip one
// event, a long interruption in its groups, a rapid voltage change in per mil of 230 V.
#include "../../Monitor/Results/nxmonitoringcampaignfixture.h"
#include "Acquisition/Flagging/nxserializerdisturbance.h"
#include "Monitor/Results/nxmonitoringresults.h"
#include "Monitor/Session/nxsessionmonitoring.h"

#include <gtest/gtest.h>

#include <QTextStream>

namespace NxMonitoringJudgeEventsTestCases {

using NxAcquisition::NxDisturbance;

const QString tc_c_judgeEventsSession = QStringLiteral("/tmp/SD/6103/Monitoring/W/");

// An ended event at t0 + start seconds on the voices of mask, each with its residual voltage.
NxDisturbance judgeEventsMake(NxAcquisition::NxDisturbanceType type, double start, double seconds, unsigned mask,
                              float resVal, std::vector<float> const& voices = {})
{
    const Nx::NxTimeSpec t0(NxTest::tc_c_campaignT0, 0);
    NxDisturbance d;
    d.init(type, MEASURE_PHASE_TO_NEUTRAL);
    d.channelMask = uint8_t(mask);
    d.channelCount = 4;
    d.nominalValue = 230.0f;
    d.hysteresis = 2.0f;
    d.threshold = 90.0f;
    d.resVal = resVal;
    d.startTime = t0 + start;
    d.endTime = t0 + (start + seconds);
    d.state = 2;
    size_t n = 0;
    for (int k = 0; k < NxDisturbance::VOICE_COUNT; ++k) {
        if ((mask & (1u << k)) == 0)
            continue;
        auto& v = d.voices[size_t(k)];
        v.state = 2;
        v.startTime = d.startTime;
        v.endTime = d.endTime;
        v.resVal = n < voices.size() ? voices[n] : resVal;
        ++n;
    }
    return d;
}

// The file as the flagging logger lays it out: the description head, then the numbered bodies.
QByteArray judgeEventsFile(std::vector<NxDisturbance> const& events)
{
    NxAcquisition::NxSerializerDisturbance s;
    QJsonObject description;
    s.writeDescription(description);
    QString text = QString::fromUtf8(
        QJsonDocument(QJsonObject{{QStringLiteral("DisturbanceDescription_RO"), description}}).toJson());
    text.chop(3);
    text += QStringLiteral(",\n");
    for (size_t i = 0; i < events.size(); ++i) {
        s.setDisturbance(events[i]);
        QTextStream stream(&text);
        if (i != 0)
            stream << ",\n";
        stream << " \"Disturbance" << (i + 1) << "\": {\n";
        s.writeValue(stream);
        stream << " }";
    }
    text += QStringLiteral("\n}\n");
    return text.toUtf8();
}

class NxMonitoringJudgeEventsTest : public NxTest::MonitoringCampaignTest {};

TEST_F(NxMonitoringJudgeEventsTest, AWeekOfLoggedEventsIsClassedMergedAndCounted)
{
    writeSession(tc_c_judgeEventsSession, conditions({}), 600,
                 std::vector<NxTest::NxMonitoringCampaignPoint>(1008));
    NxDisturbance rvc = judgeEventsMake(NxAcquisition::DISTURBANCE_RVC, 8000, 0.5, 0x1, 207.0f);
    rvc.duMax = 23.0f;
    rvc.duSs = 11.5f;
    rvc.duration = Nx::NxTimeSpec(0u, 500000000u);
    m_root.writeFile("/tmp/SD/6103/Log/Class-A_Events/2024-3-4_0h0m0s0+0h0.class",
                     judgeEventsFile({
                         judgeEventsMake(NxAcquisition::DISTURBANCE_DIP, 1000, 0.1, 0x1, 150.0f),
                         judgeEventsMake(NxAcquisition::DISTURBANCE_DIP, 2000, 0.3, 0x6, 150.0f, {180.0f, 150.0f}),
                         judgeEventsMake(NxAcquisition::DISTURBANCE_SWELL, 3000, 2.0, 0x1, 260.0f),
                         judgeEventsMake(NxAcquisition::DISTURBANCE_INTERRUPT, 5000, 190.0, 0x7, 1.0f),
                         rvc,
                         // Shorter than the 10 ms a dip lasts at least: not counted.
                         judgeEventsMake(NxAcquisition::DISTURBANCE_DIP, 9000, 0.009, 0x1, 150.0f),
                     }));
    NxMonit::NxSessionMonitoring s;
    ASSERT_TRUE(s.LoadFromDir(tc_c_judgeEventsSession));
    NxMonit::NxMonitoringResults const& r = s.GetResults();
    ASSERT_EQ(s.GetTrendElement().GetNumEventsAll(NxMonit::ChanEnd), 6u);
    ASSERT_EQ(r.GetDipsSwells(true).size(), 2u);
    // 150 V of 230 V: 652 per mil, row 2; 100 ms column 0 on V1, 300 ms column 1 on V2.
    EXPECT_EQ(r.GetNumEventsDipsSwells(true, 2, 0, true, 0), 1);
    EXPECT_EQ(r.GetNumEventsDipsSwells(true, 2, 1, true, 1), 1);
    EXPECT_EQ(r.GetNumEventsDipsSwells(true, 2, 1, true, 2), 0) << "the two-phase dip counts on its first phase";
    EXPECT_EQ(r.GetNumEventsDipsSwells(true, 2, 0, true, 3), 1);
    EXPECT_EQ(r.GetNumEventsDipsSwells(true, 2, 1, true, 3), 1);
    // 260 V: 1130 per mil, row 0; 2 s in the second swell column.
    EXPECT_EQ(r.GetNumEventsDipsSwells(false, 0, 1, true, 0), 1);
    EXPECT_EQ(r.GetNumEventsDipsSwells(false, 0, 1, true, 3), 1);
    // 190 s: long, in every interruption, on V channel 2 and on V of all phases.
    for (unsigned group : {0u, 4u, 1u})
        EXPECT_EQ(r.GetNumVInterrupts(group), 1u) << group;
    EXPECT_EQ(r.GetNumVInterrupts(2), 0u);
    EXPECT_TRUE(r.GetVInterrupt(0, false, true, 2, 0)->isLong);
    ASSERT_EQ(r.GetRVCBefore(0).size(), 1u);
    EXPECT_EQ(r.GetRVCBefore(0).begin()->maxChange, 100u);
    EXPECT_EQ(r.GetRVCBefore(0).begin()->steadyStateChange, 50u);
}

} // namespace NxMonitoringJudgeEventsTestCases
