#pragma once

#include <pthread.h>

#include <chrono>
#include <string>

namespace NxControlPanel {

// Starts a transport or discovery thread with the attributes of the remote control's
// threads: real-time round robin at three quarters of its priority range is asked for,
// the inheritance attribute is left as it is (so the request takes effect only where the
// creating thread runs that way itself). Returns true when the thread runs.
bool startTransportThread(pthread_t* thread, void* (*entry)(void*), void* argument);

// Names the calling thread; the system keeps 15 characters.
void setTransportThreadName(const std::string& name);

// The peer of a socket or device is gone: the connection reset or closed both ways, the
// serial line hung up.
bool transportPeerGone(int fd);

// A count that grows as the peer of a socket takes bytes: what a TCP peer acknowledged (its
// window opening), or for another socket what it left unread, counted down. false when the
// socket tells neither.
bool transportPeerTaken(int fd, long long& taken);

// Whether the peer of a socket still takes what it is sent. It is stalled only when it took
// nothing at all for the bound while bytes waited for it: a slow reader, whose window opens
// now and then, is not; one whose window stays shut is. Kept for one peer across its answers,
// so that a peer that stopped reading is waited for once, not once an answer.
class NxPeerTake {
public:
    using TimePoint = std::chrono::steady_clock::time_point;
    // A new peer on fd: it owes nothing before now.
    void restart(int fd, TimePoint now);
    // Reads what the peer of fd has taken; true when it took nothing for the bound while it
    // owed bytes.
    bool stalled(int fd, TimePoint now, std::chrono::milliseconds bound);

private:
    long long m_taken = 0;
    bool m_known = false;
    bool m_started = false;
    TimePoint m_since{};
};

} // namespace NxControlPanel
