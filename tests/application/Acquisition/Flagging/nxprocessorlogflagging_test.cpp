/*
 * Runs NxProcessorLogFlagging against the storage and checks the JSON files it leaves: when a file
 * opens, which events become records, how they are numbered and when the file closes. Events go in
 * through log() or a force-end call; the recording states of the trend and alarm contexts decide
 * whether log()'s events are taken and when the file ends. Storage answers later, so a test waits
 * with waitFor, stopped or written before it reads a file. The failure tests limit the free space
 * of the card and read the codes collected in m_errors.
 */
#include "nxlogflaggingtestsupport.h"

#include "nxfaccess.h"

#include <list>

using namespace NxLogFlaggingTest;
using NxAcquisition::NxDisturbance;
using NxAcquisition::NxProcessorLogFlagging;

namespace {

class NxProcessorLogFlaggingTest : public LogFlaggingFixture {
protected:
    void SetUp() override
    {
        LogFlaggingFixture::SetUp();
        m_writer = std::make_unique<NxProcessorLogFlagging>(nullptr, &m_errors, QStringLiteral("6103"), nullptr);
        // Texts go out when the file is closed, or when a test plays the write period.
        m_writer->setPeriodWrite(3600000);
    }
    void TearDown() override
    {
        // The writer was given the address of the fixture's m_errors, so it goes before the
        // fixture is taken down.
        m_writer.reset();
        LogFlaggingFixture::TearDown();
    }
    // The list lives only as long as this call, so newDisturbance has to take what it needs from
    // it before it returns.
    void log(std::list<NxDisturbance> events) { m_writer->newDisturbance(&events); }
    // Waits for a total, not for one more write: the count runs from spyWrites(), and without that
    // call the condition stays false and the wait fails.
    bool written(int writes)
    {
        return waitFor([&] { return m_writes && m_writes->count() >= writes; });
    }
    void spyWrites()
    {
        m_writes = std::make_unique<QSignalSpy>(m_writer->storageWriter(), &NxWriterReaderStorage::NxWriter::writeSync);
    }

    std::unique_ptr<NxProcessorLogFlagging> m_writer;
    std::unique_ptr<QSignalSpy> m_writes;
};

// In file names these are 14h07m09, 14h07m14 and 14h07m18: a name keeps whole seconds, so the 120
// ms of T1 do not show in it.
const Nx::NxTimeSpec tc_c_logFlaggingT1(LOG_FLAGGING_T0, 120000000u);
const Nx::NxTimeSpec tc_c_logFlaggingT2(LOG_FLAGGING_T0 + 5, 0u);
const Nx::NxTimeSpec tc_c_logFlaggingT3(LOG_FLAGGING_T0 + 9, 0u);

} // namespace

TEST_F(NxProcessorLogFlaggingTest, EventsOfOneListFollowTheHeadInOrder)
{
    logFlaggingTrend()->setStatus(NxCtx::RECORDING_IN_PROGRESS);
    // Two events in one call and a third in another: the numbering has to run on across calls, so
    // the last becomes Disturbance3.
    log({logFlaggingDip(tc_c_logFlaggingT1, 0, 150.0f), logFlaggingDip(tc_c_logFlaggingT2, 1, 140.0f)});
    log({logFlaggingDip(tc_c_logFlaggingT3, 2, 130.0f)});
    logFlaggingTrend()->setStatus(NxCtx::RECORDING_IDLE);
    ASSERT_TRUE(stopped(*m_writer));

    ASSERT_EQ(files(), QStringList{"2024-03-05_14h07m09+00h00.class"});
    const QByteArray text = file();
    EXPECT_TRUE(text.startsWith("{\n    \"DisturbanceDescription_RO\": {\n")) << text.left(80).constData();
    // The parsed object sorts its keys, so the order of the records is checked on the raw text.
    // indexOf gives -1 for a missing text, and the chain 0 < head < second < third then fails too.
    const int head = text.indexOf("\n    },\n \"Disturbance1\": {\n");
    const int second = text.indexOf(" },\n \"Disturbance2\": {\n");
    const int third = text.indexOf(" },\n \"Disturbance3\": {\n");
    EXPECT_GT(head, 0);
    EXPECT_GT(second, head);
    EXPECT_GT(third, second);
    EXPECT_TRUE(text.endsWith("  }\n }\n}\n"));

    const QJsonObject doc = parse(text);
    EXPECT_EQ(doc.keys(), (QStringList{"Disturbance1", "Disturbance2", "Disturbance3", "DisturbanceDescription_RO"}));
    EXPECT_TRUE(doc.value("Disturbance1").toObject().contains("Channel1"));
    EXPECT_TRUE(doc.value("Disturbance2").toObject().contains("Channel2"));
    EXPECT_EQ(doc.value("Disturbance3").toObject().value("ResVal").toObject().value("Value").toDouble(), 130.0);
    EXPECT_TRUE(m_errors.codes.isEmpty());
}

TEST_F(NxProcessorLogFlaggingTest, EventsBeforeTheRecordingOrWithoutOneAreNotLogged)
{
    // No recording runs, so the event must not open a file and the status stays STOPPED.
    log({logFlaggingDip(tc_c_logFlaggingT1)});
    EXPECT_EQ(m_writer->getStatusSystemLog(), NxSystemLog::STATUS_STOPPED);

    // The recording starts at T0 + 1 s. T1 is T0 + 0.12 s, before it, and is dropped although the
    // recording now runs. T2 at T0 + 5 s is taken, so the file bears its time, 14h07m14, and T2
    // becomes number 1.
    setRecordingStart(LOG_FLAGGING_T0 + 1);
    logFlaggingTrend()->setStatus(NxCtx::RECORDING_IN_PROGRESS);
    log({logFlaggingDip(tc_c_logFlaggingT1)});
    EXPECT_EQ(m_writer->getStatusSystemLog(), NxSystemLog::STATUS_STOPPED);
    log({logFlaggingDip(tc_c_logFlaggingT2, 1)});
    logFlaggingTrend()->setStatus(NxCtx::RECORDING_IDLE);
    ASSERT_TRUE(stopped(*m_writer));

    ASSERT_EQ(files(), QStringList{"2024-03-05_14h07m14+00h00.class"});
    const QJsonObject doc = parse(file());
    EXPECT_EQ(doc.keys(), (QStringList{"Disturbance1", "DisturbanceDescription_RO"}));
    EXPECT_TRUE(doc.value("Disturbance1").toObject().contains("Channel2"));
}

TEST_F(NxProcessorLogFlaggingTest, OnlyTheLastRecordingToStopClosesTheFile)
{
    logFlaggingTrend()->setStatus(NxCtx::RECORDING_IN_PROGRESS);
    logFlaggingAlarm()->setStatus(NxCtx::RECORDING_IN_PROGRESS);
    log({logFlaggingDip(tc_c_logFlaggingT1)});
    spyWrites();
    logFlaggingAlarm()->setStatus(NxCtx::RECORDING_IDLE);
    // Runs what is already queued, so that a close or a write set off by the alarm's stop would
    // show in the two checks below.
    QCoreApplication::processEvents();
    EXPECT_NE(m_writer->getStatusSystemLog(), NxSystemLog::STATUS_STOPPED);
    EXPECT_EQ(m_writes->count(), 0);
    log({logFlaggingDip(tc_c_logFlaggingT2)});
    logFlaggingTrend()->setStatus(NxCtx::RECORDING_IDLE);
    ASSERT_TRUE(stopped(*m_writer));
    EXPECT_EQ(parse(file()).keys(), (QStringList{"Disturbance1", "Disturbance2", "DisturbanceDescription_RO"}));

    // The next recording starts a file of its own, numbered from 1 again.
    logFlaggingTrend()->setStatus(NxCtx::RECORDING_IN_PROGRESS);
    log({logFlaggingDip(tc_c_logFlaggingT3)});
    logFlaggingTrend()->setStatus(NxCtx::RECORDING_IDLE);
    ASSERT_TRUE(stopped(*m_writer));
    ASSERT_EQ(files().size(), 2);
    EXPECT_EQ(parse(file(1)).keys(), (QStringList{"Disturbance1", "DisturbanceDescription_RO"}));
}

// A forced end of a signalling event on two channels that opens a file: one record per
// channel, lowest index first, in a file that begins with its head.
TEST_F(NxProcessorLogFlaggingTest, ForcedSignallingEndOpensAFileWithItsHead)
{
    NxDisturbance msv;
    msv.init(NxAcquisition::DISTURBANCE_MSV1, MEASURE_PHASE_TO_NEUTRAL);
    msv.channelMask = 0x7;
    msv.channelCount = 3;
    msv.threshold = 5.0f;
    msv.duration = Nx::NxTimeSpec(300u, 0u);
    msv.state = 1;
    // Channel 2 is in the mask but its voice is not started here, so it gets no record. Channel 1
    // starts at T0 and channel 3 at T0 + 2 s; the file takes its name from channel 1.
    for (int k : {2, 0}) {
        auto& v = msv.voices[size_t(k)];
        v.state = 1;
        v.startTime = Nx::NxTimeSpec(LOG_FLAGGING_T0 + unsigned(k), 0u);
        v.endTime = v.startTime + 300000000000LL; // the planned end
        v.resVal = 11.0f + float(k);
    }
    // No recording is set running here: the forced end opens the file by itself, and
    // askstopSystemLog asks for the close that a stopping recording brings in the tests above.
    m_writer->forceEndDisturbanceMsv(&msv);
    m_writer->askstopSystemLog();
    ASSERT_TRUE(stopped(*m_writer));

    ASSERT_EQ(files(), QStringList{"2024-03-05_14h07m09+00h00.class"});
    const QByteArray text = file();
    EXPECT_TRUE(text.startsWith("{\n    \"DisturbanceDescription_RO\"")) << text.left(60).constData();
    const QJsonObject doc = parse(text);
    ASSERT_EQ(doc.keys(), (QStringList{"Disturbance1", "Disturbance2", "DisturbanceDescription_RO"}));
    struct Expected {
        char const* record;
        char const* channel;
        char const* start;
        double resVal;
    };
    for (Expected const& e : {Expected{"Disturbance1", "Channel1", "2024-03-05_14h07m09s000000000+00h00", 11.0},
                              Expected{"Disturbance2", "Channel3", "2024-03-05_14h07m11s000000000+00h00", 13.0}}) {
        const QJsonObject r = doc.value(e.record).toObject();
        EXPECT_EQ(r.keys(), (QStringList{e.channel, "Duration", "ForceEnd", "MeasureType", "NominalValue", "ResVal",
                                         "StartTime", "Threshold", "Type"}))
            << e.record;
        EXPECT_TRUE(r.value("ForceEnd").toObject().value("Value").toBool());
        // The duration is written in 8 bits: 300 s - 256 = 44.
        EXPECT_EQ(r.value("Duration").toObject().value("Value").toInt(), 44);
        EXPECT_EQ(r.value("StartTime").toObject().value("Value").toString(), e.start);
        EXPECT_EQ(r.value("ResVal").toObject().value("Value").toDouble(), e.resVal);
        const QJsonObject channel = r.value(e.channel).toObject();
        // The planned end, start + 300 s, was set in the voice, yet a forced end writes no end
        // time.
        EXPECT_FALSE(channel.contains("EndTime"));
        EXPECT_TRUE(channel.value("ForceEnd").toObject().value("Value").toBool());
    }
}

TEST_F(NxProcessorLogFlaggingTest, AFailedWriteClosesTheFileInOrderAndIsReportedOnce)
{
    logFlaggingTrend()->setStatus(NxCtx::RECORDING_IN_PROGRESS);
    spyWrites();
    log({logFlaggingDip(tc_c_logFlaggingT1)});
    // The open is answered later; the wait for RUNNING makes sure that the timer call below finds
    // an open file to write to.
    ASSERT_TRUE(waitFor([&] { return m_writer->getStatusSystemLog() == NxSystemLog::STATUS_RUNNING; }));
    m_writer->slotTimerWrite();
    ASSERT_TRUE(written(1));

    // Room for the closing text only.
    NxSim::Media::setFreeLimit(NxFileSystem::SD_CARD, 100);
    log({logFlaggingDip(tc_c_logFlaggingT2)});
    m_writer->slotTimerWrite();
    ASSERT_TRUE(stopped(*m_writer));
    // Delivers the reports still queued for m_errors, so that a second one would be seen too.
    QCoreApplication::sendPostedEvents(&m_errors);
    EXPECT_EQ(m_errors.codes, QList<int>{-4});
    // What was written before the failure is still one document.
    EXPECT_EQ(parse(file()).keys(), (QStringList{"Disturbance1", "DisturbanceDescription_RO"}));

    NxSim::Media::setFreeLimit(NxFileSystem::SD_CARD, -1);
    // The limit is gone and the recording still runs, but after the failure the event opens no
    // second file and brings no second report.
    log({logFlaggingDip(tc_c_logFlaggingT3)});
    logFlaggingTrend()->setStatus(NxCtx::RECORDING_IDLE);
    QCoreApplication::sendPostedEvents(&m_errors);
    EXPECT_EQ(m_errors.codes, QList<int>{-4});
    EXPECT_EQ(files().size(), 1);
}

TEST_F(NxProcessorLogFlaggingTest, AFailedOpenTakesTheErrorPath)
{
    NxSim::Media::setFreeLimit(NxFileSystem::SD_CARD, 50); // no room for the open's 100 bytes
    logFlaggingTrend()->setStatus(NxCtx::RECORDING_IN_PROGRESS);
    log({logFlaggingDip(tc_c_logFlaggingT1)});
    // STOPPED alone would not do: it is also the status before the open, so the wait asks for the
    // error flag as well.
    ASSERT_TRUE(waitFor(
        [&] { return m_writer->errorFlag() && m_writer->getStatusSystemLog() == NxSystemLog::STATUS_STOPPED; }));
    QCoreApplication::sendPostedEvents(&m_errors);
    EXPECT_EQ(m_errors.codes, QList<int>{-3});
    EXPECT_TRUE(files().isEmpty());
    NxSim::Media::setFreeLimit(NxFileSystem::SD_CARD, -1);
}

// The deviation of a forced rapid voltage change is the largest distance from the mean
// before the change to an extreme of its window.
TEST_F(NxProcessorLogFlaggingTest, ForcedRapidChangeTakesItsDeviationFromTheWindows)
{
    NxAcquisition::NxDisturbanceRvc inProgress;
    inProgress.channelMask = 0x7;
    inProgress.channelCount = 3;
    // Channel 1: 230 - 221 = 9 against 231 - 230 = 1, so 9. Channel 2: 230 - 229 = 1 against 246 -
    // 230 = 16, so 16. Channel 3 does not move and takes no part in the event.
    const float extremes[3][3] = {{230, 221, 231}, {230, 229, 246}, {230, 230, 230}}; // start mean, min, max
    for (int k = 0; k < 3; ++k) {
        inProgress.windows[size_t(k)].startMean = extremes[k][0];
        inProgress.windows[size_t(k)].min = extremes[k][1];
        inProgress.windows[size_t(k)].max = extremes[k][2];
    }
    NxDisturbance rvc;
    rvc.init(NxAcquisition::DISTURBANCE_RVC, MEASURE_PHASE_TO_NEUTRAL);
    rvc.channelMask = 0x7;
    rvc.channelCount = 3;
    rvc.state = 1;
    rvc.startTime = tc_c_logFlaggingT1;
    rvc.endTime = Nx::ERROR_TIME;
    // A value already in the event must not survive: the record has 16, the larger of the two
    // channels' deviations.
    rvc.duMax = 99;
    for (int k : {0, 1}) {
        rvc.voices[size_t(k)].state = 1;
        rvc.voices[size_t(k)].startTime = tc_c_logFlaggingT1;
    }
    m_writer->forceEndDisturbanceRvc(&rvc, &inProgress);
    m_writer->askstopSystemLog();
    ASSERT_TRUE(stopped(*m_writer));

    const QJsonObject r = parse(file()).value("Disturbance1").toObject();
    EXPECT_EQ(r.value("Rvc").toObject().keys(), QStringList{"DUmax"});
    EXPECT_EQ(r.value("Rvc").toObject().value("DUmax").toObject().value("Value").toDouble(), 16.0);
    EXPECT_EQ(
        r.value("Channel1").toObject().value("Rvc").toObject().value("DUmax").toObject().value("Value").toDouble(),
        9.0);
    EXPECT_EQ(
        r.value("Channel2").toObject().value("Rvc").toObject().value("DUmax").toObject().value("Value").toDouble(),
        16.0);
    EXPECT_FALSE(r.contains("Channel3"));
    EXPECT_FALSE(r.contains("EndTime"));
}

// An event that ends while the previous recording's file closes, the next recording
// already running: it is the first record of the next file, before or after the close is
// answered, and both files are whole documents.
TEST_F(NxProcessorLogFlaggingTest, EventEndedWhileTheFileClosesOpensTheNextFile)
{
    enum Order { EventBeforeTheCloseEnds, CloseEndsBeforeTheEvent };
    for (Order order : {EventBeforeTheCloseEnds, CloseEndsBeforeTheEvent}) {
        SCOPED_TRACE(int(order));
        // Both passes use the same times and so the same file names; with the first pass's files
        // left in place, the wait for two files would end too early.
        QDir(folder()).removeRecursively();
        // Holds back the answer to CLOSE_WRITE until release(), which keeps the writer between the
        // two files for as long as the test needs.
        NxTest::CompletionHold hold(NxWriterReaderStorage::CLOSE_WRITE);
        hold.watch(m_writer->storageWriter());
        logFlaggingTrend()->setStatus(NxCtx::RECORDING_IN_PROGRESS);
        log({logFlaggingDip(tc_c_logFlaggingT1)});
        logFlaggingTrend()->setStatus(NxCtx::RECORDING_IDLE);
        ASSERT_TRUE(waitFor([&] { return hold.held() == 1; }));
        // The next recording has to run before the event of either order comes, or the event would
        // be dropped.
        logFlaggingAlarm()->setStatus(NxCtx::RECORDING_IN_PROGRESS);
        // Here the event comes while the close is still unanswered, so the writer has to keep it
        // for the next file and not add it to the closing one.
        if (order == EventBeforeTheCloseEnds) {
            log({logFlaggingDip(tc_c_logFlaggingT2, 1)});
            hold.release();
        } else {
            hold.release();
            ASSERT_TRUE(stopped(*m_writer));
            log({logFlaggingDip(tc_c_logFlaggingT2, 1)});
        }
        ASSERT_TRUE(waitFor([&] { return files().size() == 2; }));
        log({logFlaggingDip(tc_c_logFlaggingT3, 2)});
        logFlaggingAlarm()->setStatus(NxCtx::RECORDING_IDLE);
        ASSERT_TRUE(waitFor(
            [&] { return m_writer->getStatusSystemLog() == NxSystemLog::STATUS_STOPPED && file(1).endsWith("}\n"); }));
        ASSERT_EQ(files(), (QStringList{"2024-03-05_14h07m09+00h00.class", "2024-03-05_14h07m14+00h00.class"}));
        EXPECT_EQ(parse(file(0)).keys(), (QStringList{"Disturbance1", "DisturbanceDescription_RO"}));
        const QJsonObject next = parse(file(1));
        EXPECT_EQ(next.keys(), (QStringList{"Disturbance1", "Disturbance2", "DisturbanceDescription_RO"}));
        EXPECT_TRUE(next.value("Disturbance1").toObject().contains("Channel2"));
        EXPECT_TRUE(next.value("Disturbance2").toObject().contains("Channel3"));
    }
    EXPECT_TRUE(m_errors.codes.isEmpty());
}
