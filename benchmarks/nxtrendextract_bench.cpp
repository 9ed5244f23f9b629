// A one-hour trend campaign at 200 ms written by the trend data writer on a temporary card,
// read back the way the record screens do: a 121-point page at one second a point through
// the extractor and the storage thread, and the data walk of the reader (three reads per data
// file and extremes file), each beside pread(2) of the same bytes with the same folding.
#include "Acquisition/Trend/nxwritertrend.h"
#include "Campaign/Trend/nxcampaignextractortrend.h"
#include "Campaign/Trend/nxcampaignreadertrend.h"
#include "Campaign/Trend/nxcampaigntrend.h"
#include "Campaign/nxcampaignparser.h"
#include "Campaign/nxcampaignremover.h"
#include "Common/nxlocator.h"
#include "Configuration/Sections/nxconftrend.h"
#include "Configuration/Trend/nxframetrendminmax.h"
#include "Configuration/nxconfiguration.h"
#include "FileSystem/nxfilesystem.h"
#include "FrameRaw/nxframe.h"
#include "WriterReaderStorage/Storage/nxstoragemanager.h"
#include "tools/JsonBinary/nxfooterbinaryfile.h"
#include "tools/JsonBinary/nxheaderbinaryfile.h"

#include <QCoreApplication>
#include <QDir>
#include <QEventLoop>
#include <QFile>
#include <QJsonDocument>
#include <QTemporaryDir>

#include <benchmark/benchmark.h>
#include <cstring>
#include <dirent.h>
#include <fcntl.h>
#include <limits>
#include <memory>
#include <sys/stat.h>
#include <unistd.h>
#include <vector>

namespace {

// Nanoseconds in a second; the file keeps times in nanoseconds and multiplies second counts by
// this before using them.
constexpr long long tc_c_extractBenchSecond = 1000000000LL;
// Seconds since the Unix epoch for 2023-11-05 12:00:00 UTC, the same instant the campaign folder
// name spells out. Keep the two in step when changing either.
constexpr long long tc_c_extractBenchStart = 1699185600LL;
// Five records of 200 ms per second over 3600 seconds, so 18000 records.
constexpr int tc_c_extractBenchRecords = 3600 * 5;
const QString tc_c_extractBenchKind = QStringLiteral("/6103/Trend");
const QString tc_c_extractBenchDir = QStringLiteral("/6103/Trend/2023-11-05_12h00m00+00h00/");

// Shared by the set-up in main and by the benchmarks, which take no arguments of their own. The
// reader is built on raw pointers to the parser and the remover, so those two must outlive it.
QString l_g_extractBenchSd;
std::unique_ptr<NxCamp::NxCampaignParser> l_g_extractBenchParser;
std::unique_ptr<NxCamp::NxCampaignRemover> l_g_extractBenchRemover;
std::unique_ptr<NxCamp::NxCampaignReaderTrend> l_g_extractBenchReader;

void extractBenchConfiguration(NxConf::NxConfTrend& conf)
{
    // Clears the whole range, both ends included, before choosing three measures, so the record
    // layout does not depend on what a fresh configuration selects.
    for (int g = NxConf::GT_Hz; g <= NxConf::GT_UBINX; ++g)
        conf.setSelectedMeas(NxConf::NxGlobalType(static_cast<NxConf::GlobalType>(g)), false);
    conf.setSelectedMeas(NxConf::NxGlobalType(NxConf::GT_Hz), true);
    conf.setSelectedMeas(NxConf::NxGlobalType(NxConf::GT_Vrms), true);
    conf.setSelectedMeas(NxConf::NxGlobalType(NxConf::GT_Arms), true);
}

// Runs the calling thread's event loop until the condition holds. The condition is tested before
// each sleep, so one already true returns at once. WaitForMoreEvents blocks, so whatever makes the
// condition true has to arrive as an event handled here, such as a queued signal.
void extractBenchWait(std::function<bool()> const& done)
{
    while (!done())
        QCoreApplication::processEvents(QEventLoop::WaitForMoreEvents);
}

// An hour of 200 ms records through the writer, then the campaign's extremes files.
void extractBenchRecord()
{
    NxConf::NxConfTrend conf;
    extractBenchConfiguration(conf);
    const QString campaign = l_g_extractBenchSd + tc_c_extractBenchDir;
    QDir().mkpath(campaign);
    NxAcquisition::NxWriterTrend writer(nullptr, &conf, NxFrameRaw::FRAME_6, NxConf::AGGREGATION_200MS, campaign);
    // The writer lives on the stack, so a deleteLater tied to its finished signal would make the
    // event loop delete memory that was never allocated on the heap.
    QObject::disconnect(&writer, &NxWriterReaderStorage::NxWriter::finished, &writer, &QObject::deleteLater);
    NxTools::NxTrend::NxFrameTrend& layout = writer.getFrameTrend();
    const uint32_t r = writer.getSizeFrame();
    int utcAt = 0, vrmsAt = 0;
    layout.getOffset(NxConf::NxGlobalType(NxConf::GT_Utc), &utcAt, 1);
    layout.getOffset(NxConf::NxGlobalType(NxConf::GT_Vrms), &vrmsAt, 0);
    // Record bytes start 8 bytes into the buffer, hence the extra 8 here and the same shift in
    // each copy below.
    std::vector<unsigned char> data(8 + r, 0);
    // The vector keeps ownership of the bytes, and nofree stops the frame from releasing them. The
    // vector is declared first, so it also outlives the frame.
    NxAcquisition::NxFrame frame(NxFrameRaw::FRAME_6, data.data(), &NxAcquisition::NxFrame::nofree);
    bool done = false;
    // Connected before any record is sent, so the end of writing cannot be missed. The lambda sets
    // a local flag, which is why this function waits for it before returning.
    QObject::connect(&writer, &NxWriterReaderStorage::NxWriter::finished, [&](QObject*) { done = true; });
    NxTools::NxTrend::NxFrameTrendMinMax minMax;
    minMax.init(&conf);
    for (int i = 0; i < tc_c_extractBenchRecords; ++i) {
        // Record i is stamped (i + 1) periods after the start: the first at 12:00:00.2, the last,
        // i = 17999, at 13:00:00.
        const Nx::NxTimeSpec t(tc_c_extractBenchStart * tc_c_extractBenchSecond + (i + 1) * 200000000LL);
        std::memcpy(data.data() + 8 + utcAt, &t, sizeof t);
        // Cycles through eleven values from 230.0 to 231.0, so neighbouring records differ and the
        // folding has something to do. Record 13 gives 13 % 11 = 2, hence 230.2.
        const float v = 230.0f + float(i % 11) / 10;
        // Fills four consecutive floats at the index 0 offset. Apart from the timestamp, the rest
        // of the record is left at zero.
        for (int c = 0; c < 4; ++c)
            std::memcpy(data.data() + 8 + vrmsAt + 4 * c, &v, sizeof v);
        // The extremes are gathered from the same bytes that go to the writer, so the extremes
        // file made afterwards describes this very data.
        minMax.setMeasureMinMax(layout, data.data() + 8);
        // Holds the loop back while the writer has no free container. Events are processed
        // meanwhile, so that work finished by the storage thread can be reported to this one.
        while (writer.getNbContainerFree() == 0)
            QCoreApplication::processEvents(QEventLoop::WaitForMoreEvents);
        writer.process(frame);
    }
    // Stopping only asks for the end; the wait that follows lets the last records reach the
    // storage thread before the writer goes out of scope.
    writer.stopWriter();
    extractBenchWait([&] { return done; });

    // The descriptor nests the layout under Payload and Struct, the same path the baselines follow
    // in the data files' descriptors.
    QJsonObject entries;
    minMax.write(entries);
    QJsonObject tred{{"Payload", QJsonObject{{"Size", int(minMax.m_sizeFrame)}, {"Struct", entries}}}};
    QFile descriptor(campaign + "TREND01.tred");
    descriptor.open(QIODevice::WriteOnly);
    descriptor.write(QJsonDocument(tred).toJson());
    // The extremes file is a header, one payload and a footer. The baselines read it back as 16
    // bytes, the payload, then 8 bytes: a payload of 100 bytes makes a file of 124, and 124 - 24
    // gives the 100 again.
    NxTools::NxBinaryFiles::NxHeaderBinaryFile header;
    header.resetHeader();
    header.setPayloadSize(minMax.m_sizeFrame);
    header.setPayloadNumber(1);
    NxTools::NxBinaryFiles::NxFooterBinaryFile footer;
    footer.setPayloadNumber(1);
    // Both files are flushed and closed when their QFile objects are destroyed on return, which
    // comes before main starts the first walk.
    QFile extremes(campaign + "TREND01.tre");
    extremes.open(QIODevice::WriteOnly);
    extremes.write(header.toByteArray() + *minMax.buffer() + footer.toByteArray());
}

// Starts one parse and blocks until it is over, so that a benchmark iteration covers a complete
// walk. It needs the reader created in main.
void extractBenchWalk()
{
    bool ended = false;
    // The flag is sticky: once a true status has come, a later false one does not clear it.
    auto c = QObject::connect(l_g_extractBenchReader.get(), &NxCamp::NxCampaignReader::newDataStatus,
                              [&](bool s) { ended = ended || s; });
    l_g_extractBenchReader->startParsing(tc_c_extractBenchKind, 3, true, false, true);
    // Waits for the status and for the parser to be idle, so that the next walk does not start
    // while this one is still running.
    extractBenchWait([&] { return ended && !l_g_extractBenchReader->isParsing(); });
    // The reader outlives this call, whereas the lambda refers to a local variable. Left
    // connected, it would write to a dead stack frame on the next walk.
    QObject::disconnect(c);
}

// Takes the first campaign, the only one this program records. The result is null when none was
// read or when it is not a trend campaign, so callers test it.
NxCamp::NxCampaignTrend* extractBenchCampaign()
{
    return qobject_cast<NxCamp::NxCampaignTrend*>(l_g_extractBenchReader->getCampaign(0));
}

// The records of a page as the extractor plans them: (path, offset) per record.
std::vector<std::pair<QByteArray, unsigned long long>> extractBenchPlan(NxCamp::NxCampaignTrend* campaign,
                                                                        unsigned long long start, int records,
                                                                        unsigned* payloadSize)
{
    std::vector<std::pair<QByteArray, unsigned long long>> plan;
    QVector<NxCamp::NxTrdFileDesc>* files = campaign->getTrdFileDescList(NxConf::AGGREGATION_200MS);
    for (NxCamp::NxTrdFileDesc const& f : *files) {
        // Passes over files without a path and files that end before the page begins.
        if (f.path.isEmpty() || start > f.lastTime)
            continue;
        // Turns a time into a record index. With firstTime at 12:00:00.2 and start at 12:10:00 the
        // gap is 599.8 s, or 2999 periods, and record 2999 is the one stamped 12:10:00. The
        // comparison first keeps the unsigned subtraction from wrapping.
        unsigned long long k = start > f.firstTime ? (start - f.firstTime) / 200000000ULL : 0;
        // The record limit counts across files, so a page may begin in one file and go on in the
        // next. Each offset skips the 16 header bytes.
        for (; k < f.payloadCount && int(plan.size()) < records; ++k)
            plan.emplace_back(QFile::encodeName(f.path), 16 + k * f.payloadSize);
        *payloadSize = f.payloadSize;
        // Once a file has been used, later ones are taken from their first record. This relies on
        // the list being in time order.
        start = 0;
    }
    return plan;
}

} // namespace

// 121 points of "Vrms" at 1 s from the 200 ms records, the first ten minutes in.
static void BM_TrendPage(benchmark::State& state)
{
    NxCamp::NxCampaignTrend* campaign = extractBenchCampaign();
    if (campaign == nullptr) {
        state.SkipWithError("no campaign read back");
        return;
    }
    // The data walk alone reads no set-up: the measure is named as the record list would.
    NxCamp::NxMeasureStruct vrms;
    vrms.type = NxConf::NxGlobalType(NxConf::GT_Vrms);
    NxCamp::NxCampaignExtractorTrend extractor;
    // Either signal ends the wait. Without the error one, a failed extraction would leave the loop
    // below waiting for a status that may not come.
    bool ended = false;
    QObject::connect(&extractor, &NxCamp::NxCampaignExtractor::newDataStatus, [&] { ended = true; });
    QObject::connect(&extractor, &NxCamp::NxCampaignExtractor::extractionError, [&] { ended = true; });
    const unsigned long long start = (tc_c_extractBenchStart + 600) * tc_c_extractBenchSecond;
    for (auto _ : state) {
        // Cleared before the request: a flag left over from the previous iteration would end the
        // wait at once, and clearing it afterwards could erase an early answer.
        ended = false;
        extractor.getTrendData(campaign, vrms, start, 121, NxConf::AGGREGATION_1S);
        extractBenchWait([&] { return ended; });
    }
    // Size of the last page extracted, a quick check that the extractor delivered the 121 points
    // asked for.
    state.counters["points"] = extractor.data().size();
}
BENCHMARK(BM_TrendPage)->Unit(benchmark::kMillisecond);

static void BM_TrendPageBaseline(benchmark::State& state)
{
    NxCamp::NxCampaignTrend* campaign = extractBenchCampaign();
    if (campaign == nullptr) {
        state.SkipWithError("no campaign read back");
        return;
    }
    // Field positions come from the campaign's own descriptor, so the baseline follows the
    // recorded layout with no fixed offsets.
    NxTools::NxTrend::NxFrameTrend layout;
    layout.read(campaign->getTrddFileDesc(NxConf::AGGREGATION_200MS)
                    ->json.value("Payload")
                    .toObject()
                    .value("Struct")
                    .toObject());
    // Indices 0, 1 and 3 of the measure are folded below as mean, minimum and maximum.
    int meanAt = 0, minAt = 0, maxAt = 0;
    layout.getOffset(NxConf::NxGlobalType(NxConf::GT_Vrms), &meanAt, 0);
    layout.getOffset(NxConf::NxGlobalType(NxConf::GT_Vrms), &minAt, 1);
    layout.getOffset(NxConf::NxGlobalType(NxConf::GT_Vrms), &maxAt, 3);
    // 605 records are 121 points of five records each, as 1 s holds five periods of 200 ms. The
    // plan is made outside the timed loop.
    unsigned size = 0;
    const auto plan =
        extractBenchPlan(campaign, (tc_c_extractBenchStart + 600) * tc_c_extractBenchSecond, 605, &size);
    std::vector<char> record(size);
    for (auto _ : state) {
        // Each point takes 12 floats: mean, minimum and maximum for each of four values. The last
        // record, 604, falls in point 120, which ends at float 1451 of 1452.
        std::vector<float> points(121 * 4 * 3, 0.0f);
        QByteArray open;
        int fd = -1;
        for (size_t i = 0; i < plan.size(); ++i) {
            // Reopens only when the path changes, so consecutive records of one file share a
            // descriptor. Both variables start afresh in each iteration, so the opens are timed
            // too.
            if (plan[i].first != open) {
                if (fd >= 0)
                    ::close(fd);
                open = plan[i].first;
                fd = ::open(open.constData(), O_RDONLY);
            }
            // A short or failed read ends the page early, and the points not reached stay at zero.
            if (::pread(fd, record.data(), size, off_t(plan[i].second)) != ssize_t(size))
                break;
            // Record 7 goes to point 7 / 5 = 1 as its third record, n = 7 % 5 + 1 = 3.
            float* p = &points[(i / 5) * 12];
            const unsigned n = unsigned(i % 5) + 1;
            for (int c = 0; c < 4; ++c) {
                float mean, min, max;
                std::memcpy(&mean, record.data() + meanAt + 4 * c, 4);
                std::memcpy(&min, record.data() + minAt + 4 * c, 4);
                std::memcpy(&max, record.data() + maxAt + 4 * c, 4);
                // The first record of a point resets the bounds to the far ends of the float
                // range. Starting from the vector's zeros, a minimum could never rise above 0.
                if (n == 1) {
                    p[3 * c + 1] = std::numeric_limits<float>::max();
                    p[3 * c + 2] = -std::numeric_limits<float>::max();
                }
                // Running mean without a separate sum. For 230.0, 230.1 and 230.2 it goes 230.0,
                // then 230.05, then (230.2 + 2 * 230.05) / 3 = 230.1. With n = 1 the old content
                // is multiplied by zero.
                p[3 * c] = (mean + float(n - 1) * p[3 * c]) / float(n);
                p[3 * c + 1] = std::min(p[3 * c + 1], min);
                p[3 * c + 2] = std::max(p[3 * c + 2], max);
            }
        }
        if (fd >= 0)
            ::close(fd);
        benchmark::DoNotOptimize(points.data());
    }
    state.counters["records"] = double(plan.size());
}
BENCHMARK(BM_TrendPageBaseline)->Unit(benchmark::kMillisecond);

// The reader's data walk of the campaign: descriptors whole, three reads per binary file.
static void BM_TrendDataWalk(benchmark::State& state)
{
    for (auto _ : state)
        extractBenchWalk();
    // Fetched after the timed walks, so the count describes what the last one read.
    NxCamp::NxCampaignTrend* campaign = extractBenchCampaign();
    state.counters["data_files"] =
        campaign ? campaign->getTrdFileDescList(NxConf::AGGREGATION_200MS)->size() : 0;
}
BENCHMARK(BM_TrendDataWalk)->Unit(benchmark::kMillisecond);

static void BM_TrendDataWalkBaseline(benchmark::State& state)
{
    NxCamp::NxCampaignTrend* campaign = extractBenchCampaign();
    if (campaign == nullptr) {
        state.SkipWithError("no campaign read back");
        return;
    }
    // Reads are stored in groups of three for one path. The timed loop opens the path of the first
    // and uses it for all three, so anything added here must keep that grouping.
    struct Read {
        QByteArray path;
        unsigned long long offset;
        unsigned size;
    };
    std::vector<Read> reads;
    for (NxCamp::NxTrdFileDesc const& f : *campaign->getTrdFileDescList(NxConf::AGGREGATION_200MS)) {
        const QByteArray p = QFile::encodeName(f.path);
        reads.push_back({p, 0, 16});
        reads.push_back({p, 16, f.payloadSize});
        // Offset of the last record. The 1ULL makes the product 64 bits wide, so large files do
        // not overflow it.
        reads.push_back({p, 16 + (f.payloadCount - 1ULL) * f.payloadSize, f.payloadSize});
    }
    NxCamp::NxTreFileDesc const& e = campaign->treFileDesc();
    const QByteArray tre = QFile::encodeName(e.path);
    reads.push_back({tre, 0, 16});
    reads.push_back({tre, e.fileSize - 8, 8});
    reads.push_back({tre, 16, unsigned(e.fileSize - 24)});
    std::vector<char> buffer(1 << 16);
    for (auto _ : state) {
        for (size_t i = 0; i < reads.size(); i += 3) {
            const int fd = ::open(reads[i].path.constData(), O_RDONLY);
            for (size_t k = i; k < i + 3; ++k) {
                // The buffer only grows, so after the first iteration no more resizing is timed.
                buffer.resize(std::max<size_t>(buffer.size(), reads[k].size));
                benchmark::DoNotOptimize(::pread(fd, buffer.data(), reads[k].size, off_t(reads[k].offset)));
            }
            ::close(fd);
        }
    }
    state.counters["binary_files"] = double(reads.size() / 3);
}
BENCHMARK(BM_TrendDataWalkBaseline)->Unit(benchmark::kMillisecond);

namespace {

// The names a folder lists, "." and ".." left out.
std::vector<QByteArray> extractBenchList(QByteArray const& folder)
{
    std::vector<QByteArray> names;
    // A folder that cannot be opened gives an empty list. Names come bare and in no particular
    // order, so callers prefix the folder themselves.
    if (DIR* dir = ::opendir(folder.constData())) {
        while (struct dirent* entry = ::readdir(dir)) {
            if (std::strcmp(entry->d_name, ".") != 0 && std::strcmp(entry->d_name, "..") != 0)
                names.emplace_back(entry->d_name);
        }
        ::closedir(dir);
    }
    return names;
}

// Returns the bytes of a whole file, or an empty array if opening, sizing or fully reading it
// fails. Parsing an empty array then yields an empty JSON object.
QByteArray extractBenchReadWhole(QByteArray const& path)
{
    QByteArray bytes;
    const int fd = ::open(path.constData(), O_RDONLY);
    struct stat st {};
    if (fd >= 0 && ::fstat(fd, &st) == 0) {
        bytes.resize(int(st.st_size));
        if (::pread(fd, bytes.data(), size_t(st.st_size), 0) != ssize_t(st.st_size))
            bytes.clear();
    }
    if (fd >= 0)
        ::close(fd);
    return bytes;
}

} // namespace

// The same walk with the reader's whole work in one thread: the three folder levels listed, both
// descriptors read whole and parsed, the layout read, then the binary files' reads.
static void BM_TrendDataWalkBaselineSameWork(benchmark::State& state)
{
    const QByteArray kind = QFile::encodeName(l_g_extractBenchSd + tc_c_extractBenchKind);
    std::vector<char> buffer(1 << 16);
    int binaries = 0;
    for (auto _ : state) {
        // Reset in each iteration, so the counter reports the files of one walk and not their
        // total.
        binaries = 0;
        for (QByteArray const& c : extractBenchList(kind)) {
            const QByteArray campaign = kind + '/' + c;
            std::vector<QByteArray> leaves;
            for (QByteArray const& name : extractBenchList(campaign)) {
                const QByteArray path = campaign + '/' + name;
                // Entries are sorted by name alone. The suffix tests do not overlap, since a name
                // ending in .tred does not end in .tre, and a name with no dot is taken for a
                // subfolder.
                if (name.endsWith(".tred")) {
                    benchmark::DoNotOptimize(QJsonDocument::fromJson(extractBenchReadWhole(path)).object());
                } else if (name.endsWith(".tre") || name.endsWith(".trd")) {
                    const int fd = ::open(path.constData(), O_RDONLY);
                    struct stat st {};
                    ::fstat(fd, &st);
                    benchmark::DoNotOptimize(::pread(fd, buffer.data(), 16, 0));
                    // The footer is found from the end of the file, which is why the size is
                    // fetched first.
                    benchmark::DoNotOptimize(::pread(fd, buffer.data(), 8, st.st_size - 8));
                    benchmark::DoNotOptimize(::pread(fd, buffer.data(), size_t(st.st_size - 24), 16));
                    ::close(fd);
                    ++binaries;
                } else if (!name.contains('.')) {
                    leaves.push_back(path);
                }
            }
            for (QByteArray const& leaf : leaves) {
                // Data files are set aside until the folder is fully listed, so the layout is
                // parsed before any of them is read, whatever order the listing has.
                std::vector<QByteArray> data;
                for (QByteArray const& name : extractBenchList(leaf)) {
                    if (name.endsWith(".trdd")) {
                        const QJsonObject trdd =
                            QJsonDocument::fromJson(extractBenchReadWhole(leaf + '/' + name)).object();
                        NxTools::NxTrend::NxFrameTrend layout;
                        layout.read(trdd.value("Payload").toObject().value("Struct").toObject());
                        benchmark::DoNotOptimize(layout);
                    } else if (name.endsWith(".trd")) {
                        data.push_back(leaf + '/' + name);
                    }
                }
                for (QByteArray const& path : data) {
                    const int fd = ::open(path.constData(), O_RDONLY);
                    struct stat st {};
                    ::fstat(fd, &st);
                    // The record size comes from bytes 8 to 11 of the file header. It stays 0 if
                    // the header cannot be read in full, and the file is then skipped.
                    uint32_t record = 0;
                    if (::pread(fd, buffer.data(), 16, 0) == 16)
                        std::memcpy(&record, buffer.data() + 8, 4);
                    // Zero would divide by zero below, and a size above the buffer's would make
                    // the reads overrun it.
                    if (record > 0 && record <= buffer.size()) {
                        benchmark::DoNotOptimize(::pread(fd, buffer.data(), record, 16));
                        // The integer division drops the footer. A file of 324 bytes with records
                        // of 100 has 308 / 100 = 3 whole records, so the last starts at 16 + 300 -
                        // 100 = 216.
                        const off_t last = 16 + (st.st_size - 16) / record * record - record;
                        benchmark::DoNotOptimize(::pread(fd, buffer.data(), record, last));
                    }
                    ::close(fd);
                    ++binaries;
                }
            }
        }
    }
    state.counters["binary_files"] = binaries;
}
BENCHMARK(BM_TrendDataWalkBaselineSameWork)->Unit(benchmark::kMillisecond);

int main(int argc, char** argv)
{
    // Declared first, so it is destroyed last and the folder is removed only after everything
    // using it has gone. It sits in the working directory, whose file system is therefore the one
    // measured.
    QTemporaryDir root(QDir::currentPath() + "/bench_trendextract-XXXXXX");
    qputenv("NX_ROOT", root.path().toLocal8Bit());
    QCoreApplication app(argc, argv);
    l_g_extractBenchSd = root.path() + "/tmp/SD";
    QDir().mkpath(l_g_extractBenchSd);
    // Points the card's mount directory at the temporary folder, before anything is written or
    // read there.
    NxFileSystem::NxFileSystem::setMountDir(NxFileSystem::SD_CARD, l_g_extractBenchSd);
    Nx::NxLocatorMt<NxConf::NxConfiguration>::provide(std::make_unique<NxConf::NxConfiguration>());
    auto* thread = NxWriterReaderStorage::NxStorageManager::start();
    // The campaign has to be complete on disk before the reader's first walk.
    extractBenchRecord();
    l_g_extractBenchParser = std::make_unique<NxCamp::NxCampaignParser>(l_g_extractBenchSd);
    l_g_extractBenchRemover = std::make_unique<NxCamp::NxCampaignRemover>();
    l_g_extractBenchReader =
        std::make_unique<NxCamp::NxCampaignReaderTrend>(l_g_extractBenchParser.get(), l_g_extractBenchRemover.get());
    // An untimed first walk. The page benchmarks are registered ahead of the walk benchmark and
    // need a campaign already loaded.
    extractBenchWalk();

    benchmark::Initialize(&argc, argv);
    benchmark::RunSpecifiedBenchmarks();
    benchmark::Shutdown();

    // The reader goes first because it holds pointers to the other two. All three are released
    // here, while the application object and storage thread still exist, and not at static
    // destruction after main.
    l_g_extractBenchReader.reset();
    l_g_extractBenchRemover.reset();
    l_g_extractBenchParser.reset();
    NxWriterReaderStorage::NxStorageManager::stop(thread);
    // Dropped only after the thread has been stopped.
    Nx::NxLocator<NxWriterReaderStorage::NxStorageManager>::provide(nullptr);
    Nx::NxLocatorMt<NxConf::NxConfiguration>::provide(nullptr);
    return 0;
}
