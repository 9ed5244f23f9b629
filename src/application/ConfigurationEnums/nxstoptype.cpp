/*
 * Lists the stop reason texts at the index of their enum value; Date_Reached is written with an
 * underscore, Memory Full with a space.
 */
#include "ConfigurationEnums/nxstoptype.h"

namespace NxConf {

namespace {

const char* const tc_c_stopTypeTexts[] = {"", "Date_Reached", "Manual", "Memory Full", "Error", "Automatic shutdown", "Max Number Campaign"};

const NxTextTable tc_c_stopTypeTable{tc_c_stopTypeTexts, int(sizeof(tc_c_stopTypeTexts) / sizeof(tc_c_stopTypeTexts[0]))};

} // namespace

NxTextTable const* NxStopType::textTable()
{
    return &tc_c_stopTypeTable;
}

} // namespace NxConf
