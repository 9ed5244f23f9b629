#include "nxcontextfpga.h"

namespace NxCtx {

NxContextFpga::NxContextFpga(NxContextMgr* manager) : m_contextMgr(manager) {}

NxContextFpga::~NxContextFpga() = default;

void NxContextFpga::activate()
{
    m_activated = true;
}

} // namespace NxCtx
