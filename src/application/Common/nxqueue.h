#pragma once

#include <QMutex>
#include <QMutexLocker>
#include <QQueue>

#include <log4cplus/logger.h>

namespace Nx {

// FIFO shared between a client thread and a worker thread. Every access holds the mutex;
// the thread-safe flag only records that the owner shares the queue between threads.
template <typename T> class NxQueue {
public:
    NxQueue() : m_logger(log4cplus::Logger::getInstance(LOG4CPLUS_TEXT("NxQueue"))) {}
    NxQueue(NxQueue const&) = delete;
    NxQueue& operator=(NxQueue const&) = delete;

    void setThreadSafe(bool on) { m_threadSafe = on; }
    bool isThreadSafe() const { return m_threadSafe; }

    void enqueue(T const& item)
    {
        QMutexLocker lock(&m_mutex);
        m_items.enqueue(item);
    }

    // Takes the oldest item; false when the queue is empty.
    bool dequeue(T& item)
    {
        QMutexLocker lock(&m_mutex);
        if (m_items.isEmpty())
            return false;
        item = m_items.dequeue();
        return true;
    }

    // For a queue served by a worker: appends and tells whether the worker must be told
    // (the queue was not being served). Pairs with retireIfEmpty(), under the same lock,
    // so an item is never left in a queue nobody serves.
    bool enqueueAnnounced(T const& item)
    {
        QMutexLocker lock(&m_mutex);
        m_items.enqueue(item);
        const bool tell = !m_served;
        m_served = true;
        return tell;
    }

    // enqueueAnnounced for several items, in their order: a worker finds all or none.
    template <typename Items> bool enqueueAllAnnounced(Items const& items)
    {
        QMutexLocker lock(&m_mutex);
        for (T const& item : items)
            m_items.enqueue(item);
        const bool tell = !m_served;
        m_served = true;
        return tell;
    }

    // The worker stops serving the queue if it is empty; false when an item is there.
    bool retireIfEmpty()
    {
        QMutexLocker lock(&m_mutex);
        if (!m_items.isEmpty())
            return false;
        m_served = false;
        return true;
    }

    // Whether a worker was told of the queue and has not retired it since.
    bool isServed() const
    {
        QMutexLocker lock(&m_mutex);
        return m_served;
    }

    // Copy of the oldest item, left in place; false when the queue is empty.
    bool head(T& item) const
    {
        QMutexLocker lock(&m_mutex);
        if (m_items.isEmpty())
            return false;
        item = m_items.head();
        return true;
    }

    bool isEmpty() const
    {
        QMutexLocker lock(&m_mutex);
        return m_items.isEmpty();
    }

    int size() const
    {
        QMutexLocker lock(&m_mutex);
        return m_items.size();
    }

    void clear()
    {
        QMutexLocker lock(&m_mutex);
        m_items.clear();
    }

private:
    mutable QMutex m_mutex;
    QQueue<T> m_items;
    bool m_threadSafe = false;
    bool m_served = false;
    log4cplus::Logger m_logger;
};

} // namespace Nx
