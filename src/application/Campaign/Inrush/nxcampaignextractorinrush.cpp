/*
 * Reads inrush captures as a chain of partial file reads: each callback handles the bytes that
 * arrived, notes the next step in the reader's user data and returns the byte range that step
 * needs, or an empty iterator to stop. The chain goes from the header to the payloads holding the
 * start, stop and trigger times, and for a requested page on to the curve samples and extrema.
 * Header, page parameters, values per payload and buffers are members shared by all steps, so
 * files must be read one after another. The steps go on only while the status is Extracting.
 */
#include "Campaign/Inrush/nxcampaignextractorinrush.h"

#include "Campaign/Inrush/nxcampaigninrush.h"
#include "Campaign/Inrush/nxinrushminmax.h"
#include "Common/nxlog.h"
#include "Common/nxwatchdogfeed.h"
#include "ConfigurationEnums/nxglobaltype.h"
#include "FrameRaw/nxblockclock.h"
#include "tools/JsonBinary/nxheaderbinaryfile.h"
#include "tools/RawSamples/nxrawsamples.h"

#include <algorithm>
#include <cstring>
#include <limits>

namespace NxCamp {

namespace {

// Samples of a wave payload that share one scale factor, one time stamp and one time step. Sample
// 1300 lies in block 2 at position 276.
constexpr int tc_c_inrushBlock = 512;
// Six pointers for the current, six for the voltage and two for the block clock;
// updateMeasurePointers sets their order.
constexpr int tc_c_inrushWavePointers = 14;
constexpr int tc_c_inrushStampBytes = int(sizeof(Nx::NxTimeSpec));
// Bytes between the channels of one half-cycle quantity in an RMS payload.
constexpr int tc_c_inrushRmsChannelBytes = 96;
// Twice the distance of the float quantities, because a stamp takes 8 bytes where a value takes 4:
// both distances leave room for 24 half cycles per channel.
constexpr int tc_c_inrushUtcChannelBytes = 192;

const QString INRUSH_EXTRACT_ICD = QStringLiteral(".icd");
const QString INRUSH_EXTRACT_ICW = QStringLiteral(".icw");

NxConf::NxGlobalType inrushType(NxConf::GlobalType type)
{
    return NxConf::NxGlobalType(type);
}

long long inrushNs(Nx::NxTimeSpec const& t)
{
    return t.toNanoSeconds();
}

// A 16-bit payload number as the page table keeps it.
int32_t inrushPayload16(int32_t payload)
{
    // Only the low 16 bits survive: -1 becomes 65535 and 65537 becomes 1. Both sides of a
    // comparison must therefore go through this function or already be in that form.
    return int32_t(uint16_t(payload));
}

// The stamp's bytes go into the slot of a double as they are. Such an entry is no number and has
// to be read back with inrushLoadTime.
void inrushStoreTime(double* entry, Nx::NxTimeSpec const& t)
{
    std::memcpy(entry, &t, sizeof t);
}

Nx::NxTimeSpec inrushLoadTime(double const* entry)
{
    Nx::NxTimeSpec t;
    std::memcpy(static_cast<void*>(&t), entry, sizeof t);
    return t;
}

} // namespace

NxCampaignExtractorInrush::NxCampaignExtractorInrush()
    : m_recordLayout(std::make_unique<NxTools::NxBinaryFiles::NxFrameBinary>()),
      m_logger(NX_LOGGER("NxCampaignExtractorInrush"))
{
}

NxCampaignExtractorInrush::~NxCampaignExtractorInrush()
{
    // Frees the buffers only when the extractor is idle; while it extracts, this merely asks for a
    // flush, hence the explicit release below.
    flushData();
    // Whatever the status: the buffers go with the extractor.
    measures.clear();
    // The list held plain pointers into this block, so it is emptied before the block goes.
    m_measureBlock.reset();
}

NxCampaignInrush* NxCampaignExtractorInrush::inrush() const
{
    return qobject_cast<NxCampaignInrush*>(campaign());
}

// Prepares the layout in which updateMeasurePointers looks up its fields. It depends on the
// distribution system, so the campaign should be set first; without one the three-phase five-wire
// system is assumed.
void NxCampaignExtractorInrush::initFrameBinary(NxTools::NxBinaryFiles::NxMeasurementBinary kind)
{
    NxConf::NxDistributionSystem system{NxConf::DISTRIBUTION_3P_5W};
    if (NxCampaignInrush* campaign = inrush())
        system = campaign->distributionSystem();
    m_recordLayout->init(kind, system);
}

void NxCampaignExtractorInrush::abort()
{
    abortExtraction();
}

// With parameters it reads one page of curves of the given capture; without them it reads header
// and times of the captures not yet known. The request is dropped unless the extractor is idle.
// The parameters are used and changed throughout the reading, so they must outlive it.
void NxCampaignExtractorInrush::manageGetInrushData(NxCampaignInrush* campaign, NxInrushCurvesParams* params,
                                                    short capture)
{
    if (status(false) != Idle || campaign == nullptr)
        return;
    setCampaign(campaign);
    // Kept apart from the parameter pointer, which still holds the previous page when a request
    // comes without parameters.
    m_pageRequested = params != nullptr;
    if (params) {
        m_curveParams = params;
        getInrushCurvesData(capture, campaign);
    } else {
        getInrushCaptureData(campaign);
    }
    // With nothing to read no file callback will follow, so the listeners are told here and the
    // status stays idle.
    if (fileReaders().isEmpty()) {
        emit newDataStatus();
        return;
    }
    // From here on manageFileOpen accepts the queued files; under another status it turns them
    // away.
    setStatus(Extracting);
}

// The flag matters only while the files are being chosen, so it is lowered as soon as the request
// returns and an ordinary request later tries the refused files again.
void NxCampaignExtractorInrush::resumeInrushCaptureData(NxCampaignInrush* campaign)
{
    m_leaveRefused = true;
    manageGetInrushData(campaign, nullptr, -1);
    m_leaveRefused = false;
}

// Queues the RMS file and the first wave file of each capture that is not known yet. That wave
// file alone is enough to place the capture; the others are read when a page is asked for.
bool NxCampaignExtractorInrush::getInrushCaptureData(NxCampaignInrush* campaign)
{
    for (short i = 0; i < campaign->captureListSize(); ++i) {
        if (!campaign->checkDataFilesPath(i))
            continue;
        // Resumed, the reading leaves out the files it refused.
        const uint16_t st = campaign->captureStatus(i);
        // RMS and wave are judged separately: a capture whose RMS part is known may still need its
        // wave file, and a failure of one does not hold back the other.
        if (!(st & NxCaptureStatus::RmsKnown) &&
            !(m_leaveRefused && campaign->captureReading(i, INRUSH_DATA_RMS).failed()))
            addFileReader(campaign->icdFilePathName(i));
        const QString wave = campaign->icwFilePathName(0, i);
        if (!(st & NxCaptureStatus::WaveKnown) && !wave.isEmpty() &&
            !(m_leaveRefused && campaign->captureReading(i, INRUSH_DATA_WAVE).failed()))
            addFileReader(wave);
    }
    return !fileReaders().isEmpty();
}

// Queues the files that make up one page: a single file for RMS, up to four for the waves.
bool NxCampaignExtractorInrush::getInrushCurvesData(short capture, NxCampaignInrush* campaign)
{
    if (!campaign->checkDataFilesPath(capture))
        return false;
    // Besides informing the screen side, this flag lets the trigger step go on to the curve
    // samples instead of stopping after the times.
    campaign->setCaptureStatus(NxCaptureStatus::Extracting, capture);
    // Significant measures still missing are computed over this page from scratch.
    NxInrushExtremaTable* extrema = campaign->extremaDesc(capture);
    if (m_curveParams->curveKind == INRUSH_DATA_RMS) {
        // Limits left by a page that ended before the measures were complete would otherwise mix
        // with the new ones. The frequency record also carries a running sum, so it is replaced
        // whole.
        if (extrema && !campaign->significantMeasuresStatus(capture, INRUSH_DATA_RMS)) {
            for (auto& record : extrema->rms)
                record.resetLimits();
            extrema->frequency = NxTools::NxRawSamples::NxInrushHzExtremaDesc{};
        }
        addFileReader(campaign->icdFilePathName(capture));
    } else {
        if (extrema && !campaign->significantMeasuresStatus(capture, INRUSH_DATA_WAVE))
            for (auto& record : extrema->wave)
                record.resetLimits();
        // Counts the wave files still to be finished, 3 when one of the four is missing.
        // readCurveData counts it down, and the value 1 tells that the last file is being read.
        m_curveParams->filesLeft = 0;
        for (signed char i = 0; i < 4; ++i) {
            const QString path = campaign->icwFilePathName(i, capture);
            if (path.isEmpty())
                continue;
            addFileReader(path);
            ++m_curveParams->filesLeft;
        }
    }
    return !fileReaders().isEmpty();
}

void NxCampaignExtractorInrush::removeFileReader(unsigned int index, bool openNext)
{
    // A file refused as too large ends the whole extraction in error: the files queued
    // behind it are dropped and the error status stays for the screen to read. The screen
    // may have read that status already, the file still closing: its close then ends
    // nothing, the error was told, unless the screen asked another extraction meanwhile,
    // whose files wait behind it.
    const bool refused = index < unsigned(fileReaders().size()) &&
                         fileReaders().at(int(index))->userData() == ReadRefused && status(false) != Extracting;
    // The base is told not to open the next file, because the files behind this one are dropped
    // right after.
    if (openNext && (status(false) == EndedInError || refused)) {
        NxCampaignExtractor::removeFileReader(index, false);
        flushFileReader();
        return;
    }
    NxCampaignExtractor::removeFileReader(index, openNext);
}

// Stores on the capture why its file could not be read. False means the path belongs to no capture
// of the current campaign, so there is no place to keep the reason.
bool NxCampaignExtractorInrush::keepsFileDamage(NxFileReader* reader)
{
    // A file that failed to open is not the current capture's yet: its path names its capture.
    NxCampaignInrush* campaign = inrush();
    if (campaign == nullptr || !campaign->setCurrentCapture(reader->path()))
        return false;
    // The capture must be made current first, as done above, because the index -1 used below
    // stands for the current one.
    const signed char type = reader->path().endsWith(INRUSH_EXTRACT_ICD) ? INRUSH_DATA_RMS : INRUSH_DATA_WAVE;
    // Not placed by the reader: the storage could not open or read it.
    if (!campaign->captureReading(-1, type).failed())
        campaign->setCaptureReading(NxCaptureReading::Unplaceable,
                                    QT_TRANSLATE_NOOP("NxCaptureReading", "a file of it cannot be read"), type);
    return true;
}

// The common way out for a file whose content cannot be used: the reason goes to the log and to
// the capture, the reader is marked failed, and the empty iterator returned ends the chain. The
// texts are literals marked for translation, so the log shows them untranslated.
NxReadIterator NxCampaignExtractorInrush::fail(NxFileReader* reader, char const* why)
{
    NX_WARN(m_logger, "inrush file {}: {}", reader->path(), why);
    if (NxCampaignInrush* campaign = inrush())
        campaign->setCaptureReading(NxCaptureReading::Unplaceable, why);
    reader->setUserData(NxFileReader::FAILED_FILE);
    return NxReadIterator{};
}

// Starts the chain of a file by selecting its capture and data type and asking for the general
// header. A file no longer than that header gets no read at all.
NxReadIterator NxCampaignExtractorInrush::manageFileOpen(NxFileReader* reader)
{
    const QString path = reader->path();
    const bool rms = path.endsWith(INRUSH_EXTRACT_ICD);
    if (status(false) != Extracting || !(rms || path.endsWith(INRUSH_EXTRACT_ICW)))
        return NxReadIterator{};
    NxCampaignInrush* campaign = inrush();
    // A capture removed since it was queued is not read into another one.
    if (campaign == nullptr || !campaign->setCurrentCapture(path))
        return NxReadIterator{};
    campaign->setDataType(rms ? INRUSH_DATA_RMS : INRUSH_DATA_WAVE);
    // Depends on the data type set just before, and the sample bounds and offsets of all later
    // steps rest on it.
    m_valuesPerPayload = campaign->valuesPerPayload(campaign->dataType());
    // The character before the ending .icw tells which wave file this is: 2 for a name ending in
    // 2.icw, and 0 when it is none of 1 to 3. It is set anew for each wave file, so
    // getWaveMeasures fills that file's own buffers.
    if (!rms && m_curveParams && path.size() >= 5) {
        const QChar c = path.at(path.size() - 5);
        m_curveParams->curveKind = int8_t(c >= QLatin1Char('1') && c <= QLatin1Char('3') ? c.unicode() - '0' : 0);
    }
    reader->setUserData(ReadHeader);
    if (reader->fileSize() > unsigned(NxTools::NxBinaryFiles::NxHeaderBinaryFile::GetSize()))
        return NxReadIterator{true, 0, unsigned(NxTools::NxBinaryFiles::NxHeaderBinaryFile::GetSize())};
    return NxReadIterator{};
}

// Turns a payload number into a byte range behind the header: with a header of 200 bytes and
// payloads of 1000, payload 3 starts at byte 3200. The step is noted together with the range so
// that manageFileRead knows what the bytes are. A negative number ends the chain.
NxReadIterator NxCampaignExtractorInrush::payloadRead(NxFileReader* reader, long long payload,
                                                      NxInrushReadStep step) const
{
    const long long size = m_inrushHeader.getPayloadSize();
    if (payload < 0)
        return NxReadIterator{};
    reader->setUserData(step);
    return NxReadIterator{true, static_cast<unsigned long long>(payload * size + m_inrushHeader.size()),
                          static_cast<unsigned int>(size)};
}

bool NxCampaignExtractorInrush::stampAt(QByteArray const& payload, long long at, Nx::NxTimeSpec* out)
{
    // The position is a 64-bit number, so the sum cannot wrap before it is compared with the
    // payload's size.
    if (at < 0 || at + tc_c_inrushStampBytes > payload.size())
        return false;
    // Copied bytewise, since nothing guarantees that a stamp is aligned in the payload.
    std::memcpy(out, payload.constData() + at, sizeof *out);
    return true;
}

// Finds the time of a half cycle in the stamps of the channel that triggered. Channels count from
// 1 and the offsets from 0; sample 5 lies 40 bytes behind the channel's offset. False when the
// sample or its stamp lies outside the payload.
bool NxCampaignExtractorInrush::rmsStamp(NxCampaignInrush* campaign, QByteArray const& payload, int sample,
                                         Nx::NxTimeSpec* out) const
{
    const int channel = int(campaign->captureChannel().value());
    if (channel < 1 || channel > 4 || sample < 0 || sample >= m_valuesPerPayload)
        return false;
    const int offset = campaign->rmsUtcOffset(channel - 1);
    if (offset < 0)
        return false;
    return stampAt(payload, offset + 8LL * sample, out);
}

// A wave payload stamps blocks, not samples: one table holds the time of each block, another the
// step between its samples, and the clock combines them. With 1024 values per payload, sample 600
// is position 88 of block 1.
bool NxCampaignExtractorInrush::waveStamp(NxCampaignInrush* campaign, QByteArray const& payload, int sample,
                                          Nx::NxTimeSpec* out) const
{
    const int samples = campaign->waveUtcSamplesOffset();
    const int steps = campaign->waveUtcStepSamplesOffset();
    if (samples < 0 || steps < 0 || sample < 0 || sample >= m_valuesPerPayload)
        return false;
    const int blocks = m_valuesPerPayload / tc_c_inrushBlock;
    // Both tables have 8 bytes per block, so testing the one that lies further back covers the
    // other as well.
    if (std::max(samples, steps) + 8LL * blocks > payload.size())
        return false;
    const NxFrameRaw::NxBlockClock clock(payload.constData() + samples, payload.constData() + steps, blocks);
    return clock.sampleTime(sample / tc_c_inrushBlock, sample % tc_c_inrushBlock, out);
}

// Continues the chain at the step noted in the reader. The status is tested first, so an abort or
// a requested flush takes effect at the next read.
NxReadIterator NxCampaignExtractorInrush::manageFileRead(NxFileReader* reader)
{
    if (status(false) != Extracting)
        return NxReadIterator{};
    NxCampaignInrush* campaign = inrush();
    if (campaign == nullptr)
        return NxReadIterator{};
    const bool rms = reader->path().endsWith(INRUSH_EXTRACT_ICD);
    const QByteArray bytes = reader->byteArray();
    Nx::NxTimeSpec t;
    switch (reader->userData()) {
    case ReadHeader: {
        NxTools::NxBinaryFiles::NxHeaderBinaryFile base;
        if (!base.fromByteArray(bytes))
            return fail(reader, QT_TRANSLATE_NOOP("NxCaptureReading", "the header cannot be read"));
        // Starts from an empty header so that no inrush field of the previous file lives on; the
        // next line fills in only the general part.
        m_inrushHeader = NxTools::NxBinaryFiles::NxHeaderInrushBinaryFile();
        m_inrushHeader = base;
        const int size = m_inrushHeader.size();
        if (reader->fileSize() <= unsigned(size)) {
            // Not read, as a file no longer than its header is; the views still learn why.
            campaign->setCaptureReading(NxCaptureReading::Unplaceable,
                                        QT_TRANSLATE_NOOP("NxCaptureReading", "its inrush header is cut"));
            return NxReadIterator{};
        }
        // The first 16 bytes have arrived already; the rest follows them, and readHeaderRest joins
        // both parts.
        reader->setUserData(rms ? ReadRmsHeader : ReadWaveHeader);
        return NxReadIterator{true, 16, unsigned(size - 16)};
    }
    case ReadRmsHeader:
    case ReadWaveHeader:
        return readHeaderRest(campaign, reader, rms);
    case ReadRmsStart:
        if (!rmsStamp(campaign, bytes, campaign->captureFirstPretrigSampleInPayload(), &t))
            return fail(reader, QT_TRANSLATE_NOOP("NxCaptureReading", "no start time inside its first payload"));
        campaign->setStartTime(t);
        // Provisional: the trigger step replaces it once the trigger payload has been read.
        campaign->setTriggerTime(t);
        return payloadRead(reader, campaign->capturePayloadStop(), ReadRmsStop);
    case ReadRmsStop:
    case ReadWaveStop: {
        const int last = campaign->captureLastPostrigSampleInPayload();
        if (!(rms ? rmsStamp(campaign, bytes, last, &t) : waveStamp(campaign, bytes, last, &t)))
            return fail(reader, QT_TRANSLATE_NOOP("NxCaptureReading", "no end time inside its last payload"));
        // An end before the start counts as a duration of 0; converted to unsigned, the negative
        // difference would become an enormous one.
        const long long d = inrushNs(t) - inrushNs(campaign->captureStartTime());
        campaign->setDuration(NxTools::NxDuration(d > 0 ? static_cast<unsigned long long>(d) : 0ULL));
        return payloadRead(reader, campaign->capturePayloadTrigger(), rms ? ReadRmsTrigger : ReadWaveTrigger);
    }
    case ReadWaveStart:
        if (!waveStamp(campaign, bytes, campaign->captureFirstPretrigSampleInPayload(), &t))
            return fail(reader, QT_TRANSLATE_NOOP("NxCaptureReading", "no start time inside its first payload"));
        campaign->setStartTime(t);
        return payloadRead(reader, campaign->capturePayloadStop(), ReadWaveStop);
    case ReadRmsTrigger:
    case ReadWaveTrigger: {
        const int index = campaign->captureTriggerIndexInPayload();
        if (!(rms ? rmsStamp(campaign, bytes, index, &t) : waveStamp(campaign, bytes, index, &t)))
            return fail(reader, QT_TRANSLATE_NOOP("NxCaptureReading", "no trigger time inside its trigger payload"));
        campaign->setTriggerTime(t);
        // Set only now, when start, end and trigger have all been found inside their payloads.
        campaign->setCaptureReading(NxCaptureReading::Placed);
        NxReadIterator next;
        // The samples of a page are read through the same open file, directly behind the times,
        // provided the capture is still marked as being extracted.
        if (m_pageRequested && (campaign->captureStatus() & NxCaptureStatus::Extracting))
            next = initInrushReader(campaign, reader, rms ? ReadRmsData : ReadWaveData);
        // This payload count means the file is still being written. Such a file is not marked
        // known, so a later request reads it again and finds its new end.
        if (m_inrushHeader.getPayloadNumber() != 0xFFFFFFFFu)
            campaign->setCaptureStatus(rms ? NxCaptureStatus::RmsKnown : NxCaptureStatus::WaveKnown);
        return next;
    }
    case ReadRmsData:
    case ReadWaveData:
        return readCurveData(campaign, reader, NxInrushReadStep(reader->userData()));
    default:
        return NxReadIterator{};
    }
}

// Checks the header from the outside in, namely length, CRC, channel, size and positions, before
// any of its numbers is used for a read. It ends by asking for the payload that holds the start
// time.
NxReadIterator NxCampaignExtractorInrush::readHeaderRest(NxCampaignInrush* campaign, NxFileReader* reader, bool rms)
{
    const QByteArray rest = reader->byteArray();
    const int size = m_inrushHeader.size();
    if (rest.size() != size - 16)
        return fail(reader, QT_TRANSLATE_NOOP("NxCaptureReading", "its inrush header is cut"));
    QByteArray whole = m_inrushHeader.toByteArray().left(16);
    whole.append(rest);
    if (!m_inrushHeader.fromArray(whole.constData(), whole.size()))
        return fail(reader, QT_TRANSLATE_NOOP("NxCaptureReading", "its inrush header cannot be read"));
    // A closed file's header carries its CRC; one still being written has none yet.
    if (m_inrushHeader.getPayloadNumber() != 0xFFFFFFFFu) {
        // The CRC is computed on a copy, so the header keeps the value from the file for the
        // comparison.
        NxTools::NxBinaryFiles::NxHeaderInrushBinaryFile fields = m_inrushHeader;
        if (fields.computeCrc() != m_inrushHeader.Crc32Header)
            return fail(reader, QT_TRANSLATE_NOOP("NxCaptureReading", "its header CRC is wrong"));
    }
    // A value outside this range cannot index a channel's stamps in rmsStamp, so it is refused
    // before it is stored.
    const int channel = m_inrushHeader.TriggerChannel;
    if (channel < NxConf::CURRENT_FILTER_A1 || channel > NxConf::CURRENT_FILTER_AN)
        return fail(reader, QT_TRANSLATE_NOOP("NxCaptureReading", "its trigger channel is none of the current channels"));

    NxInrushCaptureParams params;
    params.payloadSize = int32_t(m_inrushHeader.getPayloadSize());
    params.payloadNumber = int32_t(m_inrushHeader.getPayloadNumber());
    params.payloadStart = m_inrushHeader.PayloadStart;
    params.firstPretrigSampleInPayload = m_inrushHeader.IndexStart;
    params.payloadStop = m_inrushHeader.PayloadStop;
    params.lastPostrigSampleInPayload = m_inrushHeader.IndexStop;
    params.payloadTrigger = m_inrushHeader.PayloadTrigger;
    params.triggerIndexInPayload = m_inrushHeader.IndexTrigger;
    campaign->setCaptureChannel(NxConf::NxCurrentFilter(NxConf::CurrentFilter(channel)));
    // A capture without a start is a state of its own, not damage: the reader is not marked
    // failed, and there is no payload to look for.
    if (params.payloadStart == -1) {
        campaign->setCaptureStatus(NxCaptureStatus::NoStart);
        campaign->setCaptureReading(NxCaptureReading::NoStart);
        return NxReadIterator{};
    }
    // A file still being written holds what its size says; the product is taken in 64 bits.
    const unsigned long long payloadSize = m_inrushHeader.getPayloadSize();
    // Also protects the division by the payload size below.
    if (payloadSize == 0)
        return fail(reader, QT_TRANSLATE_NOOP("NxCaptureReading", "its payloads have no size"));
    unsigned long long payloads = m_inrushHeader.getPayloadNumber();
    const bool open = m_inrushHeader.getPayloadNumber() == 0xFFFFFFFFu;
    if (open && payloadSize != 0) {
        // Counts the whole payloads behind the header: 10500 bytes with payloads of 1000 give 10,
        // and the half-written eleventh is left out. A file shorter than its header counts as
        // having no body.
        const unsigned long long body =
            reader->fileSize() > unsigned(size) ? reader->fileSize() - static_cast<unsigned long long>(size) : 0ULL;
        payloads = body / payloadSize;
    }
    if (payloadSize * payloads > MAX_PAYLOAD_BYTES) {
        NX_WARN(m_logger, "inrush file {} is too large to be read here", reader->path());
        campaign->setCaptureReading(NxCaptureReading::TooLarge,
                                    QT_TRANSLATE_NOOP("NxCaptureReading", "File too large! use Zeltor3 to consult this file"));
        // Lets removeFileReader recognise this file when it closes, even if the error status has
        // been read by then.
        reader->setUserData(ReadRefused);
        // Set before the signal goes out, so that a receiver asking for the status finds the
        // error.
        setStatus(EndedInError);
        emit extractionError();
        return NxReadIterator{};
    }
    if (open) {
        // An open file has no final stop yet, so the capture is taken to end with the last sample
        // of its last whole payload: with 10 payloads the stop is 9. With none it becomes -1,
        // which the position check below refuses.
        params.payloadStop = int32_t(payloads) - 1;
        params.lastPostrigSampleInPayload = m_valuesPerPayload - 1;
    }
    campaign->setInrushCaptureParams(&params);
    // Every position must name a payload the header counts and that the file holds whole:
    // a read past the file's end would end the reading without a word.
    for (const int32_t at : {params.payloadStart, params.payloadStop, params.payloadTrigger})
        if (at < 0 || static_cast<unsigned long long>(at) >= payloads ||
            static_cast<unsigned long long>(size) + payloadSize * (static_cast<unsigned long long>(at) + 1ULL) >
                reader->fileSize())
            return fail(reader, QT_TRANSLATE_NOOP("NxCaptureReading", "its payload positions lie outside the file"));
    // The last index is read as a signed 16-bit number, so 65535 counts as -1 and is refused.
    if (params.firstPretrigSampleInPayload < 0 || params.firstPretrigSampleInPayload >= m_valuesPerPayload ||
        int16_t(params.lastPostrigSampleInPayload) < 0 || params.lastPostrigSampleInPayload >= m_valuesPerPayload)
        return fail(reader, QT_TRANSLATE_NOOP("NxCaptureReading", "its sample indexes lie outside a payload"));
    // The trigger lies between the first and the last payload, and the capture ends after it starts.
    const long long first = static_cast<long long>(params.payloadStart) * m_valuesPerPayload +
                            params.firstPretrigSampleInPayload;
    // Both ends are compared as sample numbers counted from the first payload: with 1024 values
    // per payload, index 10 of payload 2 is sample 2058.
    const long long last = static_cast<long long>(params.payloadStop) * m_valuesPerPayload +
                           int16_t(params.lastPostrigSampleInPayload);
    // Equal ends are allowed; that is a capture of a single sample.
    if (params.payloadTrigger < params.payloadStart || params.payloadTrigger > params.payloadStop || last < first)
        return fail(reader, QT_TRANSLATE_NOOP("NxCaptureReading", "its payload positions are out of order"));
    Q_UNUSED(rms)
    return payloadRead(reader, params.payloadStart, rms ? ReadRmsStart : ReadWaveStart);
}

// One block serves all curves: buffer k starts k times BUFFER_ENTRIES doubles into it. The zeros
// matter, because a measure the layout lacks is never written and then reads as 0.
void NxCampaignExtractorInrush::allocateMeasures()
{
    m_measureBlock.reset(new double[size_t(BUFFERS) * BUFFER_ENTRIES]);
    measures.clear();
    for (int k = 0; k < BUFFERS; ++k) {
        double* buffer = m_measureBlock.get() + size_t(k) * BUFFER_ENTRIES;
        std::fill(buffer, buffer + BUFFER_ENTRIES, 0.0);
        measures.append(buffer);
    }
}

// Works out which payloads of the page to read next, limits them to the capture and to the size
// allowed for one read, and returns them as a single range.
NxReadIterator NxCampaignExtractorInrush::initInrushReader(NxCampaignInrush* campaign, NxFileReader* reader,
                                                           NxInrushReadStep step)
{
    if (m_curveParams == nullptr || m_curveParams->pageTable == nullptr)
        return NxReadIterator{};
    const long long size = campaign->capturePayloadSize();
    const long long start = campaign->capturePayloadStart();
    const long long stop = campaign->capturePayloadStop();
    // The buffers are created for the first page and reused by the following ones until they are
    // flushed.
    if (measures.isEmpty())
        allocateMeasures();
    if (step != ReadRmsData && step != ReadWaveData)
        return NxReadIterator{};
    reader->setUserData(step);
    NxInrushCurvesParams& p = *m_curveParams;
    // No payload is left behind the page's first one, or the numbers make no range: the chain ends
    // here.
    if (stop < p.firstPayload || p.firstPayload < 0 || size <= 0)
        return NxReadIterator{};
    // A missing or too distant end is replaced by a generous one and then cut to the capture's
    // stop. With a capture from 2 to 9, a page from 4 and an end of 100, the end becomes 12 and
    // then 9, which gives 6 payloads.
    if (p.lastPayload < p.firstPayload || p.lastPayload > p.firstPayload + (stop - start) + 1)
        p.lastPayload = int32_t(p.firstPayload + (stop - start) + 1);
    p.lastPayload = int32_t(std::min<long long>(p.lastPayload, stop));
    const long long count = p.lastPayload - p.firstPayload + 1;
    if (static_cast<unsigned long long>(size * count) > MAX_PAYLOAD_BYTES)
        return NxReadIterator{};
    return NxReadIterator{true, static_cast<unsigned long long>(m_inrushHeader.size() + size * p.firstPayload),
                          static_cast<unsigned int>(size * count)};
}

// Takes the range payload by payload: locate the fields, collect the extrema, fill the points. An
// RMS page ends with this one range; a wave page asks for further ranges until it is full, then
// leaves the reader to the next file.
NxReadIterator NxCampaignExtractorInrush::readCurveData(NxCampaignInrush* campaign, NxFileReader* reader,
                                                        NxInrushReadStep step)
{
    if (m_curveParams == nullptr || m_curveParams->pageTable == nullptr || measures.isEmpty())
        return NxReadIterator{};
    NxInrushCurvesParams& p = *m_curveParams;
    if (p.firstPayload > p.lastPayload)
        return NxReadIterator{};
    QByteArray bytes = reader->byteArray();
    const int size = campaign->capturePayloadSize();
    const long long count = p.lastPayload - p.firstPayload + 1;
    if (size <= 0 || bytes.size() < size * count)
        return fail(reader, QT_TRANSLATE_NOOP("NxCaptureReading", "the page's payloads were not all read"));
    void* pointers[tc_c_inrushWavePointers] = {};
    bool done = false;
    // The status is tested before each payload, so an abort or flush stops a long page between two
    // payloads.
    for (int payload = p.firstPayload; payload <= p.lastPayload && status(false) == Extracting; ++payload) {
        Nx::NxWatchdogFeed::feed();
        p.currentPayload = payload;
        auto* at = reinterpret_cast<uint8_t*>(bytes.data()) + static_cast<long long>(size) * (payload - p.firstPayload);
        // A payload size from the card need not keep the values aligned.
        if (reinterpret_cast<uintptr_t>(at) % alignof(double) != 0) {
            // Sized in doubles, rounded up, which gives both the alignment and enough room: 1001
            // bytes take 126 doubles. The copy lasts until the next payload, by which time the
            // values have been taken from it.
            m_aligned.resize((size_t(size) + sizeof(double) - 1) / sizeof(double));
            std::memcpy(m_aligned.data(), at, size_t(size));
            at = reinterpret_cast<uint8_t*>(m_aligned.data());
        }
        if (!updateMeasurePointers(at, size, pointers, step))
            return fail(reader, QT_TRANSLATE_NOOP("NxCaptureReading", "its payload does not hold the layout's measures"));
        bool stampsRight = true;
        done = getInrushData(pointers, campaign, step, &stampsRight);
        // Tested before the result is used, because getWaveMeasures also returns true when it
        // gives up on a stamp.
        if (!stampsRight)
            return fail(reader, QT_TRANSLATE_NOOP("NxCaptureReading", "a sample's time stamp cannot be right"));
        ++p.currentPayload;
        if (done)
            break;
    }
    if (status(false) != Extracting || step == ReadRmsData)
        return NxReadIterator{};
    // The page is full for this file. The last file ends the extraction of the capture; otherwise
    // the counters go back to the page's first payload, since the next wave file covers the same
    // points.
    if (done) {
        if (p.filesLeft <= 1) {
            p.filesLeft = 0;
            campaign->clearCaptureStatus(NxCaptureStatus::Extracting);
        } else {
            --p.filesLeft;
            p.pointsFilled = 0;
            p.firstPayload = p.currentPayload = p.pageTable[0].payload;
        }
        return NxReadIterator{};
    }
    // Leaves the first payload beyond the last one, which makes initInrushReader choose a new end.
    // Behind the capture's stop it returns an empty range, and the chain ends.
    p.firstPayload = p.lastPayload + 1;
    return initInrushReader(campaign, reader, ReadWaveData);
}

// Fills the pointer table the measuring functions rely on. For RMS it holds three currents, three
// phase-to-phase and three phase-to-neutral voltages, the frequency, the stamps of the trigger
// channel and those of the frequency. For waves it holds six current fields, six voltage fields,
// the block times and the block steps.
bool NxCampaignExtractorInrush::updateMeasurePointers(uint8_t* payload, int size, void** pointers,
                                                      NxInrushReadStep step)
{
    // The field of a measure, or null when the layout lacks it; false when the field
    // the layout gives does not lie inside the payload read.
    auto field = [&](NxConf::GlobalType type, long long at, long long bytes, void** out) {
        *out = nullptr;
        int offset = 0;
        int fieldBytes = 0;
        // A field absent from the layout is no error: its pointer stays null and the measuring
        // functions leave the measure out.
        if (!m_recordLayout->getOffset(inrushType(type), &offset) || !m_recordLayout->getSize(inrushType(type), &fieldBytes))
            return true;
        // The part wanted must fit into the field as the layout sizes it and into the payload as
        // it was read; either one alone could let a pointer reach outside.
        if (offset < 0 || at < 0 || at + bytes > fieldBytes || offset + at + bytes > size)
            return false;
        *out = payload + offset + at;
        return true;
    };
    if (step == ReadRmsData) {
        NxCampaignInrush* campaign = inrush();
        const int channel = campaign ? int(campaign->captureChannel().value()) : 0;
        if (channel < 1 || channel > 4)
            return false;
        // Bytes of one channel's floats; the stamps below need twice as many.
        const long long values = 4LL * m_valuesPerPayload;
        const NxConf::GlobalType rmsTypes[] = {NxConf::GT_Arms0_5c, NxConf::GT_Urms0_5c, NxConf::GT_Vrms0_5c};
        bool ok = true;
        // Quantity q and channel c share one numbering: the third phase-to-phase voltage, q 1 and
        // c 2, goes to pointer 5 and starts 192 bytes into its field.
        for (int q = 0; q < 3; ++q)
            for (int c = 0; c < 3; ++c)
                ok = ok && field(rmsTypes[q], tc_c_inrushRmsChannelBytes * c, values, &pointers[3 * q + c]);
        ok = ok && field(NxConf::GT_Hz0_5c, 0, values, &pointers[9]);
        ok = ok && field(NxConf::GT_Utc0_5c, tc_c_inrushUtcChannelBytes * (channel - 1), 2 * values, &pointers[10]);
        ok = ok && field(NxConf::GT_UtcHZ0_5c, 0, 2 * values, &pointers[11]);
        return ok;
    }
    NxCampaignInrush* campaign = inrush();
    const int system = campaign ? int(campaign->distributionSystem().value()) : 0;
    // For these two systems the voltage curves come from the phase-to-phase samples, for the
    // others from the phase-to-neutral ones.
    const bool phaseToPhase = system == NxConf::DISTRIBUTION_SPLIT_2W || system == NxConf::DISTRIBUTION_3P_3W;
    const long long samples = m_valuesPerPayload;
    // Rounded up, so that a last incomplete block still has its scale and stamp checked: 1000
    // samples need 2 blocks.
    const long long blocks = (samples + tc_c_inrushBlock - 1) / tc_c_inrushBlock;
    const int a = NxConf::GT_AxRawSamples;
    const int v = phaseToPhase ? NxConf::GT_UxRawSamples : NxConf::GT_VxRawSamples;
    // Raw, scale, raw minimum, scale minimum, raw maximum, scale maximum.
    const int order[6] = {0, 1, 4, 5, 2, 3};
    bool ok = true;
    for (int g = 0; g < 2; ++g) {
        const int first = g == 0 ? a : v;
        // Even places are raw samples of 2 bytes each, odd ones are scales with one float per
        // block. The layout lists the maxima before the minima, and the table swaps them: for the
        // voltage, k 2 takes the raw minimum into pointer 8.
        for (int k = 0; k < 6; ++k) {
            const bool raw = k % 2 == 0;
            ok = ok && field(NxConf::GlobalType(first + order[k]), 0, raw ? 2 * samples : 4 * blocks, &pointers[6 * g + k]);
        }
    }
    ok = ok && field(NxConf::GT_LxUtcSamples, 0, 8 * blocks, &pointers[12]);
    ok = ok && field(NxConf::GT_LxUtcStepSamples, 0, 8 * blocks, &pointers[13]);
    return ok;
}

bool NxCampaignExtractorInrush::getInrushData(void** pointers, NxCampaignInrush* campaign, NxInrushReadStep step,
                                              bool* stampsRight)
{
    if (step == ReadRmsData) {
        // The extrema come first, because they read the number of filled points as it was before
        // getRmsMeasures moves it on.
        if (!campaign->significantMeasuresStatus(-1, INRUSH_DATA_RMS))
            getRmsSignificantMeasures(pointers, campaign);
        return getRmsMeasures(pointers);
    }
    // Once the measures of the capture are known, paging through it again skips this work.
    if (!campaign->significantMeasuresStatus(-1, INRUSH_DATA_WAVE))
        getWaveSignificantMeasures(pointers, campaign);
    return getWaveMeasures(pointers, campaign, stampsRight);
}

// The page table names a payload and a sample for each point, in rising order of payloads. All
// points of the current payload are copied in one go; true means the page is complete.
bool NxCampaignExtractorInrush::getRmsMeasures(void** pointers)
{
    NxInrushCurvesParams& p = *m_curveParams;
    int i = p.pointsFilled;
    // A count equal to POINTS is let through here because the table has one entry behind its last
    // point, which the loop and the final test read as well.
    if (i < 0 || i > NxInrushCurvesParams::POINTS)
        return true;
    const int32_t payload = inrushPayload16(p.currentPayload);
    // The next point belongs to another payload, so this one adds nothing and the page goes on.
    if (inrushPayload16(p.pageTable[i].payload) != payload)
        return false;
    do {
        const int g = p.pageTable[i].index;
        if (i >= NxInrushCurvesParams::POINTS || g < 0 || g >= m_valuesPerPayload)
            break;
        for (int k = 0; k < 10; ++k)
            if (pointers[k])
                measures[k][i] = double(static_cast<float const*>(pointers[k])[g]);
        // Stamps are copied as bytes, not converted: a conversion to double would change them, and
        // their slots are read back as stamps.
        for (int k = 10; k < 12; ++k)
            if (pointers[k])
                std::memcpy(&measures[k][i], static_cast<uint8_t const*>(pointers[k]) + 8 * g, 8);
        ++i;
    } while (inrushPayload16(p.pageTable[i].payload) == payload);
    p.pointsFilled = i;
    return i >= NxInrushCurvesParams::POINTS || inrushPayload16(p.pageTable[i].payload) == NxInrushCurvesParams::END_OF_PAGE;
}

// Reduces a run of samples to one value and two limits. The value is the run's first sample, and
// both limits carry that sample's time, not the time where they were found. Limits already in the
// accumulator are widened, not replaced. False only when the clock can give no time.
bool NxCampaignExtractorInrush::getAMinMax(int start, int count, void** pointers, NxInrushMinMax& acc) const
{
    auto const* raw = static_cast<int16_t const*>(pointers[0]);
    auto const* scale = static_cast<float const*>(pointers[1]);
    auto const* rawMin = static_cast<int16_t const*>(pointers[2]);
    auto const* scaleMin = static_cast<float const*>(pointers[3]);
    auto const* rawMax = static_cast<int16_t const*>(pointers[4]);
    auto const* scaleMax = static_cast<float const*>(pointers[5]);
    const int c = start / tc_c_inrushBlock;
    Nx::NxTimeSpec time = Nx::DEFAULT_TIME;
    if (pointers[12] && pointers[13]) {
        const NxFrameRaw::NxBlockClock clock(pointers[12], pointers[13], m_valuesPerPayload / tc_c_inrushBlock);
        if (!clock.sampleTime(c, start % tc_c_inrushBlock, &time))
            return false;
    }
    // A raw number becomes a measure through the scale of its block: 200 at a scale of 0.5 is 100.
    const double value = double(scale[c]) * raw[start];
    acc.setValue(value, time);
    for (int j = start; j < start + count; ++j) {
        // A run may cross a block border, so the scale is looked up again for each sample.
        const int b = j / tc_c_inrushBlock;
        const double lo = double(scaleMin[b]) * rawMin[j];
        const double hi = double(scaleMax[b]) * rawMax[j];
        if (lo < acc.getMinValue())
            acc.setMin(lo, time);
        if (hi > acc.getMaxValue())
            acc.setMax(hi, time);
    }
    return true;
}

// Moves the voltage pointers to the places where getAMinMax expects the currents, so the same
// reduction serves both.
bool NxCampaignExtractorInrush::getVMinMax(int start, int count, void** pointers, NxInrushMinMax& acc) const
{
    void* shifted[tc_c_inrushWavePointers] = {pointers[6], pointers[7], pointers[8], pointers[9], pointers[10],
                                              pointers[11]};
    // Without the stamp pointers: voltages carry no time of their own.
    return getAMinMax(start, count, shifted, acc);
}

// Condenses the payload into page points, each covering step samples counted from the page's
// origin. A point may begin in one payload and end in the next, so its partial result stays in the
// buffers between calls.
bool NxCampaignExtractorInrush::getWaveMeasures(void** pointers, NxCampaignInrush* campaign, bool* stampsRight)
{
    NxInrushCurvesParams& p = *m_curveParams;
    const int kind = p.curveKind;
    // The buffers lie in groups of four, one per wave file: current value, minimum and maximum,
    // then the same for the voltage. File 2 fills buffers 2, 6, 10, 14, 18 and 22.
    const int k = kind >= 1 && kind <= 3 ? kind : 0;
    double* aValue = measures[k];
    double* aMin = measures[4 + k];
    double* aMax = measures[8 + k];
    double* vValue = measures[12 + k];
    double* vMin = measures[16 + k];
    double* vMax = measures[20 + k];
    const bool haveA = pointers[0] && pointers[1] && pointers[2] && pointers[3] && pointers[4] && pointers[5];
    const bool haveV = pointers[6] && pointers[7] && pointers[8] && pointers[9] && pointers[10] && pointers[11];
    const int channel = int(campaign->captureChannel().value());
    // The time axis comes from one file only, that of the channel that triggered; the neutral
    // channel belongs to file 0.
    const bool triggerFile = (channel == NxConf::CURRENT_FILTER_AN ? 0 : channel) == kind;

    const int L = m_valuesPerPayload;
    const int R = p.currentPayload;
    const int stop = campaign->capturePayloadStop();
    const int last = campaign->captureLastPostrigSampleInPayload();
    const int step = std::max(1, p.step);
    const NxInrushPagePoint origin = p.pageTable[0];
    if (origin.payload == NxInrushCurvesParams::END_OF_PAGE || origin.index < 0 || origin.index >= L)
        return true;
    if (R < origin.payload)
        return false;
    // Samples of this payload that the page covers.
    const int first = R == origin.payload ? origin.index : 0;
    // In the capture's last payload the samples behind the final one are not part of it.
    const int end = R == stop ? std::min(last + 1, L) : L;
    // Distance from the page's origin to sample 0 of this payload, negative in the origin's own
    // payload. With 1024 samples and an origin at payload 3, index 100, it is -100 for payload 3
    // and 924 for payload 4.
    const long long base = static_cast<long long>(R - origin.payload) * L - origin.index;
    int s = first;
    int point = p.pointsFilled;
    if (s < end) {
        // Derived from the distance instead of the filled count, which already includes an
        // unfinished point. With a distance of 924 and a step of 300, payload 4 goes on with point
        // 3.
        point = int((base + s) / step);
    }
    while (s < end && point < NxInrushCurvesParams::POINTS) {
        if (inrushPayload16(p.pageTable[point].payload) == NxInrushCurvesParams::END_OF_PAGE)
            break;
        // Takes what the point still needs or what the payload still has, whichever is less. In
        // the same example point 3 reaches up to 1200, so 276 samples complete it after the 24
        // from the payload before.
        const int m = int(std::min<long long>(static_cast<long long>(point + 1) * step - (base + s), end - s));
        // A point begun in the previous payload goes on from what it holds.
        const bool resumed = point < p.pointsFilled;
        NxInrushMinMax a, v;
        if (resumed) {
            a = NxInrushMinMax(aMin[point], aMax[point], aValue[point], Nx::DEFAULT_TIME, Nx::DEFAULT_TIME,
                               triggerFile ? inrushLoadTime(&measures[24][point]) : Nx::DEFAULT_TIME);
            v = NxInrushMinMax(vMin[point], vMax[point], vValue[point], Nx::DEFAULT_TIME, Nx::DEFAULT_TIME,
                               Nx::DEFAULT_TIME);
        }
        if (haveV) {
            // The reduction sets the value to the first sample of the new run. A resumed point
            // must keep the value it began with, so only its limits are taken over.
            const double keep = v.getValue();
            getVMinMax(s, m, pointers, v);
            if (resumed)
                v = NxInrushMinMax(v.getMinValue(), v.getMaxValue(), keep, v.getMinTime(), v.getMaxTime(), v.getTime());
            vValue[point] = v.getValue();
            vMin[point] = v.getMinValue();
            vMax[point] = v.getMaxValue();
        }
        if (haveA) {
            const double keep = a.getValue();
            // The time belongs to the first sample just as the value does, and is put back with
            // it.
            const Nx::NxTimeSpec keepTime = a.getTime();
            if (!getAMinMax(s, m, pointers, a)) {
                *stampsRight = false;
                // Stops the page; the caller looks at the flag before it trusts the result.
                return true;
            }
            if (resumed)
                a = NxInrushMinMax(a.getMinValue(), a.getMaxValue(), keep, a.getMinTime(), a.getMaxTime(), keepTime);
            aValue[point] = a.getValue();
            aMin[point] = a.getMinValue();
            aMax[point] = a.getMaxValue();
            if (triggerFile)
                inrushStoreTime(&measures[24][point], a.getTime());
        }
        s += m;
        // The point is complete when its last sample was handled.
        if ((base + s) % step == 0)
            ++point;
        else
            break;
    }
    // Counts an unfinished point as filled, so the next payload recognises it as one to resume.
    // The count never goes down and never exceeds the page.
    p.pointsFilled = std::min(NxInrushCurvesParams::POINTS,
                              std::max(p.pointsFilled, (base + s) % step == 0 ? point : point + 1));
    // Complete when the buffers are full, when the page table ends, or when the capture's last
    // sample has been handled.
    const bool done = p.pointsFilled >= NxInrushCurvesParams::POINTS ||
                      inrushPayload16(p.pageTable[std::min(p.pointsFilled, NxInrushCurvesParams::POINTS)].payload) ==
                          NxInrushCurvesParams::END_OF_PAGE ||
                      (s > last && R >= stop);
    // At coarse steps single samples would miss the peaks, so each pair of points is turned into
    // its lowest and highest value. Minima of -3 and -5 with maxima of 4 and 2 give the values -5
    // and 4. This needs both limits of a pair, hence only on the finished page; an odd last point
    // keeps its own value.
    if (done && step > 128) {
        for (int j = 0; j + 1 < p.pointsFilled; j += 2) {
            if (haveV) {
                vValue[j] = std::min(vMin[j], vMin[j + 1]);
                vValue[j + 1] = std::max(vMax[j], vMax[j + 1]);
            }
            if (haveA) {
                aValue[j] = std::min(aMin[j], aMin[j + 1]);
                aValue[j + 1] = std::max(aMax[j], aMax[j + 1]);
            }
        }
    }
    return done;
}

// Adds this payload's half cycles to the limits of the capture and to the sum of its frequency,
// leaving out those before the start and behind the end.
void NxCampaignExtractorInrush::getRmsSignificantMeasures(void** pointers, NxCampaignInrush* campaign)
{
    NxInrushExtremaTable* extrema = campaign->extremaDesc();
    if (extrema == nullptr)
        return;
    NxInrushCurvesParams& p = *m_curveParams;
    const int v = m_valuesPerPayload;
    int from = 0;
    int n = v;
    bool known = false;
    if (p.currentPayload == campaign->capturePayloadStart()) {
        from = campaign->captureFirstPretrigSampleInPayload();
        n = v - from;
    }
    if (p.currentPayload == campaign->capturePayloadStop()) {
        // Also right when start and stop share a payload: with 24 values, a first of 10 and a last
        // of 20, the count goes from 14 to 11, which is samples 10 to 20.
        n = n + campaign->captureLastPostrigSampleInPayload() - v + 1;
        known = true;
    }
    // The page's end closes the measures too, since an RMS page is read in one range and no
    // further payload will follow.
    if (p.currentPayload == p.lastPayload || n + p.pointsFilled >= NxInrushCurvesParams::POINTS)
        known = true;
    // A window outside the payload is not searched, but the closing step below is still carried
    // out.
    if (from < 0 || n <= 0 || from + n > v)
        n = 0;
    const int id = int16_t(p.currentPayload);
    for (int k = 0; k < NxInrushExtremaTable::RMS_RECORDS && n > 0; ++k)
        if (pointers[k])
            NxTools::NxRawSamples::findExtrema(static_cast<float*>(pointers[k]), id, from, n, extrema->rms[k]);
    if (pointers[9] && n > 0)
        NxTools::NxRawSamples::findExtrema(static_cast<float*>(pointers[9]), id, from, n, extrema->frequency);
    if (known) {
        const int samples = campaign->captureDuration(-1, INRUSH_DATA_RMS).sampleCount;
        // Turns the running sum into a mean. It must happen once only, which the status set below
        // ensures.
        if (samples > 0)
            extrema->frequency.sum /= samples;
        campaign->setSignificantMeasuresStatus(true, -1, INRUSH_DATA_RMS);
    }
}

// Works on the same window as the RMS version, but a capture's waves are spread over several files
// and their pages over several ranges, so reaching the page's end closes nothing here.
void NxCampaignExtractorInrush::getWaveSignificantMeasures(void** pointers, NxCampaignInrush* campaign)
{
    NxInrushExtremaTable* extrema = campaign->extremaDesc();
    if (extrema == nullptr)
        return;
    NxInrushCurvesParams& p = *m_curveParams;
    const int v = m_valuesPerPayload;
    int from = 0;
    int n = v;
    bool last = false;
    if (p.currentPayload == campaign->capturePayloadStart()) {
        from = campaign->captureFirstPretrigSampleInPayload();
        n = v - from;
    }
    if (p.currentPayload == campaign->capturePayloadStop()) {
        n = n + campaign->captureLastPostrigSampleInPayload() - v + 1;
        last = true;
    }
    if (from < 0 || n <= 0 || from + n > v)
        n = 0;
    const int kind = p.curveKind >= 1 && p.curveKind <= 3 ? p.curveKind : 0;
    const int id = int16_t(p.currentPayload);
    // Each wave file has two records side by side, current then voltage: file 3 uses records 6 and
    // 7.
    if (pointers[0] && pointers[1] && n > 0)
        NxTools::NxRawSamples::findExtrema(static_cast<short*>(pointers[0]), static_cast<float*>(pointers[1]), id, from,
                                           n, extrema->wave[2 * kind]);
    if (pointers[6] && pointers[7] && n > 0)
        NxTools::NxRawSamples::findExtrema(static_cast<short*>(pointers[6]), static_cast<float*>(pointers[7]), id, from,
                                           n, extrema->wave[2 * kind + 1]);
    // The measures are complete only at the capture's last payload in the last file. A page that
    // fills up earlier leaves them open, and the next request starts them again.
    if (last && p.filesLeft <= 1)
        campaign->setSignificantMeasuresStatus(true, -1, INRUSH_DATA_WAVE);
}

// Frees the page buffers and tells whether it did. During an extraction it only changes the
// status, which stops the reading at its next test, so the caller has to call again once the
// extractor is idle.
bool NxCampaignExtractorInrush::flushData()
{
    const int s = status(false);
    if (s == Extracting) {
        setStatus(FlushRequested);
        return false;
    }
    if (s != Idle)
        return false;
    // Emptied together with the block; an empty list is also what makes the next page allocate new
    // buffers.
    measures.clear();
    m_measureBlock.reset();
    return true;
}

// Does nothing: the values of the last page stay readable until flushData releases them.
void NxCampaignExtractorInrush::clearExtractedData() {}

} // namespace NxCamp
