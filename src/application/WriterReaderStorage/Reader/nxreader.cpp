/*
 * Turns open, read and close calls into requests on the reader's own queue, and the completion
 * events that come back into signals. A buffer passed to read() is marked used until
 * eventStorage() handles its completion, and must stay alive that long. A self-deleting reader
 * ends with the completion of its close, whether that succeeded or failed.
 */
#include "WriterReaderStorage/Reader/nxreader.h"

#include "Common/nxevent.h"
#include "Common/nxlog.h"
#include "WriterReaderStorage/Storage/nxcontainerstorage.h"
#include "WriterReaderStorage/Storage/nxstorageclient.h"

namespace NxWriterReaderStorage {

NxReader::NxReader(int priority, bool localStorage, bool selfDeleting, QObject* parent)
    : QObject(parent), m_priority(priority), m_localStorage(localStorage), m_selfDeleting(selfDeleting),
      m_logger(NX_LOGGER("NxReader"))
{
    m_queue.setThreadSafe(true);
    if (m_selfDeleting)
        connect(this, &NxReader::finished, this, &QObject::deleteLater);
}

NxReader::~NxReader()
{
    // Withdrawn first, because each request handed over the address of this queue, which is about
    // to disappear.
    withdrawStorageClient(&m_queue);
    m_queue.clear();
}

NxStorageMsg NxReader::request(NxStorageMsgValue code, QString const& name, QObject* requester) const
{
    return makeStorageRequest(code, name, const_cast<NxReader*>(this), requester, m_priority, m_localStorage);
}

void NxReader::open(QString const& name, QObject* requester)
{
    submitStorageRequest(&m_queue, request(OPEN_READ, name, requester));
}

void NxReader::read(QString const& name, NxContainerStorage* buffer, QObject* requester)
{
    NxStorageMsg msg = request(READ, name, requester);
    msg.container = buffer;
    // Marked before the request is queued, since the storage thread may start on the buffer at
    // once.
    if (buffer)
        buffer->setUsed(true);
    submitStorageRequest(&m_queue, msg);
}

void NxReader::close(QString const& name, QObject* requester)
{
    submitStorageRequest(&m_queue, request(CLOSE_READ, name, requester));
}

bool NxReader::event(QEvent* event)
{
    if (Nx::NxEvent* completion = storageCompletion(event)) {
        eventStorage(completion);
        return true;
    }
    return QObject::event(event);
}

void NxReader::eventStorage(Nx::NxEvent* event)
{
    const QString name = event->name();
    const int code = event->first();
    auto* buffer = static_cast<NxContainerStorage*>(event->pointer());
    if (event->subMode() != 0) {
        if (code == READ && buffer)
            buffer->setUsed(false);
        // A failed close ends the reader too, otherwise it would never be deleted. deleteLater()
        // waits for the event loop, so errorRead is still emitted from a live object.
        if (code == CLOSE_READ && m_selfDeleting)
            emit finished(this);
        emit errorRead(name, NxStorageMsgValue(code));
        return;
    }
    switch (code) {
    case READ:
        // Released before the signal, so that a slot on readSync can reuse the buffer immediately.
        if (buffer)
            buffer->setUsed(false);
        emit readSync(name);
        break;
    case CLOSE_READ:
        emit closeSync(name);
        if (m_selfDeleting)
            emit finished(this);
        break;
    case OPEN_READ:
        emit openSync(name);
        break;
    default:
        break;
    }
}

} // namespace NxWriterReaderStorage
