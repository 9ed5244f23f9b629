#pragma once

#include "controlpanel/nxcontrolpanelclock.h"
#include "controlpanel/nxcptransportthread.h"

#include <atomic>
#include <condition_variable>
#include <deque>
#include <functional>
#include <memory>
#include <mutex>
#include <string>
#include <thread>

namespace NxControlPanel {

// What a channel's peer has not taken of its answers once the drain's time is over: sent in
// order by a thread of its own while the interpreter serves the other channels, and the
// channel's next message waits until it has gone (the channel's hold).
//
// One lock decides what the interpreter and the thread each see: the rest is idle exactly
// while nothing of it is queued or in flight. Only the interpreter makes it busy (keep), only
// the thread makes it idle, and while it is idle the interpreter sends the channel's answers
// itself and judges the peer; while it is busy, the thread does both.
class NxAnswerRest {
public:
    struct Part {
        std::string bytes;        // sent first
        int fileFd = -1;          // then this many bytes of this file (ours: closed once done)
        long long fileLength = 0; // zero bytes go in place of what the file no longer holds
    };
    // The most a rest holds, the part in flight counted: parts, descriptors of files, bytes in
    // memory. A part of bytes holds at most PART_BYTES.
    static constexpr int MOST_PARTS = 64;
    static constexpr int MOST_FILES = 16;
    static constexpr long long MOST_BYTES = 1024 * 1024;
    static constexpr long long PART_BYTES = 64 * 1024;

    // Sends every byte to fd unless the peer takes nothing for its allowance or the send
    // fails (false, errno set).
    using Send = std::function<bool(int fd, const char* data, size_t length, NxPeerTake& take,
                                    NxControlPanelClock& clock)>;
    // A part to client did not go (errno says why): the writer gives the client up. On the
    // rest's thread, no lock of the rest held.
    using Abandon = std::function<void(int fd, unsigned long client)>;

    NxAnswerRest(int channel, Send send, Abandon abandon);
    ~NxAnswerRest();
    NxAnswerRest(const NxAnswerRest&) = delete;
    NxAnswerRest& operator=(const NxAnswerRest&) = delete;

    // The thread runs and the channel's hold follows the rest; stop cuts what is left short
    // and ends the thread.
    void start();
    void stop();
    bool running();
    void setClock(std::shared_ptr<NxControlPanelClock> clock);

    bool idle();
    // The peer's judgement: the interpreter's while the rest is idle, the thread's otherwise.
    NxPeerTake& take() { return m_take; }

    enum Kept { KEPT, REFUSED, FULL };
    // Appends part for client, whose answers go to socketFd (the rest sends on a descriptor of
    // its own). When the rest holds its most, waits for room until the clock says until: FULL
    // when none came. REFUSED when the client's rest was cut or failed, or the rest does not
    // run. Part's file is the rest's in every case.
    Kept keep(int socketFd, unsigned long client, Part part, NxControlPanelClock::TimePoint until);
    // The session of client (and of every one before) ends: what its rest holds goes, a part
    // in flight fails, and nothing more of it is kept.
    void cut(unsigned long client);
    // Waits until the rest is idle or stop() says to give up (false).
    bool waitIdle(const std::function<bool()>& stop);
    // Called on the rest's thread each time it has found its queue empty and made the rest
    // idle, before it lets its descriptor go (tests hold it there).
    void setIdleSeam(std::function<void()> seam);

private:
    void run();
    bool sendPart(int fd, Part& part, NxControlPanelClock& clock);
    // Under m_mutex.
    bool busyLocked() const { return m_inFlight || !m_queue.empty(); }
    bool roomLocked(Part const& part) const;
    void clearQueueLocked();
    bool cutLocked(unsigned long client) const { return client < m_cutBefore; }

    const int m_channel;
    const Send m_send;
    const Abandon m_abandon;
    NxPeerTake m_take;

    std::mutex m_mutex;
    std::condition_variable m_cond;
    std::shared_ptr<NxControlPanelClock> m_clock;
    bool m_running = false;
    bool m_quit = false;
    std::deque<Part> m_queue;
    bool m_inFlight = false;
    // What the queue and the part in flight hold.
    int m_parts = 0;
    int m_files = 0;
    long long m_bytes = 0;
    // While busy: our descriptor of the client's socket, and the client.
    int m_fd = -1;
    unsigned long m_client = 0;
    // Clients below this one are answered no more.
    unsigned long m_cutBefore = 0;
    std::function<void()> m_idleSeam;
    // Read by the channels' reader when it looks for the next message (setChannelHold).
    std::atomic<bool> m_held{false};
    std::thread m_thread;
};

} // namespace NxControlPanel
