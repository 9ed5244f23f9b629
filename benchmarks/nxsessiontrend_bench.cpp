// A week of 3 s trend records of a set-up recording Vrms, laid out, described and framed by
// the recording side's layout, descriptor writer and file header and footer records: the
// 1,008 aggregates of 600 s of V1, V2 and V3 through the trend session element, beside
// pread(2) of the same 4-byte fields (each datapoint's average, minimum and maximum, which
// the aggregate reads) with the same folding.
#include "Common/nxobjectserializer.h"
#include "Configuration/Sections/nxconftrend.h"
#include "Configuration/Trend/nxframetrend.h"
#include "FrameRaw/nxframetype.h"
#include "Monitor/Session/nxsessiontrendelement.h"
#include "Monitor/Tools/nxlogger.h"
#include "WriterReaderStorage/Writer/nxwriterjsonbinary.h"
#include "tools/Crc/nxcrc32.h"
#include "tools/JsonBinary/nxfooterbinaryfile.h"
#include "tools/JsonBinary/nxheaderbinaryfile.h"

#include <QCoreApplication>
#include <QDir>
#include <QFile>
#include <QJsonDocument>
#include <QJsonObject>
#include <QTemporaryDir>

#include <benchmark/benchmark.h>
#include <cmath>
#include <cstring>
#include <fcntl.h>
#include <memory>
#include <unistd.h>
#include <vector>

namespace {

// 604,800 s at 3 s a record gives 201,600 records, exactly 1,008 aggregates of 200. The three
// constants must keep that product, or the aggregates would no longer cover the records exactly.
constexpr unsigned tc_c_sessionTrendBenchRecords = 7 * 86400 / 3;
constexpr unsigned tc_c_sessionTrendBenchAggregates = 1008;
constexpr unsigned tc_c_sessionTrendBenchRatio = 200;
// Seconds written to the records' UTC field. It is a multiple of 600, so the 200 records of an
// aggregate end from 3 s to 600 s after a 600 s boundary.
constexpr unsigned tc_c_sessionTrendBenchStart = 1709632800u;

// The generated directory and what is needed to read it without the session element. files and
// counts run in parallel, one entry per data file; fields is indexed by channel, then by
// statistic. The directory is deleted from disk along with dir.
struct SessionTrendBenchLevel {
    std::unique_ptr<QTemporaryDir> dir;
    QString levelDir;
    QStringList files;
    std::vector<unsigned> counts;
    unsigned recordSize = 0;
    unsigned payloadOffset = 16;
    // Average, minimum and maximum of L1, L2, L3 inside a record.
    int fields[3][3] = {};
};

// A name absent at any step yields an empty object and finally offset 0, so a wrong name gives no
// error here.
int sessionTrendBenchOffset(QJsonObject const& vrms, const char* stat, const char* channel)
{
    return vrms.value(QLatin1String(stat)).toObject().value(QLatin1String(channel)).toObject().value("Offset").toInt();
}

// The files are generated on the first call and shared by later ones. Both benchmarks call this
// ahead of their timing loop, so the generation is not measured.
SessionTrendBenchLevel const& sessionTrendBenchLevel()
{
    static SessionTrendBenchLevel level = [] {
        SessionTrendBenchLevel l;
        l.dir = std::make_unique<QTemporaryDir>();
        l.levelDir = l.dir->path() + "/3s/";
        QDir().mkpath(l.levelDir);

        NxConf::NxConfTrend trend;
        // Measures are switched off across the whole range first, so that the record layout is
        // left with Vrms as its only selected one.
        for (int g = NxConf::GT_Hz; g <= NxConf::GT_UBINX; ++g)
            trend.setSelectedMeas(NxConf::NxGlobalType(static_cast<NxConf::GlobalType>(g)), false);
        trend.setSelectedMeas(NxConf::NxGlobalType(NxConf::GT_Vrms), true);
        NxTools::NxTrend::NxFrameTrend layout;
        layout.init(&trend, NxFrameRaw::FRAME_7);
        l.recordSize = layout.m_sizeFrame;
        int utcAt = 0;
        layout.getOffset(NxConf::NxGlobalType(NxConf::GT_Utc), &utcAt, 1);

        // The same descriptor text is saved beside the data and parsed below for the field
        // offsets, so the values are written exactly where the descriptor says they are.
        NxWriterReaderStorage::NxWriterJsonBinary descriptor;
        descriptor.buildSerializer(&layout, l.recordSize);
        const QByteArray text(reinterpret_cast<char const*>(descriptor.container()->getData()),
                              int(descriptor.getSizeContainer()));
        QFile d(l.levelDir + "3s.trdd");
        d.open(QIODevice::WriteOnly);
        d.write(text);
        d.close();
        const QJsonObject vrms = QJsonDocument::fromJson(text)
                                     .object()
                                     .value("Payload")
                                     .toObject()
                                     .value("Struct")
                                     .toObject()
                                     .value("Vrms")
                                     .toObject();
        const char* channels[] = {"L1", "L2", "L3"};
        const char* stats[] = {"Vrms", "VrmsMin", "VrmsMax"};
        for (int c = 0; c < 3; ++c)
            for (int s = 0; s < 3; ++s)
                l.fields[c][s] = sessionTrendBenchOffset(vrms, stats[s], channels[c]);

        // Files as the writer plans them: 30 s, 1, 5, 15 and 60 minutes, then 50 MB each.
        std::vector<unsigned> plan{10, 20, 100, 300, 1200};
        // The five planned files hold 10 + 20 + 100 + 300 + 1,200 = 1,630 records; the other
        // 199,970 go into files sized by bytes.
        unsigned written = 0;
        for (unsigned k = 0; written < tc_c_sessionTrendBenchRecords; ++k) {
            const unsigned want = k < plan.size() ? plan[k] : 52428800u / l.recordSize;
            // Shortens the last file so that the total is exact; it also keeps the subtraction
            // from wrapping, since written never exceeds the record count.
            const unsigned n = std::min(want, tc_c_sessionTrendBenchRecords - written);
            // Zero-filled, so the bytes of a record that are not set below read as 0.
            QByteArray payload(int(n * l.recordSize), '\0');
            for (unsigned i = 0; i < n; ++i) {
                char* r = payload.data() + i * l.recordSize;
                // A record is stamped with its end: the first one gets the start plus 3 s. The
                // second word stays 0.
                const quint32 end[2] = {tc_c_sessionTrendBenchStart + 3 * (written + i + 1), 0};
                std::memcpy(r + utcAt, end, 8);
                for (int c = 0; c < 3; ++c)
                    for (int s = 0; s < 3; ++s) {
                        // Values differ by channel and statistic and repeat every 7 records.
                        // Record 8 of L2 has the average 230 + 1 + (8 % 7) * 0.25 = 231.25.
                        const float v = 230.0f + float(c) + float((written + i) % 7) * 0.25f + float(s);
                        std::memcpy(r + l.fields[c][s], &v, 4);
                    }
            }
            NxTools::NxBinaryFiles::NxHeaderBinaryFile header(QStringLiteral(".trd"));
            header.resetHeader();
            header.setPayloadSize(l.recordSize);
            header.setPayloadNumber(n);
            // Taken only after the size and count are set, because these bytes are both written to
            // the file and included in the CRC.
            const QByteArray head = header.toByteArray();
            using NxTools::NxCrc::NxCrc32;
            NxTools::NxBinaryFiles::NxFooterBinaryFile footer;
            footer.setPayloadNumber(n);
            // The payload's CRC is passed on as the starting value for the header's, so the
            // footer's single value covers both, payload first although the header comes first in
            // the file.
            footer.setCrc(NxCrc32::calculate(head.constData(), head.size(),
                                             NxCrc32::calculate(payload.constData(), payload.size(), 0)));
            // The number starts at 1 and is padded to four digits, giving 0001.trd, 0002.trd and
            // so on, so that sorting by name keeps the order of time.
            const QString path = l.levelDir + QStringLiteral("%1.trd").arg(k + 1, 4, 10, QLatin1Char('0'));
            QFile f(path);
            f.open(QIODevice::WriteOnly);
            f.write(head + payload + footer.toByteArray());
            f.close();
            l.files << path;
            l.counts.push_back(n);
            l.payloadOffset = header.getPayloadOffset();
            written += n;
        }
        return l;
    }();
    return level;
}

// One pass asks the element for 3 channels times 1,008 aggregates. Loading the directory happens
// before the loop and is not timed.
void BM_TrendAggregateWeek(benchmark::State& state)
{
    SessionTrendBenchLevel const& level = sessionTrendBenchLevel();
    NxMonit::NxSessionTrendElement element;
    // The count check makes sure that the whole week was found; a partial load would make the
    // timing meaningless.
    if (!element.LoadASubDirectory(level.levelDir) ||
        element.GetNumDatapoints(NxMonit::Taft3s) != int(tc_c_sessionTrendBenchRecords)) {
        state.SkipWithError("the level does not load");
        return;
    }
    NxMonit::TrendAggregationInfo info;
    info.level = NxMonit::Taft3s;
    info.ratio = tc_c_sessionTrendBenchRatio;
    double total = 0;
    for (auto _ : state) {
        for (unsigned c = 0; c < 3; ++c) {
            const NxMonit::ChanMeas cm(NxMonit::ChanIndexType(c), NxMonit::MeasVrms, 1);
            for (unsigned k = 0; k < tc_c_sessionTrendBenchAggregates; ++k) {
                // Reset for each call, so an answer left from the previous aggregate cannot pass
                // for this one.
                NxMonit::SampleAvailability a = NxMonit::SaNotAvailable;
                total += element.GetDatapointValueAtAggregation(info, k, cm, a);
                if (a != NxMonit::SaAvailable) {
                    state.SkipWithError("an aggregate is not available");
                    return;
                }
            }
        }
    }
    // Using the sum keeps the compiler from dropping the calls as unused.
    benchmark::DoNotOptimize(total);
    state.counters["aggregates"] = 3 * tc_c_sessionTrendBenchAggregates;
}

// The baseline: three 4-byte reads per record, folded by hand over the same week. The files are
// opened before the timing starts.
void BM_TrendAggregateWeekPread(benchmark::State& state)
{
    SessionTrendBenchLevel const& level = sessionTrendBenchLevel();
    std::vector<int> fds;
    for (QString const& f : level.files)
        fds.push_back(::open(QFile::encodeName(f).constData(), O_RDONLY));
    double total = 0;
    for (auto _ : state) {
        for (unsigned c = 0; c < 3; ++c) {
            // file and local walk through the records in order and restart for each channel. They
            // are not reset between aggregates, so aggregate k covers records 200k to 200k + 199.
            size_t file = 0;
            unsigned local = 0;
            for (unsigned k = 0; k < tc_c_sessionTrendBenchAggregates; ++k) {
                double squares = 0, lo = 1e300, hi = -1e300;
                for (unsigned i = 0; i < tc_c_sessionTrendBenchRatio; ++i, ++local) {
                    // An aggregate may span several files: the first takes 10 records from file 0,
                    // 20 from file 1, 100 from file 2 and 70 from file 3. Testing before the read
                    // rather than after it means file does not step past the last one when the
                    // week ends.
                    if (local == level.counts[file]) {
                        ++file;
                        local = 0;
                    }
                    // Widened to off_t before multiplying, so the position is not computed in
                    // unsigned.
                    const off_t at = off_t(level.payloadOffset) + off_t(local) * level.recordSize;
                    float v[3];
                    for (int s = 0; s < 3; ++s)
                        if (::pread(fds[file], &v[s], 4, at + level.fields[c][s]) != 4) {
                            state.SkipWithError("short read");
                            return;
                        }
                    // Averages are combined as a root mean square, which is why squares are
                    // summed, while minimum and maximum keep the extremes of their own fields.
                    squares += double(v[0]) * v[0];
                    lo = std::min(lo, double(v[1]));
                    hi = std::max(hi, double(v[2]));
                }
                // The zero factors leave the total unchanged while still making use of lo and hi.
                total += std::sqrt(squares / tc_c_sessionTrendBenchRatio) + lo * 0 + hi * 0;
            }
        }
    }
    for (int fd : fds)
        ::close(fd);
    benchmark::DoNotOptimize(total);
    state.counters["aggregates"] = 3 * tc_c_sessionTrendBenchAggregates;
}

} // namespace

BENCHMARK(BM_TrendAggregateWeek)->Unit(benchmark::kMillisecond);
BENCHMARK(BM_TrendAggregateWeekPread)->Unit(benchmark::kMillisecond);

int main(int argc, char** argv)
{
    QCoreApplication app(argc, argv);
    benchmark::Initialize(&argc, argv);
    benchmark::RunSpecifiedBenchmarks();
    sessionTrendBenchLevel();
    benchmark::Shutdown();
    return 0;
}
