#include "nxpowercutseed.h"
#include "nxtestroot.h"
#include "tools/AtomicFile/nxatomicfile.h"

#include <QDir>
#include <QFile>
#include <QFileInfo>

#include <chrono>
#include <csignal>
#include <random>
#include <sys/stat.h>
#include <sys/wait.h>
#include <thread>
#include <unistd.h>

using NxFileSystem::NxAtomicFile;

namespace {

QByteArray document(char fill, int size)
{
    QByteArray bytes(size, fill);
    bytes.prepend(QByteArray("{\"size\": ") + QByteArray::number(size) + ", \"text\": \"");
    bytes.append("\"}\n");
    return bytes;
}

QByteArray contents(QString const& path)
{
    QFile file(path);
    return file.open(QIODevice::ReadOnly) ? file.readAll() : QByteArray("<missing>");
}

mode_t modeOf(QString const& path)
{
    struct stat st {};
    return ::stat(QFile::encodeName(path).constData(), &st) == 0 ? st.st_mode & 07777 : 0;
}

using AtomicFileTest = NxTest::InstrumentRootTest;

} // namespace

TEST_F(AtomicFileTest, ReplacesWithTheGivenOrTheKeptModeAndLeavesNoTemporary)
{
    const QString folder = m_root.makeDir("/docs");
    const QString path = folder + "/a.json";
    ASSERT_TRUE(NxAtomicFile::write(path, "first", 0600));
    EXPECT_EQ(contents(path), QByteArray("first"));
    EXPECT_EQ(modeOf(path), 0600u);
    ASSERT_EQ(::chmod(QFile::encodeName(path).constData(), 0640), 0);
    ASSERT_TRUE(NxAtomicFile::write(path, "second", NxAtomicFile::KEEP_MODE));
    EXPECT_EQ(contents(path), QByteArray("second"));
    EXPECT_EQ(modeOf(path), 0640u);
    ASSERT_TRUE(NxAtomicFile::write(folder + "/new.json", "", NxAtomicFile::KEEP_MODE));
    EXPECT_EQ(modeOf(folder + "/new.json"), 0644u);
    EXPECT_EQ(QDir(folder).entryList(QDir::Files | QDir::Hidden), (QStringList{"a.json", "new.json"}));

    // Nothing replaces a file of a missing folder, nor a folder.
    EXPECT_FALSE(NxAtomicFile::write(folder + "/missing/b.json", "x", 0644));
    m_root.makeDir("/docs/sub");
    EXPECT_FALSE(NxAtomicFile::write(folder + "/sub", "x", 0644));
    EXPECT_TRUE(QFileInfo(folder + "/sub").isDir());
    EXPECT_EQ(QDir(folder).entryList(QDir::Files | QDir::Hidden), (QStringList{"a.json", "new.json"}));
}

TEST_F(AtomicFileTest, DiscardedTemporaryLeavesTheDocumentInPlace)
{
    const QString path = m_root.writeFile("/docs/a.json", "in place");
    QString temporary;
    const int fd = NxAtomicFile::create(path, &temporary);
    ASSERT_GE(fd, 0);
    EXPECT_EQ(QFileInfo(temporary).absolutePath(), QFileInfo(path).absolutePath());
    EXPECT_EQ(modeOf(temporary), 0600u) << "owner-only while it is written";
    // A second temporary for the same document never meets the first.
    QString other;
    const int fd2 = NxAtomicFile::create(path, &other);
    ASSERT_GE(fd2, 0);
    EXPECT_NE(other, temporary);
    NxAtomicFile::discard(fd, temporary);
    NxAtomicFile::discard(fd2, other);
    EXPECT_EQ(contents(path), QByteArray("in place"));
    EXPECT_EQ(QDir(QFileInfo(path).absolutePath()).entryList(QDir::Files | QDir::Hidden), (QStringList{"a.json"}));
}

// The writer is killed at random points, again and again: what is left is always the
// previous document or the new one, whole, with its mode; never a mixture or nothing.
TEST_F(AtomicFileTest, KilledAtRandomPointsLeavesThePreviousOrTheNewDocument)
{
    const QString path = m_root.makeDir("/docs") + "/profile.json";
    const QByteArray docs[2] = {document('a', 300000), document('b', 700000)};
    ASSERT_TRUE(NxAtomicFile::write(path, docs[0], 0640));
    const NxTest::PowerCutSeed seed(20261217u);
    std::mt19937 random(seed.value());
    std::uniform_int_distribution<int> pause(0, 4000);
    int previous = 0;
    int sawPrevious = 0, sawNew = 0;
    for (int round = 0; round < 40; ++round) {
        const int next = 1 - previous;
        const int delayUs = pause(random);
        const pid_t child = ::fork();
        ASSERT_GE(child, 0);
        if (child == 0) {
            // The same new document over and over, so that the kill lands inside a write.
            for (;;)
                NxAtomicFile::write(path, docs[next], NxAtomicFile::KEEP_MODE);
        }
        std::this_thread::sleep_for(std::chrono::microseconds(delayUs));
        ::kill(child, SIGKILL);
        int status = 0;
        ASSERT_EQ(::waitpid(child, &status, 0), child);
        const QByteArray left = contents(path);
        ASSERT_TRUE(left == docs[previous] || left == docs[next])
            << "round " << round << ": " << left.size() << " bytes";
        EXPECT_EQ(modeOf(path), 0640u);
        if (left == docs[next]) {
            ++sawNew;
            previous = next;
        } else {
            ++sawPrevious;
        }
    }
    // The temporaries of killed writers never stand in the way of the next write.
    ASSERT_TRUE(NxAtomicFile::write(path, docs[0], NxAtomicFile::KEEP_MODE));
    EXPECT_EQ(contents(path), docs[0]);
    EXPECT_GT(sawNew + sawPrevious, 0);
}

TEST_F(AtomicFileTest, PowerCutBetweenTheSyncedTemporaryAndTheRenameKeepsThePrevious)
{
    const QString path = m_root.writeFile("/docs/a.json", "previous");
    const pid_t child = ::fork();
    ASSERT_GE(child, 0);
    if (child == 0) {
        NxAtomicFile::setBeforeRenameHook([] { ::_exit(0); });
        NxAtomicFile::write(path, "next", 0644);
        ::_exit(3); // the rename happened: wrong
    }
    int status = 0;
    ASSERT_EQ(::waitpid(child, &status, 0), child);
    ASSERT_TRUE(WIFEXITED(status));
    EXPECT_EQ(WEXITSTATUS(status), 0);
    EXPECT_EQ(contents(path), QByteArray("previous"));
}

TEST_F(AtomicFileTest, FailedFolderSyncIsAFailedWrite)
{
    // The medium's answer to the folder's sync after the rename: only a file system that
    // cannot sync a folder at all (EINVAL) lets the document be told as written.
    struct Case {
        int error;
        bool written;
    };
    static int s_error = 0;
    for (Case const c : {Case{0, true}, Case{EIO, false}, Case{ENOSPC, false}, Case{EINVAL, true}}) {
        SCOPED_TRACE(c.error);
        const QString path = m_root.writeFile("/docs/a.json", "previous");
        s_error = c.error;
        NxAtomicFile::setFolderSync([](int fd) {
            if (s_error == 0)
                return ::fsync(fd);
            errno = s_error;
            return -1;
        });
        errno = 0;
        const bool written = NxAtomicFile::write(path, "next", 0644);
        const int error = errno;
        NxAtomicFile::setFolderSync(nullptr);
        EXPECT_EQ(written, c.written);
        if (!written) {
            EXPECT_EQ(error, c.error);
        }
        // Renamed all the same, and no temporary left either way.
        EXPECT_EQ(contents(path), QByteArray("next"));
        EXPECT_EQ(QDir(QFileInfo(path).absolutePath()).entryList(QDir::Files | QDir::Hidden), QStringList{"a.json"});
    }
}
