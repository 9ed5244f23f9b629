/*
 * Declares the measurement periods, some in cycles and some in time units, with a wrapper offering
 * plain and display texts. A new period needs an entry at the same index in both tables.
 */
#pragma once

#include "ConfigurationEnums/nxenumtools.h"

namespace NxConf {

enum Period : int32_t {
    PERIOD_NONE = 0,
    PERIOD_HALF_CYCLE = 1,
    PERIOD_10_12C = 2,
    PERIOD_150_180C = 3,
    PERIOD_200MS = 4,
    PERIOD_3S = 5,
    PERIOD_10S = 6,
    PERIOD_10MIN = 7,
    PERIOD_2H = 8
};

// Measurement period.
class NxPeriod : public NxEnumTools<NxPeriod, Period> {
public:
    NxPeriod(Period value = PERIOD_NONE) : NxEnumTools(value) {}

    static NxTextTable const* textTable();
    static QString const* displayTable();
};

} // namespace NxConf

