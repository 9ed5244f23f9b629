// The inrush reader fuzzer's seeds: every closed capture file they hold carries the header CRC
// the writer computes for its fields, so that the extractor's header check lets the fuzzing
// reach the payload code. NX_RENEW_FUZZ_SEEDS=1 writes the right CRCs into the seeds.
#include "nxfuzzinrushinput.h"

#include <QDir>
#include <QFile>

#include <gtest/gtest.h>

namespace NxInrushFuzzSeedsTest {

TEST(NxInrushFuzzSeeds, EveryClosedCaptureFilePassesTheHeaderCheck)
{
    const QDir seeds(QStringLiteral(NX_FUZZ_SEEDS_DIR "/seeds-nx_inrush_reader_fuzz"));
    const QStringList names = seeds.entryList(QDir::Files);
    ASSERT_FALSE(names.isEmpty()) << seeds.path().toStdString();
    const bool renew = qEnvironmentVariableIntValue("NX_RENEW_FUZZ_SEEDS") == 1;
    int closed = 0;
    for (QString const& name : names) {
        SCOPED_TRACE(name.toStdString());
        QFile file(seeds.filePath(name));
        ASSERT_TRUE(file.open(QIODevice::ReadOnly));
        QByteArray bytes = file.readAll();
        file.close();
        auto* data = reinterpret_cast<uint8_t*>(bytes.data());
        if (renew && !NxFuzz::inrushHeaderCrcsRight(data, size_t(bytes.size()))) {
            NxFuzz::renewInrushHeaderCrcs(data, size_t(bytes.size()));
            ASSERT_TRUE(file.open(QIODevice::WriteOnly));
            ASSERT_EQ(file.write(bytes), bytes.size());
            file.close();
        }
        int files = 0;
        EXPECT_TRUE(NxFuzz::inrushHeaderCrcsRight(data, size_t(bytes.size()), &files));
        closed += files;
    }
    // The written seeds hold closed files: the check is not passed by holding none.
    EXPECT_GE(closed, 3);
}

// The renewal gives the CRC the header check wants, and a changed field is caught again.
TEST(NxInrushFuzzSeeds, RenewedCrcsFollowTheFields)
{
    using NxTools::NxBinaryFiles::NxHeaderInrushBinaryFile;
    NxHeaderInrushBinaryFile header;
    header.setMajor(2);
    header.setMinor(0);
    header.setPayloadNumber(3);
    header.setPayloadSize(100);
    header.PayloadStart = 0;
    header.IndexStart = 5;
    header.computeCrc();
    const QByteArray file = header.toByteArray() + QByteArray(300, '\x11');
    // Four empty parts, then the waveform file taking the rest.
    QByteArray input = QByteArray(8, '\0') + QByteArray("\xFF\xFF", 2) + file;
    auto* data = reinterpret_cast<uint8_t*>(input.data());
    int closed = 0;
    EXPECT_TRUE(NxFuzz::inrushHeaderCrcsRight(data, size_t(input.size()), &closed));
    EXPECT_EQ(closed, 1);
    input[10 + 20] = char(0x30); // IndexStart
    EXPECT_FALSE(NxFuzz::inrushHeaderCrcsRight(data, size_t(input.size())));
    NxFuzz::renewInrushHeaderCrcs(data, size_t(input.size()));
    EXPECT_TRUE(NxFuzz::inrushHeaderCrcsRight(data, size_t(input.size())));
    NxHeaderInrushBinaryFile read;
    ASSERT_TRUE(read.fromArray(data + 10, int(file.size())));
    NxHeaderInrushBinaryFile fields = read;
    EXPECT_EQ(fields.computeCrc(), read.Crc32Header);
    EXPECT_EQ(read.IndexStart, 0x30);
}

} // namespace NxInrushFuzzSeedsTest
