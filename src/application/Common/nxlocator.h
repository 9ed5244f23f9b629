#pragma once

#include <cstdio>
#include <cstdlib>
#include <memory>
#include <mutex>

namespace Nx {

namespace detail {
// A missing service is a programming error, also in release builds.
[[noreturn]] inline void serviceMissing()
{
    std::fputs("Assertion `M_service.get() != nullptr' failed: service used before it was provided\n", stderr);
    std::abort();
}
} // namespace detail

// Per-type service slot owning one instance. Provided and read on one thread,
// or provided before any other thread reads it.
template <typename T>
class NxLocator {
public:
    NxLocator() = delete;

    // Takes ownership; the previous instance is destroyed after the new one is in place.
    static void provide(std::unique_ptr<T> service)
    {
        std::unique_ptr<T> previous = std::move(M_service);
        M_service = std::move(service);
        previous.reset();
    }

    static T& get()
    {
        if (M_service.get() == nullptr)
            detail::serviceMissing();
        return *M_service;
    }

    static bool isProvided() { return M_service != nullptr; }

private:
    static inline std::unique_ptr<T> M_service;
};

// Thread-safe form: get() returns a Wrapper holding the type's mutex for its lifetime.
// The mutex is not recursive: never call get() for a type while holding its wrapper.
template <typename T>
class NxLocatorMt {
public:
    NxLocatorMt() = delete;

    class Wrapper {
    public:
        Wrapper(T* service, std::mutex* mutex) : m_service(service), m_lock(*mutex) {}
        Wrapper(Wrapper&&) noexcept = default;
        Wrapper(const Wrapper&) = delete;
        Wrapper& operator=(const Wrapper&) = delete;
        Wrapper& operator=(Wrapper&&) = delete;

        T* get() const { return m_service; }
        T* operator->() const { return m_service; }
        T& operator*() const { return *m_service; }

    private:
        T* m_service;
        std::unique_lock<std::mutex> m_lock;
    };

    static void provide(std::unique_ptr<T> service)
    {
        std::lock_guard<std::mutex> lock(M_mutex);
        std::unique_ptr<T> previous = std::move(M_service);
        M_service = std::move(service);
        previous.reset(); // inside the lock: no reader can still use it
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
        std::lock_guard<std::mutex> lock(M_mutex);
        return M_service != nullptr;
    }

private:
    static inline std::unique_ptr<T> M_service;
    static inline std::mutex M_mutex;
};

} // namespace Nx
