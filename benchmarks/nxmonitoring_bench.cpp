// Judging a recorded monitoring campaign: a week of 10-minute trend datapoints (Vrms, Hz,
// Plt), and a day of 10-second ones judged at 10 minutes, laid out by the storage's descriptor writer with the binary file header and footer,
// judged by NxSessionMonitoring::LoadFromDir per iteration against Hz, Vrms and Plt
// conditions (7 rows), beside read(2) of the same 4-byte values at the same offsets with the
// same limits, share and 95 % sort.
#include "Campaign/Monitor/nxcampaignmonitor.h"
#include "Common/nxlocator.h"
#include "Common/nxobjectserializer.h"
#include "Configuration/Sections/nxconfprogmonitor.h"
#include "Configuration/Sections/nxconfprogtrend.h"
#include "Configuration/Serializers/nxconfmonitorserializer.h"
#include "Configuration/Serializers/nxconftrendserializer.h"
#include "Configuration/Serializers/nxconfuserprofilserializer.h"
#include "Configuration/nxconfiguration.h"
#include "ConfigurationEnums/nxaggregationperiod.h"
#include "Monitor/Results/nxmonitoringresult.h"
#include "Monitor/Results/nxmonitoringresults.h"
#include "Monitor/Session/nxsessionmonitoring.h"
#include "Monitor/nxmonitor.h"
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

#include <algorithm>
#include <benchmark/benchmark.h>
#include <cmath>
#include <cstring>
#include <fcntl.h>
#include <memory>
#include <unistd.h>
#include <vector>

namespace {

constexpr unsigned tc_c_monitoringBenchPoints = 1008;
// A day at 10 s: 8640 datapoints, 144 aggregates of 60 each.
constexpr unsigned tc_c_monitoringBenchDayPoints = 8640;
constexpr unsigned tc_c_monitoringBenchRecord = 128;
constexpr unsigned tc_c_monitoringBenchT0 = 1709510400u;

class MonitoringBenchLayout : public NxSerializer::NxObjectSerializer {
public:
    explicit MonitoringBenchLayout(QJsonObject fields) : m_fields(std::move(fields)) {}
    int read(QJsonObject const&) override { return 5; }
    void write(QJsonObject& json) const override
    {
        for (auto it = m_fields.begin(); it != m_fields.end(); ++it)
            json.insert(it.key(), it.value());
    }

private:
    QJsonObject m_fields;
};

QJsonObject monitoringBenchNode(QJsonValue const& v)
{
    return QJsonObject{{"Value", v}};
}
QJsonObject monitoringBenchOffset(int at)
{
    return QJsonObject{{"Format", "float"}, {"Offset", at}};
}
QJsonObject monitoringBenchChannels(int at)
{
    return QJsonObject{{"L1", monitoringBenchOffset(at)},
                       {"L2", monitoringBenchOffset(at + 4)},
                       {"L3", monitoringBenchOffset(at + 8)},
                       {"N", monitoringBenchOffset(at + 12)}};
}

void monitoringBenchWrite(QString const& path, QByteArray const& bytes)
{
    QDir().mkpath(QFileInfo(path).path());
    QFile f(path);
    f.open(QIODevice::WriteOnly);
    f.write(bytes);
}
void monitoringBenchJson(QString const& path, QJsonObject const& json)
{
    monitoringBenchWrite(path, QJsonDocument(json).toJson());
}

// Value of channel c (0..2 Vrms, 3 Hz, 4..6 Plt) at datapoint i.
float monitoringBenchValue(unsigned c, unsigned i)
{
    if (c < 3)
        return (c == 0 && i >= 200 && i < 260) ? 260.0f : 230.0f + float(i % 7) * 0.5f;
    if (c == 3)
        return (i % 336 == 100) ? 50.6f : 50.0f;
    return (c == 6 && i >= 600 && i < 700) ? 1.2f : 0.5f;
}
// Byte offset of channel c inside a datapoint.
int monitoringBenchAt(unsigned c)
{
    return c < 3 ? 16 + 4 * int(c) : c == 3 ? 64 : 68 + 4 * int(c - 4);
}

struct MonitoringBenchCampaign {
    std::unique_ptr<QTemporaryDir> dir;
    QString session;
    QString data;
    qint64 payloadOffset = 0;
};

MonitoringBenchCampaign makeMonitoringBenchCampaign(unsigned periodSeconds, unsigned count)
{
    {
        MonitoringBenchCampaign m;
        m.dir = std::make_unique<QTemporaryDir>();
        m.session = m.dir->path() + "/SD/6103/Monitoring/W/";
        monitoringBenchWrite(m.session + "MONIT01.icp", "");
        QJsonObject ssi;
        NxConf::NxConfSsiSerializer().write(ssi);
        monitoringBenchJson(m.session + "MONIT01.ssi", ssi);
        QJsonObject profile;
        NxConf::NxConfMonitorSerializer().write(profile);
        auto relative = [](const char* type, int below, int above, int coverage) {
            return QJsonObject{{"SlowVariationType", monitoringBenchNode(type)},
                               {"PercentOfNominal", monitoringBenchNode(true)},
                               {"PerMilBelowNominal", monitoringBenchNode(below)},
                               {"PerMilAboveNominal", monitoringBenchNode(above)},
                               {"PerMilOfAggPeriods", monitoringBenchNode(coverage)}};
        };
        QJsonObject slow;
        slow.insert("SlowVariationNum1", relative("Hz", 10, 10, 995));
        slow.insert("SlowVariationNum2", relative("Vrms", 100, 100, 950));
        slow.insert("SlowVariationNum3", QJsonObject{{"SlowVariationType", monitoringBenchNode("Plt")},
                                                     {"HighLimit", monitoringBenchNode(1)},
                                                     {"PerMilOfAggPeriods", monitoringBenchNode(950)}});
        for (int i = 4; i <= 57; ++i)
            slow.insert(QStringLiteral("SlowVariationNum%1").arg(i),
                        QJsonObject{{"SlowVariationType", monitoringBenchNode("-")}});
        profile.insert("MonitorExtraParameters", QJsonObject{{"SlowVariationsConfiguration", slow}});
        monitoringBenchJson(m.session + "MONIT01.msup", profile);
        NxConf::NxConfProgMonitor state;
        state.setName(QStringLiteral("MONIT01"));
        state.setStart(Nx::NxAdvancedTimeSpec(Nx::NxTimeSpec(tc_c_monitoringBenchT0, 0), 0));
        QJsonObject json;
        state.write(json);
        monitoringBenchJson(m.session + "MONIT01_start.mss", json);

        const QString trend = m.session + "Trend/A/";
        monitoringBenchWrite(trend + "TREND01.icp", "");
        monitoringBenchJson(trend + "TREND01.ssi", ssi);
        QJsonObject trup;
        NxConf::NxConfTrendSerializer().write(trup);
        monitoringBenchJson(trend + "TREND01.trup", trup);
        NxConf::NxConfProgTrend trendState;
        trendState.setName(QStringLiteral("TREND01"));
        trendState.setAggregationPeriod(NxConf::AGGREGATION_1S);
        trendState.setStart(Nx::NxAdvancedTimeSpec(Nx::NxTimeSpec(tc_c_monitoringBenchT0, 0), 0));
        QJsonObject ts;
        trendState.write(ts);
        QJsonObject period = ts.value("IntegrationPeriod").toObject();
        period.insert("Value", QStringLiteral("%1s").arg(periodSeconds));
        ts.insert("IntegrationPeriod", period);
        monitoringBenchJson(trend + "TREND01_start.trs", ts);

        const MonitoringBenchLayout layout(QJsonObject{
            {"Utc", QJsonObject{{"Utc", QJsonObject{{"Format", "timespec32"}, {"Name", "Utc"}, {"Offset", 0}}},
                                {"UtcEnd", QJsonObject{{"Format", "timespec32"}, {"Name", "UtcEnd"}, {"Offset", 8}}}}},
            {"Vrms", QJsonObject{{"Vrms", monitoringBenchChannels(16)},
                                 {"VrmsMin", monitoringBenchChannels(32)},
                                 {"VrmsMax", monitoringBenchChannels(48)}}},
            {"Hz", monitoringBenchOffset(64)},
            {"Plt", monitoringBenchChannels(68)},
        });
        NxWriterReaderStorage::NxWriterJsonBinary descriptor;
        descriptor.buildSerializer(&layout, tc_c_monitoringBenchRecord);
        const QString level = QStringLiteral("%1s").arg(periodSeconds);
        monitoringBenchWrite(trend + level + "/" + level + ".trdd",
                             QByteArray(reinterpret_cast<char const*>(descriptor.container()->getData()),
                                        int(descriptor.getSizeContainer())));
        QByteArray payload;
        payload.reserve(int(count * tc_c_monitoringBenchRecord));
        for (unsigned i = 0; i < count; ++i) {
            char r[tc_c_monitoringBenchRecord] = {};
            const quint32 times[2] = {tc_c_monitoringBenchT0 + periodSeconds * i,
                                      tc_c_monitoringBenchT0 + periodSeconds * (i + 1)};
            std::memcpy(r, &times[0], 4);
            std::memcpy(r + 8, &times[1], 4);
            for (unsigned c = 0; c < 7; ++c) {
                const float v = monitoringBenchValue(c, i * periodSeconds / 600);
                std::memcpy(r + monitoringBenchAt(c), &v, 4);
            }
            // The Vrms minimum and maximum blocks follow the averages.
            std::memcpy(r + 32, r + 16, 12);
            std::memcpy(r + 48, r + 16, 12);
            payload.append(r, int(sizeof r));
        }
        NxTools::NxBinaryFiles::NxHeaderBinaryFile header(QStringLiteral(".trd"));
        header.resetHeader();
        header.setPayloadSize(tc_c_monitoringBenchRecord);
        header.setPayloadNumber(count);
        const QByteArray head = header.toByteArray();
        using NxTools::NxCrc::NxCrc32;
        NxTools::NxBinaryFiles::NxFooterBinaryFile footer;
        footer.setPayloadNumber(count);
        footer.setCrc(NxCrc32::calculate(head.constData(), head.size(),
                                         NxCrc32::calculate(payload.constData(), payload.size(), 0)));
        m.data = trend + level + "/0001.trd";
        monitoringBenchWrite(m.data, head + payload + footer.toByteArray());
        m.payloadOffset = head.size();
        return m;
    }
}

MonitoringBenchCampaign const& monitoringBenchCampaign()
{
    static MonitoringBenchCampaign campaign = makeMonitoringBenchCampaign(600, tc_c_monitoringBenchPoints);
    return campaign;
}

MonitoringBenchCampaign const& monitoringBenchDay()
{
    static MonitoringBenchCampaign campaign = makeMonitoringBenchCampaign(10, tc_c_monitoringBenchDayPoints);
    return campaign;
}

void monitoringBenchJudge(benchmark::State& state, MonitoringBenchCampaign const& c, unsigned points)
{
    unsigned failed = 0;
    for (auto _ : state) {
        NxMonit::NxSessionMonitoring s;
        if (!s.LoadFromDir(c.session) || s.GetResults().GetNumExceedanceResultRows(NxMonit::MeasurementType(0)) != 7) {
            state.SkipWithError("the campaign is not judged");
            return;
        }
        for (unsigned i = 0; i < 7; ++i)
            failed += s.GetResults().GetExceedanceResultConst(0, i)->passed ? 0 : 1;
    }
    benchmark::DoNotOptimize(failed);
    state.counters["points/s"] = benchmark::Counter(double(7 * points), benchmark::Counter::kIsIterationInvariantRate);
}

void BM_MonitoringJudgeWeek(benchmark::State& state)
{
    monitoringBenchJudge(state, monitoringBenchCampaign(), tc_c_monitoringBenchPoints);
}

void BM_MonitoringJudgeDay10s(benchmark::State& state)
{
    monitoringBenchJudge(state, monitoringBenchDay(), tc_c_monitoringBenchDayPoints);
}

// The same values read one by one, judged against the same limits, sorted for the 95 %.
void monitoringBenchRead(benchmark::State& state, MonitoringBenchCampaign const& c, unsigned points,
                         unsigned ratio)
{
    const int fd = ::open(QFile::encodeName(c.data).constData(), O_RDONLY);
    const double limits[7][2] = {{207, 253}, {207, 253}, {207, 253}, {49.5, 50.5}, {-1e300, 1}, {-1e300, 1}, {-1e300, 1}};
    const unsigned coverage[7] = {950, 950, 950, 995, 950, 950, 950};
    unsigned failed = 0;
    const unsigned aggregates = points / ratio;
    std::vector<double> values(aggregates);
    for (auto _ : state) {
        for (unsigned ch = 0; ch < 7; ++ch) {
            unsigned inside = 0;
            for (unsigned k = 0; k < aggregates; ++k) {
                // The aggregate: the mean square (RMS) of its datapoints, as Vrms aggregates.
                double squares = 0;
                for (unsigned j = 0; j < ratio; ++j) {
                    float v = 0;
                    const off_t at = c.payloadOffset + off_t(k * ratio + j) * tc_c_monitoringBenchRecord;
                    if (::lseek(fd, at + monitoringBenchAt(ch), SEEK_SET) < 0 || ::read(fd, &v, 4) != 4) {
                        state.SkipWithError("short read");
                        return;
                    }
                    squares += double(v) * v;
                }
                const double a = std::sqrt(squares / ratio);
                values[k] = a;
                inside += (a >= limits[ch][0] && a <= limits[ch][1]) ? 1 : 0;
            }
            std::sort(values.begin(), values.end());
            benchmark::DoNotOptimize(values[size_t(std::floor(aggregates * 0.95))]);
            failed += inside * 1000.0 / aggregates >= coverage[ch] ? 0 : 1;
        }
    }
    ::close(fd);
    benchmark::DoNotOptimize(failed);
    state.counters["points/s"] = benchmark::Counter(double(7 * points), benchmark::Counter::kIsIterationInvariantRate);
}

void BM_MonitoringJudgeWeekRead(benchmark::State& state)
{
    monitoringBenchRead(state, monitoringBenchCampaign(), tc_c_monitoringBenchPoints, 1);
}

void BM_MonitoringJudgeDay10sRead(benchmark::State& state)
{
    monitoringBenchRead(state, monitoringBenchDay(), tc_c_monitoringBenchDayPoints, 60);
}

// The whole opening sequence on the week: judging, then filling the divisions, their issues,
// highlights and settings; beside BM_MonitoringJudgeWeek it prices the fill.
void BM_MonitoringOpenWeek(benchmark::State& state)
{
    MonitoringBenchCampaign const& c = monitoringBenchCampaign();
    NxMonit::NxMonitor monitor;
    NxCamp::NxCampaignMonitor campaign;
    for (auto _ : state) {
        NxMonit::NxSessionMonitoring s;
        monitor.setCurrentCampaign(&campaign);
        if (!s.LoadFromDir(c.session)) {
            state.SkipWithError("the campaign is not judged");
            return;
        }
        monitor.fillMonitorDivisions(&s);
        monitor.setAllSettings(s.getAllSettings());
        s.clear();
    }
    benchmark::DoNotOptimize(monitor.getGlobalStatus());
}

} // namespace

BENCHMARK(BM_MonitoringJudgeWeek)->Unit(benchmark::kMillisecond);
BENCHMARK(BM_MonitoringOpenWeek)->Unit(benchmark::kMillisecond);
BENCHMARK(BM_MonitoringJudgeWeekRead)->Unit(benchmark::kMillisecond);
BENCHMARK(BM_MonitoringJudgeDay10s)->Unit(benchmark::kMillisecond);
BENCHMARK(BM_MonitoringJudgeDay10sRead)->Unit(benchmark::kMillisecond);

int main(int argc, char** argv)
{
    QCoreApplication app(argc, argv);
    // The identity document's writer reads the instrument's settings.
    Nx::NxLocatorMt<NxConf::NxConfiguration>::provide(std::make_unique<NxConf::NxConfiguration>());
    benchmark::Initialize(&argc, argv);
    benchmark::RunSpecifiedBenchmarks();
    benchmark::Shutdown();
    return 0;
}
