/*
 * Checks how notices from single channels become whole disturbances. A test pushes notices into
 * the manager, then makes a pass with a time horizon, and the pass returns the events that are
 * finished by then. The running event lives in an aggregate that is kept between passes, so the
 * order of pushes and passes matters. Dips merge across channels, an interruption needs all the
 * channels at once, and signalling stays separate per channel. The first tests cover the value
 * types on their own: their texts, ordering and copying.
 */
#include "Acquisition/Flagging/nxdisturbance.h"
#include "Acquisition/Flagging/nxdisturbancervc.h"
#include "Acquisition/Flagging/nxdisturbancesig.h"
#include "Acquisition/Flagging/nxdisturbancetype.h"
#include "Acquisition/Flagging/nxmanagedisturbance.h"
#include "Acquisition/Flagging/nxmeasuretype.h"

#include <gtest/gtest.h>

#include <list>
#include <memory>
#include <sstream>
#include <string>
#include <vector>

namespace NxManageDisturbanceTestCases {

using namespace NxAcquisition;

// Times start at 1000 s so that atMs(0) is a real time and not a zero one. For example, 2200 gives
// 1002 s and 200000000 ns. Negative values are not supported.
Nx::NxTimeSpec atMs(long long ms)
{
    return Nx::NxTimeSpec(1000 + unsigned(ms / 1000), unsigned(ms % 1000) * 1000000u);
}

NxDisturbanceSig notice(NxDisturbanceType type, int channel, int state, long long startMs, float resVal,
                        long long endMs = -1)
{
    // State 0 is idle, 1 in progress and 2 ended. Calls with state 2 pass the end time as well.
    NxDisturbanceSig n;
    n.type = type;
    n.channel = int8_t(channel);
    n.state = state;
    n.startTime = atMs(startMs);
    n.resVal = resVal;
    // An end of 0 ms is valid, so a negative value stands for none. The end then keeps its
    // default, except for an interruption, which gets the invalid time instead; the ordering has
    // to treat both as unset.
    if (endMs >= 0)
        n.endTime = atMs(endMs);
    else if (type == DISTURBANCE_INTERRUPT)
        n.endTime = Nx::ERROR_TIME;
    return n;
}

// An aggregate of three phase-to-neutral channels.
NxDisturbance threePhase(NxDisturbanceType type)
{
    NxDisturbance event;
    event.init(type, MEASURE_PHASE_TO_NEUTRAL);
    event.channelMask = 7;
    event.channelCount = 3;
    return event;
}

// Keeps an aggregate together with its manager, since both carry state from one pass to the next.
// Pushing alone finishes nothing: events come out of pass().
struct Aggregation {
    explicit Aggregation(NxDisturbanceType type) : aggregate(threePhase(type)) {}
    std::list<NxDisturbance> pass(long long horizonMs)
    {
        std::list<NxDisturbance> finished;
        manager.disturbanceAnalize(aggregate, finished, atMs(horizonMs));
        return finished;
    }
    NxDisturbance aggregate;
    NxManageDisturbance manager;
};

std::string textOf(NxDisturbanceType type)
{
    std::ostringstream out;
    out << type;
    return out.str();
}

TEST(NxDisturbanceModelTest, KindTexts)
{
    // The kinds are single bits, so 3 is a combination and 64 lies beyond the last one; both must
    // give the fallback text, with its two spaces.
    const std::vector<std::pair<int, std::string>> cases = {
        {0, "no type"}, {1, "dip"},   {2, "swell"}, {4, "interrupt"},
        {8, "RVC"},     {16, "MSV1"}, {32, "MSV2"}, {3, "Unknowned  disturbance type"},
        {64, "Unknowned  disturbance type"}};
    for (auto const& c : cases)
        EXPECT_EQ(textOf(NxDisturbanceType(c.first)), c.second) << c.first;
    EXPECT_STREQ(measureTypeText(MEASURE_PHASE_TO_PHASE), "Phase to phase");
}

TEST(NxDisturbanceModelTest, OrderingsAreStableAndSkipUnsetEnds)
{
    // Unset ends: by start; equal starts keep their order.
    std::list<NxDisturbanceSig> sigs = {notice(DISTURBANCE_DIP, 0, 1, 30, 0), notice(DISTURBANCE_DIP, 1, 1, 10, 0),
                                        notice(DISTURBANCE_DIP, 2, 1, 30, 0)};
    // list::sort() is stable, so the two notices that start at 30 keep their order, 0 before 2,
    // behind the one that starts at 10.
    sigs.sort();
    std::vector<int> channels;
    for (auto const& s : sigs)
        channels.push_back(s.channel);
    EXPECT_EQ(channels, (std::vector<int>{1, 0, 2}));

    // Both ends set: by end, whatever the starts.
    EXPECT_TRUE(notice(DISTURBANCE_DIP, 0, 2, 50, 0, 60) < notice(DISTURBANCE_DIP, 1, 2, 10, 0, 70));
    // An invalid end counts as unset: by start.
    EXPECT_TRUE(notice(DISTURBANCE_INTERRUPT, 0, 1, 10, 0) < notice(DISTURBANCE_DIP, 1, 2, 20, 0, 5));

    NxDisturbance early, late;
    early.startTime = atMs(50);
    early.endTime = atMs(60);
    late.startTime = atMs(10);
    late.endTime = atMs(90);
    // The ends decide, 60 before 90, although the starts are the other way round.
    EXPECT_TRUE(early < late);
    late.endTime = Nx::DEFAULT_TIME;
    // Only the left-hand end is set: still by end, and DEFAULT_TIME is earliest.
    EXPECT_TRUE(late < early);
    EXPECT_FALSE(early < late);
}

TEST(NxDisturbanceModelTest, RvcCopiesOwnTheirWindows)
{
    NxDisturbanceRvc first;
    first.windows[1].add(7.0f);
    NxDisturbanceRvc copy = first;
    copy.windows[1].add(9.0f);
    NxDisturbance& asBase = copy;
    // The call goes through the base class and must still clear the windows of the derived one, so
    // init() has to be dispatched at run time.
    asBase.init(DISTURBANCE_RVC, MEASURE_PHASE_TO_PHASE);
    // The original keeps its single value of 7 after the copy has been added to and cleared, which
    // would fail if the two shared their storage.
    EXPECT_EQ(first.windows[1].count, 1u);
    EXPECT_FLOAT_EQ(first.windows[1].sum, 7.0f);
    EXPECT_EQ(copy.windows[1].count, 0u);
    // A cleared window has its write position on the last slot, not on 0.
    EXPECT_EQ(copy.windows[1].writePos, copy.windows[1].length - 1);
    // Destroyed through the base: the copies are plain values.
    std::unique_ptr<NxDisturbance> owned = std::make_unique<NxDisturbanceRvc>(first);
    // Deleting through a base pointer is defined only if the base has a virtual destructor.
    owned.reset();
}

TEST(NxDisturbanceModelTest, PushRefusesIdleNoticesAndKeepsOneRecordPerChannelInProgress)
{
    Aggregation dips(DISTURBANCE_DIP);
    // The refused notice must leave no trace: the pass finds nothing and the aggregate stays idle.
    EXPECT_FALSE(dips.manager.push(notice(DISTURBANCE_DIP, 0, 0, 10, 200)));
    EXPECT_TRUE(dips.pass(1000).empty());
    EXPECT_EQ(dips.aggregate.state, 0);

    // A new extreme replaces the record in progress: one event with the lowest value.
    EXPECT_TRUE(dips.manager.push(notice(DISTURBANCE_DIP, 0, 1, 10, 200)));
    EXPECT_TRUE(dips.manager.push(notice(DISTURBANCE_DIP, 0, 1, 10, 150)));
    EXPECT_TRUE(dips.manager.push(notice(DISTURBANCE_DIP, 0, 2, 10, 150, 40)));
    const auto finished = dips.pass(1000);
    // Three notices with the same channel and start are one event, whose value is the 150 of the
    // later ones and not the first 200.
    ASSERT_EQ(finished.size(), 1u);
    EXPECT_FLOAT_EQ(finished.front().resVal, 150);
    // A finished event is handed out once; a later pass does not repeat it.
    EXPECT_TRUE(dips.pass(2000).empty());
}

TEST(NxDisturbanceModelTest, OverlappingDipsMergeAndWaitForTheHorizon)
{
    Aggregation dips(DISTURBANCE_DIP);
    dips.manager.push(notice(DISTURBANCE_DIP, 0, 1, 10, 200));
    dips.manager.push(notice(DISTURBANCE_DIP, 1, 1, 20, 190));
    EXPECT_TRUE(dips.pass(25).empty());
    dips.manager.push(notice(DISTURBANCE_DIP, 0, 2, 10, 180, 30));
    // Channel 0 ended at 30, but channel 1 is still in its dip, which began at 20 and so overlaps.
    // The event has to stay open.
    EXPECT_TRUE(dips.pass(35).empty());
    dips.manager.push(notice(DISTURBANCE_DIP, 1, 2, 20, 190, 40));
    // Every channel has ended, but the horizon is not yet at the end.
    EXPECT_TRUE(dips.pass(39).empty());
    // The horizon includes the end itself: 39 is too early for an end at 40, and 40 is enough.
    const auto finished = dips.pass(40);
    ASSERT_EQ(finished.size(), 1u);
    NxDisturbance const& dip = finished.front();
    // The merged event runs from the earliest start, 10, to the latest end, 40, and takes the
    // lower of 180 and 190.
    EXPECT_EQ(dip.startTime, atMs(10));
    EXPECT_EQ(dip.endTime, atMs(40));
    EXPECT_FLOAT_EQ(dip.resVal, 180);
    EXPECT_EQ(dip.state, 2);
    // The merged event comes out with its channels idle, unlike a signalling event, which keeps
    // its own channel.
    for (auto const& voice : dip.voices)
        EXPECT_EQ(voice.state, 0);
    EXPECT_EQ(dips.aggregate.state, 0);
}

TEST(NxDisturbanceModelTest, SeparatedEventsOnOneChannelAreTwoEvents)
{
    Aggregation dips(DISTURBANCE_DIP);
    dips.manager.push(notice(DISTURBANCE_DIP, 2, 2, 10, 200, 20));
    dips.manager.push(notice(DISTURBANCE_DIP, 2, 2, 50, 170, 60));
    const auto finished = dips.pass(100);
    // The first dip ends at 20 and the next starts at 50, so they do not touch. One pass must
    // return both, in time order, and the 170 must belong to the second alone.
    ASSERT_EQ(finished.size(), 2u);
    EXPECT_EQ(finished.front().endTime, atMs(20));
    EXPECT_EQ(finished.back().startTime, atMs(50));
    EXPECT_FLOAT_EQ(finished.back().resVal, 170);
}

TEST(NxDisturbanceModelTest, LaterSwellWaitsUntilTheHorizonPassesTheFirstEnd)
{
    Aggregation swells(DISTURBANCE_SWELL);
    swells.manager.push(notice(DISTURBANCE_SWELL, 0, 2, 10, 260, 30));
    swells.manager.push(notice(DISTURBANCE_SWELL, 1, 1, 35, 270));
    EXPECT_TRUE(swells.pass(25).empty());
    // The swell on channel 1 is still running, but it starts at 35, after the first ended at 30.
    // It must neither hold the first back nor lend it its 270.
    const auto finished = swells.pass(31);
    ASSERT_EQ(finished.size(), 1u);
    EXPECT_EQ(finished.front().endTime, atMs(30));
    EXPECT_FLOAT_EQ(finished.front().resVal, 260);
}

TEST(NxDisturbanceModelTest, InterruptionNeedsEveryChannelAndEndsAtTheFirstRecovery)
{
    // The aggregate expects three channels but just two are interrupted. That is no interruption,
    // not even after both have ended.
    Aggregation two(DISTURBANCE_INTERRUPT);
    two.manager.push(notice(DISTURBANCE_INTERRUPT, 0, 1, 10, 2));
    two.manager.push(notice(DISTURBANCE_INTERRUPT, 1, 1, 12, 1));
    EXPECT_TRUE(two.pass(20).empty());
    two.manager.push(notice(DISTURBANCE_INTERRUPT, 0, 2, 10, 2, 30));
    two.manager.push(notice(DISTURBANCE_INTERRUPT, 1, 2, 12, 1, 40));
    EXPECT_TRUE(two.pass(100).empty());

    Aggregation three(DISTURBANCE_INTERRUPT);
    three.manager.push(notice(DISTURBANCE_INTERRUPT, 0, 1, 10, 3));
    three.manager.push(notice(DISTURBANCE_INTERRUPT, 1, 1, 12, 1));
    three.manager.push(notice(DISTURBANCE_INTERRUPT, 2, 1, 14, 2));
    EXPECT_TRUE(three.pass(20).empty());
    three.manager.push(notice(DISTURBANCE_INTERRUPT, 1, 2, 12, 1, 30));
    // Channels 0 and 2 are still down, yet the event is finished, because the recovery of channel
    // 1 at 30 ends it.
    const auto finished = three.pass(35);
    ASSERT_EQ(finished.size(), 1u);
    NxDisturbance const& cut = finished.front();
    // The start is that of the last channel to drop, 14 out of 10, 12 and 14, as all three are
    // down only from then on. The end and endChannel come from the first to recover, and the value
    // is the lowest of 3, 1 and 2.
    EXPECT_EQ(cut.startTime, atMs(14));
    EXPECT_EQ(cut.endTime, atMs(30));
    EXPECT_EQ(cut.endChannel, 1);
    EXPECT_FLOAT_EQ(cut.resVal, 1);
    for (auto const& voice : cut.voices)
        EXPECT_EQ(voice.state, 0);
    // The other two channels are still interrupted: nothing more without the third.
    three.manager.push(notice(DISTURBANCE_INTERRUPT, 0, 2, 10, 3, 50));
    three.manager.push(notice(DISTURBANCE_INTERRUPT, 2, 2, 14, 2, 60));
    EXPECT_TRUE(three.pass(100).empty());
}

TEST(NxDisturbanceModelTest, SignallingOnTwoChannelsGivesTwoEvents)
{
    Aggregation msv(DISTURBANCE_MSV1);
    // Threshold and duration are set on the aggregate by hand, and the duration is expected again
    // in the finished events.
    msv.aggregate.threshold = 3;
    msv.aggregate.duration = Nx::NxTimeSpec(2, 0);
    msv.manager.push(notice(DISTURBANCE_MSV1, 0, 1, 0, 8));
    msv.manager.push(notice(DISTURBANCE_MSV1, 2, 1, 200, 9));
    EXPECT_TRUE(msv.pass(400).empty());
    msv.manager.push(notice(DISTURBANCE_MSV1, 0, 2, 0, 12, 2000));
    msv.manager.push(notice(DISTURBANCE_MSV1, 2, 2, 200, 9, 2200));
    auto finished = msv.pass(2200);
    // The two signals overlap from 200 to 2000 and would merge if they were dips; here each
    // channel gives an event of its own.
    ASSERT_EQ(finished.size(), 2u);
    // Sorting by end time, 2000 before 2200, frees the checks below from the order in which the
    // pass returned the events.
    finished.sort();
    EXPECT_EQ(finished.front().startTime, atMs(0));
    // The value comes from the ending notice, 12, which replaces the 8 sent while the signal was
    // in progress.
    EXPECT_FLOAT_EQ(finished.front().resVal, 12);
    EXPECT_EQ(finished.front().voices[0].state, 2);
    // An event carries just its own channel; the other one stays idle in it.
    EXPECT_EQ(finished.front().voices[2].state, 0);
    EXPECT_EQ(finished.back().endTime, atMs(2200));
    EXPECT_EQ(finished.back().duration, Nx::NxTimeSpec(2, 0));
    EXPECT_EQ(msv.aggregate.state, 0);
}

} // namespace NxManageDisturbanceTestCases
