/*
 * Writes binary files through the writer and a running storage manager, then reads them back to
 * check their layout: a 16-byte header, the payload and an 8-byte footer. Header and footer are
 * filled as objects, serialised into their containers and only then queued for writing. The
 * payload travels in containers that carry their own file offset. Two file kinds differ in the
 * order of writing and in the order in which the CRC takes header and records.
 */
#include "WriterReaderStorage/Storage/nxcontainerstorage.h"
#include "WriterReaderStorage/Writer/nxwriterbinary.h"
#include "nxstoragetestfixture.h"
#include "tools/Crc/nxcrc32.h"
#include "tools/JsonBinary/nxfooterbinaryfile.h"
#include "tools/JsonBinary/nxheaderbinaryfile.h"

using NxTools::NxCrc::NxCrc32;
using NxWriterReaderStorage::NxContainerStorage;
using NxWriterReaderStorage::NxStorageMsgValue;
using NxWriterReaderStorage::NxWriterBinary;

namespace {

class WriterBinaryTest : public NxTest::StorageTest {
protected:
    // Runs until the writer reports its close or an error; the events in order.
    QStringList closeAndWait(NxWriterBinary& writer, QString const& name)
    {
        QStringList events;
        QObject guard; // the connections end with this call
        QObject::connect(&writer, &NxWriterBinary::writeSync, &guard, [&](QString) { events << "write"; });
        QObject::connect(&writer, &NxWriterBinary::closeSync, &guard, [&](QString) { events << "close"; });
        QObject::connect(&writer, &NxWriterBinary::errorWriter, &guard,
                         [&](QString, NxStorageMsgValue c) { events << QStringLiteral("error:%1").arg(int(c)); });
        writer.close(name);
        // Error entries carry a code, as in "error:8", so the joined text is searched for the
        // prefix instead of comparing whole entries.
        EXPECT_TRUE(waitFor([&] { return events.contains("close") || events.join(' ').contains("error"); }));
        return events;
    }
};

} // namespace

TEST_F(WriterBinaryTest, SizeMaxAddsHeaderAndFooter)
{
    NxWriterBinary writer;
    // Without payload the size is 16 bytes of header plus 8 of footer.
    EXPECT_EQ(writer.getSizeMax(), 24u);
    writer.setMaxSizeData(1000);
    EXPECT_EQ(writer.maxSizeData(), 1000u);
    EXPECT_EQ(writer.getSizeMax(), 1024u);
    writer.setMaxSizeData(0xFFFFFFFFu);
    // 4294967295 + 24 does not fit in 32 bits; a sum made in that width would wrap to 23.
    EXPECT_EQ(writer.getSizeMax(), 0xFFFFFFFFull + 24);
    EXPECT_EQ(writer.getContainerHeader()->getOffset(), 0);
    EXPECT_EQ(writer.getContainerData()->getOffset(), 0);
    EXPECT_EQ(writer.getContainerFooter()->getOffset(), -1);
}

TEST_F(WriterBinaryTest, TrendFlagReachesHeaderAndFooterOnly)
{
    NxWriterBinary writer;
    writer.setContainerHeaderFooterinTrend(true);
    EXPECT_TRUE(writer.getContainerHeader()->getTrend());
    EXPECT_TRUE(writer.getContainerFooter()->getTrend());
    EXPECT_FALSE(writer.getContainerData()->getTrend());
}

// ".tre": header, the one record, footer whose CRC runs over the header then the record.
TEST_F(WriterBinaryTest, MinMaxFileIsHeaderRecordFooter)
{
    const QString name = sd("campaign.tre");
    const QByteArray record = pattern(300, 11);
    NxWriterBinary writer;
    writer.getHeader().setMagicNumber(QStringLiteral(".tre"));
    writer.getHeader().setPayloadSize(300);
    writer.getHeader().setPayloadNumber(1);
    // The CRC needs the final header bytes, so magic number, payload size and payload number are
    // set before this.
    const QByteArray header = writer.getHeader().toByteArray();
    writer.getFooter().setPayloadNumber(1);
    // The inner CRC of the header is the start value of the outer one, which gives the CRC of both
    // blocks laid end to end.
    writer.getFooter().setCrc(NxCrc32::calculate(record.constData(), record.size(),
                                                 NxCrc32::calculate(header.constData(), header.size(), 0)));
    ASSERT_TRUE(writer.serializeHeader());
    ASSERT_TRUE(writer.serializeFooter());

    // Offset 16 puts the record right behind the header.
    NxContainerStorage data(reinterpret_cast<unsigned char*>(const_cast<char*>(record.constData())), 300, 16, false);
    writer.open(name, 16 + 8 + 300, false, true, true);
    writer.writeHeader(name);
    writer.write(name, &data);
    writer.writeFooter(name);
    EXPECT_EQ(closeAndWait(writer, name), (QStringList{"write", "write", "write", "close"}));

    const QByteArray file = readAll(name);
    ASSERT_EQ(file.size(), 324);
    EXPECT_EQ(file.left(16), header);
    EXPECT_EQ(file.mid(16, 300), record);
    NxTools::NxBinaryFiles::NxFooterBinaryFile footer;
    // The footer starts at 16 + 300 = 316 and takes the last 8 bytes.
    ASSERT_TRUE(footer.fromByteArray(file.mid(316)));
    EXPECT_EQ(footer.getPayloadNumber(), 1u);
    EXPECT_EQ(footer.getCrc(),
              NxCrc32::calculate(file.constData() + 16, 300, NxCrc32::calculate(file.constData(), 16, 0)));
}

// ".trd": the records first, then the footer at the end and the header at the start.
TEST_F(WriterBinaryTest, TrendFileGetsFooterThenHeaderAfterItsRecords)
{
    const QString name = sd("campaign.trd");
    constexpr int size = 120;
    const QByteArray records = pattern(3 * size, 5);
    NxWriterBinary writer;
    writer.setMaxSizeData(3 * size);
    writer.open(name, writer.getSizeMax(), false, true, true);
    // Requests refer to the containers by pointer, so the vector keeps them alive until the close
    // has been reported.
    std::vector<std::unique_ptr<NxContainerStorage>> containers;
    unsigned int crc = 0;
    for (int i = 0; i < 3; ++i) {
        auto* bytes = reinterpret_cast<unsigned char*>(const_cast<char*>(records.constData())) + i * size;
        // The offsets are 16, 136 and 256, which leaves the first 16 bytes free for the header
        // written last.
        containers.push_back(std::make_unique<NxContainerStorage>(bytes, size, 16 + i * size, false));
        writer.write(name, containers.back().get());
        crc = NxCrc32::calculate(bytes, size, crc);
    }
    writer.getHeader().setMagicNumber(QStringLiteral(".trd"));
    writer.getHeader().setPayloadSize(size);
    writer.getHeader().setPayloadNumber(3);
    const QByteArray header = writer.getHeader().toByteArray();
    writer.getFooter().setPayloadNumber(3);
    // The records are already in the running CRC, so the header comes last here, the reverse of
    // the ".tre" order.
    writer.getFooter().setCrc(NxCrc32::calculate(header.constData(), 16, crc));
    ASSERT_TRUE(writer.serializeHeader());
    ASSERT_TRUE(writer.serializeFooter());
    writer.writeFooter(name);
    writer.writeHeader(name);
    closeAndWait(writer, name);

    const QByteArray file = readAll(name);
    ASSERT_EQ(file.size(), 16 + 3 * size + 8);
    NxTools::NxBinaryFiles::NxHeaderBinaryFile decoded;
    ASSERT_TRUE(decoded.fromByteArray(file));
    // The four characters are stored in reading order and decoded low byte first: '.' 2E, 't' 74,
    // 'r' 72, 'd' 64 give 0x6472742E.
    EXPECT_EQ(decoded.getMagicNumber(), 0x6472742Eu);
    EXPECT_EQ(decoded.getPayloadNumber(), 3u);
    EXPECT_EQ(file.mid(16, 3 * size), records);
    NxTools::NxBinaryFiles::NxFooterBinaryFile footer;
    ASSERT_TRUE(footer.fromByteArray(file.right(8)));
    EXPECT_EQ(footer.getPayloadNumber(), decoded.getPayloadNumber());
    EXPECT_EQ(footer.getCrc(),
              NxCrc32::calculate(file.constData(), 16, NxCrc32::calculate(file.constData() + 16, 3 * size, 0)));
}

TEST_F(WriterBinaryTest, HeaderIsNotReserialisedWhileItsWriteIsPending)
{
    NxWriterBinary writer;
    writer.getHeader().setPayloadSize(7);
    ASSERT_TRUE(writer.serializeHeader());
    // QByteArray copies the 16 bytes, so the comparison below is with a snapshot and not with the
    // live container.
    const QByteArray before(reinterpret_cast<char const*>(writer.getContainerHeader()->getData()), 16);
    writer.getContainerHeader()->setUsed(true); // as while the storage thread writes it
    writer.getHeader().setPayloadSize(9);
    // The header object already holds 9, but the container must keep the bytes for 7 while they
    // are in use.
    EXPECT_FALSE(writer.serializeHeader());
    EXPECT_EQ(QByteArray(reinterpret_cast<char const*>(writer.getContainerHeader()->getData()), 16), before);
    writer.getContainerHeader()->setUsed(false);
    EXPECT_TRUE(writer.serializeHeader());
    // Byte 8 is the low byte of the payload size; the 9 refused earlier gets through once the
    // container is free.
    EXPECT_EQ(writer.getContainerHeader()->getData()[8], 9);
}
