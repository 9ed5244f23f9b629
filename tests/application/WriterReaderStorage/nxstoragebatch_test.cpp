#include "Common/nxevent.h"
#include "WriterReaderStorage/Storage/nxcontainerstorage.h"
#include "WriterReaderStorage/Storage/nxstorage.h"
#include "WriterReaderStorage/Storage/nxstorageannouncements.h"
#include "WriterReaderStorage/Writer/nxwriter.h"
#include "nxfaccess.h"
#include "nxstoragetestfixture.h"

#include <QDir>
#include <QEventLoop>
#include <QFile>
#include <QFileInfo>
#include <QObject>
#include <QTimer>

#include <atomic>
#include <functional>
#include <memory>
#include <unistd.h>
#include <vector>

using namespace NxWriterReaderStorage;

namespace {

// A requester that keeps, in arrival order, the buffer of every write completion it is
// told of, and counts the other completions.
class CompletionRecorder : public QObject {
public:
    bool event(QEvent* e) override
    {
        if (e->type() != Nx::NxEvent::TYPE)
            return QObject::event(e);
        auto const* event = static_cast<Nx::NxEvent*>(e);
        if (event->mode() != Nx::MODE_STORAGE)
            return QObject::event(e);
        if (event->subMode() != Nx::SUBMODE_STATUS)
            ++failures;
        else if (event->first() == WRITE)
            writes.push_back(event->pointer());
        else if (event->first() == OPEN_WRITE)
            ++opens;
        else if (event->first() == CLOSE_WRITE)
            ++closes;
        return true;
    }
    std::vector<void*> writes;
    int opens = 0;
    int closes = 0;
    int failures = 0;
};

class StorageBatchTest : public NxTest::StorageTest {
protected:
    // 40 records written to `name` for a requester that, at the first record's completion,
    // waits there with `wait` until it holds them all: it must get every one inside, in order.
    static void writeToARequesterWaitingInside(QString const& name, char seed,
                                               std::function<bool(std::function<bool()> const&)> const& wait);
};

// `count` appending buffers over the same bytes, each a record of its own.
std::vector<std::unique_ptr<NxContainerStorage>> recordBuffers(QByteArray const& bytes, int count)
{
    std::vector<std::unique_ptr<NxContainerStorage>> buffers;
    for (int i = 0; i < count; ++i) {
        buffers.push_back(
            std::make_unique<NxContainerStorage>(reinterpret_cast<unsigned char*>(const_cast<char*>(bytes.constData())),
                                                 unsigned(bytes.size()), 0ull, false));
        buffers.back()->setOffset(-1);
    }
    return buffers;
}

// The medium goes after the PULL_AT-th chunk written, and the clock moves on past every
// age up to which an answer about it is trusted.
constexpr int PULL_AT = 100;
std::atomic<int64_t> l_g_clockNs{1000000000000LL};
std::atomic<int> l_g_chunks{0};
int64_t testClock()
{
    return l_g_clockNs.load();
}
void pullCardAfterSomeChunks()
{
    if (++l_g_chunks == PULL_AT) {
        NxSim::Media::setInserted(NxFileSystem::SD_CARD, false);
        l_g_clockNs += 1000000000LL;
    }
}

} // namespace

// Four recordings interleaved record by record, 10,000 records in all, queued far faster
// than one wake-up per record would serve them: each file holds its own records in order,
// and each requester is told of each of its records once, in order.
TEST_F(StorageBatchTest, FourInterleavedRequestersGetEveryRecordOnceAndInOrder)
{
    constexpr int CLIENTS = 4;
    constexpr int RECORDS = 10000;
    constexpr int SIZE = 97; // odd, so that no record lines up with another's bytes
    std::vector<std::unique_ptr<NxWriter>> writers;
    std::vector<std::unique_ptr<CompletionRecorder>> recorders;
    std::vector<QByteArray> expected(CLIENTS);
    std::vector<std::vector<void*>> order(CLIENTS);
    std::vector<QByteArray> data;
    std::vector<std::unique_ptr<NxContainerStorage>> buffers;
    data.reserve(RECORDS);
    buffers.reserve(RECORDS);
    for (int c = 0; c < CLIENTS; ++c) {
        writers.push_back(std::make_unique<NxWriter>(35));
        recorders.push_back(std::make_unique<CompletionRecorder>());
        writers[size_t(c)]->open(sd(QStringLiteral("rec%1.bin").arg(c)), 0, false, true, false,
                                 recorders[size_t(c)].get());
    }
    for (int i = 0; i < RECORDS; ++i) {
        const int c = i % CLIENTS;
        data.push_back(pattern(SIZE, i));
        buffers.push_back(std::make_unique<NxContainerStorage>(
            reinterpret_cast<unsigned char*>(const_cast<char*>(data.back().constData())), unsigned(SIZE), 0ull, false));
        buffers.back()->setOffset(-1);
        expected[size_t(c)] += data.back();
        order[size_t(c)].push_back(buffers.back().get());
        writers[size_t(c)]->write(sd(QStringLiteral("rec%1.bin").arg(c)), buffers.back().get(),
                                  recorders[size_t(c)].get());
    }
    for (int c = 0; c < CLIENTS; ++c)
        writers[size_t(c)]->close(sd(QStringLiteral("rec%1.bin").arg(c)), recorders[size_t(c)].get());
    ASSERT_TRUE(waitFor([&] {
        for (auto const& r : recorders)
            if (r->closes + r->failures == 0)
                return false;
        return true;
    }));
    for (int c = 0; c < CLIENTS; ++c) {
        CompletionRecorder const& r = *recorders[size_t(c)];
        EXPECT_EQ(r.failures, 0) << c;
        EXPECT_EQ(r.opens, 1) << c;
        EXPECT_EQ(r.closes, 1) << c;
        EXPECT_EQ(r.writes, order[size_t(c)]) << c;
        EXPECT_EQ(readAll(sd(QStringLiteral("rec%1.bin").arg(c))), expected[size_t(c)]) << c;
    }
}

// A card pulled in the middle of a batch of queued records: the records written before it
// went are in the file whole and in order, every later one fails, each requester hears of
// each record once, and the recording's close still answers.
TEST_F(StorageBatchTest, CardPulledInTheMiddleOfABatchFailsTheRestOfIt)
{
    constexpr int RECORDS = 300;
    constexpr int SIZE = 1000;
    l_g_chunks = 0;
    NxStorage::setClock(&testClock);
    NxStorage::setChunkHook(&pullCardAfterSomeChunks);
    std::vector<QByteArray> data;
    std::vector<std::unique_ptr<NxContainerStorage>> buffers;
    for (int i = 0; i < RECORDS; ++i) {
        data.push_back(pattern(SIZE, i));
        buffers.push_back(std::make_unique<NxContainerStorage>(
            reinterpret_cast<unsigned char*>(const_cast<char*>(data.back().constData())), unsigned(SIZE), 0ull, false));
        buffers.back()->setOffset(-1);
    }
    NxWriter w(35);
    std::vector<std::pair<void*, bool>> writes;
    int closes = 0;
    class Recorder : public QObject {
    public:
        explicit Recorder(std::vector<std::pair<void*, bool>>* w, int* c) : m_writes(w), m_closes(c) {}
        bool event(QEvent* e) override
        {
            if (e->type() != Nx::NxEvent::TYPE)
                return QObject::event(e);
            auto const* event = static_cast<Nx::NxEvent*>(e);
            if (event->first() == WRITE)
                m_writes->emplace_back(event->pointer(), event->subMode() == Nx::SUBMODE_STATUS);
            else if (event->first() == CLOSE_WRITE)
                ++*m_closes;
            return true;
        }

    private:
        std::vector<std::pair<void*, bool>>* m_writes;
        int* m_closes;
    } recorder(&writes, &closes);
    {
        // Everything queued before the manager looks: one long batch.
        auto hold = holdManager();
        w.open(sd("pulled.bin"), 0, false, true, false, &recorder);
        for (auto& b : buffers)
            w.write(sd("pulled.bin"), b.get(), &recorder);
        w.close(sd("pulled.bin"), &recorder);
    }
    const bool done = waitFor([&] { return closes > 0; });
    NxStorage::setChunkHook(nullptr);
    NxStorage::setClock(nullptr);
    NxSim::Media::setInserted(NxFileSystem::SD_CARD, true);
    ASSERT_TRUE(done);
    ASSERT_EQ(writes.size(), size_t(RECORDS));
    QByteArray written;
    for (int i = 0; i < RECORDS; ++i) {
        EXPECT_EQ(writes[size_t(i)].first, buffers[size_t(i)].get()) << i;
        EXPECT_EQ(writes[size_t(i)].second, i < PULL_AT) << i;
        if (i < PULL_AT)
            written += data[size_t(i)];
    }
    EXPECT_EQ(readAll(sd("pulled.bin")), written);
}

namespace {

void StorageBatchTest::writeToARequesterWaitingInside(QString const& name, char seed,
                                                      std::function<bool(std::function<bool()> const&)> const& wait)
{
    constexpr int RECORDS = 40;
    const QByteArray bytes = pattern(500, seed);
    const std::vector<std::unique_ptr<NxContainerStorage>> buffers = recordBuffers(bytes, RECORDS);
    class Waiting : public QObject {
    public:
        bool event(QEvent* e) override
        {
            if (e->type() != Nx::NxEvent::TYPE)
                return QObject::event(e);
            auto const* event = static_cast<Nx::NxEvent*>(e);
            if (event->first() != WRITE)
                return true;
            writes.push_back(event->pointer());
            if (writes.size() == 1)
                sawAllInside = (*wait)([this] { return writes.size() == size_t(RECORDS); });
            return true;
        }
        std::vector<void*> writes;
        bool sawAllInside = false;
        std::function<bool(std::function<bool()> const&)> const* wait = nullptr;
    } requester;
    requester.wait = &wait;
    NxWriter w;
    {
        auto hold = holdManager();
        w.open(name, 0, false, true, false, &requester);
        for (auto& b : buffers)
            w.write(name, b.get(), &requester);
    }
    ASSERT_TRUE(waitFor([&] { return requester.writes.size() == size_t(RECORDS); }));
    EXPECT_TRUE(requester.sawAllInside);
    for (int i = 0; i < RECORDS; ++i)
        EXPECT_EQ(requester.writes[size_t(i)], buffers[size_t(i)].get()) << i;
    bool closed = false;
    QObject::connect(&w, &NxWriter::closeSync, [&](QString) { closed = true; });
    w.close(name);
    ASSERT_TRUE(waitFor([&] { return closed; }));
    EXPECT_EQ(readAll(name), bytes.repeated(RECORDS));
}

} // namespace

// A requester that waits in an event loop of its own inside a completion (a dialog, a
// synchronous read) still gets the completions that follow it there, in order.
TEST_F(StorageBatchTest, CompletionsReachARequesterWaitingInsideAnEarlierOne)
{
    writeToARequesterWaitingInside(sd("nested.bin"), 5,
                                   [](std::function<bool()> const& done) { return waitFor(done); });
}

// The same with an event loop that waits for events (a dialog's): inside the first completion
// it gets every one that follows, in order, and ends with the last.
TEST_F(StorageBatchTest, CompletionsReachARequesterWaitingInALoopOfItsOwn)
{
    writeToARequesterWaitingInside(sd("looped.bin"), 6, [](std::function<bool()> const& done) {
        QEventLoop own;
        // Looked at every millisecond, the loop waiting in between; a limit, so that a lost
        // completion fails instead of hanging.
        QTimer check;
        QObject::connect(&check, &QTimer::timeout, &own, [&] {
            if (done())
                own.quit();
        });
        check.start(1);
        QTimer::singleShot(20000, &own, &QEventLoop::quit);
        own.exec();
        return done();
    });
}

// Three files written together, each told to a requester of its own, whose completions
// the application's thread is handed in one go: the first requester, told of its file's
// close alone, waits inside it until the third has its close. Each gets every completion
// of its own once and in order.
TEST_F(StorageBatchTest, CompletionsOfRequestersHandedTogetherReachEachWhileTheFirstWaits)
{
    constexpr int RECORDS = 3;
    const QByteArray bytes = pattern(300, 9);
    const std::vector<std::unique_ptr<NxContainerStorage>> buffers[3] = {
        recordBuffers(bytes, RECORDS), recordBuffers(bytes, RECORDS), recordBuffers(bytes, RECORDS)};
    class Waiting : public CompletionRecorder {
    public:
        bool event(QEvent* e) override
        {
            const bool handled = CompletionRecorder::event(e);
            if (closes == 1 && !waited) {
                waited = true;
                sawThirdInside = waitFor([this] { return third->closes == 1; });
            }
            return handled;
        }
        bool waited = false;
        bool sawThirdInside = false;
        CompletionRecorder* third = nullptr;
    };
    Waiting first;
    CompletionRecorder second;
    CompletionRecorder third;
    first.third = &third;
    NxWriter writers[3];
    CompletionRecorder* requesters[3] = {&first, &second, &third};
    const QString names[3] = {sd("first.bin"), sd("second.bin"), sd("third.bin")};
    {
        const NxStorageAnnouncements together;
        for (int f = 0; f < 3; ++f) {
            // The first is told of its close alone: its box holds nothing behind it.
            QObject* told = f == 0 ? nullptr : requesters[f];
            writers[f].open(names[f], 0, false, true, false, told);
            for (int i = 0; i < RECORDS; ++i)
                writers[f].write(names[f], buffers[f][size_t(i)].get(), told);
            writers[f].close(names[f], requesters[f]);
        }
    }
    ASSERT_TRUE(waitFor([&] { return first.closes == 1 && second.closes == 1 && third.closes == 1; }));
    EXPECT_TRUE(first.sawThirdInside);
    for (int f = 1; f < 3; ++f) {
        CompletionRecorder const& r = *requesters[f];
        EXPECT_EQ(r.opens, 1) << f;
        EXPECT_EQ(r.failures, 0) << f;
        ASSERT_EQ(r.writes.size(), size_t(RECORDS)) << f;
        for (int i = 0; i < RECORDS; ++i)
            EXPECT_EQ(r.writes[size_t(i)], buffers[f][size_t(i)].get()) << f << " " << i;
    }
    for (QString const& name : names)
        EXPECT_EQ(readAll(name), bytes.repeated(RECORDS)) << name.toStdString();
}

namespace {
// Whether a descriptor of this process names the folder, checked at the second chunk
// written; the clock moves on past every trusted age at the first.
QString l_g_watchedFolder;
std::atomic<bool> l_g_folderHeld{false};
bool folderHeldOpen(QString const& folder)
{
    QDir fds(QStringLiteral("/proc/self/fd"));
    for (QString const& fd : fds.entryList(QDir::NoDotAndDotDot | QDir::AllEntries | QDir::System)) {
        char target[4096];
        const ssize_t n = ::readlink(QFile::encodeName(fds.filePath(fd)).constData(), target, sizeof target - 1);
        if (n > 0 && QFile::decodeName(QByteArray(target, int(n))) == folder)
            return true;
    }
    return false;
}
void ageThenLookAtTheFolder()
{
    const int chunk = ++l_g_chunks;
    if (chunk == 1)
        l_g_clockNs += 1000000000LL;
    else if (chunk == 2)
        l_g_folderHeld = folderHeldOpen(l_g_watchedFolder);
}
} // namespace

// The folder an open judged is let go once what the batch learnt has aged, even while the
// batch's writes run on: a long batch keeps no descriptor of the folder that would hold a
// medium's unmounting back. The file's own descriptor is the only one left.
TEST_F(StorageBatchTest, ALongBatchLetsGoOfTheFolderItsOpenJudged)
{
    QDir().mkpath(sd("capture"));
    l_g_watchedFolder = QFileInfo(sd("capture")).canonicalFilePath();
    l_g_chunks = 0;
    l_g_folderHeld = true;
    NxStorage::setClock(&testClock);
    NxStorage::setChunkHook(&ageThenLookAtTheFolder);
    const QByteArray first = pattern(1000, 1), second = pattern(1000, 2);
    auto buffer = [](QByteArray const& data) {
        auto b = std::make_unique<NxContainerStorage>(reinterpret_cast<unsigned char*>(const_cast<char*>(data.data())),
                                                      unsigned(data.size()), 0ull, false);
        b->setOffset(-1);
        return b;
    };
    auto a = buffer(first), b = buffer(second);
    NxWriter w(35);
    CompletionRecorder recorder;
    {
        auto hold = holdManager();
        w.open(sd("capture/f.bin"), 0, false, true, false, &recorder);
        w.write(sd("capture/f.bin"), a.get(), &recorder);
        w.write(sd("capture/f.bin"), b.get(), &recorder);
        w.close(sd("capture/f.bin"), &recorder);
    }
    const bool done = waitFor([&] { return recorder.closes + recorder.failures > 0; });
    NxStorage::setChunkHook(nullptr);
    NxStorage::setClock(nullptr);
    ASSERT_TRUE(done);
    EXPECT_EQ(recorder.failures, 0);
    EXPECT_EQ(l_g_chunks.load(), 2);
    EXPECT_FALSE(l_g_folderHeld.load());
    EXPECT_EQ(readAll(sd("capture/f.bin")), first + second);
}
