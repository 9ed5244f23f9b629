#pragma once

#include <QMutex>

#include <utility>

namespace Nx {

// One process-wide value that the application installs at start-up and any thread
// reads (a copy, so a caller never holds the lock while using it).
template <typename T> class NxInstalled {
public:
    static void install(T value)
    {
        QMutexLocker lock(&mutex());
        slot() = std::move(value);
    }
    static T installed()
    {
        QMutexLocker lock(&mutex());
        return slot();
    }

private:
    static QMutex& mutex()
    {
        static QMutex m;
        return m;
    }
    static T& slot()
    {
        static T value;
        return value;
    }
};

} // namespace Nx
