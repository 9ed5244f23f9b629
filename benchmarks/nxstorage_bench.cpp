// 256 MiB written through the storage manager in trend records (50,000 bytes, the body of
// a trend frame) next to a plain write(2) loop of the same data on the same file system.
#include "Common/nxlocator.h"
#include "Common/nxthread.h"
#include "FileSystem/nxfilesystem.h"
#include "WriterReaderStorage/Storage/nxcontainerstorage.h"
#include "WriterReaderStorage/Storage/nxstorage.h"
#include "WriterReaderStorage/Storage/nxstoragemanager.h"
#include "WriterReaderStorage/Writer/nxwriter.h"
#include "nxbenchmedian.h"

#include <QCoreApplication>
#include <QDir>
#include <QEventLoop>
#include <QFile>
#include <QTemporaryDir>
#include <QThread>

#include <algorithm>
#include <benchmark/benchmark.h>
#include <chrono>
#include <fcntl.h>
#include <memory>
#include <thread>
#include <unistd.h>
#include <vector>

using namespace NxWriterReaderStorage;

namespace {
constexpr int RECORD = 50000;
// 268,435,456 bytes is not a whole number of records: 5,368 full ones make 268,400,000, and a last
// short one carries the remaining 35,456 bytes. Both loops cut their last write to fit.
constexpr long long TOTAL = 256ll << 20;
constexpr int IN_FLIGHT = 32; // buffers a trend writer keeps queued

// Set by main before the benchmarks run, and only read by the threads they start.
QString l_g_sd;

// The seed shifts the byte pattern, so the two loops write different data: seed 1 starts 1, 32, 63
// and seed 2 starts 2, 33, 64.
std::vector<char> record(int seed)
{
    std::vector<char> r(RECORD);
    for (int i = 0; i < RECORD; ++i)
        r[i] = char((i * 31 + seed) & 0xff);
    return r;
}

// Bytes per second from before the open until after the close. Removing the file is not timed.
double plainLoop(QString const& name)
{
    const auto data = record(1);
    const auto t0 = std::chrono::steady_clock::now();
    const int fd = ::open(QFile::encodeName(name).constData(), O_WRONLY | O_CREAT | O_TRUNC, 0644);
    long long done = 0;
    while (done < TOTAL) {
        const int n = int(std::min<long long>(RECORD, TOTAL - done));
        // A failed or short write ends the loop, and the rate then covers only the bytes counted
        // so far.
        if (::write(fd, data.data(), size_t(n)) != n)
            break;
        done += n;
    }
    ::close(fd);
    const std::chrono::duration<double> s = std::chrono::steady_clock::now() - t0;
    ::unlink(QFile::encodeName(name).constData());
    return double(done) / s.count();
}

// Bytes per second through the writer, or 0 after an error. The first 32 records are queued by
// hand; from then on each completed write queues the next one, so the number in flight stays level
// until the data runs out. The last completion asks for the close, and the close's signal ends the
// event loop.
double throughStorage(QString const& name)
{
    const auto data = record(2);
    std::vector<std::unique_ptr<NxContainerStorage>> buffers;
    for (int i = 0; i < IN_FLIGHT; ++i)
        buffers.push_back(std::make_unique<NxContainerStorage>(
            reinterpret_cast<unsigned char*>(const_cast<char*>(data.data())), unsigned(RECORD), 0ull, true));
    for (auto& b : buffers)
        b->setOffset(-1);

    NxWriter writer(35);
    long long queued = 0;
    long long written = 0;
    bool closed = false;
    bool failed = false;
    int next = 0;
    auto queueOne = [&]() {
        if (queued >= TOTAL)
            return;
        // The slots are taken in turn, so the 33rd record reuses slot 0, the one queued longest
        // ago. This counts on writes completing in the order they were queued.
        NxContainerStorage* b = buffers[next++ % IN_FLIGHT].get();
        const int n = int(std::min<long long>(RECORD, TOTAL - queued));
        b->fromRawData(reinterpret_cast<unsigned char const*>(data.data()), unsigned(n));
        b->setOffset(-1);
        b->setTrend(true);
        writer.write(name, b);
        queued += n;
    };
    // The lambdas have no receiver object, so Qt runs them in the thread that emits the signal.
    // The counters are plain variables and need that to be this thread.
    QObject::connect(&writer, &NxWriter::writeSync, [&](QString) {
        // A full record is added even for the short last one. After 5,368 completions the sum is
        // 268,400,000, still below TOTAL; the 5,369th brings it to 268,450,000, so the close is
        // asked for once, with nothing left in flight.
        written += RECORD;
        queueOne();
        if (queued >= TOTAL && written >= TOTAL)
            writer.close(name);
    });
    QEventLoop loop;
    QObject::connect(&writer, &NxWriter::closeSync, [&](QString) {
        closed = true;
        loop.quit();
    });
    QObject::connect(&writer, &NxWriter::errorWriter, [&](QString, NxStorageMsgValue) {
        failed = closed = true;
        loop.quit();
    });

    const auto t0 = std::chrono::steady_clock::now();
    writer.open(name, 0, false, true, false);
    for (int i = 0; i < IN_FLIGHT; ++i)
        queueOne();
    // An error signalled while the first records are queued has already called quit, which does
    // nothing to a loop not yet running; entering it then would wait for ever.
    if (!closed)
        loop.exec();
    const std::chrono::duration<double> s = std::chrono::steady_clock::now() - t0;
    ::unlink(QFile::encodeName(name).constData());
    return failed ? 0.0 : double(TOTAL) / s.count();
}
} // namespace

// Both loops once per iteration; the medians keep a busy machine's outliers out.
static void BM_StorageVsPlainWrite(benchmark::State& state)
{
    std::vector<double> plain, storage, ratio;
    for (auto _ : state) {
        // The loop runs at the trend writes' scheduling level, as the storage thread does.
        double rate = 0;
        std::thread loop([&rate] {
            Nx::NxThread::setPriorityLinux(35);
            rate = plainLoop(l_g_sd + "/plain.bin");
        });
        // The join makes `rate` readable here and keeps the two loops from competing for the
        // medium.
        loop.join();
        plain.push_back(rate);
        // The writer lives in a thread of its own at the same level, as a recording
        // processor's writer does.
        double through = 0;
        std::unique_ptr<QThread> client(QThread::create([&through] {
            Nx::NxThread::setPriorityLinux(35);
            through = throughStorage(l_g_sd + "/storage.bin");
        }));
        client->start();
        client->wait();
        storage.push_back(through);
        // Each ratio pairs two loops run back to back, so a slow spell of the machine tends to
        // weigh on both.
        ratio.push_back(plain.back() > 0 ? storage.back() / plain.back() : 0);
    }
    state.counters["plain_MBps"] = NxBench::median(plain) / 1e6;
    state.counters["storage_MBps"] = NxBench::median(storage) / 1e6;
    state.counters["ratio"] = NxBench::median(ratio);
}
BENCHMARK(BM_StorageVsPlainWrite)->Iterations(7)->Unit(benchmark::kMillisecond);

int main(int argc, char** argv)
{
    // A private instrument root on the working folder's file system.
    QTemporaryDir root(QDir::currentPath() + "/bench_storage-XXXXXX");
    qputenv("NX_ROOT", root.path().toLocal8Bit());
    QCoreApplication app(argc, argv);
    l_g_sd = root.path() + "/tmp/SD";
    QDir().mkpath(l_g_sd);
    // The mount folder is in place before the storage manager starts.
    NxFileSystem::NxFileSystem::setMountDir(NxFileSystem::SD_CARD, l_g_sd);
    auto* thread = NxStorageManager::start();

    benchmark::Initialize(&argc, argv);
    benchmark::RunSpecifiedBenchmarks();
    benchmark::Shutdown();

    // The thread is stopped before the locator lets go of its manager.
    NxStorageManager::stop(thread);
    Nx::NxLocator<NxStorageManager>::provide(nullptr);
    return 0;
}
