#include "nxunitprefix.h"

namespace NxConf {

namespace {

const char* const tc_c_texts[] = {"", "n", "\xC2\xB5", "m", " ", "k", "M", "G", "T", "P", "E"};

const NxTextTable tc_c_table{tc_c_texts, int(sizeof(tc_c_texts) / sizeof(tc_c_texts[0]))};

} // namespace

NxTextTable const* NxUnitPrefix::textTable()
{
    return &tc_c_table;
}

} // namespace NxConf
