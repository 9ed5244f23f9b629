#include "../../WriterReaderStorage/nxstoragetestfixture.h"

#include "Acquisition/Trend/nxwritertrend.h"
#include "Configuration/Sections/nxconftrend.h"
#include "Configuration/Trend/nxframetrend.h"
#include "FrameRaw/nxframe.h"
#include "tools/Crc/nxcrc32.h"

#include <QDir>
#include <QPointer>
#include <QSignalSpy>

#include <gtest/gtest.h>

#include <cstring>
#include <memory>
#include <vector>

namespace NxWriterTrendTestCases {

using NxAcquisition::NxFrame;
using NxAcquisition::NxWriterTrend;

// Only "Utc" is recorded: 104-byte records whose second time entry is at offset 80.
void selectUtcOnly(NxConf::NxConfTrend& conf)
{
    for (int g = NxConf::GT_Hz; g <= NxConf::GT_UBINX; ++g)
        conf.setSelectedMeas(NxConf::NxGlobalType(static_cast<NxConf::GlobalType>(g)), false);
}

struct TrdFile {
    uint32_t magic = 0, payloadSize = 0, records = 0, footerRecords = 0, crc = 0;
    bool crcValid = false;
    QByteArray payload;
};

TrdFile readTrd(QByteArray const& bytes)
{
    TrdFile f;
    if (bytes.size() < 24)
        return f;
    std::memcpy(&f.magic, bytes.constData(), 4);
    std::memcpy(&f.payloadSize, bytes.constData() + 8, 4);
    std::memcpy(&f.records, bytes.constData() + 12, 4);
    std::memcpy(&f.footerRecords, bytes.constData() + bytes.size() - 8, 4);
    std::memcpy(&f.crc, bytes.constData() + bytes.size() - 4, 4);
    f.payload = bytes.mid(16, bytes.size() - 24);
    uint32_t crc = NxTools::NxCrc::NxCrc32::calculate(f.payload.constData(), f.payload.size(), 0);
    crc = NxTools::NxCrc::NxCrc32::calculate(bytes.constData(), 16, crc);
    f.crcValid = crc == f.crc;
    return f;
}

class WriterTrendTest : public NxTest::StorageTest {
protected:
    void SetUp() override
    {
        StorageTest::SetUp();
        qRegisterMetaType<uint64_t>("uint64_t");
        qRegisterMetaType<NxAcquisition::NxWriterTrend*>("NxAcquisition::NxWriterTrend*");
        selectUtcOnly(m_conf);
        m_folder = sd("6103/Trend/2024-03-05_14h07m09+00h00/");
        ASSERT_TRUE(QDir().mkpath(m_folder));
    }
    std::unique_ptr<NxWriterTrend> makeWriter(NxConf::AggregationPeriod period)
    {
        auto writer = std::make_unique<NxWriterTrend>(nullptr, &m_conf, NxFrameRaw::FRAME_6, period, m_folder);
        // The test owns the writer; it must not delete itself under the test.
        QObject::disconnect(writer.get(), &NxWriterReaderStorage::NxWriter::finished, writer.get(),
                            &QObject::deleteLater);
        return writer;
    }
    // A trend frame: 8 bytes ahead of the record; the record's "Utc" end at offset 80.
    NxFrame frame(uint32_t index, uint32_t recordSize)
    {
        auto* data = static_cast<unsigned char*>(std::calloc(8 + recordSize, 1));
        const unsigned int seconds = 1709647629u + index / 5;
        const unsigned int ns = (index % 5) * 200000000u;
        std::memcpy(data + 8 + 80, &seconds, 4);
        std::memcpy(data + 8 + 84, &ns, 4);
        std::memcpy(data + 8 + 8, &index, 4);
        return NxFrame(NxFrameRaw::FRAME_6, data, [](void* p) { std::free(p); });
    }
    void feed(NxWriterTrend& writer, uint32_t from, uint32_t to)
    {
        for (uint32_t i = from; i < to; ++i) {
            NxFrame f = frame(i, writer.getSizeFrame());
            ASSERT_TRUE(writer.process(f)) << i;
            // Let the storage thread keep up with the ring, as the card does.
            if (writer.getNbContainerFree() < 2) {
                ASSERT_TRUE(waitFor([&] { return writer.getNbContainerFree() >= 2; }));
            }
        }
    }
    uint32_t recordIndex(TrdFile const& f, uint32_t k, uint32_t recordSize)
    {
        uint32_t index = 0;
        std::memcpy(&index, f.payload.constData() + k * recordSize + 8, 4);
        return index;
    }

    NxConf::NxConfTrend m_conf;
    QString m_folder;
};

TEST_F(WriterTrendTest, FirstFileClosesAfterThirtySecondsOfRecords)
{
    auto writer = makeWriter(NxConf::AGGREGATION_200MS);
    const uint32_t r = writer->getSizeFrame();
    ASSERT_EQ(r, 104u);
    EXPECT_EQ(writer->nbMaxFrame(), 150u);
    QSignalSpy folders(writer.get(), &NxWriterTrend::syncCreatDirectory);
    feed(*writer, 0, 153);
    EXPECT_EQ(folders.count(), 1);
    ASSERT_TRUE(
        waitFor([&] { return QFile::exists(m_folder + "0s2/0001.trd") && QFile::exists(m_folder + "0s2/0002.trd~"); }));
    EXPECT_EQ(writer->nbMaxFrame(), 300u) << "the second file holds a minute";

    const TrdFile first = readTrd(readAll(m_folder + "0s2/0001.trd"));
    EXPECT_EQ(first.magic, 0x6472742Eu) << "\".trd\"";
    EXPECT_EQ(first.payloadSize, r);
    EXPECT_EQ(first.records, 150u);
    EXPECT_EQ(first.footerRecords, 150u);
    EXPECT_TRUE(first.crcValid);
    ASSERT_EQ(first.payload.size(), int(150 * r));
    EXPECT_EQ(recordIndex(first, 149, r), 149u);

    // A stop writes the partly filled buffer (3 of 5 records) before footer and header.
    QSignalSpy finished(writer.get(), &NxWriterReaderStorage::NxWriter::finished);
    writer->stopWriter();
    ASSERT_TRUE(waitFor([&] { return finished.count() == 1; }));
    EXPECT_FALSE(QFile::exists(m_folder + "0s2/0002.trd~"));
    const TrdFile second = readTrd(readAll(m_folder + "0s2/0002.trd"));
    EXPECT_EQ(second.records, 3u);
    EXPECT_EQ(second.footerRecords, 3u);
    EXPECT_TRUE(second.crcValid);
    ASSERT_EQ(second.payload.size(), int(3 * r));
    EXPECT_EQ(recordIndex(second, 0, r), 150u);
    EXPECT_EQ(recordIndex(second, 2, r), 152u);
    EXPECT_TRUE(QFile::exists(m_folder + "0s2/0s2.trdd"));

    // Stopped: further frames are ignored and reported as handled.
    NxFrame late = frame(153, r);
    EXPECT_TRUE(writer->process(late));
}

// Records that arrive while the card is still busy with earlier ones leave together in the
// next write; at the card's pace each buffer goes as soon as it holds its period's count.
TEST_F(WriterTrendTest, RecordsArrivingWhileTheCardIsBusyShareAWrite)
{
    auto writer = makeWriter(NxConf::AGGREGATION_1S);
    const uint32_t r = writer->getSizeFrame();
    QStringList writes;
    QObject::connect(writer.get(), &NxWriterReaderStorage::NxWriter::writeSync, [&](QString path) {
        if (path.endsWith(".trd~"))
            writes << path;
    });
    // At the card's pace: one write per record (after the header placeholder).
    for (uint32_t s = 0; s < 3; ++s) {
        const int before = writes.size();
        NxFrame f = frame(s * 5, r);
        ASSERT_TRUE(writer->process(f));
        ASSERT_TRUE(waitFor([&] { return writes.size() > before + (s == 0 ? 1 : 0); })) << s;
        EXPECT_EQ(readAll(m_folder + "1s/0001.trd~").size(), int(16 + (s + 1) * r)) << "on the card before the next";
    }
    // 24 records at once, the storage thread's answers not yet taken: far fewer writes.
    const int before = writes.size();
    for (uint32_t s = 3; s < 27; ++s) {
        NxFrame f = frame(s * 5, r);
        ASSERT_TRUE(writer->process(f)) << s;
    }
    EXPECT_GE(writer->getNbContainerFree(), 1);
    ASSERT_TRUE(waitFor([&] { return readAll(m_folder + "1s/0001.trd~").size() == int(16 + 27 * r); }));
    EXPECT_LE(writes.size() - before, 3);
    QSignalSpy finished(writer.get(), &NxWriterReaderStorage::NxWriter::finished);
    writer->stopWriter();
    ASSERT_TRUE(waitFor([&] { return finished.count() == 1; }));
    const TrdFile file = readTrd(readAll(m_folder + "1s/0001.trd"));
    EXPECT_EQ(file.records, 27u);
    EXPECT_TRUE(file.crcValid);
    for (uint32_t k = 0; k < 27; ++k)
        EXPECT_EQ(recordIndex(file, k, r), k * 5);
}

// One-record files: a stop right after a new file ends it with its own footer, while the
// previous file's footer and header may still be on their way to the card.
TEST_F(WriterTrendTest, StopJustAfterANewFileGivesEachFileItsOwnFooter)
{
    auto writer = makeWriter(NxConf::AGGREGATION_60S);
    const uint32_t r = writer->getSizeFrame();
    ASSERT_EQ(writer->nbMaxFrame(), 1u);
    NxFrame first = frame(0, r);
    ASSERT_TRUE(writer->process(first));
    ASSERT_TRUE(waitFor([&] { return readAll(m_folder + "60s/0001.trd~").size() == int(16 + r); }));
    NxFrame second = frame(300, r);
    ASSERT_TRUE(writer->process(second));
    QSignalSpy finished(writer.get(), &NxWriterReaderStorage::NxWriter::finished);
    writer->stopWriter();
    ASSERT_TRUE(waitFor([&] { return finished.count() == 1; }));
    for (uint32_t n : {1u, 2u}) {
        const TrdFile f = readTrd(readAll(m_folder + QStringLiteral("60s/000%1.trd").arg(n)));
        EXPECT_EQ(f.records, 1u) << n;
        EXPECT_EQ(f.footerRecords, 1u) << n;
        EXPECT_TRUE(f.crcValid) << n;
        ASSERT_EQ(f.payload.size(), int(r)) << n;
        EXPECT_EQ(recordIndex(f, 0, r), n == 1 ? 0u : 300u);
    }
}

TEST_F(WriterTrendTest, PlanOfFileSizes)
{
    struct Case {
        NxConf::AggregationPeriod period;
        uint32_t firstFile;
    };
    // 30 s of records, never below one record.
    const Case cases[] = {{NxConf::AGGREGATION_200MS, 150},
                          {NxConf::AGGREGATION_1S, 30},
                          {NxConf::AGGREGATION_10S, 3},
                          {NxConf::AGGREGATION_60S, 1},
                          {NxConf::AGGREGATION_7200S, 1}};
    for (Case const& c : cases) {
        auto writer = makeWriter(c.period);
        EXPECT_EQ(writer->nbMaxFrame(), c.firstFile) << int(c.period);
        EXPECT_EQ(writer->getSizeMax(), 16 + 8 + uint64_t(c.firstFile) * writer->getSizeFrame()) << int(c.period);
    }
}

TEST_F(WriterTrendTest, StartMoveInsideTheCurrentFileFreesNothing)
{
    auto writer = makeWriter(NxConf::AGGREGATION_1S);
    feed(*writer, 0, 10);
    QSignalSpy removed(writer.get(), &NxWriterTrend::syncRemoveFileTrend);
    writer->removeFile(Nx::NxAdvancedTimeSpec(1709647629 + 5, 0));
    ASSERT_EQ(removed.count(), 1) << "answered at once";
    EXPECT_EQ(removed.at(0).at(0).value<uint64_t>(), 0u);
    QSignalSpy finished(writer.get(), &NxWriterReaderStorage::NxWriter::finished);
    writer->stopWriter();
    ASSERT_TRUE(waitFor([&] { return finished.count() == 1; }));
}

TEST_F(WriterTrendTest, StartMoveRemovesWholeClosedFilesWithTheirOwnSizes)
{
    // 1 s records: files of 30, 60 and 300 records.
    auto writer = makeWriter(NxConf::AGGREGATION_1S);
    const uint32_t r = writer->getSizeFrame();
    // Frames carry 5 records a second in the helper: use every fifth index for 1 s steps.
    for (uint32_t s = 0; s < 100; ++s) {
        NxFrame f = frame(s * 5, r);
        ASSERT_TRUE(writer->process(f));
        if (writer->getNbContainerFree() < 2) {
            ASSERT_TRUE(waitFor([&] { return writer->getNbContainerFree() >= 2; }));
        }
    }
    // The storage thread opens the third file on its own time: wait for it too.
    ASSERT_TRUE(waitFor([&] {
        return QFile::exists(m_folder + "1s/0002.trd") && QFile::exists(m_folder + "1s/0003.trd~");
    }));
    QSignalSpy removed(writer.get(), &NxWriterTrend::syncRemoveFileTrend);
    // Past the end of the second file (90 s after the first record): files 1 and 2 go.
    writer->removeFile(Nx::NxAdvancedTimeSpec(1709647629 + 95, 0));
    ASSERT_TRUE(waitFor([&] { return removed.count() == 1; }));
    EXPECT_EQ(removed.at(0).at(0).value<uint64_t>(), uint64_t(24 + 30 * r) + (24 + 60 * r));
    EXPECT_FALSE(QFile::exists(m_folder + "1s/0001.trd"));
    EXPECT_FALSE(QFile::exists(m_folder + "1s/0002.trd"));
    EXPECT_TRUE(QFile::exists(m_folder + "1s/0003.trd~"));
    QSignalSpy finished(writer.get(), &NxWriterReaderStorage::NxWriter::finished);
    writer->stopWriter();
    ASSERT_TRUE(waitFor([&] { return finished.count() == 1; }));
}

} // namespace NxWriterTrendTestCases
