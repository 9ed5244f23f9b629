#include "controlpanel/nxanswerrest.h"

#include "Common/nxlog.h"
#include "controlpanel/io.h"

#include <algorithm>
#include <cerrno>
#include <fcntl.h>
#include <sys/socket.h>
#include <unistd.h>

namespace NxControlPanel {

namespace {

const auto answerRestLogger = NX_LOGGER("NxAnswerRest");

constexpr long long FILE_PIECE = 15000;
// How often a wait for room looks at the clock.
constexpr auto ROOM_LOOK = std::chrono::milliseconds(20);

} // namespace

NxAnswerRest::NxAnswerRest(int channel, Send send, Abandon abandon)
    : m_channel(channel), m_send(std::move(send)), m_abandon(std::move(abandon)),
      m_clock(NxControlPanelClock::system())
{
}

NxAnswerRest::~NxAnswerRest()
{
    stop();
}

void NxAnswerRest::setClock(std::shared_ptr<NxControlPanelClock> clock)
{
    std::lock_guard<std::mutex> lock(m_mutex);
    m_clock = clock ? std::move(clock) : NxControlPanelClock::system();
}

void NxAnswerRest::start()
{
    {
        std::lock_guard<std::mutex> lock(m_mutex);
        if (m_running)
            return;
        m_running = true;
        m_quit = false;
    }
    setChannelHold(m_channel, &m_held);
    m_thread = std::thread([this] { run(); });
}

void NxAnswerRest::stop()
{
    {
        std::lock_guard<std::mutex> lock(m_mutex);
        if (!m_running)
            return;
        m_quit = true;
        clearQueueLocked();
        // A part in flight fails at once.
        if (m_fd >= 0)
            ::shutdown(m_fd, SHUT_RDWR);
        m_cond.notify_all();
    }
    if (m_thread.joinable())
        m_thread.join();
    releaseChannelHold(m_channel, &m_held);
    std::lock_guard<std::mutex> lock(m_mutex);
    m_running = false;
    m_held = false;
}

bool NxAnswerRest::running()
{
    std::lock_guard<std::mutex> lock(m_mutex);
    return m_running && !m_quit;
}

bool NxAnswerRest::idle()
{
    std::lock_guard<std::mutex> lock(m_mutex);
    return !busyLocked();
}

void NxAnswerRest::setIdleSeam(std::function<void()> seam)
{
    std::lock_guard<std::mutex> lock(m_mutex);
    m_idleSeam = std::move(seam);
}

bool NxAnswerRest::roomLocked(Part const& part) const
{
    // An idle rest takes any part: nothing else waits in it.
    if (!busyLocked())
        return true;
    return m_parts + 1 <= MOST_PARTS && m_files + (part.fileFd >= 0 ? 1 : 0) <= MOST_FILES &&
           m_bytes + static_cast<long long>(part.bytes.size()) <= MOST_BYTES;
}

void NxAnswerRest::clearQueueLocked()
{
    for (Part& part : m_queue) {
        if (part.fileFd >= 0) {
            ::close(part.fileFd);
            --m_files;
        }
        --m_parts;
        m_bytes -= static_cast<long long>(part.bytes.size());
    }
    m_queue.clear();
    m_cond.notify_all();
}

NxAnswerRest::Kept NxAnswerRest::keep(int socketFd, unsigned long client, Part part,
                                      NxControlPanelClock::TimePoint until)
{
    const auto refuse = [&part](Kept kept) {
        if (part.fileFd >= 0)
            ::close(part.fileFd);
        return kept;
    };
    std::unique_lock<std::mutex> lock(m_mutex);
    for (;;) {
        if (!m_running || m_quit || cutLocked(client))
            return refuse(REFUSED);
        if (busyLocked() && m_client != client) {
            // An earlier client's rest: its session is over, and nothing of it goes to this one.
            m_cutBefore = std::max(m_cutBefore, m_client + 1);
            clearQueueLocked();
            if (m_fd >= 0)
                ::shutdown(m_fd, SHUT_RDWR);
            m_cond.wait(lock);
            continue;
        }
        if (roomLocked(part))
            break;
        // The instrument powers off: its interpreter does not wait out the client.
        if (charactersClosed())
            return refuse(REFUSED);
        if (m_clock->now() >= until)
            return refuse(FULL);
        m_cond.wait_for(lock, ROOM_LOOK);
    }
    if (!busyLocked()) {
        // Whatever a rest held before is gone once it is idle; a new one starts from nothing.
        m_parts = 0;
        m_files = 0;
        m_bytes = 0;
        m_fd = fcntl(socketFd, F_DUPFD_CLOEXEC, 0);
        if (m_fd < 0)
            return refuse(REFUSED);
        m_client = client;
        m_held = true;
    }
    ++m_parts;
    if (part.fileFd >= 0)
        ++m_files;
    m_bytes += static_cast<long long>(part.bytes.size());
    m_queue.push_back(std::move(part));
    m_cond.notify_all();
    return KEPT;
}

void NxAnswerRest::cut(unsigned long client)
{
    std::lock_guard<std::mutex> lock(m_mutex);
    m_cutBefore = std::max(m_cutBefore, client + 1);
    if (!busyLocked() || m_client > client)
        return;
    clearQueueLocked();
    // Its sends fail, and the thread lets the rest go.
    if (m_fd >= 0)
        ::shutdown(m_fd, SHUT_RDWR);
}

bool NxAnswerRest::waitIdle(const std::function<bool()>& stop)
{
    std::unique_lock<std::mutex> lock(m_mutex);
    while (busyLocked()) {
        lock.unlock();
        const bool givenUp = stop && stop();
        lock.lock();
        if (givenUp)
            return false;
        m_cond.wait_for(lock, std::chrono::milliseconds(50));
    }
    return true;
}

bool NxAnswerRest::sendPart(int fd, Part& part, NxControlPanelClock& clock)
{
    if (!part.bytes.empty() && !m_send(fd, part.bytes.data(), part.bytes.size(), m_take, clock))
        return false;
    std::string chunk(static_cast<size_t>(std::min(part.fileLength, FILE_PIECE)), '\0');
    bool ended = false;
    while (part.fileLength > 0) {
        const size_t count = static_cast<size_t>(std::min(part.fileLength, FILE_PIECE));
        ssize_t n = ended ? -1 : ::read(part.fileFd, &chunk[0], count);
        if (n < 0 && errno == EINTR)
            continue;
        if (n <= 0) {
            // The file shrank: the block still holds what its header announced.
            if (!ended)
                NX_WARN(answerRestLogger, "answer's file ended {} bytes early: zero bytes sent instead",
                        part.fileLength);
            ended = true;
            std::fill(chunk.begin(), chunk.end(), '\0');
            n = static_cast<ssize_t>(count);
        }
        part.fileLength -= n;
        if (!m_send(fd, chunk.data(), static_cast<size_t>(n), m_take, clock))
            return false;
    }
    return true;
}

void NxAnswerRest::run()
{
    setTransportThreadName("scpiAnswerRest");
    std::unique_lock<std::mutex> lock(m_mutex);
    for (;;) {
        m_cond.wait(lock, [this] { return m_quit || !m_queue.empty(); });
        if (m_queue.empty())
            break;
        Part part = std::move(m_queue.front());
        m_queue.pop_front();
        m_inFlight = true;
        const int fd = m_fd;
        const unsigned long client = m_client;
        const std::shared_ptr<NxControlPanelClock> clock = m_clock;
        lock.unlock();
        const long long bytes = static_cast<long long>(part.bytes.size());
        const bool file = part.fileFd >= 0;
        bool sent = sendPart(fd, part, *clock);
        const int failure = errno;
        if (file)
            ::close(part.fileFd);
        lock.lock();
        if (!sent && !cutLocked(client)) {
            // Still in flight while the writer gives the client up: the interpreter queues
            // behind it meanwhile, and what it queued goes with the client.
            lock.unlock();
            errno = failure;
            m_abandon(fd, client);
            lock.lock();
        }
        m_inFlight = false;
        --m_parts;
        if (file)
            --m_files;
        m_bytes -= bytes;
        if (!sent) {
            m_cutBefore = std::max(m_cutBefore, client + 1);
            clearQueueLocked();
        }
        int done = -1;
        if (m_queue.empty()) {
            done = m_fd;
            m_fd = -1;
            m_held = false;
        }
        m_cond.notify_all();
        if (done >= 0) {
            const std::function<void()> seam = m_idleSeam;
            lock.unlock();
            // The channel's next message may begin.
            signalCharInFifo();
            if (seam)
                seam();
            ::close(done);
            lock.lock();
        }
    }
    if (m_fd >= 0)
        ::close(m_fd);
    m_fd = -1;
    m_held = false;
}

} // namespace NxControlPanel
