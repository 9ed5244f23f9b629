// A transient campaign of 1,000 captures written by the transient capture writer on a
// temporary card, read back the way the transient screens list it: the campaign walk of the
// reader (every capture file's header) and the capture-file pass of the extractor (every
// capture file's payload) through the storage thread, beside open, pread(2) and close of the
// same headers and payloads.
#include "Acquisition/Transient/nxwritertransient.h"
#include "Acquisition/nxprocessorsrcbase.h"
#include "Campaign/Transient/nxcampaignextractortransient.h"
#include "Campaign/Transient/nxcampaignreadertransient.h"
#include "Campaign/Transient/nxcampaigntransient.h"
#include "Campaign/nxcampaignparser.h"
#include "Campaign/nxcampaignremover.h"
#include "Common/nxadvancedtimestamp.h"
#include "Common/nxlocator.h"
#include "Configuration/Capture/nxframebinary.h"
#include "Configuration/Sections/nxconfprogtransient.h"
#include "Configuration/nxconfiguration.h"
#include "FileSystem/nxfilesystem.h"
#include "FrameRaw/nxframe.h"
#include "FrameRaw/nxframeraw0x.h"
#include "FrameRaw/nxframeraw13.h"
#include "WriterReaderStorage/Storage/nxstoragemanager.h"
#include "nxtransientbenchframes.h"

#include <QCoreApplication>
#include <QDir>
#include <QElapsedTimer>
#include <QEventLoop>
#include <QFile>
#include <QJsonDocument>
#include <QPointer>
#include <QTemporaryDir>

#include <benchmark/benchmark.h>
#include <algorithm>
#include <cstdlib>
#include <cstring>
#include <dirent.h>
#include <fcntl.h>
#include <functional>
#include <memory>
#include <unistd.h>
#include <vector>

namespace {

constexpr int tc_c_readBenchCaptures = 1000;
// The list walk starts from this folder and finds the campaign folder below it.
const QString tc_c_readBenchKind = QStringLiteral("/6103/Transient");
const QString tc_c_readBenchDir = QStringLiteral("/6103/Transient/2023-11-05_12h00m00+00h00/");

QString l_g_readBenchSd;
// The reader is built on raw pointers to the parser and the remover, so both must outlive it; main
// creates them first and releases them last.
std::unique_ptr<NxCamp::NxCampaignParser> l_g_readBenchParser;
std::unique_ptr<NxCamp::NxCampaignRemover> l_g_readBenchRemover;
std::unique_ptr<NxCamp::NxCampaignReaderTransient> l_g_readBenchReader;

// Sleeps in the event loop until the condition holds. It is checked again only after an event has
// been handled, and there is no time limit, so whatever makes it true has to arrive as an event in
// this thread.
void readBenchWait(std::function<bool()> const& done)
{
    while (!done())
        QCoreApplication::processEvents(QEventLoop::WaitForMoreEvents);
}

void readBenchFile(QString const& path, QByteArray const& bytes)
{
    QFile f(path);
    f.open(QIODevice::WriteOnly);
    f.write(bytes);
}

// The capture files of 1,000 transient captures on V1 through the writer (characteristics
// only, as when captures come faster than their curves can be written), then the campaign's
// state, configuration and descriptors.
void readBenchRecord()
{
    const QString campaign = l_g_readBenchSd + tc_c_readBenchDir;
    QDir().mkpath(campaign);
    NxAcquisition::NxProcessorSrcBase root;
    NxBench::TransientCapture frames = NxBench::transientCapture();
    // Points into the frame's own memory, which `frames` keeps alive. The trigger channel and the
    // count set here hold for all captures; the loop changes only the number and the time.
    auto* raw = static_cast<NxFrameRaw::NxFrameRaw13*>(frames.f13.data());
    raw->TransTrigChannel = 1;
    raw->channel[NxFrameRaw::NxFrameRaw13::V1].count = 1;
    for (int c = 0; c < tc_c_readBenchCaptures; ++c) {
        // The folder is shared by all captures and the number starts at 1, matching the folders
        // 0001 to 1000 that the baseline opens.
        QPointer<NxAcquisition::NxWriterTransient> w = new NxAcquisition::NxWriterTransient(
            NxConf::NxNominalFreq(NxConf::NOMINAL_FREQ_50HZ), NxConf::NxDistributionSystem(NxConf::DISTRIBUTION_3P_5W),
            c, campaign, short(c + 1), 1, &root, true, nullptr);
        NxBench::stampTransientCapture(frames, c);
        // One second apart from 12:00:00 UTC: capture 1 is at 12:00:00 and capture 1,000 at
        // 12:16:39, inside the programme's hour set below.
        raw->channel[NxFrameRaw::NxFrameRaw13::V1].charac[0].UtcFirstSample =
            Nx::NxTimeSpec(1699185600u + unsigned(c), 0u);
        w->process(frames.f13);
        for (NxAcquisition::NxFrame& f : frames.waves)
            w->process(f);
        // The pointer turns null once the writer is deleted. No event loop is running around this
        // code, so its deferred deletion has to be sent by hand, or the wait would not end.
        // Waiting here also keeps the next turn from restamping the shared frames while this
        // writer may still use them.
        while (!w.isNull()) {
            QCoreApplication::processEvents(QEventLoop::WaitForMoreEvents, 20);
            QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
        }
    }

    NxConf::NxConfProgTransient programme(nullptr);
    programme.setName(QStringLiteral("SURGE01"));
    // The start is the instant in the campaign folder's name, 2023-11-05 12:00:00 UTC, and the
    // stop is one hour later.
    programme.setStart(Nx::NxAdvancedTimeSpec(Nx::NxTimeSpec(1699185600u, 0u)));
    programme.setStop(Nx::NxAdvancedTimeSpec(Nx::NxTimeSpec(1699189200u, 0u)));
    QJsonObject state;
    programme.write(state);
    readBenchFile(campaign + "SURGE01_stop.tss", QJsonDocument(state).toJson());
    using namespace NxTools::NxBinaryFiles;
    // Each layout goes to a file named after the programme, with the suffix given here, for
    // example SURGE01.ctcd for the measures.
    const std::pair<NxMeasurementBinary, const char*> descriptors[] = {{TransientMeasure, ".ctcd"},
                                                                       {SurgeMeasure, ".stcd"},
                                                                       {TransientWaveform, "_L123.ctwd"},
                                                                       {TransientWaveformNeutral, "_LN.ctwd"},
                                                                       {SurgeWaveform, ".stwd"}};
    for (auto const& d : descriptors) {
        NxFrameBinary layout;
        layout.init(d.first, NxConf::NxDistributionSystem(NxConf::DISTRIBUTION_3P_5W));
        QJsonObject entries;
        layout.write(entries);
        const QJsonObject payload{{"Size", int(layout.getAllSize())}, {"Struct", entries}};
        readBenchFile(campaign + "SURGE01" + d.second, QJsonDocument(QJsonObject{{"Payload", payload}}).toJson());
    }
}

// Runs one walk of the reader to its end. The slot is connected before the start, so a status sent
// from within startParsing is not missed.
void readBenchWalk(QString const& path, bool flush, bool data)
{
    bool ended = false;
    auto c = QObject::connect(l_g_readBenchReader.get(), &NxCamp::NxCampaignReader::newDataStatus,
                              [&](bool s) { ended = ended || s; });
    l_g_readBenchReader->startParsing(path, 2, flush, true, data);
    // A true status is remembered, as a later false one must not undo it, and the reader must also
    // be idle before its result is used or another walk begins.
    readBenchWait([&] { return ended && !l_g_readBenchReader->isParsing(); });
    // The lambda refers to a local variable, so it must not stay connected after the return.
    QObject::disconnect(c);
}

// Null when the reader has no first campaign or it is of another kind; the caller checks for this.
NxCamp::NxCampaignTransient* readBenchCampaign()
{
    return qobject_cast<NxCamp::NxCampaignTransient*>(l_g_readBenchReader->getCampaign(0));
}

// A capture file as the walk and the extractor read it: its header, then its payload; 1 when the
// payload was read whole.
int readBenchPayload(QByteArray const& path, std::vector<char>& buffer)
{
    int fd = ::open(path.constData(), O_RDONLY);
    if (fd < 0)
        return 0;
    uint32_t size = 0;
    // The header gives the payload's size in the four bytes at offset 8, and the payload starts at
    // offset 24. A size of 1,208 thus means a read of bytes 24 to 1,231.
    if (::pread(fd, buffer.data(), 16, 0) == 16)
        std::memcpy(&size, buffer.data() + 8, 4);
    ::close(fd);
    fd = ::open(path.constData(), O_RDONLY);
    // The size comes from the file, so it is held against the buffer before the read; a larger
    // payload is not read and counts as 0.
    const bool whole = size <= buffer.size() && ::pread(fd, buffer.data(), size, 24) == ssize_t(size);
    ::close(fd);
    return whole ? 1 : 0;
}

} // namespace

// The campaign walk (headers of the 1,000 capture files), then the extractor's pass over
// their payloads; the list walk that finds the campaign comes before, untimed.
static void BM_TransientCaptureList(benchmark::State& state)
{
    int triggered = 0;
    double walkMs = 0, extractMs = 0;
    for (auto _ : state) {
        state.PauseTiming();
        readBenchWalk(tc_c_readBenchKind, true, false);
        NxCamp::NxCampaignTransient* campaign = readBenchCampaign();
        state.ResumeTiming();
        // The timer is running again at this point, and a skipped benchmark must leave the loop at
        // once.
        if (campaign == nullptr) {
            state.SkipWithError("no campaign read back");
            return;
        }
        QElapsedTimer timer;
        timer.start();
        readBenchWalk(campaign->directory(), false, true);
        walkMs = double(timer.nsecsElapsed()) / 1e6;
        NxCamp::NxCampaignExtractorTransient extractor;
        bool ended = false;
        // Success and failure both end the wait; without the second connection a failed extraction
        // would block the run.
        QObject::connect(&extractor, &NxCamp::NxCampaignExtractor::newDataStatus, [&] { ended = true; });
        QObject::connect(&extractor, &NxCamp::NxCampaignExtractor::extractionError, [&] { ended = true; });
        extractor.getTransientData(campaign, -1);
        readBenchWait([&] { return ended; });
        // The timer runs on from the start of the walk, so the walk's share is taken off: 50 ms in
        // all with a walk of 30 ms leaves 20 ms.
        extractMs = double(timer.nsecsElapsed()) / 1e6 - walkMs;
        triggered = campaign->captureCount(NxConf::NxFilterTransientCaptureData(NxConf::FilterTransientCaptureData(4)));
    }
    state.counters["captures_on_V"] = triggered;
    state.counters["walk_ms"] = walkMs;
    state.counters["extract_ms"] = extractMs;
}
BENCHMARK(BM_TransientCaptureList)->Iterations(1)->Unit(benchmark::kMillisecond);

static void BM_TransientCaptureListBaseline(benchmark::State& state)
{
    std::vector<QByteArray> paths;
    // Numbers are padded to four digits, so capture 7 is read from 0007/Measurements.ctc. The
    // paths are built before timing starts.
    for (int c = 1; c <= tc_c_readBenchCaptures; ++c)
        paths.push_back(QFile::encodeName(l_g_readBenchSd + tc_c_readBenchDir +
                                          QStringLiteral("%1/Measurements.ctc").arg(c, 4, 10, QLatin1Char('0'))));
    // One buffer of 65,536 bytes serves all files, so allocation stays out of the figures.
    std::vector<char> buffer(1 << 16);
    int read = 0;
    for (auto _ : state) {
        // Reset in each pass, so the counter tells how many payloads one pass read whole, not a
        // sum over passes.
        read = 0;
        for (QByteArray const& p : paths)
            read += readBenchPayload(p, buffer);
    }
    state.counters["payloads"] = read;
}
BENCHMARK(BM_TransientCaptureListBaseline)->Iterations(1)->Unit(benchmark::kMillisecond);

// The same pass with the listings the walk cannot do without: the campaign folder, then each
// capture folder, before the reads above.
static void BM_TransientCaptureListBaselineSameWork(benchmark::State& state)
{
    const QByteArray campaign = QFile::encodeName(l_g_readBenchSd + tc_c_readBenchDir);
    std::vector<char> buffer(1 << 16);
    int read = 0;
    for (auto _ : state) {
        read = 0;
        std::vector<QByteArray> folders;
        if (DIR* dir = ::opendir(campaign.constData())) {
            while (struct dirent* entry = ::readdir(dir)) {
                // Keeps only folders and drops "." and "..", so the campaign's state and
                // descriptor files are passed over.
                if (entry->d_type == DT_DIR && entry->d_name[0] != '.')
                    folders.push_back(campaign + QByteArray(entry->d_name));
            }
            ::closedir(dir);
        }
        // readdir gives no fixed order; sorting the padded names puts the captures in number
        // order, as in the baseline above.
        std::sort(folders.begin(), folders.end());
        for (QByteArray const& folder : folders) {
            QByteArray file;
            if (DIR* dir = ::opendir(folder.constData())) {
                // The listing is read to its end even after the match, so its full cost is
                // counted.
                while (struct dirent* entry = ::readdir(dir)) {
                    if (std::strcmp(entry->d_name, "Measurements.ctc") == 0)
                        file = folder + '/' + QByteArray(entry->d_name);
                }
                ::closedir(dir);
            }
            // A capture folder without a measure file adds nothing, which shows as a lower payload
            // count.
            if (!file.isEmpty())
                read += readBenchPayload(file, buffer);
        }
    }
    state.counters["payloads"] = read;
}
BENCHMARK(BM_TransientCaptureListBaselineSameWork)->Iterations(1)->Unit(benchmark::kMillisecond);

int main(int argc, char** argv)
{
    QTemporaryDir root(QDir::currentPath() + "/bench_transientread-XXXXXX");
    qputenv("NX_ROOT", root.path().toLocal8Bit());
    QCoreApplication app(argc, argv);
    l_g_readBenchSd = root.path() + "/tmp/SD";
    QDir().mkpath(l_g_readBenchSd);
    NxFileSystem::NxFileSystem::setMountDir(NxFileSystem::SD_CARD, l_g_readBenchSd);
    // The configuration and the storage thread are both in place before the campaign is recorded,
    // since the writers hand their files to that thread.
    Nx::NxLocatorMt<NxConf::NxConfiguration>::provide(std::make_unique<NxConf::NxConfiguration>());
    auto* thread = NxWriterReaderStorage::NxStorageManager::start();
    // The campaign is on the card before the reader exists, and this preparation is outside all
    // timings.
    readBenchRecord();
    l_g_readBenchParser = std::make_unique<NxCamp::NxCampaignParser>(l_g_readBenchSd);
    l_g_readBenchRemover = std::make_unique<NxCamp::NxCampaignRemover>();
    l_g_readBenchReader =
        std::make_unique<NxCamp::NxCampaignReaderTransient>(l_g_readBenchParser.get(), l_g_readBenchRemover.get());

    benchmark::Initialize(&argc, argv);
    benchmark::RunSpecifiedBenchmarks();
    benchmark::Shutdown();

    l_g_readBenchReader.reset();
    l_g_readBenchRemover.reset();
    l_g_readBenchParser.reset();
    // Deletions still pending are carried out while the storage manager is running.
    QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
    NxWriterReaderStorage::NxStorageManager::stop(thread);
    Nx::NxLocator<NxWriterReaderStorage::NxStorageManager>::provide(nullptr);
    Nx::NxLocatorMt<NxConf::NxConfiguration>::provide(nullptr);
    return 0;
}
