/*
 * Exercises the RMS and waveform writers without a processor, the tests taking the processor's
 * part. A test announces a trigger with startInrush(), passes frames through process(), moves the
 * clock on with endFrame1B() and gives the end with stopInrush(), or breaks off with stop(). Files
 * are written asynchronously, so a test waits for the closeSync signal before it reads a file
 * back. Header positions, sizes and CRCs are compared with values worked out from a synthetic 50
 * Hz time grid, in which a frame is 200 ms, 20 half-cycle slots or 5120 samples.
 */
#include "../../WriterReaderStorage/nxstoragetestfixture.h"
#include "nxinrushtestsupport.h"

#include "Acquisition/Inrush/nxwriterinrushrms.h"
#include "Acquisition/Inrush/nxwriterinrushwaveform.h"
#include "Acquisition/nxprocessorsrcbase.h"
#include "Configuration/Sections/nxconfproginrush.h"
#include "Configuration/nxconfiguration.h"
#include "tools/Crc/nxcrc32.h"
#include "tools/JsonBinary/nxheaderinrushbinaryfile.h"

#include <QDir>
#include <QPointer>
#include <QSignalSpy>

#include <gtest/gtest.h>

#include <cmath>
#include <cstdlib>
#include <vector>

namespace NxWriterInrushTestCases {

using namespace NxAcquisition;
using namespace NxInrushTest;
using Header = NxTools::NxBinaryFiles::NxHeaderInrushBinaryFile;

class WriterInrushRoot : public NxProcessorSrcBase {};

class WriterInrushTest : public NxTest::StorageTest {
protected:
    void SetUp() override
    {
        StorageTest::SetUp();
        qRegisterMetaType<NxConf::NxCurrentFilter>("NxConf::NxCurrentFilter");
        m_folder = sd("capture/");
        ASSERT_TRUE(QDir().mkpath(m_folder + "0001"));
        ASSERT_TRUE(QDir().mkpath(m_folder + "0002"));
    }
    void TearDown() override
    {
        // QPointer turns null when its object is destroyed, so a writer that is already gone is
        // not deleted twice. The others must go before the storage is torn down.
        for (auto const& w : m_writers)
            delete w.data();
        QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
        StorageTest::TearDown();
    }
    NxWriterInrushRMS* rms()
    {
        auto* w = new NxWriterInrushRMS(&m_root, &m_programmed, NxConf::DISTRIBUTION_3P_4W, NxConf::NOMINAL_FREQ_50HZ);
        m_writers.push_back(w);
        return w;
    }
    // Records phase 1, so it takes the FRAME_0A sample frames built by inrushTestSamples().
    NxWriterInrushWaveForm* wave()
    {
        auto* w = new NxWriterInrushWaveForm(&m_root, &m_programmed, NxConf::CHANNEL_L1, NxConf::DISTRIBUTION_3P_4W,
                                             NxConf::NOMINAL_FREQ_50HZ);
        m_writers.push_back(w);
        return w;
    }
    NxFrameRaw::NxFrameRaw1b& halfCycles(int n)
    {
        // Kept until the test ends: the writers get the frame with nofree, and some tests compare
        // the file with the frame itself. The returned reference survives growth of the vector
        // because the frame sits behind a unique_ptr.
        m_halfCycles.push_back(inrushTestHalfCycles(n));
        return *m_halfCycles.back();
    }
    // Frame n into the writer, then the processor's clock at the end of its last half-cycle.
    void feed(NxWriterInrush& w, int n)
    {
        NxFrame f = inrushTestFrame(halfCycles(n));
        w.process(f);
        // 20 x 10 ms puts the clock on the frame's end, the stamp of slot 19.
        w.endFrame1B(inrushTestTime(inrushTestFrameStart(n) + 20 * INRUSH_TEST_HALF_CYCLE_NS));
    }
    void feedSamples(NxWriterInrush& w, int n)
    {
        m_samples.push_back(inrushTestSamples(n));
        NxFrame f(NxFrameRaw::FRAME_0A, m_samples.back().get(), &NxFrame::nofree);
        w.process(f);
        w.endFrame1B(inrushTestTime(inrushTestFrameStart(n) + 20 * INRUSH_TEST_HALF_CYCLE_NS));
    }
    // A slot is stamped with its end: slot(3, 15) is 600 + 160 = 760 ms after T0, and slot 19
    // carries the start time of the next frame.
    static Nx::NxTimeSpec slot(int n, int i)
    {
        return inrushTestTime(inrushTestFrameStart(n) + (i + 1) * INRUSH_TEST_HALF_CYCLE_NS);
    }
    static Header header(QByteArray const& bytes)
    {
        Header h;
        // EXPECT and not ASSERT, which cannot be used in a function that returns a value.
        EXPECT_TRUE(h.fromArray(bytes.constData(), bytes.size()));
        return h;
    }
    // A closed capture file: its size, payload count, CRCs and position order agree.
    static Header checkedFile(QString const& path, unsigned recordSize)
    {
        const QByteArray bytes = readAll(path);
        EXPECT_GE(bytes.size(), Header::SIZE) << path.toStdString();
        Header h = header(bytes);
        EXPECT_EQ(h.getPayloadSize(), recordSize);
        EXPECT_EQ(uint64_t(bytes.size()), Header::SIZE + uint64_t(h.getPayloadNumber()) * recordSize);
        EXPECT_EQ(h.Crc32Payload,
                  NxTools::NxCrc::NxCrc32::calculate(bytes.constData() + Header::SIZE, bytes.size() - Header::SIZE, 0));
        Header copy = h;
        EXPECT_EQ(copy.computeCrc(), h.Crc32Header);
        EXPECT_LE(h.PayloadStart, h.PayloadTrigger);
        EXPECT_LE(h.PayloadTrigger, h.PayloadStop);
        EXPECT_LT(h.PayloadStop, int32_t(h.getPayloadNumber()));
        return h;
    }
    bool closed(QSignalSpy& spy, int count)
    {
        return waitFor([&] { return spy.count() >= count; });
    }

    WriterInrushRoot m_root;
    NxConf::NxConfProgInrush m_programmed;
    QString m_folder;
    std::vector<QPointer<NxWriterInrush>> m_writers;
    std::vector<std::unique_ptr<NxFrameRaw::NxFrameRaw1b>> m_halfCycles;
    std::vector<std::unique_ptr<NxFrameRaw::NxFrameRaw0A>> m_samples;
};

TEST_F(WriterInrushTest, RmsCaptureFileHoldsTheWindowPositionsAndCrcs)
{
    NxWriterInrushRMS* w = rms();
    QSignalSpy closes(w, &NxWriterReaderStorage::NxWriter::closeSync);
    // Frames fed before the trigger is known. The window turns out to start in frame 3, so none of
    // these three may reach the file.
    for (int n = 0; n < 3; ++n)
        feed(*w, n);
    // The window opens 100 ms before 760 ms, at 660 ms, which is slot 5 of frame 3; records 0 to 2
    // are therefore frames 3 to 5.
    w->startInrush(slot(3, 15), m_folder + "0001/", NxConf::CURRENT_FILTER_A1, 15);
    feed(*w, 3);
    feed(*w, 4);
    // The end is announced ahead of frame 5, which holds it; frame 6 then takes the clock past the
    // end.
    w->stopInrush(slot(3, 15), slot(5, 4), 4);
    feed(*w, 5);
    feed(*w, 6);
    ASSERT_TRUE(closed(closes, 1));
    EXPECT_EQ(closes.first().first().toString(), m_folder + "0001/RMS.icd");

    const QByteArray bytes = readAll(m_folder + "0001/RMS.icd");
    const Header h = checkedFile(m_folder + "0001/RMS.icd", 5644);
    EXPECT_EQ(h.getMagicNumber(), 0x6463692Eu) << "\".icd\"";
    EXPECT_EQ(h.getPayloadNumber(), 3u);
    EXPECT_EQ(h.PayloadStart, 0);
    EXPECT_EQ(h.IndexStart, 5) << "100 ms before slot 15";
    EXPECT_EQ(h.PayloadTrigger, 0);
    EXPECT_EQ(h.IndexTrigger, 15) << "the trigger on slot 15's stamp";
    EXPECT_EQ(h.PayloadStop, 2);
    EXPECT_EQ(h.IndexStop, 4);
    EXPECT_EQ(h.TriggerChannel, 1);
    // Records are bytes 8 to 5651 of the frames 3, 4, 5.
    for (int r = 0; r < 3; ++r)
        EXPECT_EQ(std::memcmp(bytes.constData() + Header::SIZE + r * 5644,
                              reinterpret_cast<char const*>(m_halfCycles[size_t(3 + r)].get()) + 8, 5644),
                  0)
            << r;
}

TEST_F(WriterInrushTest, TriggerInTheFirstHundredMillisecondsTakesThePreTriggerFromTheFrameBefore)
{
    NxWriterInrushRMS* w = rms();
    QSignalSpy closes(w, &NxWriterReaderStorage::NxWriter::closeSync);
    // Frame 0 is fed before the trigger is announced. The window start, 240 - 100 = 140 ms, lies
    // in it, so the writer has to hold on to past frames for a capture yet to come.
    feed(*w, 0);
    w->startInrush(slot(1, 3), m_folder + "0001/", NxConf::CURRENT_FILTER_A2, 3);
    feed(*w, 1);
    w->stopInrush(slot(1, 3), slot(1, 12), 12);
    feed(*w, 2);
    ASSERT_TRUE(closed(closes, 1));
    const Header h = checkedFile(m_folder + "0001/RMS.icd", 5644);
    EXPECT_EQ(h.PayloadStart, 0);
    EXPECT_EQ(h.IndexStart, 13) << "100 ms before slot 3 of frame 1: slot 13 of frame 0";
    EXPECT_EQ(h.PayloadTrigger, 1);
    EXPECT_EQ(h.IndexTrigger, 3);
    EXPECT_EQ(h.PayloadStop, 1);
    EXPECT_EQ(h.IndexStop, 12);
    EXPECT_EQ(h.TriggerChannel, 2);
}

// The stamp a reader finds at a position of a closed capture file.
static Nx::NxTimeSpec stampAt(QByteArray const& file, unsigned recordSize, unsigned stampOffset, int payload, int index)
{
    // Copied out with memcpy, as a stamp in the byte array need not be aligned. A stamp takes 8
    // bytes, and the 64-bit product keeps the offset of late records from overflowing.
    Nx::NxTimeSpec t;
    std::memcpy(&t, file.constData() + Header::SIZE + qint64(payload) * recordSize + stampOffset + 8u * unsigned(index),
                sizeof t);
    return t;
}

// Triggers at every half-cycle of a frame, the frame's boundary among them, on each phase:
// the trigger lies at its own position and the window holds the whole 100 ms before it.
TEST_F(WriterInrushTest, EveryTriggerPositionKeepsItsTriggerAndWholePreTrigger)
{
    // RMS records are the frame from byte 8 on: the phases' stamps lie 8 bytes earlier.
    const unsigned stamps[3] = {3540 - 8, 3732 - 8, 3924 - 8};
    int capture = 0;
    for (int phase = 1; phase <= 3; ++phase) {
        // Frame 1's slots 0..19, then frame 2's first two (the boundary and the half-cycle after).
        for (int position = 0; position < 22; ++position, ++capture) {
            // Positions 0 to 19 are the slots of frame 1; 20 and 21 become slots 0 and 1 of frame
            // 2.
            const int n = 1 + position / 20;
            const int i = position % 20;
            const QString folder = m_folder + QString::number(capture) + "/";
            ASSERT_TRUE(QDir().mkpath(folder));
            // New writers for each position, 66 captures in all, so no history is carried over
            // from one to the next.
            NxWriterInrushRMS* w = rms();
            NxWriterInrushWaveForm* v = wave();
            QSignalSpy closes(w, &NxWriterReaderStorage::NxWriter::closeSync);
            QSignalSpy waveCloses(v, &NxWriterReaderStorage::NxWriter::closeSync);
            const auto channel = NxConf::NxCurrentFilter(NxConf::CurrentFilter(phase));
            for (int f = 0; f < 4; ++f) {
                // The trigger is announced just before the frame that holds it; the frames before
                // n have already passed through and form the pre-trigger history.
                if (f == n) {
                    w->startInrush(slot(n, i), folder, channel, uint32_t(i));
                    v->startInrush(slot(n, i), folder, channel, uint32_t(i));
                }
                feed(*w, f);
                feedSamples(*v, f);
            }
            // Frame 3 has been fed by now, so the end lies in a frame the writers have already
            // seen, and frame 4 moves the clock past it.
            w->stopInrush(slot(n, i), slot(3, 5), 5);
            v->stopInrush(slot(n, i), slot(3, 5), 5);
            feed(*w, 4);
            feedSamples(*v, 4);
            ASSERT_TRUE(closed(closes, 1)) << capture;
            ASSERT_TRUE(closed(waveCloses, 1)) << capture;

            const QByteArray file = readAll(folder + "RMS.icd");
            const Header h = checkedFile(folder + "RMS.icd", 5644);
            SCOPED_TRACE(testing::Message() << "phase " << phase << " frame " << n << " slot " << i);
            // Checked before stampAt() uses the index, which could otherwise read outside the 20
            // slots.
            ASSERT_GE(h.IndexTrigger, 0);
            ASSERT_LT(h.IndexTrigger, 20);
            EXPECT_EQ(stampAt(file, 5644, stamps[phase - 1], h.PayloadTrigger, h.IndexTrigger), slot(n, i));
            EXPECT_EQ(stampAt(file, 5644, stamps[phase - 1], h.PayloadStart, h.IndexStart),
                      inrushTestTime(Nx::NxTimeSpec(slot(n, i)).toNanoSeconds() - 100000000LL));

            // The waveform: slot i's stamp is the time of sample 256 (i + 1) of frame n (each
            // block stamped with its sample 511), so the trigger lies on that very sample and
            // the window starts on the sample 100 ms (2560 samples) before it.
            const Header hw = checkedFile(folder + "L1.icw", 74208);
            // For frame 1, slot 0: sample 5120 + 256 = 5376 and window start 2816, so record 0 is
            // frame 0, the start index is 2816 and the trigger lies in record 1 at 256. Slot 19
            // gives sample 10240, which is already index 0 of frame 2.
            const long long triggerSample = 5120LL * n + 256LL * (i + 1);
            const long long startSample = triggerSample - 2560;
            const int record0 = int(startSample / 5120);
            EXPECT_EQ(hw.PayloadStart, 0);
            EXPECT_EQ(hw.IndexStart, startSample % 5120);
            EXPECT_EQ(hw.PayloadTrigger, triggerSample / 5120 - record0);
            EXPECT_EQ(hw.IndexTrigger, triggerSample % 5120);
            const long long trigger = inrushTestSampleTime(record0 + hw.PayloadTrigger, hw.IndexTrigger);
            // Half a sample is 19,531 ns; further off, a neighbouring sample would be nearer.
            EXPECT_LE(std::abs(trigger - Nx::NxTimeSpec(slot(n, i)).toNanoSeconds()), INRUSH_TEST_SAMPLE_NS / 2);
            const long long start = inrushTestSampleTime(record0, hw.IndexStart);
            EXPECT_LE(std::abs(start - (trigger - 100000000LL)), INRUSH_TEST_SAMPLE_NS / 2);
        }
    }
}

TEST_F(WriterInrushTest, SecondCaptureWaitsForTheFirstFileToClose)
{
    NxWriterInrushRMS* w = rms();
    QSignalSpy opens(w, &NxWriterReaderStorage::NxWriter::openSync);
    QSignalSpy closes(w, &NxWriterReaderStorage::NxWriter::closeSync);
    feed(*w, 0);
    // This window runs from 260 ms, slot 5 of frame 1, to slot 2 of frame 2: two records.
    w->startInrush(slot(1, 15), m_folder + "0001/", NxConf::CURRENT_FILTER_A1, 15);
    feed(*w, 1);
    w->stopInrush(slot(1, 15), slot(2, 2), 2);
    // Announced before the first file is even open on the medium.
    w->startInrush(slot(2, 10), m_folder + "0002/", NxConf::CURRENT_FILTER_A3, 10);
    // The second window opens inside frame 2 as well, so that frame goes into both files, as
    // record 1 of the first and record 0 of the second.
    feed(*w, 2);
    feed(*w, 3);
    w->stopInrush(slot(2, 10), slot(4, 0), 0);
    feed(*w, 4);
    feed(*w, 5);
    ASSERT_TRUE(closed(closes, 2));
    ASSERT_EQ(opens.count(), 2);
    EXPECT_EQ(closes.at(0).first().toString(), m_folder + "0001/RMS.icd");
    EXPECT_EQ(closes.at(1).first().toString(), m_folder + "0002/RMS.icd");

    const Header first = checkedFile(m_folder + "0001/RMS.icd", 5644);
    EXPECT_EQ(first.getPayloadNumber(), 2u);
    EXPECT_EQ(first.PayloadStop, 1);
    const QByteArray second = readAll(m_folder + "0002/RMS.icd");
    const Header h = checkedFile(m_folder + "0002/RMS.icd", 5644);
    EXPECT_EQ(h.TriggerChannel, 3);
    EXPECT_EQ(h.IndexStart, 0) << "window start 100 ms before slot 10, clamped to the frame";
    EXPECT_EQ(h.IndexTrigger, 10);
    EXPECT_EQ(h.PayloadStop, 2);
    EXPECT_EQ(h.IndexStop, 0);
    // Its records start with the frame holding its trigger, kept while the first file closed.
    ASSERT_GE(second.size(), Header::SIZE + 5644);
    EXPECT_EQ(
        std::memcmp(second.constData() + Header::SIZE, reinterpret_cast<char const*>(m_halfCycles[2].get()) + 8, 5644),
        0);
}

TEST_F(WriterInrushTest, StopDuringACaptureEndsTheFileOnTheLastRecord)
{
    NxWriterInrushRMS* r = rms();
    NxWriterInrushWaveForm* v = wave();
    QSignalSpy rmsCloses(r, &NxWriterReaderStorage::NxWriter::closeSync);
    QSignalSpy waveCloses(v, &NxWriterReaderStorage::NxWriter::closeSync);
    QSignalSpy finished(r, &NxWriterReaderStorage::NxWriter::finished);
    // Both writers are told of the trigger before any frame, so frame 0 is seen and still left
    // out: the window starts at 260 ms in frame 1, which makes frames 1 to 3 the records 0 to 2.
    for (NxWriterInrush* w : std::initializer_list<NxWriterInrush*>{r, v})
        w->startInrush(slot(1, 15), m_folder + "0001/", NxConf::CURRENT_FILTER_A1, 15);
    for (int n = 0; n < 4; ++n) {
        feed(*r, n);
        feedSamples(*v, n);
    }
    // No stopInrush() came, so the end falls on the last slot, 19, and the last sample, 5119, of
    // the last record.
    r->stop(true);
    v->stop(true);
    ASSERT_TRUE(closed(rmsCloses, 1));
    ASSERT_TRUE(closed(waveCloses, 1));
    const Header h = checkedFile(m_folder + "0001/RMS.icd", 5644);
    EXPECT_EQ(h.getPayloadNumber(), 3u);
    EXPECT_EQ(h.PayloadStop, 2);
    EXPECT_EQ(h.IndexStop, 19);
    const Header hw = checkedFile(m_folder + "0001/L1.icw", 74208);
    EXPECT_EQ(hw.getMagicNumber(), 0x7763692Eu) << "\".icw\"";
    EXPECT_EQ(hw.getPayloadNumber(), 3u);
    EXPECT_EQ(hw.PayloadStop, 2);
    EXPECT_EQ(hw.IndexStop, 5119);
    EXPECT_EQ(hw.IndexTrigger, 8 * 512) << "slot 15's stamp, 160 ms into the frame: sample 4096";
    EXPECT_TRUE(waitFor([&] { return finished.count() == 1; }));
}

TEST_F(WriterInrushTest, FewerConfirmedThanAppendedRecordsStopOnTheLastConfirmedOne)
{
    NxWriterInrushRMS* w = rms();
    QSignalSpy writes(w, &NxWriterReaderStorage::NxWriter::writeSync);
    QSignalSpy closes(w, &NxWriterReaderStorage::NxWriter::closeSync);
    QSignalSpy errors(w, &NxWriterReaderStorage::NxWriter::errorWriter);
    // The window starts at 100 ms, slot 9 of frame 0, so all seven frames fed below become
    // records.
    w->startInrush(slot(0, 19), m_folder + "0001/", NxConf::CURRENT_FILTER_A1, 19);
    for (int n = 0; n < 7; ++n)
        feed(*w, n);
    // The header and the first container of five records are on the medium; two records
    // wait in the next container, which a stop without flushing leaves out.
    ASSERT_TRUE(waitFor([&] { return writes.count() >= 2; }));
    w->stop(false);
    ASSERT_TRUE(closed(closes, 1));
    const Header h = checkedFile(m_folder + "0001/RMS.icd", 5644);
    // Only records confirmed on the medium count: five of the seven, so the stop moves to record 4
    // and its last slot.
    EXPECT_EQ(h.getPayloadNumber(), 5u);
    EXPECT_EQ(h.PayloadStop, 4);
    EXPECT_EQ(h.IndexStop, 19);
    EXPECT_EQ(errors.count(), 0);
}

TEST_F(WriterInrushTest, NoFreeContainerStopsTheWriterWithAWriteError)
{
    NxWriterInrushRMS* w = rms();
    QSignalSpy errors(w, &NxWriterReaderStorage::NxWriter::errorWriter);
    QSignalSpy closes(w, &NxWriterReaderStorage::NxWriter::closeSync);
    {
        // While the storage manager is held the writer gets no containers back and runs out of
        // them. The hold ends with the block, so the wait for the close has to stay outside it.
        auto hold = holdManager();
        w->startInrush(slot(0, 19), m_folder + "0001/", NxConf::CURRENT_FILTER_A1, 19);
        // The loop ends with the first error; with 50 records taken, as checked below, 52 frames
        // are enough to reach it.
        for (int n = 0; n < 52 && errors.isEmpty(); ++n)
            feed(*w, n);
        ASSERT_EQ(errors.count(), 1);
        EXPECT_EQ(errors.first().at(1).value<NxWriterReaderStorage::NxStorageMsgValue>(), NxWriterReaderStorage::WRITE);
        EXPECT_EQ(errors.first().at(0).toString(), m_folder + "0001/RMS.icd");
    }
    ASSERT_TRUE(closed(closes, 1));
    const Header h = checkedFile(m_folder + "0001/RMS.icd", 5644);
    EXPECT_EQ(h.getPayloadNumber(), 50u) << "every appended record reached the medium";
}

TEST_F(WriterInrushTest, FramesOfAnotherTypeAreRefused)
{
    NxWriterInrushWaveForm* v = wave();
    NxFrame f = inrushTestFrame(halfCycles(0));
    EXPECT_FALSE(v->process(f));
    NxWriterInrushRMS* r = rms();
    m_samples.push_back(inrushTestSamples(0));
    NxFrame s(NxFrameRaw::FRAME_0A, m_samples.back().get(), &NxFrame::nofree);
    EXPECT_FALSE(r->process(s));
    // A count of 1 shows that the refused frame was not kept: the test is its only holder.
    EXPECT_EQ(f.useCount(), 1);
    EXPECT_EQ(s.useCount(), 1);
}

TEST_F(WriterInrushTest, TimesMapToPositionsInsideTheRecord)
{
    NxWriterInrushRMS* r = rms();
    NxWriterInrushWaveForm* v = wave();
    NxFrame half = inrushTestFrame(halfCycles(2));
    for (int k = 0; k < 19; ++k)
        EXPECT_EQ(r->timeToIndex(half, NxConf::CURRENT_FILTER_A1, slot(2, k)), k);
    // The frame's start is 10 ms before the first stamp, so no slot fits and the result is -1. The
    // waveform writer instead clamps to the ends of its record, as the last checks show.
    EXPECT_EQ(r->timeToIndex(half, NxConf::CURRENT_FILTER_A1, inrushTestTime(inrushTestFrameStart(2))), -1);
    m_samples.push_back(inrushTestSamples(2));
    NxFrame samples(NxFrameRaw::FRAME_0A, m_samples.back().get(), &NxFrame::nofree);
    // Every sample's own time, and any time nearer to it than to its neighbours (by more than
    // the nanosecond the stamps are rounded to), is that sample.
    for (int k = 0; k < 5120; ++k) {
        const long long t = inrushTestSampleTime(2, k);
        // Half a step is 19,531.25 ns; 19,530 ns stays just on this side of the midpoint.
        for (long long d : {-19530LL, 0LL, 19530LL})
            ASSERT_EQ(v->timeToIndex(samples, inrushTestTime(t + d)), k) << k << " " << d;
    }
    // The ninth block is the last with a successor in the record: its next sample is 4608, where a
    // tenth would ask for 5120, one past the end.
    for (int i = 0; i < 9; ++i) {
        const Nx::NxTimeSpec stamp = m_samples.back()->LxUtcSamples[i];
        EXPECT_EQ(v->timeToIndex(samples, stamp), 512 * i + 511) << "a block's stamp is its sample 511";
        EXPECT_EQ(v->timeToIndex(samples, stamp + 39063LL), 512 * (i + 1)) << i;
    }
    // Outside the record: its first and its last sample.
    EXPECT_EQ(v->timeToIndex(samples, inrushTestTime(inrushTestSampleTime(2, -3))), 0);
    EXPECT_EQ(v->timeToIndex(samples, inrushTestTime(inrushTestSampleTime(2, 5125))), 5119);
}

// At 60 Hz (12 blocks of 32,552.083 ns steps, kept as 32,552) every sample's time maps to it.
TEST_F(WriterInrushTest, SixtyHertzTimesMapToTheirNearestSample)
{
    auto* v = new NxWriterInrushWaveForm(&m_root, &m_programmed, NxConf::CHANNEL_L1, NxConf::DISTRIBUTION_3P_4W,
                                         NxConf::NOMINAL_FREQ_60HZ);
    m_writers.push_back(v);
    const long long start = inrushTestFrameStart(3);
    // Kept unrounded, as the true sample times follow it. Going back 511 rounded steps from a
    // block's stamp errs by about 43 ns, far below half a step.
    const double step = 1e9 / 60.0 / 512.0;
    auto raw = std::make_unique<NxFrameRaw::NxFrameRaw0A>();
    for (unsigned b = 0; b < NxFrameRaw::NxFrameSample::CYCLES; ++b) {
        raw->LxUtcSamples[b] = inrushTestTime(start + std::llround((512.0 * b + 511) * step));
        raw->LxUtcStepSamples[b] = inrushTestTime(std::llround(step));
    }
    // The frame does not own raw, which therefore has to live until the last timeToIndex() call.
    NxFrame samples(NxFrameRaw::FRAME_0A, raw.get(), &NxFrame::nofree);
    // 12 x 512 = 6144 samples, again 200 ms.
    for (int k = 0; k < 6144; ++k) {
        const double t = double(start) + k * step;
        // 0.49 leaves about 325 ns to the midpoint. Near 1.7e18 a double moves in steps of 256 ns,
        // so a factor much closer to 0.5 could round over to the next sample.
        for (double d : {-0.49, 0.0, 0.49})
            ASSERT_EQ(v->timeToIndex(samples, inrushTestTime(std::llround(t + d * step))), k) << k << " " << d;
    }
}

} // namespace NxWriterInrushTestCases
