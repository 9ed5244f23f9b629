#include "Acquisition/Alarm/nxwriteralarm.h"

#include "Acquisition/nxrecordingcampaign.h"
#include "Common/nxlog.h"

#include <QJsonDocument>
#include <QJsonObject>
#include <QStringList>

namespace NxAcquisition {

namespace {

const QString tc_c_writerAlarmClosingText = QStringLiteral("\n}\n");

// The folder's place under the SD card's mount point: first-level folder, main directory
// and sub-directory, so that the log lands in the folder whatever the mount point is.
struct WriterAlarmPlace {
    QString first;
    QString main;
    QString sub;
};

WriterAlarmPlace writerAlarmPlace(QString const& folder)
{
    const QString mount = NxFileSystem::NxFileSystem::mountDir(NxFileSystem::SD_CARD);
    QString relative = folder;
    if (!mount.isEmpty() && relative.startsWith(mount + QLatin1Char('/')))
        relative = relative.mid(mount.size() + 1);
    else
        NX_WARN(NX_LOGGER("NxWriterAlarm"), "campaign folder {} is not on the SD card", folder);
    while (relative.startsWith(QLatin1Char('/')))
        relative.remove(0, 1);
    if (!relative.endsWith(QLatin1Char('/')))
        relative += QLatin1Char('/');
    const QStringList pieces = relative.split(QLatin1Char('/'));
    const int n = pieces.size();
    WriterAlarmPlace place;
    if (n >= 3) {
        place.first = pieces.at(0);
        place.main = pieces.mid(1, n - 3).join(QLatin1Char('/'));
    }
    if (n >= 2)
        place.sub = pieces.at(n - 2);
    return place;
}

// The description document at the file's head, followed by the separator of the first record.
QString writerAlarmHead(NxSerializerAlarm const& serializer)
{
    QJsonObject description;
    serializer.writeDescription(description);
    QString head = QString::fromUtf8(QJsonDocument(QJsonObject{{QStringLiteral("AlarmDescription_RO"), description}})
                                         .toJson(QJsonDocument::Indented));
    head.chop(3);
    head += QStringLiteral(",\n");
    return head;
}

// One record's member, after a separator unless it is the first.
QString writerAlarmRecord(NxSerializerAlarm& serializer, NxAlarmTarget const& record, uint32_t number)
{
    serializer.setAlarm(record);
    QJsonObject value;
    serializer.writeValue(value);
    const QString key = QStringLiteral("AlarmNum%1").arg(number, 5, 10, QLatin1Char('0'));
    QString body = QString::fromUtf8(QJsonDocument(QJsonObject{{key, value}}).toJson(QJsonDocument::Indented));
    body.remove(0, 2);
    body.chop(3);
    if (number != 1)
        body.prepend(QStringLiteral(",\n"));
    return body;
}

} // namespace

NxWriterAlarm::NxWriterAlarm(QObject* owner, QString const& folder, QString const& name)
    : NxSystemLog::NxWriterLog(owner, NxFileSystem::SD_CARD, writerAlarmPlace(folder).first, owner),
      m_campaignName(name)
{
    const WriterAlarmPlace place = writerAlarmPlace(folder);
    m_recordCount = 1;
    setExtFile(QStringLiteral(".kx"));
    storageWriter()->setPriority(STORAGE_PRIORITY);
    setMainDirectory(place.main);
    setSubDirectory(place.sub);
    setMode(Nx::MODE_ALARM);
    setClosingText(tc_c_writerAlarmClosingText);
}

NxWriterAlarm::~NxWriterAlarm() = default;

Nx::NxAdvancedTimeSpec NxWriterAlarm::logTime(Nx::NxTimeSpec const& time)
{
    Nx::NxAdvancedTimeSpec t(time);
    t.setSeparatorSubSeconds(QString());
    return t;
}

void NxWriterAlarm::newAlarm(NxAlarmTarget record)
{
    QString text;
    creatLog(record, text);
    setEventLog(Nx::NxEventLog(text, logTime(record.EndTime)));
}

void NxWriterAlarm::creatLog(NxAlarmTarget const& record, QString& text)
{
    if (m_recordCount == 1)
        setEventLog(Nx::NxEventLog(writerAlarmHead(m_serializer), logTime(record.EndTime)));
    text += writerAlarmRecord(m_serializer, record, m_recordCount);
    ++m_recordCount;
}

uint64_t NxWriterAlarm::logRoom(int records)
{
    NxSerializerAlarm serializer;
    NxAlarmTarget widest;
    widest.ExtremumValue = -999.9f;
    // A record at its widest, a margin for the longer texts of its values, and twice the whole
    // for the free room the storage asks of a write beyond its own size.
    const uint64_t record = uint64_t(writerAlarmRecord(serializer, widest, 99999).toUtf8().size()) + 128;
    const uint64_t texts = uint64_t(writerAlarmHead(serializer).toUtf8().size()) + uint64_t(records) * record +
                           uint64_t(tc_c_writerAlarmClosingText.size());
    return 2 * texts;
}

bool NxWriterAlarm::openEventLogFile(Nx::NxEventLog const& event)
{
    Q_UNUSED(event)
    return requestOpen(filePath(m_campaignName));
}

void NxWriterAlarm::setErrorSystemLog(QString const& file, NxWriterReaderStorage::NxStorageMsgValue operation)
{
    if (operation == NxWriterReaderStorage::WRITE && m_files.contains(file) && !m_error) {
        // The log is closed in order, and the campaign learns that it lost records; a log the
        // card took nothing of goes once closed.
        ManageError(file, operation);
        if (holdsSomething(file)) {
            askstopSystemLog();
        } else {
            clearFifo();
            setwaitStopLog();
        }
        m_error = true;
        return;
    }
    ManageError(file, operation);
    m_error = true;
    setwaitStopLog();
}

void NxWriterAlarm::ManageError(QString const& path, NxWriterReaderStorage::NxStorageMsgValue op)
{
    if (NxRecordingCampaign::errorOfStorage(op, m_noRoom, m_full ? ErrorMemoryFull : ErrorNone) != ErrorMemoryFull) {
        NxSystemLog::NxWriterLog::ManageError(path, op);
        return;
    }
    m_full = true;
    NX_WARN(m_logger, "log file {}: no room on the card for operation {}", path, int(op));
    NxRecordingCampaign::postEvent(m_receiver, path, Nx::NxMode(m_mode), Nx::SUBMODE_ERROR, ErrorMemoryFull);
}

void NxWriterAlarm::writeSync(QString const& file)
{
    NxSystemLog::NxWriterLog::writeSync(file);
    NxRecordingCampaign::postEvent(m_receiver, file, Nx::MODE_ALARM, Nx::SUBMODE_FILE_DONE, FileWritten);
}

void NxWriterAlarm::resetLog()
{
    m_recordCount = 1;
    NxSystemLog::NxWriterLog::resetLog();
}

} // namespace NxAcquisition
