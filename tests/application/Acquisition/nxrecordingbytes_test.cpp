// The bytes of recorded capture and trend files are pinned: faster write paths must leave
// every file as the readers and the golden files know it.
#include "../WriterReaderStorage/nxstoragetestfixture.h"
#include "Inrush/nxinrushtestsupport.h"
#include "Transient/nxtransienttestframes.h"

#include "Acquisition/Inrush/nxwriterinrushrms.h"
#include "Acquisition/Inrush/nxwriterinrushwaveform.h"
#include "Acquisition/Transient/nxwritertransient.h"
#include "Acquisition/Trend/nxwritertrend.h"
#include "Configuration/Sections/nxconfproginrush.h"
#include "Configuration/Sections/nxconftrend.h"
#include "tools/JsonBinary/nxheaderinrushbinaryfile.h"

#include <QCryptographicHash>
#include <QDir>
#include <QDirIterator>
#include <QPointer>
#include <QSignalSpy>

#include <gtest/gtest.h>

#include <cstdlib>
#include <cstring>
#include <map>
#include <memory>
#include <string>
#include <vector>

namespace NxRecordingBytesTestCases {

using namespace NxAcquisition;

// Pins the files on disk by digest: a test feeds a writer fixed frames, waits until it is done,
// then compares the digests of the whole folder with a table. Inputs must stay deterministic,
// times included, or the digests change from run to run.
class RecordingBytesTest : public NxTest::StorageTest {
protected:
    // SHA-256 of every file below `folder`, by path relative to it.
    static std::map<std::string, std::string> hashes(QString const& folder)
    {
        // The map sorts by path, so the order in which the directory iterator returns files has no
        // effect. A missing or an extra file makes the maps differ just as changed bytes do.
        std::map<std::string, std::string> out;
        QDirIterator it(folder, QDir::Files, QDirIterator::Subdirectories);
        while (it.hasNext()) {
            const QString path = it.next();
            const QByteArray digest = QCryptographicHash::hash(readAll(path), QCryptographicHash::Sha256).toHex();
            out[QDir(folder).relativeFilePath(path).toStdString()] = digest.toStdString();
        }
        return out;
    }
    static std::string listed(std::map<std::string, std::string> const& h)
    {
        // Prints the digests in the syntax of the expected tables, so the message of a failed
        // comparison shows the found set in the same form.
        std::string s;
        for (auto const& e : h)
            s += "{\"" + e.first + "\", \"" + e.second + "\"},\n";
        return s;
    }
};

// Two five-wire transient captures: the measure file and four waveform files each.
TEST_F(RecordingBytesTest, TransientCaptureFilesAreUnchanged)
{
    const QString campaign = sd("6103/Transient/C/");
    ASSERT_TRUE(QDir().mkpath(campaign));
    // Shared by both writers and declared outside the loop, so it outlives them.
    NxTransientTest::CountingSource root;
    for (int c = 0; c < 2; ++c) {
        const short number = short(c + 1);
        // The writer is deleted through a deferred delete, not by this test. The QPointer turns
        // null at that moment, which is how the end of the capture is noticed.
        QPointer<NxWriterTransient> w = new NxWriterTransient(NxConf::NxNominalFreq(NxConf::NOMINAL_FREQ_50HZ),
                                                              NxConf::NxDistributionSystem(NxConf::DISTRIBUTION_3P_5W),
                                                              c, campaign, number, 1, &root, false, nullptr);
        NxFrame f13 = NxTransientTest::frame13(uint16_t(number), 1);
        ASSERT_TRUE(w->process(f13));
        for (int k = 0; k < 4; ++k) {
            // The seeds differ by channel and by capture: channel 2 of the second capture uses 13,
            // 14 and 15. Swapped channels or captures would therefore show in the digests.
            NxFrame before =
                NxTransientTest::sampleFrame(k, 9, 10 * c + k + 1, 1709647630LL * 1000000000LL + c * 7000000LL);
            NxFrame trig = NxTransientTest::sampleFrame(k, 10, 10 * c + k + 2);
            // The trigger position also varies, from 1000 for channel 0 of the first capture to
            // 1112 for channel 3 of the second. The marks are written into the frame before it is
            // handed over.
            NxTransientTest::trigger(trig, 0, number, 0, 1000 + 37 * k + c);
            NxFrame after = NxTransientTest::sampleFrame(k, 11, 10 * c + k + 3);
            NxTransientTest::setZeroCrossing(trig, 0, uint16_t(100 + k));
            // The trigger frame goes in first and the frame before it second, so the writer has to
            // put the samples in order itself; the digests depend on this order of calls being
            // handled.
            w->process(trig);
            w->process(before);
            w->process(after);
        }
        ASSERT_TRUE(waitFor([&] {
            // Qt does not run deferred deletes from a nested wait on its own, so they are sent
            // explicitly; otherwise the pointer might never turn null.
            QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
            return w.isNull();
        }));
    }
    // The two measure files share one digest although the captures are numbered 1 and 2, so their
    // bytes do not depend on the capture number. The waveform files all differ.
    const std::map<std::string, std::string> expected = {
        {"0001/L1.ctw", "8f971527615f3f4586b52d30849962081bc31ce4e71194af8897c2807585b323"},
        {"0001/L2.ctw", "3b5ceb5b807a58d3c9e12b2a5f4aa8081b832f72b0b5769b82d57e8b83dae4fb"},
        {"0001/L3.ctw", "6be4589a0d7fcf67c53a830152b6f15c490c5effed3d04f2e2ddba4f14edb36d"},
        {"0001/Measurements.ctc", "d55604dc0d98defb5dc83a7e1848c6bb2913bb5977597e435d52d8e7f62e2ea3"},
        {"0001/N.ctw", "77a20602041a71dc048bde0ce15a1032f2399b0219329fc52e04fb817ca03bfb"},
        {"0002/L1.ctw", "23b42c57b1791f61ddddeb525720581f381424a7509b42936b1a252ea0f6c972"},
        {"0002/L2.ctw", "f972a31c857e340413b95050d23c6dfb0c3b529278fb1f6822f5ea142e6b9577"},
        {"0002/L3.ctw", "c263f8f86cdfbe2e69de92530300357022b8780348a34e4e962b9a71d4abe5d0"},
        {"0002/Measurements.ctc", "d55604dc0d98defb5dc83a7e1848c6bb2913bb5977597e435d52d8e7f62e2ea3"},
        {"0002/N.ctw", "219c5ff67f5560a9f88ca6fc687e7cab2c6c344a58ac986c6b2be12b3f138048"},
    };
    const auto got = hashes(campaign);
    EXPECT_EQ(got.size(), size_t(10));
    EXPECT_EQ(got, expected) << listed(got);
}

// An RMS and a waveform inrush capture of one campaign's writers.
TEST_F(RecordingBytesTest, InrushCaptureFilesAreUnchanged)
{
    // Qt needs the type registered by name before it can carry it in a queued call.
    qRegisterMetaType<NxConf::NxCurrentFilter>("NxConf::NxCurrentFilter");
    const QString folder = sd("capture/");
    ASSERT_TRUE(QDir().mkpath(folder + "0001"));
    NxProcessorSrcBase root;
    NxConf::NxConfProgInrush programmed;
    std::unique_ptr<NxWriterInrushRMS> r =
        std::make_unique<NxWriterInrushRMS>(&root, &programmed, NxConf::DISTRIBUTION_3P_4W, NxConf::NOMINAL_FREQ_50HZ);
    std::unique_ptr<NxWriterInrushWaveForm> v = std::make_unique<NxWriterInrushWaveForm>(
        &root, &programmed, NxConf::CHANNEL_L1, NxConf::DISTRIBUTION_3P_4W, NxConf::NOMINAL_FREQ_50HZ);
    // Both spies are attached before the capture starts, so a close signal cannot be missed.
    QSignalSpy rmsCloses(r.get(), &NxWriterReaderStorage::NxWriter::closeSync);
    QSignalSpy waveCloses(v.get(), &NxWriterReaderStorage::NxWriter::closeSync);
    // The sample frame is built with nofree and does not own its data, so the test keeps the
    // buffers until the writers are gone. Holding them by unique_ptr means a growing vector does
    // not move them.
    std::vector<std::unique_ptr<NxFrameRaw::NxFrameRaw1b>> halves;
    std::vector<std::unique_ptr<NxFrameRaw::NxFrameRaw0A>> samples;
    // Time at which half-cycle i of frame n ends. Slot 15 of frame 1 is 16 half-cycles, or 160 ms,
    // after that frame's start; slot 19 falls on frameEnd.
    auto slot = [](int n, int i) {
        return NxInrushTest::inrushTestTime(NxInrushTest::inrushTestFrameStart(n) +
                                            (i + 1) * NxInrushTest::INRUSH_TEST_HALF_CYCLE_NS);
    };
    auto frameEnd = [](int n) {
        return NxInrushTest::inrushTestTime(NxInrushTest::inrushTestFrameStart(n) +
                                            20 * NxInrushTest::INRUSH_TEST_HALF_CYCLE_NS);
    };
    // Both writers get the same trigger before frame 0 arrives, although it lies in frame 1, so
    // the samples ahead of the trigger pass through them as well.
    for (NxWriterInrush* w : std::initializer_list<NxWriterInrush*>{r.get(), v.get()})
        w->startInrush(slot(1, 15), folder + "0001/", NxConf::CURRENT_FILTER_A1, 15);
    for (int n = 0; n < 8; ++n) {
        // The stop is announced before frame 6, the frame that contains it, is processed. Frame 7
        // then supplies data beyond the stop.
        if (n == 6)
            for (NxWriterInrush* w : std::initializer_list<NxWriterInrush*>{r.get(), v.get()})
                w->stopInrush(slot(1, 15), slot(6, 4), 4);
        // The level rises from 1.0 in frame 0 to 2.75 in frame 7, so a frame written in the wrong
        // place changes the digest.
        halves.push_back(NxInrushTest::inrushTestHalfCycles(n, 1.0f + 0.25f * float(n)));
        NxFrame h = NxInrushTest::inrushTestFrame(*halves.back());
        r->process(h);
        r->endFrame1B(frameEnd(n));
        samples.push_back(NxInrushTest::inrushTestSamples(n));
        NxFrame s(NxFrameRaw::FRAME_0A, samples.back().get(), &NxFrame::nofree);
        v->process(s);
        v->endFrame1B(frameEnd(n));
    }
    // Stopping before both close signals have come could cut a file short, so the test waits for
    // them first.
    ASSERT_TRUE(waitFor([&] { return rmsCloses.count() >= 1 && waveCloses.count() >= 1; }));
    r->stop(true);
    v->stop(true);
    // The waveform's positions: each block stamped with the time of its sample 511, slot 15 of
    // frame 1 (160 ms in) is its sample 4096, the window starts 2560 samples before it, and
    // slot 4 of frame 6 (50 ms in) is that frame's sample 1280.
    NxTools::NxBinaryFiles::NxHeaderInrushBinaryFile h;
    const QByteArray wave = readAll(folder + "0001/L1.icw");
    ASSERT_TRUE(h.fromArray(wave.constData(), wave.size()));
    EXPECT_EQ(h.PayloadStart, 0);
    // That is 1536, still inside payload 0, so the start and the trigger share one payload.
    EXPECT_EQ(h.IndexStart, 4096 - 2560);
    EXPECT_EQ(h.PayloadTrigger, 0);
    EXPECT_EQ(h.IndexTrigger, 4096);
    // Payload 0 holds frame 1, where the trigger is, so frame 6 becomes payload 5.
    EXPECT_EQ(h.PayloadStop, 5);
    EXPECT_EQ(h.IndexStop, 1280);
    const std::map<std::string, std::string> expected = {
        {"0001/L1.icw", "52ddea0264d42f29830e6161b31e18f7780e3af1a22ca413eea828e13dda6ed3"},
        {"0001/RMS.icd", "f1f2a10754d55b61d11d31261d95c6ed48c64bff83d4ec052d00b2b6d59cfbe5"},
    };
    const auto got = hashes(folder);
    EXPECT_EQ(got.size(), size_t(2));
    EXPECT_EQ(got, expected) << listed(got);
    // The writers go before the sample buffers. Left to scope exit, the buffers would be destroyed
    // first, being declared later.
    r.reset();
    v.reset();
    QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
}

// A minute and a half of 200 ms "Utc" trend records: a closed file, a second one cut by the stop.
TEST_F(RecordingBytesTest, TrendFilesAreUnchanged)
{
    qRegisterMetaType<uint64_t>("uint64_t");
    qRegisterMetaType<NxAcquisition::NxWriterTrend*>("NxAcquisition::NxWriterTrend*");
    NxConf::NxConfTrend conf;
    // Clears the selection over the whole range of measures, both ends included, so the outcome
    // does not rest on the configuration's defaults.
    for (int g = NxConf::GT_Hz; g <= NxConf::GT_UBINX; ++g)
        conf.setSelectedMeas(NxConf::NxGlobalType(static_cast<NxConf::GlobalType>(g)), false);
    const QString folder = sd("6103/Trend/2024-03-05_14h07m09+00h00/");
    ASSERT_TRUE(QDir().mkpath(folder));
    auto writer =
        std::make_unique<NxWriterTrend>(nullptr, &conf, NxFrameRaw::FRAME_6, NxConf::AGGREGATION_200MS, folder);
    // The unique_ptr owns the writer; with deleteLater still connected to finished, it would be
    // deleted twice.
    QObject::disconnect(writer.get(), &NxWriterReaderStorage::NxWriter::finished, writer.get(), &QObject::deleteLater);
    QSignalSpy finished(writer.get(), &NxWriterReaderStorage::NxWriter::finished);
    const uint32_t size = writer->getSizeFrame();
    for (uint32_t i = 0; i < 450; ++i) {
        // The payload starts 8 bytes into the block, and the bytes ahead of it stay zero from
        // calloc.
        auto* data = static_cast<unsigned char*>(std::calloc(8 + size, 1));
        for (uint32_t b = 8; b < 8 + size; ++b)
            data[b] = uint8_t(b * 7 + i);
        // Five records make a second: record 7 is stamped one second and 400,000,000 ns after the
        // start. The start is 14:07:09 UTC, the time in the folder's name, and 450 records cover
        // 90 seconds.
        const unsigned int seconds = 1709647629u + i / 5;
        const unsigned int ns = (i % 5) * 200000000u;
        // Written after the fill, which would otherwise overwrite the stamp: seconds at payload
        // offset 80, nanoseconds at 84.
        std::memcpy(data + 8 + 80, &seconds, 4);
        std::memcpy(data + 8 + 84, &ns, 4);
        // The frame takes over the buffer, and its deleter matches the calloc above.
        NxFrame f(NxFrameRaw::FRAME_6, data, [](void* p) { std::free(p); });
        ASSERT_TRUE(writer->process(f)) << i;
        // The loop produces records far faster than one per 200 ms, so it waits for the writer to
        // hand back containers before going on.
        if (writer->getNbContainerFree() < 2) {
            ASSERT_TRUE(waitFor([&] { return writer->getNbContainerFree() >= 2; }));
        }
    }
    writer->stopWriter();
    // Only after finished are both data files and the descriptor complete enough to be hashed.
    ASSERT_TRUE(waitFor([&] { return finished.count() == 1; }));
    const std::map<std::string, std::string> expected = {
        {"0s2/0001.trd", "7aa8f459ac4b9bc74b223e895381730c181e9cb171af2ba6d004bab3d23c8a3f"},
        {"0s2/0002.trd", "8fbe2ac291091f2e51a18495495f1874b8464d79695d4464a5d3c9422279cba9"},
        {"0s2/0s2.trdd", "8922bcd39ff5aa33957893153947fac0dbaa582968b8d7aefdf96ebb25f93ccb"},
    };
    const auto got = hashes(folder);
    EXPECT_EQ(got, expected) << listed(got);
}

} // namespace NxRecordingBytesTestCases
