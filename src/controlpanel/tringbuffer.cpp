#include "controlpanel/tringbuffer.h"

#include <algorithm>
#include <cstring>

namespace NxControlPanel {

namespace {

long ringLineEnds(const char* data, long count)
{
    long ends = 0;
    for (long i = 0; i < count; ++i)
        ends += (data[i] == '\n' || data[i] == '\r') ? 1 : 0;
    return ends;
}

} // namespace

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

long TRingBuffer::Put(const char* data, long count)
{
    std::lock_guard<std::mutex> lock(m_mutex);
    long todo = std::min(std::max(count, 0L), m_capacity - heldLocked());
    const long done = todo;
    while (todo > 0) {
        const long run = std::min(todo, static_cast<long>(m_end - m_write));
        std::memcpy(m_write, data, static_cast<size_t>(run));
        m_lineEnds += ringLineEnds(data, run);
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
        m_lineEnds -= ringLineEnds(data, run);
        data += run;
        todo -= run;
        m_read += run;
        if (m_read == m_end)
            m_read = m_start;
    }
    return done;
}

long TRingBuffer::NBytes() const
{
    std::lock_guard<std::mutex> lock(m_mutex);
    return heldLocked();
}

bool TRingBuffer::HoldsLine() const
{
    std::lock_guard<std::mutex> lock(m_mutex);
    const long held = heldLocked();
    return m_lineEnds > 0 || (held > 0 && held == m_capacity);
}

void TRingBuffer::Clear()
{
    std::lock_guard<std::mutex> lock(m_mutex);
    m_read = m_write;
    m_lineEnds = 0;
}

} // namespace NxControlPanel
