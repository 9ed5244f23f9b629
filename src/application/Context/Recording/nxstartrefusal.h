#pragma once

#include <QVector>

#include <cstddef>
#include <string>

namespace NxCtx {

class NxContextMgr;

// A warning a refused start raises, and what the log says of it. `gate`: the warning of a
// start while recording is not allowed; the log then names the global warnings forbidding it.
struct NxRefusalReason {
    short warning;
    const char* reason;
    bool gate;
};

// Why a start was refused, for its log line: the reasons of the raised warnings in their
// order, joined by "; " ("no alarm enabled; recording not allowed: SD card is full!"). A
// warning without a listed reason is named by its code; no warning at all gives `otherwise`.
std::string startRefusalReasons(QVector<short> const& warnings, NxRefusalReason const* reasons, std::size_t count,
                                NxContextMgr const* manager, const char* otherwise);

template <std::size_t N>
std::string startRefusalReasons(QVector<short> const& warnings, NxRefusalReason const (&reasons)[N],
                                NxContextMgr const* manager, const char* otherwise)
{
    return startRefusalReasons(warnings, reasons, N, manager, otherwise);
}

} // namespace NxCtx
