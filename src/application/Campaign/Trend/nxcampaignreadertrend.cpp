#include "Campaign/Trend/nxcampaignreadertrend.h"

#include "Campaign/Trend/nxcampaigntrend.h"
#include "Common/nxadvancedtimestamp.h"
#include "Common/nxlog.h"
#include "Configuration/Sections/nxconfdatetime.h"
#include "Configuration/Sections/nxconfenergy.h"
#include "Configuration/Sections/nxconfharmonic.h"
#include "Configuration/Sections/nxconfhookup.h"
#include "Configuration/Sections/nxconfprogtrend.h"
#include "Configuration/Sections/nxconfsensorsratios.h"
#include "Configuration/Sections/nxconftrend.h"
#include "Configuration/Serializers/nxconfserializer.h"
#include "Configuration/Trend/nxframetrend.h"
#include "Configuration/Trend/nxframetrendminmax.h"
#include "WriterReaderStorage/Reader/nxreaderjson.h"
#include "tools/JsonBinary/nxfooterbinaryfile.h"
#include "tools/JsonBinary/nxheaderbinaryfile.h"

#include <QJsonObject>
#include <QStringList>

#include <algorithm>
#include <cstring>

namespace NxCamp {

namespace {

const QString TREND_START = QStringLiteral("_start.trs");
const QString TREND_STOP = QStringLiteral("_stop.trs");
const QString TREND_TRUP = QStringLiteral(".trup");
const QString TREND_TRED = QStringLiteral(".tred");
const QString TREND_TRE = QStringLiteral(".tre");
const QString TREND_TRDD = QStringLiteral(".trdd");
const QString TREND_TRD = QStringLiteral(".trd");
const QString UTC_ZONE = QStringLiteral("(GMT) Coordinated Universal Time");

constexpr unsigned long long TREND_HEADER = NxTools::NxBinaryFiles::NxHeaderBinaryFile::GetSize();
constexpr unsigned long long TREND_FOOTER = NxTools::NxBinaryFiles::NxFooterBinaryFile::GetSize();
constexpr unsigned long long TREND_TIME_STEP_NS = 200000000ULL;
// Bytes read at each end of a data file whose record size is not known yet.
constexpr unsigned long long TREND_RECORD_SPAN = 8192;

// Data file steps (userData).
enum TrdStep : int { TrdOpened = 0, TrdHeader = 1, TrdFirst = 3, TrdLast = 4, TrdDone = 5 };
// Extremes file steps.
enum TreStep : int { TreOpened = 0, TreHeader = 1, TreFooter = 2, TrePayload = 3, TreDone = 4 };

// Period of the folder a path lies in, none when the path is too short or the folder is not one.
NxConf::AggregationPeriod periodFolderOf(QString const& path)
{
    // The name between the last two separators; asked of every path of every completion.
    const int last = path.lastIndexOf(QLatin1Char('/'));
    const int before = last > 0 ? path.lastIndexOf(QLatin1Char('/'), last - 1) : -1;
    if (before < 0)
        return NxConf::AGGREGATION_NONE;
    return NxCampaignTrend::periodOfFolder(path.mid(before + 1, last - before - 1));
}

// A data file still open for writing ("~"): a campaign cut short by a crash or a power cut keeps
// its last records there. Never one of a campaign still being written.
bool isOpenTrdPath(QString const& path)
{
    return path.endsWith(TREND_TRD + QLatin1Char('~'));
}

// The data files read of a campaign: the closed ones, and the one open at the cut, or left
// open by a campaign whose stop is written (cut between a close and its rename, or a file
// a full card stopped): no writer holds such a file any more.
bool isTrdPathOf(QString const& path, NxCampaignTrend const* campaign)
{
    return path.endsWith(TREND_TRD) ||
           (isOpenTrdPath(path) && (campaign->cutShort() || !campaign->stopTrsFilePath().isEmpty()));
}

// Number written by the first four characters of the file name, 0 when they are not one.
int dataFileNumber(QString const& path)
{
    const int start = path.lastIndexOf(QLatin1Char('/')) + 1;
    if (path.size() - start < 4)
        return 0;
    bool ok = false;
    const int n = path.midRef(start, 4).toInt(&ok, 10);
    return ok ? n : 0;
}

QJsonObject structOf(QJsonObject const& descriptor)
{
    return descriptor.value(QStringLiteral("Payload")).toObject().value(QStringLiteral("Struct")).toObject();
}

// Where a ".trdd" document's layout puts the "Utc" stamp in a record; false when the layout
// cannot be read or does not give it.
bool utcOffsetOf(QJsonObject const& descriptor, int* offset)
{
    NxTools::NxTrend::NxFrameTrend layout;
    if (layout.read(structOf(descriptor)) != 0)
        return false;
    return layout.getOffset(NxConf::NxGlobalType(NxConf::GT_Utc), offset, 1);
}

unsigned long long flooredNs(Nx::NxTimeSpec const& t)
{
    const auto ns = static_cast<unsigned long long>(t.toNanoSeconds());
    return ns - ns % TREND_TIME_STEP_NS;
}

// Channels of a measure's extremes outside the harmonic families.
int extremeChannels(int type)
{
    using namespace NxConf;
    if (type == GT_Hz || (type >= 52 && type <= 59) || type == 62 || type == 63 || type == 67 || type == 68 ||
        type == 72 || (type >= 74 && type <= 76))
        return 1;
    if (type == GT_Urms || type == GT_UpkPlus || type == GT_UpkMinus || type == GT_Ucf ||
        (type >= GT_Pinst && type <= GT_Vthdf) || type == GT_Uthdr || type == GT_Udc)
        return 3;
    return 4;
}

// count floats (or stamps) at offset inside the payload.
template <typename T> bool copyOut(QByteArray const& payload, int offset, int count, T* out)
{
    if (offset < 0 || static_cast<long long>(offset) + static_cast<long long>(sizeof(T)) * count > payload.size())
        return false;
    std::memcpy(out, payload.constData() + offset, sizeof(T) * size_t(count));
    return true;
}

void storeChannel(NxMeasureStruct* m, int c, float min, Nx::NxTimeSpec minUtc, float max, Nx::NxTimeSpec maxUtc)
{
    m->min[c] = min;
    m->minUtc[c] = minUtc;
    m->max[c] = max;
    m->maxUtc[c] = maxUtc;
}

void storeChannels(NxMeasureStruct* m, NxFrameRaw::NxFrameL123Value<float> const& min,
                   NxFrameRaw::NxFrameL123Value<Nx::NxTimeSpec> const& minUtc,
                   NxFrameRaw::NxFrameL123Value<float> const& max,
                   NxFrameRaw::NxFrameL123Value<Nx::NxTimeSpec> const& maxUtc)
{
    storeChannel(m, 0, min.L1, minUtc.L1, max.L1, maxUtc.L1);
    storeChannel(m, 1, min.L2, minUtc.L2, max.L2, maxUtc.L2);
    storeChannel(m, 2, min.L3, minUtc.L3, max.L3, maxUtc.L3);
}

void storeChannels(NxMeasureStruct* m, NxFrameRaw::NxFrameL123NValue<float> const& min,
                   NxFrameRaw::NxFrameL123NValue<Nx::NxTimeSpec> const& minUtc,
                   NxFrameRaw::NxFrameL123NValue<float> const& max,
                   NxFrameRaw::NxFrameL123NValue<Nx::NxTimeSpec> const& maxUtc)
{
    storeChannel(m, 0, min.L1, minUtc.L1, max.L1, maxUtc.L1);
    storeChannel(m, 1, min.L2, minUtc.L2, max.L2, maxUtc.L2);
    storeChannel(m, 2, min.L3, minUtc.L3, max.L3, maxUtc.L3);
    storeChannel(m, 3, min.N, minUtc.N, max.N, maxUtc.N);
}

} // namespace

NxCampaignReaderTrend::NxCampaignReaderTrend(NxCampaignParser* parser, NxCampaignRemover* remover)
    : NxCampaignReader(parser, remover), m_logger(NX_LOGGER("NxCampaignReaderTrend"))
{
}

NxCampaignReaderTrend::~NxCampaignReaderTrend() = default;

bool NxCampaignReaderTrend::recordTime(QJsonObject const& descriptor, QByteArray const& record, Nx::NxTimeSpec* out)
{
    // The layout of the document judged last, as long as the document is the same: every
    // data file of a folder is dated through it, twice.
    if (!m_layout.known || !(m_layout.descriptor == descriptor)) {
        m_layout.known = true;
        m_layout.descriptor = descriptor;
        m_layout.readable = utcOffsetOf(descriptor, &m_layout.utcOffset);
    }
    if (!m_layout.readable)
        return false;
    const int offset = m_layout.utcOffset;
    if (offset < 0 || static_cast<long long>(offset) + static_cast<long long>(sizeof(Nx::NxTimeSpec)) > record.size())
        return false;
    std::memcpy(out, record.constData() + offset, sizeof(Nx::NxTimeSpec));
    return true;
}

NxCampaignTrend* NxCampaignReaderTrend::trendOf(QString const& path) const
{
    return qobject_cast<NxCampaignTrend*>(getCampaignFromPath(path, DIR_NAME_PATTERN));
}

int NxCampaignReaderTrend::getCampaignDataCount(int campaign)
{
    auto* trend = qobject_cast<NxCampaignTrend*>(getCampaign(campaign));
    return trend ? trend->getMeasureCount() : 0;
}

void* NxCampaignReaderTrend::getCampaignData(int campaign, int item)
{
    auto* trend = qobject_cast<NxCampaignTrend*>(getCampaign(campaign));
    return trend ? trend->getMeasure(item) : nullptr;
}

void NxCampaignReaderTrend::manageNewFileDiscover(QString const& path)
{
    NxCampaignTrend* campaign = trendOf(path);
    if (campaign == nullptr || path.isEmpty())
        return;
    if (path.endsWith(TREND_START)) {
        campaign->setStartTrsFilePath(path);
    } else if (path.endsWith(TREND_STOP)) {
        campaign->setStopTrsFilePath(path);
    } else if (path.endsWith(TREND_TRUP)) {
        campaign->setTrupFilePath(path);
    } else if (path.endsWith(TREND_TRED)) {
        campaign->setTredFilePath(path);
    } else if (path.endsWith(TREND_TRE)) {
        campaign->setTreFilePath(path);
    } else if (path.endsWith(TREND_TRDD)) {
        const NxConf::AggregationPeriod period = periodFolderOf(path);
        if (period != NxConf::AGGREGATION_NONE)
            campaign->addTrddFilePath(period, path);
    } else if (isTrdPathOf(path, campaign)) {
        const NxConf::AggregationPeriod period = periodFolderOf(path);
        if (period != NxConf::AGGREGATION_NONE)
            campaign->addTrdFilePath(period, dataFileNumber(path), path);
    }
}

void NxCampaignReaderTrend::manageNewJsonFileAvailable(QString const& path)
{
    NxCampaignTrend* campaign = trendOf(path);
    if (campaign == nullptr)
        return;
    bool queue = false;
    if (path.endsWith(TREND_START))
        queue = readPropertyFiles() && campaign->stopTrsFilePath().isEmpty();
    else if (path.endsWith(TREND_STOP))
        queue = readPropertyFiles() || campaign->state() == CampaignStopped;
    else if (path.endsWith(TREND_TRUP))
        queue = readPropertyFiles();
    else if (path.endsWith(TREND_TRED) || path.endsWith(TREND_TRDD))
        queue = readDataFiles();
    if (queue)
        addFileReader(JsonFile, path, false);
}

void NxCampaignReaderTrend::manageNewBinaryFileAvailable(QString const& path)
{
    NxCampaignTrend* campaign = trendOf(path);
    if (!readDataFiles() || campaign == nullptr)
        return;
    if (path.endsWith(TREND_TRE) || isTrdPathOf(path, campaign))
        addFileReader(BinaryFile, path, false);
}

void NxCampaignReaderTrend::manageNewDirRemoved(QString const& path)
{
    removeCampaignFromPath(path, DIR_NAME_PATTERN);
}

NxReadIterator NxCampaignReaderTrend::manageFileOpen(NxFileReader* reader)
{
    if (reader->type() == JsonFile)
        return NxReadIterator{true, 0, 0xFFFFFFFFu};
    return manageFileRead(reader);
}

void NxCampaignReaderTrend::manageParsingFinished()
{
    QVector<NxFileReader*> const& queue = fileReaders();
    if (readingFiles() || queue.isEmpty())
        return;
    if (readDataFiles()) {
        for (int i = 0; i < queue.size(); ++i) {
            if (queue.at(i)->path().endsWith(TREND_TRED)) {
                // Read first, then the others in their order: with them, in the same batch.
                moveFileReaderToFront(i);
                break;
            }
        }
    }
    openFileReader(0);
}

bool NxCampaignReaderTrend::readsOnce(NxFileReader* reader) const
{
    return reader->type() == JsonFile;
}

bool NxCampaignReaderTrend::asksAtOpen(NxFileReader* reader) const
{
    Q_UNUSED(reader)
    return true;
}

bool NxCampaignReaderTrend::readsInRuns(NxFileReader* reader) const
{
    return reader->type() == BinaryFile;
}

QVector<NxReadIterator> NxCampaignReaderTrend::runReads(NxFileReader* reader, NxReadIterator const* asked,
                                                        bool* whole) const
{
    *whole = false;
    const QString path = reader->path();
    NxCampaignTrend* campaign = trendOf(path);
    if (campaign == nullptr)
        return {};
    const unsigned long long size = reader->fileSize();
    if (path.endsWith(TREND_TRE)) {
        if (asked != nullptr)
            return {};
        // The header, then the footer and the payload where the file's size puts them.
        *whole = true;
        const NxReadIterator header{true, 0, static_cast<unsigned int>(TREND_HEADER)};
        if (size < TREND_HEADER + TREND_FOOTER)
            return {header};
        return {header, NxReadIterator{true, size - TREND_FOOTER, static_cast<unsigned int>(TREND_FOOTER)},
                NxReadIterator{true, TREND_HEADER, static_cast<unsigned int>(size - TREND_HEADER - TREND_FOOTER)}};
    }
    if (!isTrdPathOf(path, campaign) || periodFolderOf(path) == NxConf::AGGREGATION_NONE)
        return {};
    if (asked == nullptr) {
        const NxReadIterator header{true, 0, static_cast<unsigned int>(TREND_HEADER)};
        // The records where a closed file of the record size of the folder's files judged
        // before it puts them: when its header agrees, the file is read in this one run.
        unsigned int record = 0;
        if (QVector<NxTrdFileDesc>* files = campaign->getTrdFileDescList(periodFolderOf(path))) {
            for (NxTrdFileDesc const& f : qAsConst(*files)) {
                if (f.payloadSize != 0 && f.path != path) {
                    record = f.payloadSize;
                    break;
                }
            }
        }
        if (record == 0 && !isOpenTrdPath(path) && size > TREND_HEADER + TREND_FOOTER) {
            // No record size known yet: the file's first and last bytes, bounded, hold its
            // first and last records unless these are larger, read then in runs of their own.
            *whole = true;
            const auto span = static_cast<unsigned int>(std::min(TREND_RECORD_SPAN, size - TREND_HEADER));
            return {header, NxReadIterator{true, TREND_HEADER, span}, NxReadIterator{true, size - span, span}};
        }
        if (record == 0 || isOpenTrdPath(path) || size < TREND_HEADER + TREND_FOOTER + record ||
            (size - TREND_HEADER - TREND_FOOTER) % record != 0)
            return {header};
        *whole = true;
        const unsigned long long count = (size - TREND_HEADER - TREND_FOOTER) / record;
        return {header, NxReadIterator{true, TREND_HEADER, record},
                NxReadIterator{true, TREND_HEADER + record * (count - 1ULL), record}};
    }
    // After the first record, the last one where the header's count puts it.
    NxTrdFileDesc const* d = campaign->getTrdFileDescFromPath(path);
    if (reader->userData() != TrdFirst || d == nullptr || d->payloadCount == 0 || d->payloadSize == 0)
        return {};
    *whole = true;
    const unsigned long long last =
        TREND_HEADER + static_cast<unsigned long long>(d->payloadSize) * (d->payloadCount - 1ULL);
    return {NxReadIterator{true, last, d->payloadSize}};
}

NxCampaign* NxCampaignReaderTrend::createCampaign()
{
    return new NxCampaignTrend();
}

void NxCampaignReaderTrend::readStateFile(NxFileReader* reader, NxCampaignTrend* campaign, bool stop)
{
    QJsonObject json;
    NxConf::NxConfProgTrend programme(nullptr);
    if (reader->jsonReader() == nullptr || !reader->jsonReader()->getJson(json) || programme.read(json) != 0) {
        NX_WARN(m_logger, "state file {} cannot be decoded", reader->path());
        campaign->setError(CampaignContentError);
        return;
    }
    campaign->setName(programme.getName());
    QDateTime start;
    programme.getStart().getQDateTime(start, UTC_ZONE, false);
    campaign->setStart(start);
    QDateTime end;
    (stop ? programme.getStop() : programme.getStopProgrammed()).getQDateTime(end, UTC_ZONE, false);
    campaign->setStop(end);
    campaign->setAbort(programme.getStatusStop());
    campaign->setStartTimeType(programme.getTimeSynchroSrc());
    campaign->setStartTimeSync(programme.getStatusStartTimeSync());
    campaign->setState(stop ? CampaignStopped : CampaignInProgress);
    campaign->setValid(true);
    campaign->setPeriod(programme.getAggregationPeriod());
    campaign->setConfNumber(programme.getTrendConfigurationId());
}

void NxCampaignReaderTrend::readConfiguration(NxFileReader* reader, NxCampaignTrend* campaign)
{
    QJsonObject json;
    if (reader->jsonReader() == nullptr || !reader->jsonReader()->getJson(json)) {
        campaign->setError(CampaignContentError);
        return;
    }
    using Serializer = NxConf::NxConfSerializer;
    bool failed = false;
    NxConf::NxConfHarmonic harmonic(nullptr);
    if (Serializer::readConfHarmonic(json, &harmonic, true) == 0)
        campaign->setHarmRatioRef(harmonic.harmRatiosRef());
    else
        failed = true;
    NxConf::NxConfHookUp hookUp(nullptr);
    if (Serializer::readConfHookup(json, &hookUp, true) == 0)
        campaign->setDistributionSystem(hookUp.distributionSystem());
    else
        failed = true;
    NxConf::NxConfSensorsRatios sensors(nullptr);
    if (Serializer::readConfSensorRatio(json, &sensors, true) == 0)
        campaign->setSensorRatios(sensors);
    else
        failed = true;
    NxConf::NxConfDateTime dateTime(nullptr);
    if (Serializer::readConfDateTime(json, &dateTime, true) == 0) {
        campaign->setTimeZone(dateTime.timeZone());
        campaign->setDaylightSavingTime(dateTime.daylightSavingTime());
    } else {
        failed = true;
    }
    NxConf::NxConfTrend first(nullptr), second(nullptr), third(nullptr), fourth(nullptr);
    if (Serializer::readConfTrend(json, &first, &second, &third, &fourth, true) == 0) {
        campaign->setConfTrend1(first);
        campaign->setConfTrend2(second);
        campaign->setConfTrend3(third);
        campaign->setConfTrend4(fourth);
    } else {
        failed = true;
    }
    NxConf::NxConfEnergy energy(nullptr);
    if (Serializer::readConfEnergy(json, &energy, true) == 0)
        campaign->setEnergyUnit(energy.energyUnit());
    else
        failed = true;
    if (failed) {
        NX_WARN(m_logger, "configuration {} has sections that cannot be decoded", reader->path());
        campaign->setError(CampaignContentError);
    }
}

NxReadIterator NxCampaignReaderTrend::manageFileRead(NxFileReader* reader)
{
    const QString path = reader->path();
    NxCampaignTrend* campaign = trendOf(path);
    if (campaign == nullptr)
        return NxReadIterator{};
    if (path.endsWith(TREND_STOP)) {
        readStateFile(reader, campaign, true);
    } else if (path.endsWith(TREND_START)) {
        readStateFile(reader, campaign, false);
    } else if (path.endsWith(TREND_TRED)) {
        QJsonObject json;
        if (reader->jsonReader() && reader->jsonReader()->getJson(json))
            campaign->setTredJsonObject(json);
    } else if (path.endsWith(TREND_TRUP)) {
        readConfiguration(reader, campaign);
    } else if (path.endsWith(TREND_TRDD)) {
        QJsonObject json;
        NxJsonFileDesc* descriptor = campaign->getTrddFileDescFromPath(path);
        if (descriptor && reader->jsonReader() && reader->jsonReader()->getJson(json))
            descriptor->json = json;
    } else if (path.endsWith(TREND_TRE)) {
        return processTreFileDiscover(path, campaign, reader);
    } else if (isTrdPathOf(path, campaign)) {
        if (periodFolderOf(path) != NxConf::AGGREGATION_NONE)
            return processTrdFileDiscover(path, campaign, reader);
    }
    return NxReadIterator{};
}

NxReadIterator NxCampaignReaderTrend::fail(NxFileReader* reader) const
{
    NX_WARN(m_logger, "trend file {} does not hold what its header and layout say", reader->path());
    reader->setUserData(NxFileReader::FAILED_FILE);
    return NxReadIterator{};
}

NxReadIterator NxCampaignReaderTrend::bounded(NxReadIterator order, unsigned long long fileSize,
                                              NxCampaignTrend* campaign, NxFileReader* reader) const
{
    // A file still being written, or left open at a cut, may end right there.
    if (order.offset == fileSize && (campaign->state() == CampaignInProgress || isOpenTrdPath(reader->path())))
        return order;
    if (order.offset + static_cast<unsigned long long>(order.size) > fileSize)
        return fail(reader);
    return order;
}

NxReadIterator NxCampaignReaderTrend::processTrdFileDiscover(QString const& path, NxCampaignTrend* campaign,
                                                             NxFileReader* reader)
{
    NxTrdFileDesc* d = campaign->getTrdFileDescFromPath(path);
    if (d == nullptr)
        return NxReadIterator{};
    switch (reader->userData()) {
    case TrdOpened:
        d->fileSize = reader->fileSize();
        reader->setUserData(TrdHeader);
        return bounded(NxReadIterator{true, 0, static_cast<unsigned int>(TREND_HEADER)}, d->fileSize, campaign,
                       reader);
    case TrdHeader: {
        NxTools::NxBinaryFiles::NxHeaderBinaryFile header;
        if (!header.fromByteArray(reader->byteArray()))
            return fail(reader);
        d->payloadSize = header.getPayloadSize();
        if (isOpenTrdPath(path) &&
            (header.getMagicNumber() != NxTools::NxBinaryFiles::NxHeaderBinaryFile(TREND_TRD).getMagicNumber() ||
             header.getPayloadOffset() != TREND_HEADER || d->payloadSize == 0)) {
            // Left open at a cut by a writer that opened its files with a zeroed header: its
            // records cannot be told apart; the campaign reads up to its closed files.
            d->path.clear();
            return NxReadIterator{};
        }
        // Whole records only: a cut may leave the last one partly written.
        const unsigned long long held =
            d->payloadSize != 0 && d->fileSize >= TREND_HEADER ? (d->fileSize - TREND_HEADER) / d->payloadSize : 0;
        if (header.getPayloadNumber() == 0xFFFFFFFFu) {
            // Still open for writing: its records are what its size holds.
            if (d->payloadSize == 0)
                return fail(reader);
            d->payloadCount = static_cast<unsigned int>(held);
        } else if (isOpenTrdPath(path)) {
            // Closed but not yet renamed at the cut: its count, as far as its size holds it.
            d->payloadCount = static_cast<unsigned int>(std::min<unsigned long long>(header.getPayloadNumber(), held));
        } else {
            d->payloadCount = header.getPayloadNumber();
        }
        reader->setUserData(TrdFirst);
        return bounded(NxReadIterator{true, TREND_HEADER, d->payloadSize}, d->fileSize, campaign, reader);
    }
    case TrdFirst: {
        NxJsonFileDesc* layout = campaign->getTrddFileDescFromTrdPath(path);
        if (layout == nullptr)
            return NxReadIterator{};
        Nx::NxTimeSpec t;
        if (!recordTime(layout->json, reader->byteArray(), &t))
            return fail(reader);
        d->firstTime = flooredNs(t);
        if (!(campaign->firstUTC() < t))
            campaign->setFirstUTC(t);
        if (d->payloadCount == 0 || d->payloadSize == 0)
            return fail(reader);
        reader->setUserData(TrdLast);
        // In 64 bits: a damaged count must not wrap to an offset that passes the bound.
        const unsigned long long last =
            TREND_HEADER + static_cast<unsigned long long>(d->payloadSize) * (d->payloadCount - 1ULL);
        return bounded(NxReadIterator{true, last, d->payloadSize}, d->fileSize, campaign, reader);
    }
    case TrdLast: {
        NxJsonFileDesc* layout = campaign->getTrddFileDescFromTrdPath(path);
        Nx::NxTimeSpec t;
        if (layout == nullptr || !recordTime(layout->json, reader->byteArray(), &t))
            return fail(reader);
        d->lastTime = flooredNs(t);
        if (!(campaign->lastUTC() > t))
            campaign->setLastUTC(t);
        // A campaign cut short stops at its last record on the card.
        if (campaign->cutShort())
            campaign->judgeCutShort(false);
        reader->setUserData(TrdDone);
        return NxReadIterator{};
    }
    default:
        return NxReadIterator{};
    }
}

NxReadIterator NxCampaignReaderTrend::processTreFileDiscover(QString const& path, NxCampaignTrend* campaign,
                                                             NxFileReader* reader)
{
    Q_UNUSED(path)
    NxTreFileDesc& e = campaign->treFileDesc();
    switch (reader->userData()) {
    case TreOpened:
        e.fileSize = reader->fileSize();
        reader->setUserData(TreHeader);
        return bounded(NxReadIterator{true, 0, static_cast<unsigned int>(TREND_HEADER)}, e.fileSize, campaign,
                       reader);
    case TreHeader: {
        NxTools::NxBinaryFiles::NxHeaderBinaryFile header;
        if (!header.fromByteArray(reader->byteArray()) || e.fileSize < TREND_HEADER + TREND_FOOTER)
            return fail(reader);
        e.payloadSize = header.getPayloadSize();
        reader->setUserData(TreFooter);
        return bounded(NxReadIterator{true, e.fileSize - TREND_FOOTER, static_cast<unsigned int>(TREND_FOOTER)},
                       e.fileSize, campaign, reader);
    }
    case TreFooter: {
        NxTools::NxBinaryFiles::NxFooterBinaryFile footer;
        if (!footer.fromByteArray(reader->byteArray()))
            return fail(reader);
        e.payloadNumber = footer.getPayloadNumber();
        reader->setUserData(TrePayload);
        const unsigned long long payload = e.fileSize - TREND_HEADER - TREND_FOOTER;
        return bounded(NxReadIterator{true, TREND_HEADER, static_cast<unsigned int>(payload)}, e.fileSize, campaign,
                       reader);
    }
    case TrePayload: {
        QByteArray payload = reader->byteArray();
        copyExtremes(campaign, payload, reader);
        return NxReadIterator{};
    }
    default:
        return NxReadIterator{};
    }
}

void NxCampaignReaderTrend::copyExtremes(NxCampaignTrend* campaign, QByteArray& payload, NxFileReader* reader)
{
    NxTools::NxTrend::NxFrameTrendMinMax layout;
    if (layout.read(structOf(campaign->trendFileDesc().json)) != 0 || payload.isEmpty())
        return;
    const int count = campaign->getMeasureCount();
    for (int i = 0; i < count; ++i) {
        NxMeasureStruct* m = campaign->getMeasure(i);
        const NxConf::NxGlobalType type = m->type;
        const int g = type.value();
        if (layout.getMeasureIndex(type) < 0)
            return;
        bool copied = false;
        if (g == NxConf::GT_U_h || g == NxConf::GT_U_ih) {
            NxFrameRaw::NxFrameL123Value<float> values;
            NxFrameRaw::NxFrameL123Value<Nx::NxTimeSpec> stamps;
            NxFrameRaw::NxFrameL123Value<float> maxValues;
            NxFrameRaw::NxFrameL123Value<Nx::NxTimeSpec> maxStamps;
            copied = layout.getMeasRankMin(type, m->harmonicIndex, &values, &stamps, &payload) &&
                     layout.getMeasRankMax(type, m->harmonicIndex, &maxValues, &maxStamps, &payload);
            if (copied)
                storeChannels(m, values, stamps, maxValues, maxStamps);
        } else if (g >= NxConf::GT_A_h && g <= NxConf::GT_V_ih) {
            NxFrameRaw::NxFrameL123NValue<float> values;
            NxFrameRaw::NxFrameL123NValue<Nx::NxTimeSpec> stamps;
            NxFrameRaw::NxFrameL123NValue<float> maxValues;
            NxFrameRaw::NxFrameL123NValue<Nx::NxTimeSpec> maxStamps;
            copied = layout.getMeasRankMin(type, m->harmonicIndex, &values, &stamps, &payload) &&
                     layout.getMeasRankMax(type, m->harmonicIndex, &maxValues, &maxStamps, &payload);
            if (copied)
                storeChannels(m, values, stamps, maxValues, maxStamps);
        } else {
            const int n = extremeChannels(g);
            int minAt = -1, minUtcAt = -1, maxAt = -1, maxUtcAt = -1;
            float min[4], max[4];
            Nx::NxTimeSpec minUtc[4], maxUtc[4];
            copied = layout.getOffsetMin(type, &minAt) && layout.getOffsetMinUtc(type, &minUtcAt) &&
                     layout.getOffsetMax(type, &maxAt) && layout.getOffsetMaxUtc(type, &maxUtcAt) &&
                     copyOut(payload, minAt, n, min) && copyOut(payload, minUtcAt, n, minUtc) &&
                     copyOut(payload, maxAt, n, max) && copyOut(payload, maxUtcAt, n, maxUtc);
            if (copied) {
                std::memcpy(m->min, min, sizeof(float) * size_t(n));
                std::memcpy(m->minUtc, minUtc, sizeof(Nx::NxTimeSpec) * size_t(n));
                std::memcpy(m->max, max, sizeof(float) * size_t(n));
                std::memcpy(m->maxUtc, maxUtc, sizeof(Nx::NxTimeSpec) * size_t(n));
            }
        }
        if (!copied)
            return;
    }
    reader->setUserData(TreDone);
}

} // namespace NxCamp
