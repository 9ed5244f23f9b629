// Feeds arbitrary transient and surge campaign files to the transient reader and the capture
// extractor, their parsing driven directly (nxfuzzcampaigndriver.h): no storage thread, each
// read served from the input as the storage thread would serve it. The input is up to nine
// parts, each a 32-bit little-endian length then its bytes: ".ctcd", the capture file ".ctc"
// of capture 1, "_L123.ctwd", its "L1.ctw", ".stcd", the capture file ".stc" of capture 2,
// ".stwd", its ".stw", and the configuration ".tsup" (an empty part: the one the recording
// writes in a five-wire system). The campaign walks, the capture-file extraction and the
// curves of both captures are run, and every array handed out is read whole.
#include "Campaign/Transient/nxcampaignextractortransient.h"
#include "Campaign/Transient/nxcampaignreadertransient.h"
#include "Campaign/Transient/nxcampaigntransient.h"
#include "Common/nxadvancedtimestamp.h"
#include "Common/nxlocator.h"
#include "Configuration/Sections/nxconfprogtransient.h"
#include "Configuration/Serializers/nxconftransientserializer.h"
#include "Configuration/nxconfiguration.h"
#include "FileSystem/nxfilesystem.h"
#include "nxfuzzcampaigndriver.h"
#include "nxfuzzleakcheck.h"

#include <QCoreApplication>
#include <QJsonDocument>
#include <QTemporaryDir>

#include <algorithm>
#include <cstddef>
#include <cstdint>
#include <cstring>
#include <vector>

namespace {

QTemporaryDir* g_transientCard = nullptr;
NxFuzz::CampaignDriver* g_transientDriver = nullptr;
QByteArray g_stop;
QByteArray g_tsup;
const QString tc_c_fuzzTransient = QStringLiteral("/6103/Transient/2023-11-05_12h00m00+00h00");

class FuzzTransientReader : public NxCamp::NxCampaignReaderTransient {
public:
    using NxCampaignReaderTransient::NxCampaignReaderTransient;
    QVector<NxCamp::NxFileReader*> const& queue() const { return fileReaders(); }
};
class FuzzTransientExtractor : public NxCamp::NxCampaignExtractorTransient {
public:
    QVector<NxCamp::NxFileReader*> const& queue() const { return fileReaders(); }
};

void fuzzTransientWalk(FuzzTransientReader& reader, QString const& directory)
{
    g_transientDriver->walk(reader, directory, true, true);
    g_transientDriver->readQueue(reader);
}

// The bytes an array handed out lies on, read whole in one copy: the sanitizer checks every
// one of them, as the curve view's reads would.
template <typename T> void fuzzTransientRead(NxCamp::NxPayloadArray<T> const& array)
{
    static std::vector<unsigned char> scratch;
    const size_t bytes = static_cast<size_t>(array.count()) * sizeof(T);
    if (bytes == 0)
        return;
    if (scratch.size() < bytes)
        scratch.resize(bytes);
    std::memcpy(scratch.data(), array.bytes(), bytes);
}

void fuzzTransientExtract(FuzzTransientExtractor& extractor, NxCamp::NxCampaignTransient* campaign, int index)
{
    extractor.status(true);
    if (extractor.getTransientData(campaign, index))
        g_transientDriver->extract(extractor);
    // Every array handed out is read whole, as the curve view does.
    for (int c = 0; c < NxContainer::CHANNEL_COUNT; ++c) {
        NxCamp::NxTransientChannelData const& d = extractor.extractedTransientData()[c];
        fuzzTransientRead(d.zeroCrossing);
        fuzzTransientRead(d.rawSamples);
        fuzzTransientRead(d.scaleSamples);
        fuzzTransientRead(d.rawMin);
        fuzzTransientRead(d.scaleMin);
        fuzzTransientRead(d.rawMax);
        fuzzTransientRead(d.scaleMax);
        fuzzTransientRead(d.utcStep);
        fuzzTransientRead(d.utc);
        fuzzTransientRead(d.firstSample);
    }
    volatile long long sum = 0;
    for (int e = 0; e < NxCamp::NxCampaignExtractorTransient::SURGE_CHANNELS; ++e)
        for (short s : extractor.extractedTransientDataSurge()[e].samples)
            sum = sum + s;
}

} // namespace

extern "C" int LLVMFuzzerInitialize(int* argc, char*** argv)
{
    static QCoreApplication application(*argc, *argv);
    g_transientCard = NxFuzz::newCard();
    g_transientDriver = new NxFuzz::CampaignDriver(g_transientCard->path());
    // An input has seven documents, and a mutation seldom changes more than one: the last
    // two inputs' documents are kept parsed.
    NxFuzz::keepDocuments(16);
    NxFileSystem::NxFileSystem::setMountDir(NxFileSystem::SD_CARD, g_transientCard->path());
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
        // The input's own bytes, not a copy: they outlive the run.
        part = QByteArray::fromRawData(reinterpret_cast<const char*>(data + at + 4), int(length));
        at += 4 + length;
    }
    g_transientDriver->begin();
    const QString c = tc_c_fuzzTransient;
    g_transientDriver->put(c + "/SURGE01_stop.tss", g_stop);
    g_transientDriver->put(c + "/SURGE01.tsup", parts[8].isEmpty() ? g_tsup : parts[8]);
    g_transientDriver->put(c + "/SURGE01.ctcd", parts[0]);
    g_transientDriver->put(c + "/0001/Measurements.ctc", parts[1]);
    g_transientDriver->put(c + "/SURGE01_L123.ctwd", parts[2]);
    g_transientDriver->put(c + "/SURGE01_LN.ctwd", parts[2]);
    g_transientDriver->put(c + "/0001/L1.ctw", parts[3]);
    g_transientDriver->put(c + "/0001/N.ctw", parts[3]);
    g_transientDriver->put(c + "/SURGE01.stcd", parts[4]);
    g_transientDriver->put(c + "/0002/0002.stc", parts[5]);
    g_transientDriver->put(c + "/SURGE01.stwd", parts[6]);
    g_transientDriver->put(c + "/0002/0002.stw", parts[7]);

    {
        FuzzTransientReader reader(nullptr, nullptr);
        const QString campaignDir = g_transientCard->path() + c;
        // The list's walk (documents and capture headers), as the campaign's walk reads them.
        fuzzTransientWalk(reader, campaignDir);
        auto* campaign = qobject_cast<NxCamp::NxCampaignTransient*>(reader.getCampaign(0));
        if (campaign != nullptr) {
            FuzzTransientExtractor extractor;
            fuzzTransientExtract(extractor, campaign, -1);
            const int captures = campaign->getTransientCampaignParams().captures.size();
            for (int i = 0; i < captures && i < 2; ++i) {
                campaign->setReadCurvesFiles(true);
                campaign->setChoosedIndexCapture(i);
                fuzzTransientWalk(reader, campaign->captureDirPathFromIndex(i));
                fuzzTransientExtract(extractor, campaign, i);
            }
        }
    }
    g_transientDriver->end();
    return 0;
}
