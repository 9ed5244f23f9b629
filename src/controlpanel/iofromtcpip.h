#pragma once

#include "controlpanel/nxcontrolpanelclock.h"

#include <memory>
#include <string>
#include <vector>

namespace NxControlPanel {

// What the TCP channel's server is given.
struct NxScpiTcpConfig {
    std::vector<unsigned short> ports; // tried in order; 0 takes any free port
    std::string bindAddress;           // IPv4 address, empty for every local address
    std::shared_ptr<NxControlPanelClock> clock;

    // Ports 23 then 50000, or NX_SCPI_PORT alone (0 for any free port); NX_SCPI_ADDRESS
    // restricts the local address.
    static NxScpiTcpConfig fromEnvironment();
};

// Starts the server thread "scpiRequestManager": one client at a time, its bytes into
// fifoLan_id. Returns 0, or -1 when a server already runs or the thread cannot start.
int startScpiOverTcp();
int startScpiOverTcp(const NxScpiTcpConfig& config);
// Ends the client's session and the listening socket; the server listens again 5 s later.
void stopScpiOverTcp();
// Ends the server thread for good (application exit).
void endScpiOverTcp();
// The port listened on, 0 while not listening.
unsigned short scpiTcpPort();

} // namespace NxControlPanel
