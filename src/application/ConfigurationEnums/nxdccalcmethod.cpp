/*
 * Supplies the texts of the DC calculation choice; the table's count of 3 makes lastValue() 2, so
 * availableTexts() lists both choices.
 */
#include "ConfigurationEnums/nxdccalcmethod.h"

namespace NxConf {

namespace {

const char* const tc_c_dcCalcMethodTexts[] = {"", "AC only values", "AC + DC values"};

const NxTextTable tc_c_dcCalcMethodTable{tc_c_dcCalcMethodTexts, int(sizeof(tc_c_dcCalcMethodTexts) / sizeof(tc_c_dcCalcMethodTexts[0]))};

} // namespace

NxTextTable const* NxDcCalcMethod::textTable()
{
    return &tc_c_dcCalcMethodTable;
}

} // namespace NxConf
