#include "Campaign/Screenshot/nxcampaignreaderscreenshot.h"

#include "Campaign/Screenshot/nxcampaignscreenshot.h"
#include "Common/nxlog.h"
#include "Configuration/Sections/nxconfdatetime.h"
#include "Configuration/Serializers/nxconfserializer.h"
#include "WriterReaderStorage/Reader/nxreaderjson.h"
#include "nxhostpath.h"
#include "tools/DateTimeZone/nxdatetimezone.h"

#include <QJsonObject>
#include <QRegularExpression>
#include <QStringList>

namespace NxCamp {

namespace {

const QString SCREENSHOT_ICP = QStringLiteral(".icp");
const QString SCREENSHOT_UP = QStringLiteral(".up");
const QString SCREENSHOT_SSI = QStringLiteral(".ssi");
const QString SCREENSHOT_PNG = QStringLiteral(".png");
// Mount point in two parts, instrument folder, photograph folder, set folder, file.
constexpr int SCREENSHOT_PATH_PARTS = 6;
constexpr int SCREENSHOT_NAME_LENGTH = 20;

} // namespace

NxCampaignReaderScreenshot::NxCampaignReaderScreenshot(NxCampaignParser* parser, NxCampaignRemover* remover)
    : NxCampaignReader(parser, remover), m_logger(NX_LOGGER("NxCampaignReaderScreenshot"))
{
}

NxCampaignReaderScreenshot::~NxCampaignReaderScreenshot() = default;

NxCampaignScreenshot* NxCampaignReaderScreenshot::screenshotOf(QString const& path) const
{
    return qobject_cast<NxCampaignScreenshot*>(getCampaignFromPath(path, DIR_NAME_PATTERN));
}

int NxCampaignReaderScreenshot::getCampaignDataCount(int campaign)
{
    auto* set = qobject_cast<NxCampaignScreenshot*>(getCampaign(campaign));
    return set ? set->count() : 0;
}

void* NxCampaignReaderScreenshot::getCampaignData(int campaign, int item)
{
    Q_UNUSED(campaign)
    Q_UNUSED(item)
    return nullptr;
}

void NxCampaignReaderScreenshot::manageNewFileDiscover(QString const& path)
{
    NxCampaignScreenshot* set = screenshotOf(path);
    if (set == nullptr)
        return;
    if (path.endsWith(SCREENSHOT_ICP)) {
        static const QRegularExpression marker(QStringLiteral("(?<type>\\w+).icp$"));
        const QRegularExpressionMatch m = marker.match(path);
        set->setCampaignRecordType(m.hasMatch() ? m.captured(QStringLiteral("type")) : QString());
        set->setIcpFilePath(path);
    } else if (path.endsWith(SCREENSHOT_UP)) {
        set->setUpFilePath(path);
    } else if (path.endsWith(SCREENSHOT_PNG)) {
        set->addPngFilePath(path);
    } else if (path.endsWith(SCREENSHOT_SSI)) {
        set->setSsiFilePath(path);
    }
}

void NxCampaignReaderScreenshot::manageNewJsonFileAvailable(QString const& path)
{
    if (readPropertyFiles() && path.endsWith(SCREENSHOT_UP) && screenshotOf(path) != nullptr)
        addFileReader(JsonFile, path, true);
}

void NxCampaignReaderScreenshot::manageNewBinaryFileAvailable(QString const& path)
{
    if (readDataFiles() && path.endsWith(SCREENSHOT_PNG) && screenshotOf(path) != nullptr)
        addFileReader(BinaryFile, path, true);
}

void NxCampaignReaderScreenshot::manageNewDirRemoved(QString const& path)
{
    removeCampaignFromPath(path, DIR_NAME_PATTERN);
}

NxReadIterator NxCampaignReaderScreenshot::manageFileOpen(NxFileReader* reader)
{
    if (reader->type() == JsonFile) {
        NxReadIterator order;
        order.read = true;
        order.offset = 0;
        order.size = 0xFFFFFFFFu;
        return order;
    }
    return manageFileRead(reader);
}

NxReadIterator NxCampaignReaderScreenshot::manageFileRead(NxFileReader* reader)
{
    const NxReadIterator done;
    NxCampaignScreenshot* set = screenshotOf(reader->path());
    if (set == nullptr || !reader->path().endsWith(SCREENSHOT_UP) || reader->jsonReader() == nullptr)
        return done;

    QJsonObject json;
    NxConf::NxConfDateTime zone;
    const bool read =
        reader->jsonReader()->getJson(json) && NxConf::NxConfSerializer::readConfDateTime(json, &zone, true) == 0;
    QString label;
    bool daylightSaving = false;
    if (read) {
        label = zone.timeZone();
        daylightSaving = zone.daylightSavingTime();
        set->setTimeZone(label);
        set->setDaylightSavingTime(daylightSaving);
        set->setValid(true);
    } else {
        NX_WARN(m_logger, "user profile {} of a screenshot set could not be read", reader->path());
    }

    // Counted on the instrument's own path, whatever folder the media are mounted on here.
    const QStringList parts = NxPlatform::instrumentPath(reader->path()).split(QLatin1Char('/'), Qt::SkipEmptyParts);
    if (parts.size() == SCREENSHOT_PATH_PARTS) {
        const QDateTime local = QDateTime::fromString(parts.at(4).left(SCREENSHOT_NAME_LENGTH),
                                                      QStringLiteral("yyyy'-'MM'-'dd'_'hh'h'mm'm'ss's'"));
        QDateTime utcMarked(local.date(), local.time(), Qt::UTC);
        if (!local.isValid())
            utcMarked = QDateTime();
        set->setCampaignDateTime(NxTools::NxDateTimeZone(label, daylightSaving).localToUtc(utcMarked));
    }
    return done;
}

void NxCampaignReaderScreenshot::manageParsingFinished()
{
    if (readingFiles() || fileReaders().isEmpty())
        return;
    int first = 0;
    if (readDataFiles()) {
        for (int i = 0; i < fileReaders().size(); ++i) {
            if (fileReaders().at(i)->path().endsWith(SCREENSHOT_UP)) {
                first = i;
                break;
            }
        }
    }
    openFileReader(first);
}

NxCampaign* NxCampaignReaderScreenshot::createCampaign()
{
    return new NxCampaignScreenshot();
}

} // namespace NxCamp
