#include "FileSystem/nxfilesystem.h"
#include "nxheldsync.h"
#include "nxpowercutseed.h"
#include "nxtestroot.h"
#include "nxtestwait.h"
#include "tools/AtomicFile/nxatomicfile.h"

#include <QDir>
#include <QFile>
#include <QFileInfo>

#include <atomic>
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

namespace {

QStringList hiddenFiles(QString const& folder)
{
    return QDir(folder).entryList(QDir::Files | QDir::Hidden | QDir::System, QDir::Name);
}

} // namespace

// A write that may be given up, its sync held by the medium: given up before the rename, the
// call returns at once and the target stays as it was, the temporary going once the medium
// answers; given up while the folder syncs, the new document is in place. Not given up, the
// write waits for the medium.
TEST_F(AtomicFileTest, AWriteGivenUpWhileTheMediumSyncsLeavesTheTargetAsItWas)
{
    std::atomic<bool> stop{false};
    const NxAtomicFile::GiveUp giveUp = [&stop] { return stop.load(); };
    {
        const QString path = m_root.writeFile("/docs/a.json", "previous");
        NxTest::HeldSync card({QStringLiteral("a.json")});
        std::atomic<int> result{-1};
        std::atomic<int> error{0};
        std::thread writer([&] {
            result = NxAtomicFile::write(path, "next", 0644, giveUp) ? 1 : 0;
            error = errno;
        });
        ASSERT_TRUE(card.waitHeld());
        EXPECT_EQ(hiddenFiles(QFileInfo(path).absolutePath()).size(), 2) << "its temporary beside it";
        stop = true;
        writer.join(); // given up without the medium's answer
        EXPECT_EQ(result, 0);
        EXPECT_EQ(error, ECANCELED);
        EXPECT_EQ(card.holding(), 1) << "the medium still syncs it";
        EXPECT_EQ(contents(path), QByteArray("previous"));
        card.release();
        ASSERT_TRUE(card.waitNoneHeld());
        ASSERT_TRUE(NxTest::waitFor([&] { return hiddenFiles(QFileInfo(path).absolutePath()).size() == 1; }));
        EXPECT_EQ(hiddenFiles(QFileInfo(path).absolutePath()), QStringList{"a.json"});
        EXPECT_EQ(contents(path), QByteArray("previous"));
    }
    {
        // Given up after the rename, while the folder syncs: the folder's medium answers only
        // once the write has returned.
        stop = false;
        const QString path = m_root.writeFile("/docs/b.json", "previous");
        static std::atomic<bool>* s_stop = nullptr;
        static std::atomic<bool> s_returned{false};
        s_stop = &stop;
        s_returned = false;
        NxAtomicFile::setFolderSync([](int fd) {
            s_stop->store(true);
            while (!s_returned.load())
                std::this_thread::yield();
            return ::fsync(fd);
        });
        errno = 0;
        EXPECT_FALSE(NxAtomicFile::write(path, "next", 0644, giveUp));
        EXPECT_EQ(errno, ECANCELED);
        s_returned = true;
        EXPECT_EQ(contents(path), QByteArray("next"));
        NxAtomicFile::setFolderSync(nullptr);
    }
    {
        // Not given up: the answer comes once the medium has the document.
        stop = false;
        const QString path = m_root.writeFile("/docs/c.json", "previous");
        NxTest::HeldSync card({QStringLiteral("c.json")});
        std::atomic<bool> done{false};
        std::thread writer([&] { done = NxAtomicFile::write(path, "next", 0644, giveUp); });
        ASSERT_TRUE(card.waitHeld());
        EXPECT_FALSE(done) << "answered before the medium";
        card.release();
        writer.join();
        EXPECT_TRUE(done);
        EXPECT_EQ(contents(path), QByteArray("next"));
    }
}

namespace {

// What another program of the instrument made: the temporaries of writes to the targets, the
// program still holding them until `release` is called, or, without a hold, gone as a cut
// ends a program (its descriptors closed by its end, nothing removed).
class OtherProgram {
public:
    explicit OtherProgram(QStringList const& targets, bool hold)
    {
        int out[2] = {-1, -1};
        int held[2] = {-1, -1};
        if (::pipe(out) != 0 || (hold && ::pipe(held) != 0))
            return;
        m_child = ::fork();
        if (m_child == 0) {
            ::close(out[0]);
            if (hold)
                ::close(held[1]);
            for (QString const& target : targets) {
                QString temporary;
                if (NxAtomicFile::create(target, &temporary) < 0)
                    ::_exit(1);
                const QByteArray line = QFile::encodeName(temporary) + '\n';
                if (::write(out[1], line.constData(), size_t(line.size())) != line.size())
                    ::_exit(2);
            }
            ::close(out[1]);
            char c = 0;
            while (hold && ::read(held[0], &c, 1) < 0 && errno == EINTR) {
            }
            ::_exit(0);
        }
        ::close(out[1]);
        if (hold) {
            ::close(held[0]);
            m_release = held[1];
        }
        QByteArray names;
        char buffer[4096];
        for (ssize_t n; (n = ::read(out[0], buffer, sizeof buffer)) != 0;)
            if (n > 0)
                names.append(buffer, int(n));
        ::close(out[0]);
        for (QByteArray const& name : names.split('\n'))
            if (!name.isEmpty())
                m_temporaries << QFile::decodeName(name);
        if (!hold)
            release();
    }
    ~OtherProgram() { release(); }
    // The program ends.
    void release()
    {
        if (m_release >= 0)
            ::close(m_release);
        m_release = -1;
        int status = 0;
        if (m_child > 0)
            ::waitpid(m_child, &status, 0);
        m_child = -1;
    }
    QStringList const& temporaries() const { return m_temporaries; }

private:
    pid_t m_child = -1;
    int m_release = -1;
    QStringList m_temporaries;
};

} // namespace

// What writes left half made is removed by the sweep, and only that: the temporaries the
// instrument names, regular files, anywhere under the root, never a user's own hidden file
// (whatever its name looks like), nor a link or what it points to, nor a folder.
TEST_F(AtomicFileTest, TheSweepRemovesOnlyTheInstrumentsTemporariesLeftHalfMade)
{
    const QString root = m_root.makeDir("/card");
    for (const char* folder : {"/deep/er/still", "/6103/Trend", "/Photograph"})
        m_root.makeDir(QStringLiteral("/card") + folder);
    const QStringList cut = {root + "/big_up.bin",          root + "/deep/er/still/Profile.up",
                             root + "/deep/MYPROF.mup",     root + "/deep/.hidden.bin",
                             root + "/timeCheckVersion",    root + "/near.bin",
                             root + "/folder.bin",          root + "/link.bin"};
    const OtherProgram left(cut, false);
    ASSERT_EQ(left.temporaries().size(), cut.size());
    for (QString const& temporary : left.temporaries())
        ASSERT_TRUE(QFileInfo(temporary).isFile()) << temporary.toStdString();
    // Names beside the instrument's that are not its own: one letter more or less, another
    // character, no leading dot.
    const QString near = QFileInfo(left.temporaries().at(5)).fileName();
    QStringList kept = {".env.backup",          ".config.sample",     "._notes.backup",
                        ".big_up.bin.Ab12Cd",   ".Profile.up.zzzzzz", "big_up.bin",
                        "6103/Trend/BUS_stop.trs.tmp", "Photograph/.DS_Store", near.chopped(1),
                        near + "x",             near.chopped(1) + "-", near.mid(1)};
    for (QString const& name : kept)
        m_root.writeFile("/card/" + name, "a user's");
    // A folder and a link named as the instrument's temporaries.
    const QString folder = left.temporaries().at(6);
    ASSERT_TRUE(QFile::remove(folder));
    ASSERT_TRUE(QDir().mkdir(folder));
    const QString outside = m_root.writeFile("/outside/target.bin", "not the card's");
    const QString link = left.temporaries().at(7);
    ASSERT_TRUE(QFile::remove(link));
    ASSERT_EQ(::symlink(QFile::encodeName(outside).constData(), QFile::encodeName(link).constData()), 0);

    EXPECT_EQ(NxFileSystem::NxFileSystem::removeLeftTemporaries(root), 6);
    for (int i = 0; i < 6; ++i)
        EXPECT_FALSE(QFileInfo::exists(left.temporaries().at(i))) << left.temporaries().at(i).toStdString();
    for (QString const& name : kept)
        EXPECT_TRUE(QFileInfo::exists(root + "/" + name)) << name.toStdString();
    EXPECT_TRUE(QFileInfo(folder).isDir());
    EXPECT_TRUE(QFileInfo(link).isSymLink());
    EXPECT_EQ(contents(outside), QByteArray("not the card's"));
}

// A write under way keeps its temporary through a sweep, whichever program writes it (the
// board manager writes the users' folders with this same write) and wherever its write stands:
// being written, or given up with the medium still syncing it. Once its writer has ended, or
// has let it go, the temporary goes.
TEST_F(AtomicFileTest, TheSweepLeavesEveryWriteUnderWayAloneWhateverItsProgram)
{
    const QString root = m_root.makeDir("/part");
    m_root.makeDir("/part/user2_profile");
    OtherProgram other({root + "/user2_profile/Profile.up"}, true);
    ASSERT_EQ(other.temporaries().size(), 1);
    const QString elsewhere = other.temporaries().front();
    QString here;
    const int fd = NxAtomicFile::create(root + "/Profile.ssi", &here);
    ASSERT_GE(fd, 0);
    std::atomic<bool> stop{false};
    const QString given = m_root.writeFile("/part/a.json", "previous");
    NxTest::HeldSync card({QStringLiteral("a.json")});
    std::thread writer([&] { NxAtomicFile::write(given, "next", 0644, [&stop] { return stop.load(); }); });
    ASSERT_TRUE(card.waitHeld());
    stop = true;
    writer.join(); // given up, the medium still syncing it
    ASSERT_EQ(hiddenFiles(root).size(), 3) << hiddenFiles(root).join(' ').toStdString();

    EXPECT_EQ(NxFileSystem::NxFileSystem::removeLeftTemporaries(root), 0);
    EXPECT_TRUE(QFileInfo::exists(elsewhere)) << "another program's write under way";
    EXPECT_TRUE(QFileInfo::exists(here)) << "this program's write under way";
    EXPECT_EQ(hiddenFiles(root).size(), 3) << "the given-up write's temporary, still syncing";

    // Its writer ends as a cut ends it: what it was writing is left half made.
    other.release();
    EXPECT_EQ(NxFileSystem::NxFileSystem::removeLeftTemporaries(root), 1);
    EXPECT_FALSE(QFileInfo::exists(elsewhere));
    NxAtomicFile::discard(fd, here);
    EXPECT_FALSE(QFileInfo::exists(here));
    card.release();
    ASSERT_TRUE(card.waitNoneHeld());
    EXPECT_TRUE(NxTest::waitFor([&] { return hiddenFiles(root) == QStringList{"a.json"}; }));
    EXPECT_EQ(contents(given), QByteArray("previous"));
}
