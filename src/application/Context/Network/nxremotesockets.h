#pragma once

#include "Common/nxinstalled.h"

#include <functional>
#include <utility>

namespace NxCtx {

// How the network contexts close the remote-control links when their interface goes:
// the SCPI server sockets and the relay connection. The core points them at the
// remote-control transports; a hook left empty does nothing (no socket exists).
struct NxRemoteSockets {
    std::function<void()> stopScpiOverTcp;
    std::function<void()> disconnectHrxServer;

    static void install(NxRemoteSockets value) { Nx::NxInstalled<NxRemoteSockets>::install(std::move(value)); }
    static NxRemoteSockets installed() { return Nx::NxInstalled<NxRemoteSockets>::installed(); }

    // Calls both hooks that are set.
    static void stopAll()
    {
        const NxRemoteSockets sockets = installed();
        if (sockets.stopScpiOverTcp)
            sockets.stopScpiOverTcp();
        if (sockets.disconnectHrxServer)
            sockets.disconnectHrxServer();
    }
};

} // namespace NxCtx
