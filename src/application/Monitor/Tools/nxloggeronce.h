#pragma once

#include <atomic>

namespace NxMonit {

// Registers a class name with the logger registry once per registry, so that a class built
// by the thousand (an instant per datapoint) pays two plain reads per construction, not
// log4cplus's lock. Light on purpose: value types include it in their headers.
class NxLoggerOnce {
public:
    explicit constexpr NxLoggerOnce(const char* className) : m_className(className) {}
    NxLoggerOnce(NxLoggerOnce const&) = delete;
    NxLoggerOnce& operator=(NxLoggerOnce const&) = delete;

    void ensure()
    {
        if (m_seen.load(std::memory_order_relaxed) != s_registry.load(std::memory_order_acquire))
            registerNow();
    }

    // Called whenever a registry is made or deleted.
    static void registryChanged() { s_registry.fetch_add(1, std::memory_order_acq_rel); }

private:
    void registerNow();

    const char* m_className;
    std::atomic<unsigned> m_seen{0};
    // Starts apart from every m_seen, so the first ensure() registers.
    static inline std::atomic<unsigned> s_registry{1};
};

} // namespace NxMonit
