#include "Common/nxcampaignmarkertext.h"
#include "WriterReaderStorage/Reader/nxreader.h"
#include "WriterReaderStorage/Reader/nxreaderdir.h"
#include "WriterReaderStorage/Reader/nxreaderjson.h"
#include "WriterReaderStorage/Storage/nxcontainerstorage.h"
#include "WriterReaderStorage/Writer/nxwriter.h"
#include "WriterReaderStorage/Writer/nxwritericp.h"
#include "WriterReaderStorage/Writer/nxwriterjson.h"
#include "nxstoragetestfixture.h"

#include <QDir>
#include <QJsonDocument>
#include <QThread>

#include <memory>
#include <vector>

#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>

using namespace NxWriterReaderStorage;

namespace {

// Records every signal of a writer in arrival order as "signal:code".
struct WriterLog {
    explicit WriterLog(NxWriter* w)
    {
        QObject::connect(w, &NxWriter::openSync, [this](QString) { events << "open"; });
        QObject::connect(w, &NxWriter::writeSync, [this](QString) { events << "write"; });
        QObject::connect(w, &NxWriter::closeSync, [this](QString) { events << "close"; });
        QObject::connect(w, &NxWriter::lseekSync, [this](QString) { events << "lseek"; });
        QObject::connect(w, &NxWriter::removeSync, [this](QString) { events << "remove"; });
        QObject::connect(w, &NxWriter::finished, [this](QObject*) { events << "finished"; });
        QObject::connect(w, &NxWriter::errorWriter, [this](QString n, NxStorageMsgValue c) {
            events << QStringLiteral("error:%1").arg(int(c));
            names << n;
        });
    }
    QStringList events;
    QStringList names;
};

using StorageManagerTest = NxTest::StorageTest;

} // namespace

TEST_F(StorageManagerTest, OpenWriteCloseRunInOrder)
{
    NxWriter w;
    WriterLog log(&w);
    const QByteArray data = pattern(1000, 7);
    NxContainerStorage buffer(reinterpret_cast<unsigned char*>(const_cast<char*>(data.constData())), 1000, 0, false);
    w.open(sd("a.bin"), 1000, false, true, true);
    w.write(sd("a.bin"), &buffer);
    EXPECT_TRUE(buffer.getUsed());
    w.close(sd("a.bin"));
    ASSERT_TRUE(waitFor([&] { return log.events.size() == 3; }));
    EXPECT_EQ(log.events, (QStringList{"open", "write", "close"}));
    EXPECT_FALSE(buffer.getUsed());
    EXPECT_EQ(readAll(sd("a.bin")), data);
}

// A long run of queued writes wakes the manager only now and then: every completion still
// arrives, in order, the last of the run included, and the file holds the records in order.
TEST_F(StorageManagerTest, EveryWriteOfALongQueuedRunCompletes)
{
    constexpr int RECORDS = 45; // not a multiple of any batch, so the run ends mid-batch
    constexpr int SIZE = 3000;
    NxWriter w;
    WriterLog log(&w);
    std::vector<QByteArray> data;
    std::vector<std::unique_ptr<NxContainerStorage>> buffers;
    for (int i = 0; i < RECORDS; ++i) {
        data.push_back(pattern(SIZE, i + 1));
        buffers.push_back(std::make_unique<NxContainerStorage>(
            reinterpret_cast<unsigned char*>(const_cast<char*>(data.back().constData())), unsigned(SIZE), 0ull, false));
        buffers.back()->setOffset(-1);
    }
    w.open(sd("run.bin"), 0, false, true, false);
    for (auto& b : buffers)
        w.write(sd("run.bin"), b.get());
    ASSERT_TRUE(waitFor([&] { return log.events.size() == RECORDS + 1; }));
    w.close(sd("run.bin"));
    ASSERT_TRUE(waitFor([&] { return log.events.size() == RECORDS + 2; }));
    QStringList expected{"open"};
    for (int i = 0; i < RECORDS; ++i)
        expected << "write";
    expected << "close";
    EXPECT_EQ(log.events, expected);
    QByteArray all;
    for (auto const& d : data)
        all += d;
    EXPECT_EQ(readAll(sd("run.bin")), all);
}

TEST_F(StorageManagerTest, WriteWithoutOpenIsRefusedAndFreesTheBuffer)
{
    NxWriter w;
    WriterLog log(&w);
    QByteArray data("abc");
    NxContainerStorage buffer(reinterpret_cast<unsigned char*>(data.data()), 3, 0, false);
    w.write(sd("never.bin"), &buffer);
    ASSERT_TRUE(waitFor([&] { return !log.events.isEmpty(); }));
    EXPECT_EQ(log.events, (QStringList{"error:8"}));
    EXPECT_EQ(log.names, (QStringList{sd("never.bin")}));
    EXPECT_FALSE(buffer.getUsed());
    EXPECT_FALSE(QFileInfo::exists(sd("never.bin")));
}

TEST_F(StorageManagerTest, RefusalsAfterAFailedOpenArriveBeforeItsFailure)
{
    NxWriter w(2, true, true); // self-deleting: a failed close still says finished first
    WriterLog log(&w);
    QObject::disconnect(&w, &NxWriter::finished, &w, &QObject::deleteLater);
    QByteArray data("abc");
    NxContainerStorage buffer(reinterpret_cast<unsigned char*>(data.data()), 3, 0, false);
    // The USB key is not inserted: the open fails in the storage thread.
    const QString name = m_root.host("/tmp/USB/x.bin");
    {
        // The open could fail and be answered before the write and the close are queued:
        // the three are queued before the manager takes the first.
        const auto hold = holdManager();
        w.open(name, 3, false, true, false);
        w.write(name, &buffer);
        w.close(name);
    }
    ASSERT_TRUE(waitFor([&] { return log.events.size() == 4; }));
    EXPECT_EQ(log.events, (QStringList{"error:8", "finished", "error:512", "error:1"}));
    EXPECT_FALSE(buffer.getUsed());
}

TEST_F(StorageManagerTest, FreeSpaceRuleThroughTheWriter)
{
    NxWriter w;
    WriterLog log(&w);
    const QByteArray data = pattern(1000, 1);
    NxContainerStorage buffer(reinterpret_cast<unsigned char*>(const_cast<char*>(data.constData())), 1000, 0, false);
    w.open(sd("f.bin"), 0, false, true, false);
    ASSERT_TRUE(waitFor([&] { return log.events.size() == 1; }));
    NxSim::Media::setFreeLimit(NxFileSystem::SD_CARD, 1499);
    w.write(sd("f.bin"), &buffer);
    ASSERT_TRUE(waitFor([&] { return log.events.size() == 2; }));
    NxSim::Media::setFreeLimit(NxFileSystem::SD_CARD, 1500);
    w.write(sd("f.bin"), &buffer);
    w.close(sd("f.bin"));
    ASSERT_TRUE(waitFor([&] { return log.events.size() == 4; }));
    NxSim::Media::setFreeLimit(NxFileSystem::SD_CARD, -1);
    EXPECT_EQ(log.events, (QStringList{"open", "error:8", "write", "close"}));
    EXPECT_EQ(readAll(sd("f.bin")), data);
}

TEST_F(StorageManagerTest, SecondOpenForWritingRefusedReadAndSeekUseTheReadDescriptor)
{
    m_root.writeFile("/tmp/SD/rw.bin", "0123456789");
    NxWriter w;
    WriterLog log(&w);
    NxReader r;
    QStringList reads;
    QObject::connect(&r, &NxReader::openSync, [&](QString) { reads << "open"; });
    QObject::connect(&r, &NxReader::readSync, [&](QString) { reads << "read"; });
    QObject::connect(&r, &NxReader::closeSync, [&](QString) { reads << "close"; });
    {
        const auto hold = holdManager(); // both requests queued before the first runs
        w.open(sd("rw.bin"), 0, false, false, false);
        w.open(sd("rw.bin"), 0, false, false, false);
    }
    ASSERT_TRUE(waitFor([&] { return log.events.size() == 2; }));
    // The refusal of the later request is posted before the first one's completion.
    EXPECT_EQ(log.events, (QStringList{"error:1", "open"}));
    r.open(sd("rw.bin"));
    ASSERT_TRUE(waitFor([&] { return reads.size() == 1; }));
    // A seek on a file open both ways moves the read descriptor.
    w.lseek(sd("rw.bin"), 6, SEEK_SET);
    ASSERT_TRUE(waitFor([&] { return log.events.size() == 3; }));
    NxContainerStorage in(4u, 0ull, false);
    in.setOffset(-1);
    in.setSizeToRead(4);
    r.read(sd("rw.bin"), &in);
    w.close(sd("rw.bin"));
    ASSERT_TRUE(waitFor([&] { return reads.size() == 2 && log.events.size() == 4; }));
    EXPECT_EQ(QByteArray(reinterpret_cast<char*>(in.getData()), int(in.getSize())), QByteArray("6789"));
    r.close(sd("rw.bin"));
    ASSERT_TRUE(waitFor([&] { return reads.size() == 3; }));
    EXPECT_EQ(reads, (QStringList{"open", "read", "close"}));
}

namespace {
// A writer living in a thread of its own that writes one file in pieces.
class ThreadedWriter : public QThread {
public:
    ThreadedWriter(QString name, QByteArray data) : m_name(std::move(name)), m_data(std::move(data)) {}
    void run() override
    {
        NxWriter w(10);
        std::vector<std::unique_ptr<NxContainerStorage>> pieces;
        int done = 0;
        QObject::connect(&w, &NxWriter::closeSync, [&](QString) { quit(); });
        QObject::connect(&w, &NxWriter::errorWriter, [&](QString, NxStorageMsgValue) {
            ok = false;
            quit();
        });
        w.open(m_name, m_data.size(), false, true, true);
        for (int at = 0; at < m_data.size(); at += 70000) {
            const int n = std::min(70000, m_data.size() - at);
            pieces.push_back(std::make_unique<NxContainerStorage>(reinterpret_cast<unsigned char*>(m_data.data() + at),
                                                                  unsigned(n), 0ull, false));
            pieces.back()->setOffset(-1);
            w.write(m_name, pieces.back().get());
            ++done;
        }
        w.close(m_name);
        exec();
    }
    bool ok = true;

private:
    QString m_name;
    QByteArray m_data;
};
} // namespace

TEST_F(StorageManagerTest, ClientsInTwoThreadsWriteTheirFilesExactly)
{
    const QByteArray a = pattern(1000000, 11), b = pattern(777777, 29);
    ThreadedWriter ta(sd("a.bin"), a), tb(sd("b.bin"), b);
    ta.start();
    tb.start();
    ASSERT_TRUE(ta.wait(30000));
    ASSERT_TRUE(tb.wait(30000));
    EXPECT_TRUE(ta.ok);
    EXPECT_TRUE(tb.ok);
    EXPECT_EQ(readAll(sd("a.bin")), a);
    EXPECT_EQ(readAll(sd("b.bin")), b);
}

// Two clients on one file: a long write of the first and a short one of the second that
// arrives while it runs. They share the descriptor, so running them together would mix
// their bytes; the second waits for the first.
TEST_F(StorageManagerTest, RequestsOfTwoClientsOnOneFileNeverOverlap)
{
    NxWriter first, second;
    WriterLog log1(&first), log2(&second);
    first.open(sd("shared.bin"), 0, false, true, false);
    ASSERT_TRUE(waitFor([&] { return log1.events.size() == 1; }));
    const QByteArray big = pattern(3000000, 5), small("--the second client--");
    NxContainerStorage b1(reinterpret_cast<unsigned char*>(const_cast<char*>(big.constData())), big.size(), 0, false);
    NxContainerStorage b2(reinterpret_cast<unsigned char*>(const_cast<char*>(small.constData())), small.size(), 0,
                          false);
    b1.setOffset(-1);
    b2.setOffset(-1);
    first.write(sd("shared.bin"), &b1);
    first.write(sd("shared.bin"), &b1);
    second.write(sd("shared.bin"), &b2);
    ASSERT_TRUE(waitFor([&] { return log1.events.size() == 3 && log2.events.size() == 1; }));
    first.close(sd("shared.bin"));
    ASSERT_TRUE(waitFor([&] { return log1.events.size() == 4; }));
    EXPECT_EQ(log1.events, (QStringList{"open", "write", "write", "close"}));
    EXPECT_EQ(log2.events, (QStringList{"write"}));
    const QByteArray all = readAll(sd("shared.bin"));
    ASSERT_EQ(all.size(), 2 * big.size() + small.size());
    // The second client's write lands whole, between or after the first one's writes.
    const int at = all.indexOf(small);
    ASSERT_TRUE(at == big.size() || at == 2 * big.size()) << at;
    EXPECT_EQ(all.left(big.size()), big);
    EXPECT_EQ(all.mid(at == big.size() ? at + small.size() : big.size(), big.size()), big);
}

TEST_F(StorageManagerTest, JsonDocumentReplacesALongerFileAndDurableOnesLeaveNoTemporary)
{
    m_root.writeFile("/tmp/SD/doc.json", QByteArray(5000, 'x'));
    m_root.writeFile("/tmp/SD/safe.json", QByteArray(5000, 'y'));
    ASSERT_EQ(::chmod(QFile::encodeName(sd("safe.json")).constData(), 0640), 0);
    NxWriterJson w;
    WriterLog log(&w);
    QJsonObject json{{"A", 1}, {"CurrencySymbol", QStringLiteral("\\u20ac")}};
    const int size = w.writeDataInContainer(json);
    EXPECT_EQ(size, int(w.getSizeContainer()));
    w.open(sd("doc.json"), false, false, true);
    w.write(sd("doc.json"));
    w.close(sd("doc.json"));
    ASSERT_TRUE(waitFor([&] { return log.events.size() == 3; }));
    const QByteArray text = readAll(sd("doc.json"));
    EXPECT_EQ(text.size(), size);
    EXPECT_EQ(QJsonDocument::fromJson(text).object().value("CurrencySymbol").toString(), QString(QChar(0x20AC)));

    w.writeDocument(sd("safe.json"), true);
    QStringList names;
    QObject::connect(&w, &NxWriter::closeSync, [&](QString n) { names << n; });
    ASSERT_TRUE(waitFor([&] { return log.events.size() == 6; }));
    EXPECT_EQ(log.events.mid(3), (QStringList{"open", "write", "close"}));
    EXPECT_EQ(names, (QStringList{sd("safe.json")}));
    EXPECT_EQ(readAll(sd("safe.json")), text);
    struct stat st {};
    ASSERT_EQ(::stat(QFile::encodeName(sd("safe.json")).constData(), &st), 0);
    EXPECT_EQ(st.st_mode & 07777, 0640u) << "the replaced document keeps its mode";
    EXPECT_EQ(QDir(sd("")).entryList(QDir::Files | QDir::Hidden), (QStringList{"doc.json", "safe.json"}));
}

TEST_F(StorageManagerTest, DurableDocumentWhoseWriteFailsKeepsTheOneInPlace)
{
    m_root.writeFile("/tmp/SD/safe.json", QByteArray(5000, 'y'));
    NxWriterJson w;
    WriterLog log(&w);
    QJsonObject json{{"Text", QString(1000, QLatin1Char('z'))}};
    const int size = w.writeDataInContainer(json);
    // Room for the temporary file's open, not for its write.
    NxSim::Media::setFreeLimit(NxFileSystem::SD_CARD, size + 1);
    w.writeDocument(sd("safe.json"), true);
    ASSERT_TRUE(waitFor([&] { return log.events.size() == 3; }));
    NxSim::Media::setFreeLimit(NxFileSystem::SD_CARD, -1);
    EXPECT_EQ(log.events, (QStringList{"open", QStringLiteral("error:%1").arg(int(WRITE)),
                                       QStringLiteral("error:%1").arg(int(CLOSE_WRITE))}));
    EXPECT_EQ(readAll(sd("safe.json")), QByteArray(5000, 'y'));
    EXPECT_EQ(QDir(sd("")).entryList(QDir::Files | QDir::Hidden), (QStringList{"safe.json"}));
}

TEST_F(StorageManagerTest, MarkerFileHoldsItsThreeLines)
{
    NxWriterIcp w;
    const QByteArray expected("AppName=Zeltor3.exe\r\nGeneratedBy=Lumetra2\r\nFileFormat=Not yet implemented\r\n");
    EXPECT_EQ(QByteArray(reinterpret_cast<char*>(w.container()->getData()), int(w.container()->getSize())), expected);
    w.setGenerateBy(QStringLiteral("Other\r\n"));
    EXPECT_EQ(int(w.container()->getSize()), expected.size());
    w.setGenerateBy(QString(GENERATE_BY_DEFAULT));
    EXPECT_EQ(w.buildIcpString(), expected.size());
    WriterLog log(&w);
    w.open(sd("Trend.icp"), false, true, true);
    w.write(sd("Trend.icp"));
    w.close(sd("Trend.icp"));
    ASSERT_TRUE(waitFor([&] { return log.events.size() == 3; }));
    EXPECT_EQ(readAll(sd("Trend.icp")), expected);
}

TEST_F(StorageManagerTest, JsonReaderRepairsAMissingClosingBraceOnce)
{
    m_root.writeFile("/tmp/SD/cut.json", "{\n  \"A\": 1,\n  \"B\": {\"C\": \"x\"}\n");
    NxReaderJson r;
    QStringList got;
    QObject::connect(&r, &NxReader::readSync, [&](QString) { got << "read"; });
    QObject::connect(&r, &NxReader::closeSync, [&](QString) { got << "close"; });
    r.open(sd("cut.json"));
    r.read(sd("cut.json"));
    r.close(sd("cut.json"));
    ASSERT_TRUE(waitFor([&] { return got.size() == 2; }));
    QJsonObject json;
    ASSERT_TRUE(r.getJson(json));
    EXPECT_EQ(json.value("A").toInt(), 1);
    EXPECT_EQ(json.value("B").toObject().value("C").toString(), QStringLiteral("x"));
    EXPECT_FALSE(r.getJson(json)) << "one document per read";

    // A missing file queues nothing; a file never opened is refused and frees the buffer.
    QStringList errors;
    QObject::connect(&r, &NxReader::errorRead, [&](QString, NxStorageMsgValue c) { errors << QString::number(c); });
    r.read(sd("missing.json"));
    r.read(sd("cut.json"));
    ASSERT_TRUE(waitFor([&] { return errors.size() == 1; }));
    EXPECT_EQ(errors, (QStringList{"16"}));
    EXPECT_FALSE(r.getJson(json));
}

TEST_F(StorageManagerTest, DirectoryReaderListsAndReleases)
{
    m_root.makeDir("/tmp/SD/list");
    m_root.writeFile("/tmp/SD/list/one.txt", "1");
    NxReaderDir r;
    QStringList got;
    QObject::connect(&r, &NxReaderDir::readSync, [&](QString) { got << "read"; });
    QObject::connect(&r, &NxReaderDir::errorRead, [&](QString, NxStorageMsgValue c) { got << QString::number(c); });
    r.open(sd("list"));
    ASSERT_TRUE(r.read(sd("list"), 10));
    EXPECT_EQ(r.container().getSizeMax(), 2684u);
    EXPECT_FALSE(r.read(sd("list"), 10));
    ASSERT_TRUE(waitFor([&] { return got.size() == 1; }));
    unsigned int count = 0;
    unsigned char const* first = r.getDirent(&count);
    ASSERT_NE(first, nullptr);
    EXPECT_EQ(count, 3u);
    QStringList names;
    for (unsigned i = 0; i < count; ++i)
        names << QString::fromUtf8(reinterpret_cast<char const*>(first + i * 268 + 11));
    names.sort();
    EXPECT_EQ(names, (QStringList{".", "..", "one.txt"}));
    r.setNoUsedContainer();
    EXPECT_EQ(r.getDirent(&count), nullptr);
    r.close(sd("list"));
    // A listing of a closed directory fails and frees the buffer again.
    ASSERT_TRUE(r.read(sd("list"), 2));
    ASSERT_TRUE(waitFor([&] { return got.size() == 2; }));
    EXPECT_EQ(got.last(), QStringLiteral("64"));
    EXPECT_TRUE(r.read(sd("list"), 2));
    ASSERT_TRUE(waitFor([&] { return got.size() == 3; }));
}

TEST_F(StorageManagerTest, RemovalsAndTheDrain)
{
    m_root.writeFile("/tmp/SD/gone.bin", "x");
    m_root.makeDir("/tmp/SD/tree/a");
    m_root.writeFile("/tmp/SD/tree/a/b.txt", "b");
    NxWriter w;
    WriterLog log(&w);
    QObject::connect(&w, &NxWriter::removeDirSync, [&](QString) { log.events << "removeDir"; });
    w.remove(sd("gone.bin"));
    w.removeDir(sd("tree"));
    w.remove(sd("gone.bin"));
    ASSERT_TRUE(waitFor([&] { return log.events.size() == 3; }));
    EXPECT_EQ(log.events, (QStringList{"remove", "removeDir", "error:32"}));
    EXPECT_FALSE(QFileInfo::exists(sd("tree")));
    // No queue is active: the drain answers at once.
    QMetaObject::invokeMethod(&Nx::NxLocator<NxStorageManager>::get(), "askWaitEndStorage", Qt::QueuedConnection);
    EXPECT_TRUE(g_semSyncStorage.tryAcquire(1, 20000));
}

TEST_F(StorageManagerTest, DrainWaitsForQueuedWork)
{
    NxWriter w;
    WriterLog log(&w);
    const QByteArray big = pattern(4000000, 9);
    NxContainerStorage b(reinterpret_cast<unsigned char*>(const_cast<char*>(big.constData())), big.size(), 0, false);
    w.open(sd("d.bin"), 0, false, true, false);
    w.write(sd("d.bin"), &b);
    w.close(sd("d.bin"));
    QMetaObject::invokeMethod(&Nx::NxLocator<NxStorageManager>::get(), "askWaitEndStorage", Qt::QueuedConnection);
    // The release comes only once the queue has run empty, whatever the machine's speed.
    ASSERT_TRUE(g_semSyncStorage.tryAcquire(1, 20000));
    ASSERT_TRUE(waitFor([&] { return log.events.size() == 3; }));
    EXPECT_EQ(log.events, (QStringList{"open", "write", "close"}));
    EXPECT_EQ(readAll(sd("d.bin")), big);
}

namespace {
// What the process holds open below a folder (removed files included).
QStringList openDescriptors(QString const& folder)
{
    QStringList targets;
    const QDir fds(QStringLiteral("/proc/self/fd"));
    for (QString const& fd : fds.entryList(QDir::NoDotAndDotDot | QDir::AllEntries | QDir::System)) {
        const QString target = QFile::symLinkTarget(fds.filePath(fd));
        if (target.startsWith(folder))
            targets << target;
    }
    return targets;
}
} // namespace

// Removing a name that is open closes what the manager held for it: nothing leaks, and
// the name is no longer open, so its close is refused.
TEST_F(StorageManagerTest, RemovalOfAnOpenNameClosesItsDescriptors)
{
    m_root.writeFile("/tmp/SD/both.bin", "0123456789");
    m_root.makeDir("/tmp/SD/dir");
    m_root.writeFile("/tmp/SD/dir/x.txt", "x");
    EXPECT_EQ(openDescriptors(sd("")), QStringList());

    NxWriter w;
    WriterLog log(&w);
    NxReader r;
    QStringList reads;
    QObject::connect(&r, &NxReader::openSync, [&](QString) { reads << "open"; });
    QObject::connect(&r, &NxReader::closeSync, [&](QString) { reads << "close"; });
    QObject::connect(&r, &NxReader::errorRead, [&](QString, NxStorageMsgValue c) { reads << QString::number(c); });
    const QByteArray data("written");
    NxContainerStorage buffer(reinterpret_cast<unsigned char*>(const_cast<char*>(data.constData())), data.size(), 0,
                              false);
    // Open for writing and for reading, then removed.
    w.open(sd("both.bin"), 0, false, false, false);
    r.open(sd("both.bin"));
    ASSERT_TRUE(waitFor([&] { return log.events.size() == 1 && reads.size() == 1; }));
    {
        // All three queued before the manager takes the first, or the removal could be
        // answered before the close is queued.
        const auto hold = holdManager();
        w.write(sd("both.bin"), &buffer);
        w.remove(sd("both.bin"));
        w.close(sd("both.bin"));
    }
    ASSERT_TRUE(waitFor([&] { return log.events.size() == 4; }));
    // The refusal of the later close comes before the removal's own completion.
    EXPECT_EQ(log.events,
              (QStringList{"open", "write", QStringLiteral("error:%1").arg(int(CLOSE_WRITE)), "remove"}));
    r.close(sd("both.bin"));
    ASSERT_TRUE(waitFor([&] { return reads.size() == 2; }));
    EXPECT_EQ(reads, (QStringList{"open", QString::number(int(CLOSE_READ))}));
    EXPECT_FALSE(QFileInfo::exists(sd("both.bin")));

    // An open directory removed as a tree.
    NxReaderDir d;
    QStringList dirs;
    QObject::connect(&d, &NxReaderDir::openSync, [&](QString) { dirs << "open"; });
    QObject::connect(&d, &NxReaderDir::errorRead, [&](QString, NxStorageMsgValue c) { dirs << QString::number(c); });
    QObject::connect(&w, &NxWriter::removeDirSync, [&](QString) { log.events << "removeDir"; });
    d.open(sd("dir"));
    ASSERT_TRUE(waitFor([&] { return dirs.size() == 1; }));
    w.removeDir(sd("dir"));
    ASSERT_TRUE(waitFor([&] { return log.events.size() == 5; }));
    d.close(sd("dir"));
    ASSERT_TRUE(waitFor([&] { return dirs.size() == 2; }));
    EXPECT_EQ(dirs, (QStringList{"open", QString::number(int(CLOSE_DIR))}));
    EXPECT_FALSE(QFileInfo::exists(sd("dir")));

    EXPECT_EQ(openDescriptors(sd("")), QStringList());
    EXPECT_EQ(QDir(sd("")).entryList(QDir::AllEntries | QDir::Hidden | QDir::NoDotAndDotDot), QStringList());
}

// Each wait for the end is answered once, when the queues active at its time have run
// empty; an earlier wait leaves nothing behind for a later one.
TEST_F(StorageManagerTest, EveryWaitForTheEndGetsItsOwnRelease)
{
    auto ask = [] {
        QMetaObject::invokeMethod(&Nx::NxLocator<NxStorageManager>::get(), "askWaitEndStorage",
                                  Qt::QueuedConnection);
    };
    // Seen by the manager once a later request of another client has been answered.
    auto settle = [this] {
        NxWriter other;
        bool done = false;
        QObject::connect(&other, &NxWriter::errorWriter, [&](QString, NxStorageMsgValue) { done = true; });
        QObject::connect(&other, &NxWriter::removeSync, [&](QString) { done = true; });
        other.remove(sd("nothing-here"));
        return waitFor([&] { return done; });
    };
    ask();
    ASSERT_TRUE(g_semSyncStorage.tryAcquire(1, 20000));
    // Queues that become active and run empty afterwards release nothing.
    ASSERT_TRUE(settle());
    EXPECT_EQ(g_semSyncStorage.available(), 0);

    // A queue kept active by an open that blocks until the pipe gets a writer (on another
    // medium: the medium's lock is held while a file of it opens).
    const QString pipeName = m_root.host("/tmp/User_part/pipe");
    const QByteArray pipe = QFile::encodeName(pipeName);
    ASSERT_EQ(::mkfifo(pipe.constData(), 0600), 0);
    NxReader r;
    QStringList reads;
    QObject::connect(&r, &NxReader::openSync, [&](QString) { reads << "open"; });
    QObject::connect(&r, &NxReader::closeSync, [&](QString) { reads << "close"; });
    r.open(pipeName);
    ask();
    ASSERT_TRUE(settle());
    EXPECT_EQ(g_semSyncStorage.available(), 0) << "released while a queue is active";

    int writer = -1;
    ASSERT_TRUE(waitFor([&] { return (writer = ::open(pipe.constData(), O_WRONLY | O_NONBLOCK)) >= 0; }));
    ASSERT_TRUE(g_semSyncStorage.tryAcquire(1, 20000));
    ASSERT_TRUE(waitFor([&] { return reads.size() == 1; }));
    r.close(pipeName);
    ASSERT_TRUE(waitFor([&] { return reads.size() == 2; }));
    ::close(writer);
    ASSERT_TRUE(settle());
    EXPECT_EQ(g_semSyncStorage.available(), 0);
}
