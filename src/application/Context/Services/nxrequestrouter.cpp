#include "Context/Services/nxrequestrouter.h"

#include "Common/nxlog.h"
#include "Context/Services/nxremoterequestpolicy.h"

namespace NxCtx {

NxRequestRouter::NxRequestRouter() : m_logger(NX_LOGGER("NxRequestRouter")) {}

void NxRequestRouter::serve(NxControlPanelCommand command, Handler handler)
{
    m_routes.insert(command, std::move(handler));
}

int NxRequestRouter::dispatch(NxControlPanelCommand command, int value, void* pointer) const
{
    if (!NxRemoteRequestPolicy::allows(command)) {
        NX_WARN(m_logger, "remote command {} refused: the service mode is off", int(command));
        return SCPI_EXECUTION_ERROR;
    }
    auto it = m_routes.constFind(command);
    if (it == m_routes.constEnd())
        return SCPI_NO_ERROR;
    return it.value()(command, value, pointer);
}

} // namespace NxCtx
