/*
 * Sorts the files of an alarm recording by the ending of their names and fills the campaign their
 * path belongs to. One callback stores the paths as files are found, another decides which JSON
 * files are worth queueing, and the read callback hands each parsed document to the state,
 * configuration or event-log reader. The campaign is looked up again from the path at each stage,
 * so nothing is remembered between callbacks except in the campaign itself. Content that cannot be
 * decoded marks the campaign with an error, and whatever was decoded before stays in it.
 */
#include "Campaign/Alarm/nxcampaignreaderalarm.h"

#include "Campaign/Alarm/nxalarmstruct.h"
#include "Campaign/Alarm/nxcampaignalarm.h"
#include "Common/nxadvancedtimestamp.h"
#include "Common/nxlog.h"
#include "Common/nxwatchdogfeed.h"
#include "Configuration/Sections/nxconfdatetime.h"
#include "Configuration/Sections/nxconfhookup.h"
#include "Configuration/Sections/nxconfprogalarm.h"
#include "Configuration/Serializers/nxconfserializer.h"
#include "Configuration/Serializers/nxdocumentfile.h"
#include "WriterReaderStorage/Reader/nxreaderjson.h"
#include "tools/JsonBinary/nxheaderbinaryfile.h"

#include <memory>

namespace NxCamp {

namespace {

// These endings are the only link between a file and its role: storing a path, queueing it and
// reading it all compare against them, case-sensitively.
const QString tc_c_alarmStartAcs = QStringLiteral("_start.acs");
const QString tc_c_alarmStopAcs = QStringLiteral("_stop.acs");
const QString tc_c_alarmStartAcup = QStringLiteral("_start.acup");
const QString tc_c_alarmStopAcup = QStringLiteral("_stop.acup");
const QString tc_c_alarmLog = QStringLiteral(".kx");

// Pads the number to five digits, so alarm 7 has the key AlarmNum00007. The width is a minimum:
// 123456 is written with all its six digits.
QString alarmKey(int n)
{
    return QStringLiteral("AlarmNum%1").arg(n, 5, 10, QLatin1Char('0'));
}

} // namespace

NxCampaignReaderAlarm::NxCampaignReaderAlarm(NxCampaignParser* parser, NxCampaignRemover* remover)
    : NxCampaignReader(parser, remover), m_logger(NX_LOGGER("NxCampaignReaderAlarm"))
{
}

NxCampaignReaderAlarm::~NxCampaignReaderAlarm() = default;

// Gives null when the path leads to no campaign or to one that is not an alarm campaign, so
// callers test the result before using it.
NxCampaignAlarm* NxCampaignReaderAlarm::alarmOf(QString const& path) const
{
    return qobject_cast<NxCampaignAlarm*>(getCampaignFromPath(path, DIR_NAME_PATTERN));
}

int NxCampaignReaderAlarm::getCampaignDataCount(int campaign)
{
    // A rescan may have emptied the list under a screen that still holds an index.
    auto* c = qobject_cast<NxCampaignAlarm*>(getCampaign(campaign));
    return c != nullptr ? c->getAlarmCount() : 0;
}

void* NxCampaignReaderAlarm::getCampaignData(int campaign, int item)
{
    // The cast passes a null campaign on as null, and getAlarm does its own check of the item.
    auto* c = qobject_cast<NxCampaignAlarm*>(getCampaign(campaign));
    return c != nullptr ? c->getAlarm(item) : nullptr;
}

void NxCampaignReaderAlarm::manageNewFileDiscover(QString const& path)
{
    NxCampaignAlarm* campaign = alarmOf(path);
    if (campaign == nullptr)
        return;
    if (path.endsWith(tc_c_alarmStartAcs))
        campaign->setStartAcsFilePath(path);
    else if (path.endsWith(tc_c_alarmStopAcs))
        campaign->setStopAcsFilePath(path);
    else if (path.endsWith(tc_c_alarmStartAcup))
        campaign->setStartAcupFilePath(path);
    else if (path.endsWith(tc_c_alarmStopAcup))
        campaign->setStopAcupFilePath(path);
    else if (path.endsWith(tc_c_alarmLog))
        campaign->setCaFilePath(path);
}

void NxCampaignReaderAlarm::manageNewJsonFileAvailable(QString const& path)
{
    NxCampaignAlarm* campaign = alarmOf(path);
    if (campaign == nullptr)
        return;
    // Stays false for an ending that no branch below knows. The stop configuration is such a case:
    // its path is stored when found, but its content is not queued.
    bool queue = false;
    if (path.endsWith(tc_c_alarmStartAcs)) {
        // Once the stop file is known the start file has nothing more to tell.
        queue = readPropertyFiles() && campaign->stopAcsFilePath().isEmpty();
    } else if (path.endsWith(tc_c_alarmStopAcs)) {
        // A data-only walk still learns that a running campaign has stopped.
        queue = readPropertyFiles() || campaign->state() == CampaignInProgress;
    } else if (path.endsWith(tc_c_alarmStartAcup)) {
        queue = readPropertyFiles();
    } else if (path.endsWith(tc_c_alarmLog)) {
        queue = readDataFiles();
        // readEventLog only appends alarms, so the campaign is flushed before its log is queued; a
        // second reading would otherwise list the same alarms twice.
        if (queue)
            campaign->flushData();
    }
    if (queue)
        addFileReader(JsonFile, path, true);
}

void NxCampaignReaderAlarm::manageNewBinaryFileAvailable(QString const&) {}

void NxCampaignReaderAlarm::manageNewDirRemoved(QString const& path)
{
    removeCampaignFromPath(path, DIR_NAME_PATTERN);
}

NxReadIterator NxCampaignReaderAlarm::manageFileOpen(NxFileReader* reader)
{
    // Asks for everything from offset 0 with the largest 32-bit length, so the document arrives in
    // one read and manageFileRead never has to join parts.
    if (reader->type() == JsonFile)
        return NxReadIterator{true, 0, 0xFFFFFFFFu};
    if (reader->type() == BinaryFile)
        return NxReadIterator{true, 0, static_cast<unsigned int>(NxTools::NxBinaryFiles::NxHeaderBinaryFile::GetSize())};
    return NxReadIterator{};
}

// One pass handles the whole document: the empty iterator returned on every path asks for no
// further bytes.
NxReadIterator NxCampaignReaderAlarm::manageFileRead(NxFileReader* reader)
{
    const QString path = reader->path();
    NxCampaignAlarm* campaign = alarmOf(path);
    if (campaign == nullptr || reader->jsonReader() == nullptr)
        return NxReadIterator{};
    QJsonObject json;
    if (path.endsWith(tc_c_alarmLog)) {
        // A log a cut ended before its closing brace: every whole alarm it holds.
        QByteArray bytes;
        // What a failed recovery left in the object is dropped, so readEventLog meets an empty
        // document, finds no first key and adds no alarm.
        if (reader->jsonReader()->takeBytes(bytes) && !NxConf::NxDocumentFile::fromCutBytes(bytes, json))
            json = QJsonObject();
    } else {
        reader->jsonReader()->getJson(json);
    }
    if (path.endsWith(tc_c_alarmStartAcs) || path.endsWith(tc_c_alarmStopAcs))
        readStateFile(json, campaign, path.endsWith(tc_c_alarmStopAcs), path);
    else if (path.endsWith(tc_c_alarmStartAcup))
        readConfiguration(json, campaign, path);
    else if (path.endsWith(tc_c_alarmLog))
        readEventLog(json, campaign, path);
    return NxReadIterator{};
}

void NxCampaignReaderAlarm::manageParsingFinished() {}

NxCampaign* NxCampaignReaderAlarm::createCampaign()
{
    return new NxCampaignAlarm();
}

// Start and stop files have the same format, so one reader serves both. A document that cannot be
// decoded leaves the campaign's earlier values untouched and only sets the error.
void NxCampaignReaderAlarm::readStateFile(QJsonObject const& json, NxCampaignAlarm* campaign, bool stop,
                                          QString const& path)
{
    NxConf::NxConfProgAlarm programme;
    if (programme.read(json) != 0) {
        NX_WARN(m_logger, "state file {} cannot be decoded", path);
        campaign->setError(CampaignContentError);
        return;
    }
    campaign->setName(programme.getName());
    QDateTime start;
    // Both times are taken as UTC; the zone and the daylight saving setting of the campaign come
    // separately, from readConfiguration.
    programme.getStart().getQDateTime(start, Nx::UTC_ZONE_LABEL, false);
    campaign->setStart(start);
    QDateTime end;
    programme.getStop().getQDateTime(end, Nx::UTC_ZONE_LABEL, false);
    campaign->setStop(end);
    campaign->setAbort(programme.getStatusStop());
    campaign->setStartTimeType(programme.getTimeSynchroSrc());
    campaign->setStartTimeSync(programme.getStatusStartTimeSync());
    // The kind of file decides the state, not a field in it: a stop file means stopped, a start
    // file means still in progress.
    campaign->setState(stop ? CampaignStopped : CampaignInProgress);
    campaign->setValid(true);
}

// The two sections are decoded independently, so a damaged hook-up still lets the time zone
// through and the reverse. One failure is enough to mark the campaign.
void NxCampaignReaderAlarm::readConfiguration(QJsonObject const& json, NxCampaignAlarm* campaign, QString const& path)
{
    using Serializer = NxConf::NxConfSerializer;
    bool failed = false;
    NxConf::NxConfHookUp hookUp(nullptr);
    if (Serializer::readConfHookup(json, &hookUp, true) == 0)
        campaign->setDistributionSystem(hookUp.distributionSystem());
    else
        failed = true;
    NxConf::NxConfDateTime dateTime(nullptr);
    if (Serializer::readConfDateTime(json, &dateTime, true) == 0) {
        campaign->setTimeZone(dateTime.timeZone());
        campaign->setDaylightSavingTime(dateTime.daylightSavingTime());
    } else {
        failed = true;
    }
    if (failed) {
        NX_WARN(m_logger, "configuration {} cannot be fully decoded", path);
        campaign->setError(CampaignContentError);
    }
}

// Walks the keys from number 1 up to the first one missing, so the numbering must have no gap:
// with alarms 1, 2 and 4 in the log, 4 is not reached. An entry that is no object is skipped, and
// the walk goes on.
void NxCampaignReaderAlarm::readEventLog(QJsonObject const& json, NxCampaignAlarm* campaign, QString const& path)
{
    // Loaded once, so a decoder installed meanwhile does not split one log between two decoders.
    const RecordDecoder decoder = po_g_decoder.load();
    int refused = 0;
    for (int n = 1;; ++n) {
        // A long log keeps the FPGA's watchdog fed.
        Nx::NxWatchdogFeed::feed();
        const auto it = json.constFind(alarmKey(n));
        if (it == json.constEnd())
            break;
        if (!it->isObject())
            continue;
        // The pointer owns the alarm until the decoder accepts it; a refused one is freed at the
        // end of the turn, and release hands an accepted one to the campaign.
        auto alarm = std::make_unique<NxAlarmStruct>();
        if (decoder == nullptr || !decoder(it->toObject(), alarm.get())) {
            ++refused;
            campaign->setError(CampaignContentError);
            continue;
        }
        campaign->addAlarm(alarm.release());
    }
    // Refusals are counted and told in a single warning, so a log full of bad records does not
    // flood the output.
    if (refused != 0)
        NX_WARN(m_logger, "{} alarm record(s) of {} cannot be decoded", refused, path);
}

} // namespace NxCamp
