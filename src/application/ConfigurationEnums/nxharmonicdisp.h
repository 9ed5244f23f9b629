/*
 * Declares the harmonic display choices and their text wrapper.
 */
#pragma once

#include "ConfigurationEnums/nxenumtools.h"

namespace NxConf {

enum HarmonicDisp : int32_t { HARMONIC_DISP_NONE = 0, HARMONIC_DISP_HARMONICS = 1, HARMONIC_DISP_HARMONICS_AND_INTER = 2 };

// What the harmonic screens show.
class NxHarmonicDisp : public NxEnumTools<NxHarmonicDisp, HarmonicDisp> {
public:
    NxHarmonicDisp(HarmonicDisp value = HARMONIC_DISP_NONE) : NxEnumTools(value) {}

    static NxTextTable const* textTable();
};

} // namespace NxConf

// Lets a QVariant carry the wrapper; it must stay outside the namespace, at global scope.
Q_DECLARE_METATYPE(NxConf::NxHarmonicDisp)
