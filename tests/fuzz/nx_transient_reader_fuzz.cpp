// Feeds arbitrary transient and surge campaign files to the transient reader and the capture
// extractor, through the storage thread as on the instrument. The input is up to nine parts,
// each a 32-bit little-endian length then its bytes: ".ctcd", the capture file ".ctc" of
// capture 1, "_L123.ctwd", its "L1.ctw", ".stcd", the capture file ".stc" of capture 2,
// ".stwd", its ".stw", and the configuration ".tsup" (an empty part: the one the recording
// writes in a five-wire system). The campaign walks, the capture-file extraction and the
// curves of both captures are run; a walk or an extraction that never ends is reported.
#include "Campaign/Transient/nxcampaignextractortransient.h"
#include "Campaign/Transient/nxcampaignreadertransient.h"
#include "Campaign/Transient/nxcampaigntransient.h"
#include "Campaign/nxcampaignparser.h"
#include "Campaign/nxcampaignremover.h"
#include "Common/nxadvancedtimestamp.h"
#include "Common/nxlocator.h"
#include "Configuration/Sections/nxconfprogtransient.h"
#include "Configuration/Serializers/nxconftransientserializer.h"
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
QByteArray g_stop;
QByteArray g_tsup;
const QString tc_c_fuzzTransient = QStringLiteral("/6103/Transient/2023-11-05_12h00m00+00h00/");

void fuzzWrite(QString const& relative, QByteArray const& bytes)
{
    const QString path = g_card->path() + relative;
    QDir().mkpath(path.section('/', 0, -2));
    QFile f(path);
    if (f.open(QIODevice::WriteOnly | QIODevice::Truncate))
        f.write(bytes);
}

// Runs the event loop until done; an end that never comes is a fault.
void fuzzWait(std::function<bool()> const& done)
{
    QElapsedTimer timer;
    timer.start();
    while (!done()) {
        if (timer.elapsed() > 10000) {
            std::fprintf(stderr, "a transient walk or extraction never ended\n");
            std::abort();
        }
        QCoreApplication::processEvents(QEventLoop::AllEvents, 5);
    }
}

void fuzzWalk(NxCamp::NxCampaignReader& reader, QString const& path, unsigned char depth, bool flush, bool data)
{
    bool ended = false;
    bool failed = false;
    QMetaObject::Connection a =
        QObject::connect(&reader, &NxCamp::NxCampaignReader::newDataStatus, [&](bool s) { ended = ended || s; });
    QMetaObject::Connection b =
        QObject::connect(&reader, &NxCamp::NxCampaignReader::parsingError, [&] { failed = true; });
    if (reader.startParsing(path, depth, flush, true, data))
        fuzzWait([&] { return (ended || failed) && !reader.isParsing(); });
    QObject::disconnect(a);
    QObject::disconnect(b);
}

void fuzzExtract(NxCamp::NxCampaignExtractorTransient& extractor, NxCamp::NxCampaignTransient* campaign, int index)
{
    bool ended = false;
    QMetaObject::Connection a =
        QObject::connect(&extractor, &NxCamp::NxCampaignExtractor::newDataStatus, [&] { ended = true; });
    QMetaObject::Connection b =
        QObject::connect(&extractor, &NxCamp::NxCampaignExtractor::extractionError, [&] { ended = true; });
    extractor.status(true);
    if (extractor.getTransientData(campaign, index))
        fuzzWait([&] { return ended; });
    QObject::disconnect(a);
    QObject::disconnect(b);
    // Every array handed out is read whole, as the curve view does.
    volatile long long sum = 0;
    for (int c = 0; c < NxContainer::CHANNEL_COUNT; ++c) {
        NxCamp::NxTransientChannelData const& d = extractor.extractedTransientData()[c];
        for (int i = 0; i < d.rawSamples.count(); ++i)
            sum = sum + d.rawSamples[i] + d.rawMin[i] + d.rawMax[i];
        for (int i = 0; i < d.utc.count(); ++i)
            sum = sum + d.utc[i].seconds + d.utcStep[i].nanoseconds + (d.scaleSamples[i] > 0 ? 1 : 0);
        sum = sum + d.zeroCrossing[0] + d.firstSample[0];
    }
    for (int e = 0; e < NxCamp::NxCampaignExtractorTransient::SURGE_CHANNELS; ++e)
        for (short s : extractor.extractedTransientDataSurge()[e].samples)
            sum = sum + s;
}

} // namespace

extern "C" int LLVMFuzzerInitialize(int* argc, char*** argv)
{
    static QCoreApplication application(*argc, *argv);
    g_card = new QTemporaryDir();
    NxFileSystem::NxFileSystem::setMountDir(NxFileSystem::SD_CARD, g_card->path());
    Nx::NxLocatorMt<NxConf::NxConfiguration>::provide(std::make_unique<NxConf::NxConfiguration>());
    {
        auto c = Nx::NxLocatorMt<NxConf::NxConfiguration>::get();
        c->hookUp(false)->setDistributionSystem(NxConf::NxDistributionSystem(NxConf::DISTRIBUTION_3P_5W));
    }
    QJsonObject tsup;
    NxConf::NxConfTransientSerializer().write(tsup);
    g_tsup = QJsonDocument(tsup).toJson();
    NxConf::NxConfProgTransient programme(nullptr);
    programme.setName(QStringLiteral("SURGE01"));
    programme.setStart(Nx::NxAdvancedTimeSpec(Nx::NxTimeSpec(1699185600u, 0u)));
    programme.setStop(Nx::NxAdvancedTimeSpec(Nx::NxTimeSpec(1699189200u, 0u)));
    QJsonObject state;
    programme.write(state);
    g_stop = QJsonDocument(state).toJson();
    NxWriterReaderStorage::NxStorageManager::start();
    return 0;
}

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size)
{
    QByteArray parts[9];
    size_t at = 0;
    for (QByteArray& part : parts) {
        if (at + 4 > size)
            break;
        const size_t declared =
            size_t(data[at]) | size_t(data[at + 1]) << 8 | size_t(data[at + 2]) << 16 | size_t(data[at + 3]) << 24;
        const size_t length = std::min<size_t>(declared, size - at - 4);
        part = QByteArray(reinterpret_cast<const char*>(data + at + 4), int(length));
        at += 4 + length;
    }
    QDir(g_card->path() + "/6103").removeRecursively();
    const QString c = tc_c_fuzzTransient;
    fuzzWrite(c + "SURGE01_stop.tss", g_stop);
    fuzzWrite(c + "SURGE01.tsup", parts[8].isEmpty() ? g_tsup : parts[8]);
    fuzzWrite(c + "SURGE01.ctcd", parts[0]);
    fuzzWrite(c + "0001/Measurements.ctc", parts[1]);
    fuzzWrite(c + "SURGE01_L123.ctwd", parts[2]);
    fuzzWrite(c + "SURGE01_LN.ctwd", parts[2]);
    fuzzWrite(c + "0001/L1.ctw", parts[3]);
    fuzzWrite(c + "0001/N.ctw", parts[3]);
    fuzzWrite(c + "SURGE01.stcd", parts[4]);
    fuzzWrite(c + "0002/0002.stc", parts[5]);
    fuzzWrite(c + "SURGE01.stwd", parts[6]);
    fuzzWrite(c + "0002/0002.stw", parts[7]);

    NxCamp::NxCampaignParser parser(g_card->path());
    NxCamp::NxCampaignRemover remover;
    NxCamp::NxCampaignReaderTransient reader(&parser, &remover);
    fuzzWalk(reader, QStringLiteral("/6103/Transient"), 2, true, false);
    auto* campaign = qobject_cast<NxCamp::NxCampaignTransient*>(reader.getCampaign(0));
    if (campaign != nullptr) {
        fuzzWalk(reader, campaign->directory(), 2, false, true);
        NxCamp::NxCampaignExtractorTransient extractor;
        fuzzExtract(extractor, campaign, -1);
        const int captures = campaign->getTransientCampaignParams().captures.size();
        for (int i = 0; i < captures && i < 2; ++i) {
            campaign->setReadCurvesFiles(true);
            campaign->setChoosedIndexCapture(i);
            fuzzWalk(reader, campaign->captureDirPathFromIndex(i), 1, false, true);
            fuzzExtract(extractor, campaign, i);
        }
    }
    QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
    return 0;
}
