#pragma once

#include "Monitor/Tools/nxsingletonmutex.h"

#include <atomic>

namespace NxMonit {

// One process-wide instance of T, made on first use. A caller that finds it made uses it
// without the lock.
template <typename T>
class Singleton {
public:
    static T* instance()
    {
        T* existing = s_instance.load(std::memory_order_acquire);
        if (existing)
            return existing;
        SingletonMutex guard;
        existing = s_instance.load(std::memory_order_relaxed);
        if (!existing) {
            existing = new T;
            s_instance.store(existing, std::memory_order_release);
        }
        return existing;
    }

    // Deletes the instance; the next instance() makes a new one.
    static void destroy()
    {
        SingletonMutex guard;
        delete s_instance.exchange(nullptr, std::memory_order_acq_rel);
    }

private:
    static inline std::atomic<T*> s_instance{nullptr};
};

} // namespace NxMonit
