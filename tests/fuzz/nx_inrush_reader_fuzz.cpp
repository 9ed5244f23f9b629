// Feeds arbitrary inrush campaign files to the inrush campaign reader and the capture
// extractor, their parsing driven directly (nxfuzzcampaigndriver.h): no storage thread, each
// read served from the input as the storage thread would serve it. The input is up to five
// parts, each a 16-bit little-endian length then its bytes (a length of 0xFFFF takes the
// rest): the RMS descriptor ".icdd", the waveform descriptor ".icwd", the configuration
// ".isup", a capture's RMS file "RMS.icd" and its waveform file "L1.icw". The
// characteristics, then the whole RMS and waveform pages are extracted. The mutator renews
// the header CRC of the capture files it changed for most inputs (nxfuzzinrushinput.h), as
// the writer computes it, so that their payloads are read; the others test the check itself.
#include "Campaign/Inrush/nxcampaignextractorinrush.h"
#include "Campaign/Inrush/nxcampaigninrush.h"
#include "Campaign/Inrush/nxcampaignreaderinrush.h"
#include "Common/nxadvancedtimestamp.h"
#include "Common/nxlocator.h"
#include "Configuration/Sections/nxconfproginrush.h"
#include "Configuration/nxconfiguration.h"
#include "FileSystem/nxfilesystem.h"
#include "nxfuzzcampaigndriver.h"
#include "nxfuzzinrushinput.h"

#include <QCoreApplication>
#include <QJsonDocument>
#include <QTemporaryDir>

#include <algorithm>
#include <cstddef>
#include <cstdint>

namespace {

QTemporaryDir* g_inrushCard = nullptr;
NxFuzz::CampaignDriver* g_inrushDriver = nullptr;
const QString tc_c_fuzzInrushCampaign = QStringLiteral("/6103/Inrush/2024-03-05_14h07m10+00h00");

class FuzzInrushReader : public NxCamp::NxCampaignReaderInrush {
public:
    using NxCampaignReaderInrush::NxCampaignReaderInrush;
    QVector<NxCamp::NxFileReader*> const& queue() const { return fileReaders(); }
};
class FuzzInrushExtractor : public NxCamp::NxCampaignExtractorInrush {
public:
    QVector<NxCamp::NxFileReader*> const& queue() const { return fileReaders(); }
};

// The page that shows the curve from its first sample, as the inrush screen builds it
// from the characteristics read.
void fuzzInrushPage(NxCamp::NxCampaignInrush* c, signed char type, NxCamp::NxInrushCurvesParams& p,
                    NxCamp::NxInrushPagePoint* table)
{
    const int per = std::max(1, c->valuesPerPayload(type));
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

void fuzzInrushExtract(FuzzInrushExtractor& extractor, NxCamp::NxCampaignInrush* campaign,
                       NxCamp::NxInrushCurvesParams* params)
{
    extractor.status(true);
    extractor.manageGetInrushData(campaign, params, 0);
    g_inrushDriver->extract(extractor);
}

} // namespace

extern "C" size_t LLVMFuzzerMutate(uint8_t* data, size_t size, size_t maxSize);

extern "C" size_t LLVMFuzzerCustomMutator(uint8_t* data, size_t size, size_t maxSize, unsigned int seed)
{
    size = LLVMFuzzerMutate(data, size, maxSize);
    // One input in eight keeps the CRC the mutation left.
    if (seed % 8 != 0)
        NxFuzz::renewInrushHeaderCrcs(data, size);
    return size;
}

extern "C" int LLVMFuzzerInitialize(int* argc, char*** argv)
{
    static QCoreApplication application(*argc, *argv);
    g_inrushCard = NxFuzz::newCard();
    g_inrushDriver = new NxFuzz::CampaignDriver(g_inrushCard->path());
    NxFileSystem::NxFileSystem::setMountDir(NxFileSystem::SD_CARD, g_inrushCard->path());
    Nx::NxLocatorMt<NxConf::NxConfiguration>::provide(std::make_unique<NxConf::NxConfiguration>());
    return 0;
}

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size)
{
    NxFuzz::InrushPart spans[NxFuzz::INRUSH_PARTS];
    NxFuzz::inrushParts(data, size, spans);
    QByteArray parts[NxFuzz::INRUSH_PARTS];
    for (int i = 0; i < NxFuzz::INRUSH_PARTS; ++i)
        // The input's own bytes, not a copy: they outlive the run.
        if (spans[i].present)
            parts[i] = QByteArray::fromRawData(reinterpret_cast<const char*>(data + spans[i].at), int(spans[i].length));
    g_inrushDriver->begin();

    // A finished campaign with waveforms, around what the input gives.
    static const QByteArray stateDocument = [] {
        NxConf::NxConfProgInrush programme;
        programme.setName(QStringLiteral("INRUSH01"));
        programme.setStart(Nx::NxAdvancedTimeSpec(Nx::NxTimeSpec(1709647630u, 0u)));
        programme.setStop(Nx::NxAdvancedTimeSpec(Nx::NxTimeSpec(1709651230u, 0u)));
        programme.setWaveform(true);
        QJsonObject state;
        programme.write(state);
        return QJsonDocument(state).toJson();
    }();
    const QString dir = tc_c_fuzzInrushCampaign;
    g_inrushDriver->put(dir + "/INRUSH01_start.iss", stateDocument);
    g_inrushDriver->put(dir + "/INRUSH01_stop.iss", stateDocument);
    g_inrushDriver->put(dir + "/INRUSH01.icdd", parts[0]);
    g_inrushDriver->put(dir + "/INRUSH01.icwd", parts[1]);
    g_inrushDriver->put(dir + "/INRUSH01.isup", parts[2]);
    g_inrushDriver->put(dir + "/0001/RMS.icd", parts[3]);
    g_inrushDriver->put(dir + "/0001/L1.icw", parts[4]);

    {
        FuzzInrushReader reader(nullptr, nullptr);
        const QString campaignDir = g_inrushCard->path() + dir;
        // The list's walk (documents), then the campaign's walk (captures).
        g_inrushDriver->walk(reader, campaignDir, true, false);
        g_inrushDriver->readQueue(reader);
        g_inrushDriver->walk(reader, campaignDir, false, true);
        g_inrushDriver->readQueue(reader);
        auto* campaign = qobject_cast<NxCamp::NxCampaignInrush*>(reader.getCampaign(0));
        if (campaign && campaign->captureListSize() > 0) {
            FuzzInrushExtractor extractor;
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
    }
    g_inrushDriver->end();
    return 0;
}
