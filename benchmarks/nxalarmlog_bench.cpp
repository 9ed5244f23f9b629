// The record data of a long alarm campaign: an event log of 20,000 alarms written with the
// alarm recording's serializer on a temporary card, read back through the alarm campaign
// reader and the storage thread and put in the order the record data lists them, next to a
// plain QFile read, QJsonDocument::fromJson and the same key loop.
#include "Acquisition/Alarm/nxserializeralarm.h"
#include "Campaign/Alarm/nxalarmstruct.h"
#include "Campaign/Alarm/nxcampaignalarm.h"
#include "Campaign/Alarm/nxcampaignreaderalarm.h"
#include "Campaign/nxcampaignparser.h"
#include "Campaign/nxcampaignremover.h"
#include "Common/nxadvancedtimestamp.h"
#include "Common/nxlocator.h"
#include "Configuration/Sections/nxconfprogalarm.h"
#include "Configuration/nxconfiguration.h"
#include "FileSystem/nxfilesystem.h"
#include "WriterReaderStorage/Storage/nxstoragemanager.h"
#include "WriterReaderStorage/Storage/nxstoragemanagerthread.h"

#include <QCoreApplication>
#include <QDir>
#include <QEventLoop>
#include <QFile>
#include <QJsonDocument>
#include <QJsonObject>
#include <QList>
#include <QTemporaryDir>

#include <benchmark/benchmark.h>

#include <memory>

namespace {

// Five digits at most, which matches the zero-padded width of the keys, so the keys sort in the
// order of the alarm numbers.
constexpr int tc_c_alarmLogBenchCount = 20000;
constexpr unsigned tc_c_alarmLogBenchStart = 1709647630u;
// The folder name spells the start second above in UTC: 1709647630 is 2024-03-05 14:07:10. Change
// both together.
const QString tc_c_alarmLogBenchDir = QStringLiteral("/6103/Alarm/2024-03-05_14h07m10+00h00");

// Set in main before the benchmarks run, since a benchmark function receives nothing but its
// State.
QString l_g_alarmLogBenchCard;

// Turns one JSON record into an alarm for the reader. A non-zero result of the serializer's read
// means failure: the function then returns false and leaves the alarm as it was.
bool alarmLogBenchDecode(QJsonObject const& record, NxCamp::NxAlarmStruct* alarm)
{
    NxAcquisition::NxSerializerAlarm serializer;
    if (serializer.read(record) != 0)
        return false;
    NxAcquisition::NxAlarmTarget const a = serializer.alarm();
    alarm->fill(a.StartTime, a.EndTime, a.Channel, a.AlarmType, a.ExtremumValue, a.InequalityDirection,
                uint8_t(a.TypeOfEnding.value()), a.HarmonicOrder);
    return true;
}

QString alarmLogBenchKey(int n)
{
    // Pads to five decimal digits: 7 gives AlarmNum00007, 20000 gives AlarmNum20000. The writer
    // and the baseline both build their keys here, so they cannot drift apart.
    return QStringLiteral("AlarmNum%1").arg(n, 5, 10, QLatin1Char('0'));
}

// Fills the campaign folder with a state file and the log. Both QFile objects close when the
// function returns, so the data is flushed before main starts the storage manager.
void alarmLogBenchWrite(QString const& dir)
{
    QDir().mkpath(dir);
    NxConf::NxConfProgAlarm programme;
    programme.setName(QStringLiteral("BENCH"));
    programme.setStart(Nx::NxAdvancedTimeSpec(Nx::NxTimeSpec(tc_c_alarmLogBenchStart, 0)));
    QJsonObject state;
    programme.write(state);
    QFile s(dir + "/A_start.acs");
    s.open(QIODevice::WriteOnly);
    s.write(QJsonDocument(state).toJson(QJsonDocument::Compact));

    QJsonObject log;
    NxAcquisition::NxSerializerAlarm serializer;
    for (int n = 1; n <= tc_c_alarmLogBenchCount; ++n) {
        NxAcquisition::NxAlarmTarget a;
        a.AlarmType = NxConf::NxAlarmMeasurement(NxConf::ALARM_MEAS_VRMS);
        // Alarm n starts n seconds after the campaign, so no two alarms share a start time.
        a.StartTime = Nx::NxTimeSpec(tc_c_alarmLogBenchStart + unsigned(n), 0);
        a.EndTime = a.StartTime + 1500000000LL;
        a.ExtremumTime = a.StartTime;
        // The extremum runs through 250 to 259 and the channel through 1 to 3: alarm 13 gets 253
        // and channel 2.
        a.ExtremumValue = 250.0f + float(n % 10);
        a.Channel = NxConf::NxChannel(NxConf::Channel(1 + n % 3));
        a.InequalityDirection = NxConf::NxAlarmComparatorType(NxConf::ALARM_COMPARATOR_GREATER);
        serializer.setAlarm(a);
        // A new object for each alarm keeps fields of the previous record out, while the
        // serializer itself is reused.
        QJsonObject record;
        serializer.writeValue(record);
        log.insert(alarmLogBenchKey(n), record);
    }
    QFile f(dir + "/A.kx");
    f.open(QIODevice::WriteOnly);
    f.write(QJsonDocument(log).toJson(QJsonDocument::Compact));
}

// The record data's order for a log this long: each alarm in front of the previous ones.
QList<int> alarmLogBenchOrder(NxCamp::NxCampaignReaderAlarm& reader)
{
    // Prepending reverses the reader's order: indices 0, 1, 2 come out as 2, 1, 0. An alarm
    // without data is left out, which the caller notices by the shorter list.
    QList<int> order;
    const int count = reader.getCampaignDataCount(0);
    for (int i = 0; i < count; ++i)
        if (reader.getCampaignData(0, i) != nullptr)
            order.prepend(i);
    return order;
}

// Lists the campaign once outside the timing, then times only reading its alarms and ordering
// them.
void BM_AlarmLogRead(benchmark::State& state)
{
    NxCamp::NxCampaignReaderAlarm::installRecordDecoder(&alarmLogBenchDecode);
    NxCamp::NxCampaignParser parser(l_g_alarmLogBenchCard);
    NxCamp::NxCampaignRemover remover;
    NxCamp::NxCampaignReaderAlarm reader(&parser, &remover);
    // startParsing returns while the work is still going on, so this keeps handling the thread's
    // events until the reader reports that it has finished.
    const auto wait = [&reader] {
        while (reader.isParsing())
            QCoreApplication::processEvents(QEventLoop::WaitForMoreEvents, 50);
    };
    reader.startParsing(QStringLiteral("/6103/Alarm"), 2, true, true, false);
    wait();
    // The temporary card holds a single campaign folder, so any other count means that the listing
    // failed and index 0 must not be used.
    if (reader.getCampaignCount() != 1) {
        state.SkipWithError("campaign not listed");
        return;
    }
    const QString dir = reader.getCampaign(0)->directory();
    for (auto _ : state) {
        // Drops the alarms of an earlier pass, so that each iteration starts from an empty
        // campaign and the size check below judges this pass alone.
        reader.flushCampaignData(0);
        reader.startParsing(dir, 1, false, false, true);
        wait();
        QList<int> order = alarmLogBenchOrder(reader);
        if (order.size() != tc_c_alarmLogBenchCount) {
            state.SkipWithError("alarms missing");
            return;
        }
        benchmark::DoNotOptimize(order);
    }
    // Both benchmarks count alarms as items, so their items per second compare directly.
    state.SetItemsProcessed(state.iterations() * tc_c_alarmLogBenchCount);
}

void BM_AlarmLogBaseline(benchmark::State& state)
{
    const QString path = l_g_alarmLogBenchCard + tc_c_alarmLogBenchDir + "/A.kx";
    for (auto _ : state) {
        QFile f(path);
        f.open(QIODevice::ReadOnly);
        const QJsonObject log = QJsonDocument::fromJson(f.readAll()).object();
        int found = 0;
        // Has no upper limit: the first missing key ends it, here number 20001. A gap in the log
        // would end it early and show up in the count check.
        for (int n = 1;; ++n) {
            const auto it = log.constFind(alarmLogBenchKey(n));
            if (it == log.constEnd())
                break;
            if (it->isObject())
                ++found;
        }
        if (found != tc_c_alarmLogBenchCount) {
            state.SkipWithError("alarms missing");
            return;
        }
        benchmark::DoNotOptimize(found);
    }
    state.SetItemsProcessed(state.iterations() * tc_c_alarmLogBenchCount);
}

BENCHMARK(BM_AlarmLogRead)->Unit(benchmark::kMillisecond)->Iterations(1);
BENCHMARK(BM_AlarmLogBaseline)->Unit(benchmark::kMillisecond)->Iterations(1);

} // namespace

// The order matters: the application object comes before any event handling, the card is filled
// before the storage manager starts, and the manager stops before the temporary folder is removed
// at the end of main.
int main(int argc, char** argv)
{
    QCoreApplication app(argc, argv);
    QTemporaryDir card;
    l_g_alarmLogBenchCard = card.path();
    Nx::NxLocatorMt<NxConf::NxConfiguration>::provide(std::make_unique<NxConf::NxConfiguration>());
    // Places the SD card at the temporary folder, so the reader's paths such as /6103/Alarm lie
    // below it. The baseline prepends the folder itself.
    NxFileSystem::NxFileSystem::setMountDir(NxFileSystem::SD_CARD, l_g_alarmLogBenchCard);
    alarmLogBenchWrite(l_g_alarmLogBenchCard + tc_c_alarmLogBenchDir);
    auto* storage = NxWriterReaderStorage::NxStorageManager::start();
    benchmark::Initialize(&argc, argv);
    benchmark::RunSpecifiedBenchmarks();
    NxWriterReaderStorage::NxStorageManager::stop(storage);
    Nx::NxLocator<NxWriterReaderStorage::NxStorageManager>::provide(nullptr);
    Nx::NxLocatorMt<NxConf::NxConfiguration>::provide(nullptr);
    return 0;
}
