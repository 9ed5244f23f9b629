/*
 * Writes files of one header followed by payloads, and updates the payload count and payload CRC
 * in m_header as payload writes complete. m_state orders the close against them: writeData()
 * enters STATE_WRITING, a close() in that state is held, and eventStorage() issues it when the
 * payload completes. closeBehindWrites() instead queues the close at once and relies on the
 * request order. eventStorage() replaces the base version without calling it, so it frees the
 * buffers and emits the signals itself.
 */
#include "WriterReaderStorage/Writer/nxwriterbinarysuperheader.h"

#include "Common/nxevent.h"
#include "Common/nxlog.h"
#include "tools/Crc/nxcrc32.h"

namespace NxWriterReaderStorage {

using NxTools::NxBinaryFiles::NxSuperHeaderBinaryFile;

NxWriterBinarySuperHeader::NxWriterBinarySuperHeader(int priority, bool localStorage, bool selfDeleting,
                                                     QObject* parent)
    : NxWriter(priority, localStorage, selfDeleting, parent),
      m_containerHeader(NxSuperHeaderBinaryFile::GetSize(), 0, false), m_logger(NX_LOGGER("NxWriterBinarySuperHeader"))
{
}

NxWriterBinarySuperHeader::~NxWriterBinarySuperHeader() = default;

unsigned long long NxWriterBinarySuperHeader::getSizeMax() const
{
    // 10 payloads of 512 bytes give 5120 plus the header; the cast widens the product before it
    // can overflow.
    return NxSuperHeaderBinaryFile::GetSize() +
           static_cast<unsigned long long>(m_header.getPayloadNumber()) * m_header.getPayloadSize();
}

void NxWriterBinarySuperHeader::open(QString const& name, unsigned long long size, bool allocate, bool truncate,
                                     bool checkSpace, QObject* requester)
{
    m_state = STATE_OPEN;
    NxWriter::open(name, size, allocate, truncate, checkSpace, requester);
}

void NxWriterBinarySuperHeader::writeHeader(QString const& name, NxContainerStorage const* data, QObject* requester)
{
    // The storage thread may still be reading the previous header: never rewrite it under it.
    if (m_containerHeader.getUsed()) {
        NX_ERROR(m_logger, "header of {} not written: the previous header write is still pending", name);
        emit errorWriter(name, WRITE);
        return;
    }
    m_header.computeCrc();
    const unsigned int crc = data ? NxTools::NxCrc::NxCrc32::calculate(data->getData(), int(data->getSize()), 0) : 0u;
    m_header.setCrcPayload(crc);
    // Remembers which buffer the CRC already includes. If the header is written over A, and then A
    // and B are written, A's completion leaves the CRC alone and B's continues from it. Null data
    // starts it at 0.
    m_crcCovers = data;
    const QByteArray bytes = m_header.toByteArray();
    m_containerHeader.clear();
    m_containerHeader.insert(0, reinterpret_cast<unsigned char const*>(bytes.constData()),
                             static_cast<unsigned int>(bytes.size()));
    m_containerHeader.setOffset(0);
    NxWriter::write(name, &m_containerHeader, requester);
}

void NxWriterBinarySuperHeader::writeData(QString const& name, NxContainerStorage* data, QObject* requester)
{
    m_state = STATE_WRITING;
    NxWriter::write(name, data, requester);
}

void NxWriterBinarySuperHeader::close(QString const& name, QObject* requester, int finalLength)
{
    m_closeRequester = requester;
    m_closeFinalLength = finalLength;
    switch (m_state) {
    case STATE_WRITING:
        m_state = STATE_CLOSE_HELD; // issued when the payload write completes
        return;
    case STATE_CLOSING:
        return;
    default:
        // A held close arrives here too, when eventStorage() calls again in STATE_CLOSE_HELD.
        // STATE_CLOSING then makes a repeated close() return without a second request.
        m_state = STATE_CLOSING;
        NxWriter::close(name, requester, finalLength);
        return;
    }
}

void NxWriterBinarySuperHeader::closeBehindWrites(QString const& name, QObject* requester, int finalLength)
{
    if (m_state == STATE_CLOSING || m_state == STATE_CLOSE_HELD)
        return;
    m_closeRequester = requester;
    m_closeFinalLength = finalLength;
    // With STATE_CLOSING set, payloads completing later still update the header but issue no
    // second close.
    m_state = STATE_CLOSING;
    NxWriter::close(name, requester, finalLength);
}

void NxWriterBinarySuperHeader::eventStorage(Nx::NxEvent* event)
{
    const QString name = event->name();
    const int code = event->first();
    const bool success = event->subMode() == Nx::SUBMODE_STATUS;
    auto* buffer = static_cast<NxContainerStorage*>(event->pointer());

    switch (code) {
    case WRITE:
    case WRITE_ROTATE:
        // Freed on failure too, or the next writeHeader() would be refused for good.
        if (buffer)
            buffer->setUsed(false);
        // Header writes leave the count, the payload CRC and the state alone.
        if (buffer != &m_containerHeader) {
            const unsigned int size = buffer ? buffer->getSize() : 0;
            if (m_header.getPayloadNumber() == 0xFFFFFFFFu)
                m_header.setPayloadNumber(0);
            // A payload size of 0 would divide by zero. With payloads of 512 bytes a buffer of
            // 4096 adds 8; a remainder is not counted.
            if (m_header.getPayloadSize() != 0)
                m_header.setPayloadNumber(m_header.getPayloadNumber() + size / m_header.getPayloadSize());
            if (buffer) {
                // A payload the header's CRC was computed over is not run through it again.
                if (buffer != m_crcCovers)
                    m_header.setCrcPayload(
                        NxTools::NxCrc::NxCrc32::calculate(buffer->getData(), int(size), m_header.getCrcPayload()));
                m_crcCovers = nullptr;
                // Emptied only after the count and CRC have used it; a writeSync slot finds the
                // payload buffer empty and free for refilling.
                buffer->clear();
            }
            if (m_state == STATE_WRITING)
                m_state = STATE_OPEN;
            else if (m_state == STATE_CLOSE_HELD)
                close(name, m_closeRequester, m_closeFinalLength);
        }
        if (success)
            emit writeSync(name);
        break;
    case CLOSE_WRITE:
        // Set before closeSync, so that the state of a file opened from a slot is not overwritten
        // with STATE_IDLE.
        m_state = STATE_IDLE;
        if (success)
            emit closeSync(name);
        if (selfDeleting())
            emit finished(this);
        break;
    case OPEN_WRITE:
        if (success)
            emit openSync(name);
        break;
    case REMOVE:
        if (success)
            emit removeSync(name);
        break;
    case REMOVE_DIR:
        if (success)
            emit removeDirSync(name);
        break;
    case LSEEK:
        if (success)
            emit lseekSync(name);
        break;
    default:
        break;
    }
    // Comes after the state and buffers are settled, so a slot handling the error can issue new
    // requests.
    if (!success)
        emit errorWriter(name, NxStorageMsgValue(code), event->second() != 0);
}

} // namespace NxWriterReaderStorage
