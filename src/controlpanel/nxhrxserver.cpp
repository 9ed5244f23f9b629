#include "controlpanel/nxhrxserver.h"

#include "Context/Configuration/nxcontextconfiguration.h"

namespace NxControlPanel {

int connectToHrxServer(NxCtx::NxContextConfiguration* configuration)
{
    // No server can be reached without the transport: the page shows the relay unreachable.
    if (configuration != nullptr)
        configuration->setHrxConnectionState(NxCtx::HRX_CONNECTION_FAILED);
    return -1;
}

void disconnectHrxServer() {}

} // namespace NxControlPanel
