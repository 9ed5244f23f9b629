#include "controlpanel/tringbuffer.h"

#include <algorithm>
#include <cstring>

namespace NxControlPanel {

TRingBuffer fifoLan_id(RING_SIZE);
TRingBuffer fifoUsb_id(RING_SIZE);
TRingBuffer fifoHrx_id(RING_SIZE);

TRingBuffer::TRingBuffer(int size)
    : m_start(new char[std::max(size, 1)]), m_end(m_start + std::max(size, 1)), m_read(m_start), m_write(m_start),
      m_capacity(std::max(size, 1) - 1)
{
}

TRingBuffer::~TRingBuffer()
{
    delete[] m_start;
}

long TRingBuffer::heldLocked() const
{
    const long size = m_end - m_start;
    return (m_write - m_read + size) % size;
}

void TRingBuffer::scanLocked(const char* data, long count)
{
    for (long i = 0; i < count; ++i) {
        const char c = data[i];
        const long long after = m_put + i + 1;
        // CR and LF end a message, and so does NUL, which the command language reads as an end
        // as well: a flood of them is a flood of messages. They may end one anywhere: taken for
        // a block's length, "#15" may be a plain number, and the line they end would wait
        // behind a block that never comes.
        const bool end = c == '\n' || c == '\r' || c == '\0';
        const bool digit = c >= '0' && c <= '9';
        if (end)
            m_whole = after;
        switch (m_scan) {
        case Scan::Text:
            if (c == '#')
                m_scan = Scan::Hash;
            break;
        case Scan::Hash:
            // "#0" is a block of no byte; "#H" and "#B" are numbers.
            if (c == '0')
                m_whole = after;
            if (digit && c != '0') {
                m_lengthDigits = c - '0';
                m_blockLeft = 0;
                m_scan = Scan::Length;
            } else {
                m_scan = c == '#' ? Scan::Hash : Scan::Text;
            }
            break;
        case Scan::Length:
            if (!digit) {
                m_scan = c == '#' ? Scan::Hash : Scan::Text;
                break;
            }
            m_blockLeft = m_blockLeft * 10 + (c - '0');
            if (--m_lengthDigits > 0)
                break;
            if (m_blockLeft == 0)
                m_whole = after;
            m_scan = m_blockLeft == 0 ? Scan::Text : Scan::Block;
            break;
        case Scan::Block:
            // The parser ends the message with the block's last byte.
            if (--m_blockLeft == 0) {
                m_whole = after;
                m_scan = Scan::Text;
            }
            break;
        }
    }
}

long TRingBuffer::Put(const char* data, long count)
{
    std::lock_guard<std::mutex> lock(m_mutex);
    long todo = std::min(std::max(count, 0L), m_capacity - heldLocked());
    const long done = todo;
    scanLocked(data, done);
    m_put += done;
    while (todo > 0) {
        const long run = std::min(todo, static_cast<long>(m_end - m_write));
        std::memcpy(m_write, data, static_cast<size_t>(run));
        data += run;
        todo -= run;
        m_write += run;
        if (m_write == m_end)
            m_write = m_start;
    }
    return done;
}

long TRingBuffer::Get(char* data, long count)
{
    std::lock_guard<std::mutex> lock(m_mutex);
    long todo = std::min(std::max(count, 0L), heldLocked());
    const long done = todo;
    while (todo > 0) {
        const long run = std::min(todo, static_cast<long>(m_end - m_read));
        std::memcpy(data, m_read, static_cast<size_t>(run));
        data += run;
        todo -= run;
        m_read += run;
        if (m_read == m_end)
            m_read = m_start;
    }
    m_taken += done;
    return done;
}

long TRingBuffer::NBytes() const
{
    std::lock_guard<std::mutex> lock(m_mutex);
    return heldLocked();
}

bool TRingBuffer::HoldsMessage() const
{
    std::lock_guard<std::mutex> lock(m_mutex);
    const long held = heldLocked();
    return m_whole > m_taken || (held > 0 && held == m_capacity);
}

void TRingBuffer::EndOfStream()
{
    std::lock_guard<std::mutex> lock(m_mutex);
    m_whole = m_put;
}

void TRingBuffer::Clear()
{
    std::lock_guard<std::mutex> lock(m_mutex);
    m_read = m_write;
    m_taken = m_put;
    m_whole = m_put;
    m_scan = Scan::Text;
}

} // namespace NxControlPanel
