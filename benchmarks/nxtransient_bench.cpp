// Transient captures on a five-wire wiring (rebuild of the 13-cycle windows, then the
// measure file and four waveform files through the storage thread), next to a plain
// write(2) of the same bytes on the same file system. The captures are written as the
// transient processor writes them, several on their way at once, and then one at a time.
#include "Acquisition/Transient/nxwritertransient.h"
#include "Acquisition/nxprocessorsrcbase.h"
#include "Common/nxlocator.h"
#include "FileSystem/nxfilesystem.h"
#include "WriterReaderStorage/Storage/nxstoragemanager.h"
#include "nxbenchmedian.h"
#include "nxtransientbenchframes.h"

#include <QCoreApplication>
#include <QDir>
#include <QDirIterator>
#include <QElapsedTimer>
#include <QEventLoop>
#include <QFile>
#include <QPointer>
#include <QTemporaryDir>
#include <QTimer>

#include <algorithm>
#include <benchmark/benchmark.h>
#include <chrono>
#include <cstdlib>
#include <cstring>
#include <fcntl.h>
#include <sys/stat.h>
#include <time.h>
#include <unistd.h>
#include <vector>

namespace {

constexpr int tc_c_benchCaptures = 100;
// The transient processor keeps full waveforms while at most five captures are still being
// written: with the one it starts, six on their way.
constexpr int tc_c_benchInFlight = 6;
// Measurements.ctc, L1 to L3 (VAU) and N (VA), each with its 24-byte header.
constexpr unsigned tc_c_benchCaptureBytes = (24 + 1208) + 3 * (24 + 120502) + (24 + 80404);

QString l_g_benchTransientSd;

double benchTransientPlain(QString const& folder)
{
    std::vector<char> bytes(tc_c_benchCaptureBytes, 'x');
    QDir().mkpath(folder);
    const auto t0 = std::chrono::steady_clock::now();
    for (int c = 0; c < tc_c_benchCaptures; ++c) {
        const QString name = folder + QString::number(c);
        const int fd = ::open(QFile::encodeName(name).constData(), O_WRONLY | O_CREAT | O_TRUNC, 0644);
        if (::write(fd, bytes.data(), bytes.size()) != ssize_t(bytes.size()))
            return 0.0;
        ::close(fd);
    }
    const std::chrono::duration<double> s = std::chrono::steady_clock::now() - t0;
    QDir(folder).removeRecursively();
    return tc_c_benchCaptures / s.count();
}

// The same bytes laid out as the writers lay them: a folder per capture and its five
// files, each written as a header and a record.
double benchTransientPlainFiles(QString const& folder)
{
    const unsigned records[5] = {1208, 120502, 120502, 120502, 80404};
    const char* names[5] = {"/Measurements.ctc", "/L1.ctw", "/L2.ctw", "/L3.ctw", "/N.ctw"};
    std::vector<char> bytes(120502, 'x');
    QDir().mkpath(folder);
    const auto t0 = std::chrono::steady_clock::now();
    for (int c = 0; c < tc_c_benchCaptures; ++c) {
        const QByteArray dir = QFile::encodeName(folder + QString::number(c));
        if (::mkdir(dir.constData(), 0775) != 0)
            return 0.0;
        for (int k = 0; k < 5; ++k) {
            const int fd = ::open((dir + names[k]).constData(), O_RDWR | O_CREAT | O_TRUNC, 0644);
            const bool ok = ::write(fd, bytes.data(), 24) == 24 &&
                            ::write(fd, bytes.data(), records[k]) == ssize_t(records[k]);
            ::close(fd);
            if (!ok)
                return 0.0;
        }
    }
    const std::chrono::duration<double> s = std::chrono::steady_clock::now() - t0;
    QDir(folder).removeRecursively();
    return tc_c_benchCaptures / s.count();
}

double benchTransientThreadCpu()
{
    timespec t{};
    clock_gettime(CLOCK_THREAD_CPUTIME_ID, &t);
    return double(t.tv_sec) + double(t.tv_nsec) * 1e-9;
}

// Captures per second, at most `inFlight` of them written at once; `cpuPerCapture` gets the
// writing thread's CPU time per capture in the writer's hands (frames kept, records built,
// files asked for), the part the acquisition thread cannot spend on frames: the storage
// threads and the waiting loop are left out. With one in flight every capture waits for the
// last one's files; the transient processor itself starts a capture's writer while earlier
// ones still write.
double benchTransientWriters(QString const& folder, int inFlight, double* cpuPerCapture)
{
    QDir(folder).removeRecursively();
    QDir().mkpath(folder);
    NxAcquisition::NxProcessorSrcBase root;
    std::vector<QPointer<NxAcquisition::NxWriterTransient>> writing;
    // The thread sleeps until an event comes, as the processor's thread does: a wait that
    // spins takes a core from the storage threads. The tick bounds each sleep, and a
    // capture that never ends leaves its writer behind, which fails the run.
    QTimer tick;
    tick.start(20);
    auto waitBelow = [&writing](size_t count) {
        QElapsedTimer stalled;
        stalled.start();
        for (size_t last = writing.size();;) {
            writing.erase(std::remove_if(writing.begin(), writing.end(), [](auto const& w) { return w.isNull(); }),
                          writing.end());
            if (writing.size() < count)
                return;
            if (writing.size() < last) {
                last = writing.size();
                stalled.restart();
            } else if (stalled.elapsed() > 30000) {
                return;
            }
            QCoreApplication::processEvents(QEventLoop::WaitForMoreEvents);
            QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
        }
    };
    NxBench::TransientCapture frames = NxBench::transientCapture();
    double cpu = 0;
    const auto t0 = std::chrono::steady_clock::now();
    for (int c = 0; c < tc_c_benchCaptures; ++c) {
        waitBelow(size_t(inFlight));
        NxBench::stampTransientCapture(frames, c);
        double cpu0 = benchTransientThreadCpu();
        QPointer<NxAcquisition::NxWriterTransient> w = new NxAcquisition::NxWriterTransient(
            NxConf::NxNominalFreq(NxConf::NOMINAL_FREQ_50HZ), NxConf::NxDistributionSystem(NxConf::DISTRIBUTION_3P_5W),
            c, folder, short(c + 1), 1, &root, false, nullptr);
        writing.push_back(w);
        w->process(frames.f13);
        for (NxAcquisition::NxFrame& f : frames.waves)
            w->process(f);
        cpu += benchTransientThreadCpu() - cpu0;
    }
    waitBelow(1);
    const std::chrono::duration<double> s = std::chrono::steady_clock::now() - t0;
    *cpuPerCapture = cpu / tc_c_benchCaptures;
    // A figure counts only when every capture's five files are on the medium.
    int files = 0;
    for (QDirIterator it(folder, QDir::Files, QDirIterator::Subdirectories); it.hasNext(); it.next())
        ++files;
    QDir(folder).removeRecursively();
    return files == 5 * tc_c_benchCaptures ? tc_c_benchCaptures / s.count() : 0.0;
}

} // namespace

// Every loop once per iteration; the ratios pair the loops of one iteration, and the
// medians keep a busy machine's outliers out (a run of 100 captures lasts a few tens of ms).
static void BM_TransientCapturesVsPlainWrite(benchmark::State& state)
{
    std::vector<double> plain, plainFiles, writers, writerCpu, serial, ratio, ratioFiles, serialRatio, serialRatioFiles;
    bool missing = false;
    for (auto _ : state) {
        double cpu = 0, serialCpu = 0;
        plain.push_back(benchTransientPlain(l_g_benchTransientSd + "/plain/"));
        plainFiles.push_back(benchTransientPlainFiles(l_g_benchTransientSd + "/plainfiles/"));
        writers.push_back(
            benchTransientWriters(l_g_benchTransientSd + "/6103/Transient/bench/", tc_c_benchInFlight, &cpu));
        serial.push_back(benchTransientWriters(l_g_benchTransientSd + "/6103/Transient/serial/", 1, &serialCpu));
        writerCpu.push_back(cpu);
        missing = missing || writers.back() <= 0 || serial.back() <= 0;
        auto share = [](double a, double b) { return b > 0 ? a / b : 0; };
        ratio.push_back(share(writers.back(), plain.back()));
        ratioFiles.push_back(share(writers.back(), plainFiles.back()));
        serialRatio.push_back(share(serial.back(), plain.back()));
        serialRatioFiles.push_back(share(serial.back(), plainFiles.back()));
    }
    if (missing)
        state.SkipWithError("a capture's files are missing");
    state.counters["capture_bytes"] = tc_c_benchCaptureBytes;
    state.counters["plain_captures_per_s"] = NxBench::median(plain);
    // As the processor writes them: up to six captures' files on their way at once.
    state.counters["writer_captures_per_s"] = NxBench::median(writers);
    state.counters["ratio"] = NxBench::median(ratio);
    // Against the same folder and files written plainly: what the writers add to the
    // file system's own cost of five files.
    state.counters["plain_files_captures_per_s"] = NxBench::median(plainFiles);
    state.counters["ratio_files"] = NxBench::median(ratioFiles);
    state.counters["writer_thread_cpu_ms_per_capture"] = NxBench::median(writerCpu) * 1e3;
    // One capture at a time, each waiting for the last one's files: the hand-overs' latency.
    state.counters["serial_captures_per_s"] = NxBench::median(serial);
    state.counters["serial_ratio"] = NxBench::median(serialRatio);
    state.counters["serial_ratio_files"] = NxBench::median(serialRatioFiles);
}
BENCHMARK(BM_TransientCapturesVsPlainWrite)->Iterations(5)->Unit(benchmark::kMillisecond);

int main(int argc, char** argv)
{
    QTemporaryDir root(QDir::currentPath() + "/bench_transient-XXXXXX");
    qputenv("NX_ROOT", root.path().toLocal8Bit());
    QCoreApplication app(argc, argv);
    l_g_benchTransientSd = root.path() + "/tmp/SD";
    QDir().mkpath(l_g_benchTransientSd);
    NxFileSystem::NxFileSystem::setMountDir(NxFileSystem::SD_CARD, l_g_benchTransientSd);
    auto* thread = NxWriterReaderStorage::NxStorageManager::start();

    benchmark::Initialize(&argc, argv);
    benchmark::RunSpecifiedBenchmarks();
    benchmark::Shutdown();

    NxWriterReaderStorage::NxStorageManager::stop(thread);
    Nx::NxLocator<NxWriterReaderStorage::NxStorageManager>::provide(nullptr);
    return 0;
}
