#pragma once

#include "controlpanel/nxcontrolpanelclock.h"
#include "controlpanel/nxscopeadminanswer.h"

#include <memory>
#include <string>

namespace NxControlPanel {

// What the discovery responder is given.
struct NxScopeAdminConfig {
    unsigned short port = 50000; // 0 takes any free port
    std::string bindAddress;     // IPv4 address, empty for every local address
    std::shared_ptr<NxControlPanelClock> clock;

    // Port 50000, or NX_DISCOVERY_PORT (0 for any free port); NX_SCPI_ADDRESS restricts the
    // local address as it does for the TCP channel.
    static NxScopeAdminConfig fromEnvironment();
};

// Starts the responder thread "scopeAdmin": it reads the identity once, then answers every
// identify datagram with the instrument's MAC address, identity and IPv4 settings. Returns 0,
// or -1 when it already runs or cannot start.
int startScopeAdmin();
int startScopeAdmin(const NxScopeAdminConfig& config);
// Shuts the socket down and ends the thread (application exit).
void endScopeAdmin();
// The port bound, 0 while none is.
unsigned short scopeAdminPort();

} // namespace NxControlPanel
