/*
 * Supplies the hysteresis texts by enum value; the value is a position and not a percentage, so
 * value 5 reads "10%".
 */
#include "ConfigurationEnums/nxcurrenthysteresis.h"

namespace NxConf {

namespace {

const char* const tc_c_currentHysteresisTexts[] = {"", "0%", "1%", "2%", "5%", "10%", "20%", "50%", "100%"};

const NxTextTable tc_c_currentHysteresisTable{tc_c_currentHysteresisTexts, int(sizeof(tc_c_currentHysteresisTexts) / sizeof(tc_c_currentHysteresisTexts[0]))};

} // namespace

NxTextTable const* NxCurrentHysteresis::textTable()
{
    return &tc_c_currentHysteresisTable;
}

} // namespace NxConf
