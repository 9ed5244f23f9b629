/*
 * Sorts the files of transient and surge campaigns by path suffix, records their paths in the
 * campaign object, and reads their JSON documents and binary headers into it. A file passes
 * through up to three stages: discovery stores its path, availability queues a reader unless its
 * content is already held, and the read callback sorts by suffix again to decode it. Results live
 * in the campaign, which the file callbacks look up from the path. Binary payloads are not read
 * here, just the header that describes them. A header is kept only if the campaign already has a
 * descriptor for its path.
 */
#include "Campaign/Transient/nxcampaignreadertransient.h"

#include "Campaign/Transient/nxcampaigntransient.h"
#include "Common/nxadvancedtimestamp.h"
#include "Common/nxlog.h"
#include "Configuration/Sections/nxconfdatetime.h"
#include "Configuration/Sections/nxconfhookup.h"
#include "Configuration/Sections/nxconfnominal.h"
#include "Configuration/Sections/nxconfprogtransient.h"
#include "Configuration/Sections/nxconfsensorsratios.h"
#include "Configuration/Sections/nxconftransient.h"
#include "Configuration/Serializers/nxconfserializer.h"
#include "WriterReaderStorage/Reader/nxreaderjson.h"
#include "tools/JsonBinary/nxheaderbinaryfile.h"

#include <QJsonObject>
#include <QRegularExpression>
#include <QStringList>

namespace NxCamp {

namespace {

// Suffixes are compared with endsWith, so case matters and the leading "_" or "." is part of the
// match. "0001.ctcd" does not end with ".ctc", so a descriptor is not taken for a capture file,
// whatever the order of the tests.
const QString TRANSIENT_START = QStringLiteral("_start.tss");
const QString TRANSIENT_STOP = QStringLiteral("_stop.tss");
const QString TRANSIENT_TSUP = QStringLiteral(".tsup");
const QString TRANSIENT_CTCD = QStringLiteral(".ctcd");
const QString TRANSIENT_STCD = QStringLiteral(".stcd");
const QString TRANSIENT_CTWD_L123 = QStringLiteral("_L123.ctwd");
const QString TRANSIENT_CTWD_LN = QStringLiteral("_LN.ctwd");
const QString TRANSIENT_STWD = QStringLiteral(".stwd");
const QString TRANSIENT_CTC = QStringLiteral(".ctc");
const QString TRANSIENT_STC = QStringLiteral(".stc");
const QString TRANSIENT_CTW = QStringLiteral(".ctw");
const QString TRANSIENT_STW = QStringLiteral(".stw");
const QString TRANSIENT_UTC_ZONE = QStringLiteral("(GMT) Coordinated Universal Time");

bool isCaptureFile(QString const& path)
{
    return path.endsWith(TRANSIENT_CTC) || path.endsWith(TRANSIENT_STC);
}

// Unlike capture files, these are taken only for the capture the campaign has chosen.
bool isCurveFile(QString const& path)
{
    return path.endsWith(TRANSIENT_CTW) || path.endsWith(TRANSIENT_STW);
}

// "0012" is a capture folder; "12" and "00012" are not, because the anchors demand four digits and
// nothing else.
bool isCaptureFolderName(QString const& name)
{
    static const QRegularExpression folder(QStringLiteral("^[0-9]{4}$"));
    return folder.match(name).hasMatch();
}

// The parts of a folder path; a trailing "/" names the same folder.
QStringList folderParts(QString path)
{
    // Without the trim, "camp/0012/" would split into a last part that is empty, and a capture
    // folder would pass for a campaign. The size test keeps a lone "/" from becoming empty.
    while (path.size() > 1 && path.endsWith(QLatin1Char('/')))
        path.chop(1);
    return path.split(QLatin1Char('/'));
}

QDateTime transientUtc(Nx::NxAdvancedTimeSpec const& time)
{
    // Starts as an invalid date, which is what the campaign receives if the conversion does not
    // fill it.
    QDateTime out;
    time.getQDateTime(out, TRANSIENT_UTC_ZONE, false);
    return out;
}

// The document the file reader holds; empty when the file is not a JSON object.
QJsonObject transientJson(NxFileReader* reader)
{
    QJsonObject json;
    if (reader->jsonReader() != nullptr)
        reader->jsonReader()->getJson(json);
    return json;
}

} // namespace

NxCampaignReaderTransient::NxCampaignReaderTransient(NxCampaignParser* parser, NxCampaignRemover* remover)
    : NxCampaignReader(parser, remover), m_logger(NX_LOGGER("NxCampaignReaderTransient"))
{
}

NxCampaignReaderTransient::~NxCampaignReaderTransient() = default;

// A campaign of another class comes out as null just like a failed lookup, so callers need a
// single test.
NxCampaignTransient* NxCampaignReaderTransient::transientOf(QString const& path) const
{
    return qobject_cast<NxCampaignTransient*>(getCampaignFromPath(path, DIR_NAME_PATTERN));
}

// Zero items matches the null from getCampaignData: readers of the results go to the campaign
// object itself.
int NxCampaignReaderTransient::getCampaignDataCount(int campaign)
{
    Q_UNUSED(campaign)
    return 0;
}

void* NxCampaignReaderTransient::getCampaignData(int campaign, int item)
{
    Q_UNUSED(campaign)
    Q_UNUSED(item)
    return nullptr;
}

// One read is enough because manageFileOpen asks for a whole JSON document or for a complete
// fixed-size header.
bool NxCampaignReaderTransient::readsOnce(NxFileReader* reader) const
{
    Q_UNUSED(reader)
    return true;
}

// The new object has no parent and no pointer to it is kept here, so the caller takes charge of
// it.
NxCampaign* NxCampaignReaderTransient::createCampaign()
{
    return new NxCampaignTransient();
}

void NxCampaignReaderTransient::manageNewFileDiscover(QString const& path)
{
    NxCampaignTransient* c = transientOf(path);
    if (c == nullptr)
        return;
    // Called after the suffix test has matched, so the index lookup is spared for other files.
    // With capture 2 chosen, a curve file of capture 5 is not recorded.
    auto chosenCapture = [&] {
        return c->readCurvesFiles() && c->choosedIndexCapture() == c->getCaptureParamsIndexFromPath(path);
    };
    // The last argument of addStcCtcOrStwCtwFilePathName tells capture files (true) from curve
    // files (false), and the detection type tells surge from transient.
    if (path.endsWith(TRANSIENT_START))
        c->setStartTssFilePath(path);
    else if (path.endsWith(TRANSIENT_STOP))
        c->setStopTssFilePath(path);
    else if (path.endsWith(TRANSIENT_CTCD))
        c->setCtcdFilePath(path);
    else if (path.endsWith(TRANSIENT_STCD))
        c->setStcdFilePath(path);
    else if (path.endsWith(TRANSIENT_CTWD_L123))
        c->setCtwdL123FilePath(path);
    else if (path.endsWith(TRANSIENT_CTWD_LN))
        c->setCtwdLnFilePath(path);
    else if (path.endsWith(TRANSIENT_STWD))
        c->setStwdFilePath(path);
    else if (path.endsWith(TRANSIENT_TSUP))
        c->setTsupFilePath(path);
    else if (path.endsWith(TRANSIENT_STC))
        c->addStcCtcOrStwCtwFilePathName(path, NxConf::DETECTION_SURGE, true);
    else if (path.endsWith(TRANSIENT_CTC))
        c->addStcCtcOrStwCtwFilePathName(path, NxConf::DETECTION_TRANSIENT, true);
    else if (path.endsWith(TRANSIENT_STW) && chosenCapture())
        c->addStcCtcOrStwCtwFilePathName(path, NxConf::DETECTION_SURGE, false);
    else if (path.endsWith(TRANSIENT_CTW) && chosenCapture())
        c->addStcCtcOrStwCtwFilePathName(path, NxConf::DETECTION_TRANSIENT, false);
}

void NxCampaignReaderTransient::manageNewJsonFileAvailable(QString const& path)
{
    // A document whose status says it was read is not queued again, so repeated notifications cost
    // no further read.
    NxCampaignTransient* c = transientOf(path);
    if (c != nullptr && !c->readJsonFileStatus(path))
        addFileReader(JsonFile, path, true);
}

void NxCampaignReaderTransient::manageNewBinaryFileAvailable(QString const& path)
{
    NxCampaignTransient* c = transientOf(path);
    if (c == nullptr || !readDataFiles())
        return;
    if (isCaptureFile(path)) {
        NxTransientBinFileDesc const* file = c->getBinFileDescFromPath(path);
        // Marks are bits, so the header bit is tested alone. A file without a descriptor is still
        // queued; the descriptor is looked up again once the header has been read.
        if (file == nullptr || !(file->marks & NxTransientBinFileDesc::MARK_HEADER))
            addFileReader(BinaryFile, path, true);
    } else if (isCurveFile(path)) {
        // No header mark is tested here: a repeated notification queues the file again, and
        // manageFileRead decides whether its header is taken.
        if (c->readCurvesFiles() && c->choosedIndexCapture() == c->getCaptureParamsIndexFromPath(path))
            addFileReader(BinaryFile, path, true);
    }
}

void NxCampaignReaderTransient::manageNewDirRemoved(QString const& path)
{
    // The last folder name alone decides: "camp/0012" removes one capture, "camp" the whole
    // campaign.
    const QStringList parts = folderParts(path);
    if (!parts.isEmpty() && isCaptureFolderName(parts.last()))
        removeCaptureFromPath(path);
    else
        removeCampaignFromPath(path, DIR_NAME_PATTERN);
}

void NxCampaignReaderTransient::removeCaptureFromPath(QString const& path)
{
    QStringList parts = folderParts(path);
    if (parts.isEmpty() || !isCaptureFolderName(parts.last()))
        return;
    // Taking the number off the list leaves the campaign's folder: "/data/camp/0012/" gives 12 and
    // "/data/camp". Leading zeros vanish in toInt, so the comparison is with the plain capture
    // number.
    const int number = parts.takeLast().toInt();
    const QString campaignDir = parts.join(QLatin1Char('/'));
    for (int i = 0; i < getCampaignCount(); ++i) {
        auto* c = qobject_cast<NxCampaignTransient*>(getCampaign(i));
        if (c == nullptr || c->directory() != campaignDir)
            continue;
        // Must stay a reference: on a copy, the campaign's own list would keep a pointer to the
        // deleted capture.
        QVector<NxTransientCaptureParamsStruct*>& captures = c->getTransientCampaignParams().captures;
        for (int k = 0; k < captures.size(); ++k) {
            if (captures.at(k)->number == number) {
                // The list holds raw pointers, so the capture is taken out and deleted together.
                // Later captures move down one index, and the loop stops at the first match.
                delete captures.takeAt(k);
                break;
            }
        }
    }
}

NxReadIterator NxCampaignReaderTransient::manageFileOpen(NxFileReader* reader)
{
    // The largest unsigned value sets no practical limit, since a JSON document can be parsed only
    // when complete.
    if (reader->type() == JsonFile)
        return NxReadIterator{true, 0, 0xFFFFFFFFu};
    // The request stops at the header size, so a large payload is not loaded just to list the
    // captures.
    if (reader->type() == BinaryFile)
        return NxReadIterator{true, 0, unsigned(NxTools::NxBinaryFiles::NxHeaderBinaryFile::GetSize())};
    return NxReadIterator{};
}

// Nothing is left to complete here, as manageFileRead stores its results at once.
void NxCampaignReaderTransient::manageParsingFinished() {}

// Start and stop files share one format; the flag changes nothing but the resulting state.
void NxCampaignReaderTransient::readStateFile(NxFileReader* reader, NxCampaignTransient* campaign, bool stop)
{
    NxConf::NxConfProgTransient programme(nullptr);
    // Nonzero means failure. Returning before the setters leaves the campaign's earlier values and
    // validity untouched, with just the error added.
    if (programme.read(transientJson(reader)) != 0) {
        NX_WARN(m_logger, "state file {} cannot be decoded", reader->path());
        campaign->setError(CampaignContentError);
        return;
    }
    campaign->setName(programme.getName());
    campaign->setStart(transientUtc(programme.getStart()));
    campaign->setStop(transientUtc(programme.getStop()));
    campaign->setAbort(programme.getStatusStop());
    campaign->setStartTimeType(programme.getTimeSynchroSrc());
    campaign->setStartTimeSync(programme.getStatusStartTimeSync());
    campaign->setState(stop ? CampaignStopped : CampaignInProgress);
    // From here on manageFileRead trusts the recorded status of binary files instead of taking
    // their headers again.
    campaign->setValid(true);
    campaign->setDetectionType(programme.getDetectionType());
}

void NxCampaignReaderTransient::readConfiguration(NxFileReader* reader, NxCampaignTransient* campaign)
{
    const QJsonObject json = transientJson(reader);
    using Serializer = NxConf::NxConfSerializer;
    // Sections are decoded independently: one that fails leaves its own campaign values as they
    // were while the others still apply. The failures are gathered into a single error at the end.
    bool failed = false;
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
    NxConf::NxConfTransient transient(nullptr);
    if (Serializer::readConfTransient(json, &transient, true) == 0) {
        for (unsigned char i = 0; i < Nx_MAX_THRESHOLD_N_CONNECTED; ++i) {
            campaign->setThresholdA(transient.thresholdA(i), i);
            campaign->setThresholdV(transient.thresholdV(i), i);
        }
        // The U thresholds have their own bound, separate from the one shared by A and V, so the
        // two loops cannot simply be merged.
        for (unsigned char i = 0; i < Nx_MAX_THRESHOLD; ++i)
            campaign->setThresholdU(transient.thresholdU(i), i);
    } else {
        failed = true;
    }
    NxConf::NxConfNominal nominal(nullptr);
    if (Serializer::readConfNominal(json, &nominal, true) == 0)
        campaign->setNominalFreq(nominal.nominalFreq());
    else
        failed = true;
    if (failed) {
        NX_WARN(m_logger, "configuration {} has sections that cannot be decoded", reader->path());
        campaign->setError(CampaignContentError);
    }
}

void NxCampaignReaderTransient::getTransientCampaignData(NxCampaignTransient* campaign, NxFileReader* reader)
{
    if (campaign == nullptr || reader == nullptr)
        return;
    // The descriptor belongs to the campaign and is filled in place; without one there is nowhere
    // to keep the header, and it is dropped.
    NxTransientBinFileDesc* file = campaign->getBinFileDescFromPath(reader->path());
    if (file == nullptr)
        return;
    NxTools::NxBinaryFiles::NxHeaderBinaryFile header;
    if (!header.fromByteArray(reader->byteArray())) {
        // The header may be being written now.
        if (!campaign->mayBeWriting(reader->path())) {
            // The macro only marks the text for translation, so the campaign receives the
            // untranslated reason with its %1 still in place, next to the path.
            const NxCaptureDamage damage{
                reader->path(), QT_TRANSLATE_NOOP("NxCaptureReading", "the header of its file %1 cannot be read")};
            NX_WARN(m_logger, "{}: {}", damage.file, damage.text());
            campaign->setCaptureDamage(damage.file, damage.reason);
        }
        // Whether or not damage was recorded, the descriptor keeps the values it had.
        return;
    }
    // The payload's size and number and the format version are stored together, from a header that
    // decoded as a whole.
    file->payloadSize = header.getPayloadSize();
    file->payloadNumber = header.getPayloadNumber();
    file->major = header.getMajor();
    file->minor = header.getMinor();
}

NxReadIterator NxCampaignReaderTransient::manageFileRead(NxFileReader* reader)
{
    const QString path = reader->path();
    // Looked up afresh, since the campaign may have been removed between the queuing of the file
    // and its read.
    NxCampaignTransient* c = transientOf(path);
    if (c == nullptr)
        return NxReadIterator{};
    if (path.endsWith(TRANSIENT_STOP) || path.endsWith(TRANSIENT_START)) {
        readStateFile(reader, c, path.endsWith(TRANSIENT_STOP));
    } else if (isCaptureFile(path) || isCurveFile(path)) {
        // While no state file has made the campaign valid, every header is taken again.
        if (!c->valid() || !c->readBinaryFileStatus(path, true))
            getTransientCampaignData(c, reader);
    } else if (path.endsWith(TRANSIENT_CTCD)) {
        // The getter returns a reference that is assigned through. A file that is not a JSON
        // object stores an empty object, replacing what was there.
        c->getCtcdJsonFile() = transientJson(reader);
    } else if (path.endsWith(TRANSIENT_STCD)) {
        c->getStcdJsonFile() = transientJson(reader);
    } else if (path.endsWith(TRANSIENT_CTWD_L123)) {
        c->getCtwdL123JsonFile() = transientJson(reader);
    } else if (path.endsWith(TRANSIENT_CTWD_LN)) {
        c->getCtwdLnJsonFile() = transientJson(reader);
    } else if (path.endsWith(TRANSIENT_STWD)) {
        c->getStwdJsonFile() = transientJson(reader);
    } else if (path.endsWith(TRANSIENT_TSUP)) {
        readConfiguration(reader, c);
    }
    // The default iterator asks for no further read, in line with readsOnce.
    return NxReadIterator{};
}

} // namespace NxCamp
