/*
 * Kills a process at a random moment while it records monitoring sessions, then checks that the
 * state documents left on the card can still be read. One test is the child: it drives a monitor
 * and a trend recorder through session after session and prints a line after each step. The other
 * test starts that child, counts its lines, waits a random delay, cuts it and reads its folder.
 * The two share the environment variable, the step words and the number of steps per session, so
 * these must change together.
 */
#include "../../WriterReaderStorage/nxstoragetestfixture.h"
#include "nxpowercutseed.h"
#include "nxtestprocess.h"

#include "Acquisition/Monitor/nxprocessormonitor.h"
#include "Acquisition/Trend/nxprocessortrend.h"
#include "Acquisition/nxrecordingcampaign.h"
#include "Common/nxevent.h"
#include "Configuration/Sections/nxconfprogmonitor.h"
#include "Configuration/Sections/nxconfprogtrend.h"
#include "Configuration/Sections/nxconftrend.h"
#include "Configuration/nxconfiguration.h"
#include "ConfigurationEnums/nxstoptype.h"
#include "FrameRaw/nxframe.h"

#include <QDir>
#include <QDirIterator>
#include <QJsonDocument>
#include <QThread>

#include <gtest/gtest.h>

#include <csignal>
#include <cstdio>
#include <cstring>
#include <random>

namespace NxMonitorPowerCutTestCases {

using namespace NxAcquisition;

// Both switch and argument: unset, the child test skips itself in an ordinary run; set, its value
// is the folder mounted as the SD card.
const char* const tc_c_monitorCutDirVar = "NX_MONITOR_POWERCUT_DIR";
constexpr unsigned int tc_c_monitorCutStart = 1709647629u;
// Lines the child prints per session.
constexpr int tc_c_monitorCutSteps = 4;

// Receiver for what the processors post: it reports the application's own events as handled and
// does nothing with them, leaving the rest to QObject.
class MonitorCutSink : public QObject {
public:
    bool event(QEvent* e) override { return e->type() == Nx::NxEvent::TYPE || QObject::event(e); }
};

void monitorCutStep(const char* what, int session)
{
    std::printf("%s %d\n", what, session);
    // Stdout to a pipe is block-buffered: without the flush the parent would count steps late, and
    // the kill would lose those still in the buffer.
    std::fflush(stdout);
}

// Plays the alarm or transient recorder, neither of which exists here: the status goes straight
// into the monitor slot given. The trend is a real recorder and reports through its signal.
void monitorCutReport(NxProcessorMonitor& monitor,
                      void (NxProcessorMonitor::*slot)(NxStatusRec, NxConf::NxConfProgRec const&), NxStatusRec status)
{
    NxConf::NxConfProgRec programmed;
    programmed.setStopType(NxConf::NxStopType(NxConf::STOP_TYPE_MANUAL));
    (monitor.*slot)(status, programmed);
}

// Run by the power-cut test in a child process of its own: one monitoring session after
// the other, each with a trend recording inside it, until it is killed.
TEST(MonitorPowerCutChild, SessionsUntilKilled)
{
    const QString dir = qEnvironmentVariable(tc_c_monitorCutDirVar);
    if (dir.isEmpty())
        GTEST_SKIP() << "run by MonitorPowerCutTest only";
    NxFileSystem::NxFileSystem::setMountDir(NxFileSystem::SD_CARD, dir);
    auto* thread = NxWriterReaderStorage::NxStorageManager::start();
    Nx::NxLocatorMt<NxConf::NxConfiguration>::provide(std::make_unique<NxConf::NxConfiguration>());
    NxConf::NxConfTrend trend;
    // Both ends are included, and the cast relies on the enumerators between them being
    // consecutive.
    for (int g = NxConf::GT_Hz; g <= NxConf::GT_UBINX; ++g)
        trend.setSelectedMeas(NxConf::NxGlobalType(static_cast<NxConf::GlobalType>(g)), false);
    MonitorCutSink sink;
    NxProcessorMonitor monitor(nullptr, nullptr, &sink);
    NxProcessorTrend recorder(nullptr, nullptr, &sink);
    QObject::connect(&recorder, &NxProcessorTrend::newStatusRec, &monitor, &NxProcessorMonitor::newStatusRecTrend);
    const QString folder = dir + "/6103/Monitoring/";
    for (int session = 0; session < 1000; ++session) {
        // Starts lie 100 s apart, so each session has its own: session 2 starts at 1709647829.
        const int start = int(tc_c_monitorCutStart) + 100 * session;
        NxConf::NxConfProgMonitor programmed;
        programmed.setStart(Nx::NxAdvancedTimeSpec(start, 0));
        programmed.setStopProgrammed(Nx::NxAdvancedTimeSpec(start + 3600, 0));
        ASSERT_TRUE(monitor.startMonitor(programmed, folder, nullptr));
        monitorCutStep("started", session);

        NxConf::NxConfProgTrend trendProgrammed;
        trendProgrammed.setAggregationPeriod(NxConf::AGGREGATION_1S);
        trendProgrammed.setStart(Nx::NxAdvancedTimeSpec(start, 0));
        trendProgrammed.setStopProgrammed(Nx::NxAdvancedTimeSpec(start + 3600, 0));
        // Built from the same folder and start as the session, so that the trend records inside
        // it.
        const QString campaign = NxRecordingCampaign::campaignFolder(folder, programmed.getStart());
        ASSERT_TRUE(recorder.startTrend(trendProgrammed, trend, campaign + "Trend/"));
        monitorCutReport(monitor, &NxProcessorMonitor::newStatusRecAlarm, RecWaiting);
        monitorCutReport(monitor, &NxProcessorMonitor::newStatusRecTransient, RecWaiting);
        monitorCutReport(monitor, &NxProcessorMonitor::newStatusRecAlarm, RecRunning);
        // Five frames stamped one second apart after the start: 1709647630 to 1709647634 in
        // session 0.
        for (uint32_t i = 0; i < 5; ++i) {
            std::vector<unsigned char> data(8 + 104, 0);
            const unsigned int seconds = unsigned(start) + 1 + i;
            std::memcpy(data.data() + 88, &seconds, 4);
            // The vector owns the bytes, so the frame must not free them; they go at the end of
            // this pass.
            NxFrame frame(NxFrameRaw::FRAME_5, data.data(), &NxFrame::nofree);
            recorder.process(frame);
            QCoreApplication::processEvents(QEventLoop::AllEvents, 5);
        }
        monitorCutStep("running", session);

        monitorCutReport(monitor, &NxProcessorMonitor::newStatusRecAlarm, RecStopping);
        monitorCutReport(monitor, &NxProcessorMonitor::newStatusRecAlarm, RecIdle);
        monitorCutReport(monitor, &NxProcessorMonitor::newStatusRecTransient, RecStopping);
        monitorCutReport(monitor, &NxProcessorMonitor::newStatusRecTransient, RecIdle);
        recorder.stopTrend(NxConf::NxStopType(NxConf::STOP_TYPE_MANUAL));
        monitorCutStep("stopping", session);
        // The stops complete through events, so the loop has to keep running them; "ended" is
        // printed only once both the monitor and the trend are idle.
        while (monitor.statusMonitor() != RecIdle || recorder.statusTrend() != RecIdle)
            QCoreApplication::processEvents(QEventLoop::WaitForMoreEvents, 50);
        monitorCutStep("ended", session);
    }
    NxWriterReaderStorage::NxStorageManager::stop(thread);
}

// A file that cannot be opened gives an empty array, which the JSON parser turns into an empty
// object for the reader.
QByteArray monitorCutReadAll(QString const& path)
{
    QFile f(path);
    return f.open(QIODevice::ReadOnly) ? f.readAll() : QByteArray();
}

TEST(MonitorPowerCutTest, KilledSessionLeavesReadableStateFiles)
{
    const NxTest::PowerCutSeed seed;
    std::mt19937 random(seed.value());
    // Zero-based, 0 to 11, so the cut falls in or just after the first three sessions: 5 is the
    // "running" line of the second one.
    const int killAfterLine = int(random() % (3 * tc_c_monitorCutSteps));
    // Up to 30 ms more, so that the cut also lands between two steps.
    const int delayUs = int(random() % 30000);
    SCOPED_TRACE(testing::Message() << "killed " << delayUs << " us after line " << killAfterLine);

    QTemporaryDir root;
    ASSERT_TRUE(root.isValid());
    const QString sd = root.path() + "/tmp/SD";
    ASSERT_TRUE(QDir().mkpath(sd + "/6103"));
    NxTest::CutChild child(root.path(), "MonitorPowerCutChild.SessionsUntilKilled", {{tc_c_monitorCutDirVar, sd}});
    int lines = 0;
    ASSERT_TRUE(child.readUntil([&](QByteArray const& line) {
        // The words must match those the child prints; the test framework's own output on the same
        // stream adds nothing.
        for (const char* step : {"started ", "running ", "stopping ", "ended "})
            lines += line.startsWith(step) ? 1 : 0;
        return lines > killAfterLine;
    })) << child.errors();
    QThread::usleep(unsigned(delayUs));
    child.cut();

    const QString folder = sd + "/6103/Monitoring/";
    const QStringList sessions = QDir(folder).entryList(QDir::Dirs | QDir::NoDotAndDotDot, QDir::Name);
    ASSERT_FALSE(sessions.isEmpty());
    int startStates = 0;
    for (QString const& session : sessions) {
        const QString dir = folder + session + "/";
        // Every state document is whole: read by its own reader, never zeros.
        QDirIterator states(dir, {"*.mss"}, QDir::Files);
        while (states.hasNext()) {
            const QString path = states.next();
            const QByteArray bytes = monitorCutReadAll(path);
            EXPECT_FALSE(bytes.isEmpty()) << path.toStdString();
            // Compares the number of zero bytes with the size, so a file of the right length but
            // never filled is told apart from a damaged one.
            EXPECT_NE(bytes.count('\0'), bytes.size()) << "zero-filled " << path.toStdString();
            NxConf::NxConfProgMonitor state;
            EXPECT_EQ(state.read(QJsonDocument::fromJson(bytes).object()), 0) << path.toStdString();
            startStates += path.endsWith("_start.mss");
        }
        // The cut may come before the stop is written, so its absence is accepted; once there, it
        // must be whole and say manual.
        if (QFileInfo::exists(dir + "MONIT01_stop.mss")) {
            NxConf::NxConfProgMonitor stop;
            ASSERT_EQ(stop.read(QJsonDocument::fromJson(monitorCutReadAll(dir + "MONIT01_stop.mss")).object()), 0);
            EXPECT_EQ(stop.getStatusStop().value(), NxConf::STOP_TYPE_MANUAL) << session.toStdString();
        }
        // The trend inside the session: its state documents by the trend's own reader.
        QDirIterator trendStates(dir + "Trend", {"*.trs"}, QDir::Files, QDirIterator::Subdirectories);
        while (trendStates.hasNext()) {
            const QString path = trendStates.next();
            NxConf::NxConfProgTrend state;
            EXPECT_EQ(state.read(QJsonDocument::fromJson(monitorCutReadAll(path)).object()), 0) << path.toStdString();
        }
    }
    // From 4 on, at least five lines were read: the first session has ended and the second has
    // started.
    if (killAfterLine >= tc_c_monitorCutSteps) {
        EXPECT_GE(startStates, 1) << "a whole session ended before the cut";
    }
}

} // namespace NxMonitorPowerCutTestCases
