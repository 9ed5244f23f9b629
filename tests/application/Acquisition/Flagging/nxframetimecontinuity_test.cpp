// The time-continuity check of the frame flagger.
#include "Acquisition/Flagging/nxprocessorflagframe.h"
#include "Configuration/Sections/nxconfprogtrend.h"
#include "nxflagtestsupport.h"
#include "nxtestlog.h"

#include <string>

namespace NxFrameTimeContinuityTestCases {

using namespace NxFlagTest;
using NxAcquisition::FrameTimeError;
using NxAcquisition::NxProcessorFlagFrame;

// 2023-11-14_22h13m20+00h00, a whole 10 minutes.
constexpr long long T = 1700000400LL * S;

// The error a failed check reported, from its text; 0 when none.
int reportedError(NxTest::LogLines& log)
{
    // The counts cover everything the log has caught since it was created, so a log shared between
    // cases would report an earlier case's error again.
    if (log.count("is oldest of start") > 0)
        return 1;
    if (log.count("is too long") > 0)
        return 2;
    // This must come before the next test: the tick text also contains "is not good", so in the
    // other order a 3 would be returned as 4.
    if (log.count("with 10 minute tick is not good") > 0)
        return 3;
    if (log.count("is not good") > 0)
        return 4;
    return 0;
}

class NxFrameTimeContinuityTest : public ConfiguredTest {};

// Each case primes a new flagger with one frame, then checks a second of the same type against it.
// Both the returned verdict and the logged text must match, so a frame refused for the wrong
// reason fails too.
TEST_F(NxFrameTimeContinuityTest, EachFrameFollowsThePreviousOfItsType)
{
    struct Stamp {
        long long start, end;
        unsigned short number;
    };
    // The error is numbered as in reportedError; 0 means that the second frame is accepted.
    struct Case {
        const char* what;
        NxFrameRaw::NxFrameType type;
        Stamp previous, frame;
        int error;
    };
    // Ten cycles at 50 Hz, the length of a 10/12-cycle window.
    const long long P = 200 * MS;
    // A number that does not follow on (5, then 2) is accepted only if the new frame covers the
    // previous end: 100 to 300 ms covers 200 ms, but 250 to 400 ms and -200 to 100 ms do not and
    // give 3. With the next number the start must meet the previous end, and 1 ms late already
    // gives 4. Other types have wider limits, bracketed by pairs of cases: a 10 min frame may
    // start 275 ms early but not 300 ms, half cycles may be 20 ms late but not 40 ms, and a 3 s
    // frame may last 700 s but not 730 s.
    const Case cases[] = {
        {"10/12 cycles renumbered, covering the previous end",
         NxFrameRaw::FRAME_1A,
         {T, T + P, 5},
         {T + P / 2, T + 3 * P / 2, 2},
         0},
        {"10/12 cycles renumbered, after the previous end",
         NxFrameRaw::FRAME_1A,
         {T, T + P, 5},
         {T + P + 50 * MS, T + 2 * P, 2},
         3},
        {"10/12 cycles renumbered, before the previous end",
         NxFrameRaw::FRAME_1A,
         {T, T + P, 5},
         {T - P, T + P / 2, 2},
         3},
        {"10/12 cycles, next number at the end", NxFrameRaw::FRAME_1A, {T, T + P, 5}, {T + P, T + 2 * P, 6}, 0},
        {"10/12 cycles, next number 1 ms late", NxFrameRaw::FRAME_1A, {T, T + P, 5}, {T + P + MS, T + 2 * P, 6}, 4},
        {"10/12 cycles, same number overlapping",
         NxFrameRaw::FRAME_1A,
         {T, T + P, 5},
         {T + P / 2, T + 3 * P / 2, 5},
         4},
        {"150/180 cycles renumbered, covering", NxFrameRaw::FRAME_3, {T, T + 3 * S, 9}, {T + S, T + 4 * S, 0}, 0},
        {"10 s, one second late", NxFrameRaw::FRAME_10S, {T, T + 10 * S, 1}, {T + 11 * S, T + 21 * S, 2}, 4},
        {"10 s, at the end", NxFrameRaw::FRAME_10S, {T, T + 10 * S, 1}, {T + 10 * S, T + 20 * S, 2}, 0},
        {"10 min, 275 ms early",
         NxFrameRaw::FRAME_10MIN,
         {T, T + 600 * S, 1},
         {T + 600 * S - 275 * MS, T + 1200 * S, 2},
         0},
        {"10 min, 300 ms early",
         NxFrameRaw::FRAME_10MIN,
         {T, T + 600 * S, 1},
         {T + 600 * S - 300 * MS, T + 1200 * S, 2},
         4},
        {"10 min, 1 s late", NxFrameRaw::FRAME_10MIN, {T, T + 600 * S, 1}, {T + 601 * S, T + 1201 * S, 2}, 4},
        {"3 s lasting 700 s", NxFrameRaw::FRAME_4, {T, T + 3 * S, 1}, {T + 3 * S, T + 703 * S, 2}, 0},
        {"3 s lasting 730 s", NxFrameRaw::FRAME_4, {T, T + 3 * S, 1}, {T + 3 * S, T + 733 * S, 2}, 2},
        {"200 ms lasting 1 s", NxFrameRaw::FRAME_2, {T, T + P, 1}, {T + P, T + P + S, 2}, 2},
        {"200 ms ending before it starts", NxFrameRaw::FRAME_2, {T, T + P, 1}, {T + 2 * P, T + P, 2}, 1},
        {"half cycles 20 ms late, within the tolerance",
         NxFrameRaw::FRAME_1B,
         {T, T + P, 1},
         {T + P + 20 * MS, T + 2 * P, 2},
         0},
        {"half cycles 40 ms late", NxFrameRaw::FRAME_1B, {T, T + P, 1}, {T + P + 40 * MS, T + 2 * P, 2}, 4},
        {"15 min trend, 1 s late", NxFrameRaw::FRAME_11, {T, T + 900 * S, 1}, {T + 901 * S, T + 1801 * S, 2}, 3},
        {"1 min trend, 1 s late", NxFrameRaw::FRAME_9, {T, T + 60 * S, 1}, {T + 61 * S, T + 121 * S, 2}, 4},
        {"1 min trend received twice", NxFrameRaw::FRAME_9, {T, T + 60 * S, 1}, {T, T + 60 * S, 1}, 0},
        {"200 ms trend, overlapping", NxFrameRaw::FRAME_6, {T, T + P, 1}, {T + P / 2, T + 3 * P / 2, 2}, 0},
        {"trend of the own period (1 s), 100 ms early",
         NxFrameRaw::FRAME_5,
         {T, T + S, 1},
         {T + S - 100 * MS, T + 2 * S, 2},
         0},
    };
    for (Case const& c : cases) {
        SCOPED_TRACE(c.what);
        CountingSource source;
        // The 1 s period is what makes FRAME_5 the trend of the own period in the last case.
        NxConf::NxConfProgTrend programmed;
        programmed.setAggregationPeriod(NxConf::AGGREGATION_1S);
        NxTest::LogLines log("NxProcessorFlagFrame");
        {
            // The inner scope destroys the flagger before the holders are counted, so frames it
            // still keeps at its end must be released by then.
            NxProcessorFlagFrame flagger(&source, nullptr, nullptr);
            flagger.startTrend(programmed);
            NxFrame previous = makeFrame(c.type, c.previous.start, c.previous.end, c.previous.number);
            // The first frame has no predecessor, so it must pass without a report. Otherwise the
            // error read below could be its own and not the second frame's.
            ASSERT_TRUE(flagger.process(previous));
            ASSERT_EQ(reportedError(log), 0);
            NxFrame frame = makeFrame(c.type, c.frame.start, c.frame.end, c.frame.number);
            // Only the check is called here; the second frame is not sent through process.
            EXPECT_EQ(flagger.testTimeFrame(frame), c.error == 0);
            EXPECT_EQ(reportedError(log), c.error);
        }
        // Every use of a buffer has been matched by a release once the flagger is gone.
        EXPECT_EQ(source.held(), 0);
    }
}

// After a reset nothing is compared: even a frame that ends before it starts passes.
TEST_F(NxFrameTimeContinuityTest, FirstFrameAfterAResetPasses)
{
    CountingSource source;
    NxTest::LogLines log("NxProcessorFlagFrame");
    NxProcessorFlagFrame flagger(&source, nullptr, nullptr);
    // It starts at T + 1 s and ends at T, which gives error 1 in the table above once a previous
    // frame is known.
    NxFrame backwards = makeFrame(NxFrameRaw::FRAME_2, T + S, T);
    EXPECT_TRUE(flagger.testTimeFrame(backwards));

    NxFrame first = makeFrame(NxFrameRaw::FRAME_2, T, T + 200 * MS);
    flagger.process(first);
    // The previous frame ended at T + 200 ms, so this one starts 4.8 s late.
    NxFrame late = makeFrame(NxFrameRaw::FRAME_2, T + 5 * S, T + 5 * S + 200 * MS);
    EXPECT_FALSE(flagger.testTimeFrame(late));
    // Stopping and starting again forgets the previous end, so the very frame refused above is now
    // accepted.
    flagger.stopFlag();
    flagger.startFlag();
    EXPECT_TRUE(flagger.testTimeFrame(late));
    // Just the refusal before the restart is logged; the two accepted checks add nothing.
    EXPECT_EQ(log.count("is not good"), 1);
}

// Calls the report function directly, without frames, to pin the exact wording. The phrases that
// reportedError searches for are part of these texts, so a change of wording must be made in both
// places.
TEST_F(NxFrameTimeContinuityTest, ReportTexts)
{
    CountingSource source;
    NxProcessorFlagFrame flagger(&source, nullptr, nullptr);
    NxTest::LogLines log("NxProcessorFlagFrame");
    // The start has half a second that the texts drop: it prints as 22h13m20. The limit of 720 s
    // prints as a time counted from 1970, 00h12m00.
    const Nx::NxTimeSpec start(1700000000, 500000000), end(1700000003, 0), previousEnd(1700000001, 0), limit(720, 0);
    flagger.toLogTimeError(FrameTimeError::NoError, NxFrameRaw::FRAME_4, 7, 6, start, end, previousEnd, limit);
    // NoError must write nothing; a line here would also shift the list compared at the end.
    EXPECT_TRUE(log.all().empty());
    flagger.toLogTimeError(FrameTimeError::EndBeforeStart, NxFrameRaw::FRAME_4, 7, 6, start, end, previousEnd, limit);
    flagger.toLogTimeError(FrameTimeError::DurationTooLong, NxFrameRaw::FRAME_4, 7, 6, start, end, previousEnd, limit);
    // 65535 is the largest frame number and must print unsigned, not as -1.
    flagger.toLogTimeError(FrameTimeError::TickContinuity, NxFrameRaw::FRAME_1A, 65535, 2, start, end, previousEnd,
                           limit);
    flagger.toLogTimeError(FrameTimeError::Continuity, NxFrameRaw::FRAME_10S, 7, 6, start, end, previousEnd, limit);
    const std::vector<std::string> expected = {
        "The end of frame Frame4  is oldest of start. the start frame is 2023-11-14_22h13m20+00h00 and the stop frame "
        "is 2023-11-14_22h13m23+00h00",
        "The duration of frame Frame4  is too long. The duration of frame is 1970-01-01_00h12m00+00h00 and  the start "
        "frame is 2023-11-14_22h13m20+00h00 and the stop frame is 2023-11-14_22h13m23+00h00",
        "The temporal continuity between two frame Frame1a with 10 minute tick is not good the previous num of frame "
        "is "
        "2, the num of frame is 65535 , the stop time of old frame is 2023-11-14_22h13m21+00h00 and the start time of "
        "frame is 2023-11-14_22h13m20+00h00 and the stop time of frame is 2023-11-14_22h13m23+00h00",
        "The temporal continuity between two frame Frame10s is not good the previous num of frame is 6, the num of "
        "frame is 7 , the stop time of old frame is 2023-11-14_22h13m21+00h00 and the start time of frame is "
        "2023-11-14_22h13m20+00h00 and the stop time of frame is 2023-11-14_22h13m23+00h00",
    };
    // Compares the whole log, so the order of the calls, the double spaces and the absence of
    // further lines count as well.
    EXPECT_EQ(log.all(), expected);
}

} // namespace NxFrameTimeContinuityTestCases
