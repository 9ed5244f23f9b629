#include "nxstoragemanager.h"

#include "nxevent.h"
#include "nxeventstorageenter.h"
#include "nxeventstoragefinished.h"
#include "nxlocator.h"
#include "nxlog.h"
#include "nxstorage.h"
#include "nxstoragemanagerthread.h"
#include "nxstoragethread.h"

#include <QCoreApplication>

namespace NxWriterReaderStorage {

namespace {
// Bits that keep a file's status alive: open for writing, reading, as a directory, or a
// removal running.
constexpr quint32 KEEP_MASK = OPEN_WRITE | OPEN_READ | OPEN_DIR | REMOVE | REMOVE_DIR;

bool carriesContainer(int code)
{
    return code == WRITE || code == READ || code == READ_DIR || code == WRITE_ROTATE || code == LSEEK;
}
} // namespace

NxStorageManager::NxStorageManager() : m_logger(NX_LOGGER("NxStorageManager")) {}

NxStorageManager::~NxStorageManager()
{
    for (NxStorageThread* thread : qAsConst(m_threads))
        delete thread; // runs what it was handed, then ends
}

bool NxStorageManager::event(QEvent* event)
{
    if (event->type() == Nx::NxEventStorageEnter::TYPE) {
        eventEnter(static_cast<Nx::NxEventStorageEnter const*>(event));
        return true;
    }
    if (event->type() == Nx::NxEventStorageFinished::TYPE) {
        eventFinished(static_cast<Nx::NxEventStorageFinished*>(event));
        return true;
    }
    return QObject::event(event);
}

void NxStorageManager::eventEnter(Nx::NxEventStorageEnter const* event)
{
    Queue* queue = event->ptMessages();
    if (!queue || m_active.contains(queue))
        return;
    m_active.append(queue);
    processMessages(queue);
}

void NxStorageManager::addFileEntry(QString const& name)
{
    m_status.insert(name, NxStorageManagerStatus());
}

void NxStorageManager::postCompletion(NxStorageMsg const& msg, bool success)
{
    if (!msg.requester)
        return;
    const QString name = msg.reportName.isEmpty() ? msg.fileName : msg.reportName;
    void* pointer = carriesContainer(msg.msgValue) ? static_cast<void*>(msg.container) : nullptr;
    QCoreApplication::postEvent(msg.requester, new Nx::NxEvent(name, Nx::MODE_STORAGE,
                                                               success ? Nx::SUBMODE_STATUS : Nx::SUBMODE_ERROR,
                                                               msg.msgValue, 0, pointer, Nx::NxTimeSpec()));
}

void NxStorageManager::processMessages(Queue* queue)
{
    for (;;) {
        NxStorageMsg msg;
        const bool inFlight = m_inFlight.value(queue) > 0;
        if (!queue->head(msg)) {
            if (inFlight)
                return;
            if (!queue->retireIfEmpty())
                continue; // a request arrived meanwhile
            m_active.removeAll(queue);
            if (m_waitEnd && m_active.isEmpty())
                g_semSyncStorage.release();
            return;
        }
        if (inFlight) {
            // A write behind the queue's running writes to the same open file cannot be
            // refused and changes no state: it goes to the same storage thread, which runs
            // them in order. Anything else waits for the running requests to finish.
            if (!canFollow(queue, msg))
                return;
            queue->dequeue(msg);
            msg.fd = m_status[msg.fileName].fdWrite;
            runMsg(queue, msg);
            continue;
        }

        // A file is used by one client at a time; others wait their turn in arrival order.
        const bool busy = m_fileInFlight.value(msg.fileName) > 0;
        auto waiting = m_waiting.find(msg.fileName);
        const bool ahead = waiting != m_waiting.end() && !waiting->isEmpty() && waiting->first() != queue;
        if (busy || ahead) {
            if (waiting == m_waiting.end())
                waiting = m_waiting.insert(msg.fileName, QList<Queue*>());
            if (!waiting->contains(queue))
                waiting->append(queue);
            return;
        }
        if (waiting != m_waiting.end()) {
            waiting->removeAll(queue);
            if (waiting->isEmpty())
                m_waiting.erase(waiting);
        }

        queue->dequeue(msg);
        if (!m_status.contains(msg.fileName))
            addFileEntry(msg.fileName);
        NxStorageManagerStatus& st = m_status[msg.fileName];
        const quint32 flags = st.flags;
        bool run = false;
        switch (msg.msgValue) {
        case OPEN_WRITE:
        case OPEN_READ:
        case OPEN_DIR:
            run = !(flags & quint32(msg.msgValue));
            break;
        case WRITE:
        case WRITE_ROTATE:
            run = flags & OPEN_WRITE;
            msg.fd = st.fdWrite;
            break;
        case READ:
            run = flags & OPEN_READ;
            msg.fd = st.fdRead;
            break;
        case REMOVE:
            run = !(flags & REMOVE) || (flags & 3) != OPEN_READ;
            break;
        case READ_DIR:
        case CLOSE_DIR:
            run = flags & OPEN_DIR;
            msg.dir = st.dir;
            break;
        case REMOVE_DIR:
            run = !(flags & REMOVE_DIR) || (flags & OPEN_DIR);
            break;
        case CLOSE_WRITE:
            run = flags & OPEN_WRITE;
            msg.fd = st.fdWrite;
            msg.writeFailed = st.writeFailed;
            break;
        case CLOSE_READ:
            run = flags & OPEN_READ;
            msg.fd = st.fdRead;
            break;
        case LSEEK:
            run = flags & (OPEN_READ | OPEN_WRITE);
            msg.fd = (flags & OPEN_READ) ? st.fdRead : st.fdWrite;
            break;
        default:
            break;
        }
        if (run) {
            runMsg(queue, msg);
            if (msg.msgValue == WRITE)
                continue;
            return;
        }
        postCompletion(msg, false);
        if (!(m_status[msg.fileName].flags & KEEP_MASK))
            m_status.remove(msg.fileName);
    }
}

void NxStorageManager::runMsg(Queue* queue, NxStorageMsg& msg)
{
    NxStorageManagerStatus& st = m_status[msg.fileName];
    st.flags |= quint32(msg.msgValue);
    st.running = true;
    ++m_fileInFlight[msg.fileName];
    ++m_inFlight[queue];
    if (msg.msgValue == WRITE)
        m_pipeFile.insert(queue, msg.fileName);
    else
        m_pipeFile.remove(queue);

    NxStorageThread* thread = m_runningOn.value(queue);
    if (thread) {
        // Behind the queue's running writes.
    } else if (!m_idle.isEmpty()) {
        thread = m_idle.takeLast();
    } else {
        thread = new NxStorageThread(NxStorageManagerThread::PRIORITY);
        thread->setObjectName(QStringLiteral("threadStorage"));
        thread->start(QThread::InheritPriority);
        m_threads.append(thread);
    }
    m_runningOn.insert(queue, thread);
    thread->post(new NxStorage(msg, this, queue));
}

void NxStorageManager::eventFinished(Nx::NxEventStorageFinished* event)
{
    const NxStorageMsg msg = event->Message();
    const bool ok = event->status() == 0;
    Queue* queue = event->fifo();

    bool fileBusy = false;
    auto files = m_fileInFlight.find(msg.fileName);
    if (files != m_fileInFlight.end() && --*files > 0)
        fileBusy = true;
    else if (files != m_fileInFlight.end())
        m_fileInFlight.erase(files);
    auto count = m_inFlight.find(queue);
    if (count != m_inFlight.end() && --*count <= 0) {
        m_inFlight.erase(count);
        m_pipeFile.remove(queue);
        if (NxStorageThread* thread = m_runningOn.take(queue))
            m_idle.append(thread);
    }

    auto it = m_status.find(msg.fileName);
    if (it != m_status.end()) {
        NxStorageManagerStatus& st = *it;
        const quint32 code = quint32(msg.msgValue);
        bool remove = false;
        switch (msg.msgValue) {
        case OPEN_WRITE:
            if (ok) {
                st.fdWrite = msg.fd;
            } else if (st.flags & OPEN_READ) {
                st.flags &= ~quint32(OPEN_WRITE);
                st.fdWrite = -1;
            } else {
                remove = true;
            }
            break;
        case OPEN_READ:
            if (ok) {
                st.fdRead = msg.fd;
            } else if (st.flags & OPEN_WRITE) {
                st.flags &= ~quint32(OPEN_READ);
                st.fdRead = -1;
            } else {
                remove = true;
            }
            break;
        case OPEN_DIR:
            if (ok)
                st.dir = msg.dir;
            else
                remove = true;
            break;
        case WRITE:
            st.flags &= ~code;
            st.writeFailed = st.writeFailed || !ok;
            break;
        case READ:
        case READ_DIR:
        case LSEEK:
            st.flags &= ~code;
            break;
        case WRITE_ROTATE:
            st.flags &= ~code;
            st.fdWrite = msg.fd;
            st.writeFailed = st.writeFailed || !ok;
            break;
        case CLOSE_WRITE:
            if (ok && (st.flags & OPEN_READ)) {
                st.flags &= ~quint32(CLOSE_WRITE | OPEN_WRITE);
                st.fdWrite = -1;
            } else {
                remove = true;
            }
            break;
        case CLOSE_READ:
            if (ok && (st.flags & OPEN_WRITE)) {
                st.flags &= ~quint32(CLOSE_READ | OPEN_READ);
                st.fdRead = -1;
            } else {
                remove = true;
            }
            break;
        case REMOVE:
        case REMOVE_DIR:
            // A name still open keeps its descriptors, so that its close still runs and
            // nothing leaks; the removal's own bit goes.
            st.flags &= ~code;
            remove = !(st.flags & (OPEN_WRITE | OPEN_READ | OPEN_DIR));
            break;
        default:
            remove = true;
            break;
        }
        if (remove)
            m_status.erase(it);
        else
            st.running = fileBusy;
    }

    // The next request of the same client first, so that its refusals reach the requester
    // before this completion; then whoever waited for this file.
    if (queue)
        processMessages(queue);
    resumeWaiting(msg.fileName);
    if (msg.client)
        postCompletion(msg, ok);
}

void NxStorageManager::resumeWaiting(QString const& name)
{
    for (;;) {
        auto waiting = m_waiting.find(name);
        if (waiting == m_waiting.end() || waiting->isEmpty())
            return;
        if (m_fileInFlight.value(name) > 0)
            return;
        Queue* next = waiting->first();
        const int before = waiting->size();
        processMessages(next);
        // processMessages always takes the first waiter off once the file is free.
        waiting = m_waiting.find(name);
        if (waiting != m_waiting.end() && waiting->size() >= before && waiting->first() == next)
            return;
    }
}

bool NxStorageManager::canFollow(Queue* queue, NxStorageMsg const& msg) const
{
    if (msg.msgValue != WRITE || m_pipeFile.value(queue) != msg.fileName)
        return false;
    const auto status = m_status.constFind(msg.fileName);
    if (status == m_status.constEnd() || !(status->flags & OPEN_WRITE))
        return false;
    // Clients waiting for this file go first.
    const auto waiting = m_waiting.constFind(msg.fileName);
    return waiting == m_waiting.constEnd() || waiting->isEmpty();
}

void NxStorageManager::askWaitEndStorage()
{
    m_waitEnd = true;
    if (m_active.isEmpty())
        g_semSyncStorage.release();
}

NxStorageManagerThread* NxStorageManager::start()
{
    Nx::NxLocator<NxStorageManager>::provide(std::make_unique<NxStorageManager>());
    auto* thread = new NxStorageManagerThread(nullptr);
    thread->setObjectName(QStringLiteral("nxStorageManagerThread"));
    Nx::NxLocator<NxStorageManager>::get().moveToThread(thread);
    g_semSyncStorage.acquire();
    return thread;
}

void NxStorageManager::stop(NxStorageManagerThread* thread)
{
    if (!thread)
        return;
    QMetaObject::invokeMethod(&Nx::NxLocator<NxStorageManager>::get(), "askWaitEndStorage", Qt::QueuedConnection);
    g_semSyncStorage.acquire();
    thread->quit();
    thread->wait();
    delete thread;
}

} // namespace NxWriterReaderStorage
