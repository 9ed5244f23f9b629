#include "Campaign/Monitor/nxcampaignreadermonitor.h"

#include "Campaign/Monitor/nxcampaignmonitor.h"
#include "Common/nxadvancedtimestamp.h"
#include "Common/nxlog.h"
#include "Configuration/Sections/nxconfdatetime.h"
#include "Configuration/Sections/nxconfprogmonitor.h"
#include "Configuration/Serializers/nxconfserializer.h"
#include "WriterReaderStorage/Reader/nxreaderjson.h"

#include <QJsonObject>
#include <QRegularExpression>

namespace NxCamp {

namespace {

const QString MONITOR_START = QStringLiteral("_start.mss");
const QString MONITOR_STOP = QStringLiteral("_stop.mss");
const QString MONITOR_MSUP = QStringLiteral(".msup");
const QString MONITOR_UTC_ZONE = QStringLiteral("(GMT) Coordinated Universal Time");

// A folder named by the pattern as the last part of a path, right under the given folder.
bool endsWithCampaignUnder(QString const& path, QString const& folder)
{
    const QRegularExpression expression(QRegularExpression::escape(folder + QLatin1Char('/')) + DIR_NAME_PATTERN +
                                        QLatin1Char('$'));
    return expression.match(path).hasMatch();
}

QDateTime utcDateTime(Nx::NxAdvancedTimeSpec const& time)
{
    QDateTime out;
    time.getQDateTime(out, MONITOR_UTC_ZONE, false);
    return out;
}

// A stop still at the default has not stopped as far as the state says (a session running,
// or cut short before it stopped): no end, rather than the default's date.
QDateTime endDateTime(Nx::NxAdvancedTimeSpec const& stop)
{
    return stop == NxConf::DEFAULT_STOP_TIME ? QDateTime() : utcDateTime(stop);
}

} // namespace

NxCampaignReaderMonitor::NxCampaignReaderMonitor(NxCampaignParser* parser, NxCampaignRemover* remover)
    : NxCampaignReader(parser, remover), m_logger(NX_LOGGER("NxCampaignReaderMonitor"))
{
}

NxCampaignReaderMonitor::~NxCampaignReaderMonitor() = default;

NxCampaignMonitor* NxCampaignReaderMonitor::monitorOf(QString const& path) const
{
    return qobject_cast<NxCampaignMonitor*>(getCampaignFromPath(path, DIR_NAME_PATTERN));
}

int NxCampaignReaderMonitor::getCampaignDataCount(int campaign)
{
    Q_UNUSED(campaign)
    return 0;
}

void* NxCampaignReaderMonitor::getCampaignData(int campaign, int item)
{
    Q_UNUSED(campaign)
    Q_UNUSED(item)
    return nullptr;
}

void NxCampaignReaderMonitor::manageNewDirDiscover(QString const& path)
{
    const QString reference = firstMatch(path);
    if (reference.isEmpty())
        return;
    const bool campaignFolder = endsWithCampaignUnder(path, QStringLiteral("Monitoring"));
    if (getCampaignFromPath(path, DIR_NAME_PATTERN) != nullptr) {
        if (!campaignFolder)
            manageNewSubDirDiscover(path);
        return;
    }
    if (campaignFolder)
        addCampaignInList(createCampaign(), reference, path);
}

void NxCampaignReaderMonitor::manageNewSubDirDiscover(QString const& path)
{
    NxCampaignMonitor* campaign = monitorOf(path);
    if (campaign == nullptr)
        return;
    if (endsWithCampaignUnder(path, QStringLiteral("Alarm")))
        campaign->setCampaignAlarmPath(path);
    else if (endsWithCampaignUnder(path, QStringLiteral("Transient")))
        campaign->setCampaignTransientPath(path);
    else if (endsWithCampaignUnder(path, QStringLiteral("Trend")))
        campaign->setCampaignTrendPath(path);
}

void NxCampaignReaderMonitor::manageNewFileDiscover(QString const& path)
{
    NxCampaignMonitor* campaign = monitorOf(path);
    if (campaign == nullptr)
        return;
    if (path.endsWith(MONITOR_START))
        campaign->setStartMssFilePath(path);
    else if (path.endsWith(MONITOR_STOP))
        campaign->setStopMssFilePath(path);
    if (path.endsWith(MONITOR_MSUP))
        campaign->setMsupFilePath(path);
}

void NxCampaignReaderMonitor::manageNewJsonFileAvailable(QString const& path)
{
    NxCampaignMonitor* campaign = monitorOf(path);
    if (campaign == nullptr)
        return;
    bool queue = false;
    if (path.endsWith(MONITOR_START))
        queue = campaign->stopMssFilePath().isEmpty() && readPropertyFiles();
    else if (path.endsWith(MONITOR_STOP))
        queue = readPropertyFiles() || campaign->state() == CampaignInProgress;
    else if (path.endsWith(MONITOR_MSUP))
        queue = readPropertyFiles();
    if (queue)
        addFileReader(JsonFile, path, true);
}

void NxCampaignReaderMonitor::manageNewBinaryFileAvailable(QString const& path)
{
    Q_UNUSED(path)
}

void NxCampaignReaderMonitor::manageNewDirRemoved(QString const& path)
{
    removeCampaignFromPath(path, DIR_NAME_PATTERN);
}

NxReadIterator NxCampaignReaderMonitor::manageFileOpen(NxFileReader* reader)
{
    if (reader->type() == JsonFile)
        return NxReadIterator{true, 0, 0xFFFFFFFFu};
    return NxReadIterator{};
}

bool NxCampaignReaderMonitor::readStateFile(QJsonObject const& json, NxCampaignMonitor* campaign, bool stop)
{
    NxConf::NxConfProgMonitor programme(nullptr);
    if (programme.read(json) != 0)
        return false;
    campaign->setName(programme.getName());
    campaign->setStart(utcDateTime(programme.getStart()));
    campaign->setStop(endDateTime(programme.getStop()));
    campaign->setStopProgramed(utcDateTime(programme.getStopProgrammed()));
    campaign->setAbort(programme.getStatusStop());
    campaign->setStartTimeType(programme.getTimeSynchroSrc());
    campaign->setStartTimeSync(programme.getStatusStartTimeSync());
    campaign->setState(stop ? CampaignStopped : CampaignInProgress);
    campaign->setValid(true);
    campaign->setAlarmStop(endDateTime(programme.getAlarmStopTime()));
    campaign->setAlarmAbort(programme.getAlarmStatusStop());
    campaign->setTransientStop(endDateTime(programme.getTransientStopTime()));
    campaign->setTransientAbort(programme.getTransientStatusStop());
    campaign->setTrendStop(endDateTime(programme.getTrendStopTime()));
    campaign->setTrendAbort(programme.getTrendStatusStop());
    return true;
}

NxReadIterator NxCampaignReaderMonitor::manageFileRead(NxFileReader* reader)
{
    const QString path = reader->path();
    NxCampaignMonitor* campaign = monitorOf(path);
    if (campaign == nullptr)
        return NxReadIterator{};
    QJsonObject json;
    const bool parsed = reader->jsonReader() != nullptr && reader->jsonReader()->getJson(json);
    bool contentError = !parsed;
    if (parsed && path.endsWith(MONITOR_STOP))
        contentError = !readStateFile(json, campaign, true);
    if (parsed && path.endsWith(MONITOR_START))
        contentError = !readStateFile(json, campaign, false);
    if (parsed && path.endsWith(MONITOR_MSUP)) {
        NxConf::NxConfDateTime dateTime(nullptr);
        if (NxConf::NxConfSerializer::readConfDateTime(json, &dateTime, true) == 0) {
            campaign->setTimeZone(dateTime.timeZone());
            campaign->setDaylightSavingTime(dateTime.daylightSavingTime());
        } else {
            contentError = true;
        }
    }
    if (contentError) {
        NX_WARN(m_logger, "monitoring file {} cannot be decoded", path);
        campaign->setError(CampaignContentError);
    }
    return NxReadIterator{};
}

void NxCampaignReaderMonitor::manageParsingFinished() {}

NxCampaign* NxCampaignReaderMonitor::createCampaign()
{
    return new NxCampaignMonitor();
}

} // namespace NxCamp
