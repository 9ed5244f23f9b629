/*
 * Turns a start-up error into fixed English words for the logs.
 */
#include "ConfigurationEnums/nxerrorstart.h"

namespace NxControler {

const char* startErrorMeaning(NxErrorStart error)
{
    switch (error) {
    case ERROR_NONE:
        return "no error";
    case ERROR_IDENTITY:
        return "the instrument identity could not be initialised";
    case ERROR_FPGA:
        return "the FPGA ready register could not be read";
    case ERROR_HPS:
        return "processor-side (HPS) error";
    }
    // Reached by numbers outside the enum; without a default label, compilers can warn about an
    // unhandled error.
    return "unknown start-up error";
}

} // namespace NxControler
