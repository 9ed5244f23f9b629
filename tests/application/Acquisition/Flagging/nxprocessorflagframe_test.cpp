// The frame flagger: holding frames until the detector has passed them, the event runs and
// ends, the release order, the minute buckets and the frames it lets go.
#include "Acquisition/Flagging/nxprocessorflagframe.h"
#include "Configuration/Sections/nxconfprogtrend.h"
#include "ConfigurationEnums/nxchannelindex.h"
#include "nxflagtestsupport.h"
#include "nxtestlog.h"

#include <QSignalSpy>

namespace NxProcessorFlagFrameTestCases {

using namespace NxFlagTest;
using namespace NxContainer;
using NxAcquisition::DISTURBANCE_DIP;
using NxAcquisition::DISTURBANCE_SWELL;
using NxAcquisition::NxDisturbanceSig;
using NxAcquisition::NxProcessorFlagFrame;

constexpr long long T = 1700000400LL * S;
constexpr long long P = 200 * MS;

class NxProcessorFlagFrameTest : public ConfiguredTest {
protected:
    void SetUp() override
    {
        ConfiguredTest::SetUp();
        flagger = std::make_unique<NxProcessorFlagFrame>(&source, nullptr, nullptr);
        flagger->setDistributionSystem(NxConf::NxDistributionSystem(NxConf::DISTRIBUTION_3P_4W));
        for (int t = 4; t < 24; ++t)
            flagger->link(NxFrameRaw::NxFrameType(t), sink);
    }
    void TearDown() override
    {
        flagger.reset();
        EXPECT_EQ(source.held(), 0);
        EXPECT_EQ(source.releasedTwice, 0);
        ConfiguredTest::TearDown();
    }
    void start(std::list<NxDisturbanceSig> list) { flagger->StartDisturbance(&list); }
    void end(std::list<NxDisturbanceSig> list) { flagger->EndDisturbance(&list); }
    bool feed(NxFrameRaw::NxFrameType type, long long startNs, long long endNs, unsigned short number = 0)
    {
        NxFrame frame = makeFrame(type, startNs, endNs, number);
        return flagger->process(frame);
    }
    // The flags of the last frame downstream that started at the instant.
    NxTools::NxFrameRawTools::FlagArray flagsSeen(NxFrameRaw::NxFrameType type, long long startNs) const
    {
        for (auto it = sink.seen.rbegin(); it != sink.seen.rend(); ++it) {
            if (it->type != type)
                continue;
            if (it->start == at(startNs))
                return it->flags;
        }
        ADD_FAILURE() << "no frame of type " << type << " from " << startNs;
        return {};
    }

    CountingSource source;
    RecordingSink sink;
    std::unique_ptr<NxProcessorFlagFrame> flagger;
};

// A dip of V2 that starts at a frame's end, or ends at its start, flags it; it reaches the
// currents and the phase-to-phase voltages of V2 when the frame leaves.
TEST_F(NxProcessorFlagFrameTest, EventsTouchingAFrameFlagIt)
{
    // Ended before the frame arrives, ending at its start.
    start({signature(DISTURBANCE_DIP, 1, T - P)});
    end({signature(DISTURBANCE_DIP, 1, T - P, T)});
    ASSERT_TRUE(feed(NxFrameRaw::FRAME_2, T, T + P, 1));
    // Starting at its end, still running when it leaves.
    start({signature(DISTURBANCE_SWELL, 0, T + P)});
    ASSERT_TRUE(feed(NxFrameRaw::FRAME_2, T + P, T + 2 * P, 2));
    EXPECT_TRUE(sink.seen.empty());

    flagger->newTimeEnd(at(T + 5 * P));
    ASSERT_EQ(sink.seen.size(), 2u);
    const auto first = flagsSeen(NxFrameRaw::FRAME_2, T);
    EXPECT_EQ(first[V1], 2u);
    EXPECT_EQ(first[V2], 1u);
    EXPECT_EQ(first[A2], 1u);
    EXPECT_EQ(first[U1], 3u);
    EXPECT_EQ(first[U2], 1u);
    EXPECT_EQ(first[U3], 2u);
    EXPECT_EQ(first[V3], 0u);
    // The next frame only meets the running swell.
    const auto second = flagsSeen(NxFrameRaw::FRAME_2, T + P);
    EXPECT_EQ(second[V1], 2u);
    EXPECT_EQ(second[V2], 0u);
}

TEST_F(NxProcessorFlagFrameTest, AFrameEndingAtTheTimeEndWaitsForTheNext)
{
    feed(NxFrameRaw::FRAME_1A, T, T + P, 1);
    flagger->newTimeEnd(at(T + P));
    EXPECT_TRUE(sink.seen.empty());
    flagger->newTimeEnd(at(T + 2 * P));
    EXPECT_EQ(sink.types(), std::vector<NxFrameRaw::NxFrameType>{NxFrameRaw::FRAME_1A});
    // Once the detector is past, a frame leaves as soon as it arrives.
    feed(NxFrameRaw::FRAME_1A, T + P, T + P + 100 * MS, 2);
    EXPECT_EQ(sink.seen.size(), 2u);
}

TEST_F(NxProcessorFlagFrameTest, EventsOfOneStartShareARun)
{
    start({signature(DISTURBANCE_DIP, 0, T), signature(DISTURBANCE_DIP, 1, T)});
    end({signature(DISTURBANCE_DIP, 0, T, T + 50 * MS)});
    feed(NxFrameRaw::FRAME_2, T + P, T + 2 * P, 1);
    flagger->newTimeEnd(at(T + 3 * P));
    auto flags = flagsSeen(NxFrameRaw::FRAME_2, T + P);
    EXPECT_EQ(flags[V1], 0u);
    EXPECT_EQ(flags[V2], 1u);

    // The last bit gone, the run goes: the next frame meets nothing.
    end({signature(DISTURBANCE_DIP, 1, T, T + 2 * P + 50 * MS)});
    feed(NxFrameRaw::FRAME_2, T + 2 * P, T + 3 * P, 2);
    feed(NxFrameRaw::FRAME_2, T + 3 * P, T + 4 * P, 3);
    flagger->newTimeEnd(at(T + 5 * P));
    EXPECT_EQ(flagsSeen(NxFrameRaw::FRAME_2, T + 2 * P)[V2], 1u);
    EXPECT_EQ(flagsSeen(NxFrameRaw::FRAME_2, T + 3 * P)[V2], 0u);
}

// An end with no running start: the error, and the rest of the notice is dropped.
TEST_F(NxProcessorFlagFrameTest, AnEndWithoutAStartIsAnError)
{
    NxTest::LogLines log("NxProcessorFlagFrame");
    QSignalSpy errors(flagger.get(), &NxProcessorFlagFrame::errorFlagging);
    start({signature(DISTURBANCE_DIP, 2, T)});
    end({signature(DISTURBANCE_SWELL, 0, T - S, T - S / 2), signature(DISTURBANCE_DIP, 2, T, T + 50 * MS)});
    EXPECT_EQ(errors.count(), 1);
    EXPECT_EQ(log.all(), std::vector<std::string>{"Error no find disturbance end in disturbance run the disturbance "
                                                  "start 2023-11-14_22h19m59+00h00 and end 2023-11-14_22h19m59+00h00 "
                                                  "and type"});
    // The dip of V3 still runs.
    feed(NxFrameRaw::FRAME_2, T + P, T + 2 * P, 1);
    flagger->newTimeEnd(at(T + 3 * P));
    EXPECT_EQ(flagsSeen(NxFrameRaw::FRAME_2, T + P)[V3], 1u);
}

TEST_F(NxProcessorFlagFrameTest, HeldFramesLeaveInTypeOrder)
{
    feed(NxFrameRaw::FRAME_10S, T, T + 10 * S);
    feed(NxFrameRaw::FRAME_4, T + 7 * S, T + 10 * S);
    feed(NxFrameRaw::FRAME_150180C, T + 7 * S, T + 10 * S);
    feed(NxFrameRaw::FRAME_2, T + 9 * S, T + 9 * S + P, 1);
    feed(NxFrameRaw::FRAME_1B, T + 9 * S, T + 9 * S + P);
    feed(NxFrameRaw::FRAME_2, T + 9 * S + P, T + 9 * S + 2 * P, 2);
    feed(NxFrameRaw::FRAME_1A, T + 9 * S, T + 9 * S + P);
    EXPECT_TRUE(sink.seen.empty());
    flagger->newTimeEnd(at(T + 11 * S));
    using F = NxFrameRaw::NxFrameType;
    EXPECT_EQ(sink.types(),
              (std::vector<F>{NxFrameRaw::FRAME_1A, NxFrameRaw::FRAME_2, NxFrameRaw::FRAME_2, NxFrameRaw::FRAME_4,
                              NxFrameRaw::FRAME_1B, NxFrameRaw::FRAME_10S, NxFrameRaw::FRAME_150180C}));
}

TEST_F(NxProcessorFlagFrameTest, RefusedTypesAndStoppedFlagging)
{
    for (auto type :
         {NxFrameRaw::FRAME_0A, NxFrameRaw::FRAME_13, NxFrameRaw::FRAME_15, NxFrameRaw::FRAME_20_NOT_USED}) {
        NxFrame frame = makeFrame(type, T, T + P);
        EXPECT_FALSE(flagger->process(frame)) << type;
    }
    EXPECT_TRUE(sink.seen.empty());

    // A dip of V2 that ended on the frame's start, and one of V1 still running.
    start({signature(DISTURBANCE_DIP, 1, T - P), signature(DISTURBANCE_DIP, 0, T + P / 2)});
    end({signature(DISTURBANCE_DIP, 1, T - P, T)});
    feed(NxFrameRaw::FRAME_2, T, T + P, 1);
    // A stop lets the held frame go before the detector has passed it, and forgets the
    // events: the ended dip reaches the channels derived from V2, the running one is lost.
    flagger->stopFlag();
    EXPECT_EQ(source.held(), 0);
    ASSERT_EQ(sink.seen.size(), 1u);
    EXPECT_EQ(sink.seen[0].flags[V2], 1u);
    EXPECT_EQ(sink.seen[0].flags[A2], 1u);
    EXPECT_EQ(sink.seen[0].flags[V1], 0u);
    NxFrame stale = makeFrame(NxFrameRaw::FRAME_2, T + P, T + 2 * P, 2);
    NxTools::NxFrameRawTools::FlagArray* words = nullptr;
    NxTools::NxFrameRawTools::getflagArrayFrame(stale, &words);
    (*words)[V2] = 9;
    flagger->process(stale);
    ASSERT_EQ(sink.seen.size(), 2u);
    EXPECT_TRUE(NxTools::NxFrameRawTools::testFlagNull(sink.seen[1].flags));

    EXPECT_TRUE(flagger->startFlag());
    EXPECT_FALSE(flagger->startFlag());
    feed(NxFrameRaw::FRAME_2, T + 2 * P, T + 3 * P, 3);
    EXPECT_EQ(sink.seen.size(), 2u);
}

// A continuity error: the frame goes on unflagged at once and the flagger says so.
TEST_F(NxProcessorFlagFrameTest, ADiscontinuousFrameGoesOnUnflagged)
{
    NxTest::LogLines log("NxProcessorFlagFrame");
    QSignalSpy errors(flagger.get(), &NxProcessorFlagFrame::errorFlagging);
    start({signature(DISTURBANCE_DIP, 0, T)});
    feed(NxFrameRaw::FRAME_2, T, T + P, 1);
    feed(NxFrameRaw::FRAME_2, T + 2 * P, T + 3 * P, 2);
    EXPECT_EQ(errors.count(), 1);
    ASSERT_EQ(sink.seen.size(), 1u);
    EXPECT_TRUE(NxTools::NxFrameRawTools::testFlagNull(sink.seen[0].flags));
    EXPECT_EQ(log.count("Time frame ERROR reset flag type frame Frame2"), 1);
}

// Trend frames: unflagged without a trend; a stop of the trend lets the held ones go.
TEST_F(NxProcessorFlagFrameTest, TrendFramesFollowTheTrend)
{
    NxTest::LogLines log("NxProcessorFlagFrame");
    feed(NxFrameRaw::FRAME_9, T, T + 60 * S);
    EXPECT_EQ(sink.seen.size(), 1u);
    EXPECT_EQ(log.count("Receive frame trend Frame9 then the trend mode is stopped"), 1);

    NxConf::NxConfProgTrend programmed;
    programmed.setAggregationPeriod(NxConf::AGGREGATION_1S);
    flagger->startTrend(programmed);
    feed(NxFrameRaw::FRAME_9, T + 60 * S, T + 120 * S);
    feed(NxFrameRaw::FRAME_6, T + 120 * S - P, T + 120 * S);
    EXPECT_EQ(sink.seen.size(), 1u);
    flagger->stopTrend();
    EXPECT_EQ(sink.types(),
              (std::vector<NxFrameRaw::NxFrameType>{NxFrameRaw::FRAME_9, NxFrameRaw::FRAME_6, NxFrameRaw::FRAME_9}));
    EXPECT_EQ(source.held(), 0);
}

// Finished events folded into one bucket per minute serve the 10-minute frames: a bucket
// carries only the events of its own minute, and minutes without events stay in the queue
// as empty buckets, so that a late event still lands in its own minute.
TEST_F(NxProcessorFlagFrameTest, MinuteBucketsServeTheTenMinuteFrames)
{
    const long long M = 60 * S;
    const long long tenMin = T; // a whole 10 minutes
    // A dip of V1 in the minute before the last of the previous 10 minutes.
    start({signature(DISTURBANCE_DIP, 0, tenMin - 2 * M + 5 * S)});
    end({signature(DISTURBANCE_DIP, 0, tenMin - 2 * M + 5 * S, tenMin - 2 * M + 6 * S)});
    feed(NxFrameRaw::FRAME_10MIN, tenMin - 10 * M, tenMin, 1);

    // 10-second frames from 6 min 40 s on; the 7th folds everything older than 40 s into
    // minutes, from the dip's minute on.
    const long long first = tenMin + 6 * M + 40 * S;
    for (int k = 0; k <= 41; ++k) {
        const long long s = first + k * 10 * S;
        ASSERT_TRUE(feed(NxFrameRaw::FRAME_10S, s, s + 10 * S, uint16_t(k)));
        flagger->newTimeEnd(at(s + 10 * S + S));
        if (k == 21) {
            // A swell of V2 in the first minute of the next 10 minutes: folded three
            // minutes after the newest bucket.
            start({signature(DISTURBANCE_SWELL, 1, tenMin + 10 * M + 5 * S)});
            end({signature(DISTURBANCE_SWELL, 1, tenMin + 10 * M + 5 * S, tenMin + 10 * M + 6 * S)});
        }
        if (k == 35) {
            // A dip of V3 told late, in one of those three empty minutes.
            start({signature(DISTURBANCE_DIP, 2, tenMin + 8 * M + 10 * S)});
            end({signature(DISTURBANCE_DIP, 2, tenMin + 8 * M + 10 * S, tenMin + 8 * M + 15 * S)});
        }
    }
    EXPECT_EQ(flagsSeen(NxFrameRaw::FRAME_10MIN, tenMin - 10 * M)[V1], 1u);

    feed(NxFrameRaw::FRAME_10MIN, tenMin, tenMin + 10 * M, 2);
    flagger->newTimeEnd(at(tenMin + 12 * M));
    const auto flags = flagsSeen(NxFrameRaw::FRAME_10MIN, tenMin);
    EXPECT_EQ(flags[V1], 0u) << "the dip's minute ended before these 10 minutes";
    EXPECT_EQ(flags[V3], 1u);
    // The swell's minute starts where these 10 minutes end.
    EXPECT_EQ(flags[V2], 2u);
}

} // namespace NxProcessorFlagFrameTestCases
