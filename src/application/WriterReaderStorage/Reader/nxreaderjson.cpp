/*
 * Loads a file whole into one private buffer and keeps it there until the caller takes it. The
 * used flag is set when read() queues its request and cleared by getJson(), takeBytes(), drop() or
 * a failed read, so one document is handled at a time. Callers take the document after readSync.
 */
#include "WriterReaderStorage/Reader/nxreaderjson.h"

#include "Common/nxevent.h"
#include "Common/nxlog.h"
#include "FileSystem/nxfilesystem.h"
#include "nxhostpath.h"

#include <QJsonDocument>

#include <sys/stat.h>

namespace NxWriterReaderStorage {

NxReaderJson::NxReaderJson(int priority, bool localStorage, bool selfDeleting, QObject* parent)
    : NxReader(priority, localStorage, selfDeleting, parent), m_logger(NX_LOGGER("NxReaderJson"))
{
}

NxReaderJson::~NxReaderJson() = default;

bool NxReaderJson::read(QString const& name)
{
    if (m_buffer.getUsed())
        return false;
    NxFileSystem::NxFileSystem fs;
    struct stat st {};
    if (fs.stat(name, &st) != 0 && fs.stat(NxPlatform::hostPath(name), &st) != 0)
        return false;
    // Kept within the range of int, because getJson() and takeBytes() pass the size on as an int.
    if (st.st_size < 0 || uint64_t(st.st_size) > 0x7FFFFFFFu)
        return false;
    const auto length = static_cast<unsigned int>(st.st_size);
    m_buffer.deAllocData();
    if (!m_buffer.allocData(length))
        return false;
    // A fresh allocation has size 0, and the size is what tells the storage side how much to read.
    m_buffer.setSizeToRead(length);
    m_buffer.setOffset(-1);
    NxReader::read(name, &m_buffer, this);
    return true;
}

void NxReaderJson::drop()
{
    m_buffer.deAllocData();
    m_buffer.setUsed(false);
}

void NxReaderJson::feed(QByteArray const& bytes)
{
    m_buffer.deAllocData();
    m_buffer.setUsed(false);
    if (!m_buffer.allocData(static_cast<unsigned int>(bytes.size()), false))
        return;
    m_buffer.clear();
    m_buffer.append(bytes);
    // Set last: after a failed allocation the flag stays false and getJson() reports no document.
    m_buffer.setUsed(true);
}

bool NxReaderJson::getJson(QJsonObject& out)
{
    if (!m_buffer.getUsed())
        return false;
    // The parser reads the buffer in place (it needs no terminating NUL): a document of
    // tens of kilobytes is not copied first. The buffer is left as it is until the end.
    QByteArray text = QByteArray::fromRawData(reinterpret_cast<char const*>(m_buffer.getData()), int(m_buffer.getSize()));
    QJsonParseError error{};
    QJsonDocument doc = QJsonDocument::fromJson(text, &error);
    if (error.error == QJsonParseError::UnterminatedObject) {
        // append() makes the array take its own copy, so nothing is written past the buffer.
        // {"a":"b" becomes {"a":"b"} and parses; a text lacking two braces still fails and gives
        // an empty object.
        text.append('}');
        doc = QJsonDocument::fromJson(text, &error);
    }
    out = doc.isObject() ? doc.object() : QJsonObject();
    m_buffer.setUsed(false);
    return true;
}

bool NxReaderJson::takeBytes(QByteArray& out)
{
    if (!m_buffer.getUsed())
        return false;
    // A deep copy, since the next read frees the buffer.
    out = QByteArray(reinterpret_cast<char const*>(m_buffer.getData()), int(m_buffer.getSize()));
    m_buffer.setUsed(false);
    return true;
}

void NxReaderJson::eventStorage(Nx::NxEvent* event)
{
    // The base class would clear the used flag here, and getJson() would then find nothing to
    // parse.
    if (event->subMode() == 0 && event->first() == READ) {
        // The bytes wait for getJson().
        emit readSync(event->name());
        return;
    }
    NxReader::eventStorage(event);
}

} // namespace NxWriterReaderStorage
