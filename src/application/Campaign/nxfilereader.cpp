#include "Campaign/nxfilereader.h"

#include "FileSystem/nxfilesystem.h"
#include "WriterReaderStorage/Reader/nxreaderjson.h"
#include "WriterReaderStorage/Storage/nxcontainerstorage.h"
#include "WriterReaderStorage/nxstoragemsg.h"
#include "nxhostpath.h"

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
        m_buffer = new QByteArray();
        m_container = new NxWriterReaderStorage::NxContainerStorage(false);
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
    if (!m_binaryReader) {
        delete m_container;
        delete m_buffer;
        return;
    }
    m_binaryReader->disconnect();
    NxWriterReaderStorage::NxContainerStorage* container = m_container;
    QByteArray* buffer = m_buffer;
    QObject::connect(m_binaryReader, &QObject::destroyed, [container, buffer] {
        delete container;
        delete buffer;
    });
    m_binaryReader->deleteLater();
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
        m_jsonReader->open(path);
    } else if (m_binaryReader) {
        m_binaryReader->open(path);
        struct stat st {};
        m_statusFailed = !nxFileReaderStat(path, &st);
        if (!m_statusFailed)
            m_fileSize = st.st_size > 0xFFFFFFFF ? 0xFFFFFFFFu : static_cast<unsigned int>(st.st_size);
    }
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
        m_jsonReader->read(path);
        return true;
    }
    if (!m_binaryReader || m_statusFailed)
        return false;
    if (offset + static_cast<unsigned long long>(size) > m_fileSize)
        return false;
    try {
        m_buffer->resize(static_cast<int>(size));
    } catch (std::bad_alloc const&) {
        m_userData = FAILED_FILE;
        return false;
    }
    if (m_buffer->size() != static_cast<int>(size)) {
        m_userData = FAILED_FILE;
        return false;
    }
    m_container->fromRawData(reinterpret_cast<unsigned char const*>(m_buffer->constData()), size);
    m_container->setOffset(static_cast<long long>(offset));
    m_binaryReader->read(path, m_container);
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
    if (!m_buffer || !m_container)
        return;
    *m_buffer = bytes;
    m_container->fromRawData(reinterpret_cast<unsigned char const*>(m_buffer->constData()),
                             static_cast<unsigned int>(m_buffer->size()));
}

QByteArray NxFileReader::byteArray() const
{
    if (!m_buffer || !m_container)
        return QByteArray();
    return m_buffer->left(static_cast<int>(m_container->getSize()));
}

} // namespace NxCamp
