// Transient captures on a five-wire wiring (rebuild of the 13-cycle windows, then the
// measure file and four waveform files through the storage thread), next to a plain
// write(2) of the same bytes on the same file system. The captures are written as the
// transient processor writes them, several on their way at once, and then one at a time.
#include "Acquisition/FrameRaw/nxframe.h"
#include "Acquisition/FrameRaw/nxframeraw0x.h"
#include "Acquisition/FrameRaw/nxframeraw13.h"
#include "Acquisition/Transient/nxwritertransient.h"
#include "Acquisition/nxprocessorsrcbase.h"
#include "Common/nxlocator.h"
#include "FileSystem/nxfilesystem.h"
#include "WriterReaderStorage/Storage/nxstoragemanager.h"

#include <QCoreApplication>
#include <QDir>
#include <QDirIterator>
#include <QEventLoop>
#include <QFile>
#include <QPointer>
#include <QTemporaryDir>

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

NxAcquisition::NxFrame benchTransientFrame(NxFrameRaw::NxFrameType type, size_t size, uint16_t number)
{
    void* data = std::calloc(size, 1);
    // Resident, as the acquisition's pool is: no page is first touched by the writer.
    for (size_t i = 0; i < size; i += 4096)
        static_cast<volatile unsigned char*>(data)[i] = 0;
    std::memcpy(static_cast<unsigned char*>(data) + 2, &number, 2);
    return NxAcquisition::NxFrame(type, data, [](void* p) { std::free(p); });
}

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

// The frames of a capture, as the acquisition hands them to its writer: the trigger's
// "Frame13", then for each waveform type the trigger frame and its two neighbours. A
// writer lets go of them once its records are built, so one set serves every capture, as
// the acquisition's pool does.
struct BenchTransientCapture {
    NxAcquisition::NxFrame f13 = NxAcquisition::o_g_frameNull;
    std::vector<NxAcquisition::NxFrame> waves;
    std::vector<size_t> numberAt; // where each trigger frame holds its capture number
};

BenchTransientCapture benchTransientCapture()
{
    BenchTransientCapture capture;
    capture.f13 = benchTransientFrame(NxFrameRaw::FRAME_13, sizeof(NxFrameRaw::NxFrameRaw13), 0);
    const uint32_t mask = 1;
    std::memcpy(static_cast<unsigned char*>(capture.f13.data()) + 24, &mask, 4);
    for (int k = 0; k < 4; ++k) {
        const size_t size = k == 3 ? sizeof(NxFrameRaw::NxFrameRaw0D) : sizeof(NxFrameRaw::NxFrameRaw0A);
        const unsigned words = k == 3 ? 74240u : 111252u;
        const int roles = k == 3 ? 2 : 3;
        for (uint16_t n : {uint16_t(11), uint16_t(10), uint16_t(12)}) {
            NxAcquisition::NxFrame f = benchTransientFrame(NxFrameRaw::NxFrameType(k), size, n);
            if (n == 11) {
                const uint32_t marker = 1, index = 2000;
                std::memcpy(static_cast<unsigned char*>(f.data()) + words - 4, &marker, 4);
                std::memcpy(static_cast<unsigned char*>(f.data()) + words, &index, 4);
                capture.numberAt.push_back(capture.waves.size());
                capture.numberAt.push_back(words + 4 * (3 * roles));
            }
            capture.waves.push_back(f);
        }
    }
    return capture;
}

// The set's frames marked as those of capture `c`.
void benchTransientStamp(BenchTransientCapture& capture, int c)
{
    const uint16_t frame = uint16_t(c + 1);
    std::memcpy(static_cast<unsigned char*>(capture.f13.data()) + 2, &frame, 2);
    const int32_t number = c + 1;
    for (size_t i = 0; i < capture.numberAt.size(); i += 2)
        std::memcpy(static_cast<unsigned char*>(capture.waves[capture.numberAt[i]].data()) + capture.numberAt[i + 1],
                    &number, 4);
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
    auto waitBelow = [&writing](size_t count) {
        for (;;) {
            writing.erase(std::remove_if(writing.begin(), writing.end(), [](auto const& w) { return w.isNull(); }),
                          writing.end());
            if (writing.size() < count)
                return;
            QCoreApplication::processEvents(QEventLoop::WaitForMoreEvents, 20);
            QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
        }
    };
    BenchTransientCapture frames = benchTransientCapture();
    double cpu = 0;
    const auto t0 = std::chrono::steady_clock::now();
    for (int c = 0; c < tc_c_benchCaptures; ++c) {
        waitBelow(size_t(inFlight));
        benchTransientStamp(frames, c);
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

// One run: every loop once.
static void BM_TransientCapturesVsPlainWrite(benchmark::State& state)
{
    double plain = 0, plainFiles = 0, writers = 0, writerCpu = 0, serial = 0, serialCpu = 0;
    for (auto _ : state) {
        plain = benchTransientPlain(l_g_benchTransientSd + "/plain/");
        plainFiles = benchTransientPlainFiles(l_g_benchTransientSd + "/plainfiles/");
        writers =
            benchTransientWriters(l_g_benchTransientSd + "/6103/Transient/bench/", tc_c_benchInFlight, &writerCpu);
        serial = benchTransientWriters(l_g_benchTransientSd + "/6103/Transient/serial/", 1, &serialCpu);
    }
    if (writers <= 0 || serial <= 0)
        state.SkipWithError("a capture's files are missing");
    state.counters["capture_bytes"] = tc_c_benchCaptureBytes;
    state.counters["plain_captures_per_s"] = plain;
    // As the processor writes them: up to six captures' files on their way at once.
    state.counters["writer_captures_per_s"] = writers;
    state.counters["ratio"] = plain > 0 ? writers / plain : 0;
    // Against the same folder and files written plainly: what the writers add to the
    // file system's own cost of five files.
    state.counters["plain_files_captures_per_s"] = plainFiles;
    state.counters["ratio_files"] = plainFiles > 0 ? writers / plainFiles : 0;
    state.counters["writer_thread_cpu_ms_per_capture"] = writerCpu * 1e3;
    // One capture at a time, each waiting for the last one's files: the hand-overs' latency.
    state.counters["serial_captures_per_s"] = serial;
    state.counters["serial_ratio"] = plain > 0 ? serial / plain : 0;
    state.counters["serial_ratio_files"] = plainFiles > 0 ? serial / plainFiles : 0;
}
BENCHMARK(BM_TransientCapturesVsPlainWrite)->Iterations(1)->Unit(benchmark::kMillisecond);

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
