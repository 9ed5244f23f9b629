/*
 * Checks how the storage layer opens, writes, rotates, measures, copies and removes files on an SD
 * card, a USB key and a user partition, which are plain folders below a test root on a simulated
 * board. A fixture mounts the three folders before a test runs, then the test drives the layer and
 * looks at the host's files directly to see where the bytes went. Mounts, the open hook and the
 * walk probe are set through static calls, so separate FS objects share them, and a test that
 * installs a hook or probe has to take it out again. The tests on a series change folders or links
 * between two opens that share one NxOpenSeries, and expect what the path means at that moment.
 */
#include "FileSystem/nxfilesystem.h"
#include "nxfaccess.h"
#include "nxsimfpga.h"
#include "nxtestroot.h"
#include "nxtestwatchdog.h"

#include <QDir>
#include <QFile>
#include <QFileInfo>

#include <atomic>
#include <chrono>
#include <cstring>
#include <fcntl.h>
#include <functional>
#include <future>
#include <initializer_list>
#include <sys/stat.h>
#include <unistd.h>
#include <utility>

using NxFileSystem::NxFileSystemERROR;
using FS = NxFileSystem::NxFileSystem;

namespace {

// Paths in the tests are written as the instrument sees them, such as /tmp/SD/a.bin, and
// m_root.host() gives the place on the host. Calls on the layer take either the host path or one
// relative to the medium, such as /a.bin.
class FileSystemTest : public NxTest::InstrumentRootTest {
protected:
    void SetUp() override
    {
        // The folders are made before setMountDir because a medium's folder is judged at the
        // moment it is set.
        m_root.makeDir("/tmp/SD");
        m_root.makeDir("/tmp/USB");
        m_root.makeDir("/tmp/User_part");
        FS::setMountDir(NxFileSystem::SD_CARD, m_root.host("/tmp/SD"));
        FS::setMountDir(NxFileSystem::USB_KEY, m_root.host("/tmp/USB"));
        // The umask belongs to the whole process and one test sets it to 0, so it is put back here
        // before each test.
        FS::setMountDir(NxFileSystem::USER_PART, m_root.host("/tmp/User_part"));
        ::umask(022);
    }
    // Empty means either an empty file or one that could not be opened. A test that must tell the
    // two apart also checks existence.
    QByteArray readAll(QString const& path)
    {
        QFile f(path);
        return f.open(QIODevice::ReadOnly) ? f.readAll() : QByteArray();
    }
    // The card (and the folder beside it) emptied, then these files written.
    void freshCard(std::initializer_list<std::pair<const char*, const char*>> files)
    {
        // The mount folder itself is deleted and made again without a new setMountDir, so the
        // layer has to accept a plain folder remade at the same path. Links inside the card are
        // removed as links, which leaves their targets alone.
        QDir(m_root.host("/tmp/SD")).removeRecursively();
        QDir(m_root.host("/outside")).removeRecursively();
        QDir().mkpath(m_root.host("/tmp/SD"));
        for (auto const& f : files)
            m_root.writeFile(f.first, f.second);
    }
    // A link at `at` to `target`, both paths of the instrument.
    void link(const char* target, const char* at)
    {
        // The target is turned into a host path too, otherwise the link would point at the real
        // /tmp or /etc of the machine. A failed ASSERT leaves only this helper, and the calling
        // test goes on.
        ASSERT_EQ(::symlink(QFile::encodeName(m_root.host(target)).constData(),
                            QFile::encodeName(m_root.host(at)).constData()),
                  0);
    }
    // What an open for reading of the path (in the series, when one is given) reads; empty
    // when it is refused.
    QByteArray readOpened(const char* path, NxFileSystem::NxOpenSeries* series, NxFileSystemERROR* error)
    {
        // The error is passed on even when the open succeeds, so callers can check that it was set
        // back to FS_NO_ERROR.
        const int fd = m_fs.openFileRead(NxFileSystem::SD_CARD, m_root.host(path), *error, series);
        QByteArray got;
        if (fd >= 0) {
            char buffer[64];
            // One read of at most 64 bytes is enough for the short texts the cases use; longer
            // contents would come back cut.
            const ssize_t n = ::read(fd, buffer, sizeof buffer);
            // A failed read gives -1 and is turned into an empty result. That looks the same as a
            // refused open, which is why callers compare the error as well.
            got = QByteArray(buffer, n > 0 ? int(n) : 0);
            m_fs.closeFile(fd);
        }
        return got;
    }
    // The same size and seed give the same bytes, so expected contents can be rebuilt or cut up
    // without a stored file.
    QByteArray pattern(int size, int seed)
    {
        QByteArray data(size, '\0');
        // 131 is odd, so 256 bytes in a row take every value once before the sequence repeats.
        // With seed 7 the first bytes are 7, 138 and 13, the last from 269 & 255.
        for (int i = 0; i < size; ++i)
            data[i] = char((i * 131 + seed) & 0xff);
        return data;
    }
    // Tests that need a second caller create their own FS object and still find the media mounted
    // in SetUp.
    FS m_fs;
};

TEST_F(FileSystemTest, OpenErrorsForAbsentUnmountedAndProtectedMedia)
{
    NxFileSystemERROR error = NxFileSystem::FS_NO_ERROR;
    // USB key not inserted on the simulated board.
    EXPECT_EQ(m_fs.openFileWrite(NxFileSystem::USB_KEY, "/a.bin", 0, false, true, false, &error), -1);
    EXPECT_EQ(error, NxFileSystem::FS_DEVICE_ABSENT);
    // openFileRead takes the error by reference, while openFileWrite takes a pointer that may be
    // null.
    EXPECT_EQ(m_fs.openFileRead(NxFileSystem::USB_KEY, "/a.bin", error), -1);
    EXPECT_EQ(error, NxFileSystem::FS_DEVICE_ABSENT);

    // Protection is switched on in the simulated board, not on the host folder, so the test root
    // can still place r.bin there below.
    NxSim::Media::setWriteProtected(NxFileSystem::SD_CARD, true);
    EXPECT_EQ(m_fs.openFileWrite(NxFileSystem::SD_CARD, "/a.bin", 0, false, true, false, &error), -1);
    EXPECT_EQ(error, NxFileSystem::FS_WRITE_PROTECTED);
    m_root.writeFile("/tmp/SD/r.bin", "xyz");
    const int rd = m_fs.openFileRead(NxFileSystem::SD_CARD, "/r.bin", error);
    EXPECT_GE(rd, 0) << "write protection does not stop reading";
    EXPECT_EQ(error, NxFileSystem::FS_NO_ERROR);
    m_fs.closeFile(rd);
    NxSim::Media::setWriteProtected(NxFileSystem::SD_CARD, false);

    // Unmounting also clears the mount folder, so a path relative to the medium no longer has a
    // base. The opens that follow therefore use full host paths.
    ASSERT_EQ(m_fs.unmountDevice(NxFileSystem::SD_CARD), 0);
    EXPECT_TRUE(m_fs.getMountDir(NxFileSystem::SD_CARD).isEmpty());
    EXPECT_EQ(m_fs.openFileWrite(NxFileSystem::SD_CARD, m_root.host("/tmp/SD/a.bin"), 0, false, true, false, &error),
              -1);
    EXPECT_EQ(error, NxFileSystem::FS_NOT_MOUNTED);
    // r.bin is still in the host folder, so this refusal comes from the mount state and not from a
    // missing file.
    EXPECT_EQ(m_fs.openFileRead(NxFileSystem::SD_CARD, m_root.host("/tmp/SD/r.bin"), error), -1);
    EXPECT_EQ(error, NxFileSystem::FS_NOT_MOUNTED);

    // The user partition is still mounted. A file that is merely missing gives FS_OPEN_FAILED,
    // distinct from the medium errors above.
    EXPECT_EQ(m_fs.openFileRead(NxFileSystem::USER_PART, "/missing.bin", error), -1);
    EXPECT_EQ(error, NxFileSystem::FS_OPEN_FAILED);
}

// An open held between its checks and the open itself: another open on the medium goes
// through meanwhile, and an unmount waits for the held one, so no file is ever created on
// a medium already unmounted.
TEST_F(FileSystemTest, AnOpenHeldMidwayLetsOtherOpensThroughAndHoldsTheUnmountBack)
{
    // entered tells the test that the first open has reached the hook, and release lets that open
    // go on. Together they fix the order of the threads without sleeping.
    std::promise<void> entered, release;
    std::shared_future<void> released = release.get_future().share();
    std::atomic<bool> first{true};
    FS::setOpenHook([&] {
        // The hook runs for the other open too. exchange lets just the first caller in, so the
        // second one is not held and entered is not set twice, which would throw.
        if (first.exchange(false)) {
            entered.set_value();
            released.wait();
        }
    });
    auto held = std::async(std::launch::async, [] {
        FS fs;
        return fs.openFileWrite(NxFileSystem::SD_CARD, "/held.bin", 0, false, true, false, nullptr);
    });
    // The second open may start only once the first is inside the hook, otherwise it could be the
    // one that gets held.
    entered.get_future().wait();

    auto other = std::async(std::launch::async, [] {
        FS fs;
        return fs.openFileWrite(NxFileSystem::SD_CARD, "/other.bin", 0, false, true, false, nullptr);
    });
    // The long limit is there for slow machines. The second open is expected to finish while the
    // first is still blocked.
    ASSERT_EQ(other.wait_for(std::chrono::seconds(20)), std::future_status::ready)
        << "an open waits for another one in progress";
    const int otherFd = other.get();
    EXPECT_GE(otherFd, 0);
    m_fs.closeFile(otherFd);

    auto unmounted = std::async(std::launch::async, [] { return FS().unmountDevice(NxFileSystem::SD_CARD); });
    // A timeout is the wanted result here: the unmount must still be waiting after 50 ms because
    // the held open has not finished.
    EXPECT_EQ(unmounted.wait_for(std::chrono::milliseconds(50)), std::future_status::timeout)
        << "the medium was unmounted under an open in progress";
    // The release has to come before both get() calls. The held open waits for it and the unmount
    // waits for the held open, so any other order would block for ever.
    release.set_value();
    const int heldFd = held.get();
    EXPECT_EQ(unmounted.get(), 0);
    // The hook refers to local variables of this test, so it is removed before they go out of
    // scope.
    FS::setOpenHook(nullptr);
    EXPECT_GE(heldFd, 0);
    m_fs.closeFile(heldFd);
    // The held file was created while the card was still mounted, which is the order the wait
    // guarantees.
    EXPECT_TRUE(QFileInfo::exists(m_root.host("/tmp/SD/held.bin")));

    NxFileSystemERROR error = NxFileSystem::FS_NO_ERROR;
    // Once the unmount is through, an open is refused before it can create a file, even with the
    // full host path.
    EXPECT_EQ(m_fs.openFileWrite(NxFileSystem::SD_CARD, m_root.host("/tmp/SD/late.bin"), 0, false, true, false, &error),
              -1);
    EXPECT_EQ(error, NxFileSystem::FS_NOT_MOUNTED);
    EXPECT_FALSE(QFileInfo::exists(m_root.host("/tmp/SD/late.bin")));
}

TEST_F(FileSystemTest, SpaceMustBeStrictlyAboveTheSize)
{
    NxSim::Media::setFreeLimit(NxFileSystem::SD_CARD, 10000);
    NxFileSystemERROR error = NxFileSystem::FS_NO_ERROR;
    // A size of 10000 with 10000 free is refused because the free space must be larger than the
    // size, not equal to it. 9999 passes.
    EXPECT_EQ(m_fs.openFileWrite(NxFileSystem::SD_CARD, "/a.bin", 10000, false, true, true, &error), -1);
    EXPECT_EQ(error, NxFileSystem::FS_NOT_ENOUGH_SPACE);
    const int fd = m_fs.openFileWrite(NxFileSystem::SD_CARD, "/a.bin", 9999, false, true, true, &error);
    ASSERT_GE(fd, 0);
    EXPECT_EQ(error, NxFileSystem::FS_NO_ERROR);

    // Reserving 6000 of the 10000 leaves 4000 for unreserved writes, while getTotalFreeSpace still
    // reports 10000.
    ASSERT_TRUE(m_fs.setOffset(NxFileSystem::SD_CARD, 6000));
    EXPECT_EQ(m_fs.getFreeSpace(NxFileSystem::SD_CARD), 4000);
    EXPECT_EQ(m_fs.getTotalFreeSpace(NxFileSystem::SD_CARD), 10000);
    // The length equals the 4000 left, so the write is refused. The buffer is far shorter than
    // that length, so the refusal has to come before any byte of it is read.
    EXPECT_EQ(m_fs.writeData(NxFileSystem::SD_CARD, fd, "abcd", 4000, false, &error), -1);
    EXPECT_EQ(error, NxFileSystem::FS_NOT_ENOUGH_SPACE);
    QByteArray data = pattern(3999, 1);
    // 3999 is one below the unreserved space and is the largest write that passes.
    EXPECT_EQ(m_fs.writeData(NxFileSystem::SD_CARD, fd, data.constData(), data.size(), false, &error), 3999);
    // A reserved write larger than the reservation leaves it at 0, never below.
    data = pattern(7000, 2);
    // With the flag true the write may use the reservation: 7000 would not fit in the 4000 outside
    // it. The reservation goes from 6000 to 0, where a plain subtraction would give -1000.
    EXPECT_EQ(m_fs.writeData(NxFileSystem::SD_CARD, fd, data.constData(), data.size(), true, &error), 7000);
    EXPECT_EQ(m_fs.getOffset(NxFileSystem::SD_CARD), 0);
    m_fs.closeFile(fd);
    // 3999 + 7000 bytes. The size of 9999 given at the open was only checked against the free
    // space and added nothing to the file.
    EXPECT_EQ(readAll(m_root.host("/tmp/SD/a.bin")).size(), 10999);

    NxSim::Media::setFreeLimit(NxFileSystem::SD_CARD, 0);
    // Even an empty write is refused on a full medium, since 0 free is not above 0. Descriptor 1
    // is standard output, and the refusal comes before it is used.
    EXPECT_EQ(m_fs.writeData(NxFileSystem::SD_CARD, 1, "", 0, false, &error), -1);
    EXPECT_EQ(error, NxFileSystem::FS_NOT_ENOUGH_SPACE);
}

TEST_F(FileSystemTest, ReservedSpaceIsNeverNegative)
{
    NxSim::Media::setFreeLimit(NxFileSystem::USER_PART, 1000);
    const auto d = NxFileSystem::USER_PART;
    EXPECT_FALSE(m_fs.setOffset(d, -5));
    EXPECT_FALSE(m_fs.addOffset(d, -5));
    EXPECT_FALSE(m_fs.subOffset(d, -5));
    // A reservation follows the same strict rule as a file size: 1000 out of 1000 would leave
    // nothing free.
    EXPECT_FALSE(m_fs.setOffset(d, 1000));
    EXPECT_TRUE(m_fs.setOffset(d, 400));
    // 400 is reserved, so 600 is left. Adding 600 is refused and adding 599 passes, which makes
    // 999.
    EXPECT_FALSE(m_fs.addOffset(d, 600)) << "equal to the free space after reservation";
    EXPECT_TRUE(m_fs.addOffset(d, 599));
    EXPECT_EQ(m_fs.getOffset(d), 999);
    // Giving back more than is reserved is refused and changes nothing. This differs from a
    // reserved write, which stops at 0.
    EXPECT_FALSE(m_fs.subOffset(d, 1000));
    EXPECT_TRUE(m_fs.subOffset(d, 999));
    EXPECT_EQ(m_fs.getOffset(d), 0);

    EXPECT_TRUE(m_fs.setOffset(d, 900));
    // The free space falls below the reservation made earlier. 100 - 900 would be -800, and
    // getFreeSpace reports 0 instead.
    NxSim::Media::setFreeLimit(d, 100);
    EXPECT_EQ(m_fs.getFreeSpace(d), 0) << "reservation above the free space";
    ASSERT_EQ(m_fs.unmountDevice(d), 0);
    // Unmounting drops the reservation, so the next medium mounted on this device does not inherit
    // it.
    EXPECT_EQ(m_fs.getOffset(d), 0);
    EXPECT_EQ(m_fs.getFreeSpace(d), 0);
}

TEST_F(FileSystemTest, PreallocationOf4GiBIsRefused)
{
    NxFileSystemERROR error = NxFileSystem::FS_NO_ERROR;
    // The low 32 bits of this size are just 16. A size cut to 32 bits on the way would pass as a
    // tiny file.
    const uint64_t size = (uint64_t(1) << 32) + 16;
    EXPECT_EQ(m_fs.openFileWrite(NxFileSystem::SD_CARD, "/big.bin", size, true, true, false, &error), -1);
    EXPECT_EQ(error, NxFileSystem::FS_NOT_ENOUGH_SPACE);
    // The refusal must come before the file is created, or an empty big.bin would stay behind.
    EXPECT_FALSE(QFileInfo::exists(m_root.host("/tmp/SD/big.bin")));

    const int fd = m_fs.openFileWrite(NxFileSystem::SD_CARD, "/small.bin", 4096, true, true, false, &error);
    ASSERT_GE(fd, 0);
    struct stat st {};
    ASSERT_EQ(::fstat(fd, &st), 0);
    // Nothing has been written yet, so the 4096 bytes come from the preallocation alone.
    EXPECT_EQ(st.st_size, 4096);
    m_fs.closeFile(fd);
}

TEST_F(FileSystemTest, FilesAre0644SecretFiles0600FoldersNever0777)
{
    NxFileSystemERROR error = NxFileSystem::FS_NO_ERROR;
    ::umask(0);
    // The umask is 0 at this point, so the modes seen below are those the layer asks for, with
    // nothing hidden by the process mask.
    int fd = m_fs.openFileWrite(NxFileSystem::SD_CARD, "/plain.bin", 0, false, true, false, &error);
    ASSERT_GE(fd, 0);
    m_fs.closeFile(fd);
    fd = m_fs.openFileWrite(NxFileSystem::SD_CARD, "/secret.bin", 0, false, true, false, &error, FS::SECRET_FILE_MODE);
    ASSERT_GE(fd, 0);
    m_fs.closeFile(fd);
    // 0777 is asked for and 0775 expected, so mkdir_r itself has to drop the write right for
    // others. The double slash checks that an empty path part is skipped, and both levels are made
    // in one call.
    ASSERT_EQ(FS::mkdir_r(m_root.host("/tmp/SD/a//b"), 0777), 0);
    struct stat st {};
    ASSERT_EQ(::stat(QFile::encodeName(m_root.host("/tmp/SD/plain.bin")).constData(), &st), 0);
    // The mask 07777 keeps the set-id and sticky bits in the comparison, so an unexpected one
    // would also fail the test.
    EXPECT_EQ(st.st_mode & 07777, 0644u);
    ASSERT_EQ(::stat(QFile::encodeName(m_root.host("/tmp/SD/secret.bin")).constData(), &st), 0);
    EXPECT_EQ(st.st_mode & 07777, 0600u);
    for (auto dir : {"/tmp/SD/a", "/tmp/SD/a/b"}) {
        ASSERT_EQ(::stat(QFile::encodeName(m_root.host(dir)).constData(), &st), 0) << dir;
        EXPECT_EQ(st.st_mode & 07777, 0775u) << dir;
    }
}

TEST_F(FileSystemTest, RotationKeepsTheLastHalfByteForByte)
{
    // The log is exactly at the limit of 1048576 bytes, so any further write goes over it and must
    // rotate.
    const QByteArray original = pattern(1048576, 7);
    const QString host = m_root.writeFile("/tmp/User_part/log.txt", original);
    NxFileSystemERROR error = NxFileSystem::FS_NO_ERROR;
    int fd = m_fs.openFileWrite(NxFileSystem::USER_PART, "/log.txt", 0, false, false, false, &error);
    ASSERT_GE(fd, 0);
    // lseekFile returns the position reached, so this also shows that the open kept the existing
    // bytes.
    ASSERT_EQ(m_fs.lseekFile(fd, 0, SEEK_END), 1048576);
    const QByteArray added = pattern(1000, 99);
    // The descriptor is passed by address because the rotation may replace it. The caller must go
    // on with the value left in fd and close that one.
    EXPECT_EQ(m_fs.writeDataRotate(NxFileSystem::USER_PART, &fd, added.constData(), added.size(), false, "/log.txt",
                                   1048576, &error),
              1000);
    EXPECT_EQ(error, NxFileSystem::FS_NO_ERROR);
    ASSERT_GE(fd, 0);
    m_fs.closeFile(fd);
    // Half of the limit is 524288 bytes. The newest half of the old log stays, followed by the
    // 1000 new bytes, 525288 in all.
    EXPECT_EQ(readAll(host), original.right(524288) + added);
    EXPECT_FALSE(QFileInfo::exists(host + ".tmp"));
}

TEST_F(FileSystemTest, RotationNeverWritesThroughWhatLiesAtTheOldTemporaryName)
{
    const QByteArray original = pattern(1048576, 11);
    const QString host = m_root.writeFile("/tmp/User_part/log.txt", original);
    const QString victim = m_root.writeFile("/tmp/User_part/victim.txt", "untouched");
    // A link waits at log.txt.tmp. If the rotation opened that name for writing, the kept half of
    // the log would land in victim.txt.
    ASSERT_EQ(::symlink(QFile::encodeName(victim).constData(), QFile::encodeName(host + ".tmp").constData()), 0);
    ::chmod(QFile::encodeName(host).constData(), 0600);
    // The log was set to 0600 just before, so a replacement file made with the default 0644 would
    // show up in the mode check at the end.
    NxFileSystemERROR error = NxFileSystem::FS_NO_ERROR;
    int fd = m_fs.openFileWrite(NxFileSystem::USER_PART, "/log.txt", 0, false, false, false, &error);
    ASSERT_GE(fd, 0);
    m_fs.lseekFile(fd, 0, SEEK_END);
    const QByteArray added = pattern(1000, 42);
    EXPECT_EQ(m_fs.writeDataRotate(NxFileSystem::USER_PART, &fd, added.constData(), added.size(), false, "/log.txt",
                                   1048576, &error),
              1000);
    m_fs.closeFile(fd);
    EXPECT_EQ(readAll(host), original.right(524288) + added);
    EXPECT_EQ(readAll(victim), QByteArray("untouched"));
    struct stat st {};
    ASSERT_EQ(::stat(QFile::encodeName(host).constData(), &st), 0);
    EXPECT_EQ(st.st_mode & 07777, 0600u) << "the rotated log keeps its mode";
    // The filter needs QDir::Hidden because names starting with a dot are left out otherwise. No
    // temporary file of the form .log.txt.* may remain.
    EXPECT_EQ(QDir(m_root.host("/tmp/User_part")).entryList({".log.txt.*"}, QDir::Hidden | QDir::Files).size(), 0);
}

TEST_F(FileSystemTest, SmallWritesDoNotRotate)
{
    // 1048000 + 576 is exactly 1048576. Reaching the limit is still allowed, and only going over
    // it rotates, so the whole log must survive.
    const QByteArray original = pattern(1048000, 3);
    const QString host = m_root.writeFile("/tmp/User_part/log.txt", original);
    NxFileSystemERROR error = NxFileSystem::FS_NO_ERROR;
    int fd = m_fs.openFileWrite(NxFileSystem::USER_PART, "/log.txt", 0, false, false, false, &error);
    ASSERT_GE(fd, 0);
    m_fs.lseekFile(fd, 0, SEEK_END);
    const QByteArray added = pattern(576, 5);
    EXPECT_EQ(m_fs.writeDataRotate(NxFileSystem::USER_PART, &fd, added.constData(), added.size(), false, "/log.txt",
                                   1048576, &error),
              576);
    m_fs.closeFile(fd);
    EXPECT_EQ(readAll(host), original + added);
}

TEST_F(FileSystemTest, EscapesAreRefused)
{
    // This is /etc below the test root, not the one of the machine. It stands for a file outside
    // every medium.
    m_root.writeFile("/etc/x", "outside");
    QDir().mkpath(m_root.host("/outside"));
    ASSERT_EQ(::symlink(QFile::encodeName(m_root.host("/outside")).constData(),
                        QFile::encodeName(m_root.host("/tmp/SD/link")).constData()),
              0);
    ASSERT_EQ(::symlink(QFile::encodeName(m_root.host("/etc/x")).constData(),
                        QFile::encodeName(m_root.host("/tmp/SD/filelink")).constData()),
              0);

    struct Case {
        const char* path;
    };
    // The first two climb out with parent parts, once from the full path and once relative to the
    // card; both end at /etc/x. The third goes through a linked folder and the last is itself a
    // link to a file outside.
    const Case cases[] = {{"/tmp/SD/../../etc/x"}, {"/../../etc/x"}, {"/link/new.bin"}, {"/filelink"}};
    for (Case const& c : cases) {
        NxFileSystemERROR error = NxFileSystem::FS_NO_ERROR;
        EXPECT_EQ(m_fs.openFileWrite(NxFileSystem::SD_CARD, c.path, 0, false, true, false, &error), -1) << c.path;
        EXPECT_EQ(error, NxFileSystem::FS_OPEN_FAILED) << c.path;
        EXPECT_EQ(m_fs.openFileRead(NxFileSystem::SD_CARD, c.path, error), -1) << c.path;
    }
    // The opens for writing could have emptied or created files before failing, so the targets are
    // checked as well as the return values.
    EXPECT_EQ(readAll(m_root.host("/etc/x")), "outside");
    EXPECT_FALSE(QFileInfo::exists(m_root.host("/outside/new.bin")));
    // /tmp/SDx starts with the same text as /tmp/SD but is another folder, so comparison must go
    // by whole path parts. The mount folder itself is not an allowed path either, only what lies
    // below it.
    EXPECT_FALSE(FS::isPathAllowed(m_root.host("/tmp/SDx/y")));
    EXPECT_FALSE(FS::isPathAllowed(m_root.host("/tmp/SD")));
    EXPECT_TRUE(FS::isPathAllowed(m_root.host("/tmp/SD/y")));

    // Removal through a link folder is refused; removing the link itself removes only the link.
    m_root.writeFile("/outside/keep", "k");
    EXPECT_EQ(m_fs.unlink(m_root.host("/tmp/SD/link/keep")), -1);
    EXPECT_TRUE(QFileInfo::exists(m_root.host("/outside/keep")));
    EXPECT_EQ(m_fs.unlink(m_root.host("/tmp/SD/filelink")), 0);
    EXPECT_EQ(readAll(m_root.host("/etc/x")), "outside");
    EXPECT_EQ(m_fs.remove(m_root.host("/tmp/SD/../../etc/x")), -1);
    EXPECT_EQ(m_fs.mkdir(m_root.host("/tmp/SD/link/d")), -1);
    EXPECT_EQ(FS::mkdir_r(m_root.host("/elsewhere/d")), -1);
    // mkdir_r makes parents as it goes, so a late check would have left /elsewhere behind.
    EXPECT_FALSE(QFileInfo::exists(m_root.host("/elsewhere")));
}

// Links that stay inside the medium are followed by an open for writing, in the file's
// place as in its folder; one in the file's place that leads out, even nowhere, creates
// nothing.
TEST_F(FileSystemTest, LinksInsideTheMediumAreFollowedByAnOpenForWriting)
{
    QDir().mkpath(m_root.host("/tmp/SD/real"));
    m_root.writeFile("/tmp/SD/target.bin", "old");
    // This local link hides the fixture's method of that name. It returns the result, so a failed
    // ASSERT stops the test itself and not just a helper.
    const auto link = [this](const char* to, const char* at) {
        return ::symlink(QFile::encodeName(m_root.host(to)).constData(),
                         QFile::encodeName(m_root.host(at)).constData());
    };
    ASSERT_EQ(link("/tmp/SD/real", "/tmp/SD/folderlink"), 0);
    ASSERT_EQ(link("/tmp/SD/target.bin", "/tmp/SD/filelink"), 0);
    // Neither the file nor its folder exists. A plain create through this link would make
    // created.bin if the folder were there, so both are checked at the end.
    ASSERT_EQ(link("/outside/created.bin", "/tmp/SD/dangling"), 0);

    struct Case {
        const char* path;
        const char* lands; // where the bytes go, null for a refusal
    };
    // The last case shows that an open for writing does not make missing folders.
    const Case cases[] = {{"/folderlink/a.bin", "/tmp/SD/real/a.bin"},
                          {"/filelink", "/tmp/SD/target.bin"},
                          {"/real/b.bin", "/tmp/SD/real/b.bin"},
                          {"/dangling", nullptr},
                          {"/missing/c.bin", nullptr}};
    for (Case const& c : cases) {
        NxFileSystemERROR error = NxFileSystem::FS_NO_ERROR;
        const int fd = m_fs.openFileWrite(NxFileSystem::SD_CARD, c.path, 0, false, true, false, &error);
        if (!c.lands) {
            EXPECT_EQ(fd, -1) << c.path;
            EXPECT_EQ(error, NxFileSystem::FS_OPEN_FAILED) << c.path;
            continue;
        }
        ASSERT_GE(fd, 0) << c.path;
        // The path of the case is also its contents, so a file reached by the wrong case is
        // noticed.
        EXPECT_EQ(::write(fd, c.path, std::strlen(c.path)), ssize_t(std::strlen(c.path)));
        m_fs.closeFile(fd);
        EXPECT_EQ(readAll(m_root.host(c.lands)), QByteArray(c.path)) << c.path;
    }
    EXPECT_FALSE(QFileInfo::exists(m_root.host("/outside/created.bin")));
    EXPECT_FALSE(QFileInfo::exists(m_root.host("/outside")));
}

// A medium's folder swapped for a link once the medium is mounted leads no file out:
// the folder is judged by what it was when it was set. Set again, it is judged afresh.
TEST_F(FileSystemTest, AMediumFolderSwappedForALinkLeadsNothingOut)
{
    QDir().mkpath(m_root.host("/outside"));
    // The card was mounted by SetUp while /tmp/SD was a real folder. It is moved aside without
    // telling the layer, and a link takes its name.
    ASSERT_TRUE(QDir().rename(m_root.host("/tmp/SD"), m_root.host("/tmp/SD.away")));
    ASSERT_EQ(::symlink(QFile::encodeName(m_root.host("/outside")).constData(),
                        QFile::encodeName(m_root.host("/tmp/SD")).constData()),
              0);
    NxFileSystemERROR error = NxFileSystem::FS_NO_ERROR;
    EXPECT_EQ(m_fs.openFileWrite(NxFileSystem::SD_CARD, "/a.bin", 0, false, true, false, &error), -1);
    EXPECT_EQ(error, NxFileSystem::FS_OPEN_FAILED);
    EXPECT_EQ(m_fs.mkdir(m_root.host("/tmp/SD/d")), -1);
    EXPECT_FALSE(FS::isPathAllowed(m_root.host("/tmp/SD/a.bin")));
    EXPECT_TRUE(QDir(m_root.host("/outside")).isEmpty());

    // The same path is set again, now as a link. /outside thereby becomes the card's folder, and
    // the open that failed before succeeds and lands there.
    FS::setMountDir(NxFileSystem::SD_CARD, m_root.host("/tmp/SD"));
    const int fd = m_fs.openFileWrite(NxFileSystem::SD_CARD, "/a.bin", 0, false, true, false, &error);
    EXPECT_GE(fd, 0);
    m_fs.closeFile(fd);
    EXPECT_TRUE(QFileInfo::exists(m_root.host("/outside/a.bin")));
}

// Opens of one series: the second file of a folder is opened in the folder the first one
// judged, unless the folder, or the medium, changed in between; then the path is judged
// afresh and the file lands where its path says, or nowhere.
TEST_F(FileSystemTest, OpensOfASeriesLandWhereTheirPathSays)
{
    // The new folder has the same path as the old one but is a different folder. A series still
    // holding the deleted one must notice this.
    const auto remake = [this] {
        QDir(m_root.host("/tmp/SD/cap")).removeRecursively();
        QDir().mkpath(m_root.host("/tmp/SD/cap"));
    };
    const auto moveAway = [this](const char* to) {
        // section('/', 0, -2) drops the last part of the path, so /outside/cap gives /outside. The
        // rename needs that parent to exist.
        QDir().mkpath(m_root.host(to).section('/', 0, -2));
        ASSERT_TRUE(QDir().rename(m_root.host("/tmp/SD/cap"), m_root.host(to)));
    };
    struct Case {
        const char* name;
        // The series is handed over so that a case can call forget() on it; the other cases change
        // the disk or the medium instead.
        std::function<void(NxFileSystem::NxOpenSeries&)> between;
        NxFileSystemERROR error; // of the second open
    };
    const Case cases[] = {
        {"nothing", [](NxFileSystem::NxOpenSeries&) {}, NxFileSystem::FS_NO_ERROR},
        {"folder removed and made again", [&](NxFileSystem::NxOpenSeries&) { remake(); }, NxFileSystem::FS_NO_ERROR},
        {"folder moved inside the medium and made again",
         [&](NxFileSystem::NxOpenSeries&) {
             // The folder judged first still exists, now as moved. A file opened through it would
             // land in moved/b.bin, though the path says cap/b.bin.
             moveAway("/tmp/SD/moved");
             QDir().mkpath(m_root.host("/tmp/SD/cap"));
         },
         NxFileSystem::FS_NO_ERROR},
        {"folder moved out of the medium and its place a link to it",
         [&](NxFileSystem::NxOpenSeries&) {
             // The link leads to the very folder the series judged, so comparing the folder alone
             // would find no change. What counts is that the path now leaves the medium.
             moveAway("/outside/cap");
             ASSERT_EQ(::symlink(QFile::encodeName(m_root.host("/outside/cap")).constData(),
                                 QFile::encodeName(m_root.host("/tmp/SD/cap")).constData()),
                       0);
         },
         NxFileSystem::FS_OPEN_FAILED},
        {"write-protected and set again",
         [&](NxFileSystem::NxOpenSeries&) {
             // Setting the mount folder again, even to the same path, must make the earlier
             // judgement of the series void, so that the write protection is noticed.
             NxSim::Media::setWriteProtected(NxFileSystem::SD_CARD, true);
             FS::setMountDir(NxFileSystem::SD_CARD, m_root.host("/tmp/SD"));
         },
         NxFileSystem::FS_WRITE_PROTECTED},
        {"write-protected and the series forgotten",
         [&](NxFileSystem::NxOpenSeries& series) {
             NxSim::Media::setWriteProtected(NxFileSystem::SD_CARD, true);
             series.forget();
         },
         NxFileSystem::FS_WRITE_PROTECTED},
    };
    for (Case const& c : cases) {
        // What the previous case left is cleared in this order because cap may be a link.
        // QFile::remove takes away a link and fails without effect on a real folder, which
        // remake() then replaces. With a link left in place, no real folder could be made there.
        QDir(m_root.host("/tmp/SD/moved")).removeRecursively();
        QDir(m_root.host("/outside")).removeRecursively();
        QFile::remove(m_root.host("/tmp/SD/cap"));
        remake();
        NxFileSystem::NxOpenSeries series;
        NxFileSystemERROR error = NxFileSystem::FS_NO_ERROR;
        const QString first = m_root.host("/tmp/SD/cap/a.bin");
        const int a =
            m_fs.openFileWrite(NxFileSystem::SD_CARD, first, 0, false, true, false, &error, FS::FILE_MODE, &series);
        // This first open lets the series judge the folder cap. Without it the second open would
        // have nothing to reuse and the case would prove nothing.
        ASSERT_GE(a, 0) << c.name;
        m_fs.closeFile(a);
        c.between(series);
        const int b = m_fs.openFileWrite(NxFileSystem::SD_CARD, m_root.host("/tmp/SD/cap/b.bin"), 0, false, true, false,
                                         &error, FS::FILE_MODE, &series);
        // Protection is lifted before the checks, so a failing case does not affect the next one.
        NxSim::Media::setWriteProtected(NxFileSystem::SD_CARD, false);
        EXPECT_EQ(error, c.error) << c.name;
        if (b >= 0)
            m_fs.closeFile(b);
        EXPECT_EQ(b >= 0, c.error == NxFileSystem::FS_NO_ERROR) << c.name;
        // The file must exist exactly when the open succeeded, so a refusal may not leave an empty
        // b.bin either.
        EXPECT_EQ(QFileInfo(m_root.host("/tmp/SD/cap/b.bin")).isFile(), b >= 0) << c.name;
        // These are the two places a stale folder would have sent the file to.
        EXPECT_FALSE(QFileInfo::exists(m_root.host("/tmp/SD/moved/b.bin"))) << c.name;
        EXPECT_FALSE(QFileInfo::exists(m_root.host("/outside/cap/b.bin"))) << c.name;
    }
}

// A read of a series after a first one: what happens in between, the path then read and
// what it reads (empty: refused).
struct SeriesReadCase {
    const char* name;
    std::function<void()> between;
    const char* second;
    // This also decides the expected error: empty stands for FS_OPEN_FAILED. A case that reads a
    // file that exists but is empty cannot be expressed here.
    QByteArray contents;
};

// Reads of one series: the second file of a folder is read from the folder the first one
// judged unless it changed in between, a link in the file's place is judged by where it
// leads, and what a path may not reach stays out of reach.
TEST_F(FileSystemTest, ReadsOfASeriesReadWhatTheirPathSays)
{
    using Case = SeriesReadCase;
    const Case cases[] = {
        {"nothing", [] {}, "/tmp/SD/cap/b.bin", "B"},
        {"folder moved inside the medium and made again",
         [&] {
             // The old b.bin with "B" now lies in moved. Reading "B" instead of "new B" would mean
             // the series still used the folder it had judged.
             ASSERT_TRUE(QDir().rename(m_root.host("/tmp/SD/cap"), m_root.host("/tmp/SD/moved")));
             m_root.writeFile("/tmp/SD/cap/b.bin", "new B");
         },
         "/tmp/SD/cap/b.bin", "new B"},
        {"folder moved out of the medium and its place a link to it",
         [&] {
             QDir().mkpath(m_root.host("/outside"));
             ASSERT_TRUE(QDir().rename(m_root.host("/tmp/SD/cap"), m_root.host("/outside/cap")));
             link("/outside/cap", "/tmp/SD/cap");
         },
         "/tmp/SD/cap/b.bin", ""},
        {"file a link out of the medium",
         [&] {
             // The folder is unchanged and only the file's place is now a link. The series may
             // reuse the folder but still has to judge the last part of the path.
             QFile::remove(m_root.host("/tmp/SD/cap/b.bin"));
             link("/etc/x", "/tmp/SD/cap/b.bin");
         },
         "/tmp/SD/cap/b.bin", ""},
        {"file a link inside the medium",
         [&] {
             QFile::remove(m_root.host("/tmp/SD/cap/b.bin"));
             link("/tmp/SD/other.bin", "/tmp/SD/cap/b.bin");
         },
         "/tmp/SD/cap/b.bin", "other"},
        {"file gone", [&] { QFile::remove(m_root.host("/tmp/SD/cap/b.bin")); }, "/tmp/SD/cap/b.bin", ""},
        {"parent part", [] {}, "/tmp/SD/cap/../../../etc/x", ""},
        {"folder a link out of the medium", [&] { link("/outside", "/tmp/SD/link"); }, "/tmp/SD/link/o.bin", ""},
    };
    for (Case const& c : cases) {
        // The card is rebuilt for each case, so moves and links made by one do not reach the next.
        // Files outside hold the text "outside", which makes a leak visible in the result.
        freshCard({{"/tmp/SD/cap/a.bin", "A"},
                   {"/tmp/SD/cap/b.bin", "B"},
                   {"/tmp/SD/other.bin", "other"},
                   {"/outside/o.bin", "outside"},
                   {"/etc/x", "outside"}});
        NxFileSystem::NxOpenSeries series;
        NxFileSystemERROR error = NxFileSystem::FS_NO_ERROR;
        const int a = m_fs.openFileRead(NxFileSystem::SD_CARD, m_root.host("/tmp/SD/cap/a.bin"), error, &series);
        ASSERT_GE(a, 0) << c.name;
        m_fs.closeFile(a);
        c.between();
        // a.bin was opened and closed first, so the series has already judged cap when this read
        // comes.
        EXPECT_EQ(readOpened(c.second, &series, &error), c.contents) << c.name;
        EXPECT_EQ(error, c.contents.isEmpty() ? NxFileSystem::FS_OPEN_FAILED : NxFileSystem::FS_NO_ERROR) << c.name;
        // Without a series the same answer.
        const int alone = m_fs.openFileRead(NxFileSystem::SD_CARD, m_root.host(c.second), error);
        // A series may change how a path is checked but not the outcome, so a separate open of the
        // same path must agree with it.
        EXPECT_EQ(alone >= 0, !c.contents.isEmpty()) << c.name;
        if (alone >= 0)
            m_fs.closeFile(alone);
    }
}

// Reads of one series across the capture folders of a campaign: a sibling of the folder
// held is judged from their parent, yet reads what its path says (a parent moved since, a
// sibling that is a link, one that is gone), and the folder after it again.
TEST_F(FileSystemTest, ReadsOfASeriesAcrossSiblingFoldersReadWhatTheirPathSays)
{
    using Case = SeriesReadCase;
    // The text of 0001 is the start of 00010, so a comparison by prefix would take one folder for
    // the other. other/0002 shares its last part with camp/0002 but has another parent. The
    // different contents, "2", "10" and "other 2", show which file was read.
    const Case cases[] = {
        {"sibling", [] {}, "/tmp/SD/camp/0002/m.ctc", "2"},
        {"sibling of a sibling's name", [] {}, "/tmp/SD/camp/00010/m.ctc", "10"},
        {"folder of another parent", [] {}, "/tmp/SD/other/0002/m.ctc", "other 2"},
        {"sibling gone", [&] { QDir(m_root.host("/tmp/SD/camp/0002")).removeRecursively(); },
         "/tmp/SD/camp/0002/m.ctc", ""},
        {"sibling a link out of the medium",
         [&] {
             QDir(m_root.host("/tmp/SD/camp/0002")).removeRecursively();
             link("/outside", "/tmp/SD/camp/0002");
         },
         "/tmp/SD/camp/0002/m.ctc", ""},
        {"sibling a link inside the medium",
         [&] {
             // The link stays inside the card, so it is followed, and the contents come from the
             // other campaign.
             QDir(m_root.host("/tmp/SD/camp/0002")).removeRecursively();
             link("/tmp/SD/other/0002", "/tmp/SD/camp/0002");
         },
         "/tmp/SD/camp/0002/m.ctc", "other 2"},
        {"campaign moved out of the medium and its place a link to it",
         [&] {
             // The series may hold the parent folder camp, which is now outside. A sibling looked
             // up from it would still be found, so the parent's own place has to be checked again.
             QDir().mkpath(m_root.host("/outside"));
             ASSERT_TRUE(QDir().rename(m_root.host("/tmp/SD/camp"), m_root.host("/outside/camp")));
             link("/outside/camp", "/tmp/SD/camp");
         },
         "/tmp/SD/camp/0002/m.ctc", ""},
        {"campaign moved inside the medium and made again",
         [&] {
             // The old camp/0002 lives on below moved with the contents "2". Only "new 2" shows
             // that the parent was judged by its path again.
             ASSERT_TRUE(QDir().rename(m_root.host("/tmp/SD/camp"), m_root.host("/tmp/SD/moved")));
             m_root.writeFile("/tmp/SD/camp/0002/m.ctc", "new 2");
         },
         "/tmp/SD/camp/0002/m.ctc", "new 2"},
        {"parent part", [] {}, "/tmp/SD/camp/0002/../../../etc/x", ""},
    };
    for (Case const& c : cases) {
        freshCard({{"/tmp/SD/camp/0001/m.ctc", "1"},
                   {"/tmp/SD/camp/0002/m.ctc", "2"},
                   {"/tmp/SD/camp/0003/m.ctc", "3"},
                   {"/tmp/SD/camp/00010/m.ctc", "10"},
                   {"/tmp/SD/other/0002/m.ctc", "other 2"},
                   {"/outside/m.ctc", "outside"},
                   {"/etc/x", "outside"}});
        NxFileSystem::NxOpenSeries series;
        NxFileSystemERROR error = NxFileSystem::FS_NO_ERROR;
        // The series now holds folder 0001, from which the next read moves to a sibling.
        ASSERT_EQ(readOpened("/tmp/SD/camp/0001/m.ctc", &series, &error), QByteArray("1")) << c.name;
        c.between();
        EXPECT_EQ(readOpened(c.second, &series, &error), c.contents) << c.name;
        EXPECT_EQ(error, c.contents.isEmpty() ? NxFileSystem::FS_OPEN_FAILED : NxFileSystem::FS_NO_ERROR) << c.name;
        // Without a series the same answer.
        const int alone = m_fs.openFileRead(NxFileSystem::SD_CARD, m_root.host(c.second), error);
        EXPECT_EQ(alone >= 0, !c.contents.isEmpty()) << c.name;
        if (alone >= 0)
            m_fs.closeFile(alone);
        // The folder after it, whatever the second open found: as without a series, read
        // inside the medium only.
        const bool inside = QFile::exists(m_root.host("/tmp/SD/camp/0003/m.ctc")) &&
                            !QFileInfo(m_root.host("/tmp/SD/camp")).isSymLink();
        // After the campaign is made again, 0003 exists only below moved, so the read must fail;
        // getting "3" would come from the old parent. When camp is a link out, exists() follows it
        // and finds the file, so the link test is what makes the expected result empty.
        EXPECT_EQ(readOpened("/tmp/SD/camp/0003/m.ctc", &series, &error), inside ? QByteArray("3") : QByteArray())
            << c.name;
    }
}

// A folder is made inside a medium only; one already there is no failure, wherever it is.
TEST_F(FileSystemTest, MkdirMakesFoldersInsideAMediumOnly)
{
    m_root.writeFile("/tmp/SD/file", "f");
    QDir().mkpath(m_root.host("/tmp/SD/there"));
    QDir().mkpath(m_root.host("/outside/there"));
    struct Case {
        const char* path;
        int rc;
        int error;   // errno on a failure
        bool folder; // a folder is there afterwards
    };
    // The order matters: new/deeper needs the folder made by the first case. A missing parent
    // gives EACCES, the same as a path outside, and is not created. /tmp/SD succeeds because it is
    // already there, although isPathAllowed refuses it.
    const Case cases[] = {{"/tmp/SD/new", 0, 0, true},
                          {"/tmp/SD/there", 0, 0, true},
                          {"/tmp/SD/new/deeper", 0, 0, true},
                          {"/tmp/SD/file", -1, EEXIST, false},
                          {"/tmp/SD/missing/d", -1, EACCES, false},
                          {"/outside/there", 0, 0, true},
                          {"/outside/new", -1, EACCES, false},
                          {"/tmp/SD", 0, 0, true}};
    for (Case const& c : cases) {
        // A successful call need not reset errno, so it is cleared here to keep a value from an
        // earlier case out of the check.
        errno = 0;
        EXPECT_EQ(m_fs.mkdir(m_root.host(c.path)), c.rc) << c.path;
        if (c.rc != 0) {
            EXPECT_EQ(errno, c.error) << c.path;
        }
        EXPECT_EQ(QFileInfo(m_root.host(c.path)).isDir(), c.folder) << c.path;
    }
}

TEST_F(FileSystemTest, DeviceOfAPathIsByContainment)
{
    EXPECT_EQ(m_fs.getDevice(m_root.host("/tmp/USB/x")), 1);
    EXPECT_EQ(m_fs.getDevice(m_root.host("/var/x")), -1);
    // The answer is 0 for a path that isPathAllowed refuses, so getDevice tells which device to
    // try and not that the path may be used.
    EXPECT_EQ(m_fs.getDevice(m_root.host("/tmp/SDx/y")), 0);
    // A path that already starts with the medium's folder is not prefixed again. Both forms give
    // the same host path.
    EXPECT_EQ(m_fs.fullPath(NxFileSystem::SD_CARD, "/tmp/SD/f"), m_root.host("/tmp/SD/f"));
    EXPECT_EQ(m_fs.fullPath(NxFileSystem::SD_CARD, "/f"), m_root.host("/tmp/SD/f"));
}

TEST_F(FileSystemTest, DirectorySizeCountsWholeClusters)
{
    const QString dir = m_root.makeDir("/tmp/SD/size");
    m_root.writeFile("/tmp/SD/size/empty", "");
    m_root.writeFile("/tmp/SD/size/one", "1");
    struct stat st {};
    ASSERT_EQ(::stat(QFile::encodeName(dir).constData(), &st), 0);
    // The folder's own entry counts too, rounded up to clusters of 32768 bytes. For a size of
    // 4096, (4096 + 32767) / 32768 is 1, so it counts as 32768.
    const int64_t own = (st.st_size + 32767) / 32768 * 32768;
    int probes = 0;
    FS::setWalkProbe([&probes] { ++probes; });
    // The empty file adds nothing and the file of one byte adds a whole cluster.
    EXPECT_EQ(FS::directorySize(dir, 0), own + 32768);
    m_root.writeFile("/tmp/SD/size/sub/big", QByteArray(40000, 'b'));
    ASSERT_EQ(::stat(QFile::encodeName(dir + "/sub").constData(), &st), 0);
    const int64_t subOwn = (st.st_size + 32767) / 32768 * 32768;
    // 40000 bytes take two clusters, 65536. The subfolder's own entry is added as well, which is
    // why its size was read separately.
    EXPECT_EQ(FS::directorySize(dir, 0), own + 32768 + subOwn + 65536);
    EXPECT_GE(probes, 2);
    // The probe counts into a local variable, so it has to be removed before the test ends.
    FS::setWalkProbe(nullptr);
}

// Every 100 files and at the end of each folder the walk reads the watchdog register.
TEST_F(FileSystemTest, DirectorySizeFeedsTheWatchdog)
{
    const NxTest::BoardWatchdogFeed feed;
    for (int i = 0; i < 150; ++i)
        m_root.writeFile(QStringLiteral("/tmp/SD/walk/f%1").arg(i), "x");
    m_root.makeDir("/tmp/SD/walk/sub");
    const uint64_t before = NxSim::Fpga::current()->status().watchdogReads;
    // The 150 files of one byte take a cluster each. The total must be larger than that because
    // the folders count as well.
    EXPECT_GT(FS::directorySize(m_root.host("/tmp/SD/walk"), 0), 150 * 32768);
    // One read comes at the 100th file, one at the end of sub and one at the end of walk. The
    // difference is taken because earlier work may already have read the register.
    EXPECT_EQ(NxSim::Fpga::current()->status().watchdogReads - before, 3u);
}

TEST_F(FileSystemTest, CopyFoldersAndFiles)
{
    m_root.writeFile("/tmp/SD/C1/a.txt", "a");
    m_root.writeFile("/tmp/SD/C1/sub/b.txt", "bb");
    // The key is absent on the simulated board at first, and copying to it needs it inserted.
    NxSim::Media::setInserted(NxFileSystem::USB_KEY, true);
    std::atomic_bool running{false};
    // With the flag false the copy stops before it makes even the target folder. The flag must be
    // true for the copy to go on.
    EXPECT_FALSE(FS::copyFoldersAndFiles(m_root.host("/tmp/SD/C1"), m_root.host("/tmp/USB/C1"), &running));
    EXPECT_FALSE(QFileInfo::exists(m_root.host("/tmp/USB/C1")));
    running = true;
    EXPECT_TRUE(FS::copyFoldersAndFiles(m_root.host("/tmp/SD/C1"), m_root.host("/tmp/USB/C1"), &running));
    EXPECT_EQ(readAll(m_root.host("/tmp/USB/C1/a.txt")), "a");
    EXPECT_EQ(readAll(m_root.host("/tmp/USB/C1/sub/b.txt")), "bb");
    // The files copied just before are still there, and the copy fails instead of overwriting
    // them.
    EXPECT_FALSE(FS::copyFoldersAndFiles(m_root.host("/tmp/SD/C1"), m_root.host("/tmp/USB/C1"), &running))
        << "existing target files make the copy fail";
    EXPECT_FALSE(FS::copyFoldersAndFiles(m_root.host("/tmp/SD/C1"), m_root.host("/outside"), &running));
    EXPECT_FALSE(QFileInfo::exists(m_root.host("/outside")));
}

// No fixture is used, because running a command needs no mounted medium.
TEST(PopenWait, ReturnsTheStreamAndReapsOnClose)
{
    // A pipe goes one way, so "rw" is refused with EINVAL and no stream is returned.
    FILE* bad = NxFileSystem::popen_wait("true", "rw");
    EXPECT_EQ(bad, nullptr);
    EXPECT_EQ(errno, EINVAL);
    // Output larger than a pipe buffer: waiting for the child before reading would block.
    FILE* stream = NxFileSystem::popen_wait("head -c 200000 /dev/zero", "r");
    ASSERT_NE(stream, nullptr);
    size_t total = 0;
    char buffer[4096];
    size_t n;
    // Reading goes on to the end of the output: 48 full buffers and a last one of 3392 bytes make
    // 200000. The child can finish only once its output has been taken.
    while ((n = std::fread(buffer, 1, sizeof buffer, stream)) > 0)
        total += n;
    EXPECT_EQ(total, 200000u);
    // The result is a wait status and not the plain exit code, so it is taken apart with the W
    // macros.
    const int status = NxFileSystem::pclose_wait(stream);
    EXPECT_TRUE(WIFEXITED(status) && WEXITSTATUS(status) == 0);

    FS fs;
    char line[8] = {};
    EXPECT_EQ(fs.nxexec_return("echo hello-world", line, sizeof line), 0);
    // The buffer of 8 holds 7 characters and the terminating zero, so the longer output is cut and
    // the call still returns 0.
    EXPECT_STREQ(line, "hello-w");
    // The command succeeds but prints nothing. No output counts as a failure here, whatever the
    // exit code.
    EXPECT_EQ(fs.nxexec_return("true", line, sizeof line), -1);
}

} // namespace
