// Feeds arbitrary trend and monitoring campaign files to the campaign readers and the trend
// page extractor, through the storage thread as on the instrument. The input is up to five
// parts, each a 16-bit little-endian length then its bytes: a period folder's ".trdd", a
// data file ".trd", the extremes descriptor ".tred", the extremes file ".tre" and a
// monitoring "_stop.mss". A reader or an extraction that never ends is reported.
#include "Campaign/Monitor/nxcampaignmonitor.h"
#include "Campaign/Monitor/nxcampaignreadermonitor.h"
#include "Campaign/Trend/nxcampaignextractortrend.h"
#include "Campaign/Trend/nxcampaignreadertrend.h"
#include "Campaign/Trend/nxcampaigntrend.h"
#include "Campaign/nxcampaignparser.h"
#include "Campaign/nxcampaignremover.h"
#include "Common/nxadvancedtimestamp.h"
#include "Common/nxlocator.h"
#include "Configuration/Sections/nxconfprogtrend.h"
#include "Configuration/nxconfiguration.h"
#include "FileSystem/nxfilesystem.h"
#include "WriterReaderStorage/Storage/nxstoragemanager.h"

#include <QCoreApplication>
#include <QDir>
#include <QElapsedTimer>
#include <QFile>
#include <QJsonDocument>
#include <QTemporaryDir>

#include <cstddef>
#include <cstdint>
#include <cstdio>
#include <cstdlib>
#include <functional>

namespace {

QTemporaryDir* g_card = nullptr;
const QString tc_c_fuzzCampaign = QStringLiteral("/6103/Trend/2023-11-05_12h00m00+00h00/");
const QString tc_c_fuzzSession = QStringLiteral("/6103/Monitoring/2023-11-05_12h00m00+00h00/");

void fuzzWrite(QString const& relative, QByteArray const& bytes)
{
    const QString path = g_card->path() + relative;
    QDir().mkpath(path.section('/', 0, -2));
    QFile f(path);
    if (f.open(QIODevice::WriteOnly | QIODevice::Truncate))
        f.write(bytes);
}

// Runs the event loop until done; an end that never comes is a fault of the reader.
void fuzzWait(std::function<bool()> const& done)
{
    QElapsedTimer timer;
    timer.start();
    while (!done()) {
        if (timer.elapsed() > 10000) {
            std::fprintf(stderr, "a campaign reader never ended\n");
            std::abort();
        }
        QCoreApplication::processEvents(QEventLoop::AllEvents, 5);
    }
}

void fuzzScan(NxCamp::NxCampaignReader& reader, QString const& folder, bool data)
{
    bool ended = false;
    bool failed = false;
    QMetaObject::Connection a =
        QObject::connect(&reader, &NxCamp::NxCampaignReader::newDataStatus, [&](bool s) { ended = ended || s; });
    QMetaObject::Connection b =
        QObject::connect(&reader, &NxCamp::NxCampaignReader::parsingError, [&] { failed = true; });
    if (reader.startParsing(folder, 3, true, true, data))
        fuzzWait([&] { return (ended || failed) && !reader.isParsing(); });
    QObject::disconnect(a);
    QObject::disconnect(b);
}

} // namespace

extern "C" int LLVMFuzzerInitialize(int* argc, char*** argv)
{
    static QCoreApplication application(*argc, *argv);
    g_card = new QTemporaryDir();
    NxFileSystem::NxFileSystem::setMountDir(NxFileSystem::SD_CARD, g_card->path());
    Nx::NxLocatorMt<NxConf::NxConfiguration>::provide(std::make_unique<NxConf::NxConfiguration>());
    NxWriterReaderStorage::NxStorageManager::start();
    return 0;
}

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size)
{
    QByteArray parts[5];
    size_t at = 0;
    for (QByteArray& part : parts) {
        if (at + 2 > size)
            break;
        const size_t length = std::min<size_t>(size_t(data[at]) | size_t(data[at + 1]) << 8, size - at - 2);
        part = QByteArray(reinterpret_cast<const char*>(data + at + 2), int(length));
        at += 2 + length;
    }
    QDir(g_card->path() + "/6103").removeRecursively();

    // A finished campaign recorded at one second, around what the input gives.
    NxConf::NxConfProgTrend programme(nullptr);
    programme.setName(QStringLiteral("TREND01"));
    programme.setAggregationPeriod(NxConf::AGGREGATION_1S);
    programme.setStart(Nx::NxAdvancedTimeSpec(Nx::NxTimeSpec(1699185600u, 0u)));
    programme.setStop(Nx::NxAdvancedTimeSpec(Nx::NxTimeSpec(1699189200u, 0u)));
    QJsonObject state;
    programme.write(state);
    fuzzWrite(tc_c_fuzzCampaign + "TREND01_stop.trs", QJsonDocument(state).toJson());
    fuzzWrite(tc_c_fuzzCampaign + "1s/1s.trdd", parts[0]);
    fuzzWrite(tc_c_fuzzCampaign + "1s/0001.trd", parts[1]);
    fuzzWrite(tc_c_fuzzCampaign + "TREND01.tred", parts[2]);
    fuzzWrite(tc_c_fuzzCampaign + "TREND01.tre", parts[3]);
    fuzzWrite(tc_c_fuzzSession + "MONIT01_stop.mss", parts[4]);
    fuzzWrite(tc_c_fuzzSession + "MONIT01.msup", parts[4]);
    QDir().mkpath(g_card->path() + tc_c_fuzzSession + "Trend/2023-11-05_12h00m02+00h00");

    NxCamp::NxCampaignParser parser(g_card->path());
    NxCamp::NxCampaignRemover remover;
    NxCamp::NxCampaignReaderTrend trend(&parser, &remover);
    fuzzScan(trend, QStringLiteral("/6103/Trend"), true);
    if (auto* campaign = qobject_cast<NxCamp::NxCampaignTrend*>(trend.getCampaign(0))) {
        campaign->getAvailablePeriods();
        campaign->getPayloadCount(NxConf::AGGREGATION_1S);
        NxCamp::NxCampaignExtractorTrend extractor;
        bool ended = false;
        QObject::connect(&extractor, &NxCamp::NxCampaignExtractor::newDataStatus, [&] { ended = true; });
        QObject::connect(&extractor, &NxCamp::NxCampaignExtractor::extractionError, [&] { ended = true; });
        const int measures = campaign->getMeasureCount();
        for (int m = 0; m < measures && m < 4; ++m) {
            ended = false;
            extractor.status(true);
            const NxConf::AggregationPeriod period = m % 2 ? NxConf::AGGREGATION_3S : NxConf::AGGREGATION_1S;
            if (extractor.getTrendData(campaign, *campaign->getMeasure(m), 1699185600ULL * 1000000000ULL, 8, period) &&
                extractor.status(false) == NxCamp::NxCampaignExtractor::Extracting)
                fuzzWait([&] { return ended && extractor.status(false) != NxCamp::NxCampaignExtractor::Extracting; });
        }
    }
    NxCamp::NxCampaignReaderMonitor monitor(&parser, &remover);
    fuzzScan(monitor, QStringLiteral("/6103/Monitoring"), false);
    QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
    return 0;
}
