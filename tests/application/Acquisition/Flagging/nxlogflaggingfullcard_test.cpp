// The class-A event log on a card that fills while it is written, and as a power cut leaves
// it: on the card it is one whole document or nothing, and the monitoring session model
// reads every event a cut file holds.
#include "nxlogflaggingtestsupport.h"

#include "FileSystem/nxfilesystem.h"
#include "Monitor/Session/nxsessionelement.h"

#include <QRegularExpression>

#include <atomic>
#include <csignal>
#include <list>
#include <set>
#include <sys/resource.h>

using namespace NxLogFlaggingTest;
using NxAcquisition::NxDisturbance;
using NxAcquisition::NxProcessorLogFlagging;

namespace {

// A monitoring session around the events' time, on the card's model folder.
class LogSession : public NxMonit::NxSessionElement {
public:
    LogSession() { pathName = QStringLiteral("/tmp/SD/6103/Monitoring/S1/"); }
    NxMonit::DataType GetDataType() const override { return NxMonit::DataTypeMonitoring; }
    NxMonit::NxTimeAndOffset GetStartTime() const override { return at(LOG_FLAGGING_T0 - 3600); }
    NxMonit::NxTimeAndOffset GetEndTime() const override { return at(LOG_FLAGGING_T0 + 3600); }

    // The events the model reads of the card's logs.
    static unsigned eventsRead()
    {
        LogSession session;
        session.IndexLogFiles();
        return session.GetNumEventsAll(NxMonit::ChanEnd);
    }

private:
    static NxMonit::NxTimeAndOffset at(quint64 seconds)
    {
        NxMonit::NxTimeAndOffset t;
        t.nUTCSec = seconds;
        return t;
    }
};

class NxLogFlaggingFullCardTest : public LogFlaggingFixture {
protected:
    void SetUp() override
    {
        LogFlaggingFixture::SetUp();
        m_writer = std::make_unique<NxProcessorLogFlagging>(nullptr, &m_errors, QStringLiteral("6103"), nullptr);
        m_writer->setPeriodWrite(3600000);
        m_writes = std::make_unique<QSignalSpy>(m_writer->storageWriter(), &NxWriterReaderStorage::NxWriter::writeSync);
        // The card is full once `m_capacity` bytes are used (-1: the folder's own room).
        const QString card = m_root.host("/tmp/SD");
        NxFileSystem::NxFileSystem::setRoomHook([this, card](e_storagedevice device, int64_t bytes) {
            const int64_t room = m_capacity;
            return device != NxFileSystem::SD_CARD || room < 0 || NxTest::bytesUnder(card) + bytes <= room;
        });
    }
    void TearDown() override
    {
        NxFileSystem::NxFileSystem::setRoomHook(nullptr);
        m_writer.reset();
        LogFlaggingFixture::TearDown();
    }
    // One dip, a second after the one before, written at once: true once the card took it.
    bool logDip(int n)
    {
        const int before = m_writes->count();
        std::list<NxDisturbance> events{logFlaggingDip(Nx::NxTimeSpec(unsigned(LOG_FLAGGING_T0 + n), 0), n % 3)};
        m_writer->newDisturbance(&events);
        // A new file is opened and sought first.
        EXPECT_TRUE(waitFor([&] {
            const int status = m_writer->getStatusSystemLog();
            return status == NxSystemLog::STATUS_RUNNING || status == NxSystemLog::STATUS_STOPPED;
        }));
        m_writer->slotTimerWrite();
        EXPECT_TRUE(waitFor([&] { return m_writes->count() > before || m_writer->errorFlag(); }));
        return m_writes->count() > before;
    }

    std::unique_ptr<NxProcessorLogFlagging> m_writer;
    std::unique_ptr<QSignalSpy> m_writes;
    std::atomic<int64_t> m_capacity{-1};
};

} // namespace

TEST_F(NxLogFlaggingFullCardTest, ALogOnACardThatFillsIsWholeOrAbsent)
{
    for (int filledAfter : {0, 1, 3}) {
        SCOPED_TRACE(filledAfter);
        for (QString const& name : files())
            QFile::remove(folder() + "/" + name);
        m_capacity = -1;
        logFlaggingTrend()->setStatus(NxCtx::RECORDING_IN_PROGRESS);
        int written = 0;
        for (int n = 0; n < 5; ++n) {
            if (n == filledAfter)
                m_capacity = NxTest::bytesUnder(m_root.host("/tmp/SD"));
            written += logDip(n) ? 1 : 0;
        }
        EXPECT_EQ(written, filledAfter);
        // The card is still full when the recording stops.
        logFlaggingTrend()->setStatus(NxCtx::RECORDING_IDLE);
        ASSERT_TRUE(stopped(*m_writer));
        if (filledAfter == 0) {
            EXPECT_TRUE(files().isEmpty()) << "the card took nothing of it: no empty log";
        } else {
            ASSERT_EQ(files().size(), 1);
            const QJsonObject doc = parse(file());
            EXPECT_EQ(doc.size(), filledAfter + 1) << "the head and every event the card took";
            EXPECT_EQ(LogSession::eventsRead(), unsigned(filledAfter));
        }
    }
}

TEST_F(NxLogFlaggingFullCardTest, AWriteTheCardTakesPartOfLeavesTheLogWhole)
{
    // The card takes a few bytes of the third event's write and no more (a file size limit
    // stops the write short, as a card that fills between two of its blocks does).
    struct sigaction ignore {};
    struct sigaction previous {};
    ignore.sa_handler = SIG_IGN;
    ::sigaction(SIGXFSZ, &ignore, &previous);
    logFlaggingTrend()->setStatus(NxCtx::RECORDING_IN_PROGRESS);
    ASSERT_TRUE(logDip(0));
    ASSERT_TRUE(logDip(1));
    ASSERT_EQ(files().size(), 1);
    rlimit saved{};
    ::getrlimit(RLIMIT_FSIZE, &saved);
    rlimit limited = saved;
    limited.rlim_cur = rlim_t(file().size() + 40);
    ::setrlimit(RLIMIT_FSIZE, &limited);
    EXPECT_FALSE(logDip(2));
    ::setrlimit(RLIMIT_FSIZE, &saved);
    ::sigaction(SIGXFSZ, &previous, nullptr);
    logFlaggingTrend()->setStatus(NxCtx::RECORDING_IDLE);
    ASSERT_TRUE(stopped(*m_writer));
    ASSERT_EQ(files().size(), 1);
    EXPECT_EQ(parse(file()).size(), 3) << "the head and the two events written before";
    EXPECT_EQ(LogSession::eventsRead(), 2u);
}

TEST_F(NxLogFlaggingFullCardTest, TheSessionReadsEveryEventOfACutLog)
{
    logFlaggingTrend()->setStatus(NxCtx::RECORDING_IN_PROGRESS);
    for (int n = 0; n < 4; ++n)
        ASSERT_TRUE(logDip(n));
    logFlaggingTrend()->setStatus(NxCtx::RECORDING_IDLE);
    ASSERT_TRUE(stopped(*m_writer));
    ASSERT_EQ(files().size(), 1);
    const QString path = folder() + "/" + files().first();
    const QByteArray whole = file();
    ASSERT_EQ(parse(whole).size(), 5);

    // Where each event's member ends, and cut points around each of them, inside the head,
    // inside strings and every 53 bytes through the file.
    std::vector<int> ends;
    for (int at = whole.indexOf("\n }"); at >= 0; at = whole.indexOf("\n }", at + 1))
        ends.push_back(at + 3);
    ASSERT_EQ(ends.size(), 4u);
    std::set<int> cuts{0, 1, 2, 40, int(whole.indexOf("\"Disturbance1\"")), int(whole.indexOf("Time")) + 2,
                       int(whole.size()) - 1, int(whole.size())};
    for (int end : ends)
        for (int d : {-2, -1, 0, 1, 2, 3})
            cuts.insert(end + d);
    for (int at = 0; at < whole.size(); at += 53)
        cuts.insert(at);
    for (int cut : cuts) {
        SCOPED_TRACE(cut);
        QFile f(path);
        ASSERT_TRUE(f.open(QIODevice::WriteOnly | QIODevice::Truncate));
        f.write(whole.left(cut));
        f.close();
        unsigned expected = 0;
        for (int end : ends)
            expected += end <= cut ? 1u : 0u;
        EXPECT_EQ(LogSession::eventsRead(), expected);
    }
}
