/*
 * Runs single storage operations in the test's own thread against files below a simulated SD card
 * and checks result codes, byte counts and what is left on the medium. Each test opens its
 * descriptor or folder, wraps it with a buffer in a message and hands that to a fresh storage
 * object, so no queue or manager takes part. Chunk hook, clock, room hook, free space limit and
 * card state are shared by the whole process, so a test that changes one puts it back before it
 * ends.
 */
#include "WriterReaderStorage/Storage/nxcontainerstorage.h"
#include "WriterReaderStorage/Storage/nxdirentrecord.h"
#include "WriterReaderStorage/Storage/nxstorage.h"
#include "WriterReaderStorage/nxeventstoragefinished.h"
#include "nxfaccess.h"
#include "nxsimfpga.h"
#include "nxstoragetestfixture.h"
#include "nxtestwatchdog.h"

#include <QDir>
#include <QFile>
#include <QMutex>

#include <atomic>
#include <csignal>
#include <cstring>
#include <fcntl.h>
#include <sys/resource.h>
#include <unistd.h>
#include <vector>

using namespace NxWriterReaderStorage;

namespace {

// Runs one operation directly in the calling thread (no manager).
class StorageOpTest : public NxTest::StorageTest {
protected:
    // Fields that only some operations need, such as the folder handle or the final length, are
    // set by the caller on the returned message.
    NxStorageMsg msg(NxStorageMsgValue code, QString const& name, NxContainerStorage* buffer = nullptr, int fd = -1)
    {
        NxStorageMsg m;
        m.msgValue = code;
        m.fileName = name;
        m.container = buffer;
        m.fd = fd;
        return m;
    }
    // The storage object works on its own message, so changes such as a new descriptor reach the
    // caller only through the after argument. Codes missing from the switch give -1 without
    // touching the storage; the test of unknown codes therefore calls process() itself.
    int run(NxStorageMsg m, unsigned int* bytes = nullptr, NxStorageMsg* after = nullptr)
    {
        NxStorage storage(m, nullptr, nullptr);
        unsigned int n = 0;
        int rc = -1;
        switch (m.msgValue) {
        case WRITE:
            rc = storage.write(&n);
            break;
        case READ:
            rc = storage.read(&n);
            break;
        case READ_DIR:
            rc = storage.readdir();
            break;
        case REMOVE_DIR:
            rc = storage.removeDir();
            break;
        case CLOSE_WRITE:
            rc = storage.closeWrite();
            break;
        case OPEN_WRITE:
            rc = storage.openWrite();
            break;
        default:
            break;
        }
        if (bytes)
            *bytes = n;
        if (after)
            *after = storage.message();
        return rc;
    }
};

QMutex l_g_mutex;
std::vector<qint64> l_g_sizes;
QString l_g_watched;

// The chunk hook takes no arguments, so the path to watch and the sizes seen pass through globals,
// both guarded by the mutex.
void recordSize()
{
    QMutexLocker lock(&l_g_mutex);
    l_g_sizes.push_back(QFileInfo(l_g_watched).size());
}

} // namespace

TEST_F(StorageOpTest, LongWriteGoesOutInChunksEachFollowedByTheHook)
{
    const QString name = sd("big.bin");
    const int fd = ::open(QFile::encodeName(name).constData(), O_RDWR | O_CREAT | O_TRUNC, 0644);
    ASSERT_GE(fd, 0);
    const QByteArray data = pattern(500000, 3);
    // The container borrows these bytes, so the array has to outlive it; the cast is needed
    // because the constructor takes a mutable pointer.
    NxContainerStorage buffer(reinterpret_cast<unsigned char*>(const_cast<char*>(data.constData())), 500000, 0, false);

    {
        // The list outlives a test: a repeated run starts it afresh.
        QMutexLocker lock(&l_g_mutex);
        l_g_sizes.clear();
        l_g_watched = name;
    }
    NxStorage::setChunkHook(&recordSize);
    unsigned int written = 0;
    EXPECT_EQ(run(msg(WRITE, name, &buffer, fd), &written), 0);
    // The hook is static and would otherwise go on recording sizes during the writes of later
    // tests.
    NxStorage::setChunkHook(nullptr);
    EXPECT_EQ(written, 500000u);
    // The file size after each chunk: 204,800, then twice that, then the remaining 90,400 bytes
    // bring it to 500,000.
    EXPECT_EQ(l_g_sizes, (std::vector<qint64>{204800, 409600, 500000}));
    ::close(fd);
    EXPECT_EQ(readAll(name), data);
}

TEST_F(StorageOpTest, EveryChunkReadsTheWatchdogRegister)
{
    // Has to stay alive for the whole test, as the register reads counted below depend on it.
    const NxTest::BoardWatchdogFeed feed;
    const QString name = sd("big.bin");
    const int fd = ::open(QFile::encodeName(name).constData(), O_RDWR | O_CREAT | O_TRUNC, 0644);
    ASSERT_GE(fd, 0);
    const QByteArray data = pattern(500000, 1);
    NxContainerStorage buffer(reinterpret_cast<unsigned char*>(const_cast<char*>(data.constData())), 500000, 0, false);
    const uint64_t before = NxSim::Fpga::current()->status().watchdogReads;
    EXPECT_EQ(run(msg(WRITE, name, &buffer, fd)), 0);
    // Counted as a difference because the register may have been read before this test: 500,000
    // bytes make two full chunks of 204,800 and a rest, so three reads.
    EXPECT_EQ(NxSim::Fpga::current()->status().watchdogReads - before, 3u);

    // Reads feed it as well: 50,000 bytes are three chunks of at most 20,480.
    NxContainerStorage in(50000u, 0ull, false);
    in.setSizeToRead(50000);
    const uint64_t beforeRead = NxSim::Fpga::current()->status().watchdogReads;
    EXPECT_EQ(run(msg(READ, name, &in, fd)), 0);
    EXPECT_EQ(NxSim::Fpga::current()->status().watchdogReads - beforeRead, 3u);
    ::close(fd);
}

TEST_F(StorageOpTest, NonTrendWriteNeedsHalfItsSizeAgainInFreeSpace)
{
    struct Case {
        int64_t free;
        bool trend;
        int result;
        qint64 size;
    };
    // For 1000 bytes the limit is 1000 + 500: with 1499 free the write gives 4 and the truncated
    // file stays empty, with 1500 it succeeds. Trend data is let through with 1001 free.
    for (const Case& c : {Case{1499, false, 4, 0}, Case{1500, false, 0, 1000}, Case{1001, true, 0, 1000}}) {
        const QString name = sd("f.bin");
        const int fd = ::open(QFile::encodeName(name).constData(), O_RDWR | O_CREAT | O_TRUNC, 0644);
        ASSERT_GE(fd, 0);
        NxSim::Media::setFreeLimit(NxFileSystem::SD_CARD, c.free);
        const QByteArray data = pattern(1000, 2);
        NxContainerStorage buffer(reinterpret_cast<unsigned char*>(const_cast<char*>(data.constData())), 1000, 0,
                                  c.trend);
        EXPECT_EQ(run(msg(WRITE, name, &buffer, fd)), c.result) << c.free;
        EXPECT_EQ(QFileInfo(name).size(), c.size) << c.free;
        ::close(fd);
    }
    NxSim::Media::setFreeLimit(NxFileSystem::SD_CARD, -1);
}

TEST_F(StorageOpTest, OffsetZeroRewritesFromTheStartMinusOneAppends)
{
    const QString name = sd("o.bin");
    m_root.writeFile("/tmp/SD/o.bin", "abcdef");
    const int fd = ::open(QFile::encodeName(name).constData(), O_RDWR);
    ASSERT_GE(fd, 0);
    ::lseek(fd, 0, SEEK_END);
    QByteArray xy("XY");
    NxContainerStorage at0(reinterpret_cast<unsigned char*>(xy.data()), 2, 0, false);
    EXPECT_EQ(run(msg(WRITE, name, &at0, fd)), 0);
    NxContainerStorage here(reinterpret_cast<unsigned char*>(xy.data()), 2, 0, false);
    // With -1 the write goes on at the descriptor's position, which is not necessarily the end of
    // the file: the first write left it at 2, so "XYcdef" becomes "XYXYef".
    here.setOffset(-1);
    EXPECT_EQ(run(msg(WRITE, name, &here, fd)), 0);
    ::close(fd);
    EXPECT_EQ(readAll(name), QByteArray("XYXYef"));
}

TEST_F(StorageOpTest, AWriteOverAFilesEndThatFailsPartWayLeavesTheFileAsItWas)
{
    // A document whose closing text the next write goes over, as a log's is, and a write the
    // medium takes only part of: the kernel stops it short (a file size limit, as a full
    // medium does between two of its blocks), or a later chunk finds no room.
    const QByteArray before = QByteArrayLiteral("{\n \"a\": 1\n}\n");
    const QByteArray small = QByteArrayLiteral(",\n \"b\": 2\n}\n");
    const QByteArray big = QByteArray(",\n \"c\": \"") + QByteArray(300000, 'x') + QByteArray("\"\n}\n");
    // The document is 12 bytes long, so writing starts at 9, on the line break before the closing
    // brace, and goes over the last three bytes.
    const qint64 over = before.size() - 3;
    struct Case {
        const char* what;
        QByteArray const* data;
        rlim_t limit; // file size limit, 0 for none
        int refusedChunk; // the chunk the room hook refuses, 0 for none
    };
    // The small text reaches from 9 to 21. Limits of 12, 13 and 20 therefore stop it right after
    // the overwritten bytes, one byte into new ground, and one byte before it is complete. The big
    // text needs two chunks; a limit of one chunk plus 100 lets the first through and leaves the
    // second only 91 bytes.
    const Case cases[] = {
        {"whole", &small, 0, 0},
        {"stopped at the old end", &small, rlim_t(before.size()), 0},
        {"stopped a byte further", &small, rlim_t(before.size() + 1), 0},
        {"stopped a byte short", &small, rlim_t(over + small.size() - 1), 0},
        {"second chunk refused", &big, 0, 2},
        {"stopped in the first chunk", &big, rlim_t(before.size() + 4096), 0},
        {"stopped in the second chunk", &big, rlim_t(NxStorage::WRITE_CHUNK + 100), 0},
        {"big whole", &big, 0, 0},
    };
    struct sigaction ignore {};
    struct sigaction previous {};
    // Writing beyond the file size limit raises SIGXFSZ, which ends the process by default;
    // ignored, the write reports an error instead.
    ignore.sa_handler = SIG_IGN;
    ::sigaction(SIGXFSZ, &ignore, &previous);
    for (Case const& c : cases) {
        SCOPED_TRACE(c.what);
        m_root.writeFile("/tmp/SD/log.json", before);
        const QString name = sd("log.json");
        const int fd = ::open(QFile::encodeName(name).constData(), O_RDWR);
        ASSERT_GE(fd, 0);
        // Taking the mutable pointer detaches this copy, so the texts shared by the cases stay
        // unchanged.
        QByteArray data = *c.data;
        NxContainerStorage buffer(reinterpret_cast<unsigned char*>(data.data()), unsigned(data.size()),
                                  static_cast<unsigned long long>(over), false);
        std::atomic<int> chunk{0};
        if (c.refusedChunk)
            NxFileSystem::NxFileSystem::setRoomHook([&chunk, &c](e_storagedevice, int64_t) {
                // Counts the calls and refuses just the chosen one, so chunk 1 is already on the
                // medium when chunk 2 is turned down.
                return ++chunk != c.refusedChunk;
            });
        rlimit saved{};
        ::getrlimit(RLIMIT_FSIZE, &saved);
        if (c.limit) {
            rlimit limited = saved;
            // Only the soft limit is lowered, since an unprivileged process can raise it again up
            // to the hard limit.
            limited.rlim_cur = c.limit;
            ::setrlimit(RLIMIT_FSIZE, &limited);
        }
        // The limit applies to the whole process, so it surrounds this one write and is lifted
        // before anything else happens.
        const int rc = run(msg(WRITE, name, &buffer, fd));
        ::setrlimit(RLIMIT_FSIZE, &saved);
        NxFileSystem::NxFileSystem::setRoomHook(nullptr);
        ::close(fd);
        const QByteArray after = readAll(name);
        // A complete write gives the first 9 bytes followed by the new text; any other case has to
        // give back the old 12 bytes, including the three written over and the old length.
        const QByteArray expected = c.limit == 0 && c.refusedChunk == 0 ? before.left(int(over)) + data : before;
        EXPECT_EQ(rc == 0, c.limit == 0 && c.refusedChunk == 0);
        EXPECT_TRUE(after == expected) << after.size() << " bytes ending " << after.right(12).toStdString();
    }
    ::sigaction(SIGXFSZ, &previous, nullptr);
}

TEST_F(StorageOpTest, ShortReadKeepsTheBufferSizeAndReportsTheBytesRead)
{
    m_root.writeFile("/tmp/SD/s.bin", pattern(30000, 5));
    const int fd = ::open(QFile::encodeName(sd("s.bin")).constData(), O_RDONLY);
    ASSERT_GE(fd, 0);
    NxContainerStorage in(50000u, 0ull, false);
    ASSERT_TRUE(in.setSizeToRead(50000));
    unsigned int got = 0;
    // Reaching the end of the file early is not an error. The container keeps its 50,000 bytes, so
    // a caller must take the valid length from the reported count of 30,000.
    EXPECT_EQ(run(msg(READ, sd("s.bin"), &in, fd), &got), 0);
    EXPECT_EQ(got, 30000u);
    EXPECT_EQ(in.getSize(), 50000u);
    EXPECT_EQ(QByteArray(reinterpret_cast<char*>(in.getData()), 30000), pattern(30000, 5));
    ::close(fd);
    EXPECT_EQ(run(msg(READ, sd("s.bin"), nullptr, fd)), 13) << "no buffer";
}

TEST_F(StorageOpTest, ListingHoldsWhatFitsAsExplicitRecords)
{
    m_root.makeDir("/tmp/SD/d/sub");
    for (int i = 0; i < 9; ++i)
        m_root.writeFile(QStringLiteral("/tmp/SD/d/f%1.txt").arg(i), "x");
    // 12 entries with "." and ".."; room for 10.
    NxFileSystem::NxFileSystem fs;
    DIR* dir = fs.openDir(sd("d"));
    ASSERT_NE(dir, nullptr);
    // Room for the 4-byte count and ten whole records; the two entries left over are dropped
    // without an error.
    NxContainerStorage list(10 * NxDirentRecord::SIZE + 4, 0ull, false);
    NxStorageMsg m = msg(READ_DIR, sd("d"), &list);
    m.dir = dir;
    EXPECT_EQ(run(m), 0);
    uint32_t count = 0;
    // Copied out rather than read through a cast pointer, since the byte buffer promises no
    // alignment for wider integers.
    std::memcpy(&count, list.getData(), 4);
    EXPECT_EQ(count, 10u);
    EXPECT_EQ(list.getSize(), 4 + 10 * NxDirentRecord::SIZE);
    int files = 0, dirs = 0;
    for (unsigned i = 0; i < count; ++i) {
        unsigned char const* r = NxDirentRecord::at(list.getData() + 4, i);
        const QString n = QString::fromUtf8(NxDirentRecord::name(r));
        EXPECT_FALSE(n.isEmpty());
        // The order of a folder's entries is not defined, so it is unknown which two are missing.
        // The test checks only that each listed entry is a folder or one of the f files.
        if (NxDirentRecord::type(r) == DT_DIR)
            ++dirs;
        else if (NxDirentRecord::type(r) == DT_REG && n.startsWith('f'))
            ++files;
        uint16_t length = 0;
        std::memcpy(&length, r + NxDirentRecord::LENGTH, 2);
        EXPECT_EQ(length, 268);
        // The last of the record's 268 bytes is zero, so reading the name as a C string ends
        // within the record.
        EXPECT_EQ(r[267], 0);
    }
    EXPECT_EQ(files + dirs, 10);
    fs.closeDir(dir);

    NxContainerStorage tiny(3u, 0ull, false);
    NxStorageMsg t = msg(READ_DIR, sd("d"), &tiny);
    t.dir = fs.openDir(sd("d"));
    EXPECT_EQ(run(t), 14) << "no room for the count";
    fs.closeDir(t.dir);
}

namespace nx_storageoptest {
// Stands in for the steady clock, so the age of an answer is set exactly instead of by waiting.
std::atomic<int64_t> l_g_clockNs{0};
int64_t listingClock()
{
    return l_g_clockNs.load();
}
} // namespace nx_storageoptest

// A card pulled while a walk lists its folders: a listing right behind a read that found the
// card trusts that answer as the read after it would, and one asked later than the age up to
// which an answer is trusted gives 8 without a single entry.
TEST_F(StorageOpTest, AListingOfAPulledCardGives8OnceTheLastAnswerIsOld)
{
    using namespace nx_storageoptest;
    m_root.makeDir("/tmp/SD/d/sub");
    m_root.writeFile("/tmp/SD/d/f.txt", "x");
    m_root.writeFile("/tmp/SD/r.bin", "r");
    // Well past every answer given on the steady clock before: the read asks afresh.
    l_g_clockNs = NxStorage::now() + 1000 * NxStorage::MOUNT_CHECK_NS;
    NxStorage::setClock(&listingClock);
    NxFileSystem::NxFileSystem fs;
    const int fd = ::open(QFile::encodeName(sd("r.bin")).constData(), O_RDONLY);
    ASSERT_GE(fd, 0);
    NxContainerStorage one(1u, 0ull, false);
    one.setSizeToRead(1);
    one.setOffset(0);
    // This read does more than show that the card is there: its answer is the one whose age the
    // steps below measure.
    EXPECT_EQ(run(msg(READ, sd("r.bin"), &one, fd)), 0) << "the card is there";
    ::close(fd);
    struct Step {
        int64_t after; // ns after the read's answer
        int result;
        uint32_t entries;
        DIR* dir;
    };
    // The folder is open before the card goes, as in a walk.
    Step steps[] = {{NxStorage::MOUNT_CHECK_NS / 2, 0, 4, fs.openDir(sd("d"))},
                    {NxStorage::MOUNT_CHECK_NS, 8, 0, fs.openDir(sd("d"))}};
    NxSim::Media::setInserted(NxFileSystem::SD_CARD, false);
    const int64_t answered = l_g_clockNs.load();
    for (Step const& step : steps) {
        ASSERT_NE(step.dir, nullptr);
        // Set from the moment of the answer, not added to the previous step, so the ages do not
        // pile up.
        l_g_clockNs = answered + step.after;
        NxContainerStorage list(10 * NxDirentRecord::SIZE + 4, 0ull, false);
        NxStorageMsg m = msg(READ_DIR, sd("d"), &list);
        m.dir = step.dir;
        EXPECT_EQ(run(m), step.result) << step.after;
        uint32_t count = 0;
        if (list.getSize() >= 4)
            std::memcpy(&count, list.getData(), 4);
        EXPECT_EQ(step.result == 0 ? count : 0u, step.entries) << step.after;
        fs.closeDir(step.dir);
    }
    NxStorage::setClock(nullptr);
    NxSim::Media::setInserted(NxFileSystem::SD_CARD, true);
    // The mount folder is set again after the card is back, so that later tests find the card
    // under this test root.
    NxFileSystem::NxFileSystem::setMountDir(NxFileSystem::SD_CARD, m_root.host("/tmp/SD"));
}

TEST_F(StorageOpTest, TreeRemovalNeverFollowsLinks)
{
    m_root.makeDir("/tmp/SD/keep");
    m_root.writeFile("/tmp/SD/keep/precious.txt", "p");
    m_root.makeDir("/tmp/SD/t/a");
    m_root.writeFile("/tmp/SD/t/a/1.txt", "1");
    // The link lies inside the tree to be removed and points to a folder beside it. Removal has to
    // delete the link itself; descending through it would delete the file in the other folder.
    ASSERT_EQ(::symlink(QFile::encodeName(sd("keep")).constData(), QFile::encodeName(sd("t/link")).constData()), 0);
    EXPECT_EQ(run(msg(REMOVE_DIR, sd("t"))), 0);
    EXPECT_FALSE(QFileInfo::exists(sd("t")));
    EXPECT_TRUE(QFileInfo::exists(sd("keep/precious.txt")));
}

TEST_F(StorageOpTest, CloseTruncatesOnlyWithAFinalLengthAndUnknownCodesGive16)
{
    for (unsigned int finalLength : {0u, 100u}) {
        m_root.writeFile("/tmp/SD/c.bin", pattern(300, 0));
        NxStorageMsg m =
            msg(CLOSE_WRITE, sd("c.bin"), nullptr, ::open(QFile::encodeName(sd("c.bin")).constData(), O_RDWR));
        // A final length of 0 means none was given, so the file keeps its 300 bytes instead of
        // being emptied; 100 cuts it to 100.
        m.size = finalLength;
        EXPECT_EQ(run(m), 0);
        EXPECT_EQ(QFileInfo(sd("c.bin")).size(), finalLength ? 100 : 300);
    }
    // Without a descriptor the message carries -1, and closing gives 11.
    EXPECT_EQ(run(msg(CLOSE_WRITE, sd("c.bin"))), 11);

    // The receiver gets its finished event all the same.
    struct Receiver : QObject {
        bool event(QEvent* e) override
        {
            if (e->type() != Nx::NxEventStorageFinished::TYPE)
                return QObject::event(e);
            auto* f = static_cast<Nx::NxEventStorageFinished*>(e);
            results << int(f->status());
            codes << int(f->Message().msgValue);
            return true;
        }
        QList<int> results, codes;
    } receiver;
    NxStorageMsg unknown = msg(NxStorageMsgValue(2048), sd("c.bin"));
    NxStorage storage(unknown, &receiver, nullptr);
    EXPECT_EQ(storage.process(), 16);
    // No event loop runs in this test, so the posted event is delivered by hand before the results
    // are compared.
    QCoreApplication::sendPostedEvents(&receiver);
    EXPECT_EQ(receiver.results, (QList<int>{16}));
    EXPECT_EQ(receiver.codes, (QList<int>{2048}));
}

TEST_F(StorageOpTest, OutsideTheMediaNothingOpens)
{
    EXPECT_EQ(run(msg(OPEN_WRITE, QStringLiteral("/etc/elsewhere.bin"))), 2);
    // The path decides before the missing buffer matters, and nothing is written to the valid
    // descriptor 1.
    EXPECT_EQ(run(msg(WRITE, QStringLiteral("/etc/elsewhere.bin"), nullptr, 1)), 8);
    // This path begins inside the card's folder and climbs out of it, so comparing only its
    // beginning would accept it. The message must keep -1 as its descriptor, and no file may
    // appear in the test root.
    NxStorageMsg sneaky = msg(OPEN_WRITE, sd("../../escape.bin"));
    NxStorageMsg after;
    EXPECT_NE(run(sneaky, nullptr, &after), 0);
    EXPECT_EQ(after.fd, -1);
    EXPECT_FALSE(QFileInfo::exists(m_root.host("/escape.bin")));
}
