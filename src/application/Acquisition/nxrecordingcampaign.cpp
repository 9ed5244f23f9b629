#include "Acquisition/nxrecordingcampaign.h"

#include "Common/nxadvancedtimestamp.h"
#include "Common/nxlocator.h"
#include "Configuration/Sections/nxconfprogrec.h"
#include "Configuration/nxconfiguration.h"
#include "FileSystem/nxfilesystem.h"
#include "WriterReaderStorage/Storage/nxcontainerstorage.h"
#include "WriterReaderStorage/Writer/nxwriter.h"
#include "WriterReaderStorage/Writer/nxwritericp.h"
#include "WriterReaderStorage/Writer/nxwriterjson.h"

#include <QCoreApplication>
#include <QDir>
#include <QFile>
#include <QRegularExpression>

#include <sys/stat.h>

namespace NxAcquisition {
namespace NxRecordingCampaign {

void postEvent(QObject* receiver, QString const& name, Nx::NxMode mode, Nx::NxSubMode subMode, int code,
               Nx::NxTimeSpec const& time)
{
    if (receiver)
        QCoreApplication::postEvent(receiver, new Nx::NxEvent(name, mode, subMode, code, 0, nullptr, time));
}

namespace {
// The documents each kind reserves room for, by extension: a campaign folder holds its
// reservations as "<name>_stop.<ext>.tmp", a kind folder those waiting for their campaign
// folder as "<campaign folder>_start.<ext>.tmp" and "<campaign folder>_stop.<ext>.tmp".
struct KindReservations {
    const char* kind;
    QStringList extensions;
};

const KindReservations& reservationsOf(const char* kind)
{
    static const KindReservations kinds[] = {{"Alarm", {QStringLiteral("acs"), QStringLiteral("acup")}},
                                             {"Inrush", {QStringLiteral("iss")}},
                                             {"Transient", {QStringLiteral("tss")}},
                                             {"Trend", {QStringLiteral("trs")}},
                                             {"Monitoring", {QStringLiteral("mss")}}};
    for (KindReservations const& k : kinds)
        if (qstrcmp(k.kind, kind) == 0)
            return k;
    static const KindReservations none{"", {}};
    return none;
}

bool isEntry(QString const& path, mode_t type)
{
    struct stat st {};
    return ::lstat(QFile::encodeName(path).constData(), &st) == 0 && (st.st_mode & S_IFMT) == type;
}

// The entries of a folder that are folders themselves, links to folders left out: a
// sweep never leaves the card's own tree.
QStringList realFolders(QString const& folder)
{
    QStringList folders;
    for (QString const& name : QDir(folder).entryList(QDir::Dirs | QDir::NoDotAndDotDot | QDir::Hidden | QDir::System))
        if (isEntry(folder + QLatin1Char('/') + name, S_IFDIR))
            folders.append(name);
    return folders;
}

// A campaign folder's name, as `campaignFolder` gives it: the start's text with its zone
// offset. A session folder is named so too. Captured whole.
QString campaignFolderName()
{
    return QStringLiteral("(\\d{4}-\\d{2}-\\d{2}_\\d{2}h\\d{2}m\\d{2}[+-]\\d{2}h\\d{2})");
}

// A text of that form names a campaign folder only when the start's own reader takes it: a
// real date and time (no month 13, no 25 o'clock, no offset of 60 minutes).
bool isStartText(QString const& text)
{
    Nx::NxAdvancedTimeSpec start;
    start.setSeparatorSubSeconds(QString());
    return start.read(text) == 0;
}

// Removes the regular files of `folder` whose names match with a first capture that is a
// start's text; a link of such a name stays, and so does whatever it points to. Their count.
int removeMatching(QString const& folder, QRegularExpression const& name)
{
    int removed = 0;
    NxFileSystem::NxFileSystem fs;
    for (QString const& entry : QDir(folder).entryList(QDir::Files | QDir::Hidden | QDir::System)) {
        const QString path = folder + QLatin1Char('/') + entry;
        const QRegularExpressionMatch match = name.match(entry);
        if (match.hasMatch() && isStartText(match.captured(1)) && isEntry(path, S_IFREG))
            removed += fs.unlink(path) == 0 ? 1 : 0;
    }
    return removed;
}

bool isCampaignFolderName(QString const& name)
{
    static const QRegularExpression pattern(QStringLiteral("\\A") + campaignFolderName() + QStringLiteral("\\z"));
    return pattern.match(name).hasMatch() && isStartText(name);
}

QString extensionsPattern(QStringList const& extensions)
{
    QStringList escaped;
    for (QString const& extension : extensions)
        escaped.append(QRegularExpression::escape(extension));
    return QStringLiteral("(") + escaped.join(QLatin1Char('|')) + QStringLiteral(")");
}

// A kind folder's waiting rooms of the given extensions: named after a campaign folder,
// the start's text with its zone offset.
int removeWaitingRoomsIn(QString const& kindFolder, QStringList const& extensions)
{
    if (extensions.isEmpty())
        return 0;
    const QRegularExpression name(QStringLiteral("\\A") + campaignFolderName() + QStringLiteral("_(start|stop)\\.") +
                                  extensionsPattern(extensions) + QStringLiteral("\\.tmp\\z"));
    return removeMatching(kindFolder, name);
}

// The reservations in a campaign folder: "<name>_stop.<ext>.tmp" where <name> is the
// campaign's, the one its documents bear ("<name>.icp", "<name>.ssi", "<name>_start.<ext>").
// A folder holding nothing but reservations of one name is a campaign cut before its
// documents. A like file of another name, or of a name no campaign is given, is the user's
// and stays.
int removeCampaignReservations(QString const& folder, QStringList const& extensions)
{
    const QString ext = extensionsPattern(extensions);
    const QRegularExpression reservation(QStringLiteral("\\A(.+)_stop\\.") + ext + QStringLiteral("\\.tmp\\z"));
    const QRegularExpression document(QStringLiteral("\\A(.+)(\\.icp|\\.ssi|_start\\.") + ext + QStringLiteral(")\\z"));
    const QStringList entries =
        QDir(folder).entryList(QDir::AllEntries | QDir::NoDotAndDotDot | QDir::Hidden | QDir::System);
    QSet<QString> named;
    QSet<QString> reserved;
    bool onlyReservations = true;
    for (QString const& entry : entries) {
        const QRegularExpressionMatch isDocument = document.match(entry);
        if (isDocument.hasMatch() && isEntry(folder + QLatin1Char('/') + entry, S_IFREG))
            named.insert(isDocument.captured(1));
        const QRegularExpressionMatch isReservation = reservation.match(entry);
        if (isReservation.hasMatch() && isEntry(folder + QLatin1Char('/') + entry, S_IFREG))
            reserved.insert(isReservation.captured(1));
        else
            onlyReservations = false;
    }
    if (onlyReservations && reserved.size() == 1)
        named = reserved;
    int removed = 0;
    NxFileSystem::NxFileSystem fs;
    for (QString const& entry : entries) {
        const QRegularExpressionMatch isReservation = reservation.match(entry);
        const QString path = folder + QLatin1Char('/') + entry;
        if (isReservation.hasMatch() && named.contains(isReservation.captured(1)) &&
            NxConf::NxConfProgRec::isValidName(isReservation.captured(1)) && isEntry(path, S_IFREG))
            removed += fs.unlink(path) == 0 ? 1 : 0;
    }
    return removed;
}

// A kind folder's own waiting rooms and the reservations of its campaign folders.
int removeReservationsOfKind(QString const& kindFolder, const char* kind)
{
    const QStringList& extensions = reservationsOf(kind).extensions;
    if (!isEntry(kindFolder, S_IFDIR))
        return 0;
    int removed = removeWaitingRoomsIn(kindFolder, extensions);
    for (QString const& campaign : realFolders(kindFolder))
        if (isCampaignFolderName(campaign))
            removed += removeCampaignReservations(kindFolder + QLatin1Char('/') + campaign, extensions);
    return removed;
}

// A session folder a cut left in its standby, once its waiting rooms are gone: nothing but
// its recordings' kind folders, each holding at most its marker ("Alarm/Alarm.icp"). Never
// listed, it is removed whole; anything else in it keeps it all.
int removeSessionSkeleton(QString const& session)
{
    const QStringList kinds{QStringLiteral("Alarm"), QStringLiteral("Transient"), QStringLiteral("Trend")};
    const QDir::Filters all = QDir::AllEntries | QDir::NoDotAndDotDot | QDir::Hidden | QDir::System;
    QStringList markers;
    for (QString const& entry : QDir(session).entryList(all)) {
        const QString folder = session + QLatin1Char('/') + entry;
        if (!kinds.contains(entry) || !isEntry(folder, S_IFDIR))
            return 0;
        for (QString const& inside : QDir(folder).entryList(all)) {
            const QString path = folder + QLatin1Char('/') + inside;
            if (inside != entry + QStringLiteral(".icp") || !isEntry(path, S_IFREG))
                return 0;
            markers.append(path);
        }
    }
    NxFileSystem::NxFileSystem fs;
    int removed = 0;
    for (QString const& marker : markers)
        removed += fs.unlink(marker) == 0 ? 1 : 0;
    for (QString const& entry : QDir(session).entryList(all))
        fs.rmdir(session + QLatin1Char('/') + entry);
    return removed + (fs.rmdir(session) == 0 ? 1 : 0);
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
    const char* const kinds[] = {"Alarm", "Inrush", "Transient", "Trend", "Monitoring"};
    const char* const sessionKinds[] = {"Alarm", "Transient", "Trend"};
    int removed = 0;
    for (const char* kind : kinds)
        removed += removeReservationsOfKind(root + QLatin1Char('/') + QLatin1String(kind), kind);
    const QString monitoring = root + QStringLiteral("/Monitoring");
    if (!isEntry(monitoring, S_IFDIR))
        return removed;
    // A session folder is named as a campaign folder is; another folder is the user's.
    for (QString const& session : realFolders(monitoring)) {
        if (!isCampaignFolderName(session))
            continue;
        const QString folder = monitoring + QLatin1Char('/') + session;
        for (const char* kind : sessionKinds)
            removed += removeReservationsOfKind(folder + QLatin1Char('/') + QLatin1String(kind), kind);
        removed += removeSessionSkeleton(folder);
    }
    return removed;
}

QString waitingRoom(QString const& campaignFolder, QString const& suffix)
{
    return (campaignFolder.endsWith(QLatin1Char('/')) ? campaignFolder.chopped(1) : campaignFolder) + suffix;
}

void removeWaitingRooms(QString const& kindFolder, QString const& extension)
{
    removeWaitingRoomsIn(kindFolder.endsWith(QLatin1Char('/')) ? kindFolder.chopped(1) : kindFolder, {extension});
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

uint64_t documentSize(NxSerializer::NxObjectSerializer const& serializer)
{
    NxWriterReaderStorage::NxWriterJson writer;
    return uint64_t(writer.buildSerializer(&serializer));
}

uint64_t markerSize()
{
    NxWriterReaderStorage::NxWriterIcp marker;
    return uint64_t(marker.buildIcpString());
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

void StartRoom::name(QString const& kindFolder, QString const& campaignFolder, QString const& extension)
{
    removeWaitingRooms(kindFolder, extension);
    m_room = waitingRoom(campaignFolder, QStringLiteral("_start.") + extension + QStringLiteral(".tmp"));
}

} // namespace NxRecordingCampaign
} // namespace NxAcquisition
