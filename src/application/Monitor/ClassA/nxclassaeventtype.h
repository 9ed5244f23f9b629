#pragma once

#include <QtGlobal>

namespace NxMonit {

// The single bit the class-A event log writes under "Type".
enum class ClassAEventType : quint32 {
    NoEvent = 0,
    Dip = 1,
    Swell = 2,
    Interruption = 4,
    Rvc = 8,
    Msv1 = 16,
    Msv2 = 32,
};

} // namespace NxMonit
