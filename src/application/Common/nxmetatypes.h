#pragma once

namespace Nx {

// Registers the types that travel through queued signals between threads, with the
// fixed-width integer names ("uint8_t" ... "int64_t") as aliases of Qt's own types.
// Called once by main before any queued connection is made.
void registerCommonMetatypes();

} // namespace Nx
