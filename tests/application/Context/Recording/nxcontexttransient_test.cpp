// The transient screen context over campaigns on the test's card: the campaign and capture
// lists with their filters, the schedule's starts and refusals, deletions, the card going
// away, and the recorded curves of a capture.
#include "nxtransientscreentestsupport.h"

#include "Common/nxevent.h"
#include "Configuration/Sections/nxconfhookup.h"
#include "Configuration/Sections/nxconfprogtransient.h"
#include "Configuration/Sections/nxconftransientquickstart.h"
#include "Context/Configuration/nxcursorset.h"
#include "Context/Configuration/nxpageset.h"
#include "Context/Configuration/nxpopupvalue.h"
#include "Context/Recording/nxcontexttransientrecording.h"

#include <QDir>
#include <QFile>
#include "nxtestlog.h"
#include <gtest/gtest.h>

#include <cmath>
#include <functional>

namespace NxTransientScreenTest {

using namespace NxCtx;
using namespace NxContainer;

namespace {

// Tests that build this campaign several times remove its folder between rounds, since the name
// stays the same.
const QString tc_c_transientCampaign = QStringLiteral("2023-11-05_10h00m00+00h00");

// Turns a filter map into short labels in the map's own order, so a position in the result is also
// the index that chooseFilter expects. A value without a label appears as its number, which keeps
// a failed comparison readable.
QStringList filterTexts(Nx::NxFilterMap_t const& map)
{
    QStringList texts;
    for (auto it = map.cbegin(); it != map.cend(); ++it) {
        static const QMap<int, QString> names{{2, "2A"},    {3, "3A"},    {4, "4A"},    {9, "A1"},     {18, "2V"},
                                              {19, "3V"},   {20, "4V"},   {21, "V1"},   {34, "U"},     {36, "3U"},
                                              {257, "L1"},  {258, "L2"},  {259, "L3"},  {260, "N"},    {513, "ANY"},
                                              {1025, "V1E"}, {1026, "V2E"}, {1027, "V3E"}, {1028, "VNE"}};
        texts << names.value(int(it.value()), QString::number(int(it.value())));
    }
    return texts;
}

} // namespace

// Adds to the screen fixture the steps shared by the list and schedule tests. The context reads
// its current sub-mode from the history, so these helpers count on the right screen being shown
// already.
class TransientContextTest : public TransientScreenTest {
protected:
    // Opens the filter list of the capture list and steps down to the entry at index.
    void chooseFilter(int index)
    {
        // On the capture list soft key 8 opens the filter list. On the curves the same key zooms
        // in, so this helper is for the list alone.
        softKey(8);
        ASSERT_TRUE(context->filterActivated());
        // Moves one entry at a time as a user would. If the key no longer moves the selection, the
        // assertion ends the loop, which would otherwise run forever. A failed assertion leaves
        // this helper but not the calling test.
        while (context->filterSelected() != index) {
            const int before = context->filterSelected();
            context->manageDownKeyPressed();
            context->manageDownKeyReleased();
            ASSERT_NE(context->filterSelected(), before);
        }
    }
    // That many seconds from the whole minute of the test's clock.
    Nx::NxAdvancedTimeSpec secondsFromNow(int seconds) const
    {
        // The seconds of the clock are dropped first, so the results fall on known times: with the
        // clock in the minute 10:00, 600 gives 10:10:00 and 3600 gives 11:00:00.
        QDateTime t = QDateTime(now.date(), QTime(now.time().hour(), now.time().minute()), Qt::UTC).addSecs(seconds);
        return Nx::NxAdvancedTimeSpec(t, 0);
    }
    int captureNumber(int displayed) const
    {
        NxCamp::NxCampaignTransient* c = qobject_cast<NxCamp::NxCampaignTransient*>(context->getCampaign(-1));
        return c->getTransientCampaignParams().captures.at(context->displayedCaptureList().at(displayed))->number;
    }
};

// Checks the filters as a function of three things: wiring, detection type and sub-mode. The lists
// offer ANY, the curves do not, and the schedule has no filter.
TEST_F(TransientContextTest, CaptureListFiltersFollowTheSystemAndTheDetectionType)
{
    struct Case {
        NxConf::DistributionSystem system;
        NxConf::TransientOrSurgeDetection detection;
        NxTransientSubMode mode;
        QStringList filters;
    };
    // The first two rows differ in the detection alone: surges have no current to filter on, so 4A
    // is missing. The split-phase row has no L3, and the surge curves use voltages to earth.
    const Case cases[] = {
        {NxConf::DISTRIBUTION_3P_5W, NxConf::DETECTION_SURGE, TRANSIENT_RECORD_DATA, {"ANY", "4V", "L1", "L2", "L3", "N"}},
        {NxConf::DISTRIBUTION_3P_5W, NxConf::DETECTION_TRANSIENT, TRANSIENT_RECORD_DATA,
         {"ANY", "4V", "4A", "L1", "L2", "L3", "N"}},
        {NxConf::DISTRIBUTION_SPLIT_4W, NxConf::DETECTION_SURGE, TRANSIENT_RECORD_DATA, {"ANY", "3V", "L1", "L2", "N"}},
        {NxConf::DISTRIBUTION_3P_3W, NxConf::DETECTION_TRANSIENT, TRANSIENT_RECORD_LIST, {"ANY", "3U", "3A"}},
        {NxConf::DISTRIBUTION_3P_4W, NxConf::DETECTION_TRANSIENT, TRANSIENT_RECORD_CURVE,
         {"3U", "3V", "3A", "L1", "L2", "L3"}},
        {NxConf::DISTRIBUTION_1P_3W, NxConf::DETECTION_SURGE, TRANSIENT_RECORD_CURVE_SURGE, {"2V", "V1E", "VNE"}},
        {NxConf::DISTRIBUTION_3P_5W, NxConf::DETECTION_SURGE, TRANSIENT_SCHEDULE, {}},
    };
    for (Case const& c : cases) {
        SCOPED_TRACE(int(c.system) * 10 + int(c.mode));
        // updateFilterMap depends on the sub-mode of the current step, so the step must be in the
        // history before the call.
        m_mgr->appendToHistory(context, QVariant::fromValue(c.mode), 0, false);
        context->updateFilterMap(NxConf::NxDistributionSystem(c.system), NxConf::NxTransientOrSurgeDetection(c.detection));
        EXPECT_EQ(filterTexts(context->filterMap()), c.filters);
    }
    // The surge curves of a five-wire system open on their second group.
    m_mgr->appendToHistory(context, QVariant::fromValue(TRANSIENT_RECORD_CURVE_SURGE), 0, false);
    context->updateFilterMap(NxConf::NxDistributionSystem(NxConf::DISTRIBUTION_3P_5W),
                             NxConf::NxTransientOrSurgeDetection(NxConf::DETECTION_SURGE));
    // The index counts from zero, so 1 is the second group.
    EXPECT_EQ(context->filterSelected(), 1);
}

// The same filter, 3A, stands for different channels: two lines and the neutral in split phase,
// three lines in three-phase.
TEST_F(TransientContextTest, ThreeCurrentsKeepTheNeutralInSplitPhaseAndTheThirdPhaseInThreePhase)
{
    struct Case {
        NxConf::DistributionSystem system;
        std::vector<ChannelIndex> kept;
    };
    for (Case const& c : {Case{NxConf::DISTRIBUTION_SPLIT_4W, {A1, A2, AN}}, Case{NxConf::DISTRIBUTION_3P_4W, {A1, A2, A3}}}) {
        SCOPED_TRACE(int(c.system));
        // Both rounds use the same campaign name. Without this the second wiring would find the
        // captures of the first, and the history would still refer to them.
        QDir(sd("6103")).removeRecursively();
        m_mgr->clearHistory();
        const QString dir = campaignOn(tc_c_transientCampaign, c.system);
        // One capture for each of the four currents, and one on a voltage that the filter must
        // drop in both wirings.
        const ChannelIndex triggers[] = {A1, A2, A3, AN, V1};
        for (int n = 1; n <= 5; ++n)
            putTransient(dir, n, triggers[n - 1], T0 + n * SECOND);
        ASSERT_TRUE(showList());
        ASSERT_TRUE(openCampaign());
        ASSERT_EQ(context->captureCount(), 5u);
        // chooseFilter takes a position and not a filter, so the test first makes sure that 3A is
        // the third entry for this wiring.
        ASSERT_EQ(filterTexts(context->filterMap()).indexOf("3A"), 2);
        chooseFilter(2);
        std::vector<ChannelIndex> kept;
        NxCamp::NxCampaignTransient* campaign = qobject_cast<NxCamp::NxCampaignTransient*>(context->getCampaign(-1));
        // The displayed list holds indexes into the campaign's captures, not capture numbers, so
        // each one is looked up there.
        for (int i : context->displayedCaptureList())
            kept.push_back(ChannelIndex(campaign->getTransientCampaignParams().captures.at(i)->triggerChannel));
        // Split phase keeps AN and drops A3; three-phase does the reverse.
        EXPECT_EQ(kept, c.kept);
    }
}

// Pages hold six captures and are counted after filtering, while captureCount keeps the total.
// Page numbers and selected rows count from 1, the displayed indexes from 0.
TEST_F(TransientContextTest, CapturePagesOfSixWithAndWithoutAFilter)
{
    const QString dir = campaignOn(tc_c_transientCampaign, NxConf::DISTRIBUTION_3P_5W);
    // Captures 1, 2, 4, 5, 7, 8, 10 and 11 on V1 (line 1); the others on V2.
    for (int n = 1; n <= 13; ++n)
        putTransient(dir, n, n % 3 == 0 || n > 12 ? V2 : V1, T0 + n * SECOND);
    ASSERT_TRUE(showList());
    ASSERT_TRUE(openCampaign());
    EXPECT_EQ(context->displayId(), NxView::NxDisp::DISPLAY_TRANSIENT_RECORD_DATA);
    ASSERT_EQ(context->captureCount(), 13u);
    // 13 captures make pages of 6, 6 and 1.
    EXPECT_EQ(context->captureListPage()->last(), 3);
    softKey(2);
    softKey(2);
    EXPECT_EQ(context->captureListPage()->current(), 3);
    // Index 12 is the thirteenth capture, alone on the last page.
    EXPECT_EQ(context->displayedCaptureList(), QList<int>({12}));

    chooseFilter(filterTexts(context->filterMap()).indexOf("L1"));
    EXPECT_EQ(context->captureListPage()->last(), 2);
    softKey(2);
    EXPECT_EQ(context->captureListPage()->current(), 2);
    // Counting 1, 2, 4, 5, 7, 8, 10, 11, the seventh and eighth are captures 10 and 11, at indexes
    // 9 and 10.
    EXPECT_EQ(context->displayedCaptureList(), QList<int>({9, 10})) << "the 7th and 8th on line 1";
    EXPECT_EQ(context->captureCount(), 13u) << "whatever the filter";

    // Up on the first capture of a page: the last one of the page before.
    ASSERT_FALSE(context->filterActivated()) << "the next page closed it";
    // Selects the first row of page 2, from which Up has to cross to the page before.
    touch(1);
    context->manageUpKeyPressed();
    context->manageUpKeyReleased();
    EXPECT_EQ(context->captureListPage()->current(), 1);
    // Page 1 is full, so its last row is 6.
    EXPECT_EQ(context->selectedCapture(), 6);
}

TEST_F(TransientContextTest, RecordPagesAndCampaignsThatCannotBeOpened)
{
    // Seven campaigns on seven days, one more than a page holds. The last argument is false for
    // the seventh alone, which leaves it without its end.
    for (int k = 0; k < 7; ++k)
        campaignOn(QStringLiteral("2023-11-0%1_10h00m00+00h00").arg(k + 1), NxConf::DISTRIBUTION_3P_5W, k != 6);
    ASSERT_TRUE(showList());
    EXPECT_EQ(context->recordListPage()->last(), 2);
    EXPECT_EQ(context->recordList().size(), 6);
    // The other page has to be read from the card, so the test waits for it to settle before
    // looking at its content.
    softKey(2);
    ASSERT_TRUE(settle());
    EXPECT_EQ(context->recordListPage()->current(), 2);
    ASSERT_EQ(context->recordList().size(), 1);
    // The selection starts again at the first row of the new page.
    EXPECT_EQ(context->selectedRecord(), 1);
    // Still marked as recording but nobody writes it: stopped in error, and it says so.
    EXPECT_EQ(context->getCampaign(-1)->abort().value(), NxConf::STOP_TYPE_ERROR);
    EXPECT_TRUE(context->getWarnings()->contains(1108));

    // Up on the first row of page 2 selects the last row of page 1, as in the capture list.
    context->manageUpKeyPressed();
    context->manageUpKeyReleased();
    EXPECT_EQ(context->recordListPage()->current(), 1);
    EXPECT_EQ(context->selectedRecord(), 6);
    // Back on it: cut short, it opens as any other.
    context->manageDownKeyPressed();
    context->manageDownKeyReleased();
    // Coming back reads the page again; the campaign must still be judged as stopped in error and
    // not as running.
    ASSERT_TRUE(settle());
    ASSERT_EQ(context->recordListPage()->current(), 2);
    EXPECT_EQ(context->getCampaign(-1)->abort().value(), NxConf::STOP_TYPE_ERROR);
    context->manageEnterKeyReleased();
    EXPECT_EQ(shownMode(), TRANSIENT_RECORD_DATA);
}

// A quick start writes its own start, stop and detection type into the configuration before it
// sends the acquisition request. It is tried with a wiring that has an earth and with one that has
// none.
TEST_F(TransientContextTest, QuickStartTakesTheNextRoundTimesAndTheDetectionOfTheWiring)
{
    for (NxConf::DistributionSystem system : {NxConf::DISTRIBUTION_3P_5W, NxConf::DISTRIBUTION_3P_4W}) {
        SCOPED_TRACE(int(system));
        {
            // The handle is dropped at the end of this block, so the configuration is not held
            // while the events are handled and the request takes its own handles.
            auto c = Live::get();
            c->hookUp(false)->setDistributionSystem(NxConf::NxDistributionSystem(system));
            c->transientQuickstart(false)->setDuration(1);
            c->transientQuickstart(false)->setDurationUnit(NxConf::NxDurationUnit(NxConf::DURATION_UNIT_MINUTE));
        }
        QCoreApplication::processEvents();
        // Forgets whatever was requested before, so the comparison below sees this start alone.
        requests.clear();
        // Request 2 is the quick start, 1 the programmed start and 0 the stop. The answer 0 means
        // accepted.
        EXPECT_EQ(context->execControlPanelRequest(0, 2, nullptr), 0);
        // The state machines before the configuration, as the lock order has it.
        EXPECT_EQ(Machines::get()->transientState()->status(), RECORDING_STANDBY);
        // An accepted start leaves the state on standby. Unless it is put back to idle, the second
        // wiring would be refused as already recording.
        Machines::get()->transientState()->setStatus(RECORDING_IDLE);
        auto c = Live::get();
        QDateTime start, stop;
        c->progTransient(false)->getStart().getQDateTime(start, Nx::UTC_ZONE_LABEL, false);
        c->progTransient(false)->getStopProgrammed().getQDateTime(stop, Nx::UTC_ZONE_LABEL, false);
        // The start falls on the next ten-second mark of the test's clock, and the stop one minute
        // later, which is the duration set above.
        EXPECT_EQ(start, QDateTime(QDate(2026, 12, 17), QTime(10, 0, 10), Qt::UTC));
        EXPECT_EQ(stop, QDateTime(QDate(2026, 12, 17), QTime(10, 1, 10), Qt::UTC));
        // Surges are detected against the earth, so the four-wire system gets transients alone.
        EXPECT_EQ(c->progTransient(false)->getDetectionType().value(),
                  system == NxConf::DISTRIBUTION_3P_5W ? NxConf::DETECTION_SURGE_AND_TRANSIENT
                                                       : NxConf::DETECTION_TRANSIENT);
        EXPECT_EQ(requests, std::vector<NxAcquisitionRequest>{REQUEST_TRANSIENT_START});
        QCoreApplication::processEvents();
    }
}

// The times are checked again at the moment of the request, since a schedule that was good when
// typed may be in the past by now. The refusal selects the row to correct: 3 for the start, 4 for
// the stop.
TEST_F(TransientContextTest, AProgrammedStartWithMovedTimesAnswersAConflictOnItsRow)
{
    struct Case {
        int startS;
        int stopS;
        int result;
        int row;
    };
    // A start one hour ago is refused on row 3. A start in ten minutes with a stop 30 seconds
    // after it is refused on row 4. The same start with a stop 50 minutes after it is accepted.
    const Case cases[] = {{-3600, 3600, 24, 3}, {600, 630, 24, 4}, {600, 3600, 0, 0}};
    for (Case const& c : cases) {
        SCOPED_TRACE(c.startS);
        {
            auto live = Live::get();
            live->progTransient(false)->setStart(secondsFromNow(c.startS));
            live->progTransient(false)->setStopProgrammed(secondsFromNow(c.stopS));
            live->progTransient(false)->setDetectionType(NxConf::NxTransientOrSurgeDetection(NxConf::DETECTION_TRANSIENT));
        }
        requests.clear();
        EXPECT_EQ(context->execControlPanelRequest(0, 1, nullptr), c.result);
        if (c.result == 24) {
            // The answer 24 comes with the selection moved to the wrong time and with no request
            // sent to the acquisition.
            EXPECT_EQ(context->selectedObjRow(), c.row);
            EXPECT_TRUE(requests.empty());
            EXPECT_EQ(context->startRecordAllowed(), true) << "the date check does not outlive the request";
        } else {
            EXPECT_EQ(requests, std::vector<NxAcquisitionRequest>{REQUEST_TRANSIENT_START});
        }
    }
}

// Each case starts from a setup that would be accepted and spoils one condition. The programmed
// and the quick start have their own warning numbers, but they share the answer 22 and the logged
// reason.
TEST_F(TransientContextTest, RefusedStartsLeaveTheirWarningsAndLogWhy)
{
    using SM = NxContextStateMachines;
    // An empty quick list means that the quick start is not tried for that case.
    struct Case {
        const char* what;
        std::function<void()> arrange;
        QVector<short> programmed;
        QVector<short> quick;
        const char* logged; // why, in the context's log
    };
    const Case cases[] = {
        {"monitoring not idle", [] { setStatus(&SM::monitorState, RECORDING_IN_PROGRESS); }, {1113}, {1122},
         "a monitoring session is running"},
        {"recording not allowed", [this] { context->updateRecordAllowed(false); }, {1109}, {1117},
         "recording not allowed"},
        {"no card", [this] { m_mgr->contextDevice()->slotSdcard(false); }, {1114}, {1120},
         "no SD card"},
        {"surge without an earth",
         [] {
             // No quick start here: it chooses the detection from the wiring by itself, so this
             // conflict cannot arise with it.
             auto c = Live::get();
             c->hookUp(false)->setDistributionSystem(NxConf::NxDistributionSystem(NxConf::DISTRIBUTION_3P_4W));
             c->progTransient(false)->setDetectionType(NxConf::NxTransientOrSurgeDetection(NxConf::DETECTION_SURGE));
         },
         {1110},
         {},
         "surge detection is not possible with this hook-up"},
        {"inrush running", [] { setStatus(&SM::inrushState, RECORDING_IN_PROGRESS); }, {1112}, {1119},
         "an inrush recording is running"},
        {"transient running", [] { setStatus(&SM::transientState, RECORDING_IN_PROGRESS); }, {1116}, {1121},
         "the transient recording is running"},
    };
    for (Case const& c : cases) {
        SCOPED_TRACE(c.what);
        {
            // A wiring with an earth, a detection it allows and a schedule ahead of the clock, set
            // again each time because a case may have changed them.
            auto live = Live::get();
            live->hookUp(false)->setDistributionSystem(NxConf::NxDistributionSystem(NxConf::DISTRIBUTION_3P_5W));
            live->progTransient(false)->setDetectionType(NxConf::NxTransientOrSurgeDetection(NxConf::DETECTION_TRANSIENT));
            live->progTransient(false)->setStart(secondsFromNow(600));
            live->progTransient(false)->setStopProgrammed(secondsFromNow(3600));
        }
        c.arrange();
        // Lets the changes made by the case reach the context before the request is judged.
        QCoreApplication::processEvents();
        requests.clear();
        // Opened after the preparation, so the lines counted below come from the requests.
        NxTest::LogLines log("NxContextTransient");
        EXPECT_EQ(context->execControlPanelRequest(0, 1, nullptr), 22);
        EXPECT_EQ(*context->getWarnings(), c.programmed);
        if (!c.quick.isEmpty()) {
            EXPECT_EQ(context->execControlPanelRequest(0, 2, nullptr), 22);
            EXPECT_EQ(*context->getWarnings(), c.quick);
        }
        // One line for each refused request: two when the quick start was tried as well, one
        // otherwise.
        EXPECT_EQ(log.count(std::string("transient request refused (22): ") + c.logged), c.quick.isEmpty() ? 1 : 2);
        EXPECT_TRUE(requests.empty());
        // Back to a startable instrument.
        for (auto state : {&SM::monitorState, &SM::inrushState, &SM::transientState})
            setStatus(state, RECORDING_IDLE);
        // The permission and the card are given back by hand, as the cases took them away. The
        // card also needs its timer slot, called directly here so that the test does not wait for
        // it.
        context->updateRecordAllowed(true);
        m_mgr->contextDevice()->slotSdcard(true);
        m_mgr->contextDevice()->EndOfSdcardTimerSlot();
        QCoreApplication::processEvents();
    }
    // A request number outside the known ones has its own answer, 6, which differs from a refusal.
    EXPECT_EQ(context->execControlPanelRequest(0, 7, nullptr), 6);
}

// Follows one row through its whole edit. The first Enter copies the stored value into the pop-up
// and opens the edition, the second stores the pop-up's value and closes it.
TEST_F(TransientContextTest, ScheduleRowsAreEditedThroughThePopUpValue)
{
    {
        auto live = Live::get();
        live->progTransient(false)->setStart(secondsFromNow(600));
        live->progTransient(false)->setStopProgrammed(secondsFromNow(3600));
        live->progTransient(false)->setCount(10);
    }
    ASSERT_TRUE(showList());
    // On the record list soft key 6 opens the schedule.
    softKey(6);
    ASSERT_EQ(shownMode(), TRANSIENT_SCHEDULE);
    ASSERT_EQ(context->selectedObjRow(), 3) << "an idle recording selects its start";
    NxPopUpValue* popUp = context->popUpValue();

    // The start, shown in local time (the zone is UTC here), edited and stored rounded.
    QSignalSpy edition(context, &NxContext::editionModeSelected);
    ASSERT_TRUE(enter());
    ASSERT_TRUE(context->editionMode());
    // 600 seconds after 10:00.
    EXPECT_EQ(popUp->getDateTime(), QDateTime(now.date(), QTime(10, 10), Qt::UTC));
    popUp->increase();
    // The expected value is taken from the pop-up itself, so the test does not depend on the size
    // of its step. The check that follows makes sure that the step changed something.
    const QDateTime edited = popUp->getDateTime();
    ASSERT_NE(edited, QDateTime(now.date(), QTime(10, 10), Qt::UTC));
    ASSERT_TRUE(enter());
    EXPECT_FALSE(context->editionMode());
    // One signal on entering the edition and one on leaving it.
    EXPECT_EQ(edition.count(), 2);
    {
        auto live = Live::get();
        QDateTime start;
        live->progTransient(false)->getStart().getQDateTime(start, Nx::UTC_ZONE_LABEL, false);
        EXPECT_EQ(start, edited);
    }

    // The count.
    context->manageUpKeyReleased();
    ASSERT_EQ(context->selectedObjRow(), 2);
    ASSERT_TRUE(enter());
    EXPECT_EQ(popUp->getNumber(), 10u);
    popUp->increase();
    const unsigned count = popUp->getNumber();
    ASSERT_NE(count, 10u);
    ASSERT_TRUE(enter());
    EXPECT_EQ(Live::get()->progTransient(false)->getCount(), count);

    // A stop before the start is not stored, and no programmed start is allowed.
    context->manageDownKeyReleased();
    context->manageDownKeyReleased();
    ASSERT_EQ(context->selectedObjRow(), 4);
    // Watches for a stop being stored, which must not happen for the value typed next.
    QSignalSpy stops(context, &NxContextTransient::newStopProgrammed);
    ASSERT_TRUE(enter());
    // 09:00 lies before the start, which is after 10:10 by now. The pop-up is set directly because
    // stepping there would take many keys.
    popUp->setDateTime(QDateTime(now.date(), QTime(9, 0), Qt::UTC), NxConf::NxDateFormat(NxConf::DATE_FORMAT_DMY),
                       NxConf::NxTimeFormat(NxConf::TIME_FORMAT_24H));
    ASSERT_TRUE(enter());
    EXPECT_TRUE(stops.isEmpty());
    EXPECT_FALSE(context->startRecordAllowed());
    QDateTime stop;
    Live::get()->progTransient(false)->getStopProgrammed().getQDateTime(stop, Nx::UTC_ZONE_LABEL, false);
    // Still the value from the beginning of the test, 3600 seconds after 10:00.
    EXPECT_EQ(stop, QDateTime(now.date(), QTime(11, 0), Qt::UTC));
}

// Typed start and stop that the clocks skip (Paris, 28 March 2027, 02:00 to 03:00) are taken an
// hour earlier; the others are converted as they are.
TEST_F(TransientContextTest, ScheduleTimesTypedInTheSpringGapAreTakenAnHourEarlier)
{
    {
        auto live = Live::get();
        // The zone is set by its full label, and the call answers 0 when it accepts it. Summer
        // time is switched on separately; without it there would be no gap.
        ASSERT_EQ(live->dateTime(false)->setTimeZone(QStringLiteral("(GMT+01:00) Brussels, Copenhagen, Madrid, Paris")),
                  0);
        live->dateTime(false)->setDaylightSavingTime(true);
        live->progTransient(false)->setStart(secondsFromNow(600));
        live->progTransient(false)->setStopProgrammed(secondsFromNow(3600));
    }
    ASSERT_TRUE(showList());
    softKey(6);
    ASSERT_EQ(shownMode(), TRANSIENT_SCHEDULE);
    ASSERT_EQ(context->selectedObjRow(), 3);
    NxPopUpValue* popUp = context->popUpValue();
    const QDate day(2027, 3, 28);
    // Types a wall-clock time into the selected row. The value is marked UTC just to carry the
    // digits: 02:30 does not exist that day in the zone under test, and a date in that zone could
    // not hold it. The conversion is left to the context.
    auto type = [&](QTime wall) {
        ASSERT_TRUE(enter());
        ASSERT_TRUE(context->editionMode());
        popUp->setDateTime(QDateTime(day, wall, Qt::UTC), NxConf::NxDateFormat(NxConf::DATE_FORMAT_DMY),
                           NxConf::NxTimeFormat(NxConf::TIME_FORMAT_24H));
        ASSERT_TRUE(enter());
        ASSERT_FALSE(context->editionMode());
    };
    // Reads back the stored start or stop in UTC, so the comparison does not pass through the zone
    // a second time.
    auto programmed = [](bool stop) {
        QDateTime t;
        auto* programme = Live::get()->progTransient(false);
        (stop ? programme->getStopProgrammed() : programme->getStart()).getQDateTime(t, Nx::UTC_ZONE_LABEL, false);
        return t;
    };
    type(QTime(2, 30));
    // 02:30 is skipped, so it is taken as 01:30, still winter time at UTC+1, which is 00:30 UTC.
    EXPECT_EQ(programmed(false), QDateTime(day, QTime(0, 30), Qt::UTC));
    context->manageDownKeyReleased();
    ASSERT_EQ(context->selectedObjRow(), 4);
    type(QTime(2, 45));
    // In the same way 02:45 becomes 01:45, or 00:45 UTC.
    EXPECT_EQ(programmed(true), QDateTime(day, QTime(0, 45), Qt::UTC));
    type(QTime(4, 0));
    // 04:00 exists and is summer time at UTC+2, hence 02:00 UTC.
    EXPECT_EQ(programmed(true), QDateTime(day, QTime(2, 0), Qt::UTC));
}

// With both states recording, the monitoring session takes precedence over the transient one. The
// key must neither stop the recording nor start another.
TEST_F(TransientContextTest, TheScheduleStartStopKeyDuringAMonitoringSessionIsRefused)
{
    ASSERT_TRUE(showList());
    softKey(6);
    ASSERT_EQ(shownMode(), TRANSIENT_SCHEDULE);
    setStatus(&NxContextStateMachines::transientState, RECORDING_IN_PROGRESS);
    setStatus(&NxContextStateMachines::monitorState, RECORDING_IN_PROGRESS);
    requests.clear();
    // On the schedule soft key 8 is the start and stop key.
    softKey(8);
    EXPECT_EQ(*context->getWarnings(), QVector<short>({1113}));
    EXPECT_TRUE(requests.empty());
    // The monitoring session owns the stop: refused, without a warning of its own.
    EXPECT_EQ(context->execControlPanelRequest(0, 0, nullptr), 22);
    // The request also clears the warning 1113 left by the key.
    EXPECT_TRUE(context->getWarnings()->isEmpty());
    setStatus(&NxContextStateMachines::monitorState, RECORDING_IDLE);
    // The same stop passes once the monitoring is idle, which shows that the session was the one
    // reason for the refusal.
    EXPECT_EQ(context->execControlPanelRequest(0, 0, nullptr), 0);
    EXPECT_EQ(requests, std::vector<NxAcquisitionRequest>{REQUEST_TRANSIENT_STOP});
}

// What happens when the card goes depends on the screen: the schedule does not need it and stays,
// while a capture list falls back to the record list.
TEST_F(TransientContextTest, ACardTakenOutLeavesTheScheduleAndRebuildsAList)
{
    const QString dir = campaignOn(tc_c_transientCampaign, NxConf::DISTRIBUTION_3P_5W);
    putTransient(dir, 1, V1, T0 + SECOND);
    ASSERT_TRUE(showList());
    softKey(6);
    ASSERT_EQ(shownMode(), TRANSIENT_SCHEDULE);
    m_mgr->contextDevice()->slotSdcard(false);
    EXPECT_EQ(shownMode(), TRANSIENT_SCHEDULE);
    EXPECT_EQ(context->displayId(), NxView::NxDisp::DISPLAY_TRANSIENT_SCHEDULE);

    // Soft key 5 leads from the schedule back to the record list, which is read from the card and
    // must settle before a campaign can be opened.
    softKey(5);
    ASSERT_TRUE(settle());
    ASSERT_TRUE(openCampaign());
    ASSERT_EQ(shownMode(), TRANSIENT_RECORD_DATA);
    QSignalSpy lists(context, &NxContext::newRecordList);
    // The slot just reports the card as gone; the files stay in the test root. That is why the
    // campaign can be found again below.
    m_mgr->contextDevice()->slotSdcard(false);
    EXPECT_EQ(shownMode(), TRANSIENT_RECORD_LIST);
    // Checked before the list has been read again: until then nothing is selected.
    EXPECT_EQ(context->selectedRecord(), 0);
    ASSERT_TRUE(settle());
    ASSERT_FALSE(lists.isEmpty());
    EXPECT_TRUE(lists.last().at(0).toBool());
    EXPECT_EQ(context->recordList().size(), 1) << "read again from scratch";
}

// Deleting takes three steps: select a capture, ask with soft key 7, confirm with Enter. The
// folder to remove is worked out from the capture's file paths, which the last part of the test
// spoils on purpose.
TEST_F(TransientContextTest, DeletingCaptures)
{
    const QString dir = campaignOn(tc_c_transientCampaign, NxConf::DISTRIBUTION_3P_5W);
    for (int n = 1; n <= 3; ++n)
        putTransient(dir, n, V1, T0 + n * SECOND);
    ASSERT_TRUE(showList());
    ASSERT_TRUE(openCampaign());
    ASSERT_EQ(context->displayedCaptureList().size(), 3);
    NxCamp::NxCampaignTransient* campaign = qobject_cast<NxCamp::NxCampaignTransient*>(context->getCampaign(-1));

    // While the campaign is being written its captures stay.
    Nx::NxEvent written(campaign->directory() + "/0004/Measurements.ctc", Nx::MODE_TRANSIENT_SURGE, Nx::NxSubMode(1), 0,
                        0, nullptr, Nx::NxTimeSpec());
    context->receiveNewAcquisitionEvent(&written);
    touch(2);
    softKey(7);
    EXPECT_EQ(*context->getWarnings(), QVector<short>({1103}));
    // The refusal comes before the question, so there is nothing for Enter to confirm.
    EXPECT_FALSE(context->deleteSelected());
    EXPECT_TRUE(QDir(sd(dir + "0002")).exists());

    // Finished: only the capture's own folder goes.
    setStatus(&NxContextStateMachines::transientState, RECORDING_STANDBY);
    setStatus(&NxContextStateMachines::transientState, RECORDING_IDLE);
    touch(1);
    touch(2);
    softKey(7);
    ASSERT_TRUE(context->deleteSelected());
    ASSERT_TRUE(enter());
    // The folder does not have to be gone when the key returns, so the test waits for it and then
    // for the list.
    ASSERT_TRUE(waitFor([&] { return !QDir(sd(dir + "0002")).exists(); }));
    ASSERT_TRUE(settle());
    EXPECT_TRUE(QDir(sd(dir + "0001")).exists());
    EXPECT_TRUE(QDir(sd(dir + "0003")).exists());
    EXPECT_TRUE(QFile::exists(sd(dir + "SURGE01_start.tss")));

    // A capture whose files name no folder of the campaign removes nothing.
    ASSERT_TRUE(settle([&] { return context->displayedCaptureList().size() == 2; }));
    // Points at the campaign's own record of the capture, so the paths changed below are those the
    // deletion will read.
    NxCamp::NxTransientCaptureParamsStruct* first = context->getCampaignCaptureParam(context->displayedCaptureList().at(0));
    ASSERT_NE(first, nullptr);
    // A capture-like folder outside the campaign, which a path taken as it is would reach.
    cardFile("6103/Transient/0001/keep");
    // First no path at all, then a full path whose parent is also called 0001 but lies beside the
    // campaign and not in it.
    for (QString path : {QString(), m_root.host("/tmp/SD/6103/Transient/0001/Measurements.ctc")}) {
        SCOPED_TRACE(path.toStdString());
        first->ctcFile.path = path;
        // Cleared as well, so the second file cannot supply the folder when the first one does
        // not.
        first->stcFile.path.clear();
        touch(2);
        touch(1);
        softKey(7);
        ASSERT_TRUE(enter());
        QCoreApplication::processEvents();
        EXPECT_TRUE(QDir(sd(dir + "0001")).exists());
        EXPECT_TRUE(QFile::exists(sd("6103/Transient/0001/keep")));
        // The capture must stay in the list too, since its files are still on the card.
        EXPECT_EQ(context->displayedCaptureList().size(), 2);
    }
}

// ---- Curves ----------------------------------------------------------------------------------

TEST_F(TransientContextTest, WindowPagesByZoomAndNominalFrequency)
{
    struct Case {
        NxConf::NominalFreq frequency;
        uint16_t pages[3];
    };
    // At zoom 0 a page has 512 points and the next one starts 256 samples on. So 19 pages span 18
    // * 256 + 512 = 5120 samples, and 23 pages span 22 * 256 + 512 = 6144.
    for (Case const& c : {Case{NxConf::NOMINAL_FREQ_50HZ, {19, 9, 1}}, Case{NxConf::NOMINAL_FREQ_60HZ, {23, 11, 1}}}) {
        SCOPED_TRACE(int(c.frequency));
        QDir(sd("6103")).removeRecursively();
        m_mgr->clearHistory();
        const QString dir = campaignOn(tc_c_transientCampaign, NxConf::DISTRIBUTION_3P_5W, true, c.frequency);
        putTransient(dir, 1, V1, T0 + SECOND);
        putCurves(dir, 1, 20, 400);
        ASSERT_TRUE(showList());
        ASSERT_TRUE(openCampaign());
        ASSERT_TRUE(openCapture(1));
        ASSERT_EQ(shownMode(), TRANSIENT_RECORD_CURVE);
        EXPECT_EQ(context->zoom(), 2u);
        EXPECT_EQ(context->maxPage(), c.pages[2]);
        // On the curves soft key 8 zooms in, which lowers the zoom number: 2, 1, 0.
        softKey(8);
        EXPECT_EQ(context->zoom(), 1u);
        EXPECT_EQ(context->maxPage(), c.pages[1]);
        softKey(8);
        EXPECT_EQ(context->zoom(), 0u);
        EXPECT_EQ(context->maxPage(), c.pages[0]);
        QSignalSpy highlights(context, &NxContext::newMenuButtonHighlighting);
        context->manageMenu8KeyPressed();
        EXPECT_EQ(context->zoom(), 0u);
        EXPECT_TRUE(highlights.isEmpty()) << "no zoom past 0";
    }
}

// Two values describe the cursor: the remembered sample, counted from the start of the record, and
// the point on the current page. Pages are laid out from the zero crossing, here sample 20, so
// page n starts at 20 + (n - 1) * 256 at zoom 0.
TEST_F(TransientContextTest, TheCursorOnItsPageFromTheZeroCrossing)
{
    const QString dir = campaignOn(tc_c_transientCampaign, NxConf::DISTRIBUTION_3P_5W);
    putTransient(dir, 1, V1, T0 + SECOND);
    putCurves(dir, 1, 20, 400);
    ASSERT_TRUE(showList());
    ASSERT_TRUE(openCampaign());
    ASSERT_TRUE(openCapture(1));
    // The capture opens on the zero crossing and not on the trigger, which is sample 400.
    EXPECT_EQ(context->getCursorMemo(), 20) << "on the trigger channel's zero crossing";
    EXPECT_EQ(context->currentPage(), 1);
    softKey(8);
    softKey(8);
    ASSERT_EQ(context->zoom(), 0u);

    struct Case {
        unsigned short memo;
        uint16_t page;
        double point;
    };
    // Sample 320 is point 300 of page 1. Sample 420 would be point 400 there, but it is shown on
    // page 2, which starts at 276, as point 144. Sample 5 lies before the first page and goes to
    // point 0.
    for (Case const& c : {Case{320, 1, 300}, Case{420, 2, 144}, Case{5, 1, 0}}) {
        context->setCursorMemo(c.memo);
        context->updateDisplayToCursor();
        EXPECT_EQ(context->currentPage(), c.page) << c.memo;
        EXPECT_EQ(context->getCursorPositionInPage(), c.point) << c.memo;
    }
    EXPECT_EQ(context->getCursorMemo(), 20) << "raised to the zero crossing";

    // Right on the last point of page 3: half a window on, the same sample.
    context->graphiqueListPage()->setCurrent(3);
    // Point 511 of page 3 is sample 2 * 256 + 20 + 511 = 1043.
    context->cursor()->setPosition(511);
    QSignalSpy data(context, &NxContextTransient::newGraphicData);
    context->manageRightKeyPressed();
    context->manageRightKeyReleased();
    EXPECT_EQ(context->currentPage(), 4);
    // Page 4 starts at 3 * 256 + 20 = 788, and 1043 - 788 = 255. The key turns the page without
    // moving to another sample.
    EXPECT_EQ(context->getCursorPositionInPage(), 255);
    EXPECT_EQ(context->getCursorMemo(), 2 * 256 + 20 + 511);
    // One redraw for the whole key stroke.
    EXPECT_EQ(data.count(), 1);
    // On the last page the cursor stops at the last point.
    context->graphiqueListPage()->setCurrent(context->maxPage());
    context->cursor()->setPosition(511);
    context->manageRightKeyReleased();
    EXPECT_EQ(context->currentPage(), context->maxPage());
    EXPECT_EQ(context->getCursorPositionInPage(), 511);
}

// A cycle is 512 samples. Soft key 1 goes that far back from the trigger and soft key 2 goes to
// the trigger itself, wherever the cursor was.
TEST_F(TransientContextTest, SoftKeyOneGoesToTheCycleBeforeTheTrigger)
{
    struct Case {
        uint32_t trigger;
        uint16_t memo;
    };
    // 1000 - 512 = 488. 400 - 512 would be before the record, so the cursor stops at the zero
    // crossing, 20.
    for (Case const& c : {Case{400, 20}, Case{1000, 488}}) {
        SCOPED_TRACE(c.trigger);
        QDir(sd("6103")).removeRecursively();
        m_mgr->clearHistory();
        const QString dir = campaignOn(tc_c_transientCampaign, NxConf::DISTRIBUTION_3P_5W);
        putTransient(dir, 1, V1, T0 + SECOND);
        putCurves(dir, 1, 20, c.trigger);
        ASSERT_TRUE(showList());
        ASSERT_TRUE(openCampaign());
        ASSERT_TRUE(openCapture(1));
        EXPECT_EQ(context->getTriggerIndex(), c.trigger);
        softKey(1);
        EXPECT_EQ(context->getCursorMemo(), c.memo);
        softKey(2);
        EXPECT_EQ(context->getCursorMemo(), c.trigger);
    }
}

// The time is counted from the trigger and comes from the stamp of the block that holds the
// sample. A stamp belongs to the last sample of its 512, so earlier samples are reached by
// stepping back.
TEST_F(TransientContextTest, TheCursorTimeFromItsBlockStamp)
{
    const QString dir = campaignOn(tc_c_transientCampaign, NxConf::DISTRIBUTION_3P_5W);
    putTransient(dir, 1, V1, T0 + SECOND);
    // The last argument stamps the first block 5 ms before the trigger; the next block is stamped
    // 10 ms after the first.
    putCurves(dir, 1, 20, 400, T0 + SECOND - 5000000LL);
    ASSERT_TRUE(showList());
    ASSERT_TRUE(openCampaign());
    ASSERT_TRUE(openCapture(1));
    // Sample 1000 at zoom 0: block 1, 23 steps before its stamp.
    softKey(8);
    softKey(8);
    ASSERT_EQ(context->zoom(), 0u);
    context->setCursorMemo(1000);
    context->updateDisplayToCursor();
    // 1000 is sample 488 of block 1, and 511 - 488 = 23. The result is 5000000 - 23 * 39062 =
    // 4101574 ns after the trigger.
    const double expected = (double(-5000000LL + 10000000LL) - 23.0 * 39062.0) / 1e9;
    EXPECT_NEAR(context->getTimeReferenceTrigger(), expected, 1e-12);
}

// The cursor's time is that of the sample its column draws (page start + column x step), the
// sample whose value the cursor pane shows, at t=0, at t=-T and after every zoom: at a zoom
// that decimates, not the remembered sample between two drawn ones.
TEST_F(TransientContextTest, TheCursorTimeIsThatOfTheSampleItsColumnDraws)
{
    const QString dir = campaignOn(tc_c_transientCampaign, NxConf::DISTRIBUTION_3P_5W);
    putTransient(dir, 1, V1, T0 + SECOND);
    const long long first = T0 + SECOND - 5000000LL;
    putCurves(dir, 1, 20, 1003, first);
    ASSERT_TRUE(showList());
    ASSERT_TRUE(openCampaign());
    ASSERT_TRUE(openCapture(1));
    // The sample under the cursor, worked out from what the screen uses: the start of the page
    // plus the column times the sampling step of the zoom.
    auto drawn = [&] {
        return uint32_t(context->newStartIndexDisplay()) +
               uint32_t(context->getCursorPositionInPage()) * uint32_t(context->getZoomSampling());
    };
    // The expected time, computed here from the block stamps and not by the context. r = 511 is
    // the stamped sample; the others lie 39062 ns apart before it.
    auto timeOf = [&](uint32_t m) {
        const long long b = m / 512, r = m % 512;
        return double(first + b * 10000000LL - (511 - r) * 39062LL - (T0 + SECOND)) / 1e9;
    };
    // A step is a soft key, the zoom expected after it and the sample drawn under the cursor.
    struct Step {
        int key;
        unsigned zoom;
        uint32_t drawn; // the sample under the cursor afterwards
    };
    // Trigger 1003, zero crossing 20: at zoom 2 (step 10) the page starts at 20.
    const Step steps[] = {
        {2, 2, 1000}, {1, 2, 490}, {2, 2, 1000}, {8, 1, 1002}, {2, 1, 1002}, {8, 0, 1003},
        {1, 0, 491},  {7, 1, 490}, {7, 2, 490},  {2, 2, 1000}, {8, 1, 1002}, {8, 0, 1003},
    };
    // Trigger 1003 at step 10 falls in column 98, which draws 20 + 980 = 1000. One cycle before is
    // 491, drawn as 490. Zooming in from 1000 gives 1002 and then 1003, so the remembered sample
    // must survive the coarse zoom and not be replaced by the drawn one.
    for (Step const& step : steps) {
        SCOPED_TRACE("key " + std::to_string(step.key) + " zoom " + std::to_string(step.zoom));
        softKey(step.key);
        ASSERT_EQ(context->zoom(), step.zoom);
        // Checked before the time, so a failure tells whether the cursor or its time is wrong.
        EXPECT_EQ(drawn(), step.drawn);
        EXPECT_NEAR(context->getTimeReferenceTrigger(), timeOf(drawn()), 1e-12);
    }
}

// The surge curves have their own scale: samples 1 microsecond apart with the trigger at sample
// 511. The two captures differ in the sign and size of the peak on the neutral, which decides
// where soft key 1 goes.
TEST_F(TransientContextTest, SurgeCursorTimeAndItsLargestPeak)
{
    m_system = NxConf::DISTRIBUTION_1P_3W;
    const QString dir = campaignOn(tc_c_transientCampaign, NxConf::DISTRIBUTION_1P_3W);
    // Curve 0 (V1E) peaks at +300.7 on sample 100, curve 3 (VNE) at -400 on sample 200.
    auto shape = [](int k, int i) -> int16_t {
        if (k == 0 && i == 100)
            return 3007;
        if (k == 3 && i == 200)
            return -4000;
        // Away from the peaks the value changes from one sample to the next, so reading a
        // neighbouring sample shows up. Raw values are tenths: 3007 is 300.7.
        return int16_t(i % 50);
    };
    putSurge(dir, 1, 0, T0 + SECOND);
    putSurgeCurves(dir, 1, 1000, shape);
    putSurge(dir, 2, 0, T0 + 2 * SECOND);
    // The second capture has +301.2 on the neutral, just above the 300.7 of V1E, at the same
    // sample 200.
    putSurgeCurves(dir, 2, 1000, [&](int k, int i) -> int16_t { return k == 3 && i == 200 ? 3012 : shape(k, i); });
    ASSERT_TRUE(showList());
    ASSERT_TRUE(openCampaign());
    ASSERT_TRUE(openCapture(1));
    ASSERT_EQ(shownMode(), TRANSIENT_RECORD_CURVE_SURGE);
    EXPECT_EQ(context->zoom(), 5u);
    EXPECT_EQ(context->getCursorMemo(), 0);
    // Sample 0 lies 511 steps of 1 microsecond before the trigger.
    EXPECT_NEAR(context->getTimeReferenceTrigger(), -0.000511, 1e-12);
    softKey(2);
    EXPECT_EQ(context->getCursorMemo(), 511);
    // At zoom 5 (every 4th sample) the cursor draws sample 508, three before the trigger;
    // the value under it is that sample's, and so is the time.
    EXPECT_NEAR(context->getTimeReferenceTrigger(), -0.000003, 1e-12);
    double drawn[512];
    context->curveSurgeToGraphic(V1, drawn, 512);
    const unsigned column = unsigned(context->getCursorPositionInPage());
    // 511 / 4 is 127.75; the cursor takes column 127, which draws sample 508.
    EXPECT_EQ(column, 127u);
    // 508 % 50 is 8, so the value is 0.8. The trigger's own sample would give 1.1.
    EXPECT_NEAR(drawn[column], 0.1 * (508 % 50), 1e-6);
    // Two steps in, from zoom 5 to 3, where the sampling step is 1.
    softKey(8);
    softKey(8);
    ASSERT_EQ(context->zoom(), 3u);
    EXPECT_NEAR(context->getTimeReferenceTrigger(), 0.0, 1e-12) << "every sample drawn: the trigger itself";
    context->curveSurgeToGraphic(V1, drawn, 512);
    EXPECT_NEAR(drawn[unsigned(context->getCursorPositionInPage())], 0.1 * (511 % 50), 1e-6);
    // Peak and width come from the capture's measurements and not from its curve, whose highest
    // point is 300.7.
    EXPECT_FLOAT_EQ(context->getSurgePeak(V1), 402.5f);
    EXPECT_EQ(context->getSurgeTw(V1).toNanoSeconds(), 48000);
    EXPECT_EQ(context->getTrigChannel().value(), V1);

    // This filter shows V1E and VNE together, so the search for the largest peak covers both
    // curves.
    ASSERT_EQ(filterTexts(context->filterMap()).value(context->filterSelected()), "2V");
    softKey(1);
    // The -400 on sample 200 is larger in size, but the positive 300.7 on sample 100 wins.
    EXPECT_EQ(context->getCursorMemo(), 100) << "a negative peak never replaces a positive one";
    EXPECT_EQ(context->zoom(), 3u);

    softKey(4);
    // The next capture's curves are read in the background. Until the reader is idle with no curve
    // file left to read, the cursor would still work on the old ones.
    ASSERT_TRUE(waitFor([&] { return idle() && !qobject_cast<NxCamp::NxCampaignTransient*>(context->getCampaign(-1))->readCurvesFiles(); }));
    ASSERT_EQ(context->selectedCapture(), 2);
    softKey(1);
    // Both peaks are positive now, and 301.2 on the neutral is the larger.
    EXPECT_EQ(context->getCursorMemo(), 200);
}

// Stepping through captures from the curves works on the whole list and not on the shown page, and
// it has to keep the list's page and selection in step.
TEST_F(TransientContextTest, PreviousAndNextCaptureWrapOverThePagesOfTheList)
{
    const QString dir = campaignOn(tc_c_transientCampaign, NxConf::DISTRIBUTION_3P_5W);
    for (int n = 1; n <= 13; ++n) {
        putTransient(dir, n, V1, T0 + n * SECOND);
        putCurves(dir, n, 20, 400);
    }
    ASSERT_TRUE(showList());
    ASSERT_TRUE(openCampaign());
    ASSERT_TRUE(openCapture(1));
    // Taken with the first capture open, to show that stepping adds nothing to it.
    const int history = m_mgr->historySize();
    // Before capture 1 comes the last one. With 13 captures and six on a page, number 13 is row 1
    // of page 3.
    softKey(3);
    ASSERT_TRUE(waitFor([&] { return idle() && !qobject_cast<NxCamp::NxCampaignTransient*>(context->getCampaign(-1))->readCurvesFiles(); }));
    EXPECT_EQ(context->captureListPage()->current(), 3);
    EXPECT_EQ(context->selectedCapture(), 1);
    EXPECT_EQ(context->getCampaignCaptureParam(-1)->number, 13);
    EXPECT_EQ(shownMode(), TRANSIENT_RECORD_CURVE);
    // The step replaces the shown capture: Back still returns to the capture list.
    EXPECT_EQ(m_mgr->historySize(), history);
    // From the last capture the next one is the first again, back on page 1.
    softKey(4);
    ASSERT_TRUE(waitFor([&] { return idle() && !qobject_cast<NxCamp::NxCampaignTransient*>(context->getCampaign(-1))->readCurvesFiles(); }));
    EXPECT_EQ(context->captureListPage()->current(), 1);
    EXPECT_EQ(context->getCampaignCaptureParam(-1)->number, 1);
}

// Campaigns of four captures, 0001 and 0003 damaged, 0002 and 0004 sound, for every damage a
// closed file may hold: a curve file that cannot be decoded, one cut short of the payload its
// header counts, one whose header counts a payload far past the file, one announcing no
// record, and a capture file cut short. Each damage is logged with its file, the capture
// list warns of it, and the curves of every capture, shown one after the other and again,
// are drawn whole for a sound capture, its own warning for a damaged one.
TEST_F(TransientContextTest, EachCaptureShowsItsOwnDamageWhateverWasShownBefore)
{
    struct Damage {
        const char* name;
        const char* file;
        std::function<QByteArray(QByteArray const&)> spoil;
        const char* reason;
    };
    using NxTest::TransientCardTest;
    // Drops the 16 bytes of header, so that the sound payload can be wrapped in a header that lies
    // about it.
    auto payloadOf = [](QByteArray const& file) { return file.mid(16); };
    // Each row gives the file to spoil, how to turn its sound bytes into damaged ones, and the
    // words that the damage text must contain.
    const Damage damages[] = {
        {"a curve file that cannot be decoded", "L1.ctw",
         [](QByteArray const&) { return TransientCardTest::captureFile(".ctw", QByteArray(64, '\0')); },
         "cannot be decoded"},
        {"a curve file cut short", "L1.ctw", [](QByteArray const& f) { return f.left(f.size() / 2); },
         "is shorter than its header says"},
        {"a curve file whose payload lies far past it", "L1.ctw",
         [&](QByteArray const& f) { return TransientCardTest::captureFile(".ctw", payloadOf(f), 1, 1, 21, 0x7FFFFFF0u); },
         "is shorter than its header says"},
        {"a curve file announcing no record", "L1.ctw",
         [&](QByteArray const& f) { return TransientCardTest::captureFile(".ctw", payloadOf(f), 0); },
         "holds no record"},
        {"a capture file cut short", "Measurements.ctc", [](QByteArray const& f) { return f.left(100); },
         "is shorter than its header says"},
    };
    for (Damage const& damage : damages) {
        SCOPED_TRACE(damage.name);
        // A new log for each damage, so lines from one round do not count for the next.
        NxTest::LogLines log("NxCampaignExtractorTransient");
        const QString dir = campaignOn(tc_c_transientCampaign, NxConf::DISTRIBUTION_3P_5W);
        for (int n = 1; n <= 4; ++n) {
            putTransient(dir, n, V1, T0 + n * SECOND);
            putCurves(dir, n, 20, 400);
        }
        // The odd captures are damaged after all four were written soundly, so the damage is the
        // one difference between them.
        for (int n : {1, 3}) {
            QFile f(sd(captureDir(dir, n) + damage.file));
            ASSERT_TRUE(f.open(QIODevice::ReadOnly));
            const QByteArray sound = f.readAll();
            f.close();
            cardFile(captureDir(dir, n) + damage.file, damage.spoil(sound));
        }
        ASSERT_TRUE(showList());
        ASSERT_TRUE(openCampaign());
        ASSERT_EQ(context->displayedCaptureList().size(), 4);
        // Demanded for the capture file alone: a damaged curve file need not be known yet, as no
        // curve has been opened.
        EXPECT_TRUE(context->isWarningPresent(1102) || QString(damage.file) != "Measurements.ctc")
            << "the capture list warns of a capture file's damage";
        // 0002 first, then the next ones round the list, then 0002 and 0001 again.
        touch(2);
        context->manageEnterKeyPressed();
        context->manageEnterKeyReleased();
        // Goes once round the list, then back and forth between 2 and 1. Sound captures are shown
        // right after damaged ones and the reverse, so data or a warning left from the one before
        // would be noticed. Only the step from 2 to 1 goes backwards.
        const int order[] = {2, 3, 4, 1, 2, 1, 2};
        for (size_t i = 0; i < std::size(order); ++i) {
            const int shown = order[i];
            SCOPED_TRACE("capture " + std::to_string(shown));
            // Waits for the reader and for the right capture, since the number may change before
            // its curves are there.
            if (!waitFor([&] { return idle() && context->getCampaignCaptureParam(-1)->number == shown; }))
                FAIL() << "capture " << context->getCampaignCaptureParam(-1)->number << " shown";
            // Odd numbers are the spoiled ones.
            const bool damaged = shown % 2 == 1;
            NxCamp::NxTransientCaptureParamsStruct const* capture = context->getCampaignCaptureParam(-1);
            // The warning must also go away again when a sound capture follows.
            EXPECT_EQ(context->isWarningPresent(1100), damaged);
            EXPECT_EQ(capture->damage.damaged(), damaged);
            EXPECT_EQ(context->getCampaign(-1)->getError(), NxCamp::CampaignNoError) << "the campaign's own files are sound";
            if (damaged) {
                // The text shown to the user gives both the reason and the file, so the damage can
                // be found on the card.
                EXPECT_TRUE(capture->damage.text().contains(QLatin1String(damage.reason)))
                    << capture->damage.text().toStdString();
                EXPECT_TRUE(capture->damage.text().contains(QLatin1String(damage.file)));
            } else {
                NxCamp::NxTransientChannelData const* data = context->extractor()->extractedTransientData();
                // All eleven channels of the five-wire system, including the voltages between
                // phases.
                for (ChannelIndex ch : {V1, V2, V3, VN, A1, A2, A3, AN, U1, U2, U3})
                    EXPECT_EQ(data[ch].present, 1) << "channel " << int(ch);
                EXPECT_FALSE(data[U1].rawSamples.isNull());
                EXPECT_TRUE(capture->characteristics.triggerKnown());
            }
            // Soft key 4: the next capture; 3: the one before.
            if (i + 1 < std::size(order))
                softKey(order[i + 1] == shown % 4 + 1 ? 4 : 3);
        }
        // At least once and not exactly once: the damaged captures are shown, and may be read,
        // more than once.
        for (int n : {1, 3})
            EXPECT_GE(log.count((captureDir(dir, n) + damage.file).toStdString()), 1) << "logged, capture " << n;
        // The context leaves the campaign before its folder is removed, and the next damage builds
        // it again under the same name.
        m_mgr->clearHistory();
        QDir(sd(dir)).removeRecursively();
    }
}

// A capture lacking one of the curve files its campaign's wiring records, beside a sound one,
// for every wiring and each line it wires: its curves tell it, with its reason, once and in
// the log, and draw the lines it holds; back on the capture list the list warns of it; the
// sound capture shows whole. A capture of measures only, none of its curve files written, is
// no damage.
TEST_F(TransientContextTest, ACaptureLackingACurveFileOfItsWiringIsToldAndItsOtherCurvesDrawn)
{
    // The channels are split into those the other files still supply and those that go with the
    // missing file.
    struct Lacking {
        NxConf::DistributionSystem system;
        const char* file;
        std::vector<ChannelIndex> drawn;
        std::vector<ChannelIndex> lost;
    };
    // A line's file carries its voltage, its current and the voltage between phases where the
    // wiring has them, so without L2 the channels V2, A2 and U2 are lost together. The N file
    // carries VN and AN.
    const Lacking cases[] = {
        {NxConf::DISTRIBUTION_3P_5W, "N", {V1, V2, V3, A1, A2, A3, U1, U2, U3}, {VN, AN}},
        {NxConf::DISTRIBUTION_3P_5W, "L2", {V1, A1, U1, V3, A3, U3, VN, AN}, {V2, A2, U2}},
        {NxConf::DISTRIBUTION_3P_4W, "L1", {V2, A2, U2, V3, A3, U3}, {V1, A1, U1}},
        {NxConf::DISTRIBUTION_3P_3W, "L3", {A1, U1, A2, U2}, {A3, U3}},
        {NxConf::DISTRIBUTION_SPLIT_4W, "N", {V1, A1, U1, V2, A2, U2}, {VN, AN}},
        {NxConf::DISTRIBUTION_SPLIT_3W, "L1", {V2, A2, U2}, {V1, A1, U1}},
        {NxConf::DISTRIBUTION_1P_3W, "N", {V1, A1}, {VN, AN}},
        {NxConf::DISTRIBUTION_1P_3W, "L1", {VN, AN}, {V1, A1}},
    };
    for (Lacking const& c : cases) {
        SCOPED_TRACE(std::string("system ") + std::to_string(int(c.system)) + ", " + c.file + ".ctw missing");
        NxTest::LogLines log("NxCampaignExtractorTransient");
        const QString dir = campaignOn(tc_c_transientCampaign, c.system);
        for (int n = 1; n <= 2; ++n) {
            // The trigger is A1, a current that all the wirings in the table have; the three-wire
            // system has no V1.
            putTransient(dir, n, A1, T0 + n * SECOND);
            putCurves(dir, n, 20, 400);
        }
        // Capture 1 keeps all its files and serves for comparison.
        ASSERT_TRUE(QFile::remove(sd(captureDir(dir, 2) + c.file + QStringLiteral(".ctw"))));
        ASSERT_TRUE(showList());
        ASSERT_TRUE(openCampaign());
        ASSERT_EQ(context->displayedCaptureList().size(), 2);
        // The lacking one, then the sound one before it.
        ASSERT_TRUE(openCapture(2));
        // The lacking capture comes first, so the sound one after it shows that neither the
        // warning nor the absent channels are carried over.
        for (int shown : {2, 1}) {
            SCOPED_TRACE("capture " + std::to_string(shown));
            ASSERT_TRUE(waitFor([&] { return idle() && context->getCampaignCaptureParam(-1)->number == shown; }));
            ASSERT_EQ(shownMode(), TRANSIENT_RECORD_CURVE);
            NxCamp::NxTransientCaptureParamsStruct const* capture = context->getCampaignCaptureParam(-1);
            const bool lacking = shown == 2;
            EXPECT_EQ(context->isWarningPresent(1100), lacking);
            EXPECT_EQ(capture->damage.damaged(), lacking);
            NxCamp::NxTransientChannelData const* data = context->extractor()->extractedTransientData();
            for (ChannelIndex ch : c.drawn)
                EXPECT_EQ(data[ch].present, 1) << "channel " << int(ch) << " drawn";
            // The same channels are absent in capture 2 and present in capture 1, which shows that
            // the wiring does record them.
            for (ChannelIndex ch : c.lost)
                EXPECT_EQ(data[ch].present, lacking ? 0 : 1) << "channel " << int(ch);
            if (lacking) {
                EXPECT_EQ(capture->damage.text(),
                          QStringLiteral("Capture not readable: a waveform file of it is missing"));
                // The damage names the missing file with the folder of its capture.
                EXPECT_TRUE(capture->damage.file.endsWith(QStringLiteral("0002/") + c.file + ".ctw"))
                    << capture->damage.file.toStdString();
                // On to the capture before, number 1, for the second pass of the loop.
                softKey(3);
            }
        }
        // Exactly one line, though the capture was met on the list and again on its curves.
        EXPECT_EQ(log.count("0002/" + std::string(c.file) + ".ctw"), 1) << "logged once";
        // Back leads to the capture list, which can warn now that the curves have been read and
        // the missing file is known.
        m_mgr->manageBackKeyPressed();
        m_mgr->manageBackKeyReleased();
        ASSERT_TRUE(settle());
        EXPECT_EQ(shownMode(), TRANSIENT_RECORD_DATA);
        EXPECT_TRUE(context->isWarningPresent(1102)) << "the capture list warns of it";
        m_mgr->clearHistory();
        QDir(sd(dir)).removeRecursively();
    }

    // Measures only: no curve file at all.
    const QString dir = campaignOn(tc_c_transientCampaign, NxConf::DISTRIBUTION_3P_5W);
    // No putCurves here, so the folder has no curve file at all. One file missing among others is
    // damage; all of them missing means that the curves were not recorded.
    putTransient(dir, 1, A1, T0 + SECOND);
    ASSERT_TRUE(showList());
    ASSERT_TRUE(openCampaign());
    ASSERT_TRUE(openCapture(1));
    EXPECT_FALSE(context->isWarningPresent(1100));
    EXPECT_FALSE(context->getCampaignCaptureParam(-1)->damage.damaged());
}

} // namespace NxTransientScreenTest
