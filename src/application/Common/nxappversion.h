#pragma once

namespace Nx {

// The application's version: answered to "-V" and compared with the update server's.
inline constexpr const char* APP_VERSION = "1.21";

} // namespace Nx
