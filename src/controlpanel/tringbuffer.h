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
    // Whether a message may begin with the bytes held: one ends among them, at a line end (CR
    // or LF), a NUL, or the end of a definite-length block ("#15hello") complete by its length;
    // or the sender has sent its last byte; or the ring is full, when a longer message can only
    // go on once the interpreter takes its start.
    bool HoldsMessage() const;
    // The sender has sent its last byte: what it left is all there will be.
    void EndOfStream();
    // Drops every byte held (the session that sent them has ended).
    void Clear();

private:
    enum class Scan { Text, Hash, Length, Block };

    long heldLocked() const;
    // Follows the sender's bytes for where its messages may end.
    void scanLocked(const char* data, long count);

    char* m_start;
    char* m_end;
    char* m_read;
    char* m_write;
    long m_capacity;
    // Bytes put and taken since the start, and the offset after the last place a message may
    // end: a message may begin while it lies ahead of what was taken.
    long long m_put = 0;
    long long m_taken = 0;
    long long m_whole = 0;
    Scan m_scan = Scan::Text;
    int m_lengthDigits = 0;
    long long m_blockLeft = 0;
    mutable std::mutex m_mutex;
};

constexpr int RING_SIZE = 16384;

// The rings of the TCP, USB serial and relay channels, read by the interpreter in that order.
extern TRingBuffer fifoLan_id;
extern TRingBuffer fifoUsb_id;
extern TRingBuffer fifoHrx_id;

} // namespace NxControlPanel
