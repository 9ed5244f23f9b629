// The monitoring record data screen on the real monitoring context, its campaign reader and
// the monitoring model, with sessions put on the card as the recording leaves them: the six
// fields in the session's own zone, the ends while recording and once finished with their
// stop-type mark and look, the load's progress, the soft keys, and the warning slots under
// them, the verdict following the model's global status.
#include "../../Monitor/nxmonitoroutcometestsupport.h"
#include "Campaign/Monitor/nxcampaignmonitor.h"
#include "Common/nxadvancedtimestamp.h"
#include "Configuration/Sections/nxconfdatetime.h"
#include "Configuration/Sections/nxconfprogalarm.h"
#include "Configuration/Sections/nxconfprogmonitor.h"
#include "Configuration/Sections/nxconfprogtransient.h"
#include "Configuration/Serializers/nxconfserializer.h"
#include "Configuration/Serializers/nxconfuserprofilserializer.h"
#include "Context/Device/nxcontextdevice.h"
#include "Context/Recording/nxcontextmonitor.h"
#include "Context/Screen/nxcontexthome.h"
#include "Context/nxcontexthistoryitem.h"
#include "View/Display/Recording/Monitor/nxdispmonitorrecorddata.h"
#include "View/Widget/nxbutton.h"
#include "View/Widget/nxlineeditor.h"
#include "View/Widget/nxtexticonbutton.h"
#include "View/nxuicolors.h"
#include "WriterReaderStorage/Storage/nxstoragemanager.h"
#include "WriterReaderStorage/Storage/nxstoragemanagerthread.h"
#include "nxtestwait.h"
#include "nxtrendcampaignwriter.h"

#include <QDir>
#include <QFile>
#include <QJsonDocument>
#include <QJsonObject>

#include <array>
#include <functional>

namespace NxDispMonitorRecordDataTest {

using NxCtx::NxContextMonitor;
using NxView::NxDisp::NxDispMonitorRecordData;
using Model = NxMonitorOutcomeTest::Model;
using Status = NxMonit::NxMonitorDivisionStatus::Status;

// 2026-03-02 10:00:00 UTC.
const QDateTime tc_c_recordDataStart = QDateTime(QDate(2026, 3, 2), QTime(10, 0), Qt::UTC);

// How each part of a stopped session ended. stateDocument() uses it only for the stop state; a
// session still recording ignores it. The defaults are ends that are not drawn as errors, so a
// test changes just the part it is about.
struct SessionEnds {
    NxConf::StopType alarm = NxConf::STOP_TYPE_DATE_REACHED;
    NxConf::StopType transient = NxConf::STOP_TYPE_MANUAL;
    NxConf::StopType trend = NxConf::STOP_TYPE_DATE_REACHED;
};

// Fixture that writes a monitoring session to the card and opens it the way a user does. A test
// calls putSession() or putSessionCutShort(), then openSession(), which goes through the record
// list and Enter, and finally load(), which runs the postponed load into the model. Stopping
// before load() leaves the screen in its loading state.
class MonitorRecordDataTest : public NxMonitorOutcomeTest::Fixture {
protected:
    void SetUp() override
    {
        NxMonitorOutcomeTest::Fixture::SetUp();
        {
            // The instrument's own zone is fixed to UTC without daylight saving, so that a shifted
            // time can only come from the session's zone. The block gives the configuration back
            // before the storage starts.
            auto configuration = Nx::NxLocatorMt<NxConf::NxConfiguration>::get();
            configuration->dateTime(false)->setTimeZone(QStringLiteral("(GMT) Coordinated Universal Time"));
            configuration->dateTime(false)->setDaylightSavingTime(false);
        }
        // The campaign reader reads the card through the storage manager.
        m_storage = NxWriterReaderStorage::NxStorageManager::start();
        // Tells the device context that a card is present.
        m_mgr->contextDevice()->slotSdcard(true);
        // Postponed calls are kept instead of timed, and the delay is ignored. Nothing is loaded
        // until load() runs them, so a test can look at the state in between.
        monitor()->setDelayedCall([this](int, std::function<void()> call) { m_pending.push_back(std::move(call)); });
    }
    // The screen goes first, while the context it watches still exists. The storage is stopped
    // before its locator is emptied, and the base fixture takes down the rest last.
    void TearDown() override
    {
        releaseScreens();
        NxWriterReaderStorage::NxStorageManager::stop(m_storage);
        Nx::NxLocatorMt<NxWriterReaderStorage::NxStorageManager>::provide(nullptr);
        NxMonitorOutcomeTest::Fixture::TearDown();
    }
    void releaseScreens() override { m_screen.reset(); }

    NxContextMonitor* monitor() const { return m_mgr->contextMonitor(); }
    // The folder's name spells the session's start and its offset, so it has to agree with
    // tc_c_recordDataStart. putTrendCutShort() reuses its last part as the campaign's name.
    QString sessionFolder() const
    {
        return m_root.host(QStringLiteral("/tmp/SD/6103/Monitoring/2026-03-02_10h00m00s+00h00"));
    }
    // Creates the missing folders and replaces an existing file, so a test can overwrite what
    // putSession() wrote. Empty content leaves an empty file. A failed open is recorded as a
    // failure but returns only from this helper.
    void writeFile(QString const& path, QByteArray const& content) const
    {
        QDir().mkpath(QFileInfo(path).absolutePath());
        QFile f(path);
        ASSERT_TRUE(f.open(QIODevice::WriteOnly | QIODevice::Truncate));
        f.write(content);
    }
    // Builds the session's state as the programme class writes it itself, so the keys are those
    // the class uses. The start is 10:00 UTC and the programmed stop 12:00 in either case.
    static QByteArray stateDocument(bool stopped, SessionEnds const& ends)
    {
        NxConf::NxConfProgMonitor p(nullptr);
        p.setName(QStringLiteral("SITE_A"));
        QDateTime start = tc_c_recordDataStart;
        QDateTime programmed = start.addSecs(2 * 3600);
        p.setStart(Nx::NxAdvancedTimeSpec(start, 0));
        p.setStopProgrammed(Nx::NxAdvancedTimeSpec(programmed, 0));
        // The stop state adds a manual stop at 11:00 and gives each part its own time: alarm
        // 10:10, transient 10:20, trend 10:30. As they all differ, two swapped fields on the
        // screen would show.
        if (stopped) {
            QDateTime stop = start.addSecs(3600);
            QDateTime alarm = start.addSecs(600);
            QDateTime transient = start.addSecs(1200);
            QDateTime trend = start.addSecs(1800);
            p.setStop(Nx::NxAdvancedTimeSpec(stop, 0));
            p.setStopType(NxConf::NxStopType(NxConf::STOP_TYPE_MANUAL));
            p.setAlarmStopTime(Nx::NxAdvancedTimeSpec(alarm, 0));
            p.setTransientStopTime(Nx::NxAdvancedTimeSpec(transient, 0));
            p.setTrendStopTime(Nx::NxAdvancedTimeSpec(trend, 0));
            p.setAlarmStatusStop(NxConf::NxStopType(ends.alarm));
            p.setTransientStatusStop(NxConf::NxStopType(ends.transient));
            p.setTrendStatusStop(NxConf::NxStopType(ends.trend));
        }
        QJsonObject o;
        p.write(o);
        return QJsonDocument(o).toJson(QJsonDocument::Compact);
    }
    // The session's set-up as far as the list reads it: the zone it was recorded in.
    static QByteArray zoneDocument(QString const& label)
    {
        // Written by the configuration section itself and placed under the serializer's own key,
        // so the label is stored as the instrument stores it.
        NxConf::NxConfDateTime zone(nullptr);
        zone.setTimeZone(label);
        zone.setDaylightSavingTime(false);
        QJsonObject section;
        zone.write(section);
        QJsonObject o;
        o.insert(QLatin1String(NxConf::NxConfSerializer::DATE_TIME), section);
        return QJsonDocument(o).toJson(QJsonDocument::Compact);
    }
    // A session on the card with the folders of those parts; without a stop file it is the
    // one being recorded.
    void putSession(bool stopped, QStringList const& parts = {"Alarm", "Transient", "Trend"},
                    SessionEnds const& ends = SessionEnds())
    {
        // The start state is always written; the stop state only for a finished session. Otherwise
        // the start file is registered with the context as being written, which makes the session
        // count as in progress rather than cut short.
        const QString dir = sessionFolder();
        writeFile(dir + QStringLiteral("/M_start.mss"), stateDocument(false, ends));
        if (stopped)
            writeFile(dir + QStringLiteral("/M_stop.mss"), stateDocument(true, ends));
        else
            monitor()->addWrittenFiles(dir + QStringLiteral("/M_start.mss"));
        writeFile(dir + QStringLiteral("/M.msup"), zoneDocument(QStringLiteral("(GMT) Coordinated Universal Time")));
        // An empty folder is enough to say that a part ran. Leaving a part out of the list is how
        // a test gets a session without it.
        for (QString const& part : parts)
            QDir().mkpath(dir + QLatin1Char('/') + part + QStringLiteral("/2026-03-02_10h00m00s+00h00"));
    }
    // A session killed while it recorded (kill -9, a power cut), as it leaves the card: its
    // state and its alarm and transient parts' start states only, the reserved stop files
    // empty. Nothing records it since the restart.
    void putSessionCutShort()
    {
        // Unlike putSession(false), this never registers the start file with the context, so the
        // session is neither finished nor in progress.
        const QString dir = sessionFolder();
        const QString part = QStringLiteral("/2026-03-02_10h00m00s+00h00/");
        writeFile(dir + QStringLiteral("/M_start.mss"), stateDocument(false, SessionEnds()));
        writeFile(dir + QStringLiteral("/M.msup"), zoneDocument(QStringLiteral("(GMT) Coordinated Universal Time")));
        writeFile(dir + QStringLiteral("/M.icp"), QByteArray());
        QJsonObject ssi;
        NxConf::NxConfSsiSerializer().write(ssi);
        writeFile(dir + QStringLiteral("/M.ssi"), QJsonDocument(ssi).toJson());
        // The stop state exists only under its temporary name and is empty, so no end can be read
        // from it.
        writeFile(dir + QStringLiteral("/M_stop.mss.tmp"), QByteArray());
        QDateTime from = tc_c_recordDataStart;
        const Nx::NxAdvancedTimeSpec start(from, 0);
        // Takes the common base of the programmes, so alarm and transient share it. Only the start
        // is set; every other value stays as the class leaves it.
        const auto startState = [](NxConf::NxConfProgRec& programme, Nx::NxAdvancedTimeSpec const& at) {
            programme.setStart(at);
            QJsonObject o;
            programme.write(o);
            return QJsonDocument(o).toJson();
        };
        NxConf::NxConfProgAlarm alarm;
        writeFile(dir + QStringLiteral("/Alarm") + part + QStringLiteral("ALARM01_start.acs"), startState(alarm, start));
        writeFile(dir + QStringLiteral("/Alarm") + part + QStringLiteral("ALARM01_stop.acs.tmp"), QByteArray());
        NxConf::NxConfProgTransient transient(nullptr);
        writeFile(dir + QStringLiteral("/Transient") + part + QStringLiteral("TRANS01_start.tss"),
                  startState(transient, start));
        writeFile(dir + QStringLiteral("/Transient") + part + QStringLiteral("TRANS01_stop.tss.tmp"), QByteArray());
    }
    // The trend part of the session cut short: Vrms every 10 s, a data file of 60 records from
    // each of those ends (UTC seconds), the last file still open at the cut.
    void putTrendCutShort(std::initializer_list<long long> firstEnds)
    {
        // Call it after putSessionCutShort(): it adds the trend to the same session folder and
        // leaves the session's own files alone.
        QJsonObject ssi;
        NxConf::NxConfSsiSerializer().write(ssi);
        NxConf::NxConfTrend setup;
        // Only Vrms is recorded, which keeps the files small.
        NxTest::TrendCampaignWriter::only(setup, {NxConf::GT_Vrms});
        NxTest::TrendCampaignWriter trend(m_root.host(QStringLiteral("/tmp/SD/6103/Monitoring")), setup,
                                          sessionFolder().section(QLatin1Char('/'), -1));
        const QString trendDir = trend.begin(tc_c_recordDataStart.toSecsSinceEpoch(), NxConf::AGGREGATION_10S);
        writeFile(trendDir + QStringLiteral("/TREND01.icp"), QByteArray());
        writeFile(trendDir + QStringLiteral("/TREND01.ssi"), QJsonDocument(ssi).toJson());
        constexpr long long step = 10 * NxTest::TrendCampaignWriter::SECOND;
        const auto vrms = [](int) { return std::array<float, 4>{230, 230, 230, 0}; };
        int number = 0;
        // Each value is the end of a file's first record. The 59 following ones end 10 s apart, so
        // a file's last record ends 590 s later.
        for (long long first : firstEnds) {
            ++number;
            // The last argument is true for every file but the last, which is the one left open.
            trend.data(NxConf::AGGREGATION_10S,
                       trend.run(first * NxTest::TrendCampaignWriter::SECOND, step, 60, NxConf::GT_Vrms, vrms), number,
                       number < int(firstEnds.size()));
        }
    }
    // The card listed, the session selected, the screen built on the list as the factory
    // builds it before Enter; then Enter, as the user presses it.
    void openSession()
    {
        // Returns the history to the home context first, so that the list is opened as a new step.
        // The ASSERTs return only from this function, which is why tests wrap the call in
        // ASSERT_NO_FATAL_FAILURE.
        m_mgr->clearHistoryUntil(m_mgr->contextHome(), QVariant());
        monitor()->setSubMode(NxCtx::MONITOR_SUBMODE_RECORD_LIST);
        monitor()->init();
        m_mgr->switchDisplayContext(monitor(), QVariant::fromValue(NxCtx::MONITOR_SUBMODE_RECORD_LIST), 0, true);
        // The card is read in the background, so both conditions are awaited: the reading is
        // finished and no campaign is still being read.
        ASSERT_TRUE(
            NxTest::waitFor([this] { return monitor()->readingFinished() && !monitor()->isCampaignReading(); }));
        QCoreApplication::processEvents();
        ASSERT_EQ(monitor()->recordList().size(), 1);
        // Selects the first row, which getCampaign(-1) then returns as the current session.
        monitor()->manageObjectPressed(1, 0);
        ASSERT_NE(monitor()->getCampaign(-1), nullptr);
        // Built before Enter, because Enter announces the load and the screen has to exist to
        // receive it.
        m_screen = std::make_unique<NxDispMonitorRecordData>(m_mgr.get(), m_menu.get(),
                                                             NxView::NxDisp::DISPLAY_MONITOR_RECORD_DATA);
        monitor()->manageEnterKeyPressed();
        monitor()->manageEnterKeyReleased();
        ASSERT_EQ(monitor()->displayId(), NxView::NxDisp::DISPLAY_MONITOR_RECORD_DATA);
        QCoreApplication::processEvents();
    }
    // The delayed load of the session into the model.
    void load()
    {
        // The calls are moved out before they run, so one that postpones another call does not
        // change the list being walked; the new call waits for the next load(). With nothing
        // pending, only the events are processed.
        auto calls = std::move(m_pending);
        m_pending.clear();
        for (auto& call : calls)
            call();
        QCoreApplication::processEvents();
    }
    // Sends both halves of a key press straight to the context, then lets the screen catch up.
    void press(void (NxContextMonitor::*pressed)(), void (NxContextMonitor::*released)())
    {
        (monitor()->*pressed)();
        (monitor()->*released)();
        QCoreApplication::processEvents();
    }
    QString field(int n) const { return m_screen->fieldValue(n)->text(); }
    // The value of row n drawn with pixels of the error colour: the invalid look.
    bool drawnInError(int n) const
    {
        // One pixel close to the error colour is enough. Each channel may differ by up to 23,
        // because the smoothed edges of the text mix its colour with the background.
        const QColor error = Nx::NxLocator<NxView::NxUiColors>::get().getError();
        const QImage shot = grab(*m_screen->fieldValue(n)->label());
        for (int y = 0; y < shot.height(); ++y)
            for (int x = 0; x < shot.width(); ++x) {
                const QColor c = shot.pixelColor(x, y);
                if (qAbs(c.red() - error.red()) < 24 && qAbs(c.green() - error.green()) < 24 &&
                    qAbs(c.blue() - error.blue()) < 24)
                    return true;
            }
        return false;
    }

    std::unique_ptr<NxDispMonitorRecordData> m_screen;
    // Filled by the function given to setDelayedCall(), emptied by load().
    std::vector<std::function<void()>> m_pending;
    // Handed out by start() and given back to stop() in TearDown.
    NxWriterReaderStorage::NxStorageManagerThread* m_storage = nullptr;
};

TEST_F(MonitorRecordDataTest, WhileRecordingTheStartedPartsAreInProgressAndTheKeysDisabledLooking)
{
    // The transient part is left out, so its end must stay empty while the other two read as in
    // progress.
    putSession(false, {"Alarm", "Trend"});
    ASSERT_NO_FATAL_FAILURE(openSession());
    load();
    ASSERT_EQ(monitor()->getCampaign(-1)->state(), NxCamp::CampaignInProgress);
    EXPECT_EQ(m_screen->objectName(), QStringLiteral("DisplayMonitorRecordData"));
    EXPECT_FALSE(m_screen->messageShown());
    const char* const labels[] = {"Name", "Start", "Stop Programmed", "Alarm End", "Transient End", "Trend End"};
    // Only the three end rows carry an icon.
    const NxView::NxIconId icons[] = {0, 0, 0, 4, 227, 231};
    for (int row = 0; row < NxDispMonitorRecordData::ROWS; ++row) {
        EXPECT_EQ(m_screen->fieldLabel(row)->text(), QString::fromLatin1(labels[row])) << row;
        EXPECT_EQ(m_screen->fieldLabel(row)->iconId(), icons[row]) << row;
    }
    EXPECT_EQ(field(0), QStringLiteral("SITE_A"));
    EXPECT_EQ(field(1), QStringLiteral("02/03/26 10:00"));
    EXPECT_EQ(field(2), QStringLiteral("02/03/26 12:00"));
    EXPECT_EQ(field(3), QStringLiteral("In progress..."));
    EXPECT_EQ(field(4), QString());
    EXPECT_EQ(field(5), QStringLiteral("In progress..."));
    for (int row = 3; row < 6; ++row)
        EXPECT_FALSE(drawnInError(row)) << row;
    // These are the icons with the disabled look, on buttons that are still enabled: a press must
    // reach the context to be refused with a warning. A finished session shows 4, 227, 231 and 80
    // instead.
    const NxView::NxIconId disabled[] = {5, 228, 236, 81};
    for (int i = 0; i < 4; ++i)
        EXPECT_TRUE(keyIs(i, disabled[i], true)) << i;
    for (int i = 4; i < 8; ++i)
        EXPECT_TRUE(keyIs(i, 0, false)) << i;
    screenShot(*m_screen, QStringLiteral("monitor_recorddata_recording"));
}

TEST_F(MonitorRecordDataTest, AFinishedSessionShowsItsEndsAndMarksTheTrendStoppedOnAFullMemory)
{
    SessionEnds ends;
    // A full memory is the one end here that counts as a fault; alarm and transient keep their
    // ordinary defaults.
    ends.trend = NxConf::STOP_TYPE_MEMORY_FULL;
    // putSession() writes a UTC zone, which the next step replaces. This has to happen before
    // openSession() reads the card.
    putSession(true, {"Alarm", "Transient", "Trend"}, ends);
    // The session was recorded two hours east: its times read in its own zone.
    writeFile(sessionFolder() + QStringLiteral("/M.msup"),
              zoneDocument(QStringLiteral("(GMT+02:00) Athens, Bucharest, Istanbul")));
    ASSERT_NO_FATAL_FAILURE(openSession());
    load();
    EXPECT_EQ(field(0), QStringLiteral("SITE_A"));
    // The start of 10:00 UTC reads as 12:00 two hours east, and the alarm's end of 10:10 as 12:10,
    // although the instrument itself is set to UTC.
    EXPECT_EQ(field(1), QStringLiteral("02/03/26 12:00"));
    EXPECT_EQ(field(2), QStringLiteral("02/03/26 14:00"));
    EXPECT_EQ(field(3), QStringLiteral("02/03/26 12:10"));
    EXPECT_EQ(field(4), QStringLiteral("02/03/26 12:20"));
    // The raised 3 is the mark of a full memory, kept as markup in the field's text.
    EXPECT_EQ(field(5), QStringLiteral("02/03/26 12:30<sup>3"));
    EXPECT_FALSE(drawnInError(3));
    EXPECT_FALSE(drawnInError(4));
    EXPECT_TRUE(drawnInError(5));
    // Only the ends are rich text: the mark is drawn, the name from the card never is.
    EXPECT_EQ(m_screen->fieldValue(0)->label()->textFormat(), Qt::PlainText);
    EXPECT_EQ(m_screen->fieldValue(5)->label()->textFormat(), Qt::RichText);
    const NxView::NxIconId enabled[] = {4, 227, 231, 80};
    for (int i = 0; i < 4; ++i)
        EXPECT_TRUE(keyIs(i, enabled[i], true)) << i;
    screenShot(*m_screen, QStringLiteral("monitor_recorddata_memory_full"));
}

TEST_F(MonitorRecordDataTest, APartTheFinishedSessionDidNotRunHasNoEnd)
{
    SessionEnds ends;
    // The state claims an error for the alarm, but there is no Alarm folder. The missing folder
    // wins and the field stays empty instead of showing an error.
    ends.alarm = NxConf::STOP_TYPE_ERROR;
    putSession(true, {"Transient", "Trend"}, ends);
    ASSERT_NO_FATAL_FAILURE(openSession());
    load();
    EXPECT_EQ(field(3), QString());
    EXPECT_EQ(field(4), QStringLiteral("02/03/26 10:20"));
    EXPECT_EQ(field(5), QStringLiteral("02/03/26 10:30"));
}

TEST_F(MonitorRecordDataTest, TheLoadShowsInProgressUntilTheModelHoldsTheResults)
{
    putSession(true);
    // load() has not been called yet, so the postponed load is still waiting.
    ASSERT_NO_FATAL_FAILURE(openSession());
    // Enter announced the load: the message replaces the fields, the verdict is pending.
    EXPECT_TRUE(m_screen->messageShown());
    EXPECT_EQ(m_screen->message(), QStringLiteral("In progress..."));
    // Slot 3 holds the verdict, and 111 is its icon while the work is going on.
    EXPECT_TRUE(slotShows(*m_screen, 3, 111));
    screenShot(*m_screen, QStringLiteral("monitor_recorddata_loading"));
    load();
    EXPECT_FALSE(m_screen->messageShown());
    EXPECT_EQ(field(0), QStringLiteral("SITE_A"));
    // The signal is sent by hand: false brings the message back over the fields, true removes it
    // again.
    emit monitor()->signalMonitoringResultUpdated(false);
    EXPECT_TRUE(m_screen->messageShown());
    emit monitor()->signalMonitoringResultUpdated(true);
    EXPECT_FALSE(m_screen->messageShown());
}

TEST_F(MonitorRecordDataTest, TheVerdictSlotFollowsEachGlobalStatusChange)
{
    putSession(true);
    ASSERT_NO_FATAL_FAILURE(openSession());
    load();
    // Each status with the icon expected for it and the name of its picture.
    const struct {
        Status status;
        NxView::NxIconId icon;
        const char* shot;
    } cases[] = {{NxMonit::NxMonitorDivisionStatus::CLEAN, 149, "conform"},
                 {NxMonit::NxMonitorDivisionStatus::ISSUES, 121, "not_conform"},
                 {NxMonit::NxMonitorDivisionStatus::WORKING, 111, "working"}};
    // One screen goes through all the statuses, so each verdict must also replace the one before
    // it.
    for (auto const& c : cases) {
        Model::get()->setGlobalStatus(c.status);
        // Queued: the screen redraws after the model's change has returned.
        QCoreApplication::processEvents();
        EXPECT_TRUE(slotShows(*m_screen, 3, c.icon)) << c.shot;
        EXPECT_EQ(litSlots(*m_screen), std::vector<int>{3}) << c.shot;
        screenShot(*m_screen, QStringLiteral("monitor_recorddata_") + QLatin1String(c.shot));
    }
    // An unknown status takes the verdict away, leaving no slot lit.
    Model::get()->setGlobalStatus(NxMonit::NxMonitorDivisionStatus::UNKNOWN);
    QCoreApplication::processEvents();
    EXPECT_TRUE(litSlots(*m_screen).empty());
}

using MonitorKey = void (NxContextMonitor::*)();
// One refused key: the session to put on the card, the key's two handlers, and the warning code
// and slot the refusal must give.
struct SubRecordRefusal {
    bool stopped;
    QStringList parts;
    MonitorKey pressed;
    MonitorKey released;
    short code;
    int slot;
};

// Adds only the parameter to the fixture, so plain and parameterised tests share the same helpers.
class MonitorRecordDataRefusalTest : public MonitorRecordDataTest,
                                     public ::testing::WithParamInterface<SubRecordRefusal> {};

TEST_P(MonitorRecordDataRefusalTest, ASubRecordKeysRefusalStandsUnderItsKey)
{
    SubRecordRefusal const& c = GetParam();
    putSession(c.stopped, c.parts);
    ASSERT_NO_FATAL_FAILURE(openSession());
    load();
    // Gives slot 3 a known verdict, so the refusal can be seen to stand beside it.
    Model::get()->setGlobalStatus(NxMonit::NxMonitorDivisionStatus::CLEAN);
    QCoreApplication::processEvents();
    press(c.pressed, c.released);
    // A refused key must not lead to another context.
    EXPECT_EQ(m_mgr->getCurrentHistoryItem()->getContext(), monitor());
    EXPECT_TRUE(monitor()->getWarnings()->contains(c.code));
    EXPECT_TRUE(slotShows(*m_screen, c.slot, 267));
    // The slots come in ascending order, and the refusals use 0 to 2, so the verdict in slot 3 is
    // always last.
    EXPECT_EQ(litSlots(*m_screen), (std::vector<int>{c.slot, 3}));
    // A later status change keeps the refusal; the next key press clears it.
    Model::get()->setGlobalStatus(NxMonit::NxMonitorDivisionStatus::ISSUES);
    QCoreApplication::processEvents();
    EXPECT_TRUE(slotShows(*m_screen, c.slot, 267));
    EXPECT_TRUE(slotShows(*m_screen, 3, 121));
    screenShot(*m_screen, QStringLiteral("monitor_recorddata_refused_%1").arg(c.code));
    // Key 6 has no function on this screen, so its press does nothing but clear the refusal; the
    // verdict remains.
    monitor()->manageMenu6KeyPressed();
    QCoreApplication::processEvents();
    EXPECT_EQ(litSlots(*m_screen), std::vector<int>{3});
}

// The first three cases are finished sessions that lack the part whose key is pressed. The last
// three have every part but are still being recorded, and each key then has its own code.
INSTANTIATE_TEST_SUITE_P(Keys, MonitorRecordDataRefusalTest,
                         ::testing::Values(SubRecordRefusal{true,
                                                            {"Transient", "Trend"},
                                                            &NxContextMonitor::manageMenu1KeyPressed,
                                                            &NxContextMonitor::manageMenu1KeyReleased,
                                                            902,
                                                            0},
                                           SubRecordRefusal{true,
                                                            {"Alarm", "Trend"},
                                                            &NxContextMonitor::manageMenu2KeyPressed,
                                                            &NxContextMonitor::manageMenu2KeyReleased,
                                                            903,
                                                            1},
                                           SubRecordRefusal{true,
                                                            {"Alarm", "Transient"},
                                                            &NxContextMonitor::manageMenu3KeyPressed,
                                                            &NxContextMonitor::manageMenu3KeyReleased,
                                                            904,
                                                            2},
                                           SubRecordRefusal{false,
                                                            {"Alarm", "Transient", "Trend"},
                                                            &NxContextMonitor::manageMenu1KeyPressed,
                                                            &NxContextMonitor::manageMenu1KeyReleased,
                                                            900,
                                                            0},
                                           SubRecordRefusal{false,
                                                            {"Alarm", "Transient", "Trend"},
                                                            &NxContextMonitor::manageMenu2KeyPressed,
                                                            &NxContextMonitor::manageMenu2KeyReleased,
                                                            911,
                                                            1},
                                           SubRecordRefusal{false,
                                                            {"Alarm", "Transient", "Trend"},
                                                            &NxContextMonitor::manageMenu3KeyPressed,
                                                            &NxContextMonitor::manageMenu3KeyReleased,
                                                            912,
                                                            2}),
                         [](::testing::TestParamInfo<SubRecordRefusal> const& info) {
                             // The code becomes the test's name, for example Code902. GoogleTest
                             // needs these names to be unique, so two cases cannot share a code.
                             return "Code" + std::to_string(info.param.code);
                         });

TEST_F(MonitorRecordDataTest, StopTypeWarningsOfTheContextAreNotShownHere)
{
    // Two ends that make the context hold a warning each: 901 and 906.
    SessionEnds ends;
    ends.alarm = NxConf::STOP_TYPE_AUTOMATIC_SHUTDOWN;
    ends.trend = NxConf::STOP_TYPE_MEMORY_FULL;
    putSession(true, {"Alarm", "Transient", "Trend"}, ends);
    ASSERT_NO_FATAL_FAILURE(openSession());
    load();
    Model::get()->setGlobalStatus(NxMonit::NxMonitorDivisionStatus::CLEAN);
    QCoreApplication::processEvents();
    EXPECT_TRUE(monitor()->getWarnings()->contains(901));
    EXPECT_TRUE(monitor()->getWarnings()->contains(906));
    // The context holds both codes, yet only the verdict is counted and lit. The stop types
    // already show as marks in the fields.
    EXPECT_EQ(m_screen->updateWarnings(), 1);
    EXPECT_EQ(litSlots(*m_screen), std::vector<int>{3});
}

// A session cut short with its trend's data file still open at the cut. Its parts never
// stopped as far as the states say: the alarm and the transient, whose records hold no end,
// read as errors; the trend ends where its records end. Never the built-in default stop
// (23/11/17 10:15).
TEST_F(MonitorRecordDataTest, ASessionCutShortShowsTheEndsItsRecordsHoldOrTheError)
{
    putSessionCutShort();
    // The trend recorded Vrms every 10 s; its last record ended at 11:58:55.
    const long long cut = tc_c_recordDataStart.toSecsSinceEpoch() + 3600 + 58 * 60 + 55;
    // The first file's records end from 11:39:05 to 11:49:05 less one step, and the second's from
    // 11:49:05 to 11:58:55, so the records follow each other without a gap across the two files.
    putTrendCutShort({cut - 1190, cut - 590});

    ASSERT_NO_FATAL_FAILURE(openSession());
    // The reader itself classes the session as ended by an error, before anything is loaded into
    // the model.
    ASSERT_EQ(monitor()->getCampaign(-1)->abort().value(), NxConf::STOP_TYPE_ERROR);
    load();
    EXPECT_FALSE(m_screen->messageShown());
    EXPECT_EQ(field(0), QStringLiteral("SITE_A"));
    EXPECT_EQ(field(1), QStringLiteral("02/03/26 10:00"));
    EXPECT_EQ(field(2), QStringLiteral("02/03/26 12:00"));
    // No time is known for the alarm, so the word takes its place, with the raised 4 as the mark
    // of an error.
    EXPECT_EQ(field(3), QStringLiteral("Error<sup>4"));
    EXPECT_EQ(field(4), QStringLiteral("Error<sup>4"));
    // The trend has a time from its records but still carries the error mark. The seconds are
    // dropped: 11:58:55 reads as 11:58.
    EXPECT_EQ(field(5), QStringLiteral("02/03/26 11:58<sup>4"));
    for (int row = 3; row < 6; ++row)
        EXPECT_TRUE(drawnInError(row)) << row;
    screenShot(*m_screen, QStringLiteral("monitor_recorddata_cut_short"));
    // The session ends with its trend's records: so its outcome's period reads.
    auto model = Model::get();
    EXPECT_EQ(model->getCampaignStart(), QStringLiteral("02/03/26 10:00"));
    EXPECT_EQ(model->getCampaignEnd(), QStringLiteral("02/03/26 11:58"));
}

// Cut short before its trend part was on the card: nothing tells when it ended.
TEST_F(MonitorRecordDataTest, ASessionCutShortWithoutTrendRecordsEndsInError)
{
    // putTrendCutShort() is not called, so the session has no Trend folder at all.
    putSessionCutShort();
    ASSERT_NO_FATAL_FAILURE(openSession());
    load();
    EXPECT_EQ(field(3), QStringLiteral("Error<sup>4"));
    EXPECT_EQ(field(4), QStringLiteral("Error<sup>4"));
    // Empty and not an error: without a folder the trend counts as a part that did not run.
    EXPECT_EQ(field(5), QString());
    EXPECT_TRUE(drawnInError(3));
    // Without trend records the model has no end to give, so the outcome's period ends in the
    // error as well.
    EXPECT_EQ(Model::get()->getCampaignEnd(), QStringLiteral("Error"));
}

// Cut short before its first own record, its trend holding only the records the board handed
// of a trend programmed before it (left running by the last run), all of them ending before the
// session's start: they are not the session's. Nothing tells when it ended: the error, never
// an end before its start; and nothing of them is judged.
TEST_F(MonitorRecordDataTest, ASessionCutShortWithOnlyRecordsOfBeforeItsStartEndsInError)
{
    putSessionCutShort();
    // The last record ends at 10:00:00, the session's start.
    putTrendCutShort({tc_c_recordDataStart.toSecsSinceEpoch() - 590});

    ASSERT_NO_FATAL_FAILURE(openSession());
    load();
    EXPECT_EQ(field(1), QStringLiteral("02/03/26 10:00"));
    EXPECT_EQ(field(3), QStringLiteral("Error<sup>4"));
    EXPECT_EQ(field(4), QStringLiteral("Error<sup>4"));
    // Unlike the session without a Trend folder, the part did run here, so its end reads as an
    // error and is not left empty.
    EXPECT_EQ(field(5), QStringLiteral("Error<sup>4"));
    for (int row = 3; row < 6; ++row)
        EXPECT_TRUE(drawnInError(row)) << row;
    auto model = Model::get();
    EXPECT_EQ(model->getCampaignStart(), QStringLiteral("02/03/26 10:00"));
    EXPECT_EQ(model->getCampaignEnd(), QStringLiteral("Error"));
    // With no record of its own to judge, the session must not be given a passing verdict.
    EXPECT_NE(model->getGlobalStatus(), NxMonit::NxMonitorDivisionStatus::CLEAN) << "no record of its own passes";
}

} // namespace NxDispMonitorRecordDataTest
