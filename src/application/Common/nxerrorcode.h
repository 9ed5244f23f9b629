#pragma once

#include <cstdint>

namespace Nx {

// Result of the setters and of the board-manager operations: 0 is success, the other
// values are named by each operation.
using NxErrorCode = int16_t;

} // namespace Nx
