/*
 * Replays recorded frames from memory and from a file, and checks which frames reach a sink, when
 * they arrive and what is logged. Most tests build a byte stream with record() and hand it to a
 * source; replay() then installs the manual timer, links the sink and fires the scheduled actions
 * one by one. The timer advances a virtual clock that the sink reads, so recorded delays are
 * compared exactly without waiting. The captured log lines tell a normal end from a truncated one.
 * The last test leaves the manual timer out and lets the Qt event loop deliver.
 */
#include "Acquisition/nxprocessorsinkbase.h"
#include "Acquisition/nxprocessorsrcfakebuffer.h"
#include "Acquisition/nxprocessorsrcfakefile.h"
#include "Common/nxlocator.h"
#include "Configuration/nxconfiguration.h"
#include "FrameRaw/nxframe.h"
#include "StateMachines/nxcontextstatemachines.h"
#include "nxtestroot.h"
#include "nxtestsystemlog.h"

#include <QByteArray>
#include <QCoreApplication>
#include <QtEndian>
#include <gtest/gtest.h>
#include <log4cplus/appender.h>
#include <log4cplus/logger.h>
#include <log4cplus/spi/loggingevent.h>

#include <deque>
#include <functional>
#include <string>
#include <vector>

using namespace NxAcquisition;
using Source = NxProcessorSrcFakeBuffer;

namespace {

// Time of the replay driven by hand: each scheduled action waits until fired.
class ManualTimer : public NxReplayTimer {
public:
    // Actions leave in the order they were scheduled, not by delay, and a delay counts from the
    // clock at the moment of firing. That fits a replay in which one action schedules the next.
    void singleShot(int delayMs, QObject*, std::function<void()> action) override
    {
        pending.push_back({delayMs, std::move(action)});
    }
    // Fires the next scheduled action; false when nothing is scheduled.
    bool fire()
    {
        if (pending.empty())
            return false;
        // The action is off the queue and the clock is advanced before the call, because the call
        // can schedule the next action and push a frame whose time the sink reads. With now at
        // 1000 and a delay of 500, that frame is stamped 1500.
        auto next = std::move(pending.front());
        pending.pop_front();
        now += next.first;
        next.second();
        return true;
    }
    std::deque<std::pair<int, std::function<void()>>> pending;
    long long now = 0;
};

// What the sink saw: the frame type, its first data byte and the replay time.
struct Pushed {
    int type;
    int firstByte;
    long long atMs;
    // Lets the tests compare whole vectors, so a missing, extra, reordered or late frame fails the
    // same check.
    bool operator==(Pushed const& o) const { return type == o.type && firstByte == o.firstByte && atMs == o.atMs; }
};

class RecordingSink : public NxProcessorSinkBase {
public:
    explicit RecordingSink(ManualTimer const& timer) : NxProcessorSinkBase(nullptr), m_timer(timer) {}
    bool process(NxFrame& frame) override
    {
        // The first byte is read without a size check, so a frame sent here needs at least one
        // byte of data. The values are copied; the frame is not kept.
        frames.push_back({frame.frameType(), *static_cast<unsigned char*>(frame.data()), m_timer.now});
        return true;
    }
    std::vector<Pushed> frames;

private:
    // Held by reference: the timer must outlive the sink, which the fixture ensures by declaring
    // it first.
    ManualTimer const& m_timer;
};

// Collects the messages of the replay's logger.
class LogCapture : public log4cplus::Appender {
public:
    LogCapture() : m_logger(log4cplus::Logger::getInstance(LOG4CPLUS_TEXT("NxProcessorSrcFakeBuffer")))
    {
        // detach() finds the appender by this name. The trace level on the logger keeps INFO lines
        // from being filtered out before they reach append().
        setName(LOG4CPLUS_TEXT("capture"));
        m_logger.setLogLevel(log4cplus::TRACE_LOG_LEVEL);
        // log4cplus counts references inside the appender, so wrapping this makes the logger its
        // owner; deleting the object by hand would destroy it twice.
        m_logger.addAppender(log4cplus::SharedAppenderPtr(this));
    }
    // log4cplus expects a derived appender to call destructorImpl() in its own destructor: it
    // calls the virtual close(), which the base destructor could no longer dispatch to this class.
    ~LogCapture() override { destructorImpl(); }
    // Drops the logger's reference, the last one, which destroys this object. Nothing may use the
    // pointer afterwards.
    void detach() { m_logger.removeAppender(LOG4CPLUS_TEXT("capture")); }
    void close() override {}
    std::vector<std::pair<int, std::string>> lines;
    bool has(int level, const std::string& text) const
    {
        for (const auto& l : lines)
            if (l.first == level && l.second == text)
                return true;
        return false;
    }

protected:
    void append(const log4cplus::spi::InternalLoggingEvent& event) override
    {
        // Stored without a layout, so has() compares the bare message text, in full.
        lines.emplace_back(event.getLogLevel(), event.getMessage());
    }

private:
    log4cplus::Logger m_logger;
};

// Builds one record: a 16-byte little-endian header with the time in bytes 0 to 7, the type in 8
// and 9, two zero bytes and the data size in 12 to 15, then the data. A record of "a123" is 20
// bytes long and holds 4 in its size field.
QByteArray record(quint64 timeMs, quint16 type, QByteArray const& data)
{
    QByteArray r(16, '\0');
    qToLittleEndian<quint64>(timeMs, r.data());
    qToLittleEndian<quint16>(type, r.data() + 8);
    qToLittleEndian<quint32>(quint32(data.size()), r.data() + 12);
    return r + data;
}

class NxFakeSourceTest : public ::testing::Test {
protected:
    // Runs before the members are destroyed, so the appender is off the shared logger before the
    // next test attaches its own.
    ~NxFakeSourceTest() override { log->detach(); }
    // Replays the bytes until nothing more is scheduled (at most a bounded number of steps).
    void replay(Source& src, int maxSteps = 100)
    {
        // The timer and the links have to be in place before run(), which schedules the first
        // action on that timer.
        src.setTimer(timer);
        src.link(NxFrameRaw::FRAME_1A, sink);
        src.link(NxFrameRaw::FRAME_2, sink);
        src.run();
        // The bound matters for a restarting replay, which schedules again after its last record
        // and would never drain the queue.
        for (int i = 0; i < maxSteps && timer->fire(); ++i) {
        }
    }
    std::shared_ptr<ManualTimer> timer = std::make_shared<ManualTimer>();
    RecordingSink sink{*timer};
    LogCapture* log = new LogCapture; // owned by the logger
    // The system-log manager reads the configuration and the recording states.
    struct Services {
        Services()
        {
            Nx::NxLocatorMt<NxConf::NxConfiguration>::provide(std::make_unique<NxConf::NxConfiguration>());
            Nx::NxLocatorMt<NxCtx::NxContextStateMachines>::provide(std::make_unique<NxCtx::NxContextStateMachines>());
        }
        ~Services()
        {
            // Taken down in the reverse order of their creation.
            Nx::NxLocatorMt<NxCtx::NxContextStateMachines>::provide(nullptr);
            Nx::NxLocatorMt<NxConf::NxConfiguration>::provide(nullptr);
        }
    } services;
    // Declared after services, so it is created once both are provided and destroyed before they
    // are withdrawn.
    NxTest::SystemLogLines systemLog;
    const int INFO = log4cplus::INFO_LOG_LEVEL;
    const int WARN = log4cplus::WARN_LOG_LEVEL;
};

} // namespace

TEST_F(NxFakeSourceTest, EmptyBufferEndsAtOnce)
{
    Source src(nullptr, 0, Source::RunFlags());
    replay(src);
    EXPECT_TRUE(sink.frames.empty());
    EXPECT_TRUE(timer->pending.empty());
    EXPECT_TRUE(log->has(INFO, "End of file reached"));
}

TEST_F(NxFakeSourceTest, RecordedSpacingIsKept)
{
    // The first delay counts from zero, hence 1000, and the second is the difference of 500. The
    // records take 20 and 17 bytes, so the offset ends at 37.
    QByteArray bytes = record(1000, NxFrameRaw::FRAME_1A, "a123") + record(1500, NxFrameRaw::FRAME_2, "b");
    Source src(reinterpret_cast<unsigned char*>(bytes.data()), unsigned(bytes.size()), Source::RUN_KEEP_SPACING);
    replay(src);
    EXPECT_EQ(sink.frames, (std::vector<Pushed>{{NxFrameRaw::FRAME_1A, 'a', 1000}, {NxFrameRaw::FRAME_2, 'b', 1500}}));
    EXPECT_TRUE(log->has(INFO, "End of file reached"));
    EXPECT_EQ(src.offset(), unsigned(bytes.size()));
}

TEST_F(NxFakeSourceTest, WithoutSpacingFramesGoAtOnce)
{
    // The recorded times 1000 and 1500 are ignored without RUN_KEEP_SPACING: both frames arrive
    // with the clock still at 0.
    QByteArray bytes = record(1000, NxFrameRaw::FRAME_1A, "a") + record(1500, NxFrameRaw::FRAME_1A, "b");
    Source src(reinterpret_cast<unsigned char*>(bytes.data()), unsigned(bytes.size()), Source::RunFlags());
    replay(src);
    EXPECT_EQ(sink.frames, (std::vector<Pushed>{{NxFrameRaw::FRAME_1A, 'a', 0}, {NxFrameRaw::FRAME_1A, 'b', 0}}));
}

TEST_F(NxFakeSourceTest, TruncatedRecordsWarn)
{
    const QByteArray whole = record(10, NxFrameRaw::FRAME_1A, "a");
    // All three streams start with a whole 17-byte record, so a frame must still be delivered
    // before the damage is met. The cuts leave 9 of 16 header bytes, then 2 of 4 data bytes. In
    // the last case the header ends at byte 33 and the length is 4294967288; their sum wraps to
    // 25, which is below the 34 bytes present.
    const struct {
        const char* name;
        QByteArray bytes;
        const char* warning;
    } cases[] = {
        {"inside a header", whole + record(20, NxFrameRaw::FRAME_1A, "b").left(9),
         "Unexpected end of file while reading Meta informations"},
        {"inside the data", whole + record(20, NxFrameRaw::FRAME_1A, "bbbb").left(18),
         "Unexpected end of file while reading frame data"},
        // A length that would wrap a 32-bit sum must not pass the check.
        {"huge length", whole + record(20, NxFrameRaw::FRAME_1A, "b").replace(12, 4, "\xF8\xFF\xFF\xFF"),
         "Unexpected end of file while reading frame data"},
    };
    for (const auto& c : cases) {
        sink.frames.clear();
        log->lines.clear();
        systemLog.lines.clear();
        // The table is const while the source takes a mutable pointer, hence a copy that lives as
        // long as the source.
        QByteArray bytes = c.bytes;
        Source src(reinterpret_cast<unsigned char*>(bytes.data()), unsigned(bytes.size()), Source::RUN_KEEP_SPACING);
        replay(src);
        // The clock runs on from case to case, so the expected time is read from it. It also shows
        // that nothing after the good record moved the clock.
        EXPECT_EQ(sink.frames, (std::vector<Pushed>{{NxFrameRaw::FRAME_1A, 'a', timer->now}})) << c.name;
        EXPECT_TRUE(log->has(WARN, c.warning)) << c.name;
        QCoreApplication::sendPostedEvents(); // the lines are posted to the log manager
        EXPECT_EQ(systemLog.count(std::string("WARN - ") + c.warning + "\n"), 1) << c.name;
        EXPECT_FALSE(log->has(INFO, "End of file reached")) << c.name;
        EXPECT_TRUE(timer->pending.empty()) << c.name;
    }
}

TEST_F(NxFakeSourceTest, RestartCountsTheFirstDelayFromZero)
{
    QByteArray bytes = record(100, NxFrameRaw::FRAME_1A, "a") + record(300, NxFrameRaw::FRAME_1A, "b");
    Source src(reinterpret_cast<unsigned char*>(bytes.data()), unsigned(bytes.size()),
               Source::RUN_RESTART | Source::RUN_KEEP_SPACING);
    // Four steps deliver two rounds. The second starts at 300, so its first record comes at 300 +
    // 100 = 400 and its second at 400 + 200 = 600. A fifth action stays queued.
    replay(src, 4);
    EXPECT_EQ(sink.frames, (std::vector<Pushed>{{NxFrameRaw::FRAME_1A, 'a', 100},
                                                {NxFrameRaw::FRAME_1A, 'b', 300},
                                                {NxFrameRaw::FRAME_1A, 'a', 400},
                                                {NxFrameRaw::FRAME_1A, 'b', 600}}));
    EXPECT_EQ(timer->pending.size(), 1u) << "still replaying";
    EXPECT_FALSE(log->has(INFO, "End of file reached"));
}

TEST_F(NxFakeSourceTest, EarlierRecordGoesAtOnce)
{
    // The second record is 600 ms older than the first. It goes out with no delay; an unsigned
    // difference would give a huge one.
    QByteArray bytes = record(1000, NxFrameRaw::FRAME_1A, "a") + record(400, NxFrameRaw::FRAME_1A, "b");
    Source src(reinterpret_cast<unsigned char*>(bytes.data()), unsigned(bytes.size()), Source::RUN_KEEP_SPACING);
    replay(src);
    EXPECT_EQ(sink.frames, (std::vector<Pushed>{{NxFrameRaw::FRAME_1A, 'a', 1000}, {NxFrameRaw::FRAME_1A, 'b', 1000}}));
}

TEST_F(NxFakeSourceTest, FileReplaysWithItsSpacing)
{
    NxTest::InstrumentRoot root;
    // The last record keeps its header and 2 of its 3 data bytes, so the two whole records are
    // replayed before the warning.
    const QByteArray bytes = record(50, NxFrameRaw::FRAME_2, "x") + record(250, NxFrameRaw::FRAME_1A, "yz") +
                             record(300, NxFrameRaw::FRAME_1A, "www").left(18);
    root.writeFile("/tmp/SD/replay.bin", bytes);
    NxProcessorSrcFakeFile src("/tmp/SD/replay.bin", Source::RUN_KEEP_SPACING);
    replay(src);
    EXPECT_EQ(sink.frames, (std::vector<Pushed>{{NxFrameRaw::FRAME_2, 'x', 50}, {NxFrameRaw::FRAME_1A, 'y', 250}}));
    EXPECT_TRUE(log->has(WARN, "Unexpected end of file while reading frame data"));
}

TEST_F(NxFakeSourceTest, MissingFileReplaysNothing)
{
    NxTest::InstrumentRoot root;
    // A file that cannot be found ends like an empty buffer: no frame, and the normal end message.
    NxProcessorSrcFakeFile src("/tmp/SD/none.bin", Source::RunFlags());
    replay(src);
    EXPECT_TRUE(sink.frames.empty());
    EXPECT_TRUE(log->has(INFO, "End of file reached"));
}

TEST_F(NxFakeSourceTest, SystemTimerDeliversThroughTheEventLoop)
{
    QByteArray bytes = record(0, NxFrameRaw::FRAME_1A, "a");
    Source src(reinterpret_cast<unsigned char*>(bytes.data()), unsigned(bytes.size()), Source::RunFlags());
    // replay() is not used here, as it would install the manual timer; the source keeps the timer
    // it was built with.
    src.link(NxFrameRaw::FRAME_1A, sink);
    src.run();
    EXPECT_TRUE(sink.frames.empty()) << "nothing is pushed from run() itself";
    // The number of passes is bounded, so a push that never comes fails the size check instead of
    // hanging the test.
    for (int i = 0; i < 100 && sink.frames.empty(); ++i)
        QCoreApplication::processEvents(QEventLoop::AllEvents, 10);
    EXPECT_EQ(sink.frames.size(), 1u);
}
