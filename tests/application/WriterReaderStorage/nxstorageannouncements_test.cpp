#include "Common/nxlocator.h"
#include "FileSystem/nxfilesystem.h"
#include "WriterReaderStorage/Storage/nxcontainerstorage.h"
#include "WriterReaderStorage/Storage/nxstorage.h"
#include "WriterReaderStorage/Storage/nxstorageannouncements.h"
#include "WriterReaderStorage/Storage/nxstoragemanager.h"
#include "WriterReaderStorage/Writer/nxwriter.h"
#include "WriterReaderStorage/nxeventstorageenter.h"
#include "nxfaccess.h"
#include "nxstoragetestfixture.h"

#include <QDir>
#include <QFileInfo>
#include <QRegularExpression>

#include <algorithm>
#include <atomic>
#include <chrono>
#include <condition_variable>
#include <memory>
#include <mutex>
#include <vector>

using namespace NxWriterReaderStorage;

namespace nx_storageannouncementstest {

// Announcements the manager receives, counted as Qt delivers them in its thread.
std::atomic<int> l_g_enters{0};
std::atomic<int> l_g_queues{0};

bool countEnter(void** data)
{
    auto* receiver = static_cast<QObject*>(data[0]);
    auto* event = static_cast<QEvent*>(data[1]);
    if (event->type() == Nx::NxEventStorageEnter::TYPE && receiver == &Nx::NxLocator<NxStorageManager>::get()) {
        auto const* enter = static_cast<Nx::NxEventStorageEnter const*>(event);
        ++l_g_enters;
        l_g_queues += 1 + enter->following().size();
    }
    return false; // delivered as usual
}

class StorageAnnouncementsTest : public NxTest::StorageTest {
protected:
    void SetUp() override
    {
        NxTest::StorageTest::SetUp();
        l_g_enters = 0;
        l_g_queues = 0;
        QInternal::registerCallback(QInternal::EventNotifyCallback, &countEnter);
    }
    void TearDown() override
    {
        QInternal::unregisterCallback(QInternal::EventNotifyCallback, &countEnter);
        NxTest::StorageTest::TearDown();
    }
    // Waits until the manager has handled every event posted to it before this call.
    static void syncWithManager()
    {
        QMetaObject::invokeMethod(
            &Nx::NxLocator<NxStorageManager>::get(), [] {}, Qt::BlockingQueuedConnection);
    }

    // One file: open, one write of its bytes, close, in one run.
    struct File {
        explicit File(QString const& path, QByteArray const& data) : name(path), bytes(data)
        {
            buffer = std::make_unique<NxContainerStorage>(
                reinterpret_cast<unsigned char*>(const_cast<char*>(bytes.constData())), unsigned(bytes.size()), 0ull,
                false);
            buffer->setOffset(-1);
            writer = std::make_unique<NxWriter>();
            QObject::connect(writer.get(), &NxWriter::openSync, [this](QString) { events << "open"; });
            QObject::connect(writer.get(), &NxWriter::writeSync, [this](QString) { events << "write"; });
            QObject::connect(writer.get(), &NxWriter::closeSync, [this](QString) { events << "close"; });
            QObject::connect(writer.get(), &NxWriter::errorWriter, [this](QString, NxStorageMsgValue c) {
                events << QStringLiteral("error:%1").arg(int(c));
            });
        }
        void request()
        {
            const NxWriter::RequestBatch batch(writer.get());
            writer->open(name, 0, false, true, checkSpace);
            writer->write(name, buffer.get());
            writer->close(name);
        }
        QString name;
        QByteArray bytes;
        std::unique_ptr<NxContainerStorage> buffer;
        std::unique_ptr<NxWriter> writer;
        QStringList events;
        bool checkSpace = true;
    };
};

} // namespace nx_storageannouncementstest

using nx_storageannouncementstest::l_g_enters;
using nx_storageannouncementstest::l_g_queues;
using nx_storageannouncementstest::StorageAnnouncementsTest;

// The files of one capture, each with its own writer, announced together: the manager
// is told nothing while the announcement is open, then once of all five queues (nested
// announcements included), and every file is written whole with its requests in order.
TEST_F(StorageAnnouncementsTest, FilesOfOneAnnouncementReachTheManagerInOneEvent)
{
    std::vector<std::unique_ptr<File>> files;
    for (int k = 0; k < 5; ++k)
        files.push_back(std::make_unique<File>(sd(QStringLiteral("f%1.bin").arg(k)), pattern(20000 + 1000 * k, k)));
    {
        const NxStorageAnnouncements together;
        for (int k = 0; k < 5; ++k) {
            const NxStorageAnnouncements inner;
            files[size_t(k)]->request();
        }
        syncWithManager();
        EXPECT_EQ(l_g_enters.load(), 0);
        for (auto const& f : files)
            EXPECT_EQ(f->writer->fifo()->size(), 3) << f->name.toStdString(); // nobody took them
    }
    ASSERT_TRUE(waitFor([&] {
        for (auto const& f : files)
            if (f->events.size() < 3)
                return false;
        return true;
    }));
    EXPECT_EQ(l_g_enters.load(), 1);
    EXPECT_EQ(l_g_queues.load(), 5);
    for (auto const& f : files) {
        EXPECT_EQ(f->events, (QStringList{"open", "write", "close"})) << f->name.toStdString();
        EXPECT_EQ(readAll(f->name), f->bytes) << f->name.toStdString();
    }

    // Without one alive, each writer's run is announced by itself, as before.
    File alone(sd("alone.bin"), pattern(3000, 7));
    alone.request();
    ASSERT_TRUE(waitFor([&] { return alone.events.size() == 3; }));
    EXPECT_EQ(l_g_enters.load(), 2);
    EXPECT_EQ(readAll(alone.name), alone.bytes);
}

// A writer that ends while its run waits for the announcement: the manager is told of
// its queue with the others and knows it as gone, the other files are written whole, the
// one whose write was lost is not, and the manager goes on serving new writers.
TEST_F(StorageAnnouncementsTest, WriterEndingBeforeTheAnnouncementLeavesTheOthersWhole)
{
    File first(sd("first.bin"), pattern(40000, 1));
    File last(sd("last.bin"), pattern(40000, 2));
    auto gone = std::make_unique<File>(sd("gone.bin"), pattern(40000, 3));
    {
        const NxStorageAnnouncements together;
        first.request();
        gone->request();
        last.request();
        gone.reset();
    }
    ASSERT_TRUE(waitFor([&] { return first.events.size() == 3 && last.events.size() == 3; }));
    EXPECT_EQ(first.events, (QStringList{"open", "write", "close"}));
    EXPECT_EQ(last.events, (QStringList{"open", "write", "close"}));
    EXPECT_EQ(readAll(first.name), first.bytes);
    EXPECT_EQ(readAll(last.name), last.bytes);
    EXPECT_NE(readAll(sd("gone.bin")), pattern(40000, 3));

    File after(sd("after.bin"), pattern(5000, 4));
    after.request();
    ASSERT_TRUE(waitFor([&] { return after.events.size() == 3; }));
    EXPECT_EQ(after.events, (QStringList{"open", "write", "close"}));
    EXPECT_EQ(readAll(after.name), after.bytes);
}

// The files of one announcement are written one after the other by one storage thread:
// the second file's open waits for the first file to be whole instead of running beside
// it. Files announced apart still open side by side.
TEST_F(StorageAnnouncementsTest, FilesOfOneAnnouncementAreWrittenOneAfterTheOther)
{
    for (const bool together : {false, true}) {
        const QString tag = together ? QStringLiteral("together") : QStringLiteral("apart");
        File first(sd(tag + "-first.bin"), pattern(60000, 1));
        File second(sd(tag + "-second.bin"), pattern(60000, 2));
        std::mutex mutex;
        std::condition_variable opened;
        int opens = 0;
        bool overlapped = false;
        QByteArray firstAtSecondOpen;
        // The first open waits a while for another one to start beside it.
        NxFileSystem::NxFileSystem::setOpenHook([&] {
            std::unique_lock<std::mutex> lock(mutex);
            const int k = ++opens;
            opened.notify_all();
            if (k == 1)
                overlapped = opened.wait_for(lock, std::chrono::milliseconds(500), [&] { return opens > 1; });
            else if (k == 2)
                firstAtSecondOpen = readAll(first.name);
        });
        if (together) {
            const NxStorageAnnouncements announcement;
            first.request();
            second.request();
        } else {
            first.request();
            ASSERT_TRUE(waitFor([&] {
                std::lock_guard<std::mutex> lock(mutex);
                return opens == 1;
            }));
            second.request();
        }
        ASSERT_TRUE(waitFor([&] { return first.events.size() == 3 && second.events.size() == 3; }))
            << tag.toStdString();
        NxFileSystem::NxFileSystem::setOpenHook(nullptr);
        EXPECT_EQ(overlapped, !together) << tag.toStdString();
        if (together) {
            EXPECT_EQ(firstAtSecondOpen, first.bytes);
        }
        EXPECT_EQ(first.events, (QStringList{"open", "write", "close"})) << tag.toStdString();
        EXPECT_EQ(second.events, (QStringList{"open", "write", "close"})) << tag.toStdString();
        EXPECT_EQ(readAll(first.name), first.bytes) << tag.toStdString();
        EXPECT_EQ(readAll(second.name), second.bytes) << tag.toStdString();
    }
}

namespace nx_storageannouncementstest {
std::atomic<int64_t> l_g_pullClockNs{1000000000000LL};
std::atomic<bool> l_g_pulled{false};
std::atomic<bool> l_g_ageAnswers{false};
int64_t pullClock()
{
    return l_g_pullClockNs.load();
}
// The card goes after the first chunk written; the clock moves past every age up to which
// an answer about the medium is trusted, or stands still.
void pullCardAfterTheFirstChunk()
{
    if (!l_g_pulled.exchange(true)) {
        NxSim::Media::setInserted(NxFileSystem::SD_CARD, false);
        if (l_g_ageAnswers)
            l_g_pullClockNs += 1000000000LL;
    }
}
} // namespace nx_storageannouncementstest

// A card pulled between the files of one capture, written in one batch: the first file is
// whole, and the files after it fail without a byte landing anywhere, whether the batch
// still trusts what it last heard of the medium or has to ask again.
TEST_F(StorageAnnouncementsTest, CardPulledBetweenTheFilesOfOneBatchLeavesTheLaterOnesUnwritten)
{
    using namespace nx_storageannouncementstest;
    for (const bool aged : {true, false}) {
        const QString tag = aged ? QStringLiteral("aged") : QStringLiteral("trusted");
        const std::string name = tag.toStdString();
        QDir().mkpath(sd(tag));
        std::vector<std::unique_ptr<File>> files;
        for (int k = 0; k < 3; ++k)
            files.push_back(std::make_unique<File>(sd(tag + QStringLiteral("/f%1.bin").arg(k)), pattern(60000, k)));
        // As a capture's files are opened: the space was reserved for the whole capture.
        for (auto& f : files)
            f->checkSpace = false;
        l_g_pulled = false;
        l_g_ageAnswers = aged;
        NxStorage::setClock(&pullClock);
        NxStorage::setChunkHook(&pullCardAfterTheFirstChunk);
        {
            const NxStorageAnnouncements together;
            for (auto& f : files)
                f->request();
        }
        const bool done = waitFor([&] {
            return files[0]->events.size() == 3 && std::all_of(files.begin() + 1, files.end(), [](auto const& f) {
                       return !f->events.filter(QStringLiteral("error:")).isEmpty();
                   });
        });
        syncWithManager();
        NxStorage::setChunkHook(nullptr);
        NxStorage::setClock(nullptr);
        NxSim::Media::setInserted(NxFileSystem::SD_CARD, true);
        NxFileSystem::NxFileSystem::setMountDir(NxFileSystem::SD_CARD, m_root.host("/tmp/SD"));
        ASSERT_TRUE(done) << name;
        EXPECT_EQ(files[0]->events, (QStringList{"open", "write", "close"})) << name;
        EXPECT_EQ(readAll(files[0]->name), files[0]->bytes) << name;
        for (size_t k = 1; k < files.size(); ++k) {
            EXPECT_TRUE(files[k]->events.filter(QRegularExpression("^(open|write|close)$")).isEmpty()) << name;
            EXPECT_FALSE(QFileInfo::exists(files[k]->name)) << name << " " << k;
        }
        EXPECT_EQ(QDir(sd(tag)).entryList(QDir::Files | QDir::NoDotAndDotDot), QStringList{"f0.bin"}) << name;
    }
}
