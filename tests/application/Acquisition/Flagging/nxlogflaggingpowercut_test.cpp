// A power cut while the class-A event log is written: what is on the card up to its last
// complete record is still one document the monitoring session model can read.
#include "nxlogflaggingtestsupport.h"

#include "WriterReaderStorage/Storage/nxstoragemanager.h"
#include "WriterReaderStorage/Storage/nxstoragemanagerthread.h"
#include "nxpowercutseed.h"
#include "nxtestwait.h"

#include <QDir>
#include <QRegularExpression>

#include <cstdlib>
#include <iostream>
#include <poll.h>
#include <random>
#include <signal.h>
#include <sys/wait.h>
#include <unistd.h>

using namespace NxLogFlaggingTest;

namespace {

// Twenty-five frames of 200 ms make 5 s of board time. The last dip of events() starts at 4.1 s
// and ends at 4.2 s, so the whole scenario fits before the recording is stopped.
constexpr int LOG_FLAGGING_CUT_FRAMES = 25;

// The fixture prepares the card directory, the configuration and the state machines in the parent.
// The child inherits them through fork() and does the logging, while the parent only cuts it off
// and reads the file.
class NxLogFlaggingPowerCutTest : public NxTest::InstrumentRootTest {
protected:
    void SetUp() override
    {
        m_root.makeDir("/tmp/SD");
        NxFileSystem::NxFileSystem::setMountDir(NxFileSystem::SD_CARD, m_root.host("/tmp/SD"));
        Nx::NxLocatorMt<NxConf::NxConfiguration>::provide(std::make_unique<NxConf::NxConfiguration>());
        Nx::NxLocatorMt<NxCtx::NxContextStateMachines>::provide(std::make_unique<NxCtx::NxContextStateMachines>());
        auto conf = Nx::NxLocatorMt<NxConf::NxConfiguration>::get();
        // The start lies ten seconds before the board clock of the run, so the recording is
        // already due when the first frame is fed.
        conf->progTrend(false)->setStart(
            Nx::NxAdvancedTimeSpec(Nx::NxTimeSpec(unsigned(LOG_FLAGGING_BOARD_T0 - 10), 0), 0));
    }
    void TearDown() override
    {
        Nx::NxLocatorMt<NxCtx::NxContextStateMachines>::provide(nullptr);
        Nx::NxLocatorMt<NxConf::NxConfiguration>::provide(nullptr);
    }

    // Dips every 400 ms, on each phase in turn.
    static std::vector<std::string> events()
    {
        std::vector<std::string> out;
        // Starts run from 0.5 s to 4.1 s on phases 1, 2, 3, 1 and so on. A dip lasts 0.1 s and the
        // next one begins 0.3 s after its end (0.5 to 0.6, then 0.9), so no two overlap and they
        // stay separate events.
        for (int i = 0; i < 10; ++i)
            out.push_back(logFlaggingAt("dip", 0.5 + 0.4 * i,
                                        ("duration=0.1 depth=30 phases=" + std::to_string(i % 3 + 1)).c_str()));
        return out;
    }

    // The child: logs the scenario, one byte on the pipe per 200 ms fed; never returns.
    [[noreturn]] static void logUntilKilled(int progress)
    {
        ::alarm(20); // bounded even if the parent has gone
        // The storage thread has to be started here, after the fork: only the calling thread
        // exists in a forked child, so one started by the parent would not run.
        NxWriterReaderStorage::NxStorageManagerThread* storage = NxWriterReaderStorage::NxStorageManager::start();
        {
            // The block destroys the writer first, then the run whose detector it was given, and
            // both before the storage is stopped.
            LogFlaggingScenarioRun run(events());
            NxAcquisition::NxProcessorLogFlagging w(run.detector.get(), nullptr, QStringLiteral("6103"), nullptr);
            w.setPeriodWrite(5);
            logFlaggingTrend()->setStatus(NxCtx::RECORDING_IN_PROGRESS);
            const char tick = 1;
            for (int i = 0; i < LOG_FLAGGING_CUT_FRAMES; ++i) {
                run.feed();
                // The result is ignored, so a byte on the pipe says that a frame was fed, not that
                // its records have reached the card.
                NxTest::waitFor([&] { return w.fifoIsEmpty(); }, 200);
                // _exit() leaves without running destructors or the test framework's exit code in
                // the forked copy. The parent then sees a normal exit instead of SIGKILL and
                // fails.
                if (::write(progress, &tick, 1) != 1)
                    ::_exit(2);
            }
            logFlaggingTrend()->setStatus(NxCtx::RECORDING_IDLE);
            NxTest::waitFor([&] { return w.getStatusSystemLog() == NxSystemLog::STATUS_STOPPED; }, 2000);
            // This is byte 26, one more than the frames: a cut here falls after the recording was
            // stopped.
            if (::write(progress, &tick, 1) != 1)
                ::_exit(2);
        }
        NxWriterReaderStorage::NxStorageManager::stop(storage);
        // The child must end by a signal. pause() returns after a handled signal, hence the loop.
        for (;;)
            ::pause();
    }

    // The file as a reader finds it after the cut: up to its last complete record, closed.
    static QByteArray closedAfterLastRecord(QByteArray const& text)
    {
        // A document that was closed before the cut needs no repair.
        if (text.endsWith("\n}\n"))
            return text;
        // A record closes with a brace indented by one space. Deeper braces, such as "\n  }", do
        // not match, so a channel closed inside an unfinished record is not taken for the record's
        // end. The 3 characters kept are newline, space and brace; a comma and a half-written
        // record after them are dropped.
        const int record = text.lastIndexOf("\n }");
        if (record >= 0)
            return text.left(record + 3) + "\n}\n";
        // With no complete record, the text is cut after the description block, whose brace is
        // indented by four spaces. Keeping 6 characters leaves out the comma, which would be
        // invalid before the final brace.
        const int head = text.lastIndexOf("\n    },\n");
        return head >= 0 ? text.left(head + 6) + "\n}\n" : QByteArray();
    }
};

} // namespace

TEST_F(NxLogFlaggingPowerCutTest, TheFileCutAfterItsLastRecordIsOneReadableDocument)
{
    const NxTest::PowerCutSeed seed;
    std::mt19937 random(seed.value());
    // Both bounds are included, so the cut comes after step 1 to 26, and step 26 is the one after
    // the stop.
    const int cutAfter = std::uniform_int_distribution<int>(1, LOG_FLAGGING_CUT_FRAMES + 1)(random);

    int fds[2];
    ASSERT_EQ(::pipe(fds), 0);
    const pid_t child = ::fork();
    ASSERT_GE(child, 0);
    if (child == 0) {
        ::close(fds[0]);
        logUntilKilled(fds[1]);
    }
    ::close(fds[1]);
    // The parent has closed its write end by now, so the death of the child makes read() return 0
    // instead of leaving poll() to run into its timeout.
    int seen = 0;
    pollfd p{fds[0], POLLIN, 0};
    // Each step may take up to 10 s. The child does not wait for the parent, so it can be further
    // on than cutAfter when the signal arrives.
    while (seen < cutAfter && ::poll(&p, 1, 10000) == 1) {
        char c = 0;
        if (::read(fds[0], &c, 1) != 1)
            break;
        ++seen;
    }
    ::kill(child, SIGKILL);
    int status = 0;
    // Once the child is reaped it can no longer write, so the file read below does not change.
    ASSERT_EQ(::waitpid(child, &status, 0), child);
    ::close(fds[0]);
    // SIGKILL tells the parent's cut from the child's own alarm, a crash or _exit(2).
    ASSERT_TRUE(WIFSIGNALED(status) && WTERMSIG(status) == SIGKILL) << "the child ended by itself: " << status;
    ASSERT_EQ(seen, cutAfter) << "the child stopped reporting";

    const QString folder = m_root.host("/tmp/SD/6103/Log/Class-A_Events");
    const QStringList names = QDir(folder).entryList({"*.class"}, QDir::Files);
    // There is one recording, so there can be one file at most.
    ASSERT_LE(names.size(), 1);
    if (names.isEmpty())
        return; // cut before the first record reached the card
    QFile f(folder + "/" + names.first());
    ASSERT_TRUE(f.open(QIODevice::ReadOnly));
    const QByteArray text = closedAfterLastRecord(f.readAll());
    // An empty result means that not even the description block was complete, which fails the
    // test: a file that exists must hold at least that.
    ASSERT_FALSE(text.isEmpty());
    QJsonParseError error{};
    const QJsonObject doc = QJsonDocument::fromJson(text, &error).object();
    ASSERT_EQ(error.error, QJsonParseError::NoError) << error.errorString().toStdString() << "\n" << text.constData();
    ASSERT_TRUE(doc.contains("DisturbanceDescription_RO"));
    const QRegularExpression recordKey(QStringLiteral("^Disturbance[0-9]+$"));
    int records = 0;
    for (auto it = doc.begin(); it != doc.end(); ++it) {
        if (it.key() == QLatin1String("DisturbanceDescription_RO"))
            continue;
        ASSERT_TRUE(recordKey.match(it.key()).hasMatch()) << it.key().toStdString();
        ++records;
        const QJsonObject r = it.value().toObject();
        for (char const* key :
             {"Type", "MeasureType", "NominalValue", "Hysteresis", "Threshold", "ResVal", "StartTime", "ForceEnd"})
            EXPECT_TRUE(r.value(key).toObject().contains("Value")) << it.key().toStdString() << " " << key;
        for (int k = 1; k <= 4; ++k) {
            const QJsonObject channel = r.value(QStringLiteral("Channel%1").arg(k)).toObject();
            // A channel that is absent from the record reads as an empty object and is skipped.
            if (channel.isEmpty())
                continue;
            for (char const* key : {"StartTime", "ResVal", "ForceEnd"})
                EXPECT_TRUE(channel.value(key).toObject().contains("Value")) << key;
            // An end time is required just where the end was not forced; an event closed by the
            // stop has none.
            if (!channel.value("ForceEnd").toObject().value("Value").toBool()) {
                EXPECT_TRUE(channel.contains("EndTime"));
            }
        }
    }
    EXPECT_EQ(records, doc.size() - 1);
    std::cout << "cut after " << cutAfter << " of " << LOG_FLAGGING_CUT_FRAMES + 1 << " steps: " << records
              << " records" << std::endl;
}
