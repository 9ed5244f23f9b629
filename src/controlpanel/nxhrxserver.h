#pragma once

namespace NxCtx {
class NxContextConfiguration;
}

namespace NxControlPanel {

// Starts the relay connection thread reporting to the configuration context; 0 when it
// started or one already runs, negative when no thread could start.
int connectToHrxServer(NxCtx::NxContextConfiguration* configuration);
// Shuts the relay connection down; without a connection nothing happens.
void disconnectHrxServer();

} // namespace NxControlPanel
