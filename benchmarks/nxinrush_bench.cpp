// A waveform inrush capture (RMS file and three waveform files, five 74208-byte records a
// second per channel) through the capture writers and the storage thread at full speed,
// next to a plain write(2) loop of the same bytes on the same file system. The writers live
// for a campaign: the capture timed is their second.
#include "Acquisition/Inrush/nxwriterinrushrms.h"
#include "Acquisition/Inrush/nxwriterinrushwaveform.h"
#include "Acquisition/nxprocessorsrcbase.h"
#include "Common/nxlocator.h"
#include "Configuration/Sections/nxconfproginrush.h"
#include "FileSystem/nxfilesystem.h"
#include "FrameRaw/nxframe.h"
#include "FrameRaw/nxframeraw0x.h"
#include "FrameRaw/nxframeraw1b.h"
#include "WriterReaderStorage/Storage/nxstoragemanager.h"
#include "nxbenchmedian.h"
#include "tools/JsonBinary/nxheaderinrushbinaryfile.h"

#include <QCoreApplication>
#include <QDir>
#include <QEventLoop>
#include <QFile>
#include <QTemporaryDir>

#include <algorithm>
#include <array>
#include <benchmark/benchmark.h>
#include <chrono>
#include <fcntl.h>
#include <memory>
#include <unistd.h>
#include <vector>

namespace {

// At 50 Hz a frame holds 200 ms of signal, so 300 frames are 60 s and every capture adds exactly
// 300 to the frame numbers.
constexpr int tc_c_benchInrushFrames = 300; // one minute of capture
constexpr long long tc_c_benchInrushT0 = 1709647630LL * 1000000000LL;
constexpr long long tc_c_benchInrushFrameNs = 200000000LL;

// Card folder without a trailing slash; main fills it before the benchmarks run, and the benchmark
// appends paths that begin with one.
QString l_g_benchInrushSd;

class BenchInrushRoot : public NxAcquisition::NxProcessorSrcBase {};

// Start of frame n in nanoseconds, with n running on over the captures: n = 300, the first frame
// of the second capture, gives T0 + 60 s. The long long factor widens the product; in int it would
// overflow from n = 11.
long long benchInrushStart(int n)
{
    return tc_c_benchInrushT0 + n * tc_c_benchInrushFrameNs;
}

// Entries with the same index in the four vectors belong to the same 200 ms. The vectors keep
// ownership while NxFrame wrappers borrow the raw pointers, so this object has to outlive every
// capture that uses it.
struct BenchInrushFrames {
    std::vector<std::unique_ptr<NxFrameRaw::NxFrameRaw1b>> half;
    std::vector<std::unique_ptr<NxFrameRaw::NxFrameRaw0A>> l1;
    std::vector<std::unique_ptr<NxFrameRaw::NxFrameRaw0B>> l2;
    std::vector<std::unique_ptr<NxFrameRaw::NxFrameRaw0C>> l3;
};

template <typename T> void benchInrushStampSamples(T& raw, int n)
{
    for (unsigned b = 0; b < NxFrameRaw::NxFrameSample::CYCLES; ++b) {
        // A cycle is stamped with its end: b = 0 gives the frame start + 20 ms, one period at 50
        // Hz.
        raw.LxUtcSamples[b] = Nx::NxTimeSpec(benchInrushStart(n) + (b + 1) * 20000000LL);
        // The step is a whole number of nanoseconds; 512 steps span 19.999744 ms, just short of
        // the 20 ms cycle.
        raw.LxUtcStepSamples[b] = Nx::NxTimeSpec(39062LL);
    }
}

// The frames of capture k: frame n is the (k N + n)-th of the installation.
void benchInrushStamp(BenchInrushFrames& f, int capture)
{
    for (int i = 0; i < tc_c_benchInrushFrames; ++i) {
        // Capture 1 starts at n = 300 where capture 0 ended at n = 299, so the writers, which live
        // through both, see time go on without a gap or a step back.
        const int n = capture * tc_c_benchInrushFrames + i;
        for (unsigned h = 0; h < NxFrameRaw::NxFrameRaw1b::HALF_CYCLES; ++h) {
            const Nx::NxTimeSpec t(benchInrushStart(n) + (h + 1) * 10000000LL);
            // Only the three phases are stamped, as the writers are set up for a three-wire system
            // without a neutral channel.
            f.half[size_t(i)]->AUtc.L1[h] = f.half[size_t(i)]->AUtc.L2[h] = f.half[size_t(i)]->AUtc.L3[h] = t;
        }
        benchInrushStampSamples(*f.l1[size_t(i)], n);
        benchInrushStampSamples(*f.l2[size_t(i)], n);
        benchInrushStampSamples(*f.l3[size_t(i)], n);
    }
}

BenchInrushFrames benchInrushBuild()
{
    BenchInrushFrames f;
    for (int n = 0; n < tc_c_benchInrushFrames; ++n) {
        f.half.push_back(std::make_unique<NxFrameRaw::NxFrameRaw1b>());
        f.l1.push_back(std::make_unique<NxFrameRaw::NxFrameRaw0A>());
        f.l2.push_back(std::make_unique<NxFrameRaw::NxFrameRaw0B>());
        f.l3.push_back(std::make_unique<NxFrameRaw::NxFrameRaw0C>());
    }
    return f;
}

// Payload of one capture: 5644 + 3 x 74208 = 228268 bytes a frame, 68480400 for 300 frames, plus
// four headers. Both rates divide this same count by a time, so their ratio depends on the two
// times only. The record sizes must agree with those in benchInrushPlain.
uint64_t benchInrushBytes()
{
    using Header = NxTools::NxBinaryFiles::NxHeaderInrushBinaryFile;
    return 4ull * Header::SIZE + uint64_t(tc_c_benchInrushFrames) * (5644ull + 3ull * 74208ull);
}

// The same files written record by record with write(2).
double benchInrushPlain(QString const& folder)
{
    // The folder must end with a slash, since the file names are appended to it directly. Clearing
    // it ahead of the clock makes every run create its files anew.
    QDir(folder).removeRecursively();
    QDir().mkpath(folder);
    std::vector<char> rms(5644, 'r'), wave(74208, 'w'), header(62, 'h');
    // The clock covers open, writes and close but not the filling of the buffers. There is no
    // fsync, so data may still sit in the page cache when it stops.
    const auto t0 = std::chrono::steady_clock::now();
    const char* names[] = {"RMS.icd", "L1.icw", "L2.icw", "L3.icw"};
    for (int k = 0; k < 4; ++k) {
        const int fd = ::open(QFile::encodeName(folder + names[k]).constData(), O_WRONLY | O_CREAT | O_TRUNC, 0644);
        std::vector<char> const& record = k == 0 ? rms : wave;
        // A failed open needs no test of its own: write on descriptor -1 returns -1, ok becomes
        // false, the record loop is skipped and the function returns 0. A short write counts as a
        // failure too.
        bool ok = ::write(fd, header.data(), header.size()) == ssize_t(header.size());
        for (int n = 0; ok && n < tc_c_benchInrushFrames; ++n)
            ok = ::write(fd, record.data(), record.size()) == ssize_t(record.size());
        // The header is written a second time, over the first, once the records are out. The
        // pwrite stands left of the && so that it runs whatever ok holds.
        ok = ::pwrite(fd, header.data(), header.size(), 0) == ssize_t(header.size()) && ok;
        ::close(fd);
        if (!ok)
            return 0;
    }
    const std::chrono::duration<double> s = std::chrono::steady_clock::now() - t0;
    QDir(folder).removeRecursively();
    return double(benchInrushBytes()) / s.count();
}

// One capture of all the frames through the writers, from its first frame until its four
// files are closed: seconds.
double benchInrushCapture(std::vector<NxAcquisition::NxWriterInrush*> const& writers, BenchInrushFrames& frames,
                          QString const& folder, int capture)
{
    using namespace NxAcquisition;
    // Stamping comes before the clock starts, so preparing the frames is not counted as writer
    // time.
    benchInrushStamp(frames, capture);
    QDir().mkpath(folder);
    int closed = 0;
    // The connections are kept to be cut at the end: the lambdas refer to the local counter
    // closed, while the writers go on to the next capture and would otherwise signal into a dead
    // variable.
    std::vector<QMetaObject::Connection> links;
    for (NxWriterInrush* w : writers)
        links.push_back(QObject::connect(w, &NxWriterReaderStorage::NxWriter::closeSync, [&](QString) { ++closed; }));
    const int first = capture * tc_c_benchInrushFrames;
    // The trigger falls 150 ms into the first frame and the end 100 ms into the last: for capture
    // 0, T0 + 0.15 s and T0 + 59.9 s.
    const Nx::NxTimeSpec trigger(benchInrushStart(first) + 150000000LL);
    const Nx::NxTimeSpec end(benchInrushStart(first + tc_c_benchInrushFrames - 1) + 100000000LL);
    const auto t0 = std::chrono::steady_clock::now();
    for (NxWriterInrush* w : writers)
        w->startInrush(trigger, folder, NxConf::CURRENT_FILTER_A1, 14);
    for (int i = 0; i < tc_c_benchInrushFrames; ++i) {
        // One writer without a free container is enough to hold the frame back, because each frame
        // is handed to all of them in the same pass.
        const auto full = [&] {
            return std::any_of(writers.begin(), writers.end(),
                               [](NxWriterInrush* w) { return w->getNbContainerFree() == 0; });
        };
        // The measurement thread runs its event loop between frames.
        QCoreApplication::processEvents();
        // The wait sleeps until an event arrives and then asks again, so time lost to a slow card
        // counts in the result without a busy loop.
        while (full())
            QCoreApplication::processEvents(QEventLoop::WaitForMoreEvents);
        // The stop is announced before the last frame is processed, since the end time lies inside
        // that frame.
        if (i == tc_c_benchInrushFrames - 1)
            for (NxWriterInrush* w : writers)
                w->stopInrush(trigger, end, 9);
        NxFrame a(NxFrameRaw::FRAME_0A, frames.l1[size_t(i)].get(), &NxFrame::nofree);
        NxFrame b(NxFrameRaw::FRAME_0B, frames.l2[size_t(i)].get(), &NxFrame::nofree);
        NxFrame c(NxFrameRaw::FRAME_0C, frames.l3[size_t(i)].get(), &NxFrame::nofree);
        NxFrame h(NxFrameRaw::FRAME_1B, frames.half[size_t(i)].get(), &NxFrame::nofree);
        // The indexes rely on the order in which benchInrushWriters fills the vector: RMS at 0,
        // then L1, L2 and L3.
        writers[1]->process(a);
        writers[2]->process(b);
        writers[3]->process(c);
        writers[0]->process(h);
        const Nx::NxTimeSpec frameEnd(benchInrushStart(first + i + 1));
        for (NxWriterInrush* w : writers)
            w->endFrame1B(frameEnd);
    }
    // The clock runs on until every writer has reported its file closed, so records still queued
    // for the storage thread are paid for.
    while (closed < int(writers.size()))
        QCoreApplication::processEvents(QEventLoop::WaitForMoreEvents);
    const std::chrono::duration<double> s = std::chrono::steady_clock::now() - t0;
    for (auto const& link : links)
        QObject::disconnect(link);
    return s.count();
}

// Writers of one campaign: a first capture brings their buffers in, the second is timed.
double benchInrushWriters(QString const& campaign, BenchInrushFrames& frames)
{
    using namespace NxAcquisition;
    QDir(campaign).removeRecursively();
    BenchInrushRoot root;
    NxConf::NxConfProgInrush programmed;
    const NxConf::NxDistributionSystem system(NxConf::DISTRIBUTION_3P_3W);
    const NxConf::NxNominalFreq frequency(NxConf::NOMINAL_FREQ_50HZ);
    std::vector<NxWriterInrush*> writers;
    writers.push_back(new NxWriterInrushRMS(&root, &programmed, system, frequency));
    for (NxConf::Channel c : {NxConf::CHANNEL_L1, NxConf::CHANNEL_L2, NxConf::CHANNEL_L3})
        writers.push_back(new NxWriterInrushWaveForm(&root, &programmed, c, system, frequency));
    int finished = 0;
    for (NxWriterInrush* w : writers)
        QObject::connect(w, &NxWriterReaderStorage::NxWriter::finished, [&](QObject*) { ++finished; });
    benchInrushCapture(writers, frames, campaign + "0001/", 0);
    const double seconds = benchInrushCapture(writers, frames, campaign + "0002/", 1);
    for (NxWriterInrush* w : writers)
        w->stop(true);
    while (finished < int(writers.size()))
        QCoreApplication::processEvents(QEventLoop::WaitForMoreEvents);
    // processEvents leaves deferred deletions queued when no outer event loop runs, so they are
    // sent by hand here, while root and programmed still exist.
    QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
    QDir(campaign).removeRecursively();
    return seconds;
}

} // namespace

// Both loops once per iteration; nine of them and the medians keep a busy machine's outliers out.
static void BM_InrushWritersVsPlainWrite(benchmark::State& state)
{
    BenchInrushFrames frames = benchInrushBuild();
    std::vector<double> plain, writers, ratio, realTime;
    // Plain loop and writers run back to back, so each ratio compares two runs made under much the
    // same load; the reported ratio is the median of these, not the quotient of the two medians.
    for (auto _ : state) {
        plain.push_back(benchInrushPlain(l_g_benchInrushSd + "/plain/"));
        const double seconds = benchInrushWriters(l_g_benchInrushSd + "/6103/Inrush/bench/", frames);
        writers.push_back(seconds > 0 ? double(benchInrushBytes()) / seconds : 0);
        ratio.push_back(plain.back() > 0 ? writers.back() / plain.back() : 0);
        // Signal seconds per elapsed second: 300 x 0.2 = 60 s captured in 3 s gives 20.
        realTime.push_back(seconds > 0 ? tc_c_benchInrushFrames * 0.2 / seconds : 0);
    }
    state.counters["capture_bytes"] = double(benchInrushBytes());
    state.counters["plain_bytes_per_s"] = NxBench::median(plain);
    state.counters["writer_bytes_per_s"] = NxBench::median(writers);
    state.counters["ratio"] = NxBench::median(ratio);
    state.counters["times_real_time"] = NxBench::median(realTime);
}
BENCHMARK(BM_InrushWritersVsPlainWrite)->Iterations(9)->Unit(benchmark::kMillisecond);

int main(int argc, char** argv)
{
    // The template places the directory under the current one, so the place the program is started
    // from decides which file system is measured.
    QTemporaryDir root(QDir::currentPath() + "/bench_inrush-XXXXXX");
    qputenv("NX_ROOT", root.path().toLocal8Bit());
    QCoreApplication app(argc, argv);
    // Qt can queue a signal or call between threads only if its argument types are registered.
    qRegisterMetaType<NxConf::NxCurrentFilter>("NxConf::NxCurrentFilter");
    l_g_benchInrushSd = root.path() + "/tmp/SD";
    QDir().mkpath(l_g_benchInrushSd);
    NxFileSystem::NxFileSystem::setMountDir(NxFileSystem::SD_CARD, l_g_benchInrushSd);
    auto* thread = NxWriterReaderStorage::NxStorageManager::start();

    benchmark::Initialize(&argc, argv);
    benchmark::RunSpecifiedBenchmarks();
    benchmark::Shutdown();

    // The storage thread is stopped before the locator lets go of the manager.
    NxWriterReaderStorage::NxStorageManager::stop(thread);
    Nx::NxLocator<NxWriterReaderStorage::NxStorageManager>::provide(nullptr);
    return 0;
}
