// Feeds arbitrary trend and monitoring campaign files to the campaign readers and the trend
// page extractor, their parsing driven directly (nxfuzzcampaigndriver.h): no storage thread,
// each read served from the input as the storage thread would serve it. The input is up to
// five parts, each a 16-bit little-endian length then its bytes: a period folder's ".trdd", a
// data file ".trd", the extremes descriptor ".tred", the extremes file ".tre" and a
// monitoring "_stop.mss".
#include "Campaign/Monitor/nxcampaignmonitor.h"
#include "Campaign/Monitor/nxcampaignreadermonitor.h"
#include "Campaign/Trend/nxcampaignextractortrend.h"
#include "Campaign/Trend/nxcampaignreadertrend.h"
#include "Campaign/Trend/nxcampaigntrend.h"
#include "Common/nxadvancedtimestamp.h"
#include "Common/nxlocator.h"
#include "Configuration/Sections/nxconfprogtrend.h"
#include "Configuration/nxconfiguration.h"
#include "FileSystem/nxfilesystem.h"
#include "nxfuzzcampaigndriver.h"

#include <QCoreApplication>
#include <QJsonDocument>
#include <QTemporaryDir>

#include <cstddef>
#include <cstdint>

namespace {

QTemporaryDir* g_card = nullptr;
NxFuzz::CampaignDriver* g_driver = nullptr;
const QString tc_c_fuzzTrend = QStringLiteral("/6103/Trend/2023-11-05_12h00m00+00h00");
const QString tc_c_fuzzSession = QStringLiteral("/6103/Monitoring/2023-11-05_12h00m00+00h00");

// The readers and the extractor with their queues in reach of the driver.
class FuzzTrendReader : public NxCamp::NxCampaignReaderTrend {
public:
    using NxCampaignReaderTrend::NxCampaignReaderTrend;
    QVector<NxCamp::NxFileReader*> const& queue() const { return fileReaders(); }
};
class FuzzMonitorReader : public NxCamp::NxCampaignReaderMonitor {
public:
    using NxCampaignReaderMonitor::NxCampaignReaderMonitor;
    QVector<NxCamp::NxFileReader*> const& queue() const { return fileReaders(); }
};
class FuzzTrendExtractor : public NxCamp::NxCampaignExtractorTrend {
public:
    using NxCampaignExtractorTrend::NxCampaignExtractorTrend;
    QVector<NxCamp::NxFileReader*> const& queue() const { return fileReaders(); }
};

} // namespace

extern "C" int LLVMFuzzerInitialize(int* argc, char*** argv)
{
    static QCoreApplication application(*argc, *argv);
    g_card = NxFuzz::newCard();
    g_driver = new NxFuzz::CampaignDriver(g_card->path());
    NxFileSystem::NxFileSystem::setMountDir(NxFileSystem::SD_CARD, g_card->path());
    Nx::NxLocatorMt<NxConf::NxConfiguration>::provide(std::make_unique<NxConf::NxConfiguration>());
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
        // The input's own bytes, not a copy: they outlive the run.
        part = QByteArray::fromRawData(reinterpret_cast<const char*>(data + at + 2), int(length));
        at += 2 + length;
    }
    g_driver->begin();

    // A finished campaign recorded at one second, around what the input gives.
    static const QByteArray stopState = [] {
        NxConf::NxConfProgTrend programme(nullptr);
        programme.setName(QStringLiteral("TREND01"));
        programme.setAggregationPeriod(NxConf::AGGREGATION_1S);
        programme.setStart(Nx::NxAdvancedTimeSpec(Nx::NxTimeSpec(1699185600u, 0u)));
        programme.setStop(Nx::NxAdvancedTimeSpec(Nx::NxTimeSpec(1699189200u, 0u)));
        QJsonObject state;
        programme.write(state);
        return QJsonDocument(state).toJson();
    }();
    g_driver->put(tc_c_fuzzTrend + "/TREND01_stop.trs", stopState);
    g_driver->put(tc_c_fuzzTrend + "/1s/1s.trdd", parts[0]);
    g_driver->put(tc_c_fuzzTrend + "/1s/0001.trd", parts[1]);
    g_driver->put(tc_c_fuzzTrend + "/TREND01.tred", parts[2]);
    g_driver->put(tc_c_fuzzTrend + "/TREND01.tre", parts[3]);
    g_driver->put(tc_c_fuzzSession + "/MONIT01_stop.mss", parts[4]);
    g_driver->put(tc_c_fuzzSession + "/MONIT01.msup", parts[4]);

    {
        FuzzTrendReader trend(nullptr, nullptr);
        const QString campaignDir = g_card->path() + tc_c_fuzzTrend;
        // One walk for the state and the data files.
        g_driver->walk(trend, campaignDir, true, true);
        g_driver->readQueue(trend);
        if (auto* campaign = qobject_cast<NxCamp::NxCampaignTrend*>(trend.getCampaign(0))) {
            campaign->getAvailablePeriods();
            campaign->getPayloadCount(NxConf::AGGREGATION_1S);
            // One record a read, and several: the page must not depend on it.
            for (unsigned bound : {0u, NxCamp::NxCampaignExtractorTrend::BATCH_BYTES}) {
                FuzzTrendExtractor extractor(bound);
                const int measures = campaign->getMeasureCount();
                for (int m = 0; m < measures && m < 4; ++m) {
                    extractor.status(true);
                    const NxConf::AggregationPeriod period = m % 2 ? NxConf::AGGREGATION_3S : NxConf::AGGREGATION_1S;
                    if (extractor.getTrendData(campaign, *campaign->getMeasure(m), 1699185600ULL * 1000000000ULL, 8,
                                               period))
                        g_driver->extract(extractor);
                }
            }
        }
    }
    {
        FuzzMonitorReader monitor(nullptr, nullptr);
        g_driver->walk(monitor, g_card->path() + tc_c_fuzzSession, true, false);
        g_driver->readQueue(monitor);
    }
    g_driver->end();
    return 0;
}
