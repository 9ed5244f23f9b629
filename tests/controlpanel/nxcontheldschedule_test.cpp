// A trend that records runs by the programme it took. A remote schedule may move its end, never
// its start: the records it wrote stay on the card byte for byte, and its stop document holds
// the campaign's own start and an end after it.
#include "../application/Context/Recording/nxrecordingboard.h"
#include "nxcpsession.h"

#include "Common/nxmetatypes.h"
#include "Context/Recording/nxcontextalarm.h"
#include "Context/Recording/nxcontextinrush.h"
#include "Context/Recording/nxcontextmonitor.h"
#include "Context/Recording/nxcontexttransient.h"
#include "Context/Recording/nxcontexttrend.h"
#include "controlpanel/nxcontrolpanel.h"

#include <QJsonDocument>
#include <QJsonObject>

#include <gtest/gtest.h>

#include <map>
#include <string>

namespace NxContHeldScheduleTestCases {

using namespace NxRecordingBoard;

const std::string NO_ERROR = "0,No error \n\r";
const std::string CONFLICT = "-221,Settings conflict\n\r";

// A stamp's text in the schedules' form, in UTC.
std::string stampText(int64_t boardSeconds)
{
    return QDateTime::fromSecsSinceEpoch(boardSeconds, Qt::UTC)
        .toString(QStringLiteral("yyyy-MM-dd_hh'h'mm'm'ss's000000000+00h00'"))
        .toStdString();
}

class HeldTrendScheduleTest : public RecordingBoardTest {
protected:
    void SetUp() override
    {
        RecordingBoardTest::SetUp();
        if (HasFatalFailure())
            return;
        // As the measurement thread does: the interpreter's settings reach it queued.
        Nx::registerCommonMetatypes();
        m_mgr->setControlPanelAnswer(&NxControlPanel::semP_controlPanel);
        NxControlPanel::NxControlPanelOptions options;
        options.receiver = m_mgr.get();
        options.startUsb = false;
        options.startDiscovery = false;
        m_cp = std::make_unique<NxCpTest::Session>(options);
        ASSERT_TRUE(m_cp->connected());
        // The schedules' "now" is the board's.
        const auto board = [this] { return QDateTime::fromMSecsSinceEpoch(m_instant / 1000000, Qt::UTC); };
        m_mgr->contextAlarm()->setClock(board);
        m_mgr->contextInrush()->setClock(board);
        m_mgr->contextMonitor()->setClock(board);
        m_mgr->contextTransient()->setClock(board);
        m_mgr->contextTrend()->setClock(board);
    }
    void TearDown() override
    {
        // The interpreter goes before its receiver.
        m_cp.reset();
        RecordingBoardTest::TearDown();
    }
    std::string line()
    {
        std::string out;
        while (out.size() < 2 || out.compare(out.size() - 2, 2, "\n\r") != 0) {
            const std::string c = m_cp->receive(1);
            if (c.empty())
                break;
            out += c;
        }
        return out;
    }
    std::string schedule(std::string const& command = "CONT:TREND:SCHED")
    {
        m_cp->send(command + "?\n");
        const std::string head = m_cp->receive(2);
        if (head.size() != 2 || head[0] != '#')
            return "<no block>";
        const std::string digits = m_cp->receive(size_t(head[1] - '0'));
        return m_cp->receive(size_t(std::stoul(digits)));
    }
    // The schedule with its members' values changed, sent; the error it left.
    std::string setSchedule(std::map<QString, std::string> const& values,
                            std::string const& command = "CONT:TREND:SCHED")
    {
        QJsonObject document = QJsonDocument::fromJson(QByteArray::fromStdString(schedule(command))).object();
        for (auto const& v : values) {
            QJsonObject member = document.value(v.first).toObject();
            member.insert(QStringLiteral("Value"), QString::fromStdString(v.second));
            document.insert(v.first, member);
        }
        const std::string text = QJsonDocument(document).toJson().toStdString();
        const std::string length = std::to_string(text.size());
        m_cp->send(command + " #" + std::to_string(length.size()) + length + text + "\n");
        m_cp->send("SYST:ERR?\n");
        return line();
    }
    // Every record file the campaign closed, with its bytes.
    std::map<QString, QByteArray> records() const
    {
        std::map<QString, QByteArray> out;
        for (QString const& path : found(sd("6103/Trend"), QStringLiteral("*.trd")))
            out[path] = readAll(path);
        return out;
    }
    double now() const { return double(m_instant / tc_c_boardNs - tc_c_boardT0); }
    int64_t boardSeconds() const { return m_instant / tc_c_boardNs; }
    static std::string valueOf(std::string const& document, QString const& member)
    {
        return QJsonDocument::fromJson(QByteArray::fromStdString(document))
            .object()
            .value(member)
            .toObject()
            .value(QStringLiteral("Value"))
            .toString()
            .toStdString();
    }
    // The board's register once the FPGA writer's queue has reached it (or what it holds
    // after a while).
    static unsigned boardRegister(uint16_t address, unsigned expected)
    {
        waitFor([&] {
            QCoreApplication::processEvents();
            return NxSim::Fpga::current()->peek(address) == expected;
        });
        return NxSim::Fpga::current()->peek(address);
    }

    std::unique_ptr<NxCpTest::Session> m_cp;
};

TEST_F(HeldTrendScheduleTest, ARunningTrendKeepsItsStartAndEveryRecordWhileItsEndMoves)
{
    const std::string start = stampText(tc_c_boardT0 - 10);
    ASSERT_EQ(m_mgr->contextTrendRecording()->startTrend(), 0);
    ASSERT_TRUE(runUntil([] { return status(&NxContextStateMachines::trendState) == RECORDING_IN_PROGRESS; }));
    // The first record file of 1 s, 3 s and 10 s closed.
    runTo(45.0);
    ASSERT_TRUE(runUntil([this] { return records().size() >= 3; }));
    const std::map<QString, QByteArray> written = records();

    const std::string later = stampText(tc_c_boardT0 + 40);
    const struct Change {
        const char* what;
        std::map<QString, std::string> values;
    } refused[] = {
        {"the start past the first records", {{"Start", later}}},
        {"the start and the end", {{"Start", later}, {"StopProgrammed", stampText(tc_c_boardT0 + 7200)}}},
        {"the start earlier", {{"Start", stampText(tc_c_boardT0 - 600)}}},
        {"the end before the start", {{"StopProgrammed", stampText(tc_c_boardT0 - 20)}}},
        {"the end on the start", {{"StopProgrammed", start}}},
        {"the name", {{"Name", "OTHER"}}},
        {"the period", {{"IntegrationPeriod", "3s"}}},
    };
    for (Change const& change : refused) {
        SCOPED_TRACE(change.what);
        const std::string before = schedule();
        EXPECT_EQ(setSchedule(change.values), CONFLICT);
        EXPECT_EQ(schedule(), before);
        // What the measurement side would have heard has had its time.
        runTo(now() + 1.0);
        for (auto const& file : written) {
            ASSERT_TRUE(QFileInfo::exists(file.first)) << qPrintable(file.first);
            EXPECT_EQ(readAll(file.first), file.second) << qPrintable(file.first);
        }
    }

    // Its end moves, as on its schedule page; the same start may come along.
    const std::string end = stampText(tc_c_boardT0 + 7200);
    EXPECT_EQ(setSchedule({{"StopProgrammed", end}}), NO_ERROR);
    EXPECT_EQ(setSchedule({{"Start", start}, {"StopProgrammed", end}}), NO_ERROR);
    const QJsonObject kept = QJsonDocument::fromJson(QByteArray::fromStdString(schedule())).object();
    EXPECT_EQ(kept.value("Start").toObject().value("Value").toString().toStdString(), start);
    EXPECT_EQ(kept.value("StopProgrammed").toObject().value("Value").toString().toStdString(), end);
    runTo(now() + 1.0);

    ASSERT_EQ(m_mgr->contextTrendRecording()->stopTrend(NxConf::NxStopType(NxConf::STOP_TYPE_MANUAL)), 0);
    ASSERT_TRUE(runUntil([this] {
        return status(&NxContextStateMachines::trendState) == RECORDING_IDLE &&
               found(sd("6103/Trend"), QStringLiteral("*_stop.trs")).size() == 1;
    }));
    for (auto const& file : written)
        EXPECT_EQ(readAll(file.first), file.second) << qPrintable(file.first);
    NxConf::NxConfProgTrend stopped;
    ASSERT_EQ(stopped.read(json(found(sd("6103/Trend"), QStringLiteral("*_stop.trs")).front())), 0);
    EXPECT_EQ(stopped.getStart().toNanoSeconds(), (tc_c_boardT0 - 10) * tc_c_boardNs);
    EXPECT_EQ(stopped.getStopProgrammed().toNanoSeconds(), (tc_c_boardT0 + 7200) * tc_c_boardNs);
    EXPECT_GT(stopped.getStop().toNanoSeconds(), stopped.getStart().toNanoSeconds());

    // Idle, the programme is the next campaign's to change.
    EXPECT_EQ(setSchedule({{"Start", later}}), NO_ERROR);
    EXPECT_EQ(QJsonDocument::fromJson(QByteArray::fromStdString(schedule()))
                  .object()
                  .value("Start")
                  .toObject()
                  .value("Value")
                  .toString()
                  .toStdString(),
              later);
}

constexpr uint16_t tc_c_trendStopRegister = 0x909;

// A programmed trend's end moved remotely, later and earlier, while it waits and while it
// records: the board's stop register, the schedule and the stop document hold the same end,
// and the trend ends there.
TEST_F(HeldTrendScheduleTest, AMovedEndIsTheBoardsTheSchedulesAndTheStopDocumentsAndTheTrendEndsThere)
{
    programFrom(tc_c_boardT0 + 60);
    ASSERT_EQ(m_mgr->contextTrendRecording()->startTrend(), 0);
    ASSERT_EQ(status(&NxContextStateMachines::trendState), RECORDING_STANDBY);
    const unsigned programmed = unsigned(tc_c_boardT0 + 3660);
    ASSERT_EQ(boardRegister(tc_c_trendStopRegister, programmed), programmed);

    const auto moveTo = [this](int64_t end) {
        SCOPED_TRACE(stampText(end));
        EXPECT_EQ(setSchedule({{"StopProgrammed", stampText(end)}}), NO_ERROR);
        EXPECT_EQ(boardRegister(tc_c_trendStopRegister, unsigned(end)), unsigned(end));
        EXPECT_EQ(valueOf(schedule(), QStringLiteral("StopProgrammed")), stampText(end));
    };
    // Waiting: later, then earlier.
    moveTo(tc_c_boardT0 + 3900);
    moveTo(tc_c_boardT0 + 120);
    // The same start in another zone's spelling is no move.
    const std::string spelled = QDateTime::fromSecsSinceEpoch(tc_c_boardT0 + 60 + 3600, Qt::UTC)
                                    .toString(QStringLiteral("yyyy-MM-dd_hh'h'mm'm'ss's000000000+01h00'"))
                                    .toStdString();
    EXPECT_EQ(setSchedule({{"Start", spelled}}), NO_ERROR);
    EXPECT_EQ(valueOf(schedule(), QStringLiteral("Start")), stampText(tc_c_boardT0 + 60));
    ASSERT_TRUE(runUntil([] { return status(&NxContextStateMachines::trendState) == RECORDING_IN_PROGRESS; }));
    // Recording: later, then earlier.
    moveTo(tc_c_boardT0 + 200);
    moveTo(tc_c_boardT0 + 150);
    EXPECT_EQ(status(&NxContextStateMachines::trendState), RECORDING_IN_PROGRESS);

    // The manager polls the board's trend status each second: just before the new end the
    // trend records on, just past it the board has ended it (the old end is an hour away).
    runTo(149.0);
    m_mgr->pollTrendStatusSlot();
    runTo(now() + 0.4);
    EXPECT_EQ(status(&NxContextStateMachines::trendState), RECORDING_IN_PROGRESS);
    runTo(151.0);
    m_mgr->pollTrendStatusSlot();
    ASSERT_TRUE(runUntil([this] {
        return status(&NxContextStateMachines::trendState) == RECORDING_IDLE &&
               found(sd("6103/Trend"), QStringLiteral("*_stop.trs")).size() == 1;
    }));
    NxConf::NxConfProgTrend stopped;
    ASSERT_EQ(stopped.read(json(found(sd("6103/Trend"), QStringLiteral("*_stop.trs")).front())), 0);
    EXPECT_EQ(stopped.getStart().toNanoSeconds(), (tc_c_boardT0 + 60) * tc_c_boardNs);
    EXPECT_EQ(stopped.getStopProgrammed().toNanoSeconds(), (tc_c_boardT0 + 150) * tc_c_boardNs);
    EXPECT_EQ(stopped.getStatusStop().value(), NxConf::STOP_TYPE_DATE_REACHED);
    // The last record is of the last second before the end.
    EXPECT_LE(stopped.getStop().toNanoSeconds(), (tc_c_boardT0 + 150) * tc_c_boardNs);
    EXPECT_GE(stopped.getStop().toNanoSeconds(), (tc_c_boardT0 + 148) * tc_c_boardNs);
    EXPECT_EQ(valueOf(schedule(), QStringLiteral("StopProgrammed")), stampText(tc_c_boardT0 + 150));
}

// Every kind, waiting and recording: of a remote schedule only a later end is taken, carried out
// as the kind's schedule page does (its board stop registers too); every other change is
// refused with the schedule, the board and the campaign as they were.
TEST_F(HeldTrendScheduleTest, EveryKindWaitingOrRecordingTakesOnlyALaterEnd)
{
    m_root.writeFile("/tmp/User_part/monitor_profiles/Session.mup", NxTest::monitorProfile(setSessionAlarm));
    Live::get()->scanMonitorConfigFiles(false);
    using Manager = NxContextMgr;
    const NxConf::NxStopType manual(NxConf::STOP_TYPE_MANUAL);
    const struct Kind {
        const char* command;
        NxRecordingState* (NxContextStateMachines::*state)();
        std::function<int(Manager&)> start;
        std::function<int(Manager&)> stop;
        std::vector<uint16_t> registers;
    } kinds[] = {
        {"CONT:ALARM:SCHED",
         &NxContextStateMachines::alarmState,
         [](Manager& m) { return m.contextAlarmRecording()->startAlarm(); },
         [&](Manager& m) { return m.contextAlarmRecording()->stopAlarm(manual); },
         {}},
        {"CONT:INRUSH:SCHED",
         &NxContextStateMachines::inrushState,
         [](Manager& m) { return m.contextInrushRecording()->startInrush(); },
         [&](Manager& m) { return m.contextInrushRecording()->stopInrush(manual); },
         {}},
        {"CONT:MONIT:SCHED",
         &NxContextStateMachines::monitorState,
         [](Manager& m) {
             const int loaded = m.contextProfile()->loadMonitorConfiguration(QStringLiteral("Session"));
             return loaded != 0 ? loaded : m.contextMonitorRecording()->startMonitor();
         },
         [&](Manager& m) { return m.contextMonitorRecording()->stopMonitor(manual); },
         {tc_c_trendStopRegister, 0xA0D}},
        {"CONT:TRANS:SCHED",
         &NxContextStateMachines::transientState,
         [](Manager& m) { return m.contextTransientRecording()->startTransient(); },
         [&](Manager& m) { return m.contextTransientRecording()->stopTransient(manual); },
         {0xA0D}},
        {"CONT:TREND:SCHED",
         &NxContextStateMachines::trendState,
         [](Manager& m) { return m.contextTrendRecording()->startTrend(); },
         [&](Manager& m) { return m.contextTrendRecording()->stopTrend(manual); },
         {tc_c_trendStopRegister}},
    };
    for (Kind const& kind : kinds) {
        for (const bool recording : {false, true}) {
            SCOPED_TRACE(std::string(kind.command) + (recording ? " recording" : " waiting"));
            const int64_t start = boardSeconds() + (recording ? -10 : 600);
            const int64_t end = start + 3600;
            programFrom(start);
            {
                auto c = Live::get();
                c->progInrush(false)->setStart(Nx::NxAdvancedTimeSpec(Nx::NxTimeSpec(unsigned(start), 0), 0));
                c->progInrush(false)->setStopProgrammed(Nx::NxAdvancedTimeSpec(Nx::NxTimeSpec(unsigned(end), 0), 0));
            }
            ASSERT_EQ(kind.start(*m_mgr), 0);
            const NxRecordingStatus held = recording ? RECORDING_IN_PROGRESS : RECORDING_STANDBY;
            // A session's recordings, and with them the board's registers, follow its start.
            ASSERT_TRUE(runUntil([&] {
                return status(kind.state) == held &&
                       (kind.registers.size() < 2 || (scheduleHeld(status(&NxContextStateMachines::trendState)) &&
                                                      scheduleHeld(status(&NxContextStateMachines::transientState))));
            }));
            for (uint16_t r : kind.registers)
                ASSERT_EQ(boardRegister(r, unsigned(end)), unsigned(end)) << std::hex << r;

            const struct Change {
                const char* what;
                std::map<QString, std::string> values;
            } refused[] = {
                {"start earlier", {{"Start", stampText(start - 60)}}},
                {"start later", {{"Start", stampText(start + 300)}}},
                {"name", {{"Name", "OTHER"}}},
                {"end at the start", {{"StopProgrammed", stampText(start)}}},
            };
            for (Change const& change : refused) {
                SCOPED_TRACE(change.what);
                const std::string before = schedule(kind.command);
                EXPECT_EQ(setSchedule(change.values, kind.command), CONFLICT);
                EXPECT_EQ(schedule(kind.command), before);
                runTo(now() + 1.0);
                EXPECT_EQ(status(kind.state), held);
                for (uint16_t r : kind.registers)
                    EXPECT_EQ(boardRegister(r, unsigned(end)), unsigned(end)) << std::hex << r;
            }
            if (std::string(kind.command) == "CONT:MONIT:SCHED") {
                // The session's trend ends with the session: its own schedule does not move it.
                const std::string before = schedule();
                EXPECT_EQ(setSchedule({{"StopProgrammed", stampText(end + 1800)}}), CONFLICT);
                EXPECT_EQ(schedule(), before);
            }

            const std::string later = stampText(end + 1800);
            EXPECT_EQ(setSchedule({{"StopProgrammed", later}}, kind.command), NO_ERROR);
            EXPECT_EQ(valueOf(schedule(kind.command), QStringLiteral("StopProgrammed")), later);
            EXPECT_EQ(valueOf(schedule(kind.command), QStringLiteral("Start")), stampText(start));
            for (uint16_t r : kind.registers)
                EXPECT_EQ(boardRegister(r, unsigned(end + 1800)), unsigned(end + 1800)) << std::hex << r;
            runTo(now() + 1.0);
            EXPECT_EQ(status(kind.state), held);

            ASSERT_EQ(kind.stop(*m_mgr), 0);
            ASSERT_TRUE(runUntil([] { return allIdle(); }));
        }
    }
}

} // namespace NxContHeldScheduleTestCases
