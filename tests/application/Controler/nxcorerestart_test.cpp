// The recordings running at a manual power-off, started again at the next start: the core
// controller on its real contexts and state machines over the simulated board, one run that
// starts a kind and is switched off with the power key, then the next run. Each kind, waiting
// or recording at the power-off, is waiting again by its programme once the card is ready, or
// the log and the system log say why not, and its programme is as the power-off left it.
#include "../Configuration/nxtestprofile.h"
#include "Common/nxadvancedtimestamp.h"
#include "Common/nxevent.h"
#include "Common/nxlocator.h"
#include "Configuration/Sections/nxconfalarm.h"
#include "Configuration/Sections/nxconfinrush.h"
#include "Configuration/Sections/nxconfprogalarm.h"
#include "Configuration/Sections/nxconfproginrush.h"
#include "Configuration/Sections/nxconfprogmonitor.h"
#include "Configuration/Sections/nxconfprogtransient.h"
#include "Configuration/Sections/nxconfprogtrend.h"
#include "Configuration/nxconfiguration.h"
#include "Context/Device/nxcontextdevice.h"
#include "Context/Recording/nxcontextalarm.h"
#include "Context/Recording/nxcontextinrush.h"
#include "Context/Recording/nxcontextmonitor.h"
#include "Context/Recording/nxcontexttransient.h"
#include "Context/Recording/nxcontexttrend.h"
#include "Context/nxcontextmgr.h"
#include "Controler/nxcore.h"
#include "Controler/nxcoreservices.h"
#include "FileSystem/nxfilesystem.h"
#include "Monitor/nxmonitor.h"
#include "StateMachines/nxcontextstatemachines.h"
#include "View/Display/Recording/nxdispschedule.h"
#include "View/nxmainwindow.h"
#include "View/nxuidaycolors.h"
#include "View/nxuidayicons.h"
#include "nxquietcoreservices.h"
#include "nxsimboard.h"
#include "nxsimfpga.h"
#include "nxtestbus.h"
#include "nxtestlog.h"
#include "nxtestroot.h"

#include <QCoreApplication>
#include <QFile>
#include <gtest/gtest.h>

#include <algorithm>
#include <functional>
#include <iterator>
#include <memory>
#include <string>
#include <utility>
#include <vector>

inline void nxRestartImages()
{
    Q_INIT_RESOURCE(nxuiimages);
}

namespace {

using namespace NxControler;
using namespace NxCtx;
using Machines = Nx::NxLocatorMt<NxContextStateMachines>;
using Live = Nx::NxLocatorMt<NxConf::NxConfiguration>;
using Root = NxConf::NxConfigurationWithoutMonitorMgnt;
using State = NxRecordingState* (NxContextStateMachines::*)();

// One kind of recording as its screen starts it and the power-off document carries it.
struct Kind {
    const char* name;       // as the log lines name it
    int command;            // the remote command of its screen
    int start;              // its start request
    State state;            // its recording state
    Nx::NxMode mode;        // the mode of its processors' reports
    NxConf::NxConfProgRec* (*programme)(Root&, bool);
    NxContextRecording* (*screen)(NxContextMgr&);
};

const Kind tc_c_restartKinds[] = {
    {"the alarm recording", CP_ALARM, REQUEST_ALARM_START, &NxContextStateMachines::alarmState, Nx::MODE_ALARM,
     [](Root& c, bool m) -> NxConf::NxConfProgRec* { return c.progAlarm(m); },
     [](NxContextMgr& m) -> NxContextRecording* { return m.contextAlarm(); }},
    {"the inrush recording", 0, REQUEST_INRUSH_START, &NxContextStateMachines::inrushState, Nx::MODE_INRUSH,
     [](Root& c, bool m) -> NxConf::NxConfProgRec* { return c.progInrush(m); },
     [](NxContextMgr& m) -> NxContextRecording* { return m.contextInrush(); }},
    {"the transient recording", 0, REQUEST_TRANSIENT_START, &NxContextStateMachines::transientState,
     Nx::MODE_TRANSIENT_SURGE, [](Root& c, bool m) -> NxConf::NxConfProgRec* { return c.progTransient(m); },
     [](NxContextMgr& m) -> NxContextRecording* { return m.contextTransient(); }},
    {"the trend recording", 0, REQUEST_TREND_START, &NxContextStateMachines::trendState, Nx::MODE_TREND,
     [](Root& c, bool m) -> NxConf::NxConfProgRec* { return c.progTrend(m); },
     [](NxContextMgr& m) -> NxContextRecording* { return m.contextTrend(); }},
    {"the session", CP_MONITOR, REQUEST_MONITOR_START, &NxContextStateMachines::monitorState, Nx::MODE_MONITOR,
     [](Root& c, bool m) -> NxConf::NxConfProgRec* { return c.progMonitor(m); },
     [](NxContextMgr& m) -> NxContextRecording* { return m.contextMonitor(); }},
};

// What the next start finds.
enum class Meanwhile {
    Nothing,    // the start comes a minute later
    EndPassed,  // the programmed stop passed while the instrument was off
    CardFull,   // the card has less than 10 MB free
    CardMissing,  // no card at the start; one is inserted later
    OffBeforeCard // switched off again before the card was ready, then on
};

struct Row {
    Kind const* kind;
    bool recording; // recording at the power-off, else waiting for its start
    Meanwhile meanwhile;
};

std::string iso(QDateTime const& t)
{
    return t.toUTC().toString(Qt::ISODate).toStdString();
}

std::string rowName(Row const& r)
{
    static const char* const meanwhile[] = {"", ", end passed", ", card full", ", card missing",
                                            ", off before the card"};
    return std::string(r.kind->name) + (r.recording ? " recording" : " waiting") + meanwhile[int(r.meanwhile)];
}

class CoreRestartTest : public NxTest::InstrumentRootTest {
protected:
    void SetUp() override
    {
        NxTest::provideRecordingRoot(m_root);
    }
    void TearDown() override { NxTest::endRecordingRun(m_core); }

    // A run's start up to the recordings' restart, as the profile load ends it, with the
    // settings the user's profile gives (the programmes come from the power-off's document).
    void powerOn()
    {
        NxTest::provideRecordingSettings();
        m_core = std::make_unique<NxCore>(ERROR_NONE, std::make_unique<NxTest::QuietCoreNoAcquisition>());
        ASSERT_TRUE(m_core->initialize(QCoreApplication::instance()));
        if (m_withWindow)
            m_window = m_core->buildUI();
        NxContextMgr* m = manager();
        requests.clear();
        QObject::connect(m, &NxContextMgr::newAcquisitionRequest,
                         [this](NxAcquisitionRequest r, NxConf::NxStopType) { requests.push_back(int(r)); });
        NxTest::setRecordingClocks(*m, [this] { return now; });
        m_core->startThreadAcqAndCp();
    }
    // The card seen at the start (or inserted), once its settle delay has run.
    void cardReady()
    {
        NxContextDevice* device = manager()->contextDevice();
        if (!device->sdcardIsMounted() && !device->sdcardSettling())
            device->slotSdcard(true);
        device->EndOfSdcardTimerSlot();
        for (int i = 0; i < 5; ++i)
            QCoreApplication::processEvents();
    }
    // The power key and YES: the ordered power-off, then the process ends.
    void powerKey()
    {
        m_core->okShutdown();
        m_core.reset();
        Machines::provide(nullptr);
        Live::provide(nullptr);
    }
    NxContextMgr* manager() const { return m_core->contextManager(); }
    static NxRecordingStatus status(Kind const& k) { return ((*Machines::get()).*k.state)()->status(); }
    // Start and programmed stop, as text for a readable failure.
    static std::pair<std::string, std::string> programme(Kind const& k)
    {
        auto c = Live::get();
        NxConf::NxConfProgRec* p = k.programme(*c, false);
        QDateTime start;
        QDateTime stop;
        p->getStart().getQDateTime(start, Nx::UTC_ZONE_LABEL, false);
        p->getStopProgrammed().getQDateTime(stop, Nx::UTC_ZONE_LABEL, false);
        return {iso(start), iso(stop)};
    }
    int starts(Kind const& k) const { return int(std::count(requests.begin(), requests.end(), k.start)); }
    QString systemLog() const
    {
        QFile f(m_root.host("/tmp/User_part/Log/System_Events/System.log"));
        return f.open(QIODevice::ReadOnly) ? QString::fromUtf8(f.readAll()) : QString();
    }

    // The remote control the core starts asks the board manager for the identity: on a
    // private bus, never the host's.
    NxTest::PrivateSystemBus m_bus;
    std::unique_ptr<NxCore> m_core;
    // The screens shown, built by the main window as on the instrument.
    bool m_withWindow = false;
    NxView::NxMainWindow* m_window = nullptr;
    QDateTime now = NxTest::tc_c_recordingNoon;
    std::vector<int> requests;
};

TEST_F(CoreRestartTest, EachKindStartsAgainByItsProgrammeOrSaysWhyNot)
{
    std::vector<Row> rows;
    for (Kind const& k : tc_c_restartKinds)
        for (bool recording : {false, true})
            rows.push_back({&k, recording, Meanwhile::Nothing});
    for (Kind const& k : tc_c_restartKinds)
        for (Meanwhile m :
             {Meanwhile::EndPassed, Meanwhile::CardFull, Meanwhile::CardMissing, Meanwhile::OffBeforeCard})
            rows.push_back({&k, true, m});

    QDateTime const& start = NxTest::tc_c_recordingStart;
    QDateTime const& stop = NxTest::tc_c_recordingStop;
    for (Row const& row : rows) {
        SCOPED_TRACE(rowName(row));
        Kind const& kind = *row.kind;
        TearDown();
        SetUp();
        NxSim::board().setInt("media_sd", "mounted", 1);
        NxSim::board().setInt("media_sd", "free_limit", -1);
        now = NxTest::tc_c_recordingNoon;

        // The run switched off: the kind started from its screen, waiting for 12:10, and
        // recording from then on.
        powerOn();
        cardReady();
        {
            auto c = Live::get();
            NxTest::programmeRecording(*kind.programme(*c, false));
        }
        ASSERT_EQ(kind.screen(*manager())->execControlPanelRequest(kind.command, 1, nullptr), 0);
        ASSERT_EQ(starts(kind), 1);
        if (row.recording) {
            now = start.addSecs(300);
            Nx::NxEvent started(QString(), kind.mode, Nx::SUBMODE_STATUS, 1, 0, nullptr, Nx::NxTimeSpec());
            QCoreApplication::sendEvent(manager(), &started);
            ASSERT_EQ(status(kind), RECORDING_IN_PROGRESS);
        }
        powerKey();

        // The next start.
        now = now.addSecs(60);
        if (row.meanwhile == Meanwhile::EndPassed)
            now = stop.addSecs(3600);
        if (row.meanwhile == Meanwhile::CardFull)
            NxSim::board().setInt("media_sd", "free_limit", 5000000);
        if (row.meanwhile == Meanwhile::CardMissing)
            NxSim::board().setInt("media_sd", "mounted", 0);
        NxTest::LogLines log("NxContextRecording");
        powerOn();
        EXPECT_EQ(programme(kind), std::make_pair(iso(start), iso(stop))) << "carried by the power-off's document";
        QCoreApplication::processEvents();
        EXPECT_EQ(starts(kind), 0) << "nothing starts before the card is ready";
        const std::string again = std::string(kind.name) + " running at the power-off starts again";
        const std::string notAgain = std::string(kind.name) + " running at the power-off is not started again: ";
        const std::string waits =
            std::string(kind.name) + " running at the power-off waits for an SD card: none is inserted";
        if (row.meanwhile == Meanwhile::CardMissing) {
            EXPECT_EQ(log.count(waits), 1);
            NxSim::board().setInt("media_sd", "mounted", 1);
        }
        if (row.meanwhile == Meanwhile::OffBeforeCard) {
            powerKey();
            powerOn();
        }
        cardReady();

        const bool starting = row.meanwhile == Meanwhile::Nothing || row.meanwhile == Meanwhile::CardMissing ||
                              row.meanwhile == Meanwhile::OffBeforeCard;
        if (starting) {
            EXPECT_EQ(starts(kind), 1);
            EXPECT_EQ(status(kind), RECORDING_STANDBY) << "waiting for its start, or starting at once";
            // A start passed meanwhile is taken at the next whole minute but one.
            const QDateTime from = row.recording ? QDateTime(now.date(), QTime(now.time().hour(), now.time().minute()),
                                                             Qt::UTC)
                                                       .addSecs(120)
                                                 : start;
            EXPECT_EQ(programme(kind), std::make_pair(iso(from), iso(stop)));
            const std::vector<std::string> lines = log.all();
            EXPECT_EQ(std::count(lines.begin(), lines.end(), again), 1);
        } else {
            EXPECT_EQ(starts(kind), 0);
            EXPECT_NE(status(kind), RECORDING_STANDBY);
            EXPECT_EQ(programme(kind), std::make_pair(iso(start), iso(stop))) << "nothing started, nothing moved";
            const std::string why = row.meanwhile == Meanwhile::EndPassed
                                        ? notAgain + "its programmed stop (2026-03-02 14:00:00 UTC) has passed"
                                        : notAgain + "recording not allowed: SD card is full!";
            EXPECT_EQ(log.count(why), 1) << why;
        }
        std::vector<std::string> said = log.all();
        m_core.reset();
        const QString written = systemLog();
        for (std::string const& line : said)
            if (line.find(" running at the power-off ") != std::string::npos &&
                line.find("once the card is ready") == std::string::npos)
                EXPECT_TRUE(written.contains(QString::fromStdString(line))) << line << " not in the system log";
        if (!starting)
            EXPECT_TRUE(written.contains(QString::fromStdString(notAgain))) << written.toStdString();
    }
}

// The schedule page of a kind that waits for the card after a power-off, opened before the
// card comes: its programme stays as the power-off left it (an idle page would correct an end
// that passed meanwhile), so that the restart decides on the user's programme and refuses it.
TEST_F(CoreRestartTest, ASchedulePageOpenedWhileTheRestartWaitsForTheCardLeavesTheProgramme)
{
    nxRestartImages();
    Nx::NxLocator<NxView::NxUiColors>::provide(std::make_unique<NxView::NxUiDayColors>());
    Nx::NxLocator<NxView::NxUiIcons>::provide(std::make_unique<NxView::NxUiDayIcons>());
    const QVariant scheduleModes[] = {QVariant::fromValue(ALARM_SUBMODE_SCHEDULE),
                                      QVariant::fromValue(NxInrushSubMode::Schedule),
                                      QVariant::fromValue(TRANSIENT_SCHEDULE),
                                      QVariant::fromValue(NxTrendSubMode::Schedule),
                                      QVariant::fromValue(MONITOR_SUBMODE_SCHEDULE)};
    QDateTime const& start = NxTest::tc_c_recordingStart;
    QDateTime const& stop = NxTest::tc_c_recordingStop;
    for (std::size_t i = 0; i < std::size(tc_c_restartKinds); ++i) {
        Kind const& kind = tc_c_restartKinds[i];
        SCOPED_TRACE(kind.name);
        TearDown();
        SetUp();
        m_withWindow = true;
        NxSim::board().setInt("media_sd", "mounted", 1);
        NxSim::board().setInt("media_sd", "free_limit", -1);
        now = NxTest::tc_c_recordingNoon;
        ASSERT_NO_FATAL_FAILURE(powerOn());
        cardReady();
        {
            auto c = Live::get();
            NxTest::programmeRecording(*kind.programme(*c, false));
        }
        ASSERT_EQ(kind.screen(*manager())->execControlPanelRequest(kind.command, 1, nullptr), 0);
        powerKey();

        // Its end passed while off; no card at the start.
        now = stop.addSecs(3600);
        NxSim::board().setInt("media_sd", "mounted", 0);
        NxTest::LogLines log("NxContextRecording");
        ASSERT_NO_FATAL_FAILURE(powerOn());
        QCoreApplication::processEvents();
        ASSERT_TRUE(kind.screen(*manager())->restartPending());
        NxContextRecording* screen = kind.screen(*manager());
        manager()->switchDisplayContext(screen, scheduleModes[i], 0, false);
        manager()->sendNewDisplay();
        for (int k = 0; k < 4; ++k)
            QCoreApplication::processEvents();
        ASSERT_NE(dynamic_cast<NxView::NxDisp::NxDispSchedule*>(m_window->display()), nullptr) << "its schedule page";
        EXPECT_EQ(programme(kind), std::make_pair(iso(start), iso(stop))) << "the page moved the waiting programme";

        NxSim::board().setInt("media_sd", "mounted", 1);
        cardReady();
        EXPECT_EQ(starts(kind), 0);
        EXPECT_EQ(programme(kind), std::make_pair(iso(start), iso(stop))) << "given back as the power-off left it";
        const std::string why = std::string(kind.name) +
                                " running at the power-off is not started again: its programmed stop "
                                "(2026-03-02 14:00:00 UTC) has passed";
        EXPECT_EQ(log.count(why), 1) << why;
        m_core.reset();
        m_window = nullptr;
        m_withWindow = false;
    }
}

} // namespace
