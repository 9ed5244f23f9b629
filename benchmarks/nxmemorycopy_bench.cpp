// The memory manager's copy of a 200 MB trend campaign (50 files of 4 MB) from the card to
// the key on one file system, next to a read(2)/write(2) loop with 64 KB buffers over the
// same files.
#include "Common/nxlocator.h"
#include "Configuration/Sections/nxconfmemory.h"
#include "Configuration/nxconfiguration.h"
#include "Context/Configuration/nxcontextconfiguration.h"
#include "FileSystem/nxfilesystem.h"
#include "StateMachines/nxcontextstatemachines.h"
#include "nxbenchmedian.h"

#include <QCoreApplication>
#include <QDir>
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

constexpr int tc_c_copyBenchFiles = 50;
constexpr int tc_c_copyBenchFileBytes = 4 * 1024 * 1024;
constexpr size_t tc_c_copyBenchBuffer = 64 * 1024;

QString l_g_copyBenchRoot;

// Maps a path as the instrument sees it to the temporary directory: /tmp/SD becomes the root
// followed by /tmp/SD. The argument must begin with a slash.
QString copyBenchHost(QString const& instrumentPath)
{
    return l_g_copyBenchRoot + instrumentPath;
}

// Copies until read reports the end of the file. A failed open skips the loop, a short write ends
// it as a failure, and whichever descriptors were opened are closed on every way out.
bool copyBenchPlainFile(QString const& from, QString const& to)
{
    const int in = ::open(QFile::encodeName(from).constData(), O_RDONLY);
    const int out = ::open(QFile::encodeName(to).constData(), O_WRONLY | O_CREAT | O_TRUNC, 0644);
    bool ok = in >= 0 && out >= 0;
    std::vector<char> buffer(tc_c_copyBenchBuffer);
    while (ok) {
        const ssize_t n = ::read(in, buffer.data(), buffer.size());
        if (n <= 0) {
            // Zero is the end of the file and leaves ok true; a negative count is a read error.
            ok = n == 0;
            break;
        }
        ok = ::write(out, buffer.data(), size_t(n)) == n;
    }
    if (in >= 0)
        ::close(in);
    if (out >= 0)
        ::close(out);
    return ok;
}

// Returns seconds. Removing the previous copy is left out of the time, while creating the folder
// and listing the source are part of it.
double copyBenchPlain(QString const& source, QString const& destination)
{
    QDir(destination).removeRecursively();
    const auto t0 = std::chrono::steady_clock::now();
    QDir().mkpath(destination);
    for (QString const& name : QDir(source).entryList(QDir::Files))
        copyBenchPlainFile(source + '/' + name, destination + '/' + name);
    const std::chrono::duration<double> s = std::chrono::steady_clock::now() - t0;
    return s.count();
}

void BM_CopyCampaignToKeyVsReadWrite(benchmark::State& state)
{
    const QString campaign = QStringLiteral("/tmp/SD/6103/Trend/2024-03-05_14h00m00s0+00h00");
    // The campaign is created once, before the timed loop, and both copies read the same 50 files,
    // 209715200 bytes in all.
    QDir().mkpath(copyBenchHost(campaign));
    std::vector<char> block(tc_c_copyBenchFileBytes, 'd');
    for (int i = 0; i < tc_c_copyBenchFiles; ++i) {
        QFile f(copyBenchHost(campaign) + QStringLiteral("/data%1.bin").arg(i));
        if (f.open(QIODevice::WriteOnly))
            f.write(block.data(), qint64(block.size()));
    }
    NxCtx::NxContextConfiguration page(nullptr);
    NxConf::NxConfMemory list;
    // The list takes the instrument path, without the temporary root; only the checks and the
    // plain copy work with host paths.
    list.addItem(QStringLiteral("campaign"), true, true, campaign, NxCamp::CAMPAIGN_NONE);
    // mid(7) cuts the seven characters of /tmp/SD, so the copy is looked for under
    // /tmp/USB/6103/Trend.
    const QString copy = copyBenchHost(QStringLiteral("/tmp/USB") + campaign.mid(7));
    const QString plainCopy = copyBenchHost(QStringLiteral("/tmp/USB/plain"));
    std::vector<double> plain, page_, ratio;
    for (auto _ : state) {
        plain.push_back(copyBenchPlain(copyBenchHost(campaign), plainCopy));
        // The last copy is removed before the clock starts. Files left from an earlier iteration
        // would otherwise satisfy the count below even if nothing had been copied.
        QDir(copyBenchHost(QStringLiteral("/tmp/USB/6103"))).removeRecursively();
        const auto t0 = std::chrono::steady_clock::now();
        page.copyDirectoriesFromSdcardToUsbKey(&list);
        const std::chrono::duration<double> s = std::chrono::steady_clock::now() - t0;
        page_.push_back(s.count());
        if (QDir(copy).entryList(QDir::Files).size() != tc_c_copyBenchFiles)
            state.SkipWithError("the campaign was not copied");
        // A ratio of times, not of rates: 2 means that the page took twice as long as the plain
        // loop.
        ratio.push_back(plain.back() > 0 ? page_.back() / plain.back() : 0);
    }
    state.counters["plain_s"] = NxBench::median(plain);
    state.counters["page_copy_s"] = NxBench::median(page_);
    state.counters["time_ratio"] = NxBench::median(ratio);
}
BENCHMARK(BM_CopyCampaignToKeyVsReadWrite)->Iterations(5)->Unit(benchmark::kMillisecond);

} // namespace

int main(int argc, char** argv)
{
    QTemporaryDir root;
    l_g_copyBenchRoot = root.path();
    qputenv("NX_ROOT", root.path().toLocal8Bit());
    QCoreApplication app(argc, argv);
    QDir().mkpath(copyBenchHost(QStringLiteral("/tmp/SD")));
    QDir().mkpath(copyBenchHost(QStringLiteral("/tmp/USB")));
    // Card and key are both mounted below the temporary root before the benchmark asks for a copy
    // between them.
    NxFileSystem::NxFileSystem::setMountDir(STORAGE_SD, copyBenchHost(QStringLiteral("/tmp/SD")));
    NxFileSystem::NxFileSystem::setMountDir(STORAGE_USB, copyBenchHost(QStringLiteral("/tmp/USB")));
    // Both objects are provided before the benchmark builds its NxContextConfiguration, and are
    // released in the reverse order after the last run.
    Nx::NxLocatorMt<NxCtx::NxContextStateMachines>::provide(std::make_unique<NxCtx::NxContextStateMachines>());
    Nx::NxLocatorMt<NxConf::NxConfiguration>::provide(std::make_unique<NxConf::NxConfiguration>());
    benchmark::Initialize(&argc, argv);
    benchmark::RunSpecifiedBenchmarks();
    benchmark::Shutdown();
    Nx::NxLocatorMt<NxConf::NxConfiguration>::provide(nullptr);
    Nx::NxLocatorMt<NxCtx::NxContextStateMachines>::provide(nullptr);
    return 0;
}
