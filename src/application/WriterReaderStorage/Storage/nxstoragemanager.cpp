#include "WriterReaderStorage/Storage/nxstoragemanager.h"

#include "Common/nxevent.h"
#include "Common/nxlocator.h"
#include "Common/nxlog.h"
#include "WriterReaderStorage/Storage/nxstorage.h"
#include "WriterReaderStorage/Storage/nxstoragemanagerthread.h"
#include "WriterReaderStorage/Storage/nxstoragethread.h"
#include "WriterReaderStorage/nxeventstorageenter.h"
#include "WriterReaderStorage/nxeventstoragefinished.h"

#include <QAbstractEventDispatcher>
#include <QCoreApplication>
#include <QPointer>

#include <deque>

namespace NxWriterReaderStorage {

namespace {
// Bits that keep a file's status alive: open for writing, reading, as a directory, or a
// removal running.
constexpr quint32 KEEP_MASK = OPEN_WRITE | OPEN_READ | OPEN_DIR | REMOVE | REMOVE_DIR;

bool carriesContainer(int code)
{
    return code == WRITE || code == READ || code == READ_DIR || code == WRITE_ROTATE || code == LSEEK;
}

// Requests of a withdrawn client that still run: they give up what the client held or
// finish what it asked of the medium. Opens, data transfers and seeks are for the client
// alone.
bool finishesWithoutClient(int code)
{
    return code == CLOSE_WRITE || code == CLOSE_READ || code == CLOSE_DIR || code == REMOVE || code == REMOVE_DIR;
}

// Operations a storage thread is handed at most at once: a long run of writes starts on
// the medium before the manager has taken all of it.
constexpr int HAND_OVER_BATCH = 64;

// Tells the manager thread that finished events wait in its inbox.
QEvent::Type finishedWakeType()
{
    static const auto type = QEvent::Type(QEvent::registerEventType());
    return type;
}
} // namespace

void NxStorageManager::NxStorageManagerStatus::forgetOpen()
{
    flags = 0;
    fdWrite = -1;
    fdRead = -1;
    dir = nullptr;
    writeFailed = false;
    temporary.clear();
}

bool NxStorageManager::NxStorageManagerStatus::unused() const
{
    return !(flags & KEEP_MASK) && inFlight == 0 && waiting.isEmpty();
}

// The completions on their way to one requester. The manager fills it; one posted call
// in the requester's thread empties it, delivering each as the event it has always been.
struct NxStorageManager::Mailbox {
    QMutex mutex;
    std::deque<Completion> items;
    bool posted = false;       // a delivery is on its way and has not started
    QPointer<QObject> target;  // null once the requester is gone
};

// The mailboxes of the application's thread that got completions in one pass of the
// manager, emptied in that order by one posted call (posted to the thread's event
// dispatcher, which outlives every requester there): a batch of files read together costs
// the reading screen one posted call, not one or two per file.
struct NxStorageManager::Delivery {
    QVector<std::shared_ptr<Mailbox>> boxes;
    int next = 0;        // the box being emptied; only the receiving thread moves it
    bool posted = false; // a continuation is on its way and has not started
    QObject* anchor = nullptr;
};

NxStorageManager::NxStorageManager() : m_logger(NX_LOGGER("NxStorageManager")) {}

NxStorageManager::~NxStorageManager()
{
    for (NxStorageThread* thread : qAsConst(m_threads))
        delete thread; // runs what it was handed, then ends
    QMutexLocker lock(&m_inboxMutex);
    qDeleteAll(m_inbox);
    m_inbox.clear();
    qDeleteAll(m_ownedQueues);
}

bool NxStorageManager::event(QEvent* event)
{
    const QEvent::Type type = event->type();
    if (type != Nx::NxEventStorageEnter::TYPE && type != finishedWakeType() && type != Nx::NxEventStorageFinished::TYPE)
        return QObject::event(event);
    QMutexLocker lock(&m_clientsMutex);
    handleLocked(event);
    handOver();
    postCompletions();
    return true;
}

void NxStorageManager::handOver()
{
    QVector<QPair<NxStorageThread*, QVector<NxStorage*>>> batches;
    batches.swap(m_handOver);
    for (auto const& batch : qAsConst(batches))
        batch.first->post(batch.second);
}

void NxStorageManager::handleLocked(QEvent* event)
{
    if (event->type() == Nx::NxEventStorageEnter::TYPE) {
        auto const* enter = static_cast<Nx::NxEventStorageEnter const*>(event);
        // The files announced together (a capture's) are written one after the other by
        // one thread: side by side they would wait on each other for their folder, and
        // each would cost the manager a thread to wake.
        m_enteringTogether = !enter->following().isEmpty();
        eventEnter(enter->ptMessages());
        for (Queue* queue : enter->following())
            eventEnter(queue);
        m_enteringTogether = false;
        m_together = nullptr;
    } else if (event->type() == finishedWakeType())
        takeFinished();
    else
        eventFinished(static_cast<Nx::NxEventStorageFinished*>(event));
}

void NxStorageManager::deliverFinished(QObject* manager, Nx::NxEventStorageFinished* event, int queuedBehind,
                                       bool followed)
{
    auto* self = qobject_cast<NxStorageManager*>(manager);
    if (!self) {
        QCoreApplication::postEvent(manager, event);
        return;
    }
    // One wake-up per batch: posting an event costs the poster a write to the manager
    // thread's wake-up descriptor, as much as a short data write. A thread with a long run
    // of writes still queued wakes the manager only every few completions; its client
    // keeps enough queued to write on meanwhile, and the last of the run always wakes.
    // The manager is woken every BATCH completions, or when the thread is about to run
    // dry, so that the client's next records reach it in time. Each wake-up of another
    // core's thread costs the storage thread an interprocessor signal.
    constexpr int LOW_WATER = 4;
    constexpr int BATCH = 16;
    bool wake = false;
    {
        QMutexLocker lock(&self->m_inboxMutex);
        self->m_inbox.append(event);
        if (!followed && !self->m_wakePosted && (queuedBehind < LOW_WATER || self->m_inbox.size() >= BATCH))
            wake = self->m_wakePosted = true;
    }
    if (wake)
        QCoreApplication::postEvent(self, new QEvent(finishedWakeType()));
}

void NxStorageManager::takeFinished()
{
    QVector<Nx::NxEventStorageFinished*> finished;
    {
        QMutexLocker lock(&m_inboxMutex);
        finished.swap(m_inbox);
        m_wakePosted = false;
    }
    for (Nx::NxEventStorageFinished* event : qAsConst(finished)) {
        eventFinished(event);
        delete event;
    }
}

void NxStorageManager::eventEnter(Queue* queue)
{
    if (!queue)
        return;
    // The announcement of a queue whose client went before the manager saw it.
    const auto stale = m_staleEnters.find(queue);
    if (stale != m_staleEnters.end()) {
        if (--*stale <= 0)
            m_staleEnters.erase(stale);
        return;
    }
    if (m_queues.contains(queue)) {
        // The requests a withdrawn client left, entered at its withdrawal.
        if (m_ownedQueues.contains(queue))
            processMessages(queue);
        return;
    }
    m_queues.insert(queue, NxQueueState());
    processMessages(queue);
}

NxStorageManager::NxStorageManagerStatus& NxStorageManager::fileEntry(QString const& name)
{
    auto it = m_status.find(name);
    if (it == m_status.end())
        it = m_status.insert(name, NxStorageManagerStatus());
    return *it;
}

void NxStorageManager::dropIfUnused(QString const& name)
{
    const auto it = m_status.find(name);
    if (it != m_status.end() && it->unused())
        m_status.erase(it);
}

void NxStorageManager::postCompletions()
{
    if (m_outbox.isEmpty())
        return;
    QVector<Completion> completions;
    completions.swap(m_outbox);
    QVector<std::shared_ptr<Mailbox>> toPost;
    for (Completion const& c : qAsConst(completions)) {
        QObject* requester = c.msg.requester;
        std::shared_ptr<Mailbox>& box = m_mailboxes[requester];
        // A box whose requester went (another object may have its address now) is dropped
        // with what it held: nothing reaches a requester that is gone.
        if (!box || box->target.isNull()) {
            box = std::make_shared<Mailbox>();
            box->target = requester;
        }
        QMutexLocker lock(&box->mutex);
        box->items.push_back(c);
        if (!box->posted) {
            box->posted = true;
            toPost.append(box);
        }
    }
    // Boxes of one thread go in one delivery, in the order of their first completion.
    QVector<std::shared_ptr<Delivery>> deliveries;
    for (std::shared_ptr<Mailbox> const& box : qAsConst(toPost)) {
        QObject* target = box->target.data();
        if (!target)
            continue;
        // Only in the application's own thread, whose event loop runs whatever is posted.
        // Elsewhere each box goes to its requester, as some threads flush their requesters'
        // events alone (the screenshot worker waits so for its writers).
        QObject* anchor = target;
        QThread* thread = target->thread();
        if (QCoreApplication::instance() && thread == QCoreApplication::instance()->thread()) {
            QObject* dispatcher = QAbstractEventDispatcher::instance(thread);
            if (dispatcher && dispatcher->thread() == thread)
                anchor = dispatcher;
        }
        std::shared_ptr<Delivery> into;
        if (anchor != target) {
            for (std::shared_ptr<Delivery> const& d : qAsConst(deliveries)) {
                if (d->anchor == anchor)
                    into = d;
            }
        }
        if (!into) {
            into = std::make_shared<Delivery>();
            into->anchor = anchor;
            deliveries.append(into);
        }
        into->boxes.append(box);
    }
    for (std::shared_ptr<Delivery> const& d : qAsConst(deliveries)) {
        d->posted = true;
        QMetaObject::invokeMethod(
            d->anchor, [d] { deliver(d); }, Qt::QueuedConnection);
    }
    if (m_mailboxes.size() > 64) {
        for (auto it = m_mailboxes.begin(); it != m_mailboxes.end();) {
            QMutexLocker lock(&(*it)->mutex);
            const bool idle = (*it)->target.isNull() || (!(*it)->posted && (*it)->items.empty());
            lock.unlock();
            if (idle)
                it = m_mailboxes.erase(it);
            else
                ++it;
        }
    }
}

void NxStorageManager::deliver(std::shared_ptr<Delivery> const& delivery)
{
    // One at a time, so that completions added meanwhile follow in order in this same call.
    // While some are left, one more delivery is posted: a requester that waits for them in
    // an event loop of its own, inside one of these completions, still gets them there.
    delivery->posted = false;
    while (delivery->next < delivery->boxes.size()) {
        Mailbox& box = *delivery->boxes.at(delivery->next);
        Completion c;
        bool more = false;
        QObject* target = nullptr;
        {
            QMutexLocker lock(&box.mutex);
            box.posted = false;
            target = box.target.data();
            if (box.items.empty() || !target) {
                box.items.clear();
                ++delivery->next;
                continue;
            }
            c = std::move(box.items.front());
            box.items.pop_front();
            more = !box.items.empty() || delivery->next + 1 < delivery->boxes.size();
        }
        if (more && !delivery->posted) {
            delivery->posted = true;
            QMetaObject::invokeMethod(
                delivery->anchor, [delivery] { deliver(delivery); }, Qt::QueuedConnection);
        }
        NxStorageMsg const& msg = c.msg;
        void* pointer = carriesContainer(msg.msgValue) ? static_cast<void*>(msg.container) : nullptr;
        // A failure tells in its second integer whether the medium had no room for it.
        Nx::NxEvent event(msg.fileName, Nx::MODE_STORAGE, c.success ? Nx::SUBMODE_STATUS : Nx::SUBMODE_ERROR,
                          msg.msgValue, !c.success && msg.noRoom ? 1 : 0, pointer, Nx::NxTimeSpec());
        QCoreApplication::sendEvent(target, &event);
    }
}

void NxStorageManager::retire(Queue* queue)
{
    m_queues.remove(queue);
    if (m_ownedQueues.remove(queue))
        delete queue;
    if (m_queues.isEmpty() && m_waitsPending > 0) {
        g_semSyncStorage.release(m_waitsPending);
        m_waitsPending = 0;
    }
}

void NxStorageManager::processMessages(Queue* queue)
{
    for (;;) {
        const auto state = m_queues.find(queue);
        if (state == m_queues.end())
            return;
        NxStorageMsg msg;
        if (!queue->head(msg)) {
            if (state->inFlight > 0)
                return;
            if (!queue->retireIfEmpty())
                continue; // a request arrived meanwhile
            retire(queue);
            return;
        }
        if (state->inFlight > 0) {
            // A write behind the queue's running writes to the same open file cannot be
            // refused and changes no state: it goes to the same storage thread, which runs
            // them in order. Anything else waits for the running requests to finish.
            if (!canFollow(*state, msg))
                return;
            queue->dequeue(msg);
            msg.fd = m_status[msg.fileName].fdWrite;
            if (state->run && state->runFile == msg.fileName) {
                // Its open may not be done yet: the write takes the descriptor from it.
                ++state->runPending;
                runMsg(queue, msg, false, state->run);
            } else {
                runMsg(queue, msg);
            }
            continue;
        }

        // A file is used by one client at a time; others wait their turn in arrival order.
        NxStorageManagerStatus& st = fileEntry(msg.fileName);
        const bool ahead = !st.waiting.isEmpty() && st.waiting.first() != queue;
        if (st.inFlight > 0 || ahead) {
            if (!st.waiting.contains(queue))
                st.waiting.append(queue);
            return;
        }
        st.waiting.removeAll(queue);

        queue->dequeue(msg);
        const quint32 flags = st.flags;
        bool run = false;
        bool releaseOpen = false;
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
            releaseOpen = true;
            break;
        case READ_DIR:
        case CLOSE_DIR:
            run = flags & OPEN_DIR;
            msg.dir = st.dir;
            break;
        case REMOVE_DIR:
            run = !(flags & REMOVE_DIR) || (flags & OPEN_DIR);
            releaseOpen = true;
            break;
        case CLOSE_WRITE:
            run = flags & OPEN_WRITE;
            msg.fd = st.fdWrite;
            msg.writeFailed = msg.writeFailed || st.writeFailed;
            msg.temporary = st.temporary;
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
        if (run && (msg.msgValue == OPEN_WRITE || msg.msgValue == OPEN_READ || msg.msgValue == OPEN_DIR)) {
            runOpen(queue, msg);
            return;
        }
        if (run) {
            runMsg(queue, msg, releaseOpen);
            if (msg.msgValue == WRITE)
                continue;
            return;
        }
        if (msg.requester) {
            if (msg.fileName == state->noRoomFile)
                msg.noRoom = true;
            m_outbox.append({msg, false});
        }
        dropIfUnused(msg.fileName);
    }
}

void NxStorageManager::runOpen(Queue* queue, NxStorageMsg& open)
{
    // A file's open, writes and close cost one hand-over instead of one each after the
    // open's completion. Nothing changes for the file: the storage thread runs them in
    // order, and should the open fail they are refused there without touching the medium,
    // as the manager would have refused them.
    auto run = std::make_shared<NxStorage::FileRun>();
    runMsg(queue, open, false, run);
    NxQueueState& state = m_queues[queue];
    if (state.noRoomFile == open.fileName)
        state.noRoomFile.clear();
    state.run = run;
    state.runFile = open.fileName;
    state.runPending = 0;
    state.openHeld = false;
    // What may follow each kind of open, and the close that ends the run.
    const NxStorageMsgValue transfer = open.msgValue == OPEN_WRITE  ? WRITE
                                       : open.msgValue == OPEN_READ ? READ
                                                                    : READ_DIR;
    const NxStorageMsgValue close = open.msgValue == OPEN_WRITE  ? CLOSE_WRITE
                                    : open.msgValue == OPEN_READ ? CLOSE_READ
                                                                 : CLOSE_DIR;
    NxStorageMsg next;
    while (queue->head(next) && next.fileName == open.fileName &&
           (next.msgValue == transfer || next.msgValue == close)) {
        // Clients waiting for the file take their turn after the open, as they always have.
        NxStorageManagerStatus& st = fileEntry(open.fileName);
        if (!st.waiting.isEmpty())
            break;
        queue->dequeue(next);
        if (next.msgValue == CLOSE_WRITE)
            next.writeFailed = next.writeFailed || st.writeFailed;
        ++state.runPending;
        runMsg(queue, next, false, run);
        if (next.msgValue == close)
            break;
    }
}

void NxStorageManager::runMsg(Queue* queue, NxStorageMsg& msg, bool releaseOpen,
                              std::shared_ptr<NxStorage::FileRun> run)
{
    NxStorageManagerStatus& st = fileEntry(msg.fileName);
    auto* storage = new NxStorage(msg, this, queue);
    if (run)
        storage->setRun(std::move(run));
    if (releaseOpen) {
        // A removed name is open no more: its descriptors are closed by the removal.
        storage->releaseFirst(st.fdWrite, st.fdRead, st.dir, st.temporary);
        st.forgetOpen();
    }
    st.flags |= quint32(msg.msgValue);
    st.running = true;
    ++st.inFlight;

    NxQueueState& state = m_queues[queue];
    ++state.inFlight;
    state.pipeFile = msg.msgValue == WRITE ? msg.fileName : QString();
    if (!state.thread) {
        if (m_together) {
            state.thread = m_together;
        } else if (!m_idle.isEmpty()) {
            state.thread = m_idle.takeLast();
        } else {
            state.thread = new NxStorageThread(NxStorageManagerThread::PRIORITY);
            state.thread->setObjectName(QStringLiteral("threadStorage"));
            state.thread->start(QThread::InheritPriority);
            m_threads.append(state.thread);
        }
        if (m_enteringTogether)
            m_together = state.thread;
        ++m_threadQueues[state.thread];
    }
    // Handed over when the event at hand is done (handOver), or now for a full batch.
    for (auto& batch : m_handOver) {
        if (batch.first != state.thread)
            continue;
        batch.second.append(storage);
        if (batch.second.size() >= HAND_OVER_BATCH) {
            state.thread->post(batch.second);
            batch.second.clear();
        }
        return;
    }
    m_handOver.append({state.thread, {storage}});
}

void NxStorageManager::eventFinished(Nx::NxEventStorageFinished* event)
{
    NxStorageMsg msg = event->Message();
    const bool ok = event->status() == 0;
    const bool refused = event->refused();
    Queue* queue = event->fifo();

    bool holdThis = false;    // a failed open waits for the refusals behind it
    bool releaseHeld = false; // this was the last of them: the open's failure follows
    NxStorageMsg heldOpen;
    const auto state = m_queues.find(queue);
    // Its requests still queued behind it are refused next, before its own failure is told.
    if (state != m_queues.end() && !ok && !refused && msg.noRoom &&
        (msg.msgValue == OPEN_WRITE || msg.msgValue == OPEN_READ || msg.msgValue == OPEN_DIR))
        state->noRoomFile = msg.fileName;
    if (state != m_queues.end() && state->run && state->runFile == msg.fileName) {
        if (msg.msgValue == OPEN_WRITE || msg.msgValue == OPEN_READ || msg.msgValue == OPEN_DIR) {
            holdThis = !ok && state->runPending > 0;
            if (holdThis) {
                state->openHeld = true;
                state->heldOpen = msg;
            }
        } else {
            // Refused behind an open the medium had no room for: the requester is told so, the
            // refusals coming before the open's own failure.
            if (refused && state->openHeld && state->heldOpen.noRoom)
                msg.noRoom = true;
            if (--state->runPending <= 0) {
                state->runPending = 0;
                if (state->openHeld) {
                    releaseHeld = true;
                    heldOpen = state->heldOpen;
                    state->openHeld = false;
                }
            }
        }
    }
    if (state != m_queues.end() && --state->inFlight <= 0) {
        state->inFlight = 0;
        state->pipeFile.clear();
        state->run.reset();
        state->runFile.clear();
        state->runPending = 0;
        if (state->thread && --m_threadQueues[state->thread] <= 0) {
            m_threadQueues.remove(state->thread);
            m_idle.append(state->thread);
        }
        state->thread = nullptr;
        m_queueIdle.wakeAll();
    }

    auto it = m_status.find(msg.fileName);
    if (refused) {
        // Never ran, as if the manager had refused it: only its own marks go.
        if (it != m_status.end()) {
            if (it->inFlight > 0)
                --it->inFlight;
            it->flags &= ~quint32(msg.msgValue);
            it->running = it->inFlight > 0;
            if (it->unused())
                m_status.erase(it);
        }
        if (msg.client && msg.requester)
            m_outbox.append({msg, false});
    } else if (it != m_status.end()) {
        NxStorageManagerStatus& st = *it;
        if (st.inFlight > 0)
            --st.inFlight;
        const quint32 code = quint32(msg.msgValue);
        bool closed = false;
        switch (msg.msgValue) {
        case OPEN_WRITE:
            if (ok) {
                st.fdWrite = msg.fd;
                st.temporary = msg.temporary;
            } else if (st.flags & OPEN_READ) {
                st.flags &= ~quint32(OPEN_WRITE);
                st.fdWrite = -1;
            } else {
                closed = true;
            }
            break;
        case OPEN_READ:
            if (ok) {
                st.fdRead = msg.fd;
            } else if (st.flags & OPEN_WRITE) {
                st.flags &= ~quint32(OPEN_READ);
                st.fdRead = -1;
            } else {
                closed = true;
            }
            break;
        case OPEN_DIR:
            if (ok)
                st.dir = msg.dir;
            else
                closed = true;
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
                st.writeFailed = false;
                st.temporary.clear();
            } else {
                closed = true;
            }
            break;
        case CLOSE_READ:
            if (ok && (st.flags & OPEN_WRITE)) {
                st.flags &= ~quint32(CLOSE_READ | OPEN_READ);
                st.fdRead = -1;
            } else {
                closed = true;
            }
            break;
        default: // removals (their descriptors closed before they ran), CLOSE_DIR, unknown
            closed = true;
            break;
        }
        if (closed)
            st.forgetOpen();
        st.running = st.inFlight > 0;
        if (st.unused())
            m_status.erase(it);
    }

    // The next request of the same client first, so that its refusals reach the requester
    // before this completion; then whoever waited for this file.
    if (queue)
        processMessages(queue);
    resumeWaiting(msg.fileName);
    if (!refused && !holdThis && msg.client && msg.requester)
        m_outbox.append({msg, ok});
    if (releaseHeld && heldOpen.client && heldOpen.requester)
        m_outbox.append({heldOpen, false});
}

void NxStorageManager::resumeWaiting(QString const& name)
{
    for (;;) {
        auto it = m_status.find(name);
        if (it == m_status.end() || it->waiting.isEmpty() || it->inFlight > 0)
            return;
        Queue* next = it->waiting.first();
        const int before = it->waiting.size();
        processMessages(next);
        // processMessages always takes the first waiter off once the file is free.
        it = m_status.find(name);
        if (it != m_status.end() && it->waiting.size() >= before && it->waiting.first() == next)
            return;
    }
}

bool NxStorageManager::canFollow(NxQueueState const& state, NxStorageMsg const& msg) const
{
    if (msg.msgValue != WRITE || state.pipeFile != msg.fileName)
        return false;
    const auto status = m_status.constFind(msg.fileName);
    // Clients waiting for this file go first.
    return status != m_status.constEnd() && (status->flags & OPEN_WRITE) && status->waiting.isEmpty();
}

void NxStorageManager::withdraw(Queue* queue)
{
    if (!queue)
        return;
    QMutexLocker lock(&m_clientsMutex);
    for (;;) {
        const auto state = m_queues.constFind(queue);
        if (state == m_queues.constEnd() || state->inFlight <= 0)
            break;
        // A manager that does not run (stopped, or this very thread) never answers.
        QThread* own = thread();
        if (!own || own == QThread::currentThread() || !own->isRunning())
            break;
        m_queueIdle.wait(&m_clientsMutex, 1000);
    }

    QVector<NxStorageMsg> kept;
    QSet<QString> lostWrites;
    NxStorageMsg msg;
    while (queue->dequeue(msg)) {
        if (msg.msgValue == WRITE || msg.msgValue == WRITE_ROTATE)
            lostWrites.insert(msg.fileName);
        if (!finishesWithoutClient(msg.msgValue))
            continue;
        msg.client = nullptr;
        msg.requester = nullptr;
        msg.container = nullptr;
        // A replaced file that misses a write keeps its previous document; another is
        // not cut to a length its missing writes would have reached.
        if (msg.msgValue == CLOSE_WRITE && lostWrites.contains(msg.fileName)) {
            msg.writeFailed = true;
            msg.size = 0;
        }
        kept.append(msg);
    }

    const auto state = m_queues.find(queue);
    if (state != m_queues.end()) {
        m_queues.erase(state); // its storage thread, if any, went back to the idle ones
    } else if (queue->isServed()) {
        ++m_staleEnters[queue];
    }
    QStringList freed;
    for (auto it = m_status.begin(); it != m_status.end();) {
        if (it->waiting.removeAll(queue) > 0)
            freed.append(it.key());
        if (it->unused())
            it = m_status.erase(it);
        else
            ++it;
    }
    if (!kept.isEmpty()) {
        auto* left = new Queue;
        left->setThreadSafe(true);
        for (NxStorageMsg const& m : qAsConst(kept))
            left->enqueueAnnounced(m);
        m_ownedQueues.insert(left);
        m_queues.insert(left, NxQueueState());
        QCoreApplication::postEvent(this, new Nx::NxEventStorageEnter(left));
    }
    if (m_queues.isEmpty() && m_waitsPending > 0) {
        g_semSyncStorage.release(m_waitsPending);
        m_waitsPending = 0;
    }
    // Clients that waited behind the withdrawn one for a file take their turn.
    if (!freed.isEmpty())
        QMetaObject::invokeMethod(
            this,
            [this, freed] {
                QMutexLocker resumeLock(&m_clientsMutex);
                for (QString const& name : freed)
                    resumeWaiting(name);
                handOver();
                postCompletions();
            },
            Qt::QueuedConnection);
}

void NxStorageManager::withdrawClient(Queue* queue)
{
    if (Nx::NxLocator<NxStorageManager>::isProvided())
        Nx::NxLocator<NxStorageManager>::get().withdraw(queue);
}

void NxStorageManager::askWaitEndStorage()
{
    QMutexLocker lock(&m_clientsMutex);
    if (m_queues.isEmpty())
        g_semSyncStorage.release();
    else
        ++m_waitsPending;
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
