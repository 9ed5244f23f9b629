/*
 * Supplies the texts of the transient channel selections by enum value; a text must match whole,
 * so "3V" alone does not select "3V+VN".
 */
#include "ConfigurationEnums/nxfiltertransient.h"

namespace NxConf {

namespace {

const char* const tc_c_filterTransientTexts[] = {"", "V1+V2+V3+VN", "3V+VN", "4V", "U1+U2+U3", "3U", "A1+A2+A3+AN", "3A+AN", "4A"};

const NxTextTable tc_c_filterTransientTable{tc_c_filterTransientTexts, int(sizeof(tc_c_filterTransientTexts) / sizeof(tc_c_filterTransientTexts[0]))};

} // namespace

NxTextTable const* NxFilterTransient::textTable()
{
    return &tc_c_filterTransientTable;
}

} // namespace NxConf
