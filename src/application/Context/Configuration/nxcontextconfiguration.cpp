#include "nxcontextconfiguration.h"

namespace NxCtx {

NxContextConfiguration::NxContextConfiguration(NxContextMgr* manager) : NxContext(manager) {}

NxContextConfiguration::~NxContextConfiguration() = default;

void NxContextConfiguration::init()
{
    m_subMode = defaultSubMode;
}

} // namespace NxCtx
