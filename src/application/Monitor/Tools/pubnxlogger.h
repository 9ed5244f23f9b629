#pragma once

#include "Monitor/Tools/nxlogger.h"

namespace NxMonit {

// The type of the single registry: NxLogger with public construction.
class PubNxLogger : public NxLogger {
    Q_OBJECT
public:
    PubNxLogger() = default;
    ~PubNxLogger() override = default;
};

} // namespace NxMonit
