// Trend records (656 bytes, 1 s period) through the trend data writer and the storage
// thread, next to a plain write(2) loop of the same records on the same file system.
#include "Acquisition/Trend/nxwritertrend.h"
#include "Common/nxlocator.h"
#include "Common/nxthread.h"
#include "Configuration/Sections/nxconftrend.h"
#include "FileSystem/nxfilesystem.h"
#include "FrameRaw/nxframe.h"
#include "WriterReaderStorage/Storage/nxstoragemanager.h"
#include "nxbenchmedian.h"

#include <QCoreApplication>
#include <QDir>
#include <QEventLoop>
#include <QFile>
#include <QTemporaryDir>

#include <algorithm>
#include <benchmark/benchmark.h>
#include <chrono>
#include <fcntl.h>
#include <memory>
#include <unistd.h>
#include <vector>

namespace {

// Records per measurement. At 656 bytes each this is about 13 MB per loop.
constexpr int tc_c_benchRecords = 20000;

QString l_g_benchSd;

// Selects a fixed set of measures after clearing the rest. Odd orders from 1 to 25 make 13
// harmonics. The record size depends on this choice, so both users of the configuration go through
// here.
void benchConfiguration(NxConf::NxConfTrend& conf)
{
    for (int g = NxConf::GT_Hz; g <= NxConf::GT_UBINX; ++g)
        conf.setSelectedMeas(NxConf::NxGlobalType(static_cast<NxConf::GlobalType>(g)), false);
    conf.setSelectedMeas(NxConf::NxGlobalType(NxConf::GT_Urms), true);
    conf.setSelectedMeas(NxConf::NxGlobalType(NxConf::GT_U_h), true);
    conf.setFirstHarmonic(NxConf::NxGlobalType(NxConf::GT_U_h), 1);
    conf.setLastHarmonic(NxConf::NxGlobalType(NxConf::GT_U_h), 25);
    conf.setOddHarmonicsOnly(NxConf::NxGlobalType(NxConf::GT_U_h), 1);
}

// Returns records per second for a bare write loop. Opening and closing are timed, removing the
// file is not, and nothing forces the data to the disk. If the file cannot be opened the first
// write fails and the rate is 0.
double plainRecords(QString const& name, uint32_t recordSize)
{
    std::vector<char> record(recordSize, 'x');
    const auto t0 = std::chrono::steady_clock::now();
    const int fd = ::open(QFile::encodeName(name).constData(), O_WRONLY | O_CREAT | O_TRUNC, 0644);
    int done = 0;
    while (done < tc_c_benchRecords && ::write(fd, record.data(), recordSize) == ssize_t(recordSize))
        ++done;
    ::close(fd);
    const std::chrono::duration<double> s = std::chrono::steady_clock::now() - t0;
    ::unlink(QFile::encodeName(name).constData());
    return done / s.count();
}

// Returns records per second through the writer, from the first record to its finished signal, or
// 0 as soon as the writer refuses a record.
double writerRecords(QString const& folder)
{
    NxConf::NxConfTrend conf;
    benchConfiguration(conf);
    // Starts from an empty folder, so files of an earlier iteration cannot affect this one.
    QDir(folder).removeRecursively();
    QDir().mkpath(folder);
    NxAcquisition::NxWriterTrend writer(nullptr, &conf, NxFrameRaw::FRAME_5, NxConf::AGGREGATION_1S, folder);
    // Without this, a deleteLater on finished would try to free a writer that lives on the stack.
    QObject::disconnect(&writer, &NxWriterReaderStorage::NxWriter::finished, &writer, &QObject::deleteLater);
    const uint32_t r = writer.getSizeFrame();
    std::vector<unsigned char> data(8 + r, 0);
    NxAcquisition::NxFrame frame(NxFrameRaw::FRAME_5, data.data(), &NxAcquisition::NxFrame::nofree);
    bool done = false;
    QObject::connect(&writer, &NxWriterReaderStorage::NxWriter::finished, [&](QObject*) { done = true; });

    const auto t0 = std::chrono::steady_clock::now();
    for (int i = 0; i < tc_c_benchRecords; ++i) {
        // Waits for a free container so that records are not pushed faster than storage takes
        // them; this wait is part of the measured time.
        while (writer.getNbContainerFree() == 0)
            QCoreApplication::processEvents(QEventLoop::WaitForMoreEvents);
        if (!writer.process(frame))
            return 0.0;
    }
    // The clock runs until finished arrives, so records still queued at the last process call are
    // paid for as well.
    writer.stopWriter();
    while (!done)
        QCoreApplication::processEvents(QEventLoop::WaitForMoreEvents);
    const std::chrono::duration<double> s = std::chrono::steady_clock::now() - t0;
    QDir(folder).removeRecursively();
    return tc_c_benchRecords / s.count();
}

} // namespace

// Both loops once per iteration; the medians keep a busy machine's outliers out.
static void BM_TrendWriterVsPlainWrite(benchmark::State& state)
{
    NxConf::NxConfTrend conf;
    benchConfiguration(conf);
    uint32_t r = 0;
    // Asks only for the record size, so the plain loop writes records as long as the writer's
    // without building a writer.
    NxAcquisition::NxWriterTrend::getSizeMaxFiletrdAndDuring(&conf, NxFrameRaw::FRAME_5, NxConf::AGGREGATION_1S,
                                                            nullptr, &r, nullptr);
    std::vector<double> plain, writer, ratio;
    for (auto _ : state) {
        // The two loops run back to back, and each ratio compares such a pair. The reported ratio
        // is the median of these, not the quotient of the two medians.
        plain.push_back(plainRecords(l_g_benchSd + "/plain.bin", r));
        writer.push_back(writerRecords(l_g_benchSd + "/6103/Trend/bench/"));
        // A failed plain loop gives a rate of 0, which must not become a divisor.
        ratio.push_back(plain.back() > 0 ? writer.back() / plain.back() : 0);
    }
    state.counters["record_bytes"] = r;
    state.counters["plain_records_per_s"] = NxBench::median(plain);
    state.counters["writer_records_per_s"] = NxBench::median(writer);
    state.counters["ratio"] = NxBench::median(ratio);
}
// The count is fixed, so each median is taken over five pairs.
BENCHMARK(BM_TrendWriterVsPlainWrite)->Iterations(5)->Unit(benchmark::kMillisecond);

int main(int argc, char** argv)
{
    QTemporaryDir root(QDir::currentPath() + "/bench_trendwriter-XXXXXX");
    qputenv("NX_ROOT", root.path().toLocal8Bit());
    QCoreApplication app(argc, argv);
    l_g_benchSd = root.path() + "/tmp/SD";
    QDir().mkpath(l_g_benchSd);
    NxFileSystem::NxFileSystem::setMountDir(NxFileSystem::SD_CARD, l_g_benchSd);
    // The storage thread must be running before a writer is used, and is stopped only after the
    // benchmarks have ended.
    auto* thread = NxWriterReaderStorage::NxStorageManager::start();

    benchmark::Initialize(&argc, argv);
    benchmark::RunSpecifiedBenchmarks();
    benchmark::Shutdown();

    NxWriterReaderStorage::NxStorageManager::stop(thread);
    Nx::NxLocator<NxWriterReaderStorage::NxStorageManager>::provide(nullptr);
    return 0;
}
