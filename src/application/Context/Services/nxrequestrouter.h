#pragma once

#include "Context/Services/nxcontrolpanelcommand.h"

#include <QHash>

#include <functional>

#include <log4cplus/logger.h>

namespace NxCtx {

// Where a remote request for the GUI side goes: each command to the context that serves it.
// The service-mode policy is checked first; a command nobody serves is answered 0, as the
// interpreter expects of requests with nothing to do. GUI thread.
class NxRequestRouter {
public:
    // Runs the request and answers an index of the SCPI error table.
    using Handler = std::function<int(NxControlPanelCommand command, int value, void* pointer)>;

    NxRequestRouter();

    // The command goes to this handler from now on (a later one replaces an earlier one).
    void serve(NxControlPanelCommand command, Handler handler);
    bool serves(NxControlPanelCommand command) const { return m_routes.contains(command); }

    int dispatch(NxControlPanelCommand command, int value, void* pointer) const;

private:
    log4cplus::Logger m_logger;
    QHash<int, Handler> m_routes;
};

} // namespace NxCtx
