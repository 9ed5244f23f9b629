#pragma once

namespace NxControler {

// Start-up error handed to the core controller and shown by the start-error window.
enum NxErrorStart : int { ERROR_NONE = 0, ERROR_IDENTITY = -1, ERROR_FPGA = -2, ERROR_HPS = -3 };

// What a start-up error means, in words, for the logs.
const char* startErrorMeaning(NxErrorStart error);

} // namespace NxControler
