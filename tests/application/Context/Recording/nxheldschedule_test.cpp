// The schedule rule of a campaign that runs by its programme, for every kind: only the end
// moves, after the start and not into the past, while it waits or records; nothing while it
// stops; everything while it is idle or not ready.
#include "Configuration/Sections/nxconfprogalarm.h"
#include "Configuration/Sections/nxconfproginrush.h"
#include "Configuration/Sections/nxconfprogmonitor.h"
#include "Configuration/Sections/nxconfprogtransient.h"
#include "Configuration/Sections/nxconfprogtrend.h"
#include "Context/Recording/nxheldschedule.h"

#include <gtest/gtest.h>

#include <functional>
#include <memory>

namespace {

using namespace NxCtx;

constexpr unsigned c_heldStart = 1800000000u;
const QDateTime c_heldNow = QDateTime::fromSecsSinceEpoch(c_heldStart + 600, Qt::UTC);

Nx::NxAdvancedTimeSpec heldAt(long long offset)
{
    return Nx::NxAdvancedTimeSpec(Nx::NxTimeSpec(unsigned(c_heldStart + offset), 0), 0);
}

template <class Programme> std::unique_ptr<NxConf::NxConfProgRec> heldProgramme()
{
    auto programme = std::make_unique<Programme>();
    programme->setStart(heldAt(0));
    programme->setStopProgrammed(heldAt(3600));
    return programme;
}

TEST(HeldSchedule, OnlyALaterEndMovesWhileTheCampaignWaitsOrRecords)
{
    const std::function<std::unique_ptr<NxConf::NxConfProgRec>()> kinds[] = {
        heldProgramme<NxConf::NxConfProgAlarm>, heldProgramme<NxConf::NxConfProgInrush>,
        heldProgramme<NxConf::NxConfProgMonitor>, heldProgramme<NxConf::NxConfProgTransient>,
        heldProgramme<NxConf::NxConfProgTrend>};
    const struct Change {
        const char* what;
        std::function<void(NxConf::NxConfProgRec&)> make;
        bool taken; // while it waits or records
    } changes[] = {
        {"nothing", [](NxConf::NxConfProgRec&) {}, true},
        {"a later end", [](NxConf::NxConfProgRec& p) { p.setStopProgrammed(heldAt(7200)); }, true},
        {"an earlier end still ahead", [](NxConf::NxConfProgRec& p) { p.setStopProgrammed(heldAt(601)); }, true},
        {"an end now", [](NxConf::NxConfProgRec& p) { p.setStopProgrammed(heldAt(600)); }, false},
        {"an end at the start", [](NxConf::NxConfProgRec& p) { p.setStopProgrammed(heldAt(0)); }, false},
        {"an end before the start", [](NxConf::NxConfProgRec& p) { p.setStopProgrammed(heldAt(-60)); }, false},
        {"a start a second later", [](NxConf::NxConfProgRec& p) { p.setStart(heldAt(1)); }, false},
        {"a start earlier", [](NxConf::NxConfProgRec& p) { p.setStart(heldAt(-60)); }, false},
        {"the name", [](NxConf::NxConfProgRec& p) { p.setName(QStringLiteral("OTHER")); }, false},
        {"the actual stop", [](NxConf::NxConfProgRec& p) { p.setStop(heldAt(30)); }, false},
    };
    for (auto const& kind : kinds) {
        const std::unique_ptr<NxConf::NxConfProgRec> held = kind();
        for (Change const& change : changes) {
            for (NxRecordingStatus status :
                 {RECORDING_NOT_READY, RECORDING_IDLE, RECORDING_STANDBY, RECORDING_IN_PROGRESS, RECORDING_STOPPING}) {
                SCOPED_TRACE(std::string(change.what) + ", status " + std::to_string(int(status)) + ", " +
                             held->metaObject()->className());
                std::unique_ptr<NxConf::NxConfProgRec> wanted = kind();
                change.make(*wanted);
                const bool unchanged = std::string(change.what) == "nothing";
                const bool expected =
                    !scheduleHeld(status) || (status == RECORDING_STOPPING ? unchanged : change.taken);
                EXPECT_EQ(heldScheduleRefusal(status, *held, *wanted, c_heldNow) == nullptr, expected);
            }
        }
    }
}

// Once its end is reached the campaign stops, though its status may still say it records for a
// moment: no later end is taken then, right at the end or just after, for any kind.
TEST(HeldSchedule, ACampaignWhoseEndIsReachedTakesNoLaterEnd)
{
    const std::function<std::unique_ptr<NxConf::NxConfProgRec>()> kinds[] = {
        heldProgramme<NxConf::NxConfProgAlarm>, heldProgramme<NxConf::NxConfProgInrush>,
        heldProgramme<NxConf::NxConfProgMonitor>, heldProgramme<NxConf::NxConfProgTransient>,
        heldProgramme<NxConf::NxConfProgTrend>};
    for (auto const& kind : kinds) {
        const std::unique_ptr<NxConf::NxConfProgRec> held = kind();
        std::unique_ptr<NxConf::NxConfProgRec> wanted = kind();
        wanted->setStopProgrammed(heldAt(7200));
        for (const long long afterEndMs : {-1LL, 0LL, 200LL}) {
            SCOPED_TRACE(std::string(held->metaObject()->className()) + " " + std::to_string(afterEndMs) + " ms");
            const QDateTime now = QDateTime::fromMSecsSinceEpoch((c_heldStart + 3600LL) * 1000 + afterEndMs, Qt::UTC);
            for (NxRecordingStatus status : {RECORDING_STANDBY, RECORDING_IN_PROGRESS})
                EXPECT_EQ(heldScheduleRefusal(status, *held, *wanted, now) == nullptr, afterEndMs < 0);
        }
    }
}

// A kind's own member counts as much as the common ones.
TEST(HeldSchedule, AKindsOwnMemberIsMoreThanItsEnd)
{
    NxConf::NxConfProgTrend held;
    held.setStart(heldAt(0));
    held.setStopProgrammed(heldAt(3600));
    NxConf::NxConfProgTrend wanted;
    wanted = held;
    wanted.setAggregationPeriod(NxConf::AGGREGATION_3S);
    EXPECT_STREQ(heldScheduleRefusal(RECORDING_IN_PROGRESS, held, wanted, c_heldNow), "more than its end");
    NxConf::NxConfProgAlarm alarm;
    NxConf::NxConfProgAlarm fewer;
    fewer = alarm;
    fewer.setNumMaxAlarm(10);
    EXPECT_STREQ(heldScheduleRefusal(RECORDING_STANDBY, alarm, fewer, c_heldNow), "more than its end");
}

} // namespace
