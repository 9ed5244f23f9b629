#pragma once

namespace NxCtx {
class NxContextConfiguration;
}

namespace NxControlPanel {

// The relay connection. There is no relay transport on this instrument yet: a connection
// reports itself failed (state 3) at once and answers -1.
int connectToHrxServer(NxCtx::NxContextConfiguration* configuration);
// Shuts the relay connection down; without a connection nothing happens.
void disconnectHrxServer();

} // namespace NxControlPanel
