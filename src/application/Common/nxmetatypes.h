#pragma once

namespace Nx {

// Registers the types that travel through queued signals between threads.
void registerCommonMetatypes();

} // namespace Nx
