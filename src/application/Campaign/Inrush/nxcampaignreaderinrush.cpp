/*
 * Sorts the paths found for inrush campaigns into their campaign objects and decodes the JSON
 * ones. Discovery records each path by its suffix, JSON files are then queued and read whole, and
 * the result is written into the campaign through its setters. State files supply identity, times
 * and state, the configuration supplies the measurement settings, and the two descriptors supply
 * payload offsets. The reader keeps no campaign data itself: each step looks the campaign up again
 * from the path.
 */
#include "Campaign/Inrush/nxcampaignreaderinrush.h"

#include "Campaign/Inrush/nxcampaigninrush.h"
#include "Common/nxadvancedtimestamp.h"
#include "Common/nxlog.h"
#include "Configuration/Sections/nxconfdatetime.h"
#include "Configuration/Sections/nxconfhookup.h"
#include "Configuration/Sections/nxconfinrush.h"
#include "Configuration/Sections/nxconfnominal.h"
#include "Configuration/Sections/nxconfproginrush.h"
#include "Configuration/Sections/nxconfsensorsratios.h"
#include "Configuration/Serializers/nxconfserializer.h"
#include "WriterReaderStorage/Reader/nxreaderjson.h"
#include "tools/JsonBinary/nxheaderbinaryfile.h"

#include <QJsonObject>
#include <QRegularExpression>
#include <QStringList>

namespace NxCamp {

namespace {

// The suffixes are compared with endsWith, so ".icd" does not match a path ending in ".icdd", and
// the order of the tests does not matter.
const QString INRUSH_ICD = QStringLiteral(".icd");
const QString INRUSH_ICDD = QStringLiteral(".icdd");
const QString INRUSH_ICW = QStringLiteral(".icw");
const QString INRUSH_ICWD = QStringLiteral(".icwd");
const QString INRUSH_START = QStringLiteral("_start.iss");
const QString INRUSH_STOP = QStringLiteral("_stop.iss");
const QString INRUSH_ISUP = QStringLiteral(".isup");
const QString INRUSH_UTC_ZONE = QStringLiteral("(GMT) Coordinated Universal Time");

} // namespace

NxCampaignReaderInrush::NxCampaignReaderInrush(NxCampaignParser* parser, NxCampaignRemover* remover)
    : NxCampaignReader(parser, remover), m_logger(NX_LOGGER("NxCampaignReaderInrush"))
{
}

NxCampaignReaderInrush::~NxCampaignReaderInrush() = default;

// Null when the path leads to no campaign or to one of another class, so callers test the result
// before using it.
NxCampaignInrush* NxCampaignReaderInrush::inrushOf(QString const& path) const
{
    return qobject_cast<NxCampaignInrush*>(getCampaignFromPath(path, DIR_NAME_PATTERN));
}

// Captures are reached through the campaign object, so the generic count is zero and
// getCampaignData has no item to give.
int NxCampaignReaderInrush::getCampaignDataCount(int)
{
    return 0;
}

void* NxCampaignReaderInrush::getCampaignData(int, int)
{
    return nullptr;
}

// Only records where the file is; no content is read here. The match is case-sensitive, and a path
// with none of the suffixes is ignored.
void NxCampaignReaderInrush::manageNewFileDiscover(QString const& path)
{
    NxCampaignInrush* campaign = inrushOf(path);
    if (campaign == nullptr)
        return;
    if (path.endsWith(INRUSH_ICD))
        campaign->addIcdFilePathName(path);
    else if (path.endsWith(INRUSH_ICDD))
        campaign->setIcddFilePathName(path);
    else if (path.endsWith(INRUSH_ICW))
        campaign->addIcwFilePathName(path);
    else if (path.endsWith(INRUSH_ICWD))
        campaign->setIcwdFilePathName(path);
    else if (path.endsWith(INRUSH_START))
        campaign->setStartIssFilePathName(path);
    else if (path.endsWith(INRUSH_STOP))
        campaign->setStopIssFilePathName(path);
    else if (path.endsWith(INRUSH_ISUP))
        campaign->setIsupFilePathName(path);
}

void NxCampaignReaderInrush::manageNewJsonFileAvailable(QString const& path)
{
    NxCampaignInrush* campaign = inrushOf(path);
    // A file whose status is already true is not queued again.
    if (campaign != nullptr && !campaign->readJsonFileStatus(path))
        addFileReader(JsonFile, path, true);
}

// Nothing is queued for binary files; their paths were already recorded at discovery.
void NxCampaignReaderInrush::manageNewBinaryFileAvailable(QString const&) {}

void NxCampaignReaderInrush::manageNewDirRemoved(QString const& path)
{
    // Exactly four digits name a capture folder: "0012" removes one capture, while "012" or
    // "00123" goes on to campaign removal.
    static const QRegularExpression captureFolder(QStringLiteral("^[0-9]{4}$"));
    const QStringList parts = path.split(QLatin1Char('/'));
    if (!parts.isEmpty() && captureFolder.match(parts.last()).hasMatch())
        removeCaptureFromPath(path);
    else
        removeCampaignFromPath(path, DIR_NAME_PATTERN);
}

void NxCampaignReaderInrush::removeCaptureFromPath(QString const& path)
{
    if (NxCampaignInrush* campaign = inrushOf(path))
        campaign->deleteCapture(path);
}

NxReadIterator NxCampaignReaderInrush::manageFileOpen(NxFileReader* reader)
{
    // Offset 0 with the largest 32-bit length asks for the whole document in one read, since JSON
    // cannot be decoded in pieces here.
    if (reader->type() == JsonFile)
        return NxReadIterator{true, 0, 0xFFFFFFFFu};
    if (reader->type() == BinaryFile)
        return NxReadIterator{true, 0, static_cast<unsigned int>(NxTools::NxBinaryFiles::NxHeaderBinaryFile::GetSize())};
    return NxReadIterator{};
}

NxReadIterator NxCampaignReaderInrush::manageFileRead(NxFileReader* reader)
{
    const QString path = reader->path();
    NxCampaignInrush* campaign = inrushOf(path);
    // A reader without a JSON side, such as one opened for a binary header, ends here with nothing
    // stored.
    if (campaign == nullptr || reader->jsonReader() == nullptr)
        return NxReadIterator{};
    // A document that is not a JSON object reads as an empty one, which the settings
    // readers and the offset lookup refuse.
    QJsonObject json;
    reader->jsonReader()->getJson(json);
    if (path.endsWith(INRUSH_START) || path.endsWith(INRUSH_STOP)) {
        readStateFile(json, campaign, path.endsWith(INRUSH_STOP), path);
    } else if (path.endsWith(INRUSH_ICDD)) {
        // Once the status is set, the descriptor already held is kept and a later read changes
        // nothing.
        if (!campaign->rmsJsonStatus()) {
            campaign->setIcddJsonFile(json);
            // The lookup takes no argument and works on the stored document, so the JSON must be
            // set first.
            campaign->getRmsUtcOffsets();
        }
    } else if (path.endsWith(INRUSH_ICWD)) {
        if (!campaign->waveJsonStatus()) {
            campaign->setIcwdJsonFile(json);
            campaign->getWaveUtcOffsets();
        }
    } else if (path.endsWith(INRUSH_ISUP)) {
        readConfiguration(json, campaign, path);
    }
    return NxReadIterator{};
}

void NxCampaignReaderInrush::manageParsingFinished() {}

NxCampaign* NxCampaignReaderInrush::createCampaign()
{
    // The concrete class matters: the cast in inrushOf succeeds only for this type.
    return new NxCampaignInrush();
}

void NxCampaignReaderInrush::readStateFile(QJsonObject const& json, NxCampaignInrush* campaign, bool stop,
                                           QString const& path)
{
    NxConf::NxConfProgInrush programme;
    // Nonzero means failure. Returning before the first setter leaves earlier values and the valid
    // flag as they were, with only the error added.
    if (programme.read(json) != 0) {
        NX_WARN(m_logger, "state file {} cannot be decoded", path);
        campaign->setError(CampaignContentError);
        return;
    }
    campaign->setName(programme.getName());
    QDateTime start;
    programme.getStart().getQDateTime(start, INRUSH_UTC_ZONE, false);
    campaign->setStart(start);
    QDateTime end;
    programme.getStop().getQDateTime(end, INRUSH_UTC_ZONE, false);
    campaign->setStop(end);
    campaign->setAbort(programme.getStatusStop());
    campaign->setStartTimeType(programme.getTimeSynchroSrc());
    campaign->setStartTimeSync(programme.getStatusStartTimeSync());
    // Both state files have the same layout, so the file's suffix, not its content, decides the
    // state.
    campaign->setState(stop ? CampaignStopped : CampaignInProgress);
    campaign->setWaveformRecorded(programme.waveform());
    // Reached only after a successful decode; a configuration file alone never marks the campaign
    // valid.
    campaign->setValid(true);
}

void NxCampaignReaderInrush::readConfiguration(QJsonObject const& json, NxCampaignInrush* campaign,
                                               QString const& path)
{
    using Serializer = NxConf::NxConfSerializer;
    // Section by section, each kept as soon as it is read; the first that fails ends it.
    bool failed = true;
    // The loop body runs once, and break serves as a jump to the error check. If the nominal
    // section fails, for instance, the distribution system and sensor ratios just read stay set,
    // while frequency, filter, threshold, hysteresis and time zone keep their previous values.
    do {
        NxConf::NxConfHookUp hookUp(nullptr);
        if (Serializer::readConfHookup(json, &hookUp, true) != 0)
            break;
        campaign->setDistributionSystem(hookUp.distributionSystem());
        NxConf::NxConfSensorsRatios sensors(nullptr);
        if (Serializer::readConfSensorRatio(json, &sensors, true) != 0)
            break;
        campaign->setSensorRatios(sensors);
        NxConf::NxConfNominal nominal(nullptr);
        if (Serializer::readConfNominal(json, &nominal, true) != 0)
            break;
        campaign->setNominalFrequency(nominal.nominalFreq());
        NxConf::NxConfInrush inrush(nullptr);
        if (Serializer::readConfInrush(json, &inrush, true) != 0)
            break;
        campaign->setCurrentFilter(inrush.getCurrentFilter());
        uint16_t value = 0;
        NxConf::NxMeasurementUnit unit{NxConf::MEASUREMENT_UNIT_MA};
        // Fills both variables; the value means nothing without its unit, so the two are passed on
        // together.
        inrush.getThreshold(value, unit);
        campaign->setThreshold(value, unit);
        campaign->setHysteresis(inrush.getHysteresis());
        NxConf::NxConfDateTime dateTime(nullptr);
        if (Serializer::readConfDateTime(json, &dateTime, true) != 0)
            break;
        campaign->setTimeZone(dateTime.timeZone());
        campaign->setDaylightSavingTime(dateTime.daylightSavingTime());
        // Cleared only after the last section, so a break anywhere above leaves it true.
        failed = false;
    } while (false);
    if (failed) {
        NX_WARN(m_logger, "configuration {} has a section that cannot be decoded", path);
        campaign->setError(CampaignContentError);
    }
}

} // namespace NxCamp
