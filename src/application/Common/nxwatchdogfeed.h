#pragma once

#include <atomic>

namespace Nx {

// Long file operations (folder walks, chunked writes) keep the FPGA's watchdog fed between
// their steps. Reading the watchdog register is the acquisition's register access, which lies
// above the file system and the storage: it installs the feeder at start-up and they call it.
class NxWatchdogFeed {
public:
    using Feeder = void (*)();

    // nullptr: nothing is fed.
    static void install(Feeder feeder) { po_g_feeder.store(feeder); }
    static void feed()
    {
        if (Feeder feeder = po_g_feeder.load())
            feeder();
    }

private:
    static inline std::atomic<Feeder> po_g_feeder{nullptr};
};

} // namespace Nx
