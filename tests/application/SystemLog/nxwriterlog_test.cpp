/*
 * Drives the rotating writer, which appends to System.log, and the recording writer, which creates
 * dated files on the card, then reads the files back. A line given to setEventLog asks for the
 * file to be opened and stays pending until a write, which the timer, a full backlog or a stop
 * sets off. Opening, writing and closing are answered later, so the tests wait for a status or for
 * writeSync before they look at the disk. Where the period is set to an hour, the timer does not
 * fire during the test and slotTimerWrite plays its part.
 */
#include "SystemLog/nxsystemloglib.h"
#include "SystemLog/nxwriterlogcond.h"
#include "SystemLog/nxwriterlogrotate.h"
#include "nxsystemlogtestfixture.h"

#include <QDir>
#include <QFileInfo>
#include <QSignalSpy>

#include <atomic>

using namespace NxSystemLog;
using NxWriterReaderStorage::NxStorageMsgValue;

namespace {

// Receives the writers' error events.
class ErrorSink : public QObject {
public:
    // The cast is valid only once the type has matched; other events go on to QObject. The writers
    // post their errors, so codes stays empty until the event queue of this object has been
    // served.
    bool event(QEvent* e) override
    {
        if (e->type() != Nx::NxEvent::TYPE)
            return QObject::event(e);
        auto* ev = static_cast<Nx::NxEvent*>(e);
        codes << ev->first();
        modes << int(ev->mode());
        return true;
    }
    QList<int> codes;
    QList<int> modes;
};

// The text must bring its own line feed. The default time is 2019-03-04 10:15:42 UTC, and it
// matters for the recording writer, which names its file after the line that opens it.
Nx::NxEventLog line(QString const& text, unsigned int seconds = 1551694542u)
{
    Nx::NxAdvancedTimeSpec t(Nx::NxTimeSpec(seconds, 0), 0);
    t.setSeparatorSubSeconds(QString());
    return Nx::NxEventLog(text, t);
}

class WriterLogTest : public NxTest::SystemLogTest {
protected:
    void SetUp() override
    {
        NxTest::SystemLogTest::SetUp();
        m_writer = std::make_unique<NxWriterLogRotate>(&m_errors, NxFileSystem::USER_PART, QString());
        // The test plays the write period itself.
        m_writer->setPeriodWrite(3600000);
        // The spy is tied to this writer's storage writer, so a test that builds a new writer must
        // build a new spy as well.
        m_writes = std::make_unique<QSignalSpy>(m_writer->storageWriter(), &NxWriterReaderStorage::NxWriter::writeSync);
    }
    void TearDown() override
    {
        m_writes.reset();
        // The pointer is null when a test has released a writer that deletes itself. One still
        // open is stopped first, and the wait lets its close be answered while the base fixture's
        // configuration and storage still exist. The status is tested too, in case the stop ends
        // without the signal being seen.
        if (m_writer && m_writer->getStatusSystemLog() != STATUS_STOPPED) {
            QSignalSpy done(m_writer.get(), &NxAcquisition::NxConnectFinished::finished);
            m_writer->askstopSystemLog();
            waitFor([&] { return done.count() > 0 || m_writer->getStatusSystemLog() == STATUS_STOPPED; });
        }
        m_writer.reset();
        NxTest::SystemLogTest::TearDown();
    }
    bool running()
    {
        return waitFor([&] { return m_writer->getStatusSystemLog() == STATUS_RUNNING; });
    }

    ErrorSink m_errors;
    std::unique_ptr<NxWriterLogRotate> m_writer;
    std::unique_ptr<QSignalSpy> m_writes;
};

} // namespace

TEST_F(WriterLogTest, FirstLineCreatesTheFoldersAndAppendsToTheExistingLog)
{
    m_root.writeFile("/tmp/User_part/Log/System_Events/System.log", "old line\n");
    // The old file goes with its folder. The first line therefore has to create the folder again,
    // and the text read back below must be "a" alone.
    QDir(m_root.host("/tmp/User_part/Log/System_Events")).removeRecursively();
    m_root.writeFile("/tmp/User_part/keep.txt", "x");
    EXPECT_EQ(m_writer->getStatusSystemLog(), STATUS_STOPPED);
    m_writer->setEventLog(line("a\n"));
    EXPECT_TRUE(QFileInfo(m_root.host("/tmp/User_part/Log/System_Events")).isDir());
    // The folder is made inside the call, but the file is only requested: RUNNING comes once the
    // storage has answered, which needs the event loop.
    EXPECT_EQ(m_writer->getStatusSystemLog(), STATUS_OPEN_REQUESTED);
    ASSERT_TRUE(running());
    m_writer->slotTimerWrite();
    ASSERT_TRUE(waitFor([&] { return m_writes->count() == 1; }));
    EXPECT_EQ(readAll(systemLog()), QByteArray("a\n"));

    // A restart appends: the file is opened without truncation and written at its end.
    QSignalSpy finished(m_writer.get(), &NxAcquisition::NxConnectFinished::finished);
    m_writer->connectFinished();
    ASSERT_TRUE(waitFor([&] { return finished.count() == 1; }));
    m_writer.release(); // deletes itself (deleteLater)
    // Runs the pending deletion now, so the first writer is gone before a second one opens the
    // same file. Releasing the pointer above keeps the fixture from deleting it a second time.
    QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
    m_writer = std::make_unique<NxWriterLogRotate>(&m_errors, NxFileSystem::USER_PART, QString());
    m_writer->setPeriodWrite(3600000);
    m_writes = std::make_unique<QSignalSpy>(m_writer->storageWriter(), &NxWriterReaderStorage::NxWriter::writeSync);
    m_writer->setEventLog(line("b\n"));
    ASSERT_TRUE(running());
    m_writer->slotTimerWrite();
    ASSERT_TRUE(waitFor([&] { return m_writes->count() == 1; }));
    EXPECT_EQ(readAll(systemLog()), QByteArray("a\nb\n"));
    EXPECT_TRUE(m_errors.codes.isEmpty());
}

TEST_F(WriterLogTest, ABurstIsOneWriteAndABacklogAtTheLimitGoesAtOnce)
{
    // Gets no line and opens no file; it only shows the defaults, as the fixture has changed the
    // period of its own writer.
    NxWriterLogRotate fresh(&m_errors, NxFileSystem::USER_PART, QString());
    EXPECT_EQ(fresh.getPeriodWrite(), 1000);
    EXPECT_EQ(fresh.getSizeMaxFifotoWrite(), 1048576);

    m_writer->setEventLog(line("first\n"));
    ASSERT_TRUE(running());
    QByteArray expected("first\n");
    // These lines join "first" in the backlog, so a single tick must write 51 lines with one
    // writeSync.
    for (int i = 0; i < 50; ++i) {
        const QString l = QStringLiteral("line %1\n").arg(i);
        m_writer->setEventLog(line(l));
        expected += l.toUtf8();
    }
    EXPECT_TRUE(m_writer->timerActive()) << "the first pending line arms the period";
    QCoreApplication::processEvents();
    EXPECT_EQ(m_writes->count(), 0);
    m_writer->slotTimerWrite();
    ASSERT_TRUE(waitFor([&] { return m_writes->count() == 1; }));
    EXPECT_EQ(readAll(systemLog()), expected);

    // A backlog reaching 1,048,576 characters is written without waiting for the period.
    const QString big = QString(1048575, QLatin1Char('x')) + QLatin1Char('\n');
    // 1,048,575 letters and the line feed make exactly the limit, so reaching it is enough. The
    // write is started inside the call, which is why no period is armed afterwards.
    m_writer->setEventLog(line(big));
    EXPECT_FALSE(m_writer->timerActive());
    ASSERT_TRUE(waitFor([&] { return m_writes->count() == 2; }));
    // The file already held 396 bytes: 6 for "first", 10 lines of 7 and 40 lines of 8. Adding
    // 1,048,576 would pass the maximum, so older text has to give way while the end of the new
    // line stays.
    EXPECT_LE(QFileInfo(systemLog()).size(), 1048576);
    EXPECT_TRUE(readAll(systemLog()).endsWith("xxx\n"));
}

TEST_F(WriterLogTest, ALogNearItsMaximumKeepsItsNewestHalf)
{
    // 1,000,000 old bytes and 60,000 new ones would make 1,060,000, above the maximum of
    // 1,048,576. The writer then keeps the last 524,288 old bytes and appends, which leaves
    // 584,288. The kept part starts at offset 475,712, which is 16 past a multiple of 26, so with
    // the letter q; the running alphabet makes a shifted cut visible.
    QByteArray old(1000000, '\0');
    for (int i = 0; i < old.size(); ++i)
        old[i] = char('a' + i % 26);
    m_root.writeFile("/tmp/User_part/Log/System_Events/System.log", old);
    m_writer->setEventLog(line(QString(59999, QLatin1Char('n')) + QLatin1Char('\n')));
    ASSERT_TRUE(running());
    m_writer->slotTimerWrite();
    ASSERT_TRUE(waitFor([&] { return m_writes->count() == 1; }));
    const QByteArray text = readAll(systemLog());
    ASSERT_EQ(text.size(), 524288 + 60000);
    EXPECT_EQ(text.left(524288), old.right(524288));
    EXPECT_EQ(text.mid(524288), QByteArray(59999, 'n') + '\n');
}

TEST_F(WriterLogTest, TextIsWrittenAsUtf8)
{
    m_writer->setEventLog(line(QStringLiteral("Tarif 0,15 \u20AC / kWh, 23 \u00B0C\n")));
    ASSERT_TRUE(running());
    m_writer->slotTimerWrite();
    ASSERT_TRUE(waitFor([&] { return m_writes->count() == 1; }));
    // The euro sign takes three bytes and the degree sign two. The literal is split before the C
    // because a hexadecimal escape would take that letter as one more digit.
    EXPECT_EQ(readAll(systemLog()), QByteArray("Tarif 0,15 \xE2\x82\xAC / kWh, 23 \xC2\xB0"
                                               "C\n"));
}

TEST_F(WriterLogTest, StopWalksThroughClosingBackToStopped)
{
    m_writer->setEventLog(line("x\n"));
    ASSERT_TRUE(running());
    QSignalSpy finished(m_writer.get(), &NxAcquisition::NxConnectFinished::finished);
    m_writer->askstopSystemLog(); // flushes the pending line, then closes
    // The status changes within the call, while the flush and the close are still to be answered.
    // By the time finished arrives it must be STOPPED, with the pending line on disk.
    EXPECT_EQ(m_writer->getStatusSystemLog(), STATUS_CLOSING);
    ASSERT_TRUE(waitFor([&] { return finished.count() == 1; }));
    EXPECT_EQ(m_writer->getStatusSystemLog(), STATUS_STOPPED);
    EXPECT_EQ(readAll(systemLog()), QByteArray("x\n"));

    // Stopped and idle: finished at once.
    QSignalSpy again(m_writer.get(), &NxAcquisition::NxConnectFinished::finished);
    m_writer->connectFinished();
    // No event loop runs between the call and this check, so the signal has to be emitted inside
    // connectFinished. The writer then deletes itself as after a real close, hence the release.
    EXPECT_EQ(again.count(), 1);
    m_writer.release();
    QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
}

TEST_F(WriterLogTest, ErrorCodesOfTheOperations)
{
    struct Case {
        int op;
        int code;
    };
    // Each operation value is a single bit, and several share a code: 1 and 4 both give -3. The
    // two operations with code 0 still send an event, which is why the sink must count as many
    // codes as there are cases.
    const Case cases[] = {{1, -3},   {4, -3},    {8, -4},    {32, -7},  {128, -7}, {256, -5},
                          {512, -5}, {2048, -2}, {8192, -9}, {4096, 0}, {16, 0}};
    for (const Case& c : cases)
        m_writer->ManageError(QStringLiteral("/f"), NxStorageMsgValue(c.op));
    // ManageError only posts its events; this delivers them to the sink, in the order of the
    // table.
    QCoreApplication::sendPostedEvents(&m_errors);
    ASSERT_EQ(m_errors.codes.size(), int(std::size(cases)));
    for (size_t i = 0; i < std::size(cases); ++i) {
        EXPECT_EQ(m_errors.codes[int(i)], cases[i].code) << cases[i].op;
        EXPECT_EQ(m_errors.modes[int(i)], 4);
    }
}

TEST_F(WriterLogTest, AFailedOpenDoesNotSilenceTheLogForever)
{
    NxSim::Media::setFreeLimit(NxFileSystem::USER_PART, 50); // no room for the open's 100 bytes
    m_writer->setEventLog(line("lost 1\n"));
    // Both conditions are needed: the flag shows that the open failed, and STOPPED that the writer
    // has come to rest and can be opened again.
    ASSERT_TRUE(waitFor([&] { return m_writer->errorFlag() && m_writer->getStatusSystemLog() == STATUS_STOPPED; }));
    QCoreApplication::sendPostedEvents(&m_errors);
    EXPECT_EQ(m_errors.codes, (QList<int>{-3}));
    m_writer->setEventLog(line("lost 2\n"));
    m_writer->setEventLog(line("lost 3\n"));
    // Three lines have been logged but the count is 2: the line that caused the failed open is not
    // in it, only those that came while the error flag was up.
    EXPECT_EQ(m_writer->lostLines(), 2u);

    NxSim::Media::setFreeLimit(NxFileSystem::USER_PART, -1);
    // The retry clears the flag within the call and opens the file without waiting for a new line.
    // The number of lost lines then goes into the log itself, before the next ordinary line.
    m_writer->slotRetry(); // the next period
    EXPECT_FALSE(m_writer->errorFlag());
    ASSERT_TRUE(running());
    m_writer->setEventLog(line("back\n"));
    m_writer->slotTimerWrite();
    ASSERT_TRUE(waitFor([&] { return m_writes->count() == 1; }));
    const QByteArray text = readAll(systemLog());
    EXPECT_TRUE(text.contains("WARN - System log: 2 lines lost after a write error\n")) << text.constData();
    EXPECT_TRUE(text.endsWith("back\n")) << text.constData();
}

namespace {
class CondWriterTest : public NxTest::SystemLogTest {
protected:
    QString cardFolder() const { return m_root.host("/tmp/SD/6107/Log/System_Events"); }
    QStringList cardFiles() const { return QDir(cardFolder()).entryList(QDir::Files); }
    // Gives the trend and the monitoring programmes the same start. The writer refuses lines
    // stamped before it, so a start of 0 lets the lines of these tests pass whatever their time.
    void setStart(unsigned int seconds)
    {
        auto conf = Nx::NxLocatorMt<NxConf::NxConfiguration>::get();
        conf->progTrend(false)->setStart(Nx::NxAdvancedTimeSpec(Nx::NxTimeSpec(seconds, 0), 0));
        conf->progMonitor(false)->setStart(Nx::NxAdvancedTimeSpec(Nx::NxTimeSpec(seconds, 0), 0));
    }
    ErrorSink m_errors;
};
} // namespace

TEST_F(CondWriterTest, WritesOnlyDuringRecordingsAndAfterTheirStart)
{
    // Two seconds before the default line time: a line at 1551694539 comes one second too early,
    // one at 1551694542 is accepted.
    setStart(1551694540u);
    NxWriterLogCond w(&m_errors, QStringLiteral("6107"));
    w.setPeriodWrite(3600000);
    w.setEventLog(line("no recording\n"));
    EXPECT_EQ(w.getStatusSystemLog(), STATUS_STOPPED);
    // A refused line must leave no trace on the card, not even the folder of the model.
    EXPECT_FALSE(QFileInfo::exists(m_root.host("/tmp/SD/6107")));

    w.trendStatus(NxCtx::RECORDING_IN_PROGRESS);
    EXPECT_EQ(w.runningKinds(), 8);
    w.setEventLog(line("before the start\n", 1551694539u));
    EXPECT_EQ(w.getStatusSystemLog(), STATUS_STOPPED);
    w.setEventLog(line("recorded\n", 1551694542u));
    ASSERT_TRUE(waitFor([&] { return w.getStatusSystemLog() == STATUS_RUNNING; }));
    // A second recording shares the file; the file closes after the last one stops.
    w.alarmStatus(NxCtx::RECORDING_IN_PROGRESS);
    // The alarm recording has started before the trend one stops, so one kind is still running and
    // the file stays open.
    w.setEventLog(line("both\n", 1551694543u));
    w.trendStatus(NxCtx::RECORDING_IDLE);
    EXPECT_EQ(w.getStatusSystemLog(), STATUS_RUNNING);
    w.alarmStatus(NxCtx::RECORDING_IDLE);
    // No tick is played in this test, so what is still pending has to be flushed by the close that
    // the last stop brings.
    ASSERT_TRUE(waitFor([&] { return w.getStatusSystemLog() == STATUS_STOPPED; }));
    const QStringList files = cardFiles();
    ASSERT_EQ(files.size(), 1);
    // The name carries the time of the first accepted line, 10:15:42, and not the programmed start
    // two seconds earlier.
    EXPECT_EQ(files.first(), QStringLiteral("2019-03-04_10h15m42+00h00.log"));
    EXPECT_EQ(readAll(cardFolder() + "/" + files.first()), QByteArray("recorded\nboth\n"));
    w.setEventLog(line("after\n", 1551694600u));
    EXPECT_EQ(w.getStatusSystemLog(), STATUS_STOPPED);
    EXPECT_TRUE(m_errors.codes.isEmpty());
}

TEST_F(CondWriterTest, MonitoringConditionSelectsTheSessions)
{
    setStart(0);
    NxWriterLogCond w(&m_errors, QStringLiteral("6107"));
    w.setPeriodWrite(3600000);
    struct Case {
        NxLogMonitoring condition;
        bool monitoring;
        bool writes;
    };
    for (const Case& c :
         {Case{LOG_MONITORING_ANY, false, true}, Case{LOG_MONITORING_ANY, true, true},
          Case{LOG_MONITORING_RUNNING, false, false}, Case{LOG_MONITORING_RUNNING, true, true},
          Case{LOG_MONITORING_NOT_RUNNING, false, true}, Case{LOG_MONITORING_NOT_RUNNING, true, false}}) {
        // The condition and the monitoring status are set before the trend recording starts, so
        // the session begins with both known. No line is logged, so only the decision is tested
        // and no file is opened.
        w.setMonitoring(c.condition);
        w.monitoringStatus(c.monitoring ? NxCtx::RECORDING_IN_PROGRESS : NxCtx::RECORDING_IDLE);
        w.trendStatus(NxCtx::RECORDING_IN_PROGRESS);
        EXPECT_EQ(w.testStatRecording(), c.writes) << c.condition << c.monitoring;
        // This test also looks at the time of the line. With a start of 0 the time passes, so both
        // answers must agree.
        EXPECT_EQ(w.testLogRecording(line("").time()), c.writes);
        w.trendStatus(NxCtx::RECORDING_IDLE);
        ASSERT_TRUE(waitFor([&] { return w.getStatusSystemLog() == STATUS_STOPPED; }));
    }
    w.monitoringStatus(NxCtx::RECORDING_IDLE);
}

// A recording that starts while the previous one's file is still closing: its first event
// lands in the next file whether it comes before the close is answered or after.
TEST_F(CondWriterTest, EventFinishedWhileTheFileClosesLandsInTheNextFile)
{
    setStart(0);
    enum Order { EventBeforeTheCloseEnds, CloseEndsBeforeTheEvent };
    for (Order order : {EventBeforeTheCloseEnds, CloseEndsBeforeTheEvent}) {
        SCOPED_TRACE(int(order));
        QDir(cardFolder()).removeRecursively();
        NxWriterLogCond w(&m_errors, QStringLiteral("6107"));
        w.setPeriodWrite(1);
        // Holds back the answer to the close request, which keeps the file closing for as long as
        // the test needs. Without it the close could end before the second recording starts, and
        // the first order would not be tested.
        NxTest::CompletionHold hold(NxWriterReaderStorage::CLOSE_WRITE);
        hold.watch(w.storageWriter());
        w.trendStatus(NxCtx::RECORDING_IN_PROGRESS);
        w.setEventLog(line("first recording\n", 1551694542u));
        // The first line must be on disk before the recording stops; here the period of 1 lets the
        // timer write it.
        ASSERT_TRUE(waitFor([&] { return readAll(cardFolder() + "/2019-03-04_10h15m42+00h00.log").size() > 0; }));
        w.trendStatus(NxCtx::RECORDING_IDLE);
        ASSERT_TRUE(waitFor([&] { return hold.held() == 1; }));
        // The next recording starts while the close is on its way.
        w.trendStatus(NxCtx::RECORDING_IN_PROGRESS);
        if (order == EventBeforeTheCloseEnds) {
            // The old file is still closing, so the writer has to keep this line and open the next
            // file for it once the close is answered.
            w.setEventLog(line("second recording\n", 1551694600u));
            hold.release();
        } else {
            hold.release();
            ASSERT_TRUE(waitFor([&] { return w.getStatusSystemLog() == STATUS_STOPPED; }));
            w.setEventLog(line("second recording\n", 1551694600u));
        }
        // 1551694600 is 58 seconds after 10:15:42, hence 10:16:40.
        const QString next = cardFolder() + "/2019-03-04_10h16m40+00h00.log";
        ASSERT_TRUE(waitFor([&] { return readAll(next) == QByteArray("second recording\n"); }))
            << readAll(next).constData() << " files: " << cardFiles().join(' ').toStdString() << " status "
            << w.getStatusSystemLog();
        EXPECT_EQ(readAll(cardFolder() + "/2019-03-04_10h15m42+00h00.log"), QByteArray("first recording\n"));
        // The end of the old file's close must not wipe out the recording that started meanwhile:
        // the trend kind is still running, and the line below goes into the same new file.
        EXPECT_EQ(w.runningKinds(), 8);
        w.setEventLog(line("still recording\n", 1551694601u));
        ASSERT_TRUE(waitFor([&] { return readAll(next) == QByteArray("second recording\nstill recording\n"); }));
        w.trendStatus(NxCtx::RECORDING_IDLE);
        ASSERT_TRUE(waitFor([&] { return w.getStatusSystemLog() == STATUS_STOPPED; }));
        EXPECT_EQ(cardFiles().size(), 2);
    }
    EXPECT_TRUE(m_errors.codes.isEmpty());
}

// A session's log on a card that fills: right after the session's start, or after some of
// its lines. It holds the lines written before, each whole, or is not there at all.
TEST_F(CondWriterTest, ALogOnACardThatFillsHoldsItsWrittenLinesOrIsAbsent)
{
    setStart(0);
    // Bytes the card may hold, with a negative value for no limit. Atomic, so that the hook may
    // read it from another thread while the test changes it.
    std::atomic<int64_t> capacity{-1};
    const QString card = m_root.host("/tmp/SD");
    // Room is refused only on the card, and only when the bytes already there and those asked for
    // exceed the capacity. The hook keeps a reference to a local variable, so it must be removed
    // before the test returns.
    NxFileSystem::NxFileSystem::setRoomHook([&capacity, card](e_storagedevice device, int64_t bytes) {
        const int64_t room = capacity;
        return device != NxFileSystem::SD_CARD || room < 0 || NxTest::bytesUnder(card) + bytes <= room;
    });
    for (int filledAfter : {0, 2}) {
        SCOPED_TRACE(filledAfter);
        QDir(cardFolder()).removeRecursively();
        capacity = -1;
        NxWriterLogCond w(&m_errors, QStringLiteral("6107"));
        w.setPeriodWrite(3600000);
        QSignalSpy writes(w.storageWriter(), &NxWriterReaderStorage::NxWriter::writeSync);
        w.monitoringStatus(NxCtx::RECORDING_IN_PROGRESS);
        w.trendStatus(NxCtx::RECORDING_IN_PROGRESS);
        QByteArray expected;
        for (int n = 0; n < 4; ++n) {
            // From here on the card is exactly full and one more byte is refused. With filledAfter
            // at 2, the log holds two lines of 22 bytes, 44 in all, at that moment.
            if (n == filledAfter)
                capacity = NxTest::bytesUnder(card);
            const QString text = QStringLiteral("line %1 of the session\n").arg(n);
            const int before = writes.count();
            w.setEventLog(line(text, 1551694542u + unsigned(n)));
            // An open refused by the full card ends in STOPPED, so waiting for RUNNING alone would
            // fail.
            ASSERT_TRUE(waitFor([&] {
                const int status = w.getStatusSystemLog();
                return status == STATUS_RUNNING || status == STATUS_STOPPED;
            }));
            w.slotTimerWrite();
            // A tick ends either in a write or in an error. Only a line whose write was reported
            // joins the expected text.
            ASSERT_TRUE(waitFor([&] { return writes.count() > before || w.errorFlag(); }));
            if (writes.count() > before)
                expected += text.toUtf8();
        }
        w.trendStatus(NxCtx::RECORDING_IDLE);
        w.monitoringStatus(NxCtx::RECORDING_IDLE);
        ASSERT_TRUE(waitFor([&] { return w.getStatusSystemLog() == STATUS_STOPPED; }));
        EXPECT_EQ(expected.count('\n'), filledAfter);
        if (filledAfter == 0) {
            EXPECT_TRUE(cardFiles().isEmpty()) << "the card took nothing of it: no empty log";
        } else {
            // Lines refused later must neither remove the file nor leave part of a line behind the
            // two that were written.
            ASSERT_EQ(cardFiles().size(), 1);
            EXPECT_EQ(readAll(cardFolder() + "/" + cardFiles().first()), expected);
        }
    }
    NxFileSystem::NxFileSystem::setRoomHook(nullptr);
}
