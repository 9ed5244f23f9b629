// A one-record capture file's payload CRC is computed once, when its header is written:
// the header kept by the writer and the one on the medium agree afterwards.
#include "nxstoragetestfixture.h"

#include "WriterReaderStorage/Storage/nxcontainerstorage.h"
#include "WriterReaderStorage/Writer/nxwriterbinarysuperheader.h"
#include "tools/Crc/nxcrc32.h"
#include "tools/JsonBinary/nxsuperheaderbinaryfile.h"

#include <QStringList>

#include <gtest/gtest.h>

namespace NxWriterSuperHeaderCrcTestCases {

using NxTools::NxCrc::NxCrc32;
using NxWriterReaderStorage::NxContainerStorage;
using NxWriterReaderStorage::NxWriterBinarySuperHeader;

using SuperHeaderCrcTest = NxTest::StorageTest;

TEST_F(SuperHeaderCrcTest, TheKeptHeaderMatchesTheFileAfterEachCapture)
{
    NxWriterBinarySuperHeader writer;
    int closes = 0;
    QObject::connect(&writer, &NxWriterBinarySuperHeader::closeSync, [&](QString) { ++closes; });
    for (int capture = 0; capture < 2; ++capture) {
        SCOPED_TRACE(capture);
        // The second pass uses another file and another pattern argument, 6 instead of 5, so a CRC
        // kept from the first capture would not match.
        const QString name = sd(QStringLiteral("capture%1.ctw").arg(capture));
        const QByteArray payload = pattern(120502, capture + 5);
        NxContainerStorage data(reinterpret_cast<unsigned char*>(const_cast<char*>(payload.constData())), 120502, 24,
                                false);
        // The header lives in the writer across captures. It is reset before the setters run, so
        // that the reset cannot undo their values.
        writer.getHeader().resetHeader();
        writer.setSizePayload(120502);
        writer.setMaxNbPayload(1);
        writer.setMagicNumber(QStringLiteral(".ctw"));
        writer.open(name, writer.getSizeMax(), false, true, false);
        writer.writeHeader(name, &data);
        writer.writeData(name, &data);
        writer.close(name);
        // closes counts over both captures, hence capture + 1. Reading the file before the close
        // is reported could meet an unfinished one.
        ASSERT_TRUE(waitFor([&] { return closes == capture + 1; }));

        NxTools::NxBinaryFiles::NxSuperHeaderBinaryFile onMedium;
        ASSERT_TRUE(onMedium.fromByteArray(readAll(name)));
        // The reference is calculated here from the payload bytes, independently of the writer;
        // the next check then ties the header in memory to the same value.
        EXPECT_EQ(onMedium.getCrcPayload(), NxCrc32::calculate(payload.constData(), payload.size(), 0));
        EXPECT_EQ(writer.getHeader().getCrcPayload(), onMedium.getCrcPayload());
        // Set to 1 before the capture, the count reads 2 after it, which is one more reason to
        // prepare the header anew on each pass.
        EXPECT_EQ(writer.getMaxNbPayload(), 2u) << "the payload count still grows on the completion";
    }
}

} // namespace NxWriterSuperHeaderCrcTestCases
