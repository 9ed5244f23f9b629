#pragma once

#include "ConfigurationEnums/nxenumtools.h"

namespace NxConf {

enum TimeSynchroState : int32_t {
    TIME_SYNCHRO_STATE_NONE = 0,
    TIME_SYNCHRO_STATE_SYNCHRONIZED = 1,
    TIME_SYNCHRO_STATE_UNSYNCHRONIZED = 2
};

// Whether the clock was synchronised during a recording.
class NxTimeSynchroState : public NxEnumTools<NxTimeSynchroState, TimeSynchroState> {
public:
    NxTimeSynchroState(TimeSynchroState value = TIME_SYNCHRO_STATE_NONE) : NxEnumTools(value) {}

    static NxTextTable const* textTable();
};

} // namespace NxConf

