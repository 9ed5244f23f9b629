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
// nothing at all for its allowance while bytes waited for it: a slow reader, whose window opens
// now and then, is not; one whose window stays shut is. Kept for one peer across its answers,
// so that a peer that stopped reading is waited for once, not once an answer.
//
// A TCP peer's window opens only once its program has read most of what its buffer holds:
// nothing it reads before shows on our side. So the allowance grows with the most the peer took
// in one run of takes (about its buffer): one bound per HOLD_PER_BOUND bytes, at least one bound
// and at most MOST_BOUNDS. A reader of HOLD_PER_BOUND a bound or more is kept, whatever its
// buffer up to MOST_BOUNDS times that.
class NxPeerTake {
public:
    using TimePoint = std::chrono::steady_clock::time_point;
    static constexpr long long HOLD_PER_BOUND = 48 * 1024;
    static constexpr int MOST_BOUNDS = 5;
    // A new peer on fd: it owes nothing before now.
    void restart(int fd, TimePoint now);
    // Reads what the peer of fd has taken; true when it took nothing for its allowance while
    // it owed bytes.
    bool stalled(int fd, TimePoint now, std::chrono::milliseconds bound);
    // How long the peer may take nothing while it owes bytes, by what it took so far.
    std::chrono::milliseconds allowance(std::chrono::milliseconds bound) const;

private:
    long long m_taken = 0;
    bool m_known = false;
    bool m_started = false;
    TimePoint m_since{};
    // The bytes of the run of takes going on (takes less than a third of the bound apart, so
    // that a segment sent again is no new run; a run ends when the peer owes nothing), and the
    // most of any run.
    long long m_run = 0;
    bool m_inRun = false;
    long long m_mostRun = 0;
};

} // namespace NxControlPanel
