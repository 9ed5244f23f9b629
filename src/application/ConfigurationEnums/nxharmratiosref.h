/*
 * Wraps the choice of harmonic reference in an NxEnumTools value class and declares it to the Qt
 * meta-type system, so that a QVariant can hold it.
 */
#pragma once

#include "ConfigurationEnums/nxenumtools.h"

namespace NxConf {

enum HarmRatiosRef : int32_t { HARM_RATIOS_REF_NONE = 0, HARM_RATIOS_REF_FUNDAMENTAL = 1, HARM_RATIOS_REF_RMS = 2 };

// Reference of harmonic ratios and distortion.
class NxHarmRatiosRef : public NxEnumTools<NxHarmRatiosRef, HarmRatiosRef> {
public:
    NxHarmRatiosRef(HarmRatiosRef value = HARM_RATIOS_REF_NONE) : NxEnumTools(value) {}

    static NxTextTable const* textTable();
};

} // namespace NxConf

Q_DECLARE_METATYPE(NxConf::NxHarmRatiosRef)
