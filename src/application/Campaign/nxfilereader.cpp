#include "Campaign/nxfilereader.h"

#include "FileSystem/nxfilesystem.h"
#include "WriterReaderStorage/Reader/nxreaderjson.h"
#include "WriterReaderStorage/Storage/nxcontainerstorage.h"
#include "WriterReaderStorage/nxstoragemsg.h"
#include "nxhostpath.h"

#include <algorithm>
#include <new>
#include <sys/stat.h>

namespace NxCamp {

namespace {

bool nxFileReaderStat(QString const& path, struct stat* st)
{
    NxFileSystem::NxFileSystem fs;
    return fs.stat(path, st) == 0 || fs.stat(NxPlatform::hostPath(path), st) == 0;
}

} // namespace

NxFileReader::NxFileReader(NxFileType type, QString const& path) : QObject(nullptr), m_type(type), m_path(path)
{
    if (type == JsonFile) {
        m_jsonReader = new NxWriterReaderStorage::NxReaderJson(Nx::READ_UI_PRIORITY, true, false);
        m_jsonReader->setPriority(Nx::READ_UI_PRIORITY);
    } else if (type == BinaryFile) {
        m_binaryReader = new NxWriterReaderStorage::NxReader(Nx::READ_UI_PRIORITY, true, false);
        m_binaryReader->setPriority(Nx::READ_UI_PRIORITY);
        m_slots.append(Slot{new QByteArray(), new NxWriterReaderStorage::NxContainerStorage(false)});
    }
}

NxFileReader::~NxFileReader()
{
    // The readers go later: their own signal may be what ends this file. Each then
    // withdraws from the storage manager, which ends a read still filling the buffer first
    // and runs the queued close: the buffer goes with the binary reader.
    if (m_jsonReader) {
        m_jsonReader->disconnect();
        m_jsonReader->deleteLater();
    }
    const QVector<Slot> owned = m_slots;
    auto release = [owned] {
        for (Slot const& slot : owned) {
            delete slot.container;
            delete slot.buffer;
        }
    };
    if (!m_binaryReader) {
        release();
        return;
    }
    m_binaryReader->disconnect();
    QObject::connect(m_binaryReader, &QObject::destroyed, release);
    m_binaryReader->deleteLater();
}

NxFileReader::Slot& NxFileReader::current()
{
    return m_slots[m_inRun && m_runTaken > 0 ? m_runTaken - 1 : 0];
}

NxFileReader::Slot const& NxFileReader::current() const
{
    return m_slots.at(m_inRun && m_runTaken > 0 ? m_runTaken - 1 : 0);
}

QObject* NxFileReader::readerObject() const
{
    if (m_jsonReader)
        return m_jsonReader;
    return m_binaryReader;
}

void NxFileReader::open(QString const& path)
{
    m_started = true;
    if (m_jsonReader) {
        ++m_pending;
        m_jsonReader->open(path);
    } else if (m_binaryReader) {
        ++m_pending;
        m_binaryReader->open(path);
        // Judged against the size found at the first open, whatever the runs after it.
        if (m_sized)
            return;
        m_sized = true;
        struct stat st {};
        m_statusFailed = !nxFileReaderStat(path, &st);
        if (!m_statusFailed)
            m_fileSize = st.st_size > 0xFFFFFFFF ? 0xFFFFFFFFu : static_cast<unsigned int>(st.st_size);
    }
}

void NxFileReader::forgetRun()
{
    m_closeQueued = false;
    m_whole = false;
    m_runReads.clear();
    m_runTaken = 0;
    m_runOver = false;
    m_runClosed = false;
    m_restart = false;
}

void NxFileReader::openRun(QString const& path)
{
    m_openToJudge = !m_started;
    forgetRun();
    m_askedAtOpen = true;
    m_inRun = true;
    open(path);
}

int NxFileReader::completed()
{
    return m_pending > 0 ? --m_pending : 0;
}

void NxFileReader::setVoid()
{
    m_void = true;
}

void NxFileReader::startAgain()
{
    // A document read too early is read again, not kept.
    if (m_jsonReader)
        m_jsonReader->drop();
    forgetRun();
    m_void = false;
    m_started = false;
    m_askedAtOpen = false;
    m_inRun = false;
    m_openToJudge = false;
    // Sized afresh at its open, as if opened now for the first time.
    m_sized = false;
    m_statusFailed = false;
    m_fileSize = 0;
}

bool NxFileReader::recycle(QString const& path)
{
    if (!m_binaryReader || m_pending != 0 || m_slots.isEmpty())
        return false;
    startAgain();
    m_path = path;
    m_userData = 0;
    m_closeQueued = false;
    m_restartOffset = 0;
    m_restartSize = 0;
    // The buffers of a run's further reads go; the first keeps a small capacity only.
    while (m_slots.size() > 1) {
        Slot const last = m_slots.takeLast();
        delete last.container;
        delete last.buffer;
    }
    Slot& first = m_slots[0];
    if (first.buffer->capacity() > RECYCLED_CAPACITY)
        *first.buffer = QByteArray();
    else
        first.buffer->resize(0);
    first.container->fromRawData(nullptr, 0);
    first.container->setOffset(-1);
    first.from = 0;
    first.length = -1;
    return true;
}

void NxFileReader::restartWith(unsigned long long offset, unsigned int size)
{
    m_restart = true;
    m_restartOffset = offset;
    m_restartSize = size;
}

int NxFileReader::takeRunRead()
{
    if (!m_inRun || m_runTaken >= m_runReads.size())
        return -1;
    return m_runTaken++;
}

bool NxFileReader::accepts(unsigned long long offset, unsigned int size) const
{
    return m_binaryReader && !m_statusFailed && offset + static_cast<unsigned long long>(size) <= m_fileSize;
}

bool NxFileReader::read(QString const& path, unsigned long long offset, unsigned int size)
{
    if (m_closeQueued)
        return false;
    if (m_jsonReader) {
        // The JSON reader queues nothing when it cannot size the file: report the file as
        // failed so that its close still ends the reading.
        struct stat st {};
        if (!nxFileReaderStat(path, &st)) {
            m_userData = FAILED_FILE;
            return false;
        }
        // Counted only when queued: a file read again waits for every completion it awaits.
        if (!m_jsonReader->read(path))
            return false;
        ++m_pending;
        return true;
    }
    if (!m_binaryReader || m_statusFailed)
        return false;
    if (offset + static_cast<unsigned long long>(size) > m_fileSize)
        return false;
    // A run's reads are all queued before the first is done: each fills a buffer of its own.
    const int k = m_inRun ? m_runReads.size() : 0;
    while (m_slots.size() <= k)
        m_slots.append(Slot{new QByteArray(), new NxWriterReaderStorage::NxContainerStorage(false)});
    Slot& slot = m_slots[k];
    slot.from = 0;
    slot.length = -1;
    try {
        slot.buffer->resize(static_cast<int>(size));
    } catch (std::bad_alloc const&) {
        m_userData = FAILED_FILE;
        return false;
    }
    if (slot.buffer->size() != static_cast<int>(size)) {
        m_userData = FAILED_FILE;
        return false;
    }
    slot.container->fromRawData(reinterpret_cast<unsigned char const*>(slot.buffer->constData()), size);
    slot.container->setOffset(static_cast<long long>(offset));
    if (m_inRun)
        m_runReads.append(qMakePair(offset, size));
    ++m_pending;
    m_binaryReader->read(path, slot.container);
    return true;
}

void NxFileReader::openOnce(QString const& path)
{
    m_whole = true;
    m_askedAtOpen = true;
    open(path);
}

void NxFileReader::openAsking(QString const& path)
{
    m_askedAtOpen = true;
    open(path);
}

void NxFileReader::close(QString const& path)
{
    if (m_closeQueued)
        return;
    m_closeQueued = true;
    if (m_jsonReader || m_binaryReader)
        ++m_pending;
    if (m_jsonReader)
        m_jsonReader->close(path);
    else if (m_binaryReader)
        m_binaryReader->close(path);
}

void NxFileReader::feed(QByteArray const& bytes)
{
    if (m_jsonReader) {
        m_jsonReader->feed(bytes);
        return;
    }
    if (m_slots.isEmpty())
        return;
    Slot& slot = current();
    *slot.buffer = bytes;
    slot.container->fromRawData(reinterpret_cast<unsigned char const*>(slot.buffer->constData()),
                                static_cast<unsigned int>(slot.buffer->size()));
}

QByteArray NxFileReader::byteArray() const
{
    if (m_slots.isEmpty())
        return QByteArray();
    Slot const& slot = current();
    const int got = static_cast<int>(slot.container->getSize());
    if (slot.length < 0)
        return slot.buffer->left(got);
    // As a read of that part alone: up to what the read got.
    if (slot.from >= got)
        return QByteArray();
    return slot.buffer->mid(slot.from, std::min(slot.length, got - slot.from));
}

bool NxFileReader::runHolds(int k, unsigned long long offset, unsigned int size) const
{
    if (k < 0 || k >= m_runReads.size())
        return false;
    const unsigned long long start = m_runReads.at(k).first;
    const unsigned long long end = start + m_runReads.at(k).second;
    return offset >= start && offset + static_cast<unsigned long long>(size) <= end;
}

void NxFileReader::narrowRunRead(int k, unsigned long long offset, unsigned int size)
{
    if (!runHolds(k, offset, size) || k >= m_slots.size())
        return;
    Slot& slot = m_slots[k];
    slot.from = static_cast<int>(offset - m_runReads.at(k).first);
    slot.length = static_cast<int>(size);
}

} // namespace NxCamp
