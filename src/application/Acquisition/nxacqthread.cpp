#include "Acquisition/nxacqthread.h"

#include "../FrameRaw/nxframetype.h"
#include "Acquisition/nxacq.h"
#include "Common/nxlog.h"
#include "SystemLog/nxsystemloglib.h"

#include <cerrno>
#include <cstring>
#include <unistd.h>

QSemaphore g_semSyncAcq(0);

namespace NxAcquisition {

namespace {

const auto acqThreadLogger = NX_LOGGER("NxAcqThread");
constexpr int ACQ_THREAD_LINUX_LEVEL = 15;
constexpr short ACQ_READABLE = POLLIN | POLLRDNORM;

quintptr acqLoopThreadId()
{
    return reinterpret_cast<quintptr>(QThread::currentThreadId());
}

} // namespace

NxAcqThread::NxAcqThread(NxAcq* acq, QObject* parent, PollFunction pollFunction)
    : Nx::NxThread(parent), m_acq(acq), m_poll(std::move(pollFunction))
{
    if (!m_poll)
        m_poll = [](pollfd* fds, nfds_t count, int timeout) { return ::poll(fds, count, timeout); };
    // Named before it starts, so that the system shows the name too.
    setObjectName(QStringLiteral("nxAcqThread"));
    start(QThread::InheritPriority);
}

NxAcqThread::~NxAcqThread() = default;

void NxAcqThread::logError(std::string const& line)
{
    NX_ERROR(acqThreadLogger, "{}", line);
    NxSystemLog::NxSystemLogLib(NxSystemLog::SYSTEM_LOG_ERROR, line);
}

void NxAcqThread::run()
{
    Nx::NxThread::setPriorityLinux(ACQ_THREAD_LINUX_LEVEL);
    pollfd fds[2] = {{m_acq->getfdDev(), ACQ_READABLE, 0}, {m_acq->getfdMq(), ACQ_READABLE, 0}};
    m_acq->run();
    g_semSyncAcq.release();

    for (;;) {
        fds[0].revents = fds[1].revents = 0;
        const int rc = m_poll(fds, 2, POLL_TIMEOUT_MS);
        if (rc < 0) {
            if (errno == EINTR)
                continue;
            // A descriptor that cannot be polled would make this loop spin.
            logError(fmt::format("func {},thread ID {} ERROR poll {}", Q_FUNC_INFO, acqLoopThreadId(),
                                 std::strerror(errno)));
            return;
        }
        // A closed write end shows as a hang-up, possibly without POLLIN.
        const bool message = (fds[1].revents & (ACQ_READABLE | POLLHUP)) != 0;
        if (fds[0].revents & ACQ_READABLE) {
            uint16_t type = 0;
            m_acq->get_frame_data(&type);
            debuglastFrameId = type;
            if (!message)
                continue;
        } else if (!message && rc > 0) {
            // An error on the device descriptor: polling again would only spin.
            logError(fmt::format("func {},thread ID {} ERROR poll device revents {}", Q_FUNC_INFO, acqLoopThreadId(),
                                 fds[0].revents));
            return;
        } else if (!message) {
            logError(
                fmt::format("func {},thread ID {} ERROR timeout poll no receive frame et dernière frame reçu est {}",
                            Q_FUNC_INFO, acqLoopThreadId(), debuglastFrameId));
            continue;
        }
        if (!readMessage(fds[1].fd))
            return;
    }
}

bool NxAcqThread::readMessage(int fd)
{
    unsigned char message[8];
    ssize_t n = 0;
    do {
        n = ::read(fd, message, sizeof message);
    } while (n < 0 && errno == EINTR);
    if (n == ssize_t(sizeof message)) {
        uint32_t quit = 0;
        uint16_t type = 0;
        std::memcpy(&quit, message, sizeof quit);
        std::memcpy(&type, message + 4, sizeof type);
        if (quit != 0)
            return false;
        m_acq->release_frame(type);
        return true;
    }
    if (n == 0) {
        // No writer left: nothing can be released any more, so stop as on a quit.
        NX_INFO(acqThreadLogger, "func {},thread ID {} release pipe closed", Q_FUNC_INFO, acqLoopThreadId());
        return false;
    }
    if (n < 0 && errno == EAGAIN)
        return true;
    logError(fmt::format("func {},thread ID {} ERROR read pipe", Q_FUNC_INFO, acqLoopThreadId()));
    return true;
}

} // namespace NxAcquisition
