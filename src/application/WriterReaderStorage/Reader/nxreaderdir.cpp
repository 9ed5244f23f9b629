/*
 * Queues directory requests and keeps the one listing they fill in a buffer of its own. The used
 * flag guards that buffer: read() sets it, a failed read clears it, and after a successful one it
 * stays set until the caller calls setNoUsedContainer(). The usual path is therefore read(),
 * readSync, getDirent(), then the release that lets the next read() through.
 */
#include "WriterReaderStorage/Reader/nxreaderdir.h"

#include "Common/nxevent.h"
#include "Common/nxlog.h"
#include "WriterReaderStorage/Storage/nxdirentrecord.h"
#include "WriterReaderStorage/Storage/nxstorageclient.h"

#include <cstring>

namespace NxWriterReaderStorage {

NxReaderDir::NxReaderDir(int priority, bool localStorage, bool selfDeleting, QObject* parent)
    : QObject(parent), m_priority(priority), m_localStorage(localStorage), m_selfDeleting(selfDeleting),
      m_logger(NX_LOGGER("NxReaderDir"))
{
    m_queue.setThreadSafe(true);
    if (m_selfDeleting)
        connect(this, &NxReaderDir::finished, this, &QObject::deleteLater);
}

NxReaderDir::~NxReaderDir()
{
    // The queue's address was given out with each request, so it is withdrawn before the queue
    // goes.
    withdrawStorageClient(&m_queue);
    m_queue.clear();
}

NxStorageMsg NxReaderDir::request(NxStorageMsgValue code, QString const& name) const
{
    return makeStorageRequest(code, name, const_cast<NxReaderDir*>(this), nullptr, m_priority, m_localStorage);
}

void NxReaderDir::open(QString const& dirPath)
{
    submitStorageRequest(&m_queue, request(OPEN_DIR, dirPath));
}

bool NxReaderDir::read(QString const& dirPath, unsigned int n)
{
    if (m_buffer.getUsed())
        return false;
    // Computed in 64 bits so that a large n cannot wrap: 100 entries need 100 * 268 + 4 = 26804
    // bytes, while more than 16025997 entries pass the 32-bit limit and are refused.
    const uint64_t size = uint64_t(n) * NxDirentRecord::SIZE + NxDirentRecord::COUNT_SIZE;
    if (size > 0xFFFFFFFFu)
        return false;
    // Not cleared: the listing is written from its start, and only the entries it counts are
    // read (a walk of many folders would clear a quarter of a megabyte for each). A buffer of
    // that size already held serves again, emptied.
    if (m_buffer.isOwned() && m_buffer.getSizeMax() == size) {
        // Brings the size back to 0, as a fresh allocation has it. The used flag is set before any
        // data arrives, so without this getDirent() would hand out the previous listing during the
        // new read.
        m_buffer.clear();
    } else {
        m_buffer.deAllocData();
        if (!m_buffer.allocData(static_cast<unsigned int>(size), false))
            return false;
    }
    m_buffer.setUsed(true);
    NxStorageMsg msg = request(READ_DIR, dirPath);
    msg.container = &m_buffer;
    submitStorageRequest(&m_queue, msg);
    return true;
}

void NxReaderDir::close(QString const& dirPath)
{
    submitStorageRequest(&m_queue, request(CLOSE_DIR, dirPath));
}

unsigned char const* NxReaderDir::getDirent(unsigned int* count) const
{
    // On null, count is not written, so callers test the pointer before using it.
    if (!m_buffer.getData() || !m_buffer.getUsed() || m_buffer.getSize() < NxDirentRecord::COUNT_SIZE)
        return nullptr;
    uint32_t n = 0;
    // The count is capped by what the size can hold: 26804 bytes give (26804 - 4) / 268 = 100
    // records, even if the stored count says 150.
    std::memcpy(&n, m_buffer.getData(), sizeof n);
    // Never more records than the buffer holds.
    const uint32_t held = (m_buffer.getSize() - NxDirentRecord::COUNT_SIZE) / NxDirentRecord::SIZE;
    *count = n < held ? n : held;
    // Points into m_buffer: the records stay valid only until the listing is released and read()
    // is called again.
    return m_buffer.getData() + NxDirentRecord::COUNT_SIZE;
}

bool NxReaderDir::event(QEvent* event)
{
    if (Nx::NxEvent* completion = storageCompletion(event)) {
        eventStorage(completion);
        return true;
    }
    return QObject::event(event);
}

void NxReaderDir::eventStorage(Nx::NxEvent* event)
{
    const QString name = event->name();
    const int code = event->first();
    if (event->subMode() != 0) {
        // Nobody will fetch a failed listing, so it is released here; otherwise read() would keep
        // returning false.
        if (code == READ_DIR)
            m_buffer.setUsed(false);
        if (code == CLOSE_DIR && m_selfDeleting)
            emit finished(this);
        emit errorRead(name, NxStorageMsgValue(code));
        return;
    }
    switch (code) {
    case READ_DIR:
        emit readSync(name);
        break; // the listing waits for getDirent()
    case CLOSE_DIR:
        emit closeSync(name);
        if (m_selfDeleting)
            emit finished(this);
        break;
    case OPEN_DIR:
        emit openSync(name);
        break;
    default:
        break;
    }
}

} // namespace NxWriterReaderStorage
