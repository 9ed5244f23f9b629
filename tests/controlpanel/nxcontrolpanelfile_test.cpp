/*
 * Checks folder listing and removal through a handle whose calls wait for a worker on another
 * thread. The fixture maps the three media onto folders of a private root, starts the storage
 * thread and then the worker that uses it, and ends them in the opposite order. The tests fill the
 * SD folder, call the handle and compare its results with the disk; 0 means done, -1 refused or
 * failed. The last test does without the fixture and uses a worker whose thread is not started.
 */
#include "Common/nxlocator.h"
#include "FileSystem/nxfilesystem.h"
#include "WriterReaderStorage/Storage/nxstoragemanager.h"
#include "WriterReaderStorage/Storage/nxstoragemanagerthread.h"
#include "controlpanel/nxcontrolpanelfile.h"
#include "nxtestroot.h"

#include <gtest/gtest.h>

#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QThread>

#include <chrono>
#include <future>
#include <set>
#include <string>

#include <sys/stat.h>
#include <unistd.h>

namespace {

using NxControlPanel::NxControlPanelFileMgnt;
using NxControlPanel::o_g_syncFileIoWorker;

// The worker on its thread over the real storage thread, the three media on folders of a
// private root.
class SyncFileWorkerTest : public ::testing::Test {
protected:
    void SetUp() override
    {
        m_root.makeDir("/tmp/SD");
        m_root.makeDir("/tmp/USB");
        m_root.makeDir("/tmp/User_part");
        NxFileSystem::NxFileSystem::setMountDir(NxFileSystem::SD_CARD, m_root.host("/tmp/SD"));
        NxFileSystem::NxFileSystem::setMountDir(NxFileSystem::USB_KEY, m_root.host("/tmp/USB"));
        NxFileSystem::NxFileSystem::setMountDir(NxFileSystem::USER_PART, m_root.host("/tmp/User_part"));
        m_storage = NxWriterReaderStorage::NxStorageManager::start();
        NxControlPanel::startSyncFileWorker();
        // A fatal failure in SetUp keeps the test body from running, so no handle is built on a
        // null worker.
        ASSERT_NE(o_g_syncFileIoWorker, nullptr);
    }
    void TearDown() override
    {
        // The worker ends before the storage thread it works over. The locator is emptied last, so
        // that the stopped manager is not found there by the next test.
        NxControlPanel::endSyncFileWorker();
        NxWriterReaderStorage::NxStorageManager::stop(m_storage);
        Nx::NxLocator<NxWriterReaderStorage::NxStorageManager>::provide(nullptr);
    }
    QString sd(QString const& name) const { return m_root.host("/tmp/SD/" + name); }
    // Every name a listing hands out, in order.
    static std::multiset<std::string> list(NxControlPanelFileMgnt& handle)
    {
        // A multiset keeps repeats, so an entry handed out twice fails the comparison, while the
        // order on disk does not matter.
        std::multiset<std::string> names;
        while (auto const* entry = handle.readdir())
            names.insert(entry->d_name);
        return names;
    }

    NxTest::InstrumentRoot m_root;
    NxWriterReaderStorage::NxStorageManagerThread* m_storage = nullptr;
};

TEST_F(SyncFileWorkerTest, AListingHandsOutItsEntriesOnceThenNoneUntilTheNextOpen)
{
    m_root.makeDir("/tmp/SD/Trend");
    m_root.writeFile("/tmp/SD/a.txt", "a");
    m_root.writeFile("/tmp/SD/Trend/b.bin", "bb");
    NxControlPanelFileMgnt handle(o_g_syncFileIoWorker);
    ASSERT_EQ(handle.opendir(sd("")), 0);
    // b.bin is absent because a listing covers one folder, not those below it.
    EXPECT_EQ(list(handle), (std::multiset<std::string>{".", "..", "Trend", "a.txt"}));
    EXPECT_EQ(handle.readdir(), nullptr);
    EXPECT_EQ(handle.readdir(), nullptr);
    handle.closedir();
    EXPECT_EQ(handle.readdir(), nullptr);
    // A second listing of another folder sees only its own entries.
    NxControlPanelFileMgnt other(o_g_syncFileIoWorker);
    ASSERT_EQ(other.opendir(sd("Trend")), 0);
    EXPECT_EQ(list(other), (std::multiset<std::string>{".", "..", "b.bin"}));
    other.closedir();
}

TEST_F(SyncFileWorkerTest, AMissingFolderFailsAndItsLateCompletionsLeaveTheNextListingAlone)
{
    m_root.writeFile("/tmp/SD/here.txt", "x");
    // Three rounds, as an answer to the failed opendir() may arrive late, when the next handle is
    // already listing.
    for (int round = 0; round < 3; ++round) {
        NxControlPanelFileMgnt missing(o_g_syncFileIoWorker);
        EXPECT_EQ(missing.opendir(sd("nowhere")), -1);
        EXPECT_EQ(missing.readdir(), nullptr);
        missing.closedir();
        NxControlPanelFileMgnt present(o_g_syncFileIoWorker);
        ASSERT_EQ(present.opendir(sd("")), 0) << round;
        EXPECT_EQ(list(present), (std::multiset<std::string>{".", "..", "here.txt"}));
        present.closedir();
    }
}

TEST_F(SyncFileWorkerTest, AFolderOfMoreThan1024EntriesIsListedWithTheFirst1024)
{
    m_root.makeDir("/tmp/SD/many");
    for (int i = 0; i < 1100; ++i)
        QFile(sd("many/f" + QString::number(i) + ".bin")).open(QIODevice::WriteOnly);
    NxControlPanelFileMgnt handle(o_g_syncFileIoWorker);
    ASSERT_EQ(handle.opendir(sd("many")), 0);
    const auto names = list(handle);
    // With "." and ".." the folder has 1102 names, 78 more than are handed out. The set in the
    // next check reaches 1024 only if no name came twice.
    EXPECT_EQ(names.size(), 1024u);
    EXPECT_EQ(std::set<std::string>(names.begin(), names.end()).size(), 1024u);
    handle.closedir();
}

TEST_F(SyncFileWorkerTest, RemovalTakesFilesLinksAndEmptyFoldersOnly)
{
    m_root.writeFile("/tmp/SD/file.bin", "f");
    m_root.makeDir("/tmp/SD/empty");
    m_root.writeFile("/tmp/SD/full/kept.txt", "k");
    m_root.makeDir("/tmp/SD/target");
    ASSERT_EQ(::symlink(sd("target").toUtf8().constData(), sd("link").toUtf8().constData()), 0);
    ASSERT_EQ(::mkfifo(sd("pipe").toUtf8().constData(), 0600), 0);

    NxControlPanelFileMgnt handle(o_g_syncFileIoWorker);
    EXPECT_EQ(handle.remove(sd("file.bin").toUtf8().constData()), 0);
    EXPECT_FALSE(QFileInfo::exists(sd("file.bin")));
    EXPECT_EQ(handle.remove(sd("empty").toUtf8().constData()), 0);
    EXPECT_FALSE(QFileInfo::exists(sd("empty")));
    EXPECT_EQ(handle.remove(sd("full").toUtf8().constData()), -1);
    EXPECT_TRUE(QFileInfo::exists(sd("full/kept.txt")));
    // The link goes, the folder it names stays.
    EXPECT_EQ(handle.remove(sd("link").toUtf8().constData()), 0);
    EXPECT_FALSE(QFileInfo(sd("link")).isSymLink());
    EXPECT_TRUE(QFileInfo(sd("target")).isDir());
    // Neither file nor folder: the wait ends as a failure.
    EXPECT_EQ(handle.remove(sd("pipe").toUtf8().constData()), -1);
    struct stat st {};
    // lstat() looks at the pipe without opening it; opening a FIFO can block until its other end
    // is opened.
    EXPECT_EQ(::lstat(sd("pipe").toUtf8().constData(), &st), 0);
    // Later operations are answered as ever.
    EXPECT_EQ(handle.remove(sd("target").toUtf8().constData()), 0);
}

// A missing path is refused before anything is asked of the worker: this one's thread never
// runs, so a request would never be answered.
TEST(SyncFileWorkerAlone, RemovingAMissingPathAsksNothing)
{
    NxTest::InstrumentRoot root;
    QThread idle;
    NxControlPanel::NxControlPanelFileWorker worker;
    // With the worker moved to a thread that is not started, an event queued for it stays
    // undelivered.
    worker.moveToThread(&idle);
    // remove() runs on a thread of its own, which lets wait_for() notice a call that does not
    // return.
    auto answer = std::async(std::launch::async, [&] {
        NxControlPanelFileMgnt handle(&worker);
        return handle.remove(root.host("/tmp/SD/none.bin").toUtf8().constData());
    });
    ASSERT_EQ(answer.wait_for(std::chrono::seconds(10)), std::future_status::ready);
    EXPECT_EQ(answer.get(), -1);
}

} // namespace
