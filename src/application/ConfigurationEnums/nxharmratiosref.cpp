/*
 * Supplies the texts of HarmRatiosRef, one entry per enum value in numeric order, with an empty
 * text for value 0.
 */
#include "ConfigurationEnums/nxharmratiosref.h"

namespace NxConf {

namespace {

const char* const tc_c_harmRatiosRefTexts[] = {"", "Fundamental RMS value as reference (%f)", "RMS value as reference (%r)"};

const NxTextTable tc_c_harmRatiosRefTable{tc_c_harmRatiosRefTexts, int(sizeof(tc_c_harmRatiosRefTexts) / sizeof(tc_c_harmRatiosRefTexts[0]))};

} // namespace

NxTextTable const* NxHarmRatiosRef::textTable()
{
    return &tc_c_harmRatiosRefTable;
}

} // namespace NxConf
