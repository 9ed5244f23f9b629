#include "nxacqmeasure.h"

#include "nxconnectfinished.h"
#include "nxframe.h"
#include "nxlog.h"
#include "nxsystemloglib.h"

#include <QThread>

#include <algorithm>
#include <cerrno>
#include <cstring>
#include <unistd.h>

namespace NxAcquisition {

namespace {

const auto acqMeasureLogger = NX_LOGGER("NxAcqMeasure");

quintptr measureThreadId()
{
    return reinterpret_cast<quintptr>(QThread::currentThreadId());
}

} // namespace

NxAcqMeasure::NxAcqMeasure(int fd, NxContainer::NxLiveDisplayWrite* screen, NxContainer::NxLiveDisplayWrite* signal,
                           NxCtx::NxContextMgr* manager, QObject* parent)
    : QObject(parent), m_fd(fd), m_screen(screen), m_signal(signal), m_manager(manager)
{
    // No processor is linked yet: every buffer goes back right after its push.
    logLine(NxSystemLog::SYSTEM_LOG_DEBUG, fmt::format("func {},thread ID {}", Q_FUNC_INFO, measureThreadId()));
}

NxAcqMeasure::~NxAcqMeasure()
{
    unlinkAll();
    for (const NxCountFrame& record : m_inUse)
        if (!writeMessage(0, record.frameType()))
            logLine(NxSystemLog::SYSTEM_LOG_ERROR, "Error write msg Frame");
    if (m_fd >= 0 && !writeMessage(1, 0))
        logLine(NxSystemLog::SYSTEM_LOG_ERROR,
                fmt::format("func {},thread ID {}  Error write msg Frame", Q_FUNC_INFO, measureThreadId()));
}

void NxAcqMeasure::logLine(int level, std::string const& line)
{
    if (level == NxSystemLog::SYSTEM_LOG_ERROR)
        NX_ERROR(acqMeasureLogger, "{}", line);
    else if (level == NxSystemLog::SYSTEM_LOG_WARN)
        NX_WARN(acqMeasureLogger, "{}", line);
    else
        NX_DEBUG(acqMeasureLogger, "{}", line);
    NxSystemLog::NxSystemLogLib(NxSystemLog::NxSystemLogType(level), line);
}

bool NxAcqMeasure::writeMessage(uint32_t quit, uint16_t type)
{
    if (m_fd < 0)
        return true;
    unsigned char message[8] = {};
    std::memcpy(message, &quit, sizeof quit);
    std::memcpy(message + 4, &type, sizeof type);
    ssize_t n = 0;
    do {
        n = ::write(m_fd, message, sizeof message);
    } while (n < 0 && errno == EINTR);
    return n == ssize_t(sizeof message);
}

void NxAcqMeasure::receiveFrame(void* pt, int type)
{
    NxFrame frame(NxFrameRaw::NxFrameType(type), pt, &NxFrame::nofree);
    useFrame(frame);
    push(frame);
    unuseFrame(frame);
}

void NxAcqMeasure::useFrame(NxFrame& frame)
{
    const NxCountFrame record(frame.data(), frame.frameType());
    const int i = m_inUse.indexOf(record);
    if (i < 0) {
        m_inUse.append(record);
        m_inUse.last().incCount();
    } else {
        m_inUse[i].incCount();
    }
}

void NxAcqMeasure::unuseFrame(NxFrame& frame)
{
    if (m_inUse.isEmpty()) {
        logLine(NxSystemLog::SYSTEM_LOG_WARN,
                fmt::format("^^^^^^func {},thread ID {} warning the list is empty", Q_FUNC_INFO, measureThreadId()));
        return;
    }
    const int i = m_inUse.indexOf(NxCountFrame(frame.data(), frame.frameType()));
    if (i < 0) {
        logLine(NxSystemLog::SYSTEM_LOG_WARN,
                fmt::format("func {},thread ID {} warning the list is empty  buffer {} and frame type {}", Q_FUNC_INFO,
                            measureThreadId(), frame.data(), NxFrameRaw::frameTypeName(frame.frameType())));
        return;
    }
    m_inUse[i].decCount();
    if (m_inUse[i].getCount() == 0)
        releaseDone(frame.frameType());
}

// The SoC frees the oldest handed-out buffer of a type: a buffer done before an older one
// of its type waits for it, so that no buffer still in use is refilled.
void NxAcqMeasure::releaseDone(NxFrameRaw::NxFrameType type)
{
    for (int i = 0; i < m_inUse.size();) {
        if (m_inUse[i].frameType() != type) {
            ++i;
            continue;
        }
        if (m_inUse[i].getCount() != 0)
            return;
        if (!writeMessage(0, type))
            logLine(NxSystemLog::SYSTEM_LOG_ERROR, "Error write msg Frame");
        m_inUse.removeAt(i);
    }
}

void NxAcqMeasure::quitAcqMeasure(QThread* thread, NxControler::NxShutdownType type)
{
    Q_UNUSED(type) // the recordings that a manual shutdown stops come with the graph
    m_thread = thread;
    if (thread)
        connect(thread, &QThread::finished, this, &QObject::deleteLater);
    // Without a worker to wait for, nothing else would end the thread.
    if (m_childWorkers.empty()) {
        if (thread)
            thread->quit();
        return;
    }
    const std::vector<NxConnectFinished*> workers = m_childWorkers;
    for (NxConnectFinished* worker : workers)
        worker->connectFinished();
}

void NxAcqMeasure::destroyedChild(QObject* object)
{
    m_childWorkers.erase(std::remove(m_childWorkers.begin(), m_childWorkers.end(), object), m_childWorkers.end());
    if (m_childWorkers.empty() && m_thread)
        m_thread->quit();
}

} // namespace NxAcquisition
