#include "controlpanel/nxtcpsendmessage.h"

#include "Common/nxlog.h"
#include "controlpanel/io.h"
#include "controlpanel/memdat.h"
#include "controlpanel/nxcptransportthread.h"
#include "nxhostpath.h"

#include <algorithm>
#include <atomic>
#include <cerrno>
#include <cstring>
#include <fcntl.h>
#include <linux/sockios.h>
#include <poll.h>
#include <string>
#include <sys/ioctl.h>
#include <sys/socket.h>
#include <sys/stat.h>
#include <unistd.h>

namespace NxControlPanel {

namespace {

const auto tcpSendLogger = NX_LOGGER("NxTcpSendMessage");

constexpr const char* STAGING_FILE = "/tmp/messagesFromScpi";
constexpr int SEND_CHUNK = 15000;
constexpr int TEXT_CHUNK = 1179;
constexpr auto DRAIN_POLL = std::chrono::microseconds(10);
// How often a send that waits for room looks at what the peer took.
constexpr int ROOM_POLL_MS = 20;

// Only a regular file, owned by us and linked once, is taken as the staging file: anything
// else at that path was not made by us.
bool isOurStagingFile(int fd, struct stat& st)
{
    static const uid_t ourUid = geteuid();
    if (fstat(fd, &st) != 0)
        return false;
    return S_ISREG(st.st_mode) && st.st_uid == ourUid && st.st_nlink == 1;
}

std::atomic<long long> s_stallBoundMs{NxTcpSendMessage::STALL_BOUND.count()};

// The staging file of every channel, made once and kept open between commands: making and
// removing a file costs more than the rest of a short command's round trip together. An answer
// is written from the start of the file and its length kept; at the end of the command the file
// is cut to that length when an earlier, longer answer left more. No answer (the file removed
// at the start of every command) is a length of -1.
struct NxStagingFile {
    std::mutex mutex;
    std::string path;          // where fd was opened
    int fd = -1;               // read and write
    long long size = 0;        // bytes in the file
    long long length = -1;     // bytes of the answer, -1 when none is staged
    unsigned long opening = 0; // one more each time fd is let go
    // errno of the first bytes of the answer that could not be staged, 0 while it is whole: a
    // part of an answer is never sent under the header of the whole.
    int failure = 0;
    int openFailure = 0; // errno of the last open that failed, 0 once one succeeds
};

NxStagingFile& stagingFile()
{
    static NxStagingFile* file = new NxStagingFile; // used up to the process's end
    return *file;
}

// Under the mutex.
void stagingForget(NxStagingFile& file)
{
    if (file.fd >= 0)
        ::close(file.fd);
    file.fd = -1;
    file.path.clear();
    file.size = 0;
    file.length = -1;
    ++file.opening;
}

// Under the mutex: what is put while no file could be made is lost, and so the answer whole.
void stagingLost(NxStagingFile& file)
{
    if (file.failure == 0)
        file.failure = file.openFailure != 0 ? file.openFailure : EBADF;
}

// Under the mutex: the file kept serves this path. It was judged ours when it was opened and is
// written only through its descriptor, so nothing put at the path since is ever written; it is
// not asked again at every command, where even asking costs the next write a journaled time.
bool stagingKeptFor(NxStagingFile const& file, std::string const& path)
{
    return file.fd >= 0 && file.path == path;
}

} // namespace

NxTcpSendMessage::NxTcpSendMessage(int channel)
    : m_fileFd(-1), m_responseSocketFd(-1), m_responseAllowed(true), m_clock(NxControlPanelClock::system()),
      m_channel(channel), m_rest(
          channel,
          [](int fd, const char* data, size_t length, NxPeerTake& take, NxControlPanelClock& clock) {
              return sendBounded(fd, data, length, take, clock);
          },
          [this](int fd, unsigned long client) { abandonAnswer(fd, client); })
{
}

NxTcpSendMessage::~NxTcpSendMessage()
{
    keepAnswerRests(false);
    closeScpiResponseFile();
}

NxTcpSendMessage* NxTcpSendMessage::GetInstance()
{
    static NxTcpSendMessage o_c_tcpSendMessage;
    return &o_c_tcpSendMessage;
}

std::string NxTcpSendMessage::stagingPath()
{
    return NxPlatform::hostPath(std::string(STAGING_FILE));
}

int NxTcpSendMessage::createScpiResponseFile(bool append)
{
    closeScpiResponseFile();
    const std::string path = stagingPath();
    NxStagingFile& file = stagingFile();
    std::lock_guard<std::mutex> lock(file.mutex);
    if (!append)
        file.failure = 0;
    if (!stagingKeptFor(file, path)) {
        stagingForget(file);
        // Not truncated at open: a link planted there must not empty someone else's file.
        const int fd = ::open(path.c_str(), O_RDWR | O_CREAT | O_NOFOLLOW | O_NONBLOCK | O_NOATIME | O_CLOEXEC, 0600);
        if (fd < 0) {
            file.openFailure = errno;
            NX_WARN(tcpSendLogger, "cannot open the answer file {}: {}", path, std::strerror(errno));
            return -1;
        }
        // O_NONBLOCK means nothing to a regular file: it stays set. What a file found there
        // holds is no answer of ours.
        struct stat st {};
        if (!isOurStagingFile(fd, st) || ((st.st_mode & 07777) != 0600 && fchmod(fd, 0600) != 0) ||
            (st.st_size != 0 && ftruncate(fd, 0) != 0)) {
            file.openFailure = EPERM;
            NX_WARN(tcpSendLogger, "refused the answer file {}: not a regular file of ours", path);
            ::close(fd);
            return -1;
        }
        file.fd = fd;
        file.path = path;
        file.openFailure = 0;
    }
    if (!append || file.length < 0)
        file.length = 0;
    m_fileFd = file.fd;
    m_fileOpening = file.opening;
    return file.fd;
}

void NxTcpSendMessage::closeScpiResponseFile()
{
    // No answer sent as it is made outlives the command that began it.
    endDirectAnswer();
    if (m_fileFd < 0)
        return;
    NxStagingFile& file = stagingFile();
    std::lock_guard<std::mutex> lock(file.mutex);
    // What a longer answer left after this one goes: the file holds the answer alone. An
    // answer that could not be staged whole gives its room back.
    const long long kept = file.failure != 0 ? 0 : file.length;
    if (m_fileOpening == file.opening && kept >= 0 && file.size > kept) {
        if (ftruncate(file.fd, kept) == 0)
            file.size = kept;
        else
            NX_WARN(tcpSendLogger, "answer file {} not cut: {}", file.path, std::strerror(errno));
    }
    m_fileFd = -1;
}

void NxTcpSendMessage::DeleteScpiResponseFile()
{
    const std::string path = stagingPath();
    NxStagingFile& file = stagingFile();
    std::lock_guard<std::mutex> lock(file.mutex);
    if (file.path == path)
        stagingForget(file);
    ::unlink(path.c_str());
}

void NxTcpSendMessage::dropStagedAnswer()
{
    NxStagingFile& file = stagingFile();
    std::lock_guard<std::mutex> lock(file.mutex);
    file.length = -1;
    file.failure = 0;
}

int NxTcpSendMessage::stagingError()
{
    NxStagingFile& file = stagingFile();
    std::lock_guard<std::mutex> lock(file.mutex);
    switch (file.failure) {
    case 0:
        return ERR_NONE;
    case ENOSPC:
    case EDQUOT:
    case EFBIG:
    case ENOMEM:
        return ERR_OUT_OF_MEMORY;
    default:
        return ERR_DEVICE_SPECIFIC;
    }
}

long long NxTcpSendMessage::stagedLength()
{
    const std::string path = stagingPath();
    NxStagingFile& file = stagingFile();
    std::lock_guard<std::mutex> lock(file.mutex);
    return stagingKeptFor(file, path) && file.failure == 0 ? file.length : -1;
}

long long NxTcpSendMessage::readStaged(long long offset, char* buffer, long long count)
{
    NxStagingFile& file = stagingFile();
    std::lock_guard<std::mutex> lock(file.mutex);
    if (file.fd < 0 || file.length < 0 || file.failure != 0 || offset < 0 || count < 0)
        return -1;
    // The answer ends at its length, whatever the file holds after it.
    count = std::min(count, file.length - std::min(offset, file.length));
    for (;;) {
        const ssize_t n = ::pread(file.fd, buffer, size_t(count), off_t(offset));
        if (n < 0 && errno == EINTR)
            continue;
        return n;
    }
}

bool NxTcpSendMessage::emptyStagedAnswer()
{
    if (m_fileFd < 0)
        return true;
    NxStagingFile& file = stagingFile();
    std::lock_guard<std::mutex> lock(file.mutex);
    if (m_fileOpening != file.opening)
        return true;
    file.length = 0;
    if (file.size == 0)
        return true;
    if (ftruncate(file.fd, 0) != 0) {
        NX_WARN(tcpSendLogger, "answer file {} not emptied: {}", file.path, std::strerror(errno));
        return false;
    }
    file.size = 0;
    return true;
}

// Under the staging file's mutex: appends to the answer.
bool NxTcpSendMessage::stageBytes(const char* data, size_t length)
{
    NxStagingFile& file = stagingFile();
    if (m_fileOpening != file.opening || file.fd < 0 || file.length < 0) {
        stagingLost(file);
        return false;
    }
    // Nothing after a lost part makes the answer whole again.
    if (file.failure != 0)
        return false;
    while (length > 0) {
        const ssize_t n = ::pwrite(file.fd, data, length, off_t(file.length));
        if (n < 0 && errno == EINTR)
            continue;
        if (n <= 0) {
            file.failure = n < 0 ? errno : ENOSPC;
            NX_WARN(tcpSendLogger, "answer not staged after {} bytes: {}", file.length, std::strerror(file.failure));
            return false;
        }
        data += n;
        length -= static_cast<size_t>(n);
        file.length += n;
        file.size = std::max(file.size, file.length);
    }
    return true;
}

int NxTcpSendMessage::putMessage(const void* data, int length)
{
    if (length < 0 || (data == nullptr && length > 0))
        return ERR_EXECUTION;
    if (m_fileFd < 0 && m_directFd < 0) {
        NxStagingFile& file = stagingFile();
        std::lock_guard<std::mutex> lock(file.mutex);
        stagingLost(file);
        return ERR_EXECUTION;
    }
    memsbr(1, SBR_MESSAGE_AVAILABLE, 1);
    bool written = false;
    if (m_directFd < 0) {
        std::lock_guard<std::mutex> lock(stagingFile().mutex);
        written = stageBytes(static_cast<const char*>(data), static_cast<size_t>(length));
    } else {
        {
            std::lock_guard<std::mutex> lock(m_socketMutex);
            written = m_responseAllowed && m_client == m_directClient && !m_directFailed;
        }
        const char* bytes = static_cast<const char*>(data);
        size_t left = static_cast<size_t>(length);
        if (written && m_keepRests) {
            // Once the drain's time is over, or behind a rest still going, the writer's thread
            // sends it.
            if (!restPending() && !sendUntil(m_directFd, bytes, left, m_rest.take(), *m_clock, m_directDeadline) &&
                errno != EINPROGRESS) {
                abandonAnswer(m_directFd, m_directClient);
                m_directFailed = true;
                written = false;
            } else {
                while (written && left > 0) {
                    const size_t take = std::min(left, static_cast<size_t>(NxAnswerRest::PART_BYTES));
                    NxAnswerRest::Part part;
                    part.bytes.assign(bytes, take);
                    bytes += take;
                    left -= take;
                    written = keepRest(m_directFd, m_directClient, std::move(part));
                }
                m_directFailed = !written;
            }
        } else if (written && !sendPiece(m_directFd, bytes, left)) {
            // After a failed piece the peer gets nothing more of this answer.
            abandonAnswer(m_directFd, m_directClient);
            m_directFailed = true;
            written = false;
        }
    }
    memsbr(1, static_cast<unsigned char>(~SBR_MESSAGE_AVAILABLE), 0);
    return written ? ERR_NONE : ERR_EXECUTION;
}

int NxTcpSendMessage::entete_INT(char kind, int length)
{
    if (kind != 3)
        return ERR_NONE;
    // The digit count is one digit: a block of a billion bytes or more has no header.
    if (length < 0 || length > 999999999)
        return ERR_EXECUTION;
    const std::string digits = std::to_string(length);
    const std::string header = "#" + std::to_string(digits.size()) + digits;
    return putMessage(header.data(), static_cast<int>(header.size()));
}

int NxTcpSendMessage::putParameterValue(char kind, const char* data, int length, const char* trailer)
{
    if (length < 0 || (data == nullptr && length > 0))
        return -1;
    if (kind == 3) {
        putMessage(data, length);
    } else if (kind >= 0 && kind <= 2) {
        static const char hexDigits[] = "0123456789ABCDEF";
        std::string text;
        for (int i = 0; i < length; ++i) {
            const auto byte = static_cast<unsigned char>(data[i]);
            if (kind == 0) {
                text += std::to_string(byte);
            } else if (kind == 1) {
                text += "#H";
                text += hexDigits[byte >> 4];
                text += hexDigits[byte & 15];
            } else {
                text += "#B";
                for (int bit = 7; bit >= 0; --bit)
                    text += ((byte >> bit) & 1) ? '1' : '0';
            }
            text += ',';
            if (text.size() > TEXT_CHUNK) {
                if (putMessage(text.data(), static_cast<int>(text.size())) != ERR_NONE)
                    return -1;
                text.clear();
            }
        }
        if (!text.empty() && putMessage(text.data(), static_cast<int>(text.size())) != ERR_NONE)
            return -1;
    }
    if (trailer != nullptr)
        putMessage(trailer, static_cast<int>(std::strlen(trailer)));
    return length;
}

void NxTcpSendMessage::setResponseSocket(int fd)
{
    std::lock_guard<std::mutex> lock(m_socketMutex);
    m_responseSocketFd = fd;
}

void NxTcpSendMessage::releaseResponseSocket(int fd)
{
    std::lock_guard<std::mutex> lock(m_socketMutex);
    if (m_responseSocketFd == fd)
        m_responseSocketFd = -1;
}

void NxTcpSendMessage::allowResponses()
{
    std::lock_guard<std::mutex> lock(m_socketMutex);
    m_responseAllowed = true;
    ++m_client;
}

bool NxTcpSendMessage::answersRefused()
{
    std::lock_guard<std::mutex> lock(m_socketMutex);
    return !m_responseAllowed;
}

void NxTcpSendMessage::refuseResponses(unsigned long client, bool givenUp)
{
    std::lock_guard<std::mutex> lock(m_socketMutex);
    if (client != m_client)
        return;
    m_responseAllowed = false;
    // Under the socket lock: the next client, accepted only after it, keeps its bytes.
    if (givenUp)
        dropChannelSession(m_channel);
}

void NxTcpSendMessage::abandonAnswer(int socketFd, unsigned long client)
{
    const bool stalled = errno == ETIMEDOUT;
    if (errno == ECANCELED) {
        NX_INFO(tcpSendLogger, "answer cut: the instrument powers off");
    } else if (stalled) {
        NX_WARN(tcpSendLogger, "{}", stallText(m_rest.take().allowance(stallBound())));
        // Its worker sees the connection end and ends the session; its lines queued meanwhile
        // are not run for a client already gone.
        ::shutdown(socketFd, SHUT_RDWR);
    } else {
        NX_WARN(tcpSendLogger, "answer abandoned: {}", std::strerror(errno));
    }
    refuseResponses(client, stalled);
}

void NxTcpSendMessage::setStallBound(std::chrono::milliseconds bound)
{
    s_stallBoundMs.store(bound.count() > 0 ? bound.count() : STALL_BOUND.count());
}

std::chrono::milliseconds NxTcpSendMessage::stallBound()
{
    return std::chrono::milliseconds(s_stallBoundMs.load());
}

std::string NxTcpSendMessage::stallText(std::chrono::milliseconds quiet)
{
    return fmt::format("{}{} ms: dropped", STALL_TEXT, quiet.count());
}

bool NxTcpSendMessage::sendBounded(int fd, const char* data, size_t length)
{
    NxPeerTake take;
    NxControlPanelClock& clock = *NxControlPanelClock::system();
    take.restart(fd, clock.now());
    return sendBounded(fd, data, length, take, clock);
}

bool NxTcpSendMessage::sendBounded(int fd, const char* data, size_t length, NxPeerTake& take,
                                   NxControlPanelClock& clock)
{
    return sendUntil(fd, data, length, take, clock, NxControlPanelClock::TimePoint::max());
}

bool NxTcpSendMessage::sendUntil(int fd, const char*& data, size_t& length, NxPeerTake& take,
                                 NxControlPanelClock& clock, NxControlPanelClock::TimePoint deadline)
{
    while (length > 0) {
        // The instrument powers off: no peer, however fast or slow it takes, holds its end.
        if (charactersClosed()) {
            errno = ECANCELED;
            return false;
        }
        const ssize_t n = ::send(fd, data, length, MSG_NOSIGNAL | MSG_DONTWAIT);
        if (n > 0) {
            data += n;
            length -= static_cast<size_t>(n);
            continue;
        }
        if (n < 0 && errno == EINTR)
            continue;
        if (n == 0 || (errno != EAGAIN && errno != EWOULDBLOCK))
            return false;
        if (clock.now() >= deadline) {
            errno = EINPROGRESS;
            return false;
        }
        // Full: wait for room, as long as the peer takes something within its allowance. Room
        // comes back in large steps only, so what the peer took is read meanwhile.
        pollfd p{fd, POLLOUT, 0};
        const int ready = ::poll(&p, 1, ROOM_POLL_MS);
        if (ready < 0 && errno == EINTR)
            continue;
        if (ready < 0)
            return false;
        if (ready == 0 && take.stalled(fd, clock.now(), stallBound())) {
            errno = ETIMEDOUT;
            return false;
        }
    }
    return true;
}

void NxTcpSendMessage::setClock(std::shared_ptr<NxControlPanelClock> clock)
{
    m_clock = clock ? std::move(clock) : NxControlPanelClock::system();
    m_rest.setClock(m_clock);
}

int NxTcpSendMessage::duplicateResponseSocket(unsigned long* client)
{
    std::lock_guard<std::mutex> lock(m_socketMutex);
    if (!m_responseAllowed || m_responseSocketFd < 0)
        return -1;
    if (client != nullptr)
        *client = m_client;
    return fcntl(m_responseSocketFd, F_DUPFD_CLOEXEC, 0);
}

void NxTcpSendMessage::followPeer(int socketFd, unsigned long client)
{
    if (m_peerFollowed && client == m_peerClient)
        return;
    m_peerFollowed = true;
    m_peerClient = client;
    m_rest.take().restart(socketFd, m_clock->now());
}

bool NxTcpSendMessage::sendStaged(int socketFd, long long size, unsigned long client,
                                  NxControlPanelClock::TimePoint deadline)
{
    followPeer(socketFd, client);
    long long done = 0;
    bool sent = true;
    // Nothing else writes the file while we send it.
    std::string chunk(static_cast<size_t>(std::min<long long>(size, SEND_CHUNK)), '\0');
    while (done < size) {
        const long long n = readStaged(done, &chunk[0], std::min<long long>(size - done, SEND_CHUNK));
        if (n <= 0)
            break;
        if (m_keepRests) {
            const char* data = chunk.data();
            size_t left = static_cast<size_t>(n);
            sent = sendUntil(socketFd, data, left, m_rest.take(), *m_clock, deadline);
            if (!sent && errno == EINPROGRESS) {
                // The drain's time is over: the rest goes with the writer's thread.
                return keepStagedRest(socketFd, client, done + n - static_cast<long long>(left), size);
            }
        } else {
            sent = sendPiece(socketFd, chunk.data(), static_cast<size_t>(n));
        }
        done += n;
        if (!sent) {
            // The rest of a broken answer would make no sense to the peer.
            abandonAnswer(socketFd, client);
            break;
        }
    }
    return sent;
}

NxControlPanelClock::TimePoint NxTcpSendMessage::answerDeadline() const
{
    return m_keepRests ? m_clock->now() + DRAIN_TIME : NxControlPanelClock::TimePoint::max();
}

bool NxTcpSendMessage::keepRest(int socketFd, unsigned long client, NxAnswerRest::Part part)
{
    {
        // Given up meanwhile, or gone since: nothing more is kept for it.
        std::lock_guard<std::mutex> socketLock(m_socketMutex);
        if (!m_keepRests || !m_responseAllowed || client != m_client) {
            if (part.fileFd >= 0)
                ::close(part.fileFd);
            return false;
        }
    }
    // The client's own message waits for room, the other channels with it, but for the drain's
    // time at most: one that asks for more than it takes is given up.
    const NxAnswerRest::Kept kept = m_rest.keep(socketFd, client, std::move(part), m_clock->now() + DRAIN_TIME);
    // Given up, or the instrument powers off meanwhile: the rest of its message is not run.
    if (kept == NxAnswerRest::FULL || (kept == NxAnswerRest::REFUSED && charactersClosed())) {
        if (kept == NxAnswerRest::FULL)
            NX_WARN(tcpSendLogger, "{} within {} ms: dropped", FULL_TEXT, DRAIN_TIME.count());
        ::shutdown(socketFd, SHUT_RDWR);
        m_rest.cut(client);
        refuseResponses(client, true);
    }
    return kept == NxAnswerRest::KEPT;
}

bool NxTcpSendMessage::keepStagedRest(int socketFd, unsigned long client, long long offset, long long size)
{
    const long long length = std::max<long long>(size - offset, 0);
    NxAnswerRest::Part part;
    if (length > NxAnswerRest::PART_BYTES) {
        // A file of no name beside the staging file, gone with its descriptor.
        const std::string path = stagingPath();
        const std::string folder = path.substr(0, path.find_last_of('/') + 1);
        part.fileFd = ::open(folder.empty() ? "." : folder.c_str(), O_TMPFILE | O_RDWR | O_CLOEXEC, 0600);
        std::string chunk(static_cast<size_t>(SEND_CHUNK), '\0');
        long long got = 0;
        while (part.fileFd >= 0 && got < length) {
            const long long n = readStaged(offset + got, &chunk[0], std::min<long long>(length - got, SEND_CHUNK));
            if (n <= 0)
                break;
            const char* data = chunk.data();
            long long left = n;
            while (left > 0) {
                const ssize_t w = ::write(part.fileFd, data, static_cast<size_t>(left));
                if (w < 0 && errno == EINTR)
                    continue;
                if (w <= 0)
                    break;
                data += w;
                left -= w;
            }
            if (left > 0) {
                ::close(part.fileFd);
                part.fileFd = -1;
                break;
            }
            got += n;
        }
        if (part.fileFd < 0) {
            // What the peer was sent of the answer is no answer: it is given up, and sees its
            // connection end rather than wait for the rest of a block.
            NX_WARN(tcpSendLogger, "answer's rest not kept ({}): remote client dropped", std::strerror(errno));
            ::shutdown(socketFd, SHUT_RDWR);
            refuseResponses(client, true);
            return false;
        }
        ::lseek(part.fileFd, 0, SEEK_SET);
        part.fileLength = got;
        return keepRest(socketFd, client, std::move(part));
    }
    part.bytes.resize(static_cast<size_t>(length));
    long long got = 0;
    while (got < length) {
        const long long n = readStaged(offset + got, &part.bytes[static_cast<size_t>(got)], length - got);
        if (n <= 0)
            break;
        got += n;
    }
    part.bytes.resize(static_cast<size_t>(got));
    return keepRest(socketFd, client, std::move(part));
}

void NxTcpSendMessage::keepAnswerRests(bool keep)
{
    m_keepRests = keep;
    if (keep)
        m_rest.start();
    else
        m_rest.stop();
}

void NxTcpSendMessage::cutAnswerRests()
{
    unsigned long client = 0;
    {
        std::lock_guard<std::mutex> lock(m_socketMutex);
        client = m_client;
    }
    m_rest.cut(client);
}

void NxTcpSendMessage::setRestIdleSeam(std::function<void()> seam)
{
    m_rest.setIdleSeam(std::move(seam));
}

bool NxTcpSendMessage::waitAnswerRests(const std::function<bool()>& stop)
{
    return m_rest.waitIdle(stop);
}

bool NxTcpSendMessage::putFileRest(int fd, long long length)
{
    if (m_directFd < 0 || !m_keepRests || !restPending() || m_directFailed)
        return false;
    NxAnswerRest::Part part;
    part.fileFd = fcntl(fd, F_DUPFD_CLOEXEC, 0);
    part.fileLength = length;
    if (part.fileFd < 0)
        return false;
    if (!keepRest(m_directFd, m_directClient, std::move(part)))
        m_directFailed = true;
    return true;
}

int NxTcpSendMessage::sendMessageToClient()
{
    unsigned long client = 0;
    const int socketFd = duplicateResponseSocket(&client);
    if (socketFd < 0)
        return 0;
    const long long size = stagedLength();
    if (size < 0) {
        ::close(socketFd);
        return 0;
    }
    // The channel's answers keep their order: one that follows a rest still going goes after it.
    if (m_keepRests && restPending()) {
        const bool kept = keepStagedRest(socketFd, client, 0, size);
        ::close(socketFd);
        return kept ? 10 : 0;
    }
    const auto deadline = answerDeadline();
    const bool sent = sendStaged(socketFd, size, client, deadline);
    int result = 0;
    if (sent && m_keepRests && restPending()) {
        ::close(socketFd);
        return 10;
    }
    if (sent) {
        result = 10;
        const auto end = std::min(deadline, m_clock->now() + DRAIN_TIME);
        for (;;) {
            const unsigned long arrivals = charArrivals();
            // What the peer has not taken into its window yet: bytes it has taken but not yet
            // acknowledged are not waited for (it may delay its acknowledgement some 40 ms
            // when it has nothing to send), while a peer that stops reading leaves them here.
            // A socket of no send queue of its own (a local one) counts what the peer has not read.
            int unsent = 0;
            if ((ioctl(socketFd, SIOCOUTQNSD, &unsent) != 0 && ioctl(socketFd, SIOCOUTQ, &unsent) != 0) ||
                unsent == 0) {
                result = 1;
                break;
            }
            // A peer that has gone (it reset the connection) takes nothing more: what stays
            // counted as unsent would hold every other channel for the whole stall bound.
            if (transportPeerGone(socketFd) || charactersClosed()) {
                result = 0;
                break;
            }
            // One whose window stayed shut for its allowance, over this answer and those
            // before, has stopped reading: waiting on it answer after answer would hold every
            // other channel. A slow reader holds the next command for the drain's time at most.
            const auto now = m_clock->now();
            if (m_rest.take().stalled(socketFd, now, stallBound())) {
                errno = ETIMEDOUT;
                abandonAnswer(socketFd, client);
                break;
            }
            if (now >= end)
                break;
            waitCharArrival(*m_clock, arrivals, DRAIN_POLL);
        }
    }
    ::close(socketFd);
    return result;
}

bool NxTcpSendMessage::beginDirectAnswer(long long)
{
    if (m_directFd >= 0)
        return true;
    unsigned long client = 0;
    const int socketFd = duplicateResponseSocket(&client);
    if (socketFd < 0)
        return false;
    // The answer keeps its order: what the command staged before goes out before the rest.
    const long long size = stagedLength();
    m_directDeadline = answerDeadline();
    bool sent = true;
    if (m_keepRests && restPending()) {
        sent = size <= 0 || keepStagedRest(socketFd, client, 0, size);
    } else {
        followPeer(socketFd, client);
        sent = size <= 0 || sendStaged(socketFd, size, client, m_directDeadline);
    }
    if (!emptyStagedAnswer())
        refuseResponses(client);
    m_directFd = socketFd;
    m_directClient = client;
    m_directFailed = !sent;
    return true;
}

void NxTcpSendMessage::endDirectAnswer()
{
    if (m_directFd >= 0)
        ::close(m_directFd);
    m_directFd = -1;
}

} // namespace NxControlPanel
