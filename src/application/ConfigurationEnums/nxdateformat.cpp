/*
 * Supplies the date order texts by enum value; they are not QDate patterns, which write day and
 * year in lower case.
 */
#include "ConfigurationEnums/nxdateformat.h"

namespace NxConf {

namespace {

const char* const tc_c_dateFormatTexts[] = {"", "DD/MM/YYYY", "MM/DD/YYYY", "YYYY/MM/DD"};

const NxTextTable tc_c_dateFormatTable{tc_c_dateFormatTexts, int(sizeof(tc_c_dateFormatTexts) / sizeof(tc_c_dateFormatTexts[0]))};

} // namespace

NxTextTable const* NxDateFormat::textTable()
{
    return &tc_c_dateFormatTable;
}

} // namespace NxConf
