#include "Campaign/nxcampaignparser.h"

#include "Campaign/nxdirparser.h"
#include "Campaign/nxnamedsender.h"
#include "Common/nxlocator.h"
#include "Common/nxlog.h"
#include "FileSystem/nxfilesystem.h"
#include "WriterReaderStorage/Reader/nxreaderdir.h"
#include "WriterReaderStorage/Storage/nxdirentrecord.h"
#include "WriterReaderStorage/Storage/nxstorageannouncements.h"
#include "WriterReaderStorage/Storage/nxstoragemanager.h"
#include "nxhostpath.h"

#include <QPointer>

#include <cstring>
#include <sys/stat.h>

namespace NxCamp {

namespace {

constexpr unsigned char DT_UNKNOWN_ENTRY = 0;
constexpr unsigned char DT_DIR_ENTRY = 4;
constexpr unsigned char DT_REG_ENTRY = 8;

// Type of a path (links followed), 0 when it cannot be queried.
unsigned char nxParserStatType(QString const& path)
{
    NxFileSystem::NxFileSystem fs;
    struct stat st {};
    if (fs.stat(path, &st) != 0 && fs.stat(NxPlatform::hostPath(path), &st) != 0)
        return DT_UNKNOWN_ENTRY;
    if (S_ISREG(st.st_mode))
        return DT_REG_ENTRY;
    if (S_ISDIR(st.st_mode))
        return DT_DIR_ENTRY;
    return DT_UNKNOWN_ENTRY;
}

} // namespace

NxCampaignParser::NxCampaignParser(QString const& rootDir)
    : QObject(nullptr), m_rootDir(rootDir), m_logger(NX_LOGGER("NxCampaignParser"))
{
}

NxCampaignParser::~NxCampaignParser()
{
    dropAhead();
    dropIdle();
    while (!m_dirParsers.isEmpty()) {
        NxDirParser* dir = m_dirParsers.takeLast();
        dir->dirReader()->disconnect(this);
        dir->queueClose();
        delete dir;
    }
}

bool NxCampaignParser::startParsing(QString const& path, unsigned char depth)
{
    if (path.isEmpty() || m_status != Idle)
        return false;
    // Every directory is read by the storage thread: without it there is nothing to walk.
    if (!Nx::NxLocator<NxWriterReaderStorage::NxStorageManager>::isProvided()) {
        NX_ERROR(m_logger, "no storage thread: {} is not walked", path);
        return false;
    }
    emit parsingStarted();
    m_depth = static_cast<signed char>(depth);
    m_walkPath = path;
    const QString start = path.contains(m_rootDir) ? path : m_rootDir + path;
    m_status = Walking;
    openDir(createDirParser(start));
    return true;
}

bool NxCampaignParser::stopParsing()
{
    if (m_status == Idle)
        return true;
    m_status = StopRequested;
    return false;
}

int NxCampaignParser::status(bool reset)
{
    const int current = m_status;
    if (reset)
        m_status = Idle;
    return current;
}

NxDirParser* NxCampaignParser::dirParserFor(QString const& path)
{
    if (!m_idleDirs.isEmpty()) {
        NxDirParser* dir = m_idleDirs.takeLast();
        dir->recycle(path);
        return dir;
    }
    auto* dir = new NxDirParser(path);
    connectDirReader(dir->dirReader());
    return dir;
}

NxDirParser* NxCampaignParser::createDirParser(QString const& path)
{
    NxDirParser* dir = dirParserFor(path);
    // The budget is an 8-bit count that wraps, compared as a signed number.
    m_depth = static_cast<signed char>(static_cast<unsigned char>(m_depth) - 1);
    m_dirParsers.append(dir);
    return dir;
}

void NxCampaignParser::connectDirReader(NxWriterReaderStorage::NxReaderDir* reader)
{
    using NxWriterReaderStorage::NxReaderDir;
    auto from = [this, reader](auto slot) { return nxNamedSender(this, m_from, reader, slot); };
    connect(reader, &NxReaderDir::openSync, this, from(&NxCampaignParser::onDirOpen));
    connect(reader, &NxReaderDir::closeSync, this, from(&NxCampaignParser::onDirClose));
    connect(reader, &NxReaderDir::readSync, this, from(&NxCampaignParser::onDirRead));
    connect(reader, &NxReaderDir::errorRead, this, from(&NxCampaignParser::onDirError));
}

void NxCampaignParser::removeDirParser(NxDirParser* dir, bool closed)
{
    m_depth = static_cast<signed char>(static_cast<unsigned char>(m_depth) + 1);
    m_dirParsers.removeOne(dir);
    if (closed && m_status == Walking && m_idleDirs.size() < LEAVES_TOGETHER) {
        m_idleDirs.append(dir);
        return;
    }
    dir->dirReader()->disconnect(this);
    delete dir;
}

void NxCampaignParser::dropIdle()
{
    // Their listing buffers go with the walk.
    while (!m_idleDirs.isEmpty()) {
        NxDirParser* dir = m_idleDirs.takeLast();
        dir->dirReader()->disconnect(this);
        delete dir;
    }
}

int NxCampaignParser::indexOfSender() const
{
    QObject* from = m_from ? m_from : sender();
    for (int i = 0; i < m_dirParsers.size(); ++i) {
        if (m_dirParsers.at(i)->dirReader() == from)
            return i;
    }
    return -1;
}

void NxCampaignParser::openDir(NxDirParser* dir)
{
    // Its sub-directories are walked only while the depth allows; it stays open for them.
    if (m_depth > 0) {
        dir->openListing(MAX_ENTRIES);
        return;
    }
    // The listing buffer of a new reader is free: the read is always asked.
    dir->openReadClose(MAX_ENTRIES);
}

void NxCampaignParser::enter(NxDirParser* dir, unsigned int k, QString const& path)
{
    if (!m_ahead.isEmpty() && m_ahead.first()->path() != path)
        dropAhead();
    if (!m_ahead.isEmpty()) {
        // Listed ahead: what came for it meanwhile is handled now, in order.
        NxDirParser* child = m_ahead.takeFirst();
        m_depth = static_cast<signed char>(static_cast<unsigned char>(m_depth) - 1);
        m_dirParsers.append(child);
        replayKept(child);
        return;
    }
    NxWriterReaderStorage::NxStorageAnnouncements together;
    NxDirParser* child = createDirParser(path);
    openDir(child);
    if (m_depth > 0) {
        if (noSubDirFrom(dir, k + 1))
            dir->queueCloseAhead();
        return;
    }
    // The child is a leaf, and so are its siblings: the next ones are listed with it.
    unsigned int count = 0;
    auto* entries = const_cast<unsigned char*>(dir->dirReader()->getDirent(&count));
    using Record = NxWriterReaderStorage::NxDirentRecord;
    unsigned int j = k + 1;
    for (; entries && j < count && m_ahead.size() + 1 < LEAVES_TOGETHER; ++j) {
        unsigned char* entry = entries + j * Record::SIZE;
        const QString name = QString::fromUtf8(Record::name(entry));
        const QString full = dir->path() + QLatin1Char('/') + name;
        if (entry[Record::TYPE] == DT_UNKNOWN_ENTRY && nxParserStatType(full) == DT_DIR_ENTRY)
            entry[Record::TYPE] = DT_DIR_ENTRY;
        if (entry[Record::TYPE] != DT_DIR_ENTRY || name == QLatin1String("..") || name == QLatin1String("."))
            continue;
        NxDirParser* ahead = dirParserFor(full);
        ahead->openReadClose(MAX_ENTRIES);
        m_ahead.append(ahead);
    }
    // Every sub-directory left is listed in this hand-over: the folder's close goes with them.
    if (noSubDirFrom(dir, j))
        dir->queueCloseAhead();
}

bool NxCampaignParser::noSubDirFrom(NxDirParser* dir, unsigned int from) const
{
    unsigned int count = 0;
    auto* entries = const_cast<unsigned char*>(dir->dirReader()->getDirent(&count));
    using Record = NxWriterReaderStorage::NxDirentRecord;
    for (unsigned int j = from; entries && j < count; ++j) {
        unsigned char* entry = entries + j * Record::SIZE;
        char const* name = Record::name(entry);
        if (std::strcmp(name, ".") == 0 || std::strcmp(name, "..") == 0)
            continue;
        // Typed as the walk's own pass would type it, once.
        if (entry[Record::TYPE] == DT_UNKNOWN_ENTRY &&
            nxParserStatType(dir->path() + QLatin1Char('/') + QString::fromUtf8(name)) == DT_DIR_ENTRY)
            entry[Record::TYPE] = DT_DIR_ENTRY;
        if (entry[Record::TYPE] == DT_DIR_ENTRY)
            return false;
    }
    return true;
}

void NxCampaignParser::replayKept(NxDirParser* dir)
{
    const QPointer<NxDirParser> alive(dir);
    for (int completion : dir->takeKept()) {
        if (alive.isNull())
            break;
        const auto op = NxWriterReaderStorage::NxStorageMsgValue(completion < 0 ? -completion : completion);
        if (completion < 0)
            dirFailed(dir, dir->path(), op);
        else if (op == NxWriterReaderStorage::OPEN_DIR)
            dirOpened(dir, dir->path());
        else if (op == NxWriterReaderStorage::READ_DIR)
            dirRead(dir);
        else
            dirClosed(dir);
    }
}

NxDirParser* NxCampaignParser::aheadOfSender() const
{
    QObject* from = m_from ? m_from : sender();
    for (NxDirParser* dir : m_ahead) {
        if (dir->dirReader() == from)
            return dir;
    }
    return nullptr;
}

void NxCampaignParser::dropAhead()
{
    // Their closes were queued with their opens: they run when the readers withdraw.
    while (!m_ahead.isEmpty()) {
        NxDirParser* dir = m_ahead.takeLast();
        dir->dirReader()->disconnect(this);
        delete dir;
    }
}

void NxCampaignParser::onDirOpen(QString path)
{
    const int i = indexOfSender();
    if (i >= 0)
        dirOpened(m_dirParsers.at(i), path);
    else if (NxDirParser* ahead = aheadOfSender())
        ahead->keep(NxWriterReaderStorage::OPEN_DIR);
}

void NxCampaignParser::dirOpened(NxDirParser* dir, QString const& path)
{
    if (dir->listedAtOpen())
        return;
    if (!dir->dirReader()->read(path, MAX_ENTRIES)) {
        // The listing buffer could not be had: end this directory as a failed read.
        dirFailed(dir, path, NxWriterReaderStorage::READ_DIR);
    }
}

void NxCampaignParser::onDirRead(QString path)
{
    Q_UNUSED(path)
    const int i = indexOfSender();
    if (i >= 0)
        dirRead(m_dirParsers.at(i));
    else if (NxDirParser* ahead = aheadOfSender())
        ahead->keep(NxWriterReaderStorage::READ_DIR);
}

void NxCampaignParser::dirRead(NxDirParser* dir)
{
    examine(dir);
}

void NxCampaignParser::examine(NxDirParser* dir)
{
    NxWriterReaderStorage::NxReaderDir* reader = dir->dirReader();
    if (m_status == Walking) {
        unsigned int count = 0;
        auto* entries = const_cast<unsigned char*>(reader->getDirent(&count));
        if (entries == nullptr)
            count = 0;
        using Record = NxWriterReaderStorage::NxDirentRecord;
        if (!dir->regularParse()) {
            for (unsigned int k = dir->entryIndex(); k < count; ++k) {
                unsigned char* entry = entries + k * Record::SIZE;
                const QString full = dir->path() + QLatin1Char('/') + QString::fromUtf8(Record::name(entry));
                if (entry[Record::TYPE] == DT_UNKNOWN_ENTRY && nxParserStatType(full) == DT_REG_ENTRY)
                    entry[Record::TYPE] = DT_REG_ENTRY;
                if (entry[Record::TYPE] == DT_REG_ENTRY)
                    emit newFileParse(full);
            }
            dir->setregularParse(true);
        }
        if (!dir->dirParse()) {
            for (unsigned int k = dir->entryIndex(); k < count; ++k) {
                unsigned char* entry = entries + k * Record::SIZE;
                const QString name = QString::fromUtf8(Record::name(entry));
                const QString full = dir->path() + QLatin1Char('/') + name;
                if (entry[Record::TYPE] == DT_UNKNOWN_ENTRY && nxParserStatType(full) == DT_DIR_ENTRY)
                    entry[Record::TYPE] = DT_DIR_ENTRY;
                if (entry[Record::TYPE] != DT_DIR_ENTRY || name == QLatin1String("..") || name == QLatin1String("."))
                    continue;
                emit newDirParse(full);
                if (m_depth > 0) {
                    // This directory waits open, with its listing, until the child is done.
                    dir->setEntryIndex(k + 1);
                    enter(dir, k, full);
                    return;
                }
            }
            dir->setDirParse(true);
        }
    }
    reader->setNoUsedContainer();
    dir->queueClose();
    if (dir->closedAhead()) {
        // Closed behind its last sub-directory: its close may be done already.
        dir->setAtEnd();
        replayKept(dir);
    }
}

void NxCampaignParser::onDirClose(QString path)
{
    Q_UNUSED(path)
    const int i = indexOfSender();
    if (i >= 0 && m_dirParsers.at(i)->closeKeptForWalk())
        m_dirParsers.at(i)->keep(NxWriterReaderStorage::CLOSE_DIR);
    else if (i >= 0)
        dirClosed(m_dirParsers.at(i));
    else if (NxDirParser* ahead = aheadOfSender())
        ahead->keep(NxWriterReaderStorage::CLOSE_DIR);
}

void NxCampaignParser::dirClosed(NxDirParser* dir)
{
    // Its close is the last of its requests: nothing more comes for it.
    removeDirParser(dir, true);
    continueWalk();
}

void NxCampaignParser::onDirError(QString path, NxWriterReaderStorage::NxStorageMsgValue operation)
{
    const int i = indexOfSender();
    if (i >= 0 && m_dirParsers.at(i)->closeKeptForWalk())
        m_dirParsers.at(i)->keep(-int(operation));
    else if (i >= 0)
        dirFailed(m_dirParsers.at(i), path, operation);
    else if (NxDirParser* ahead = aheadOfSender())
        ahead->keep(-int(operation));
}

void NxCampaignParser::dirFailed(NxDirParser* dir, QString const& path,
                                 NxWriterReaderStorage::NxStorageMsgValue operation)
{
    // An open failing also refuses the listing asked with it (and a leaf's close): one
    // failure is reported, and the walk goes on at the open's failure or the close's
    // refusal, whichever comes first; what comes after finds the directory gone.
    if (!dir->failureReported()) {
        NX_WARN(m_logger, "directory request {} failed on {}", int(operation), path);
        emit parsingError(path);
    }
    if (dir->listedAtOpen())
        dir->setFailureReported();
    if (operation == NxWriterReaderStorage::READ_DIR) {
        dir->dirReader()->setNoUsedContainer();
        dir->queueClose();
        return;
    }
    // A failed open or close: the walk is done with this directory.
    removeDirParser(dir);
    continueWalk();
}

void NxCampaignParser::continueWalk()
{
    if (m_status == Walking) {
        if (m_dirParsers.isEmpty()) {
            dropAhead();
            dropIdle();
            m_status = Idle;
            const QString walked = m_walkPath;
            m_walkPath.clear();
            emit parsingFinished(walked);
        } else {
            examine(m_dirParsers.last());
        }
        return;
    }
    // A stop was asked for: every directory still open is closed, innermost first.
    dropAhead();
    dropIdle();
    while (!m_dirParsers.isEmpty()) {
        NxDirParser* open = m_dirParsers.last();
        open->dirReader()->setNoUsedContainer();
        open->queueClose();
        removeDirParser(open);
    }
    m_status = Stopped;
    const QString walked = m_walkPath;
    m_walkPath.clear();
    NX_INFO(m_logger, "walk of {} stopped", walked);
    emit parsingError(walked);
}

} // namespace NxCamp
