/*
 * Checks the writer of files that start with a 24-byte header holding its own CRCs, followed by
 * the payload. Most cases play the storage manager by hand: they take the queued requests from the
 * writer's queue and send back completions, which fixes the moment at which the writer learns of
 * each result. This shows when a close is held back, issued or dropped, and what happens to the
 * containers. The last case writes a real file through a running manager and decodes it.
 */
#include "Common/nxevent.h"
#include "Common/nxlocator.h"
#include "WriterReaderStorage/Storage/nxcontainerstorage.h"
#include "WriterReaderStorage/Storage/nxstoragemanager.h"
#include "WriterReaderStorage/Writer/nxwriterbinarysuperheader.h"
#include "nxstoragetestfixture.h"
#include "tools/Crc/nxcrc32.h"
#include "tools/JsonBinary/nxsuperheaderbinaryfile.h"

#include <QCoreApplication>

using NxTools::NxCrc::NxCrc32;
using NxWriterReaderStorage::NxContainerStorage;
using NxWriterReaderStorage::NxStorageManager;
using NxWriterReaderStorage::NxStorageMsg;
using NxWriterReaderStorage::NxStorageMsgValue;
using NxWriterReaderStorage::NxWriterBinarySuperHeader;

namespace {

// A storage manager that is provided but never runs: the writer's requests stay in its
// queue, where the test reads them, and the test answers them as the manager would.
class SuperHeaderHeldTest : public ::testing::Test {
protected:
    void SetUp() override { Nx::NxLocator<NxStorageManager>::provide(std::make_unique<NxStorageManager>()); }
    void TearDown() override
    {
        // Events still posted to the manager are removed first, while get() can still return it.
        QCoreApplication::removePostedEvents(&Nx::NxLocator<NxStorageManager>::get());
        Nx::NxLocator<NxStorageManager>::provide(nullptr);
    }
    // The requests queued so far, taken out of the writer's queue.
    static QList<NxStorageMsg> taken(NxWriterBinarySuperHeader& writer)
    {
        // Taking empties the queue, so a second call shows just the requests added since the
        // first.
        QList<NxStorageMsg> out;
        NxStorageMsg msg;
        while (writer.fifo()->dequeue(msg))
            out << msg;
        return out;
    }
    // Plays the manager's reply: the code tells which request is answered, the buffer which
    // container it concerned, and success selects the status or error submode. sendEvent()
    // delivers at once, so the writer has already reacted when this returns.
    static void answer(NxWriterBinarySuperHeader& writer, QString const& name, NxStorageMsgValue code,
                       NxContainerStorage* buffer = nullptr, bool success = true)
    {
        Nx::NxEvent event(name, Nx::MODE_STORAGE, success ? Nx::SUBMODE_STATUS : Nx::SUBMODE_ERROR, code, 0, buffer,
                          Nx::NxTimeSpec());
        QCoreApplication::sendEvent(&writer, &event);
    }
};

// Logs four signals as text in a single list, so that their order relative to each other can be
// compared as well as their arguments.
struct SuperHeaderSignals {
    explicit SuperHeaderSignals(NxWriterBinarySuperHeader* w)
    {
        QObject::connect(w, &NxWriterBinarySuperHeader::writeSync, [this](QString n) { events << "write:" + n; });
        QObject::connect(w, &NxWriterBinarySuperHeader::closeSync, [this](QString n) { events << "close:" + n; });
        QObject::connect(w, &NxWriterBinarySuperHeader::finished, [this](QObject*) { events << "finished"; });
        QObject::connect(w, &NxWriterBinarySuperHeader::errorWriter, [this](QString n, NxStorageMsgValue c) {
            events << QStringLiteral("error:%1:%2").arg(n).arg(int(c));
        });
    }
    QStringList events;
};

} // namespace

TEST_F(SuperHeaderHeldTest, SizeMaxIsTheHeaderAndEveryPayload)
{
    NxWriterBinarySuperHeader writer;
    writer.setSizePayload(1060);
    writer.setMaxNbPayload(1);
    // 24 + 1 * 1060 = 1084.
    EXPECT_EQ(writer.getSizeMax(), 1084u);
    writer.setMaxNbPayload(0x10000);
    writer.setSizePayload(0x10000);
    // The product is exactly 2 to the power of 32; in 32 bits it would become 0 and leave just the
    // 24 bytes of header.
    EXPECT_EQ(writer.getSizeMax(), 24u + 0x100000000ull);
}

TEST_F(SuperHeaderHeldTest, CloseDuringAPayloadWriteIsIssuedOnceAfterIt)
{
    NxWriterBinarySuperHeader writer;
    SuperHeaderSignals log(&writer);
    QObject requester;
    const QString name = QStringLiteral("/tmp/SD/capture.ctc");
    writer.setSizePayload(100);
    EXPECT_EQ(writer.getMaxNbPayload(), 0xFFFFFFFFu);
    // 200 bytes at a payload size of 100 make two payloads, the count expected once the write is
    // answered.
    QByteArray bytes(200, char(0x33));
    NxContainerStorage data(reinterpret_cast<unsigned char*>(bytes.data()), 200, 24, false);

    writer.open(name, writer.getSizeMax(), false, true, true);
    writer.writeData(name, &data);
    writer.close(name, &requester, 77);
    QList<NxStorageMsg> queued = taken(writer);
    // The close is missing from the queue: the writer keeps it back until the payload write is
    // answered.
    ASSERT_EQ(queued.size(), 2);
    EXPECT_EQ(queued[0].msgValue, NxWriterReaderStorage::OPEN_WRITE);
    EXPECT_EQ(queued[1].msgValue, NxWriterReaderStorage::WRITE);
    EXPECT_EQ(queued[1].container, &data);

    answer(writer, name, NxWriterReaderStorage::OPEN_WRITE);
    EXPECT_TRUE(taken(writer).isEmpty()); // the payload write is still pending

    // The completion names the file as the manager reports it.
    const QString reported = QStringLiteral("/tmp/SD/reported.ctc");
    answer(writer, reported, NxWriterReaderStorage::WRITE, &data);
    queued = taken(writer);
    ASSERT_EQ(queued.size(), 1);
    EXPECT_EQ(queued[0].msgValue, NxWriterReaderStorage::CLOSE_WRITE);
    // The delayed close takes the file name from the completion, while requester and size are
    // those given to close().
    EXPECT_EQ(queued[0].fileName, reported);
    EXPECT_EQ(queued[0].requester, &requester);
    EXPECT_EQ(queued[0].size, 77u);
    EXPECT_EQ(log.events, (QStringList{"write:" + reported}));

    // The payload number grew from 0; the container is released and emptied.
    EXPECT_EQ(writer.getMaxNbPayload(), 2u);
    EXPECT_FALSE(data.getUsed());
    EXPECT_EQ(data.getSize(), 0u);
    // The container is emptied, but the bytes remain in the test's own array, so the CRC can be
    // computed again from them.
    EXPECT_EQ(writer.getHeader().getCrcPayload(), NxCrc32::calculate(bytes.constData(), 200, 0));

    // Between issuing the close and its answer, another close() adds no request.
    writer.close(name, &requester, 77); // the close is already issued
    EXPECT_TRUE(taken(writer).isEmpty());
    answer(writer, reported, NxWriterReaderStorage::CLOSE_WRITE);
    EXPECT_EQ(log.events.last(), "close:" + reported);
}

TEST_F(SuperHeaderHeldTest, SecondCloseWithoutPendingWriteIsIgnored)
{
    NxWriterBinarySuperHeader writer;
    const QString name = QStringLiteral("/tmp/SD/surge.stc");
    writer.open(name, 24, false, true, true);
    writer.close(name);
    writer.close(name);
    const QList<NxStorageMsg> queued = taken(writer);
    // With no payload write pending the first close is queued immediately, and the second finds it
    // unanswered and is dropped.
    ASSERT_EQ(queued.size(), 2);
    EXPECT_EQ(queued[0].msgValue, NxWriterReaderStorage::OPEN_WRITE);
    EXPECT_EQ(queued[1].msgValue, NxWriterReaderStorage::CLOSE_WRITE);

    // Once the close is answered the writer is idle: a new close goes out.
    answer(writer, name, NxWriterReaderStorage::CLOSE_WRITE);
    writer.close(name);
    EXPECT_EQ(taken(writer).size(), 1);
}

TEST_F(SuperHeaderHeldTest, FailedPayloadWriteStillReleasesTheClose)
{
    NxWriterBinarySuperHeader writer(2, true, true);
    // The writer lives on the stack, so the connection that would delete it on finished has to be
    // cut before any completion arrives.
    QObject::disconnect(&writer, &NxWriterBinarySuperHeader::finished, &writer, &QObject::deleteLater);
    SuperHeaderSignals log(&writer);
    const QString name = QStringLiteral("/tmp/SD/t.ctw");
    writer.setSizePayload(10);
    writer.setMaxNbPayload(1);
    QByteArray bytes(10, char(1));
    NxContainerStorage data(reinterpret_cast<unsigned char*>(bytes.data()), 10, 24, false);
    writer.open(name, writer.getSizeMax(), false, true, true);
    writer.writeData(name, &data);
    writer.close(name);
    // Discards the open and write requests so that the next call returns only what the failed
    // write sets off.
    taken(writer);

    answer(writer, name, NxWriterReaderStorage::WRITE, &data, false);
    const QList<NxStorageMsg> queued = taken(writer);
    // An error must release the close just as a success does, or the file would stay open and the
    // container marked as used.
    ASSERT_EQ(queued.size(), 1);
    EXPECT_EQ(queued[0].msgValue, NxWriterReaderStorage::CLOSE_WRITE);
    EXPECT_FALSE(data.getUsed());
    answer(writer, name, NxWriterReaderStorage::CLOSE_WRITE, nullptr, false);
    // The numbers are the codes sent in the answers: 8 for WRITE and 512 for CLOSE_WRITE.
    EXPECT_EQ(log.events, (QStringList{"error:" + name + ":8", "finished", "error:" + name + ":512"}));
}

TEST_F(SuperHeaderHeldTest, HeaderIsNotRewrittenWhileItsWriteIsPending)
{
    NxWriterBinarySuperHeader writer;
    SuperHeaderSignals log(&writer);
    const QString name = QStringLiteral("/tmp/SD/c.ctc");
    QByteArray bytes(8, char(2));
    NxContainerStorage data(reinterpret_cast<unsigned char*>(bytes.data()), 8, 24, false);
    writer.writeHeader(name, &data);
    writer.writeHeader(name, &data);
    const QList<NxStorageMsg> queued = taken(writer);
    ASSERT_EQ(queued.size(), 1);
    EXPECT_EQ(queued[0].msgValue, NxWriterReaderStorage::WRITE);
    // The second call is refused at once with an error carrying the WRITE code, and no request is
    // queued for it.
    EXPECT_EQ(log.events, (QStringList{"error:" + name + ":8"}));
    // The header write does not count as payload.
    answer(writer, name, NxWriterReaderStorage::WRITE, queued[0].container);
    EXPECT_EQ(writer.getMaxNbPayload(), 0xFFFFFFFFu);
    // Unlike a completed payload write, the header's completion leaves the payload container
    // filled, so it can still be written afterwards.
    EXPECT_EQ(data.getSize(), 8u);
}

using SuperHeaderFileTest = NxTest::StorageTest;

TEST_F(SuperHeaderFileTest, CaptureFileHoldsItsHeaderCrcsAndPayload)
{
    NxWriterBinarySuperHeader writer;
    QStringList events;
    QObject::connect(&writer, &NxWriterBinarySuperHeader::closeSync, [&](QString) { events << "close"; });
    QObject::connect(&writer, &NxWriterBinarySuperHeader::errorWriter,
                     [&](QString, NxStorageMsgValue c) { events << QStringLiteral("error:%1").arg(int(c)); });
    const QString name = sd("capture.ctc");
    const QByteArray payload = pattern(1060, 3);
    NxContainerStorage data(reinterpret_cast<unsigned char*>(const_cast<char*>(payload.constData())), 1060, 24, false);
    // Payload size, count and magic number must be set before writeHeader(), because the file
    // keeps what the header holds at that moment.
    writer.setSizePayload(1060);
    writer.setMaxNbPayload(1);
    writer.setMagicNumber(QStringLiteral(".ctc"));
    writer.open(name, writer.getSizeMax(), false, true, true);
    // The header takes the payload container too, since it stores the CRC of bytes that are
    // written only by the next call.
    writer.writeHeader(name, &data);
    writer.writeData(name, &data);
    writer.close(name);
    // Write completions are not logged, so the first entry is either the close or an error.
    ASSERT_TRUE(waitFor([&] { return !events.isEmpty(); }));
    EXPECT_EQ(events, (QStringList{"close"}));

    const QByteArray file = readAll(name);
    ASSERT_EQ(file.size(), 1084);
    NxTools::NxBinaryFiles::NxSuperHeaderBinaryFile header;
    ASSERT_TRUE(header.fromByteArray(file));
    // As stored, '.' 2E, 'c' 63, 't' 74, 'c' 63 read low byte first give 0x6374632E.
    EXPECT_EQ(header.getMagicNumber(), 0x6374632Eu);
    EXPECT_EQ(header.getPayloadSize(), 1060u);
    EXPECT_EQ(header.getPayloadNumber(), 1u); // the file keeps the header written first
    EXPECT_EQ(header.getPayloadOffset(), 24);
    // The header CRC covers the first 16 of the 24 bytes, so the CRC fields themselves stay out of
    // it.
    EXPECT_EQ(header.getCrcHeader(), NxCrc32::calculate(file.constData(), 16, 0));
    EXPECT_EQ(header.getCrcPayload(), NxCrc32::calculate(payload.constData(), payload.size(), 0));
    EXPECT_EQ(file.mid(24), payload);
    // The writer's own count started at the 1 set above and grew by 1060 / 1060 = 1 when the
    // payload write completed.
    EXPECT_EQ(writer.getMaxNbPayload(), 2u);
}
