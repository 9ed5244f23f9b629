#pragma once

#include "ConfigurationEnums/nxenumtools.h"

namespace NxConf {

enum TimeSynchroSrc : int32_t {
    TIME_SYNCHRO_SRC_NONE = 0,
    TIME_SYNCHRO_SRC_MANUAL = 1,
    TIME_SYNCHRO_SRC_GPS = 2,
    TIME_SYNCHRO_SRC_NTP = 3
};

// Time source of a recording; GPS comes before NTP here.
class NxTimeSynchroSrc : public NxEnumTools<NxTimeSynchroSrc, TimeSynchroSrc> {
public:
    NxTimeSynchroSrc(TimeSynchroSrc value = TIME_SYNCHRO_SRC_NONE) : NxEnumTools(value) {}

    static NxTextTable const* textTable();
};

} // namespace NxConf

