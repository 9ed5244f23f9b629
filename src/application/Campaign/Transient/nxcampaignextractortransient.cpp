#include "Campaign/Transient/nxcampaignextractortransient.h"

#include "Campaign/Transient/nxcampaigntransient.h"
#include "Common/nxlog.h"
#include "Configuration/Capture/nxframesurgemeasure.h"
#include "Configuration/Capture/nxframetransientmeasure.h"
#include "FrameRaw/nxframeraw13.h"
#include "FrameRaw/nxframeraw14.h"
#include "tools/JsonBinary/nxsuperheaderbinaryfile.h"

#include <QJsonObject>

#include <climits>
#include <cstddef>
#include <cstring>

namespace NxCamp {

namespace {

using NxContainer::ChannelIndex;

const QString EXTRACT_CTC = QStringLiteral(".ctc");
const QString EXTRACT_STC = QStringLiteral(".stc");
const QString EXTRACT_CTW = QStringLiteral(".ctw");
const QString EXTRACT_STW = QStringLiteral(".stw");

// A file whose writer has not closed it: its record count is not known.
constexpr uint32_t EXTRACT_OPEN_FILE = 0xFFFFFFFFu;

// Bytes of a transient characteristic: first sample time, peak, RMS, peak time.
constexpr size_t EXTRACT_TRANSIENT_FIRST = 0;
constexpr size_t EXTRACT_TRANSIENT_PEAK_TIME = 16;
// Bytes of a surge characteristic: trigger channel words, trigger time, peak time, peak,
// then (from file version 1.13) the pulse times T and Tw.
constexpr size_t EXTRACT_SURGE_TRIGGER = 8;
constexpr size_t EXTRACT_SURGE_PEAK_TIME = 16;
constexpr size_t EXTRACT_SURGE_PEAK = 24;
constexpr size_t EXTRACT_SURGE_T = 28;
constexpr size_t EXTRACT_SURGE_TW = 36;
static_assert(sizeof(NxFrameRaw::NxTransientCharac) == 24 && sizeof(NxFrameRaw::NxSurgeCharacWithPulseWidthMeas) == 44,
              "characteristic records");

QJsonObject extractLayoutOf(QJsonObject const& descriptor)
{
    return descriptor.value(QStringLiteral("Payload")).toObject().value(QStringLiteral("Struct")).toObject();
}

// A field of a packed record, copied out.
template <typename T> T extractFieldOf(void const* record, size_t at)
{
    T value;
    std::memcpy(&value, static_cast<unsigned char const*>(record) + at, sizeof value);
    return value;
}

NxConf::NxGlobalType extractQuantity(NxConf::GlobalType type)
{
    return NxConf::NxGlobalType(type);
}

// The field of a quantity in the first record of the payload, when the layout has it and
// it lies wholly inside the bytes read; out is left as it was otherwise.
template <typename T>
bool extractPayloadField(NxTools::NxBinaryFiles::NxFrameBinary const& layout, QByteArray const& payload,
                         NxConf::GlobalType type, NxPayloadArray<T>* out)
{
    int offset = 0, count = 0, bytes = 0;
    if (!layout.getOffset(extractQuantity(type), &offset) || !layout.getSizeArray(extractQuantity(type), &count) ||
        !layout.getSize(extractQuantity(type), &bytes))
        return false;
    if (offset < 0 || count < 0 ||
        static_cast<long long>(bytes) != static_cast<long long>(count) * static_cast<long long>(sizeof(T)))
        return false;
    if (static_cast<long long>(offset) + bytes > payload.size())
        return false;
    *out = NxPayloadArray<T>(reinterpret_cast<unsigned char const*>(payload.constData()) + offset, count);
    return true;
}

// The channels of a ".ctw" file in a distribution system (CHANNEL_COUNT: none); false for
// a file the system does not record.
struct ExtractCurveChannels {
    bool neutral = false;
    ChannelIndex v = NxContainer::CHANNEL_COUNT;
    ChannelIndex a = NxContainer::CHANNEL_COUNT;
    ChannelIndex u = NxContainer::CHANNEL_COUNT;
};

bool extractCurveChannelsOf(QString const& path, NxConf::DistributionSystem system, ExtractCurveChannels* out)
{
    using namespace NxConf;
    using namespace NxContainer;
    const bool withV = system == DISTRIBUTION_SPLIT_3W || system == DISTRIBUTION_SPLIT_4W ||
                       system == DISTRIBUTION_3P_4W || system == DISTRIBUTION_3P_5W;
    if (path.endsWith(QLatin1String("L1.ctw"))) {
        if (system == DISTRIBUTION_1P_2W || system == DISTRIBUTION_1P_3W)
            *out = ExtractCurveChannels{false, V1, A1, CHANNEL_COUNT};
        else if (system == DISTRIBUTION_SPLIT_2W || system == DISTRIBUTION_3P_3W)
            *out = ExtractCurveChannels{false, CHANNEL_COUNT, A1, U1};
        else if (withV)
            *out = ExtractCurveChannels{false, V1, A1, U1};
        else
            return false;
        return true;
    }
    if (path.endsWith(QLatin1String("L2.ctw"))) {
        if (system == DISTRIBUTION_3P_3W)
            *out = ExtractCurveChannels{false, CHANNEL_COUNT, A2, U2};
        else if (withV)
            *out = ExtractCurveChannels{false, V2, A2, U2};
        else
            return false;
        return true;
    }
    if (path.endsWith(QLatin1String("L3.ctw"))) {
        if (system == DISTRIBUTION_3P_3W)
            *out = ExtractCurveChannels{false, CHANNEL_COUNT, A3, U3};
        else if (system == DISTRIBUTION_3P_4W || system == DISTRIBUTION_3P_5W)
            *out = ExtractCurveChannels{false, V3, A3, U3};
        else
            return false;
        return true;
    }
    if (path.endsWith(QLatin1String("N.ctw"))) {
        if (system == DISTRIBUTION_1P_3W || system == DISTRIBUTION_SPLIT_4W || system == DISTRIBUTION_3P_5W) {
            *out = ExtractCurveChannels{true, VN, AN, CHANNEL_COUNT};
            return true;
        }
    }
    return false;
}

struct ExtractCurveQuantities {
    NxConf::GlobalType first, raw, scale, zero, rawMax, scaleMax, rawMin, scaleMin;
};

const ExtractCurveQuantities tc_c_curveV = {NxConf::GT_TransFirstSampleVx, NxConf::GT_VxRawSamples,
                                            NxConf::GT_VxScaleSamples,     NxConf::GT_VxZeroCrossingSamples,
                                            NxConf::GT_VxRawSamplesMax,    NxConf::GT_VxScaleSamplesMax,
                                            NxConf::GT_VxRawSamplesMin,    NxConf::GT_VxScaleSamplesMin};
const ExtractCurveQuantities tc_c_curveA = {NxConf::GT_TransFirstSampleAx, NxConf::GT_AxRawSamples,
                                            NxConf::GT_AxScaleSamples,     NxConf::GT_AxZeroCrossingSamples,
                                            NxConf::GT_AxRawSamplesMax,    NxConf::GT_AxScaleSamplesMax,
                                            NxConf::GT_AxRawSamplesMin,    NxConf::GT_AxScaleSamplesMin};
const ExtractCurveQuantities tc_c_curveU = {NxConf::GT_TransFirstSampleUx, NxConf::GT_UxRawSamples,
                                            NxConf::GT_UxScaleSamples,     NxConf::GT_UxZeroCrossingSamples,
                                            NxConf::GT_UxRawSamplesMax,    NxConf::GT_UxScaleSamplesMax,
                                            NxConf::GT_UxRawSamplesMin,    NxConf::GT_UxScaleSamplesMin};

// One channel's record from the payload, on the block times of the file; false when a
// quantity is missing or runs past the payload.
bool extractCurveRecord(NxTools::NxBinaryFiles::NxFrameBinary const& layout, QByteArray const& payload,
                        ExtractCurveQuantities const& q, NxTransientChannelData* record)
{
    bool ok = extractPayloadField(layout, payload, q.first, &record->firstSample);
    ok = extractPayloadField(layout, payload, q.raw, &record->rawSamples) && ok;
    ok = extractPayloadField(layout, payload, q.scale, &record->scaleSamples) && ok;
    ok = extractPayloadField(layout, payload, q.zero, &record->zeroCrossing) && ok;
    ok = extractPayloadField(layout, payload, q.rawMax, &record->rawMax) && ok;
    ok = extractPayloadField(layout, payload, q.scaleMax, &record->scaleMax) && ok;
    ok = extractPayloadField(layout, payload, q.rawMin, &record->rawMin) && ok;
    ok = extractPayloadField(layout, payload, q.scaleMin, &record->scaleMin) && ok;
    return ok;
}

} // namespace

NxCampaignExtractorTransient::NxCampaignExtractorTransient() : m_logger(NX_LOGGER("NxCampaignExtractorTransient")) {}

NxCampaignExtractorTransient::~NxCampaignExtractorTransient() = default;

NxCampaignTransient* NxCampaignExtractorTransient::transientCampaign() const
{
    return qobject_cast<NxCampaignTransient*>(campaign());
}

bool NxCampaignExtractorTransient::getTransientData(NxCampaignTransient* campaign, int captureIndex)
{
    // An extraction that ended in error told its capture's damage: the next capture's
    // reading is its own.
    if (status(false) == EndedInError)
        status(true);
    if (status(false) != Idle || campaign == nullptr)
        return false;
    setCampaign(campaign);
    m_curvePass = captureIndex != -1;
    if (captureIndex == -1) {
        manageGetTransientData(campaign);
    } else {
        manageGetTransientDataCurve(campaign, captureIndex);
        // The previous capture's curves are gone when the new ones arrive.
        clearExtractedData();
    }
    if (fileReaders().isEmpty()) {
        emit newDataStatus();
        return true;
    }
    setStatus(Extracting);
    return true;
}

void NxCampaignExtractorTransient::queueCaptureFile(NxCampaignTransient* campaign, QString const& path, bool always)
{
    if (path.isEmpty())
        return;
    const bool first = !campaign->readBinaryFileStatus(path, false);
    if (first || always)
        addFileReader(path);
}

void NxCampaignExtractorTransient::manageGetTransientData(NxCampaignTransient* campaign)
{
    const int count =
        campaign->captureCount(NxConf::NxFilterTransientCaptureData(NxConf::FilterTransientCaptureData(13)));
    QVector<NxTransientCaptureParamsStruct*> const& captures = campaign->getTransientCampaignParams().captures;
    for (int i = 0; i < count && i < captures.size(); ++i) {
        // The last capture of a campaign still recording may have grown: asked again.
        const bool always = i == count - 1 && campaign->state() == CampaignInProgress;
        tellMissingCurveFile(campaign, captures.at(i));
        queueCaptureFile(campaign, captures.at(i)->ctcFile.path, always);
        queueCaptureFile(campaign, captures.at(i)->stcFile.path, always);
    }
}

void NxCampaignExtractorTransient::manageGetTransientDataCurve(NxCampaignTransient* campaign, int index)
{
    QVector<NxTransientCaptureParamsStruct*> const& captures = campaign->getTransientCampaignParams().captures;
    if (index < 0 || index >= captures.size())
        return;
    NxTransientCaptureParamsStruct const* c = captures.at(index);
    if (c->detectionType == NxConf::DETECTION_SURGE) {
        queueCaptureFile(campaign, c->stcFile.path, false);
        if (!c->stwFile.path.isEmpty())
            addFileReader(c->stwFile.path);
    } else if (c->detectionType == NxConf::DETECTION_TRANSIENT) {
        tellMissingCurveFile(campaign, c);
        queueCaptureFile(campaign, c->ctcFile.path, false);
        for (NxTransientBinFileDesc const* f : {&c->ctwL1File, &c->ctwL2File, &c->ctwL3File, &c->ctwNFile})
            if (!f->path.isEmpty())
                addFileReader(f->path);
    }
}

NxReadIterator NxCampaignExtractorTransient::manageFileOpen(NxFileReader* reader)
{
    const QString path = reader->path();
    if (status(false) != Extracting || !(path.endsWith(EXTRACT_CTC) || path.endsWith(EXTRACT_STC) ||
                                         path.endsWith(EXTRACT_STW) || path.endsWith(EXTRACT_CTW)))
        return NxReadIterator{};
    NxCampaignTransient* c = transientCampaign();
    NxTransientBinFileDesc const* file = c != nullptr ? c->getBinFileDescFromPath(path) : nullptr;
    // Without a header taken in there is nothing known to read.
    if (file == nullptr)
        return NxReadIterator{};
    m_fileMajor = file->major;
    m_fileMinor = file->minor;
    constexpr unsigned long long header = NxTools::NxBinaryFiles::NxSuperHeaderBinaryFile::GetSize();
    // A file that cannot be sized is not there to be judged by its header: its open fails.
    if (!reader->accepts(0, 0))
        return NxReadIterator{};
    const unsigned long long fileSize = reader->fileSize();
    unsigned long long size = 0;
    if (file->payloadNumber == EXTRACT_OPEN_FILE) {
        // Still being written: read as far as its whole records go, later again.
        if (fileSize < header + file->payloadSize)
            return NxReadIterator{};
        size = fileSize - header;
    } else {
        size = static_cast<unsigned long long>(file->payloadSize) * file->payloadNumber;
    }
    // A file still being written is read once written; a closed one holds the whole payload
    // its header counts, read in one piece.
    if ((size == 0 || header + size > fileSize) && c->mayBeWriting(path))
        return NxReadIterator{};
    if (size == 0)
        return damaged(reader, QT_TRANSLATE_NOOP("NxCaptureReading", "its file %1 holds no record"));
    if (header + size > fileSize)
        return damaged(reader, QT_TRANSLATE_NOOP("NxCaptureReading", "its file %1 is shorter than its header says"));
    if (size > static_cast<unsigned long long>(INT_MAX))
        return damaged(reader, QT_TRANSLATE_NOOP("NxCaptureReading", "its file %1 is too large to be read here"));
    return NxReadIterator{true, header, static_cast<unsigned int>(size)};
}

bool NxCampaignExtractorTransient::readsOnce(NxFileReader* reader) const
{
    Q_UNUSED(reader)
    return true;
}

NxReadIterator NxCampaignExtractorTransient::manageFileRead(NxFileReader* reader)
{
    if (status(false) != Extracting)
        return NxReadIterator{};
    NxCampaignTransient* c = transientCampaign();
    if (c == nullptr)
        return NxReadIterator{};
    const QString path = reader->path();
    const int index = c->getCaptureParamsIndexFromPath(path);
    if (index < 0)
        return NxReadIterator{};
    NxTransientCaptureParamsStruct* capture = c->getTransientCampaignParams().captures.at(index);
    NxTransientBinFileDesc* file = NxCampaignTransient::getBinFileDescFromCaptureAndPath(capture, path);
    if (file == nullptr || file->payloadNumber < 1 || file->payloadSize == 0)
        return NxReadIterator{};
    // The version of this file: the opens of the next files may have come in between.
    m_fileMajor = file->major;
    m_fileMinor = file->minor;
    bool ok = true;
    if (path.endsWith(EXTRACT_CTW))
        ok = readTransientCurves(c, path, reader->byteArray());
    else if (path.endsWith(EXTRACT_STW))
        ok = readSurgeCurves(c, reader->byteArray());
    else if (path.endsWith(EXTRACT_CTC))
        ok = readTransientCapture(c, capture, reader->byteArray());
    else if (path.endsWith(EXTRACT_STC))
        ok = readSurgeCapture(c, capture, reader->byteArray());
    if (!ok)
        return damaged(reader, QT_TRANSLATE_NOOP("NxCaptureReading", "its file %1 cannot be decoded"));
    return NxReadIterator{};
}

NxReadIterator NxCampaignExtractorTransient::damaged(NxFileReader* reader, char const* reason)
{
    NX_WARN(m_logger, "{}: {}", reader->path(), NxCaptureDamage{reader->path(), reason}.text());
    if (NxCampaignTransient* c = transientCampaign())
        c->setCaptureDamage(reader->path(), reason);
    // The curves of a damaged capture are not drawn in part; the capture files of the
    // others are read on.
    if (m_curvePass)
        reader->setUserData(NxFileReader::FAILED_FILE);
    return NxReadIterator{};
}

void NxCampaignExtractorTransient::tellMissingCurveFile(NxCampaignTransient* campaign,
                                                        NxTransientCaptureParamsStruct const* capture)
{
    if (capture->damage.damaged())
        return;
    const NxCaptureDamage missing = campaign->missingCurveFile(capture);
    if (!missing.damaged())
        return;
    NX_WARN(m_logger, "{}: {}", missing.file, missing.text());
    campaign->setCaptureDamage(missing.file, missing.reason);
}

bool NxCampaignExtractorTransient::keepsFileDamage(NxFileReader* reader)
{
    NxCampaignTransient* c = transientCampaign();
    return c != nullptr &&
           c->setCaptureDamage(reader->path(), QT_TRANSLATE_NOOP("NxCaptureReading", "its file %1 cannot be read"));
}

bool NxCampaignExtractorTransient::readsOnAfterDamage() const
{
    return !m_curvePass;
}

template <typename Layout>
Layout* NxCampaignExtractorTransient::layoutOf(CachedLayout<Layout>& cache, QJsonObject const& descriptor)
{
    // Documents shared with the campaign compare at once.
    if (!cache.known || !(cache.descriptor == descriptor)) {
        auto layout = std::make_unique<Layout>();
        cache.layout = layout->read(extractLayoutOf(descriptor)) == 0 ? std::move(layout) : nullptr;
        cache.descriptor = descriptor;
        cache.known = true;
    }
    return cache.layout.get();
}

bool NxCampaignExtractorTransient::readTransientCapture(NxCampaignTransient* campaign,
                                                        NxTransientCaptureParamsStruct* capture, QByteArray payload)
{
    NxTransientCharacteristics found;
    found.triggerTime = found.peakTime = found.surgeT = found.surgeTw = Nx::ERROR_TIME;
    bool ok = false;
    if (NxTools::NxTransient::NxFrameTransientMeasure* layout = layoutOf(m_ctcLayout, campaign->getCtcdJsonFile())) {
        ChannelIndex channel = NxContainer::V1;
        if (layout->GetTrigChannel(&payload, campaign->distributionSystem(), &channel, 0)) {
            capture->triggerChannel = uint8_t(channel);
            NxFrameRaw::NxTransientCharac* first = nullptr;
            if (layout->GetTransientInfos(&payload, channel, 0, &first, 0) && first != nullptr) {
                found.triggerTime = extractFieldOf<Nx::NxTimeSpec>(first, EXTRACT_TRANSIENT_FIRST);
                found.peakTime = extractFieldOf<Nx::NxTimeSpec>(first, EXTRACT_TRANSIENT_PEAK_TIME);
                ok = true;
            }
        }
    }
    capture->characteristics = found;
    return ok;
}

bool NxCampaignExtractorTransient::readSurgeCapture(NxCampaignTransient* campaign,
                                                    NxTransientCaptureParamsStruct* capture, QByteArray payload)
{
    NxTransientCharacteristics found;
    found.triggerTime = found.peakTime = found.surgeT = found.surgeTw = Nx::ERROR_TIME;
    bool ok = false;
    if (NxTools::NxTransient::NxFrameSurgeMeasure* layout = layoutOf(m_stcLayout, campaign->getStcdJsonFile())) {
        NxConf::ChannelEarth earth = NxConf::CHANNEL_EARTH_NONE;
        ChannelIndex channel = NxContainer::V1;
        const bool triggered = layout->GetTrigChannel(&payload, &earth, 0) &&
                               NxContainer::NxChannelEarthToChannelIndex(NxConf::NxChannelEarth(earth), channel) == 0;
        if (triggered)
            capture->triggerChannel = uint8_t(channel);
        NxFrameRaw::NxSurgeCharacWithPulseWidthMeas* charac = nullptr;
        if (layout->getSurgeCharact(&payload, &charac, 0) && charac != nullptr) {
            found.triggerTime = extractFieldOf<Nx::NxTimeSpec>(charac, EXTRACT_SURGE_TRIGGER);
            found.peakTime = extractFieldOf<Nx::NxTimeSpec>(charac, EXTRACT_SURGE_PEAK_TIME);
            found.peakValue = extractFieldOf<float>(charac, EXTRACT_SURGE_PEAK);
            // The pulse times are in the files from version 1.13 on.
            if (m_fileMajor > 1 || (m_fileMajor == 1 && m_fileMinor > 12)) {
                found.surgeT = extractFieldOf<Nx::NxTimeSpec>(charac, EXTRACT_SURGE_T);
                found.surgeTw = extractFieldOf<Nx::NxTimeSpec>(charac, EXTRACT_SURGE_TW);
            }
            ok = triggered;
        }
    }
    capture->characteristics = found;
    return ok;
}

bool NxCampaignExtractorTransient::readTransientCurves(NxCampaignTransient* campaign, QString const& path,
                                                       QByteArray const& payload)
{
    ExtractCurveChannels channels;
    if (!extractCurveChannelsOf(path, campaign->distributionSystem().value(), &channels))
        return false;
    NxTools::NxTransient::NxFrameTransientMeasure layout;
    if (layout.read(
            extractLayoutOf(channels.neutral ? campaign->getCtwdLnJsonFile() : campaign->getCtwdL123JsonFile())) != 0)
        return false;
    // A copy of its own: the file reader's buffer goes with the file, and the records point
    // into this one until the data are cleared.
    m_retainedPayloads.append(QByteArray(payload.constData(), payload.size()));
    QByteArray const& kept = m_retainedPayloads.constLast();

    NxTransientChannelData blocks;
    blocks.present = 1;
    bool ok = extractPayloadField(layout, kept, NxConf::GT_LxUtcStepSamples, &blocks.utcStep);
    ok = extractPayloadField(layout, kept, NxConf::GT_LxUtcSamples, &blocks.utc) && ok;

    NxTransientChannelData a = blocks;
    ok = extractCurveRecord(layout, kept, tc_c_curveA, &a) && ok;
    m_channels[channels.a] = a;
    if (channels.v != NxContainer::CHANNEL_COUNT) {
        NxTransientChannelData v = blocks;
        ok = extractCurveRecord(layout, kept, tc_c_curveV, &v) && ok;
        m_channels[channels.v] = v;
    }
    if (channels.u != NxContainer::CHANNEL_COUNT) {
        NxTransientChannelData u = blocks;
        ok = extractCurveRecord(layout, kept, tc_c_curveU, &u) && ok;
        m_channels[channels.u] = u;
    }
    return ok;
}

bool NxCampaignExtractorTransient::extractSurgeChannel(NxTools::NxBinaryFiles::NxFrameBinary const& layout,
                                                       QByteArray const& payload, NxConf::GlobalType raw,
                                                       NxSamplesSurge* out) const
{
    NxPayloadArray<int16_t> samples;
    NxPayloadArray<float> scale;
    // The scale of a channel's samples is the quantity after them.
    if (!extractPayloadField(layout, payload, raw, &samples) ||
        !extractPayloadField(layout, payload, NxConf::GlobalType(int(raw) + 1), &scale) || scale.count() < 1)
        return false;
    out->samples.resize(samples.count());
    if (samples.count() > 0)
        std::memcpy(out->samples.data(), samples.bytes(), size_t(samples.count()) * sizeof(short));
    out->scale = scale.at(0);
    return true;
}

bool NxCampaignExtractorTransient::readSurgeCurves(NxCampaignTransient* campaign, QByteArray const& payload)
{
    NxTools::NxTransient::NxFrameSurgeMeasure layout;
    if (layout.read(extractLayoutOf(campaign->getStwdJsonFile())) != 0)
        return false;
    struct Channel {
        NxConf::GlobalType raw;
        SurgeChannel record;
    };
    static const Channel v1{NxConf::GT_SurgeRawSamplesV1E, SURGE_V1E};
    static const Channel v2{NxConf::GT_SurgeRawSamplesV2E, SURGE_V2E};
    static const Channel v3{NxConf::GT_SurgeRawSamplesV3E, SURGE_V3E};
    static const Channel vn{NxConf::GT_SurgeRawSamplesVNE, SURGE_VNE};
    QVector<Channel> order;
    switch (campaign->distributionSystem().value()) {
    case NxConf::DISTRIBUTION_3P_5W:
        order = {v3, v2, v1, vn};
        break;
    case NxConf::DISTRIBUTION_SPLIT_4W:
        order = {v2, v1, vn};
        break;
    case NxConf::DISTRIBUTION_1P_3W:
        order = {v1, vn};
        break;
    default:
        break;
    }
    bool ok = !order.isEmpty();
    for (Channel const& c : qAsConst(order)) {
        if (!extractSurgeChannel(layout, payload, c.raw, &m_surgeSamples[size_t(c.record)])) {
            ok = false;
            break;
        }
    }
    NxPayloadArray<Nx::NxTimeSpec> step;
    if (extractPayloadField(layout, payload, NxConf::GT_SurgeUtcStep, &step) && step.count() >= 1)
        m_surgeTimeStep = step.at(0);
    else
        ok = false;
    return ok;
}

void NxCampaignExtractorTransient::clearExtractedData()
{
    for (NxSamplesSurge& s : m_surgeSamples)
        s = NxSamplesSurge();
    m_surgeTimeStep = Nx::DEFAULT_TIME;
    m_channels.fill(NxTransientChannelData());
    m_retainedPayloads = QVector<QByteArray>();
}

} // namespace NxCamp
