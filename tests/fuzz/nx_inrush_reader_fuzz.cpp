// Feeds arbitrary inrush campaign files to the inrush campaign reader and the capture
// extractor, through the storage thread as on the instrument. The input is up to five parts,
// each a 16-bit little-endian length then its bytes (a length of 0xFFFF takes the rest): the
// RMS descriptor ".icdd", the waveform descriptor ".icwd", the configuration ".isup", a
// capture's RMS file "RMS.icd" and its waveform file "L1.icw". The characteristics, then the
// whole RMS and waveform pages are extracted. A reader or an extraction that never ends is
// reported.
#include "Campaign/Inrush/nxcampaignextractorinrush.h"
#include "Campaign/Inrush/nxcampaigninrush.h"
#include "Campaign/Inrush/nxcampaignreaderinrush.h"
#include "Campaign/nxcampaignparser.h"
#include "Campaign/nxcampaignremover.h"
#include "Common/nxadvancedtimestamp.h"
#include "Common/nxlocator.h"
#include "Configuration/Sections/nxconfproginrush.h"
#include "Configuration/nxconfiguration.h"
#include "FileSystem/nxfilesystem.h"
#include "WriterReaderStorage/Storage/nxstoragemanager.h"

#include <QCoreApplication>
#include <QDir>
#include <QElapsedTimer>
#include <QFile>
#include <QJsonDocument>
#include <QTemporaryDir>

#include <algorithm>
#include <cstddef>
#include <cstdint>
#include <cstdio>
#include <cstdlib>
#include <functional>

namespace {

QTemporaryDir* g_inrushCard = nullptr;
const QString tc_c_fuzzInrushCampaign = QStringLiteral("/6103/Inrush/2024-03-05_14h07m10+00h00/");

void fuzzInrushWrite(QString const& relative, QByteArray const& bytes)
{
    const QString path = g_inrushCard->path() + relative;
    QDir().mkpath(path.section('/', 0, -2));
    QFile f(path);
    if (f.open(QIODevice::WriteOnly | QIODevice::Truncate))
        f.write(bytes);
}

void fuzzInrushWait(std::function<bool()> const& done)
{
    QElapsedTimer timer;
    timer.start();
    while (!done()) {
        if (timer.elapsed() > 10000) {
            std::fprintf(stderr, "an inrush reader or extraction never ended\n");
            std::abort();
        }
        QCoreApplication::processEvents(QEventLoop::AllEvents, 5);
    }
}

void fuzzInrushScan(NxCamp::NxCampaignReader& reader, QString const& folder, bool list)
{
    bool ended = false;
    bool failed = false;
    QMetaObject::Connection a =
        QObject::connect(&reader, &NxCamp::NxCampaignReader::newDataStatus, [&](bool s) { ended = ended || s; });
    QMetaObject::Connection b =
        QObject::connect(&reader, &NxCamp::NxCampaignReader::parsingError, [&] { failed = true; });
    if (reader.startParsing(folder, 2, list, list, !list))
        fuzzInrushWait([&] { return (ended || failed) && !reader.isParsing(); });
    QObject::disconnect(a);
    QObject::disconnect(b);
}

void fuzzInrushExtract(NxCamp::NxCampaignExtractorInrush& extractor, NxCamp::NxCampaignInrush* campaign,
                       NxCamp::NxInrushCurvesParams* params)
{
    bool ended = false;
    QMetaObject::Connection a =
        QObject::connect(&extractor, &NxCamp::NxCampaignExtractor::newDataStatus, [&] { ended = true; });
    QMetaObject::Connection b =
        QObject::connect(&extractor, &NxCamp::NxCampaignExtractor::extractionError, [&] { ended = true; });
    extractor.status(true);
    extractor.manageGetInrushData(campaign, params, 0);
    if (extractor.status(false) == NxCamp::NxCampaignExtractor::Extracting)
        fuzzInrushWait([&] { return ended && extractor.status(false) != NxCamp::NxCampaignExtractor::Extracting; });
    QObject::disconnect(a);
    QObject::disconnect(b);
}

// The page that shows the curve from its first sample, as the inrush screen builds it
// from the characteristics read.
void fuzzInrushPage(NxCamp::NxCampaignInrush* c, signed char type, NxCamp::NxInrushCurvesParams& p,
                    NxCamp::NxInrushPagePoint* table)
{
    const int per = c->valuesPerPayload(type);
    const int first = std::max(0, c->capturePayloadStart(0, type));
    const int from = std::max(0, int(c->captureFirstPretrigSampleInPayload(0, type)));
    const int count = std::max(1, c->captureDuration(0, type).sampleCount);
    int step = 1;
    while ((count + step - 1) / step > NxCamp::NxInrushCurvesParams::POINTS)
        step *= 2;
    const int points = std::min(NxCamp::NxInrushCurvesParams::POINTS, (count + step - 1) / step);
    for (int i = 0; i < points; ++i) {
        const long long s = from + static_cast<long long>(i) * step;
        table[i] = NxCamp::NxInrushPagePoint{int32_t(first + s / per), int32_t(s % per)};
    }
    table[points] = NxCamp::NxInrushPagePoint{NxCamp::NxInrushCurvesParams::END_OF_PAGE,
                                              NxCamp::NxInrushCurvesParams::END_OF_PAGE};
    p.firstPayload = p.currentPayload = first;
    p.lastPayload = c->capturePayloadStop(0, type);
    p.pointsFilled = 0;
    p.sampleCount = count;
    p.step = p.maxStep = step;
    p.curveKind = type == NxCamp::INRUSH_DATA_RMS ? 4 : 1;
    p.pageTable = table;
}

} // namespace

extern "C" int LLVMFuzzerInitialize(int* argc, char*** argv)
{
    static QCoreApplication application(*argc, *argv);
    g_inrushCard = new QTemporaryDir();
    NxFileSystem::NxFileSystem::setMountDir(NxFileSystem::SD_CARD, g_inrushCard->path());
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
        size_t length = size_t(data[at]) | size_t(data[at + 1]) << 8;
        length = length == 0xFFFF ? size - at - 2 : std::min(length, size - at - 2);
        part = QByteArray(reinterpret_cast<const char*>(data + at + 2), int(length));
        at += 2 + length;
    }
    QDir(g_inrushCard->path() + "/6103").removeRecursively();

    // A finished campaign with waveforms, around what the input gives.
    NxConf::NxConfProgInrush programme;
    programme.setName(QStringLiteral("INRUSH01"));
    programme.setStart(Nx::NxAdvancedTimeSpec(Nx::NxTimeSpec(1709647630u, 0u)));
    programme.setStop(Nx::NxAdvancedTimeSpec(Nx::NxTimeSpec(1709651230u, 0u)));
    programme.setWaveform(true);
    QJsonObject state;
    programme.write(state);
    fuzzInrushWrite(tc_c_fuzzInrushCampaign + "INRUSH01_start.iss", QJsonDocument(state).toJson());
    fuzzInrushWrite(tc_c_fuzzInrushCampaign + "INRUSH01_stop.iss", QJsonDocument(state).toJson());
    fuzzInrushWrite(tc_c_fuzzInrushCampaign + "INRUSH01.icdd", parts[0]);
    fuzzInrushWrite(tc_c_fuzzInrushCampaign + "INRUSH01.icwd", parts[1]);
    fuzzInrushWrite(tc_c_fuzzInrushCampaign + "INRUSH01.isup", parts[2]);
    fuzzInrushWrite(tc_c_fuzzInrushCampaign + "0001/RMS.icd", parts[3]);
    fuzzInrushWrite(tc_c_fuzzInrushCampaign + "0001/L1.icw", parts[4]);

    NxCamp::NxCampaignParser parser(g_inrushCard->path());
    NxCamp::NxCampaignRemover remover;
    NxCamp::NxCampaignReaderInrush reader(&parser, &remover);
    fuzzInrushScan(reader, QStringLiteral("/6103/Inrush"), true);
    auto* campaign = qobject_cast<NxCamp::NxCampaignInrush*>(reader.getCampaign(0));
    if (campaign) {
        fuzzInrushScan(reader, QStringLiteral("/6103/Inrush/") + campaign->reference(), false);
        campaign = qobject_cast<NxCamp::NxCampaignInrush*>(reader.getCampaign(0));
    }
    if (campaign && campaign->captureListSize() > 0) {
        NxCamp::NxCampaignExtractorInrush extractor;
        fuzzInrushExtract(extractor, campaign, nullptr);
        static NxCamp::NxInrushPagePoint table[NxCamp::NxInrushCurvesParams::POINTS + 1];
        const struct {
            signed char type;
            NxTools::NxBinaryFiles::NxMeasurementBinary layout;
        } views[] = {{NxCamp::INRUSH_DATA_RMS, NxTools::NxBinaryFiles::InrushMeasure},
                     {NxCamp::INRUSH_DATA_WAVE, NxTools::NxBinaryFiles::InrushWaveform}};
        for (auto const& view : views) {
            if (!campaign->setCurrentCapture(campaign->icdFilePathName(0)))
                break;
            campaign->setDataType(view.type);
            extractor.initFrameBinary(view.layout);
            NxCamp::NxInrushCurvesParams params;
            fuzzInrushPage(campaign, view.type, params, table);
            fuzzInrushExtract(extractor, campaign, &params);
        }
    }
    QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
    return 0;
}
