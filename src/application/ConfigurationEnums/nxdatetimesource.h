/*
 * Declares the clock sources and their text wrapper.
 */
#pragma once

#include "ConfigurationEnums/nxenumtools.h"

namespace NxConf {

enum DateTimeSource : int32_t {
    DATE_TIME_SOURCE_NONE = 0,
    DATE_TIME_SOURCE_MANUAL = 1,
    DATE_TIME_SOURCE_NTP = 2,
    DATE_TIME_SOURCE_GPS = 3
};

// Source the clock is synchronised from.
class NxDateTimeSource : public NxEnumTools<NxDateTimeSource, DateTimeSource> {
public:
    // Not explicit, so a plain DateTimeSource converts to a wrapper wherever one is expected, with
    // its text table already attached.
    NxDateTimeSource(DateTimeSource value = DATE_TIME_SOURCE_NONE) : NxEnumTools(value) {}

    static NxTextTable const* textTable();
};

} // namespace NxConf

Q_DECLARE_METATYPE(NxConf::NxDateTimeSource)
