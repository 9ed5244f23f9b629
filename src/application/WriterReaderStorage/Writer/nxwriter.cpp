/*
 * Turns each call into an NxStorageMsg and hands it over through the writer's own queue, without
 * touching the disk here. request() fills the common fields; submit() sends the message, or keeps
 * it in m_batched while a RequestBatch is open or the writer is held. Completions come back as
 * events, which event() passes to eventStorage() to release the buffer and emit the matching
 * signal.
 */
#include "WriterReaderStorage/Writer/nxwriter.h"

#include "Common/nxevent.h"
#include "Common/nxlog.h"
#include "WriterReaderStorage/Storage/nxcontainerstorage.h"
#include "WriterReaderStorage/Storage/nxstorageclient.h"

namespace NxWriterReaderStorage {

NxWriter::NxWriter(int priority, bool localStorage, bool selfDeleting, QObject* parent)
    : QObject(parent), m_priority(priority), m_localStorage(localStorage), m_selfDeleting(selfDeleting),
      m_logger(NX_LOGGER("NxWriter"))
{
    m_queue.setThreadSafe(true);
    // finished is emitted once the close has completed, successfully or not, so a self-deleting
    // writer lives until its close is answered.
    if (m_selfDeleting)
        connect(this, &NxWriter::finished, this, &QObject::deleteLater);
}

NxWriter::~NxWriter()
{
    // The storage side was given a pointer to m_queue, so the client is withdrawn before the queue
    // goes away. Requests still in m_batched are not sent.
    withdrawStorageClient(&m_queue);
    m_queue.clear();
}

NxStorageMsg NxWriter::request(NxStorageMsgValue code, QString const& name, QObject* requester) const
{
    return makeStorageRequest(code, name, const_cast<NxWriter*>(this), requester, m_priority, m_localStorage);
}

void NxWriter::submit(NxStorageMsg const& msg)
{
    if (m_batchDepth > 0 || m_held)
        m_batched.append(msg);
    else
        submitStorageRequest(&m_queue, msg);
}

NxWriter::RequestBatch::RequestBatch(NxWriter* writer) : m_writer(writer)
{
    ++m_writer->m_batchDepth;
}

NxWriter::RequestBatch::~RequestBatch()
{
    // A nested batch only lowers the count: with writeWhole inside a caller's batch the depth goes
    // from 2 to 1 and nothing is sent until the outer one reaches 0. A held writer keeps the
    // requests for releaseRequests().
    if (--m_writer->m_batchDepth > 0 || m_writer->m_held)
        return;
    QVector<NxStorageMsg> batched;
    batched.swap(m_writer->m_batched);
    submitStorageRequests(&m_writer->m_queue, batched);
}

void NxWriter::holdRequests()
{
    m_held = true;
}

void NxWriter::releaseRequests()
{
    if (!m_held)
        return;
    // Cleared before the depth check, so that a batch still open sends the held requests with its
    // own when it ends.
    m_held = false;
    if (m_batchDepth > 0)
        return;
    QVector<NxStorageMsg> held;
    held.swap(m_batched);
    submitStorageRequests(&m_queue, held);
}

void NxWriter::open(QString const& name, unsigned long long size, bool allocate, bool truncate, bool checkSpace,
                    QObject* requester)
{
    NxStorageMsg msg = request(OPEN_WRITE, name, requester);
    msg.size = static_cast<unsigned int>(size);
    msg.allocate = allocate;
    msg.truncate = truncate;
    msg.checkSpace = checkSpace;
    submit(msg);
}

void NxWriter::write(QString const& name, NxContainerStorage* buffer, QObject* requester)
{
    NxStorageMsg msg = request(WRITE, name, requester);
    msg.container = buffer;
    // Marked at the call, even if the request is held back. Only the pointer travels, so the
    // buffer must outlive the completion.
    if (buffer)
        buffer->setUsed(true);
    submit(msg);
}

void NxWriter::close(QString const& name, QObject* requester, int finalLength)
{
    NxStorageMsg msg = request(CLOSE_WRITE, name, requester);
    msg.size = static_cast<unsigned int>(finalLength);
    submit(msg);
}

void NxWriter::writeWhole(QString const& name, QVector<NxContainerStorage*> const& buffers, bool checkSpace,
                          QObject* requester)
{
    // Open, writes and close reach the storage thread as one run.
    const RequestBatch batch(this);
    NxStorageMsg msg = request(OPEN_WRITE, name, requester);
    // Unlike write(), this needs every buffer to be non-null.
    uint64_t size = 0;
    for (NxContainerStorage const* buffer : buffers)
        size += buffer->getSize();
    msg.size = static_cast<unsigned int>(size);
    msg.checkSpace = checkSpace;
    msg.replace = true;
    submit(msg);
    // Qualified calls bypass the overrides of derived writers, whose close may wait for a write to
    // complete and would split the run.
    for (NxContainerStorage* buffer : buffers)
        NxWriter::write(name, buffer, requester);
    NxWriter::close(name, requester, 0);
}

void NxWriter::writeRotate(QString const& name, NxContainerStorage* buffer, unsigned long long maxSize,
                           QObject* requester)
{
    NxStorageMsg msg = request(WRITE_ROTATE, name, requester);
    msg.container = buffer;
    msg.size = static_cast<unsigned int>(maxSize);
    if (buffer)
        buffer->setUsed(true);
    submit(msg);
}

void NxWriter::lseek(QString const& name, long offset, int whence, QObject* requester)
{
    NxStorageMsg msg = request(LSEEK, name, requester);
    msg.offset = static_cast<int>(offset);
    msg.whence = whence;
    submit(msg);
}

void NxWriter::remove(QString const& name, QObject* requester)
{
    submit(request(REMOVE, name, requester));
}

void NxWriter::removeDir(QString const& name, QObject* requester)
{
    submit(request(REMOVE_DIR, name, requester));
}

void NxWriter::removeEmptyDir(QString const& name, QObject* requester)
{
    NxStorageMsg msg = request(REMOVE_DIR, name, requester);
    msg.emptyOnly = true;
    submit(msg);
}

bool NxWriter::event(QEvent* event)
{
    // What is not a storage completion must reach QObject, which also carries out deleteLater.
    if (Nx::NxEvent* completion = storageCompletion(event)) {
        eventStorage(completion);
        return true;
    }
    return QObject::event(event);
}

void NxWriter::eventStorage(Nx::NxEvent* event)
{
    const QString name = event->name();
    const int code = event->first();
    auto* buffer = static_cast<NxContainerStorage*>(event->pointer());
    if (event->subMode() != 0) {
        // A failed write gives its buffer back too; otherwise it would count as pending for good.
        if ((code == WRITE || code == WRITE_ROTATE) && buffer)
            buffer->setUsed(false);
        // deleteLater acts from the event loop, so the object is still there to emit errorWriter
        // below.
        if (code == CLOSE_WRITE && m_selfDeleting)
            emit finished(this);
        emit errorWriter(name, NxStorageMsgValue(code), event->second() != 0);
        return;
    }
    switch (code) {
    case OPEN_WRITE:
        emit openSync(name);
        break;
    case WRITE:
    case WRITE_ROTATE:
        // Freed before the signal, so that a slot may write the same buffer again at once.
        if (buffer)
            buffer->setUsed(false);
        emit writeSync(name);
        break;
    case REMOVE:
        emit removeSync(name);
        break;
    case REMOVE_DIR:
        emit removeDirSync(name);
        break;
    case CLOSE_WRITE:
        emit closeSync(name);
        if (m_selfDeleting)
            emit finished(this);
        break;
    case LSEEK:
        emit lseekSync(name);
        break;
    default:
        break;
    }
}

} // namespace NxWriterReaderStorage
