#pragma once

#include "controlpanel/nxcpgrammar.h"

#include <mutex>

namespace NxControlPanel {

struct node;

// Byte ring of one remote-control channel: its transport puts, the interpreter gets. One byte
// always stays free, so the ring holds size - 1 bytes.
class TRingBuffer {
public:
    // The messages held are read by the grammar of the given keyword tree (nullptr: none yet;
    // until one is set only a full ring or the end of the stream lets a message begin).
    explicit TRingBuffer(int size, const node* grammar = nullptr);
    ~TRingBuffer();
    TRingBuffer(const TRingBuffer&) = delete;
    TRingBuffer& operator=(const TRingBuffer&) = delete;

    // Copies as many bytes as fit; returns their number, 0 when full.
    long Put(const char* data, long count);
    // Takes up to count bytes in arrival order; returns their number, 0 when empty.
    long Get(char* data, long count);
    long NBytes() const;
    // Bytes put and taken since the ring was built (a Clear takes what it drops): byte n of
    // the put order is the one taken when the taken count goes past n.
    long long PutCount() const;
    long long TakenCount() const;
    // The keyword tree by which the messages are read from now on, those held included (no
    // message of them has begun).
    void SetGrammar(const node* grammar);
    // Whether a message may begin with the bytes held: one ends among them where the grammar
    // ends it (read as the interpreter reads it, every byte put followed on from the last, with
    // nothing run); or the ring is full, when a longer message can only go on once the
    // interpreter takes its start. What a sender leaves unfinished never begins one.
    bool HoldsMessage() const;
    // Drops every byte held (the session that sent them has ended; a message it had begun is
    // forgotten).
    void Clear();
    // A session ends inside a message: the bytes held go, and so does what its client still
    // sends of the message it was in, up to its end, from the next Put on: where the grammar's
    // reading of every byte put stands is what is left to come (a rest still owed stays owed).
    void EndSession();
    // The same, what is left to come being the rest given (the held bytes go).
    void OweRest(const NxMessageFollower& rest);
    // What is still to come of a message cut off, until it has come: dropped by Put.
    NxMessageFollower TakeRest();
    void ForgetRest();
    bool RestPending() const;
    // Whether the bytes put end where a message ends, by the grammar (true without one).
    bool PutEndsMessage() const;
    // The bytes held up to where the last message found among them ends (0: none ends there).
    long WholeHeld() const;
    const node* Grammar() const;

private:
    long heldLocked() const;
    // Follows bytes put from offset from on: m_whole goes past each message end among them.
    void scanLocked(long long from, const char* data, long count);

    char* m_start;
    char* m_end;
    char* m_read;
    char* m_write;
    long m_capacity;
    const node* m_grammar;
    // Bytes put and taken since the start, and the offset after the last message end found:
    // a message may begin while it lies ahead of what was taken.
    long long m_put = 0;
    long long m_taken = 0;
    long long m_whole = 0;
    // Where the grammar's reading of the bytes put stands.
    NxMessageFollower m_scan;
    // The message cut off whose rest is still to come.
    NxMessageFollower m_rest;
    mutable std::mutex m_mutex;
};

constexpr int RING_SIZE = 16384;

// The rings of the TCP, USB serial and relay channels, read by the interpreter in that order.
extern TRingBuffer fifoLan_id;
extern TRingBuffer fifoUsb_id;
extern TRingBuffer fifoHrx_id;

} // namespace NxControlPanel
