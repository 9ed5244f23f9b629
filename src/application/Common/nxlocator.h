#pragma once

#include <atomic>
#include <cstdio>
#include <cstdlib>
#include <functional>
#include <memory>
#include <mutex>
#include <string>
#include <thread>
#include <typeinfo>
#include <utility>
#include <vector>

#include <cxxabi.h>

namespace NxConf {
class NxConfiguration;
}
namespace NxCtx {
class NxContextStateMachines;
class NxNightModeSwitch;
}
namespace NxView {
class NxUiColors;
class NxUiIcons;
}

namespace Nx {

// Place of a locked service in the lock order: a thread that holds a lock of a higher rank
// never takes one of a lower rank. The state machines go before the configuration; 0 is
// outside the order.
template <typename T>
struct NxLockRank {
    static constexpr int value = 0;
};
template <>
struct NxLockRank<NxCtx::NxContextStateMachines> {
    static constexpr int value = 1;
};
template <>
struct NxLockRank<NxConf::NxConfiguration> {
    static constexpr int value = 2;
};

// A service that belongs to the thread that first provides it (the GUI's): replaced and read
// there only, since a reader elsewhere could be left with the instance a replacement destroys.
template <typename T>
struct NxThreadBound {
    static constexpr bool value = false;
};
template <>
struct NxThreadBound<NxView::NxUiColors> {
    static constexpr bool value = true;
};
template <>
struct NxThreadBound<NxView::NxUiIcons> {
    static constexpr bool value = true;
};
template <>
struct NxThreadBound<NxCtx::NxNightModeSwitch> {
    static constexpr bool value = true;
};

namespace detail {
// A missing service is a programming error, also in release builds.
[[noreturn]] inline void serviceMissing()
{
    std::fputs("Assertion `M_service.get() != nullptr' failed: service used before it was provided\n", stderr);
    std::abort();
}

inline std::string lockName(std::type_info const& type)
{
    int status = 0;
    char* readable = abi::__cxa_demangle(type.name(), nullptr, nullptr, &status);
    std::string name = status == 0 && readable != nullptr ? readable : type.name();
    std::free(readable);
    return name;
}

// A lock taken again by the thread that holds it would wait for ever: a clear end instead,
// in every build, for the price of a thread-local flag.
[[noreturn]] inline void takenAgain(std::type_info const& type)
{
    std::fprintf(stderr, "lock of %s taken again by the thread that holds it: it would wait for itself\n",
                 lockName(type).c_str());
    std::fflush(stderr);
    std::abort();
}

[[noreturn]] inline void takenOutOfOrder(std::type_info const& type, std::type_info const& held)
{
    std::fprintf(stderr, "lock of %s taken while the thread holds the lock of %s, which goes after it\n",
                 lockName(type).c_str(), lockName(held).c_str());
    std::fflush(stderr);
    std::abort();
}

[[noreturn]] inline void usedOffItsThread(std::type_info const& type, char const* use)
{
    std::fprintf(stderr, "service %s %s from another thread than the one it belongs to\n", lockName(type).c_str(),
                 use);
    std::fflush(stderr);
    std::abort();
}

// The ranked locks this thread holds, by rank.
constexpr int LOCK_RANKS = 3;
inline thread_local std::type_info const* t_heldRanked[LOCK_RANKS] = {};
} // namespace detail

// Per-type service slot owning one instance. Provided and read on one thread,
// or provided before any other thread reads it. A thread-bound service (NxThreadBound) ends
// the program, naming itself, when it is provided or read off the thread that first provided
// it: in every build, for the price of comparing two thread ids.
template <typename T>
class NxLocator {
public:
    NxLocator() = delete;

    // Takes ownership; the previous instance is destroyed after the new one is in place.
    static void provide(std::unique_ptr<T> service)
    {
        if constexpr (NxThreadBound<T>::value) {
            std::thread::id none;
            if (!M_owner.compare_exchange_strong(none, std::this_thread::get_id()) &&
                none != std::this_thread::get_id())
                detail::usedOffItsThread(typeid(T), "provided");
        }
        std::unique_ptr<T> previous = std::move(M_service);
        M_service = std::move(service);
        previous.reset();
    }

    static T& get()
    {
        if constexpr (NxThreadBound<T>::value) {
            const std::thread::id owner = M_owner.load(std::memory_order_relaxed);
            if (owner != std::this_thread::get_id())
                owner == std::thread::id() ? detail::serviceMissing() : detail::usedOffItsThread(typeid(T), "read");
        }
        if (M_service.get() == nullptr)
            detail::serviceMissing();
        return *M_service;
    }

    static bool isProvided()
    {
        if constexpr (NxThreadBound<T>::value) {
            const std::thread::id owner = M_owner.load(std::memory_order_relaxed);
            if (owner != std::thread::id() && owner != std::this_thread::get_id())
                detail::usedOffItsThread(typeid(T), "read");
        }
        return M_service != nullptr;
    }

private:
    static inline std::unique_ptr<T> M_service;
    static inline std::atomic<std::thread::id> M_owner{};
};

// Thread-safe form: get() returns a Wrapper holding the type's mutex for its lifetime.
// The mutex is not recursive: a thread that takes it again while it holds it, or takes it
// while holding a lock that goes after it (NxLockRank), ends the program naming the lock.
template <typename T>
class NxLocatorMt {
public:
    NxLocatorMt() = delete;

    class Wrapper {
    public:
        Wrapper(T* service, std::mutex* mutex) : m_service(service), m_lock(*mutex, std::defer_lock)
        {
            lock(m_lock);
        }
        Wrapper(Wrapper&&) noexcept = default;
        Wrapper(const Wrapper&) = delete;
        Wrapper& operator=(const Wrapper&) = delete;
        Wrapper& operator=(Wrapper&&) = delete;
        ~Wrapper()
        {
            if (m_lock.owns_lock())
                unlock(m_lock);
        }

        T* get() const { return m_service; }
        T* operator->() const { return m_service; }
        T& operator*() const { return *m_service; }

    private:
        T* m_service;
        std::unique_lock<std::mutex> m_lock;
    };

    static void provide(std::unique_ptr<T> service)
    {
        std::unique_lock<std::mutex> lock(M_mutex, std::defer_lock);
        NxLocatorMt::lock(lock);
        std::unique_ptr<T> previous = std::move(M_service);
        M_service = std::move(service);
        previous.reset(); // inside the lock: no reader can still use it
        unlock(lock);
    }

    static Wrapper get()
    {
        if (M_service.get() == nullptr)
            detail::serviceMissing();
        return Wrapper(M_service.get(), &M_mutex);
    }

    // Must not be called while holding a Wrapper of the same type.
    static bool isProvided()
    {
        std::unique_lock<std::mutex> lock(M_mutex, std::defer_lock);
        NxLocatorMt::lock(lock);
        const bool provided = M_service != nullptr;
        unlock(lock);
        return provided;
    }

    // Runs call on this thread once it has released the type's lock, in the order given; at
    // once when it does not hold it. What the service announces goes out this way, so that a
    // listener may take the lock again.
    static void afterRelease(std::function<void()> call)
    {
        if (!M_heldHere) {
            call();
            return;
        }
        M_pending.push_back(std::move(call));
    }

private:
    static void lock(std::unique_lock<std::mutex>& lock)
    {
        if (M_heldHere)
            detail::takenAgain(typeid(T));
        constexpr int rank = NxLockRank<T>::value;
        static_assert(rank >= 0 && rank < detail::LOCK_RANKS, "a lock rank outside the order");
        if (rank > 0) {
            for (int after = rank + 1; after < detail::LOCK_RANKS; ++after)
                if (detail::t_heldRanked[after] != nullptr)
                    detail::takenOutOfOrder(typeid(T), *detail::t_heldRanked[after]);
        }
        lock.lock();
        M_heldHere = true;
        if (rank > 0)
            detail::t_heldRanked[rank] = &typeid(T);
    }

    static void unlock(std::unique_lock<std::mutex>& lock)
    {
        constexpr int rank = NxLockRank<T>::value;
        if (rank > 0)
            detail::t_heldRanked[rank] = nullptr;
        M_heldHere = false;
        lock.unlock();
        // Calls made by these may queue more: those go at their own release.
        std::vector<std::function<void()>> due;
        due.swap(M_pending);
        for (std::function<void()>& call : due)
            call();
    }

    static inline std::unique_ptr<T> M_service;
    static inline std::mutex M_mutex;
    static inline thread_local bool M_heldHere = false;
    static inline thread_local std::vector<std::function<void()>> M_pending;
};

} // namespace Nx
