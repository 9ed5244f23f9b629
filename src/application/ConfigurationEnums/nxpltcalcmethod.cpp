/*
 * Keeps the two window texts at the positions of their enum values, 1 fixed and 2 sliding, behind
 * an empty entry 0.
 */
#include "ConfigurationEnums/nxpltcalcmethod.h"

namespace NxConf {

namespace {

const char* const tc_c_pltCalcMethodTexts[] = {"", "Fixed window", "Sliding window"};

const NxTextTable tc_c_pltCalcMethodTable{tc_c_pltCalcMethodTexts, int(sizeof(tc_c_pltCalcMethodTexts) / sizeof(tc_c_pltCalcMethodTexts[0]))};

} // namespace

NxTextTable const* NxPltCalcMethod::textTable()
{
    return &tc_c_pltCalcMethodTable;
}

} // namespace NxConf
