/*
 * Lists the prefix texts from nano to exa by enum value; micro is stored as UTF-8 bytes, so the
 * table must be decoded as UTF-8.
 */
#include "ConfigurationEnums/nxunitprefix.h"

namespace NxConf {

namespace {

const char* const tc_c_unitPrefixTexts[] = {"", "n", "\xC2\xB5", "m", " ", "k", "M", "G", "T", "P", "E"};

const NxTextTable tc_c_unitPrefixTable{tc_c_unitPrefixTexts, int(sizeof(tc_c_unitPrefixTexts) / sizeof(tc_c_unitPrefixTexts[0]))};

} // namespace

NxTextTable const* NxUnitPrefix::textTable()
{
    return &tc_c_unitPrefixTable;
}

} // namespace NxConf
