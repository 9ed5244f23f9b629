#include "Campaign/Trend/nxcampaignextractortrend.h"

#include "Common/nxlog.h"
#include "Common/nxwatchdogfeed.h"
#include "tools/Calculate/nxcalculate.h"
#include "tools/JsonBinary/nxheaderbinaryfile.h"
#include "tools/MinMax/nxminmax.h"

#include <QJsonObject>

#include <algorithm>
#include <cstring>
#include <limits>

namespace NxCamp {

namespace {

constexpr unsigned long long EXTRACT_HEADER = NxTools::NxBinaryFiles::NxHeaderBinaryFile::GetSize();

enum class Fold { Mean, Max, Min, Rms, Harmonic, None };

// How the records of a measure fold into a point.
struct PointShape {
    int channels = 0;
    int values = 0;
    Fold fold = Fold::None;
};

PointShape shapeOf(int type)
{
    using namespace NxConf;
    switch (type) {
    case GT_Hz:
    case GT_a2:
    case GT_u2:
    case GT_a0:
    case GT_u0:
        return {1, 1, Fold::Mean};
    case GT_Arms:
    case GT_Vrms:
        return {4, 3, Fold::Rms};
    case GT_Urms:
        return {3, 3, Fold::Rms};
    case GT_ApkPlus:
    case GT_VpkPlus:
        return {4, 1, Fold::Max};
    case GT_UpkPlus:
    case GT_Pinst:
        return {3, 1, Fold::Max};
    case GT_ApkMinus:
    case GT_VpkMinus:
        return {4, 1, Fold::Min};
    case GT_UpkMinus:
        return {3, 1, Fold::Min};
    case GT_Acf:
    case GT_Vcf:
    case GT_Athdr:
    case GT_Vthdr:
    case GT_Adc:
    case GT_Vdc:
        return {4, 1, Fold::Mean};
    case GT_Ucf:
    case GT_Pst:
    case GT_Plt:
    case GT_FHL:
    case GT_KF:
    case GT_FK:
    case GT_Ad:
    case GT_Ud:
    case GT_Vd:
    case GT_Athdf:
    case GT_Uthdf:
    case GT_Vthdf:
    case GT_Uthdr:
    case GT_Udc:
        return {3, 1, Fold::Mean};
    case GT_A_h:
    case GT_V_h:
    case GT_A_ih:
    case GT_V_ih:
        return {4, 1, Fold::Harmonic};
    case GT_U_h:
    case GT_U_ih:
        return {3, 2, Fold::Harmonic};
    default:
        if (type >= GT_P && type <= 45)
            return {4, 1, Fold::Mean};
        return {};
    }
}

// The float at offset, only when it lies inside the record.
bool floatAt(QByteArray const& record, long long offset, float* out)
{
    if (offset < 0 || offset + static_cast<long long>(sizeof(float)) > record.size())
        return false;
    std::memcpy(out, record.constData() + offset, sizeof(float));
    return true;
}

void meanInto(float* v, float x, unsigned int n)
{
    if (NxTools::NxMinMax::isMarker(*v) && n > 1)
        return;
    if (NxTools::NxMinMax::isMarker(x)) {
        *v = x;
        return;
    }
    *v = (x + float(n - 1) * *v) / float(n);
}

} // namespace

NxCampaignExtractorTrend::NxCampaignExtractorTrend(unsigned int batchBytes)
    : m_batchBytes(batchBytes), m_logger(NX_LOGGER("NxCampaignExtractorTrend"))
{
    m_measure.harmRatiosRef = NxConf::NxHarmRatiosRef(NxConf::HARM_RATIOS_REF_FUNDAMENTAL);
    // Records come several a read: each is judged, and feeds the watchdog, on its own.
    setFeedsPerRecord(true);
}

NxCampaignExtractorTrend::~NxCampaignExtractorTrend() = default;

NxCampaignTrend* NxCampaignExtractorTrend::trend() const
{
    return qobject_cast<NxCampaignTrend*>(campaign());
}

void NxCampaignExtractorTrend::clearExtractedData()
{
    m_data = QVector<QVector<QVector<float>>>();
}

bool NxCampaignExtractorTrend::getTrendData(NxCampaign* campaign, NxMeasureStruct measure, unsigned long long start,
                                            unsigned int points, NxConf::AggregationPeriod period)
{
    auto* trend = qobject_cast<NxCampaignTrend*>(campaign);
    if (status(false) != Idle || trend == nullptr || NxCampaignTrend::periodDuration(period) == 0)
        return false;
    setCampaign(campaign);
    m_measure = measure;
    const bool planned = plan(trend, start, points, period);
    clearExtractedData();
    if (!planned) {
        if (trend->state() == CampaignStopped) {
            trend->setError(CampaignContentError);
            emit extractionError();
        }
        return false;
    }
    if (m_payloadDescList.isEmpty()) {
        // Nothing to read (no file, or no point asked): the extraction is over already.
        emit newDataStatus();
        trend->setError(CampaignContentError);
        emit extractionError();
        return true;
    }
    setStatus(Extracting);
    return true;
}

bool NxCampaignExtractorTrend::plan(NxCampaignTrend* campaign, unsigned long long start, unsigned int points,
                                    NxConf::AggregationPeriod period)
{
    const NxConf::AggregationPeriod recorded = campaign->getPeriodFromRecord(period);
    const unsigned long long p = NxCampaignTrend::periodDuration(period);
    const unsigned long long r = NxCampaignTrend::periodDuration(recorded);
    m_pointRatio = r != 0 ? static_cast<unsigned int>(p / r) : 1;
    if (m_pointRatio == 0)
        m_pointRatio = 1;
    QVector<NxTrdFileDesc>* files = campaign->getTrdFileDescList(recorded);
    if (files == nullptr)
        return false;
    m_payloadDescList.clear();
    unsigned long long s = start - start % p;
    // Numbers never met leave elements without a file: they are not read.
    int startFile = -1;
    for (int i = 0; i < files->size(); ++i) {
        NxTrdFileDesc const& f = files->at(i);
        if (!f.path.isEmpty() && f.firstTime <= s && s <= f.lastTime) {
            startFile = i;
            break;
        }
    }
    if (startFile < 0) {
        for (int i = 0; i < files->size() && startFile < 0; ++i) {
            if (!files->at(i).path.isEmpty())
                startFile = i;
        }
        if (startFile >= 0)
            s = files->at(startFile).firstTime;
    }
    m_recordPeriod = recorded;
    m_startTime = s;
    m_pointCount = points;
    m_recordInFile = 0;
    m_recordsRead = 0;
    m_pointFill = 1;
    if (startFile < 0)
        return true;
    unsigned long long skip = r != 0 ? (s - files->at(startFile).firstTime) / r : 0;
    unsigned long long remaining = static_cast<unsigned long long>(points) * m_pointRatio;
    for (int i = startFile; i < files->size() && remaining != 0; ++i) {
        NxTrdFileDesc const& f = files->at(i);
        if (f.path.isEmpty())
            continue;
        const unsigned long long available = f.payloadCount > skip ? f.payloadCount - skip : 0;
        const unsigned long long n = std::min(remaining, available);
        if (n != 0) {
            m_payloadDescList.append(
                NxTrendPayloadDesc{i, static_cast<unsigned int>(skip), static_cast<unsigned int>(n)});
            m_payloadSize = f.payloadSize;
        }
        remaining -= n;
        skip = 0;
    }
    for (NxTrendPayloadDesc const& run : qAsConst(m_payloadDescList))
        addFileReader(files->at(run.fileIndex).path);
    return true;
}

NxTrdFileDesc* NxCampaignExtractorTrend::fileOf(NxTrendPayloadDesc const& run) const
{
    NxCampaignTrend* campaign = trend();
    QVector<NxTrdFileDesc>* files = campaign ? campaign->getTrdFileDescList(m_recordPeriod) : nullptr;
    if (files == nullptr || run.fileIndex < 0 || run.fileIndex >= files->size())
        return nullptr;
    return &(*files)[run.fileIndex];
}

NxReadIterator NxCampaignExtractorTrend::fail(NxFileReader* reader)
{
    NX_WARN(m_logger, "data file {} does not hold the records its layout describes", reader->path());
    reader->setUserData(NxFileReader::FAILED_FILE);
    return NxReadIterator{};
}

NxReadIterator NxCampaignExtractorTrend::manageFileOpen(NxFileReader* reader)
{
    if (status(false) != Extracting)
        return NxReadIterator{};
    for (NxTrendPayloadDesc const& run : qAsConst(m_payloadDescList)) {
        NxTrdFileDesc* file = fileOf(run);
        if (file == nullptr || file->path != reader->path())
            continue;
        m_recordInFile = run.firstPayload;
        m_payloadSize = file->payloadSize;
        if (m_payloadSize == 0)
            return fail(reader);
        return batchFrom(reader, run, *file);
    }
    return NxReadIterator{};
}

NxReadIterator NxCampaignExtractorTrend::batchFrom(NxFileReader* reader, NxTrendPayloadDesc const& run,
                                                   NxTrdFileDesc const& file)
{
    const unsigned long long size = m_payloadSize;
    const unsigned long long offset = EXTRACT_HEADER + size * m_recordInFile;
    // The record at hand must lie inside the file as the walk found it, or the file fails.
    if (offset + size > file.fileSize)
        return fail(reader);
    const unsigned long long end = static_cast<unsigned long long>(run.firstPayload) + run.payloadCount;
    unsigned long long n = end > m_recordInFile ? end - m_recordInFile : 1;
    n = std::min(n, std::max(1ULL, m_batchBytes / size));
    // The records after it only as far as the same holds: the first that does not is judged
    // on its own, at the next read.
    n = std::min(n, (file.fileSize - offset) / size);
    // A record past the file as it is now is refused by the file reader alone, which then
    // closes the file: the records before it are read first.
    const unsigned long long now = reader->fileSize();
    n = offset + size <= now ? std::min(n, (now - offset) / size) : 1;
    m_batchRecords = static_cast<unsigned int>(n);
    return NxReadIterator{true, offset, static_cast<unsigned int>(n * size)};
}

NxReadIterator NxCampaignExtractorTrend::manageFileRead(NxFileReader* reader)
{
    if (status(false) != Extracting)
        return NxReadIterator{};
    NxCampaignTrend* campaign = trend();
    NxJsonFileDesc* descriptor = campaign ? campaign->getTrddFileDescFromTrdPath(reader->path()) : nullptr;
    const QByteArray bytes = reader->byteArray();
    const int size = static_cast<int>(m_payloadSize);
    // The records of the read, each judged as if it had been read alone.
    for (unsigned int k = 0; k < m_batchRecords; ++k) {
        Nx::NxWatchdogFeed::feed();
        if (descriptor != nullptr) {
            if (descriptor->path != m_trddPath) {
                const QJsonObject layout = descriptor->json.value(QStringLiteral("Payload"))
                                               .toObject()
                                               .value(QStringLiteral("Struct"))
                                               .toObject();
                // Kept only once read: a broken layout is read again by the next extraction.
                m_trddPath.clear();
                if (m_frameTrend.read(layout) != 0)
                    return fail(reader);
                m_trddPath = descriptor->path;
            }
            // A read cut short leaves its last records short or empty: they fail the file.
            const long long at = static_cast<long long>(k) * size;
            const int length = at < bytes.size() ? static_cast<int>(std::min<long long>(size, bytes.size() - at)) : 0;
            if (!fold(QByteArray::fromRawData(bytes.constData() + (length > 0 ? at : 0), length)))
                return fail(reader);
            ++m_recordsRead;
            if (++m_pointFill > m_pointRatio)
                m_pointFill = 1;
        }
        if (k + 1 < m_batchRecords)
            ++m_recordInFile;
    }
    return nextRecord(reader);
}

bool NxCampaignExtractorTrend::fold(QByteArray const& record)
{
    const NxConf::NxGlobalType type = m_measure.type;
    const int g = type.value();
    const PointShape shape = shapeOf(g);
    if (shape.fold == Fold::None || m_frameTrend.getMeasureIndex(type) < 0)
        return false;
    const unsigned int point = m_recordsRead / m_pointRatio;
    if (point >= static_cast<unsigned int>(std::numeric_limits<int>::max()))
        return false;
    if (m_data.size() < int(point) + 1)
        m_data.resize(int(point) + 1);
    QVector<QVector<float>>& values = m_data[int(point)];
    if (values.size() != shape.channels)
        values = QVector<QVector<float>>(shape.channels, QVector<float>(shape.values, 0.0f));
    const float big = std::numeric_limits<float>::max();
    const unsigned int n = m_pointFill;
    if (n == 1) {
        for (QVector<float>& channel : values) {
            if (g == NxConf::GT_ApkPlus || g == NxConf::GT_UpkPlus || g == NxConf::GT_VpkPlus || g == NxConf::GT_Pinst)
                channel[0] = -big;
            else if (g == NxConf::GT_ApkMinus || g == NxConf::GT_UpkMinus || g == NxConf::GT_VpkMinus)
                channel[0] = big;
            if (shape.values == 3) {
                channel[1] = big;
                channel[2] = -big;
            }
        }
    }
    auto entry = [&](signed char k, long long* offset) {
        int at = 0;
        if (!m_frameTrend.getOffset(type, &at, k))
            return false;
        *offset = at;
        return true;
    };
    long long e0 = 0, e1 = 0, e2 = 0, e3 = 0;
    switch (shape.fold) {
    case Fold::Mean:
    case Fold::Max:
    case Fold::Min: {
        if (!entry(0, &e0))
            return false;
        for (int c = 0; c < shape.channels; ++c) {
            float x = 0;
            if (!floatAt(record, e0 + 4LL * c, &x))
                return false;
            float* v = &values[c][0];
            if (shape.fold == Fold::Mean)
                meanInto(v, x, n);
            else if (shape.fold == Fold::Max)
                NxTools::NxMinMax::nxMaxMeasure(v, &x);
            else
                NxTools::NxMinMax::nxMinMeasure(v, &x);
        }
        return true;
    }
    case Fold::Rms: {
        // The mean and the minimum may be absent from a layout; the maximum may not.
        const bool hasMean = entry(0, &e0);
        const bool hasMin = entry(1, &e1);
        if (!entry(3, &e3))
            return false;
        for (int c = 0; c < shape.channels; ++c) {
            float x = 0;
            if (hasMean) {
                if (!floatAt(record, e0 + 4LL * c, &x))
                    return false;
                meanInto(&values[c][0], x, n);
            }
            if (hasMin) {
                if (!floatAt(record, e1 + 4LL * c, &x))
                    return false;
                NxTools::NxMinMax::nxMinMeasure(&values[c][1], &x);
            }
            if (!floatAt(record, e3 + 4LL * c, &x))
                return false;
            NxTools::NxMinMax::nxMaxMeasure(&values[c][2], &x);
        }
        return true;
    }
    case Fold::Harmonic: {
        const bool fundamental = m_measure.harmRatiosRef == NxConf::HARM_RATIOS_REF_FUNDAMENTAL;
        if (!entry(0, &e0) || !(fundamental ? entry(1, &e1) : entry(2, &e2)))
            return false;
        const long long reference = fundamental ? e1 : e2;
        const long long ranks = m_frameTrend.getSizeHarmonic(type, nullptr);
        if (m_measure.harmonicIndex >= ranks)
            return false;
        for (int c = 0; c < shape.channels; ++c) {
            float x = 0, ref = 0;
            if (!floatAt(record, e0 + 4LL * (m_measure.harmonicIndex + c * ranks), &x) ||
                !floatAt(record, reference + 4LL * c, &ref))
                return false;
            meanInto(&values[c][0], NxTools::NxCalculate::calRatioMeasure(x, ref), n);
        }
        return true;
    }
    case Fold::None:
        break;
    }
    return false;
}

NxReadIterator NxCampaignExtractorTrend::nextRecord(NxFileReader* reader)
{
    for (int i = m_payloadDescList.size() - 1; i >= 0; --i) {
        NxTrendPayloadDesc const& run = m_payloadDescList.at(i);
        NxTrdFileDesc* file = fileOf(run);
        if (file == nullptr || file->path != reader->path())
            continue;
        ++m_recordInFile;
        if (static_cast<unsigned long long>(m_recordInFile) <
            static_cast<unsigned long long>(run.firstPayload) + run.payloadCount)
            return batchFrom(reader, run, *file);
        m_recordInFile = 0;
        return NxReadIterator{};
    }
    return NxReadIterator{};
}

void NxCampaignExtractorTrend::removeFileReader(unsigned int index, bool openNext)
{
    NxCampaignExtractor::removeFileReader(index, openNext);
    if (openNext && fileReaders().isEmpty() && m_data.isEmpty()) {
        if (NxCampaign* c = campaign())
            c->setError(CampaignContentError);
        emit extractionError();
    }
}

} // namespace NxCamp
