#include "controlpanel/tringbuffer.h"

#include "controlpanel/nxcpgrammar.h"

#include <algorithm>
#include <cstring>

namespace NxControlPanel {

TRingBuffer fifoLan_id(RING_SIZE);
TRingBuffer fifoUsb_id(RING_SIZE);
TRingBuffer fifoHrx_id(RING_SIZE);

TRingBuffer::TRingBuffer(int size, const node* grammar)
    : m_start(new char[std::max(size, 1)]), m_end(m_start + std::max(size, 1)), m_read(m_start), m_write(m_start),
      m_capacity(std::max(size, 1) - 1), m_grammar(grammar), m_scan(grammar), m_rest(grammar)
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

void TRingBuffer::scanLocked(long long from, const char* data, long count)
{
    if (m_grammar == nullptr)
        return;
    for (long at = 0; at < count;) {
        at += m_scan.follow(data + at, count - at);
        if (m_scan.between())
            m_whole = from + at;
    }
}

long TRingBuffer::Put(const char* data, long count)
{
    std::lock_guard<std::mutex> lock(m_mutex);
    count = std::max(count, 0L);
    long dropped = 0;
    if (!m_rest.between() && count > 0) {
        // Nothing is held meanwhile: the rest goes as if it had been taken.
        dropped = m_rest.follow(data, count);
        data += dropped;
        count -= dropped;
        m_put += dropped;
        m_taken += dropped;
        m_whole = std::max(m_whole, m_taken);
    }
    long todo = std::min(count, m_capacity - heldLocked());
    const long done = todo;
    const char* const taken = data;
    while (todo > 0) {
        const long run = std::min(todo, static_cast<long>(m_end - m_write));
        std::memcpy(m_write, data, static_cast<size_t>(run));
        data += run;
        todo -= run;
        m_write += run;
        if (m_write == m_end)
            m_write = m_start;
    }
    scanLocked(m_put, taken, done);
    m_put += done;
    return dropped + done;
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

long long TRingBuffer::PutCount() const
{
    std::lock_guard<std::mutex> lock(m_mutex);
    return m_put;
}

long long TRingBuffer::TakenCount() const
{
    std::lock_guard<std::mutex> lock(m_mutex);
    return m_taken;
}

bool TRingBuffer::HoldsMessage() const
{
    std::lock_guard<std::mutex> lock(m_mutex);
    const long held = heldLocked();
    return m_whole > m_taken || (held > 0 && held == m_capacity);
}

void TRingBuffer::SetGrammar(const node* grammar)
{
    std::lock_guard<std::mutex> lock(m_mutex);
    m_grammar = grammar;
    m_scan = NxMessageFollower(grammar);
    if (m_rest.between())
        m_rest = NxMessageFollower(grammar);
    // What is held is read anew by it (no interpreter reads a message of it yet).
    m_whole = m_taken;
    const long size = m_end - m_start;
    long left = heldLocked();
    const char* from = m_read;
    long long offset = m_taken;
    while (left > 0) {
        const long run = std::min(left, static_cast<long>(m_end - from));
        scanLocked(offset, from, run);
        offset += run;
        left -= run;
        from = m_start + (from - m_start + run) % size;
    }
}

void TRingBuffer::EndSession()
{
    std::lock_guard<std::mutex> lock(m_mutex);
    // Where the reading of the bytes put stands: the held ones go, whole messages and all.
    if (m_rest.between())
        m_rest = m_scan;
    m_scan.reset();
    m_read = m_write;
    m_taken = m_put;
    m_whole = m_put;
}

void TRingBuffer::OweRest(const NxMessageFollower& rest)
{
    std::lock_guard<std::mutex> lock(m_mutex);
    m_rest = rest;
    m_scan.reset();
    m_read = m_write;
    m_taken = m_put;
    m_whole = m_put;
}

bool TRingBuffer::PutEndsMessage() const
{
    std::lock_guard<std::mutex> lock(m_mutex);
    return m_grammar == nullptr || (m_rest.between() && m_scan.between());
}

long TRingBuffer::WholeHeld() const
{
    std::lock_guard<std::mutex> lock(m_mutex);
    return m_whole > m_taken ? static_cast<long>(m_whole - m_taken) : 0;
}

const node* TRingBuffer::Grammar() const
{
    std::lock_guard<std::mutex> lock(m_mutex);
    return m_grammar;
}

NxMessageFollower TRingBuffer::TakeRest()
{
    std::lock_guard<std::mutex> lock(m_mutex);
    const NxMessageFollower rest = m_rest;
    m_rest.reset();
    return rest;
}

void TRingBuffer::ForgetRest()
{
    std::lock_guard<std::mutex> lock(m_mutex);
    m_rest.reset();
}

bool TRingBuffer::RestPending() const
{
    std::lock_guard<std::mutex> lock(m_mutex);
    return !m_rest.between();
}

void TRingBuffer::Clear()
{
    std::lock_guard<std::mutex> lock(m_mutex);
    m_scan.reset();
    m_read = m_write;
    m_taken = m_put;
    m_whole = m_put;
}

} // namespace NxControlPanel
