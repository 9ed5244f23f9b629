// A trend that records runs by the programme it took. A remote schedule may move its end, never
// its start: the records it wrote stay on the card byte for byte, and its stop document holds
// the campaign's own start and an end after it.
#include "../application/Context/Recording/nxrecordingboard.h"
#include "nxcpsession.h"

#include "Common/nxmetatypes.h"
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
    std::string schedule()
    {
        m_cp->send("CONT:TREND:SCHED?\n");
        const std::string head = m_cp->receive(2);
        if (head.size() != 2 || head[0] != '#')
            return "<no block>";
        const std::string digits = m_cp->receive(size_t(head[1] - '0'));
        return m_cp->receive(size_t(std::stoul(digits)));
    }
    // The schedule with its members' values changed, sent; the error it left.
    std::string setSchedule(std::map<QString, std::string> const& values)
    {
        QJsonObject document = QJsonDocument::fromJson(QByteArray::fromStdString(schedule())).object();
        for (auto const& v : values) {
            QJsonObject member = document.value(v.first).toObject();
            member.insert(QStringLiteral("Value"), QString::fromStdString(v.second));
            document.insert(v.first, member);
        }
        const std::string text = QJsonDocument(document).toJson().toStdString();
        const std::string length = std::to_string(text.size());
        m_cp->send("CONT:TREND:SCHED #" + std::to_string(length.size()) + length + text + "\n");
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

} // namespace NxContHeldScheduleTestCases
