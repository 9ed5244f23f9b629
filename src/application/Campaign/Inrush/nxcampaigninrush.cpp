/*
 * Keeps an inrush campaign's captures in a list sorted by capture number, with the file paths,
 * timings and status of each. Adding a file path creates its capture or completes it;
 * setCurrentCapture and setDataType then select the capture and the curve that most setters write
 * to. Accessors take an index and a data type, and resolve turns them into a capture, falling back
 * on that same selection. Sample counts are derived from the payload positions, so
 * setInrushCaptureParams has to come before setDuration. The list owns the captures: flushData and
 * deleteCapture end the life of a pointer obtained from extremaDesc.
 */
#include "Campaign/Inrush/nxcampaigninrush.h"

#include "tools/JsonBinary/nxreadjsonbinary.h"

#include <QCoreApplication>
#include <QFileInfo>

#include <bitset>

namespace NxCamp {

namespace {

const QString INRUSH_MODEL_ICDD = QStringLiteral(".icdd");
const QString INRUSH_MODEL_ICWD = QStringLiteral(".icwd");
const QString INRUSH_MODEL_ISS = QStringLiteral(".iss");
const QString INRUSH_MODEL_ISUP = QStringLiteral(".isup");

// The order is that of m_rmsUtcOffsets: the offset found for the name at position i is stored at
// position i.
const char* const tc_c_inrushRmsUtcNames[NxCampaignInrush::RMS_UTC_CHANNELS] = {"A1", "A2", "A3", "AN", "U1", "U2",
                                                                                 "U3", "V1", "V2", "V3", "VN"};

// A level missing from the descriptor gives an empty object rather than a failure, so callers
// notice it only through the offsets they then look up.
QJsonObject inrushStructOf(QJsonObject const& descriptor)
{
    return descriptor.value(QStringLiteral("Payload")).toObject().value(QStringLiteral("Struct")).toObject();
}

} // namespace

NxCampaignInrush::NxCampaignInrush()
{
    // -1 marks an offset as not known, the same value getRmsUtcOffsets tests for after a lookup.
    for (int& offset : m_rmsUtcOffsets)
        offset = -1;
}

NxCampaignInrush::~NxCampaignInrush()
{
    flushData();
}

// Both arguments are rewritten in place: on success the index is that of the capture returned and
// the type is the wave or the RMS one. Callers therefore pass their own by-value parameters and go
// on using them afterwards. With 3 captures and capture 1 current, index -1 or 7 becomes 1, while
// -2 gives null. A null dataType means that the caller needs no curve, and its check is skipped.
NxInrushCampaignDataDesc* NxCampaignInrush::resolve(short* index, signed char* dataType)
{
    if (dataType && *dataType != INRUSH_DATA_WAVE && *dataType != INRUSH_DATA_RMS)
        *dataType = m_dataType;
    if (!index)
        return nullptr;
    // Below -1 is no capture at all; -1 and past the list the current one.
    if (*index < -1)
        return nullptr;
    if (*index == -1 || *index >= m_params.captures.size())
        *index = m_currentCapture;
    // The current capture can itself be -1 when none is selected, so the replaced index is tested
    // again before the list is accessed.
    if (*index < 0 || *index >= m_params.captures.size())
        return nullptr;
    // Still -1 here means that neither the caller nor setDataType chose a curve; timingOf and
    // paramsOf would otherwise take it for the waveform.
    if (dataType && *dataType == -1)
        return nullptr;
    return m_params.captures.at(*index);
}

NxInrushCampaignDataDesc* NxCampaignInrush::current(signed char* dataType)
{
    // A local copy, because resolve writes to the index it is given.
    short index = m_currentCapture;
    if (index < 0)
        return nullptr;
    return resolve(&index, dataType);
}

// Whatever is not RMS gets the waveform timing, so the type must have gone through resolve first.
// The same holds for paramsOf.
NxInrushCurveTiming* NxCampaignInrush::timingOf(NxInrushCampaignDataDesc* capture, signed char dataType)
{
    return dataType == INRUSH_DATA_RMS ? &capture->rmsTiming : &capture->waveTiming;
}

NxInrushCaptureParams* NxCampaignInrush::paramsOf(NxInrushCampaignDataDesc* capture, signed char dataType)
{
    return dataType == INRUSH_DATA_RMS ? &capture->rmsParams : &capture->waveParams;
}

// Without a capture the answer is A1, which is also a real channel; captureChannelRead tells
// whether the value was really set.
NxConf::NxCurrentFilter NxCampaignInrush::captureChannel(short index)
{
    NxInrushCampaignDataDesc* c = resolve(&index, nullptr);
    return c ? c->channel : NxConf::NxCurrentFilter(NxConf::CURRENT_FILTER_A1);
}

bool NxCampaignInrush::captureChannelRead(short index)
{
    NxInrushCampaignDataDesc* c = resolve(&index, nullptr);
    return c && c->channelRead;
}

NxCaptureReading NxCampaignInrush::captureReading(short index, signed char dataType)
{
    NxInrushCampaignDataDesc* c = resolve(&index, &dataType);
    return c ? timingOf(c, dataType)->reading : NxCaptureReading{};
}

// The reason is kept untranslated and translated at each call, under the context its
// QT_TRANSLATE_NOOP marks use. No reason gives an empty text, whatever the kind.
QString NxCaptureReading::text() const
{
    if (!reason)
        return QString();
    const QString why = QCoreApplication::translate("NxCaptureReading", reason);
    return kind == Unplaceable ? QCoreApplication::translate("NxCaptureReading", "Capture not readable: %1").arg(why)
                               : why;
}

short NxCampaignInrush::getCaptureNumber(short index)
{
    NxInrushCampaignDataDesc* c = resolve(&index, nullptr);
    return c ? c->number : short(-1);
}

NxInrushCurveTiming NxCampaignInrush::captureDuration(short index, signed char dataType)
{
    NxInrushCampaignDataDesc* c = resolve(&index, &dataType);
    return c ? *timingOf(c, dataType) : NxInrushCurveTiming{};
}

Nx::NxTimeSpec NxCampaignInrush::captureStartTime(short index, signed char dataType)
{
    NxInrushCampaignDataDesc* c = resolve(&index, &dataType);
    return c ? timingOf(c, dataType)->startTime : Nx::ERROR_TIME;
}

Nx::NxTimeSpec NxCampaignInrush::captureTriggerTime(short index, signed char dataType)
{
    NxInrushCampaignDataDesc* c = resolve(&index, &dataType);
    return c ? timingOf(c, dataType)->triggerTime : Nx::ERROR_TIME;
}

// Shared body of the payload accessors below: the pointer to member selects the field, and resolve
// selects the capture and the curve. It returns -1 when there is no such capture or no curve is
// chosen.
int NxCampaignInrush::slot(short index, signed char dataType, int32_t NxInrushCaptureParams::*field)
{
    NxInrushCampaignDataDesc* c = resolve(&index, &dataType);
    return c ? paramsOf(c, dataType)->*field : -1;
}

int NxCampaignInrush::capturePayloadSize(short index, signed char dataType)
{
    return slot(index, dataType, &NxInrushCaptureParams::payloadSize);
}

int NxCampaignInrush::capturePayloadNumber(short index, signed char dataType)
{
    return slot(index, dataType, &NxInrushCaptureParams::payloadNumber);
}

int NxCampaignInrush::capturePayloadStart(short index, signed char dataType)
{
    return slot(index, dataType, &NxInrushCaptureParams::payloadStart);
}

// The narrowing loses nothing, since setInrushCaptureParams has already reduced this field to 16
// bits; the -1 for no capture passes through unchanged. The other two short accessors rely on the
// same.
short NxCampaignInrush::captureFirstPretrigSampleInPayload(short index, signed char dataType)
{
    return short(slot(index, dataType, &NxInrushCaptureParams::firstPretrigSampleInPayload));
}

int NxCampaignInrush::capturePayloadStop(short index, signed char dataType)
{
    return slot(index, dataType, &NxInrushCaptureParams::payloadStop);
}

short NxCampaignInrush::captureLastPostrigSampleInPayload(short index, signed char dataType)
{
    return short(slot(index, dataType, &NxInrushCaptureParams::lastPostrigSampleInPayload));
}

int NxCampaignInrush::capturePayloadTrigger(short index, signed char dataType)
{
    return slot(index, dataType, &NxInrushCaptureParams::payloadTrigger);
}

short NxCampaignInrush::captureTriggerIndexInPayload(short index, signed char dataType)
{
    return short(slot(index, dataType, &NxInrushCaptureParams::triggerIndexInPayload));
}

bool NxCampaignInrush::significantMeasuresStatus(short index, signed char dataType)
{
    NxInrushCampaignDataDesc* c = resolve(&index, &dataType);
    if (!c)
        return false;
    return dataType == INRUSH_DATA_RMS ? c->rmsSignificant : c->waveSignificant;
}

uint16_t NxCampaignInrush::captureStatus(short index)
{
    NxInrushCampaignDataDesc* c = resolve(&index, nullptr);
    return c ? c->status : uint16_t(0);
}

// The table lives inside the capture, so the caller may fill it through the pointer but must not
// keep it once the capture is deleted.
NxInrushExtremaTable* NxCampaignInrush::extremaDesc(short index)
{
    NxInrushCampaignDataDesc* c = resolve(&index, nullptr);
    return c ? &c->extrema : nullptr;
}

QString NxCampaignInrush::icdFilePathName(short index)
{
    NxInrushCampaignDataDesc* c = resolve(&index, nullptr);
    return c ? c->icdPath : QString();
}

// Here i is the position in the order in which the waveform files were added, not a channel
// number.
QString NxCampaignInrush::icwFilePathName(signed char i, short index)
{
    NxInrushCampaignDataDesc* c = resolve(&index, nullptr);
    if (!c || i < 0 || i >= c->icwPaths.size())
        return QString();
    return c->icwPaths.at(i);
}

// Compares the curve lines that the wiring calls for with those the file names cover, one bit per
// line. When no waveform is recorded nothing is called for, and a capture without waveform files
// is complete.
NxCaptureDamage NxCampaignInrush::missingWaveFile(NxInrushCampaignDataDesc const* capture) const
{
    static const QString extension = QStringLiteral(".icw");
    const uint8_t calledFor = m_waveformRecorded ? m_distributionSystem.curveLines() : uint8_t(0);
    uint8_t held = 0;
    for (QString const& path : capture->icwPaths)
        held |= NxCaptureDamage::curveLineOf(path, extension);
    // The folder is taken from the RMS file, or from the first waveform file when there is none.
    const QString folder = QFileInfo(capture->icdPath.isEmpty() ? capture->icwPaths.value(0) : capture->icdPath).path();
    NxCaptureDamage damage = NxCaptureDamage::ofMissingCurveFile(folder, held, calledFor, extension);
    // More waveform files than the wiring records: they are not the capture's as written.
    if (!damage.damaged() && size_t(capture->icwPaths.size()) != std::bitset<8>(calledFor).count())
        damage = {QString(), QT_TRANSLATE_NOOP("NxCaptureReading", "a waveform file of it is missing")};
    // The count catches what the bits cannot: two files of the same line set one bit only. With a
    // mask of 0111, three lines are called for, and four paths are reported even though every line
    // is covered.
    return damage;
}

bool NxCampaignInrush::checkDataFilesPath(short index)
{
    NxInrushCampaignDataDesc* c = resolve(&index, nullptr);
    return c && !c->icdPath.isEmpty() && !missingWaveFile(c).damaged();
}

// The order sets which damage is told: a file that was read and refused comes before a missing RMS
// file, and that before a missing waveform file. Only the first depends on the data type. An empty
// result means no damage, or no such capture.
NxCaptureDamage NxCampaignInrush::captureDamage(short index, signed char dataType)
{
    NxInrushCampaignDataDesc* c = resolve(&index, &dataType);
    if (!c)
        return {};
    const NxCaptureReading reading = timingOf(c, dataType)->reading;
    if (reading.kind == NxCaptureReading::Unplaceable)
        return {dataType == INRUSH_DATA_RMS ? c->icdPath : c->icwPaths.value(0), reading.reason};
    if (c->icdPath.isEmpty())
        return {QString(), QT_TRANSLATE_NOOP("NxCaptureReading", "its RMS file is missing")};
    return missingWaveFile(c);
}

bool NxCampaignInrush::setCaptureStatus(NxCaptureStatus::Type type, short index)
{
    NxInrushCampaignDataDesc* c = resolve(&index, nullptr);
    if (!c)
        return false;
    // Reset replaces the whole status, while another type is added to the bits already set.
    c->status = type == NxCaptureStatus::Reset ? uint16_t(NxCaptureStatus::Reset) : uint16_t(c->status | type);
    return true;
}

// Works on the current capture only, unlike setCaptureStatus, which takes an index.
bool NxCampaignInrush::clearCaptureStatus(NxCaptureStatus::Type type)
{
    NxInrushCampaignDataDesc* c = current(nullptr);
    if (!c)
        return false;
    c->status = uint16_t(c->status & ~uint16_t(type));
    return true;
}

bool NxCampaignInrush::setSignificantMeasuresStatus(bool known, short index, signed char dataType)
{
    NxInrushCampaignDataDesc* c = resolve(&index, &dataType);
    if (!c)
        return false;
    (dataType == INRUSH_DATA_RMS ? c->rmsSignificant : c->waveSignificant) = known;
    return true;
}

bool NxCampaignInrush::setInrushCaptureParams(NxInrushCaptureParams const* params, signed char dataType)
{
    NxInrushCampaignDataDesc* c = current(&dataType);
    if (!c || !params)
        return false;
    NxInrushCaptureParams p = *params;
    // Only the low 16 bits count and they are signed, so a field read as 65535 is stored as -1.
    // The sample counts and the short accessors depend on this form.
    p.firstPretrigSampleInPayload = int16_t(p.firstPretrigSampleInPayload);
    p.lastPostrigSampleInPayload = int16_t(p.lastPostrigSampleInPayload);
    p.triggerIndexInPayload = int16_t(p.triggerIndexInPayload);
    *paramsOf(c, dataType) = p;
    return true;
}

bool NxCampaignInrush::setStartTime(Nx::NxTimeSpec const& time, signed char dataType)
{
    NxInrushCampaignDataDesc* c = current(&dataType);
    if (!c)
        return false;
    timingOf(c, dataType)->startTime = time;
    return true;
}

bool NxCampaignInrush::setTriggerTime(Nx::NxTimeSpec const& time, signed char dataType)
{
    NxInrushCampaignDataDesc* c = current(&dataType);
    if (!c)
        return false;
    timingOf(c, dataType)->triggerTime = time;
    return true;
}

bool NxCampaignInrush::setCaptureChannel(NxConf::NxCurrentFilter channel)
{
    NxInrushCampaignDataDesc* c = current(nullptr);
    if (!c)
        return false;
    // The flag is set with the value, because the value alone cannot be told from the A1 returned
    // for no capture.
    c->channel = channel;
    c->channelRead = true;
    return true;
}

bool NxCampaignInrush::setCaptureReading(NxCaptureReading::Kind kind, char const* reason, signed char dataType)
{
    NxInrushCampaignDataDesc* c = current(&dataType);
    if (!c)
        return false;
    timingOf(c, dataType)->reading = NxCaptureReading{kind, reason};
    return true;
}

// Takes the curve from setDataType alone. The test for -1 is needed because the choice below would
// send an unset type to the waveform.
bool NxCampaignInrush::setDuration(NxTools::NxDuration const& duration)
{
    if (m_currentCapture < 0 || m_dataType == -1)
        return false;
    return m_dataType == INRUSH_DATA_RMS ? setRmsDuration(duration) : setWaveDuration(duration);
}

// A waveform payload holds 256 values for each RMS value at either frequency (5120 / 20 and 6144 /
// 24). A nominal frequency other than 50 Hz gets the larger counts.
int NxCampaignInrush::valuesPerPayload(signed char dataType) const
{
    const bool fifty = m_nominalFrequency.value() == NxConf::NOMINAL_FREQ_50HZ;
    if (dataType == INRUSH_DATA_RMS)
        return fifty ? 20 : 24;
    return fifty ? 5120 : 6144;
}

bool NxCampaignInrush::setRmsDuration(NxTools::NxDuration const& duration)
{
    NxInrushCampaignDataDesc* c = current(nullptr);
    if (!c)
        return false;
    NxInrushCaptureParams const& p = c->rmsParams;
    c->rmsTiming.duration = duration;
    // Both end samples are counted, hence the + 1. At 50 Hz, from sample 5 of payload 2 to sample
    // 3 of payload 4: 3 + 2 * 20 - 5 + 1 = 39, which is 15 + 20 + 4. The payload positions must
    // already be stored, as a later change to them does not update the count.
    c->rmsTiming.sampleCount = int16_t(p.lastPostrigSampleInPayload) +
                               (p.payloadStop - p.payloadStart) * valuesPerPayload(INRUSH_DATA_RMS) -
                               int16_t(p.firstPretrigSampleInPayload) + 1;
    return true;
}

bool NxCampaignInrush::setWaveDuration(NxTools::NxDuration const& duration)
{
    NxInrushCampaignDataDesc* c = current(nullptr);
    if (!c)
        return false;
    NxInrushCaptureParams const& p = c->waveParams;
    c->waveTiming.duration = duration;
    // Same count with the waveform's payload size. At 50 Hz, from sample 5000 of payload 0 to
    // sample 99 of payload 1: 99 + 5120 - 5000 + 1 = 220.
    c->waveTiming.sampleCount = int16_t(p.lastPostrigSampleInPayload) +
                                (p.payloadStop - p.payloadStart) * valuesPerPayload(INRUSH_DATA_WAVE) -
                                int16_t(p.firstPretrigSampleInPayload) + 1;
    return true;
}

// The path only serves to find the capture number, so a file of either curve selects the same
// capture. An unknown number leaves the previous selection in place.
bool NxCampaignInrush::setCurrentCapture(QString const& path)
{
    const short id = captureId(captureNumber(path));
    if (id < 0)
        return false;
    m_currentCapture = id;
    return true;
}

// Converts a capture number into its position in the list. Positions move when captures are added
// or deleted, so the result should not be kept across such a change.
short NxCampaignInrush::captureId(short number) const
{
    if (number < 0)
        return -1;
    for (int i = 0; i < m_params.captures.size(); ++i)
        if (m_params.captures.at(i)->number == number)
            return short(i);
    return -1;
}

void NxCampaignInrush::setDataType(signed char type)
{
    // An unknown type is stored as -1, and calls that leave the curve to the selection then find
    // no capture.
    m_dataType = type == INRUSH_DATA_WAVE || type == INRUSH_DATA_RMS ? type : -1;
}

// The result is true even without a current capture, in which case out keeps its former content.
bool NxCampaignInrush::captureDescriptor(NxInrushCaptureDesc* out)
{
    NxInrushCampaignDataDesc* c = current(nullptr);
    if (c && out)
        *out = *c;
    return true;
}

int NxCampaignInrush::captureCount(NxConf::CurrentFilter filter, bool all) const
{
    int n = 0;
    for (NxInrushCampaignDataDesc const* c : m_params.captures) {
        // The AN filter stands for no filter: it lets captures of every channel through, not only
        // those of AN.
        if (filter != NxConf::CURRENT_FILTER_AN && c->channel.value() != filter)
            continue;
        // A capture whose RMS file is still to be read waits; one the reader refused is shown.
        if (!all && (c->status & NxCaptureStatus::WaveKnown) && !(c->status & NxCaptureStatus::RmsKnown) &&
            !c->rmsTiming.reading.failed())
            continue;
        ++n;
    }
    return n;
}

// The files of a capture may come in any order and of either kind; the first one creates it. A
// path without a valid capture number is ignored.
void NxCampaignInrush::addDataFile(QString const& path, bool rms)
{
    const short number = captureNumber(path);
    if (number < 0)
        return;
    // Walks back from the end to the capture of the same number or to the last smaller one, which
    // is quick when files arrive in rising order. Leaving the loop without a match, i is the
    // position just before the insertion point, or -1 when the new number is the smallest.
    int i = m_params.captures.size() - 1;
    for (; i >= 0; --i) {
        NxInrushCampaignDataDesc* c = m_params.captures.at(i);
        if (c->number < number)
            break;
        if (c->number != number)
            continue;
        // The first RMS path is kept and later ones are dropped, while each different waveform
        // path is added.
        if (rms) {
            if (c->icdPath.isEmpty())
                c->icdPath = path;
        } else if (!c->icwPaths.contains(path)) {
            c->icwPaths.append(path);
        }
        return;
    }
    auto* capture = new NxInrushCampaignDataDesc();
    capture->number = number;
    if (rms)
        capture->icdPath = path;
    else
        capture->icwPaths.append(path);
    // With numbers 1, 3, 5 and a new 4, the walk stops at i = 1 and the capture goes to position
    // 2. A current capture at 2 moves to 3, one at 1 stays. With none selected, -1 is never
    // greater than i and stays -1.
    m_params.captures.insert(i + 1, capture);
    // The current capture keeps designating the same one.
    if (m_currentCapture > i)
        ++m_currentCapture;
}

void NxCampaignInrush::addIcdFilePathName(QString const& path)
{
    addDataFile(path, true);
}

void NxCampaignInrush::addIcwFilePathName(QString const& path)
{
    addDataFile(path, false);
}

bool NxCampaignInrush::deleteCapture(QString const& path)
{
    const short id = captureId(captureNumber(path));
    if (id < 0)
        return false;
    // The list holds plain pointers, so the capture must be both taken out and deleted. The
    // selection then follows: deleting position 1 turns a current 3 into 2, and deleting the
    // current capture leaves none selected.
    delete m_params.captures.takeAt(id);
    if (m_currentCapture == id)
        m_currentCapture = -1;
    else if (m_currentCapture > id)
        --m_currentCapture;
    return true;
}

// The first path given is kept and later ones are ignored, as in the three setters below.
void NxCampaignInrush::setStartIssFilePathName(QString const& path)
{
    if (m_startIssPath.isEmpty())
        m_startIssPath = path;
}

void NxCampaignInrush::setStopIssFilePathName(QString const& path)
{
    if (m_stopIssPath.isEmpty())
        m_stopIssPath = path;
}

void NxCampaignInrush::setIcddFilePathName(QString const& path)
{
    if (m_params.icddPath.isEmpty())
        m_params.icddPath = path;
}

void NxCampaignInrush::setIcwdFilePathName(QString const& path)
{
    if (m_params.icwdPath.isEmpty())
        m_params.icwdPath = path;
}

void NxCampaignInrush::getRmsUtcOffsets()
{
    const QJsonObject utc = inrushStructOf(m_params.icddJson).value(QStringLiteral("Utc0.5c")).toObject();
    for (int i = 0; i < RMS_UTC_CHANNELS; ++i) {
        m_rmsUtcOffsets[i] = NxTools::readJsonBinaryOffset(utc, QString::fromLatin1(tc_c_inrushRmsUtcNames[i]));
        // A missing offset sets the error but does not stop the loop, so the offsets of the other
        // channels are still filled.
        if (m_rmsUtcOffsets[i] == -1)
            setError(CampaignContentError);
    }
    // Set even after an error: it records that the descriptor was processed, and
    // readJsonFileStatus returns it.
    m_params.icddStatus = true;
}

// Needs the descriptor to be in m_params.icwdJson already, as getRmsUtcOffsets needs icddJson.
void NxCampaignInrush::getWaveUtcOffsets()
{
    const QJsonObject fields = inrushStructOf(m_params.icwdJson);
    m_waveUtcSamplesOffset = NxTools::readJsonBinaryOffset(fields, QStringLiteral("LxUtcSamples"));
    if (m_waveUtcSamplesOffset == -1)
        setError(CampaignContentError);
    m_waveUtcStepSamplesOffset = NxTools::readJsonBinaryOffset(fields, QStringLiteral("LxUtcStepSamples"));
    if (m_waveUtcStepSamplesOffset == -1)
        setError(CampaignContentError);
    m_params.icwdStatus = true;
}

// True means that the file needs no reading, which is also the answer for a path the campaign does
// not know. For the two descriptors the call only reports a flag set elsewhere. For the other
// files it also marks them as read, so the first call may answer false and later ones answer true:
// ask only when about to read.
bool NxCampaignInrush::readJsonFileStatus(QString const& path)
{
    if (path.endsWith(INRUSH_MODEL_ICDD) && path == m_params.icddPath)
        return m_params.icddStatus;
    if (path.endsWith(INRUSH_MODEL_ICWD) && path == m_params.icwdPath)
        return m_params.icwdStatus;
    if (path.endsWith(INRUSH_MODEL_ISS) && path == m_startIssPath) {
        // The start file is read only while no stop file is known. Asked after the stop path is
        // set, it is marked as read without having been requested.
        const bool read = !m_startIssRead && m_stopIssPath.isEmpty();
        m_startIssRead = true;
        return !read;
    }
    if (path.endsWith(INRUSH_MODEL_ISS) && path == m_stopIssPath) {
        const bool read = !m_stopIssRead;
        m_stopIssRead = true;
        return !read;
    }
    if (path.endsWith(INRUSH_MODEL_ISUP) && path == m_isupPath) {
        const bool read = !m_isupRead;
        m_isupRead = true;
        return !read;
    }
    return true;
}

void NxCampaignInrush::threshold(unsigned short& value, NxConf::NxMeasurementUnit& unit) const
{
    value = m_threshold;
    unit = m_thresholdUnit;
}

void NxCampaignInrush::setThreshold(unsigned short value, NxConf::NxMeasurementUnit unit)
{
    m_threshold = value;
    m_thresholdUnit = unit;
}

void NxCampaignInrush::checkPropertyFilesPath()
{
    if (m_startIssPath.isEmpty() || m_stopIssPath.isEmpty())
        setError(CampaignPropertyFilesMissing);
}

// One incomplete capture is enough to set the error, so the search ends there.
void NxCampaignInrush::checkDataFilesPath()
{
    for (int i = 0; i < m_params.captures.size(); ++i) {
        if (!checkDataFilesPath(short(i))) {
            setError(CampaignDataFilesMissing);
            return;
        }
    }
}

void NxCampaignInrush::flushData()
{
    // qDeleteAll frees the captures but leaves their pointers in the list, so the clear must
    // follow. The selection is reset because its position no longer exists. Paths, offsets and
    // read flags are kept.
    qDeleteAll(m_params.captures);
    m_params.captures.clear();
    m_currentCapture = -1;
}

} // namespace NxCamp
