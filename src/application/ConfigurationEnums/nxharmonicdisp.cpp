/*
 * Supplies the texts of the harmonic display choice by enum value; these full sentences are also
 * what fromText() has to match exactly.
 */
#include "ConfigurationEnums/nxharmonicdisp.h"

namespace NxConf {

namespace {

const char* const tc_c_harmonicDispTexts[] = {"", "Display harmonics only", "Display harmonics and inter-harmonics"};

const NxTextTable tc_c_harmonicDispTable{tc_c_harmonicDispTexts, int(sizeof(tc_c_harmonicDispTexts) / sizeof(tc_c_harmonicDispTexts[0]))};

} // namespace

NxTextTable const* NxHarmonicDisp::textTable()
{
    return &tc_c_harmonicDispTable;
}

} // namespace NxConf
