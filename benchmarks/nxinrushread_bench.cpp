// The first page of a recorded inrush capture: a 60 s waveform capture of a three-phase,
// five-wire installation written by the capture writers on a temporary card, then read back
// through the capture extractor and the storage thread (characteristics, then the page that
// shows the whole capture from its four waveform files with the significant measures),
// next to pread(2) of the same payloads and one min/max loop over the same samples.
#include "Acquisition/Inrush/nxwriterinrushrms.h"
#include "Acquisition/Inrush/nxwriterinrushwaveform.h"
#include "Acquisition/nxprocessorsrcbase.h"
#include "Campaign/Inrush/nxcampaignextractorinrush.h"
#include "Campaign/Inrush/nxcampaigninrush.h"
#include "Common/nxlocator.h"
#include "Configuration/Capture/nxframebinary.h"
#include "Configuration/Sections/nxconfproginrush.h"
#include "ConfigurationEnums/nxglobaltype.h"
#include "FileSystem/nxfilesystem.h"
#include "FrameRaw/nxframe.h"
#include "FrameRaw/nxframeraw0x.h"
#include "FrameRaw/nxframeraw1b.h"
#include "WriterReaderStorage/Storage/nxstoragemanager.h"
#include "tools/JsonBinary/nxheaderinrushbinaryfile.h"

#include <QCoreApplication>
#include <QDir>
#include <QEventLoop>
#include <QFile>
#include <QTemporaryDir>

#include <algorithm>
#include <benchmark/benchmark.h>
#include <chrono>
#include <cstdio>
#include <fcntl.h>
#include <limits>
#include <memory>
#include <unistd.h>
#include <vector>

namespace {

constexpr int tc_c_readBenchFrames = 300; // one minute of capture
constexpr long long tc_c_readBenchT0 = 1709647630LL * 1000000000LL;
constexpr long long tc_c_readBenchFrameNs = 200000000LL;
// Waveform files in channel order, L1 to N; the campaign model and the pread baseline both walk
// this list, so they read the same data.
const char* const tc_c_readBenchWaves[] = {"L1.icw", "L2.icw", "L3.icw", "N.icw"};

// Capture folder, ending with a slash because file names are appended directly. main sets it
// before recording, and both benchmarks read it.
QString l_g_readBenchCapture;

class ReadBenchRoot : public NxAcquisition::NxProcessorSrcBase {};

long long readBenchStart(int n)
{
    // The long long factor keeps the product in 64 bits: frame 299 starts 59.8 s after T0, or
    // 59800000000 ns, far beyond an int.
    return tc_c_readBenchT0 + n * tc_c_readBenchFrameNs;
}

template <typename T> void readBenchStamp(T& raw, int n)
{
    for (unsigned b = 0; b < NxFrameRaw::NxFrameSample::CYCLES; ++b) {
        // Cycle ends, not starts: the first stamp of frame 0 is T0 + 20 ms.
        raw.LxUtcSamples[b] = Nx::NxTimeSpec(readBenchStart(n) + (b + 1) * 20000000LL);
        raw.LxUtcStepSamples[b] = Nx::NxTimeSpec(39062LL);
    }
}

// The capture on the card, through the writers and the storage thread.
bool readBenchRecord(QString const& folder)
{
    using namespace NxAcquisition;
    QDir().mkpath(folder);
    ReadBenchRoot root;
    NxConf::NxConfProgInrush programmed;
    const NxConf::NxDistributionSystem system(NxConf::DISTRIBUTION_3P_5W);
    const NxConf::NxNominalFreq frequency(NxConf::NOMINAL_FREQ_50HZ);
    std::vector<NxWriterInrush*> writers;
    // The order is used below by index: RMS at 0, then L1, L2, L3 and N at 1 to 4.
    writers.push_back(new NxWriterInrushRMS(&root, &programmed, system, frequency));
    for (NxConf::Channel c : {NxConf::CHANNEL_L1, NxConf::CHANNEL_L2, NxConf::CHANNEL_L3, NxConf::CHANNEL_N})
        writers.push_back(new NxWriterInrushWaveForm(&root, &programmed, c, system, frequency));
    // The lambdas hold references to these two counters and are not disconnected, so the function
    // must not return before all writers have finished; the last wait sees to that.
    int closed = 0;
    int finished = 0;
    for (NxWriterInrush* w : writers) {
        QObject::connect(w, &NxWriterReaderStorage::NxWriter::closeSync, [&](QString) { ++closed; });
        QObject::connect(w, &NxWriterReaderStorage::NxWriter::finished, [&](QObject*) { ++finished; });
    }
    // One frame of each kind serves all 300 passes; only its time stamps are rewritten before it
    // is handed over again.
    auto half = std::make_unique<NxFrameRaw::NxFrameRaw1b>();
    auto l1 = std::make_unique<NxFrameRaw::NxFrameRaw0A>();
    auto l2 = std::make_unique<NxFrameRaw::NxFrameRaw0B>();
    auto l3 = std::make_unique<NxFrameRaw::NxFrameRaw0C>();
    auto n = std::make_unique<NxFrameRaw::NxFrameRaw0D>();
    const Nx::NxTimeSpec trigger(readBenchStart(0) + 150000000LL);
    const Nx::NxTimeSpec end(readBenchStart(tc_c_readBenchFrames - 1) + 100000000LL);
    for (NxWriterInrush* w : writers)
        w->startInrush(trigger, folder, NxConf::CURRENT_FILTER_A1, 14);
    for (int i = 0; i < tc_c_readBenchFrames; ++i) {
        for (unsigned h = 0; h < NxFrameRaw::NxFrameRaw1b::HALF_CYCLES; ++h) {
            const Nx::NxTimeSpec t(readBenchStart(i) + (h + 1) * 10000000LL);
            // Half-cycle ends 10 ms apart. The neutral is stamped as well, because a five-wire
            // system records it.
            half->AUtc.L1[h] = half->AUtc.L2[h] = half->AUtc.L3[h] = half->AUtc.N[h] = t;
        }
        readBenchStamp(*l1, i);
        readBenchStamp(*l2, i);
        readBenchStamp(*l3, i);
        readBenchStamp(*n, i);
        QCoreApplication::processEvents();
        // Feeding pauses while any writer is out of free containers; each event that arrives wakes
        // the loop to ask again.
        while (std::any_of(writers.begin(), writers.end(), [](NxWriterInrush* w) { return w->getNbContainerFree() == 0; }))
            QCoreApplication::processEvents(QEventLoop::WaitForMoreEvents);
        // The end time lies 100 ms into the last frame, so the stop has to be known before that
        // frame is processed.
        if (i == tc_c_readBenchFrames - 1)
            for (NxWriterInrush* w : writers)
                w->stopInrush(trigger, end, 9);
        NxFrame a(NxFrameRaw::FRAME_0A, l1.get(), &NxFrame::nofree);
        NxFrame b(NxFrameRaw::FRAME_0B, l2.get(), &NxFrame::nofree);
        NxFrame c(NxFrameRaw::FRAME_0C, l3.get(), &NxFrame::nofree);
        NxFrame d(NxFrameRaw::FRAME_0D, n.get(), &NxFrame::nofree);
        NxFrame h(NxFrameRaw::FRAME_1B, half.get(), &NxFrame::nofree);
        writers[1]->process(a);
        writers[2]->process(b);
        writers[3]->process(c);
        writers[4]->process(d);
        writers[0]->process(h);
        for (NxWriterInrush* w : writers)
            w->endFrame1B(Nx::NxTimeSpec(readBenchStart(i + 1)));
    }
    // All files are closed first; only then are the writers told to stop, and their finished
    // signals are awaited before the locals they were built on go away.
    while (closed < int(writers.size()))
        QCoreApplication::processEvents(QEventLoop::WaitForMoreEvents);
    for (NxWriterInrush* w : writers)
        w->stop(true);
    while (finished < int(writers.size()))
        QCoreApplication::processEvents(QEventLoop::WaitForMoreEvents);
    // Without an outer event loop processEvents does not run deferred deletions, so they are sent
    // here while root and programmed are still alive.
    QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
    return QFileInfo::exists(folder + "N.icw");
}

// Builds the JSON description of a record from the layout for the given kind, nested as Payload
// and then Struct. init has to come before write, as it chooses the kind and the five-wire system
// whose entries are written.
QJsonObject readBenchDescriptor(NxTools::NxBinaryFiles::NxMeasurementBinary kind)
{
    NxTools::NxBinaryFiles::NxFrameBinary layout;
    layout.init(kind, NxConf::NxDistributionSystem(NxConf::DISTRIBUTION_3P_5W));
    QJsonObject entries;
    layout.write(entries);
    return QJsonObject{{"Payload", QJsonObject{{"Struct", entries}}}};
}

// The campaign model as the reader leaves it after its walks.
void readBenchCampaign(NxCamp::NxCampaignInrush& c)
{
    c.setDistributionSystem(NxConf::DISTRIBUTION_3P_5W);
    c.setNominalFrequency(NxConf::NOMINAL_FREQ_50HZ);
    c.setWaveformRecorded(true);
    c.setIcddJsonFile(readBenchDescriptor(NxTools::NxBinaryFiles::InrushMeasure));
    // The returned offsets are dropped here and for the waveform below; each call follows the
    // descriptor of its own kind.
    c.getRmsUtcOffsets();
    c.setIcwdJsonFile(readBenchDescriptor(NxTools::NxBinaryFiles::InrushWaveform));
    c.getWaveUtcOffsets();
    c.addIcdFilePathName(l_g_readBenchCapture + "RMS.icd");
    for (char const* name : tc_c_readBenchWaves)
        c.addIcwFilePathName(l_g_readBenchCapture + name);
}

// Turns the signal-driven extraction into a blocking call that returns true on success. Null
// params ask for the characteristics of the capture, a filled structure for a page.
bool readBenchExtract(NxCamp::NxCampaignExtractorInrush& extractor, NxCamp::NxCampaignInrush& c,
                      NxCamp::NxInrushCurvesParams* params)
{
    bool ended = false;
    bool failed = false;
    // Both signals are connected before the request goes out, so an answer given during the call
    // itself is not missed.
    auto a = QObject::connect(&extractor, &NxCamp::NxCampaignExtractor::newDataStatus, [&] { ended = true; });
    auto b = QObject::connect(&extractor, &NxCamp::NxCampaignExtractor::extractionError, [&] { failed = true; });
    extractor.manageGetInrushData(&c, params, 0);
    while (!ended && !failed)
        QCoreApplication::processEvents(QEventLoop::WaitForMoreEvents);
    QObject::disconnect(a);
    QObject::disconnect(b);
    // If both signals arrive in the same round of events, the error wins.
    return ended && !failed;
}

} // namespace

static void BM_InrushFirstPage(benchmark::State& state)
{
    // One entry more than the largest page, for the closing entry. Being static, the table also
    // stays valid for as long as params points to it.
    static NxCamp::NxInrushPagePoint table[NxCamp::NxInrushCurvesParams::POINTS + 1];
    int points = 0;
    for (auto _ : state) {
        // A new campaign and a new extractor in each iteration keep results held by these objects
        // from carrying over to the next one.
        NxCamp::NxCampaignInrush c;
        readBenchCampaign(c);
        NxCamp::NxCampaignExtractorInrush extractor;
        // The characteristics must be read first: the start, offset and sample count taken from
        // the campaign below describe this capture.
        if (!readBenchExtract(extractor, c, nullptr)) {
            state.SkipWithError("the characteristics were not read");
            return;
        }
        c.setCurrentCapture(c.icdFilePathName(0));
        c.setDataType(NxCamp::INRUSH_DATA_WAVE);
        extractor.initFrameBinary(NxTools::NxBinaryFiles::InrushWaveform);
        const int per = c.valuesPerPayload(NxCamp::INRUSH_DATA_WAVE);
        const int first = c.capturePayloadStart();
        const int from = c.captureFirstPretrigSampleInPayload();
        const int count = c.captureDuration().sampleCount;
        int step = 1;
        // The step doubles until the page fits, with the point count rounded up. If the limit were
        // 300, 1000 samples would give 1000, 500 and then 250 points, ending at step 4; 1001
        // samples would give 251, the last point standing for a single sample.
        while ((count + step - 1) / step > NxCamp::NxInrushCurvesParams::POINTS)
            step *= 2;
        points = (count + step - 1) / step;
        for (int i = 0; i < points; ++i) {
            // s counts samples from the start of the first payload, where the capture begins at
            // offset from. With per = 5120, from = 3000 and step = 1024, point 3 is s = 6072:
            // payload first + 1, sample 952. The cast keeps i * step from overflowing in int.
            const long long s = from + static_cast<long long>(i) * step;
            table[i] = NxCamp::NxInrushPagePoint{int32_t(first + s / per), int32_t(s % per)};
        }
        // The entry after the last point closes the table; points is at most POINTS, so the index
        // stays inside the array.
        table[points] = NxCamp::NxInrushPagePoint{0xFFFF, 0xFFFF};
        NxCamp::NxInrushCurvesParams params;
        params.firstPayload = params.currentPayload = first;
        params.lastPayload = c.capturePayloadStop();
        params.sampleCount = count;
        params.step = params.maxStep = step;
        params.curveKind = 1;
        params.pageTable = table;
        // The page counts as read only if the extraction ended without error and the significant
        // measures for index 0 are there as well.
        if (!readBenchExtract(extractor, c, &params) || !c.significantMeasuresStatus(0, NxCamp::INRUSH_DATA_WAVE)) {
            state.SkipWithError("the page was not read");
            return;
        }
    }
    state.counters["points"] = points;
}
BENCHMARK(BM_InrushFirstPage)->Iterations(3)->Unit(benchmark::kMillisecond);

// The same payloads with pread(2), and one pass over their current and voltage samples.
static void BM_InrushFirstPageBaseline(benchmark::State& state)
{
    NxTools::NxBinaryFiles::NxFrameBinary layout;
    // The same kind and system as in the recording, so that the record size and the offsets fit
    // the files.
    layout.init(NxTools::NxBinaryFiles::InrushWaveform, NxConf::NxDistributionSystem(NxConf::DISTRIBUTION_3P_5W));
    const int size = int(layout.getAllSize());
    // Byte offset of a field within one payload, or 0 if the lookup leaves it untouched.
    auto offsetOf = [&](NxConf::GlobalType t) {
        int at = 0;
        layout.getOffset(NxConf::NxGlobalType(t), &at);
        return at;
    };
    const int rawA = offsetOf(NxConf::GT_AxRawSamples), scaleA = offsetOf(NxConf::GT_AxScaleSamples);
    const int rawV = offsetOf(NxConf::GT_VxRawSamples), scaleV = offsetOf(NxConf::GT_VxScaleSamples);
    // Gathers a value from every file and goes to DoNotOptimize at the end, so the compiler cannot
    // drop the min/max loop as unused.
    double sink = 0;
    for (auto _ : state) {
        for (char const* name : tc_c_readBenchWaves) {
            const int fd = ::open(QFile::encodeName(l_g_readBenchCapture + name).constData(), O_RDONLY);
            const off_t length = ::lseek(fd, 0, SEEK_END);
            // The record count follows from the file length less the header; the integer division
            // leaves out an incomplete record at the end.
            const long long payloads = (length - NxTools::NxBinaryFiles::NxHeaderInrushBinaryFile::SIZE) / size;
            std::vector<char> bytes(size_t(payloads) * size_t(size));
            // A single read fetches all payloads of the file, starting just after the header;
            // anything shorter than asked for ends the benchmark with an error.
            const bool read = ::pread(fd, bytes.data(), bytes.size(), NxTools::NxBinaryFiles::NxHeaderInrushBinaryFile::SIZE) ==
                              ssize_t(bytes.size());
            ::close(fd);
            if (!read) {
                state.SkipWithError("the capture could not be read");
                return;
            }
            // The limits start inverted, so the first sample replaces both.
            double lo = std::numeric_limits<double>::max(), hi = -lo;
            for (long long p = 0; p < payloads; ++p) {
                char const* payload = bytes.data() + p * size;
                // Group 0 is current and group 1 voltage, each with its own raw and scale offsets.
                for (int group : {0, 1}) {
                    auto const* raw = reinterpret_cast<int16_t const*>(payload + (group ? rawV : rawA));
                    auto const* scale = reinterpret_cast<float const*>(payload + (group ? scaleV : scaleA));
                    for (int j = 0; j < 5120; ++j) {
                        // One scale factor serves 512 raw samples, so 5120 samples use ten of
                        // them: sample 1000 takes scale[1].
                        const double v = double(scale[j / 512]) * raw[j];
                        lo = std::min(lo, v);
                        hi = std::max(hi, v);
                    }
                }
            }
            sink += lo + hi;
        }
    }
    benchmark::DoNotOptimize(sink);
}
BENCHMARK(BM_InrushFirstPageBaseline)->Iterations(3)->Unit(benchmark::kMillisecond);

int main(int argc, char** argv)
{
    QTemporaryDir root(QDir::currentPath() + "/bench_inrushread-XXXXXX");
    qputenv("NX_ROOT", root.path().toLocal8Bit());
    QCoreApplication app(argc, argv);
    qRegisterMetaType<NxConf::NxCurrentFilter>("NxConf::NxCurrentFilter");
    const QString sd = root.path() + "/tmp/SD";
    QDir().mkpath(sd);
    NxFileSystem::NxFileSystem::setMountDir(NxFileSystem::SD_CARD, sd);
    auto* thread = NxWriterReaderStorage::NxStorageManager::start();
    // The time in the folder name is that of tc_c_readBenchT0: 1709647630 s lies 50830 s after
    // midnight UTC, which is 14 h 07 min 10 s.
    l_g_readBenchCapture = sd + "/6103/Inrush/2024-03-05_14h07m10+00h00/0001/";
    // Recorded once, ahead of the benchmarks, so that their times hold reading only; without a
    // capture they are skipped and the exit code is 1.
    const bool recorded = readBenchRecord(l_g_readBenchCapture);
    if (recorded) {
        benchmark::Initialize(&argc, argv);
        benchmark::RunSpecifiedBenchmarks();
        benchmark::Shutdown();
    } else {
        std::fprintf(stderr, "the capture was not recorded\n");
    }
    NxWriterReaderStorage::NxStorageManager::stop(thread);
    Nx::NxLocator<NxWriterReaderStorage::NxStorageManager>::provide(nullptr);
    return recorded ? 0 : 1;
}
