#pragma once

namespace NxMonit {

// In-memory model of a recorded monitoring session.
class NxMonitor {
public:
    NxMonitor() = default;
    virtual ~NxMonitor() = default;
};

} // namespace NxMonit
