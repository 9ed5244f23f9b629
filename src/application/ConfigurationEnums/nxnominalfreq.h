/*
 * Defines the nominal frequency as a small enum with a wrapper class; the enumerators are table
 * positions, not hertz, so 60 Hz is held as 2.
 */
#pragma once

#include "ConfigurationEnums/nxenumtools.h"

namespace NxConf {

enum NominalFreq : int32_t {
    NOMINAL_FREQ_NONE = 0,
    NOMINAL_FREQ_50HZ = 1,
    NOMINAL_FREQ_60HZ = 2
};

// Nominal frequency of the network.
class NxNominalFreq : public NxEnumTools<NxNominalFreq, NominalFreq> {
public:
    NxNominalFreq(NominalFreq value = NOMINAL_FREQ_NONE) : NxEnumTools(value) {}

    static NxTextTable const* textTable();
};

} // namespace NxConf

Q_DECLARE_METATYPE(NxConf::NxNominalFreq)
