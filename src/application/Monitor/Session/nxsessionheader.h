#pragma once

namespace NxMonit {

// The header of a recorded session; it carries nothing of its own.
class NxSessionHeader {
public:
    NxSessionHeader() = default;
    ~NxSessionHeader() = default;
};

} // namespace NxMonit
