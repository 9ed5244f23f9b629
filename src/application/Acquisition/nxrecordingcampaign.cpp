#include "Acquisition/nxrecordingcampaign.h"

#include "Common/nxadvancedtimestamp.h"
#include "Common/nxlocator.h"
#include "Configuration/nxconfiguration.h"
#include "FileSystem/nxfilesystem.h"
#include "WriterReaderStorage/Writer/nxwriter.h"
#include "WriterReaderStorage/Storage/nxcontainerstorage.h"
#include "WriterReaderStorage/Writer/nxwriterjson.h"

#include <QCoreApplication>
#include <QDir>

namespace NxAcquisition {
namespace NxRecordingCampaign {

void postEvent(QObject* receiver, QString const& name, Nx::NxMode mode, Nx::NxSubMode subMode, int code,
               Nx::NxTimeSpec const& time)
{
    if (receiver)
        QCoreApplication::postEvent(receiver, new Nx::NxEvent(name, mode, subMode, code, 0, nullptr, time));
}

namespace {
// The reservations in one campaign folder, removed; their count.
int removeReservationsIn(QString const& folder)
{
    int removed = 0;
    NxFileSystem::NxFileSystem fs;
    for (QString const& name :
         QDir(folder).entryList({QStringLiteral("*_stop.*.tmp")}, QDir::Files | QDir::Hidden | QDir::System))
        removed += fs.unlink(folder + QLatin1Char('/') + name) == 0 ? 1 : 0;
    return removed;
}

// Those of every campaign folder under a kind folder.
int removeReservationsOfKind(QString const& kindFolder)
{
    int removed = 0;
    for (QString const& campaign : QDir(kindFolder).entryList(QDir::Dirs | QDir::NoDotAndDotDot))
        removed += removeReservationsIn(kindFolder + QLatin1Char('/') + campaign);
    return removed;
}

NxErrorAcq errorOfRequest(NxWriterReaderStorage::NxStorageMsgValue code)
{
    using namespace NxWriterReaderStorage;
    switch (code) {
    case OPEN_WRITE:
    case OPEN_DIR:
        return ErrorOpen;
    case WRITE:
        return ErrorWrite;
    case REMOVE:
    case REMOVE_DIR:
        return ErrorRemove;
    case CLOSE_DIR:
    case CLOSE_WRITE:
        return ErrorClose;
    case MKDIR_FAILED:
        return ErrorDirectory;
    default:
        return ErrorNone;
    }
}
} // namespace

NxErrorAcq errorOfStorage(NxWriterReaderStorage::NxStorageMsgValue code, bool noRoom, NxErrorAcq kept)
{
    const NxErrorAcq error = errorOfRequest(code);
    if (error != ErrorNone && error != ErrorRemove && (noRoom || kept == ErrorMemoryFull))
        return ErrorMemoryFull;
    return error;
}

int removeLeftReservations(QString const& root)
{
    // Only the campaign folders are listed, never their period or capture folders.
    const char* const kinds[] = {"Alarm", "Inrush", "Transient", "Trend"};
    const char* const sessionKinds[] = {"Alarm", "Transient", "Trend"};
    int removed = 0;
    for (const char* kind : kinds)
        removed += removeReservationsOfKind(root + QLatin1Char('/') + QLatin1String(kind));
    const QString monitoring = root + QStringLiteral("/Monitoring");
    for (QString const& session : QDir(monitoring).entryList(QDir::Dirs | QDir::NoDotAndDotDot)) {
        const QString folder = monitoring + QLatin1Char('/') + session;
        removed += removeReservationsIn(folder);
        for (const char* kind : sessionKinds)
            removed += removeReservationsOfKind(folder + QLatin1Char('/') + QLatin1String(kind));
    }
    return removed;
}

QString waitingRoom(QString const& campaignFolder, QString const& suffix)
{
    return (campaignFolder.endsWith(QLatin1Char('/')) ? campaignFolder.chopped(1) : campaignFolder) + suffix;
}

void removeWaitingRooms(QString const& kindFolder, QString const& extension)
{
    NxFileSystem::NxFileSystem fs;
    const QString folder = kindFolder.endsWith(QLatin1Char('/')) ? kindFolder : kindFolder + QLatin1Char('/');
    for (QString const& stale :
         QDir(folder).entryList({QStringLiteral("*.") + extension + QStringLiteral(".tmp")}, QDir::Files))
        fs.remove(folder + stale);
}

void inHeldRoom(std::initializer_list<NxWriterReaderStorage::NxContainerStorage*> documents, bool held)
{
    for (NxWriterReaderStorage::NxContainerStorage* document : documents)
        document->setTrend(held);
}

QString campaignFolder(QString const& kindFolder, Nx::NxAdvancedTimeSpec start)
{
    QString zone;
    bool daylightSaving = false;
    {
        auto configuration = Nx::NxLocatorMt<NxConf::NxConfiguration>::get();
        zone = configuration->dateTime(false)->timeZone();
        daylightSaving = configuration->dateTime(false)->daylightSavingTime();
    }
    start.setSeparatorSubSeconds(QString());
    return kindFolder + start.toString(zone, daylightSaving) + "/";
}

void writeStateDocument(NxWriterReaderStorage::NxWriterJson& writer, NxSerializer::NxObjectSerializer const& serializer,
                        QString const& path, QObject* requester)
{
    writer.buildSerializer(&serializer);
    writer.writeDocument(path, true, requester);
}

void StopDocuments::attach(NxWriterReaderStorage::NxWriter* writer, QObject* campaign, Closed closed,
                           std::function<void()> removed, Failed failed)
{
    using NxWriterReaderStorage::NxWriter;
    m_writer = writer;
    QObject::connect(writer, &NxWriter::closeSync, campaign, [this, closed = std::move(closed)](QString path) {
        m_held = m_held || path == m_path;
        closed(path);
    });
    QObject::connect(writer, &NxWriter::removeSync, campaign, [removed](QString) { removed(); });
    QObject::connect(writer, &NxWriter::errorWriter, campaign,
                     [removed, failed](QString path, NxWriterReaderStorage::NxStorageMsgValue code, bool noRoom) {
                         if (code == NxWriterReaderStorage::REMOVE)
                             removed();
                         else
                             failed(path, code, noRoom);
                     });
}

void StopDocuments::reserve(QString const& path, uint64_t bytes, bool checkSpace)
{
    m_path = path;
    m_reserved = true;
    m_writer->open(path, bytes, true, false, checkSpace);
    m_writer->close(path);
}

bool StopDocuments::moveTo(QString const& path)
{
    if (!m_reserved || NxFileSystem::NxFileSystem().rename(m_path, path) != 0)
        return false;
    m_path = path;
    return true;
}

bool StopDocuments::advance(std::function<void()> const& write)
{
    if (m_reserved) {
        m_reserved = false;
        m_removing = true;
        m_writer->remove(m_path);
        return false;
    }
    if (m_removing)
        return false;
    if (m_due) {
        m_due = false;
        write();
    }
    return true;
}

} // namespace NxRecordingCampaign
} // namespace NxAcquisition
