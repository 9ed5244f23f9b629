#pragma once

#include <QMutex>
#include <QMutexLocker>
#include <QQueue>

namespace Nx {

// FIFO shared between a client thread and a worker thread.
template <typename T>
class NxQueue {
public:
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
};

} // namespace Nx
