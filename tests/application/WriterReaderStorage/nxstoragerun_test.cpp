#include "Common/nxevent.h"
#include "WriterReaderStorage/Reader/nxreader.h"
#include "WriterReaderStorage/Reader/nxreaderdir.h"
#include "WriterReaderStorage/Storage/nxcontainerstorage.h"
#include "WriterReaderStorage/Writer/nxwriter.h"
#include "WriterReaderStorage/Writer/nxwriterbinarysuperheader.h"
#include "WriterReaderStorage/Writer/nxwriterjson.h"
#include "nxstoragetestfixture.h"

#include <QCoreApplication>
#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QJsonObject>

#include <atomic>
#include <unistd.h>

using namespace NxWriterReaderStorage;

namespace nx_storageruntest {

// Every signal of a writer in arrival order, as "open", "write", "close" or "error:<code>".
struct RunLog {
    explicit RunLog(NxWriter* w)
    {
        QObject::connect(w, &NxWriter::openSync, [this](QString) { events << "open"; });
        QObject::connect(w, &NxWriter::writeSync, [this](QString) { events << "write"; });
        QObject::connect(w, &NxWriter::closeSync, [this](QString) { events << "close"; });
        QObject::connect(w, &NxWriter::errorWriter,
                         [this](QString, NxStorageMsgValue c) { events << QStringLiteral("error:%1").arg(int(c)); });
    }
    QStringList events;
};

// Every signal of a reader in arrival order, as "open", "read", "close" or "error:<code>".
void logReader(NxReader& reader, QStringList* events)
{
    QObject::connect(&reader, &NxReader::openSync, [events](QString) { *events << "open"; });
    QObject::connect(&reader, &NxReader::readSync, [events](QString) { *events << "read"; });
    QObject::connect(&reader, &NxReader::closeSync, [events](QString) { *events << "close"; });
    QObject::connect(&reader, &NxReader::errorRead,
                     [events](QString, NxStorageMsgValue c) { *events << QStringLiteral("error:%1").arg(int(c)); });
}

// Descriptors of this process open on the file at path.
int descriptorsOn(QString const& path)
{
    const QString target = QFileInfo(path).absoluteFilePath();
    int count = 0;
    for (QFileInfo const& fd : QDir(QStringLiteral("/proc/self/fd")).entryInfoList(QDir::System | QDir::Files))
        if (fd.symLinkTarget() == target)
            ++count;
    return count;
}

class StorageRunTest : public NxTest::StorageTest {
protected:
    std::unique_ptr<NxContainerStorage> container(QByteArray const& bytes)
    {
        m_kept.push_back(bytes);
        auto c = std::make_unique<NxContainerStorage>(
            reinterpret_cast<unsigned char*>(const_cast<char*>(m_kept.back().constData())), unsigned(bytes.size()),
            0ull, false);
        c->setOffset(-1);
        return c;
    }
    std::vector<QByteArray> m_kept;
};

} // namespace nx_storageruntest

using nx_storageruntest::descriptorsOn;
using nx_storageruntest::logReader;
using nx_storageruntest::RunLog;
using nx_storageruntest::StorageRunTest;

// A file's open, writes and close made in one batch: whether the open succeeds or fails,
// the writer hears of each request once, the refusals after a failed open before the
// open's own failure, and a refused write never reaches the medium: once the cause is
// gone the same name opens, and holds only what was written then.
TEST_F(StorageRunTest, OpenWritesAndCloseOfOneBatchThenTheSameNameAgain)
{
    struct Case {
        const char* what;
        const char* name;
        bool opens;
    };
    const Case cases[] = {
        {"written whole", "whole.bin", true},
        {"folder missing", "missing/x.bin", false},
        {"dangling link out of the medium", "link.bin", false},
    };
    const QString outside = m_root.host("/outside/target.bin");
    m_root.makeDir("/outside");
    ASSERT_EQ(::symlink(QFile::encodeName(outside).constData(), QFile::encodeName(sd("link.bin")).constData()), 0);

    for (Case const& c : cases) {
        SCOPED_TRACE(c.what);
        const QString name = sd(c.name);
        NxWriter w;
        RunLog log(&w);
        const QByteArray first = pattern(70000, 3), second = pattern(5000, 9);
        auto b1 = container(first), b2 = container(second);
        {
            const NxWriter::RequestBatch batch(&w);
            w.open(name, 0, false, true, true);
            w.write(name, b1.get());
            w.write(name, b2.get());
            w.close(name);
        }
        ASSERT_TRUE(waitFor([&] { return log.events.size() == 4; }));
        if (c.opens) {
            EXPECT_EQ(log.events, (QStringList{"open", "write", "write", "close"}));
            EXPECT_EQ(readAll(name), first + second);
        } else {
            EXPECT_EQ(log.events, (QStringList{"error:8", "error:8", "error:512", "error:1"}));
            EXPECT_FALSE(QFileInfo::exists(name));
        }
        EXPECT_FALSE(b1->getUsed());
        EXPECT_FALSE(b2->getUsed());
        EXPECT_FALSE(QFileInfo::exists(outside));

        // The cause gone, the name is free again.
        if (QFileInfo(name).isSymLink()) {
            ASSERT_EQ(::unlink(QFile::encodeName(name).constData()), 0);
        }
        QDir().mkpath(QFileInfo(name).absolutePath());
        const QByteArray third = pattern(3000, 17);
        auto b3 = container(third);
        {
            const NxWriter::RequestBatch batch(&w);
            w.open(name, 0, false, true, true);
            w.write(name, b3.get());
            w.close(name);
        }
        ASSERT_TRUE(waitFor([&] { return log.events.size() == 7; }));
        EXPECT_EQ(log.events.mid(4), (QStringList{"open", "write", "close"}));
        EXPECT_EQ(readAll(name), third);
        EXPECT_EQ(descriptorsOn(name), 0);
    }
    EXPECT_FALSE(QFileInfo::exists(outside));
}

// The requests of one batch run on the medium without waiting for the manager to take
// the open's completion: the file is written and closed while the manager is kept busy,
// and the writer hears of it all once the manager is free.
TEST_F(StorageRunTest, BatchRunsOnTheMediumWhileTheManagerIsBusy)
{
    NxWriter w;
    RunLog log(&w);
    const QByteArray data = pattern(300000, 5);
    auto b = container(data);
    const QString name = sd("busy.bin");
    std::unique_ptr<ManagerHold> hold;
    {
        const NxWriter::RequestBatch batch(&w);
        w.open(name, 0, false, true, true);
        w.write(name, b.get());
        w.close(name);
    }
    // Reaches the manager after the batch's announcement.
    hold = holdManager();
    ASSERT_TRUE(waitFor([&] { return readAll(name) == data && descriptorsOn(name) == 0; }));
    EXPECT_TRUE(log.events.isEmpty());
    hold.reset();
    ASSERT_TRUE(waitFor([&] { return log.events.size() == 3; }));
    EXPECT_EQ(log.events, (QStringList{"open", "write", "close"}));
}

// Nothing of a batch reaches the manager before it ends, nested batches included; then
// all of it at once, in order.
TEST_F(StorageRunTest, BatchQueuesItsRequestsWhenItEnds)
{
    NxWriter w;
    RunLog log(&w);
    const QByteArray data("batch");
    auto b = container(data);
    const QString name = sd("batch.bin");
    {
        const auto hold = holdManager();
        {
            const NxWriter::RequestBatch outer(&w);
            w.open(name, 0, false, true, true);
            {
                const NxWriter::RequestBatch inner(&w);
                w.write(name, b.get());
            }
            EXPECT_TRUE(w.fifo()->isEmpty());
            w.close(name);
            EXPECT_TRUE(w.fifo()->isEmpty());
        }
        EXPECT_EQ(w.fifo()->size(), 3);
    }
    ASSERT_TRUE(waitFor([&] { return log.events.size() == 3; }));
    EXPECT_EQ(log.events, (QStringList{"open", "write", "close"}));
    EXPECT_EQ(readAll(name), data);
}

// A replaced document whose write fails inside its batch: the close learns of it on the
// storage thread, so the document in place stays and no temporary is left.
TEST_F(StorageRunTest, ReplacedDocumentWhoseWriteFailsInItsBatchKeepsTheOneInPlace)
{
    m_root.writeFile("/tmp/SD/kept.json", QByteArray(4000, 'k'));
    NxWriterJson w;
    RunLog log(&w);
    QJsonObject json{{"Text", QString(2000, QLatin1Char('n'))}};
    const int size = w.writeDataInContainer(json);
    NxSim::Media::setFreeLimit(NxFileSystem::SD_CARD, size + 1); // the open fits, the write does not
    {
        const NxWriter::RequestBatch batch(&w);
        w.writeDocument(sd("kept.json"), true);
    }
    ASSERT_TRUE(waitFor([&] { return log.events.size() == 3; }));
    NxSim::Media::setFreeLimit(NxFileSystem::SD_CARD, -1);
    EXPECT_EQ(log.events, (QStringList{"open", "error:8", "error:512"}));
    EXPECT_EQ(readAll(sd("kept.json")), QByteArray(4000, 'k'));
    EXPECT_EQ(QDir(sd("")).entryList(QDir::Files | QDir::Hidden), (QStringList{"kept.json"}));
}

// An open the card has no room for: the write and close refused behind it, told before the
// open's own failure, say so too, so that the requester takes all three for a full card.
TEST_F(StorageRunTest, RefusalsBehindAnOpenTheCardHadNoRoomForSaySo)
{
    NxWriterJson w;
    QStringList events;
    QObject::connect(&w, &NxWriter::errorWriter, [&](QString, NxStorageMsgValue c, bool noRoom) {
        events << QStringLiteral("error:%1%2").arg(int(c)).arg(noRoom ? " no room" : "");
    });
    QJsonObject json{{"Text", QString(2000, QLatin1Char('n'))}};
    const int size = w.writeDataInContainer(json);
    NxSim::Media::setFreeLimit(NxFileSystem::SD_CARD, size / 2);
    {
        const NxWriter::RequestBatch batch(&w);
        w.writeDocument(sd("full.json"), true);
    }
    ASSERT_TRUE(waitFor([&] { return events.size() == 3; })) << events.join(' ').toStdString();
    NxSim::Media::setFreeLimit(NxFileSystem::SD_CARD, -1);
    EXPECT_EQ(events, (QStringList{"error:8 no room", "error:512 no room", "error:1 no room"}));
    EXPECT_FALSE(QFile::exists(sd("full.json")));
}

// The same, with the write and close queued while the open is already on the medium, out
// of its run: refused once it fails, they say so too, still before the open's failure.
TEST_F(StorageRunTest, RequestsQueuedWhileAnOpenFindsNoRoomSaySo)
{
    NxWriter w;
    QStringList events;
    QObject::connect(&w, &NxWriter::errorWriter, [&](QString, NxStorageMsgValue c, bool noRoom) {
        events << QStringLiteral("error:%1%2").arg(int(c)).arg(noRoom ? " no room" : "");
    });
    std::atomic<bool> asked{false}, queued{false};
    NxFileSystem::NxFileSystem::setRoomHook(
        [&](e_storagedevice, int64_t) {
            asked = true;
            for (int i = 0; i < 5000 && !queued; ++i)
                usleep(1000);
            return false;
        },
        true);
    struct Unhook {
        ~Unhook() { NxFileSystem::NxFileSystem::setRoomHook(nullptr); }
    } unhook;
    const auto data = container(QByteArray(100, 'f'));
    w.open(sd("full.bin"), 100, false, true, true);
    ASSERT_TRUE(waitFor([&] { return bool(asked); }));
    w.write(sd("full.bin"), data.get());
    w.close(sd("full.bin"));
    queued = true;
    ASSERT_TRUE(waitFor([&] { return events.size() == 3; })) << events.join(' ').toStdString();
    EXPECT_EQ(events, (QStringList{"error:8 no room", "error:512 no room", "error:1 no room"}));
    EXPECT_FALSE(QFile::exists(sd("full.bin")));
}

// A capture file's close queued behind its writes goes out with them, once: the write's
// completion issues nothing more and a later close is ignored until the close is answered.
TEST_F(StorageRunTest, CaptureFileCloseBehindItsWritesGoesOutWithThem)
{
    NxWriterBinarySuperHeader writer;
    QStringList events;
    QObject::connect(&writer, &NxWriter::writeSync, [&](QString) { events << "write"; });
    QObject::connect(&writer, &NxWriter::closeSync, [&](QString) { events << "close"; });
    QObject::connect(&writer, &NxWriter::errorWriter,
                     [&](QString, NxStorageMsgValue c) { events << QStringLiteral("error:%1").arg(int(c)); });
    const QString name = sd("capture.ctw");
    writer.setSizePayload(100);
    writer.setMaxNbPayload(1);
    QByteArray bytes(100, char(0x5a));
    NxContainerStorage data(reinterpret_cast<unsigned char*>(bytes.data()), 100, 24, false);
    {
        const auto hold = holdManager(); // the requests stay queued where the test reads them
        writer.open(name, writer.getSizeMax(), false, true, false);
        writer.writeHeader(name, &data);
        writer.writeData(name, &data);
        writer.closeBehindWrites(name, nullptr, 124);
        writer.close(name); // already issued
        writer.closeBehindWrites(name);
        QList<NxStorageMsg> queued;
        NxStorageMsg msg;
        while (writer.fifo()->dequeue(msg))
            queued << msg;
        ASSERT_EQ(queued.size(), 4);
        EXPECT_EQ(queued[0].msgValue, OPEN_WRITE);
        EXPECT_EQ(queued[1].msgValue, WRITE);
        EXPECT_EQ(queued[2].msgValue, WRITE);
        EXPECT_EQ(queued[2].container, &data);
        EXPECT_EQ(queued[3].msgValue, CLOSE_WRITE);
        EXPECT_EQ(queued[3].requester, &writer);
        EXPECT_EQ(queued[3].size, 124u);
        for (NxStorageMsg const& m : queued)
            writer.fifo()->enqueue(m); // back, for the manager to run
    }
    ASSERT_TRUE(waitFor([&] { return events.size() == 3; })) << events.join(' ').toStdString();
    EXPECT_EQ(events, (QStringList{"write", "write", "close"}));
    EXPECT_TRUE(writer.fifo()->isEmpty());
    const QByteArray file = readAll(name);
    ASSERT_EQ(file.size(), 124);
    EXPECT_EQ(file.mid(24), bytes);
}

// A file's open, read and close queued together before the manager takes them, and a
// folder's open, listing and close, reach the storage thread as one run: in order, each answered once, and after an
// open that fails the others are refused, before the open's own failure, without touching the medium.
TEST_F(StorageRunTest, ReadsAndListingsQueuedBehindTheirOpenRunWithIt)
{
    const QByteArray bytes = pattern(30000, 5);
    const QString file = sd("data.bin");
    {
        QFile f(file);
        ASSERT_TRUE(f.open(QIODevice::WriteOnly));
        f.write(bytes);
    }
    QDir().mkpath(sd("folder"));
    {
        QFile a(sd("folder/a"));
        ASSERT_TRUE(a.open(QIODevice::WriteOnly));
        a.write("x");
    }
    for (bool present : {true, false}) {
        SCOPED_TRACE(present);
        const QString name = present ? file : sd("absent.bin");
        NxReader reader;
        QStringList events;
        logReader(reader, &events);
        QByteArray into(1000, '\0');
        NxContainerStorage buffer(reinterpret_cast<unsigned char*>(into.data()), unsigned(into.size()), 0ull, false);
        buffer.setOffset(20000);
        {
            // Queued before the manager takes the open: a reader's requests reach it one by
            // one, and an open answered before the next is queued is no run.
            const auto hold = holdManager();
            reader.open(name);
            reader.read(name, &buffer);
            reader.close(name);
        }
        ASSERT_TRUE(waitFor([&] { return events.size() >= 3; }));
        for (int i = 0; i < 5; ++i)
            QCoreApplication::processEvents();
        if (present) {
            EXPECT_EQ(events, (QStringList{"open", "read", "close"}));
            EXPECT_EQ(into, bytes.mid(20000, 1000));
            EXPECT_EQ(descriptorsOn(file), 0);
        } else {
            EXPECT_EQ(events, (QStringList{"error:16", "error:1024", "error:2"}));
            EXPECT_EQ(into, QByteArray(1000, '\0'));
        }

        NxReaderDir dir;
        QStringList listing;
        QObject::connect(&dir, &NxReaderDir::openSync, [&](QString) { listing << "open"; });
        QObject::connect(&dir, &NxReaderDir::readSync, [&](QString) { listing << "read"; });
        QObject::connect(&dir, &NxReaderDir::closeSync, [&](QString) { listing << "close"; });
        QObject::connect(&dir, &NxReaderDir::errorRead,
                         [&](QString, NxStorageMsgValue c) { listing << QStringLiteral("error:%1").arg(int(c)); });
        const QString folder = present ? sd("folder") : sd("nowhere");
        {
            const auto hold = holdManager();
            dir.open(folder);
            ASSERT_TRUE(dir.read(folder, 8));
            dir.close(folder);
        }
        ASSERT_TRUE(waitFor([&] { return listing.size() >= 3; }));
        if (present) {
            EXPECT_EQ(listing, (QStringList{"open", "read", "close"}));
            unsigned int count = 0;
            ASSERT_NE(dir.getDirent(&count), nullptr) << "the listing outlives the folder's close";
            EXPECT_EQ(count, 3u) << ". .. a";
        } else {
            EXPECT_EQ(listing, (QStringList{"error:64", "error:256", "error:4"}));
        }
    }
}

// The reads of one run, at offsets that follow each other, go back, jump ahead, or none (the
// file's position after the read before), each fill their buffer with the bytes at their own
// place; a read past the end gets what the file holds, the rest of its buffer untouched.
TEST_F(StorageRunTest, ReadsOfOneRunEachTakeTheBytesAtTheirOwnOffset)
{
    const QByteArray bytes = pattern(30000, 7);
    const QString file = sd("slices.bin");
    {
        QFile f(file);
        ASSERT_TRUE(f.open(QIODevice::WriteOnly));
        f.write(bytes);
    }
    struct Slice {
        long long offset; // -1: where the read before left the file
        int size;
        long long from; // where its bytes are in the file
        int held;       // how many the file holds there
    };
    const Slice slices[] = {
        {0, 16, 0, 16},      {0, 16, 0, 16}, {16, 8, 16, 8},         {24, 25000, 24, 25000}, {20000, 1000, 20000, 1000},
        {-1, 50, 21000, 50}, {5, 10, 5, 10}, {29990, 40, 29990, 10}, {-1, 20, 30000, 0}};
    NxReader reader;
    QStringList events;
    logReader(reader, &events);
    std::vector<QByteArray> into;
    std::vector<std::unique_ptr<NxContainerStorage>> buffers;
    for (Slice const& s : slices) {
        into.emplace_back(s.size, '\0');
        buffers.push_back(std::make_unique<NxContainerStorage>(reinterpret_cast<unsigned char*>(into.back().data()),
                                                               unsigned(s.size), 0ull, false));
        buffers.back()->setOffset(s.offset);
    }
    reader.open(file);
    for (auto const& b : buffers)
        reader.read(file, b.get());
    reader.close(file);
    const int expected = 2 + int(std::size(slices));
    ASSERT_TRUE(waitFor([&] { return events.size() >= expected; }));
    EXPECT_EQ(events.first(), "open");
    EXPECT_EQ(events.count("read"), int(std::size(slices)));
    EXPECT_EQ(events.last(), "close");
    for (size_t k = 0; k < std::size(slices); ++k) {
        SCOPED_TRACE(k);
        Slice const& s = slices[k];
        EXPECT_EQ(into[k], bytes.mid(int(s.from), s.held) + QByteArray(s.size - s.held, '\0'));
    }
}
