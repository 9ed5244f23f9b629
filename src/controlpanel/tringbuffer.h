#pragma once

#include <mutex>

namespace NxControlPanel {

// Byte ring of one remote-control channel: its transport puts, the interpreter gets. One byte
// always stays free, so the ring holds size - 1 bytes.
class TRingBuffer {
public:
    explicit TRingBuffer(int size);
    ~TRingBuffer();
    TRingBuffer(const TRingBuffer&) = delete;
    TRingBuffer& operator=(const TRingBuffer&) = delete;

    // Copies as many bytes as fit; returns their number, 0 when full.
    long Put(const char* data, long count);
    // Takes up to count bytes in arrival order; returns their number, 0 when empty.
    long Get(char* data, long count);
    long NBytes() const;
    // Whether a whole command line is held: an end of line (CR or LF) among the bytes, or the
    // ring full, when a longer line can only go on once the interpreter takes its start.
    bool HoldsLine() const;
    // Drops every byte held (the session that sent them has ended).
    void Clear();

private:
    long heldLocked() const;

    char* m_start;
    char* m_end;
    char* m_read;
    char* m_write;
    long m_capacity;
    long m_lineEnds = 0;
    mutable std::mutex m_mutex;
};

constexpr int RING_SIZE = 16384;

// The rings of the TCP, USB serial and relay channels, read by the interpreter in that order.
extern TRingBuffer fifoLan_id;
extern TRingBuffer fifoUsb_id;
extern TRingBuffer fifoHrx_id;

} // namespace NxControlPanel
