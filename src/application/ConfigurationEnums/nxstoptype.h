/*
 * Declares the reasons for the end of a recording and their wrapper class.
 */
#pragma once

#include "ConfigurationEnums/nxenumtools.h"

namespace NxConf {

// The enum is one byte wide, so another base type changes the size of anything that stores it raw.
enum StopType : int8_t {
    STOP_TYPE_NONE = 0,
    STOP_TYPE_DATE_REACHED = 1,
    STOP_TYPE_MANUAL = 2,
    STOP_TYPE_MEMORY_FULL = 3,
    STOP_TYPE_ERROR = 4,
    STOP_TYPE_AUTOMATIC_SHUTDOWN = 5,
    STOP_TYPE_MAX_NUMBER_CAMPAIGN = 6
};

// Why a recording stopped.
class NxStopType : public NxEnumTools<NxStopType, StopType> {
public:
    NxStopType(StopType value = STOP_TYPE_NONE) : NxEnumTools(value) {}

    static NxTextTable const* textTable();
};

} // namespace NxConf

Q_DECLARE_METATYPE(NxConf::NxStopType)
