// The inrush schedule: refusals of a start, the quick start, programmed starts whose times
// have to be moved, the restart after a power-off and the rows the keys reach.
#include "Configuration/Sections/nxconfinrushquickstart.h"
#include "Context/Configuration/nxpopupvalue.h"
#include "nxinrushcontextfixture.h"

#include <QSignalSpy>

#include "nxtestlog.h"
#include <gtest/gtest.h>

namespace {

using namespace NxCtx;

class NxContextInrushScheduleTest : public NxTest::InrushContextTest {
protected:
    NxRecordingStatus inrushStatus() const { return Machines::get()->inrushState()->status(); }
    QVector<short> warnings() { return *inrush()->getWarnings(); }
    void programme(QDateTime const& start, QDateTime const& stop)
    {
        auto conf = Live::get();
        QDateTime a = start;
        QDateTime b = stop;
        conf->progInrush(false)->setStart(Nx::NxAdvancedTimeSpec(a));
        conf->progInrush(false)->setStopProgrammed(Nx::NxAdvancedTimeSpec(b));
        conf->resetConfigurationChanged();
    }
    QDateTime programmedStart() const
    {
        QDateTime t;
        Live::get()->progInrush(false)->getStart().getQDateTime(t, Nx::UTC_ZONE_LABEL, false);
        return t.toUTC();
    }
    QDateTime programmedStop() const
    {
        QDateTime t;
        Live::get()->progInrush(false)->getStopProgrammed().getQDateTime(t, Nx::UTC_ZONE_LABEL, false);
        return t.toUTC();
    }
    QDateTime at(int h, int m, int s = 0) const { return QDateTime(QDate(2024, 3, 5), QTime(h, m, s), Qt::UTC); }
};

TEST_F(NxContextInrushScheduleTest, RefusalsNameWhatStandsInTheWay)
{
    struct Case {
        const char* what;
        std::function<void()> arrange;
        QVector<short> programmed;
        QVector<short> quick;
        const char* logged; // why, in the context's log
    };
    auto others = [](NxContextMgr& m, bool monitor, bool transient, bool trend, bool alarm) {
        auto s = [](bool on) { return on ? RECORDING_IN_PROGRESS : RECORDING_IDLE; };
        m.contextMonitor()->updateRecordingStatus(s(monitor));
        m.contextTransient()->updateRecordingStatus(s(transient));
        m.contextTrend()->updateRecordingStatus(s(trend));
        m.contextAlarm()->updateRecordingStatus(s(alarm));
    };
    const Case cases[] = {
        {"inrush recording",
         [&] {
             others(*mgr, true, true, true, true);
             mgr->contextDevice()->slotSdcard(false);
             setInrushStatus(RECORDING_IN_PROGRESS);
         },
         {822},
         {819},
         "request refused (22): the inrush recording is running"},
        {"monitoring session", [&] { others(*mgr, true, true, true, true); }, {812}, {817},
         "request refused (22): a monitoring session is running"},
        {"transient, trend and alarm",
         [&] { others(*mgr, false, true, true, true); },
         {823, 824, 809},
         {820, 821, 814},
         "request refused (22): the transient recording is running; the trend recording is running; the alarm "
         "recording is running"},
        {"recording not allowed",
         [&] {
             Machines::get()->enableRecord(false);
             QCoreApplication::processEvents();
         },
         {810},
         {815},
         "request refused (22): recording not allowed"},
        {"no card", [&] { mgr->contextDevice()->slotSdcard(false); }, {813}, {818},
         "request refused (22): no SD card"},
        {"the filter's sensor missing",
         [&] {
             Live::get()->inrush(false)->setCurrentFilter(NxConf::CURRENT_FILTER_A2);
             QCoreApplication::processEvents();
         },
         {811},
         {816},
         "request refused (22): the triggering current is not in the hook-up"},
    };
    for (Case const& c : cases) {
        SCOPED_TRACE(c.what);
        TearDown();
        SetUp();
        c.arrange();
        const NxRecordingStatus before = inrushStatus();
        inrush()->getWarnings()->clear();
        NxTest::LogLines log("NxContextInrush");
        EXPECT_EQ(inrush()->execControlPanelRequest(0, NxContextInrush::REQUEST_START, nullptr), 22);
        EXPECT_EQ(warnings(), c.programmed);
        inrush()->getWarnings()->clear();
        EXPECT_EQ(inrush()->execControlPanelRequest(0, NxContextInrush::REQUEST_QUICK_START, nullptr), 22);
        EXPECT_EQ(warnings(), c.quick);
        EXPECT_EQ(inrushStatus(), before) << "nothing started";
        EXPECT_EQ(log.count(c.logged), 2) << "the programmed start and the quick start";
    }
    EXPECT_EQ(inrush()->execControlPanelRequest(0, 7, nullptr), 6);
}

TEST_F(NxContextInrushScheduleTest, QuickStartRunsFromFiveSecondsOnForItsDuration)
{
    {
        auto conf = Live::get();
        NxConf::NxConfInrushQuickstart* quick = conf->inrushQuickstart(false);
        quick->setDuration(2);
        quick->setDurationUnit(NxConf::NxDurationUnit(NxConf::DURATION_UNIT_HOUR));
        quick->setCount(7);
        quick->setName(QStringLiteral("QUICK7"));
        conf->progInrush(false)->setWaveform(false);
    }
    now = at(10, 0, 0);
    EXPECT_EQ(inrush()->execControlPanelRequest(0, NxContextInrush::REQUEST_QUICK_START, nullptr), 0);
    EXPECT_EQ(programmedStart(), at(10, 0, 5));
    EXPECT_EQ(programmedStop(), at(12, 0, 5));
    // The state machines before the configuration, as the lock order has it.
    EXPECT_EQ(Machines::get()->inrushState()->status(), RECORDING_STANDBY);
    auto conf = Live::get();
    EXPECT_EQ(conf->progInrush(false)->getCount(), 7);
    EXPECT_EQ(conf->progInrush(false)->getName(), QStringLiteral("QUICK7"));
    EXPECT_TRUE(conf->progInrush(false)->waveform());
}

TEST_F(NxContextInrushScheduleTest, MovedTimesAreSavedAndStartNothing)
{
    uint64_t programmeMask = 0;
    {
        NxConf::NxConfiguration scratch;
        scratch.resetConfigurationChanged();
        scratch.progInrush(true);
        programmeMask = scratch.getConfigurationChanged();
    }
    ASSERT_NE(programmeMask, 0u);

    // The start has passed: moved ahead of now, saved, row 1 shown.
    programme(at(9, 0), at(12, 0));
    now = at(10, 0, 0);
    EXPECT_EQ(inrush()->execControlPanelRequest(0, NxContextInrush::REQUEST_START, nullptr), 24);
    EXPECT_EQ(inrush()->selectedObjRow(), NxContextInrush::ROW_START);
    EXPECT_EQ(programmedStart(), at(10, 2));
    EXPECT_EQ(Live::get()->getConfigurationChanged() & programmeMask, programmeMask);
    EXPECT_EQ(inrushStatus(), RECORDING_IDLE);
    // The next start takes the corrected times.
    EXPECT_EQ(inrush()->execControlPanelRequest(0, NxContextInrush::REQUEST_START, nullptr), 0);
    EXPECT_EQ(inrushStatus(), RECORDING_STANDBY);
}

TEST_F(NxContextInrushScheduleTest, StopBeforeItsStartIsMovedOnRowTwo)
{
    programme(at(11, 0), at(10, 30));
    now = at(10, 0, 0);
    EXPECT_EQ(inrush()->execControlPanelRequest(0, NxContextInrush::REQUEST_START, nullptr), 24);
    EXPECT_EQ(inrush()->selectedObjRow(), NxContextInrush::ROW_STOP);
    EXPECT_EQ(programmedStart(), at(11, 0));
    EXPECT_EQ(programmedStop(), at(11, 1));
    EXPECT_EQ(inrushStatus(), RECORDING_IDLE);
}

TEST_F(NxContextInrushScheduleTest, RestartOnlyWhileTheStopIsAhead)
{
    programme(at(9, 0), at(9, 30));
    now = at(10, 0, 0);
    EXPECT_EQ(inrush()->restartRecording(), 0);
    QCoreApplication::processEvents();
    EXPECT_EQ(inrushStatus(), RECORDING_IDLE) << "the programmed stop has passed";
    EXPECT_EQ(programmedStart(), at(9, 0)) << "nothing started, nothing moved";
    EXPECT_EQ(programmedStop(), at(9, 30));

    programme(at(9, 0), at(12, 0));
    EXPECT_EQ(inrush()->restartRecording(), 0);
    QCoreApplication::processEvents();
    EXPECT_EQ(inrushStatus(), RECORDING_STANDBY);
}

TEST_F(NxContextInrushScheduleTest, RowsTheKeysReachAndTheWaveformFlag)
{
    open();
    soft(6);
    ASSERT_EQ(subMode(), NxInrushSubMode::Schedule);
    ASSERT_EQ(inrush()->displayId(), NxView::NxDisp::DISPLAY_INRUSH_SCHEDULE);
    EXPECT_EQ(inrush()->selectedObjRow(), 1);
    std::vector<int> rows;
    for (int i = 0; i < 4; ++i) {
        down();
        rows.push_back(inrush()->selectedObjRow());
    }
    EXPECT_EQ(rows, (std::vector<int>{2, 4, 5, 1}));
    rows.clear();
    for (int i = 0; i < 4; ++i) {
        up();
        rows.push_back(inrush()->selectedObjRow());
    }
    EXPECT_EQ(rows, (std::vector<int>{5, 4, 2, 1}));
    emit keyboard->objectPressed(3, 1);
    EXPECT_EQ(inrush()->selectedObjRow(), 3);
    EXPECT_TRUE(inrush()->isSchedMaxCountSelected());
    down();
    EXPECT_EQ(inrush()->selectedObjRow(), 4);

    const bool before = Live::get()->progInrush(false)->waveform();
    left();
    EXPECT_EQ(Live::get()->progInrush(false)->waveform(), !before);
    right();
    EXPECT_EQ(Live::get()->progInrush(false)->waveform(), before);

    // While a recording runs the rows stay.
    setInrushStatus(RECORDING_IN_PROGRESS);
    EXPECT_EQ(inrush()->selectedObjRow(), 2);
    down();
    EXPECT_EQ(inrush()->selectedObjRow(), 2);

    // Soft key 5 goes back to the list, in the same step.
    const int steps = mgr->historySize();
    soft(5);
    EXPECT_EQ(subMode(), NxInrushSubMode::RecordList);
    EXPECT_EQ(mgr->historySize(), steps);
}

TEST_F(NxContextInrushScheduleTest, SoftKeysStartAndStop)
{
    open();
    soft(6);
    now = at(10, 0, 0);
    soft(2);
    EXPECT_EQ(inrushStatus(), RECORDING_STANDBY);
    setInrushStatus(RECORDING_IN_PROGRESS);
    soft(8);
    EXPECT_EQ(inrushStatus(), RECORDING_STOPPING);
}

} // namespace

namespace {

using namespace NxCtx;

class NxContextInrushEditionTest : public NxTest::InrushContextTest {
protected:
    QDateTime at(int h, int m) const { return QDateTime(QDate(2024, 3, 5), QTime(h, m), Qt::UTC); }
    void programme(QDateTime start, QDateTime stop)
    {
        auto conf = Live::get();
        conf->progInrush(false)->setStart(Nx::NxAdvancedTimeSpec(start));
        conf->progInrush(false)->setStopProgrammed(Nx::NxAdvancedTimeSpec(stop));
    }
    QDateTime read(bool start) const
    {
        QDateTime t;
        auto conf = Live::get();
        (start ? conf->progInrush(false)->getStart() : conf->progInrush(false)->getStopProgrammed())
            .getQDateTime(t, Nx::UTC_ZONE_LABEL, false);
        return t.toUTC();
    }
    void schedule()
    {
        open();
        soft(6);
        ASSERT_EQ(subMode(), NxInrushSubMode::Schedule);
    }
};

TEST_F(NxContextInrushEditionTest, StartEditedIsCorrectedAndStored)
{
    now = at(10, 0);
    programme(at(9, 0), at(12, 0));
    schedule();
    ASSERT_EQ(inrush()->selectedObjRow(), NxContextInrush::ROW_START);
    enter();
    ASSERT_TRUE(inrush()->editionMode());
    EXPECT_EQ(inrush()->popUpValue()->getDateTime(), at(9, 0)) << "shown in local time (UTC here)";
    enter();
    EXPECT_FALSE(inrush()->editionMode());
    EXPECT_EQ(read(true), at(10, 2)) << "a start already passed is moved ahead of now";
    EXPECT_EQ(inrush()->dateTimeCheck(), 0);

    enter();
    inrush()->manageUpKeyPressed();
    inrush()->manageUpKeyReleased();
    enter();
    EXPECT_NE(read(true), at(10, 2)) << "the edited value is stored";
}

TEST_F(NxContextInrushEditionTest, StopStoredOnlyWhenAfterTheStart)
{
    now = at(10, 0);
    programme(at(11, 0), at(9, 30));
    schedule();
    down();
    ASSERT_EQ(inrush()->selectedObjRow(), NxContextInrush::ROW_STOP);
    QSignalSpy stored(inrush(), &NxContextInrush::newStopProgrammed);
    enter();
    enter();
    EXPECT_EQ(read(false), at(9, 30)) << "a stop already passed is not stored";
    EXPECT_NE(inrush()->dateTimeCheck(), 0);
    EXPECT_EQ(stored.count(), 0);

    programme(at(11, 0), at(13, 0));
    enter();
    enter();
    EXPECT_EQ(read(false), at(13, 0));
    EXPECT_EQ(inrush()->dateTimeCheck(), 0);
    EXPECT_EQ(stored.count(), 1);
}

// Typed times go through the shared check, as on the other schedules: one the clocks skip
// (Paris, 28 March 2027, 02:00 to 03:00) is taken an hour earlier; one that reads as no time at
// all stores nothing.
TEST_F(NxContextInrushEditionTest, TypedTimesInTheSpringGapAreTakenAnHourEarlierUnreadableOnesStoreNothing)
{
    {
        auto conf = Live::get();
        ASSERT_EQ(conf->dateTime(false)->setTimeZone(QStringLiteral("(GMT+01:00) Brussels, Copenhagen, Madrid, Paris")),
                  0);
        conf->dateTime(false)->setDaylightSavingTime(true);
    }
    const QDate day(2027, 3, 28);
    now = QDateTime(QDate(2027, 3, 20), QTime(10, 0), Qt::UTC);
    programme(QDateTime(QDate(2027, 3, 27), QTime(9, 0), Qt::UTC), QDateTime(day.addDays(1), QTime(9, 0), Qt::UTC));
    schedule();
    auto type = [this](QDateTime wall) {
        enter();
        ASSERT_TRUE(inrush()->editionMode());
        inrush()->popUpValue()->setDateTime(wall, NxConf::NxDateFormat(NxConf::DATE_FORMAT_DMY),
                                            NxConf::NxTimeFormat(NxConf::TIME_FORMAT_24H));
        enter();
        ASSERT_FALSE(inrush()->editionMode());
    };
    ASSERT_EQ(inrush()->selectedObjRow(), NxContextInrush::ROW_START);
    type(QDateTime(day, QTime(2, 30), Qt::UTC));
    EXPECT_EQ(read(true), QDateTime(day, QTime(0, 30), Qt::UTC));
    type(QDateTime());
    EXPECT_EQ(read(true), QDateTime(day, QTime(0, 30), Qt::UTC)) << "no time read: the start stays";

    down();
    ASSERT_EQ(inrush()->selectedObjRow(), NxContextInrush::ROW_STOP);
    QSignalSpy stored(inrush(), &NxContextInrush::newStopProgrammed);
    type(QDateTime(day, QTime(2, 45), Qt::UTC));
    EXPECT_EQ(read(false), QDateTime(day, QTime(0, 45), Qt::UTC));
    type(QDateTime());
    EXPECT_EQ(read(false), QDateTime(day, QTime(0, 45), Qt::UTC)) << "no time read: the stop stays";
    EXPECT_EQ(stored.count(), 1);
}

TEST_F(NxContextInrushEditionTest, CountEditedDigitByDigit)
{
    Live::get()->progInrush(false)->setCount(1);
    schedule();
    emit keyboard->objectPressed(3, 0);
    ASSERT_TRUE(inrush()->isSchedMaxCountSelected());
    enter();
    ASSERT_TRUE(inrush()->editionMode());
    EXPECT_EQ(inrush()->popUpValue()->getNumber(), 1u);
    for (int i = 0; i < 3; ++i)
        right();
    up();
    up();
    enter();
    EXPECT_EQ(Live::get()->progInrush(false)->getCount(), 3);
    // Back leaves edition without storing.
    enter();
    up();
    back();
    EXPECT_FALSE(inrush()->editionMode());
    EXPECT_EQ(Live::get()->progInrush(false)->getCount(), 3);
}

} // namespace
