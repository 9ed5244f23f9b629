#include "nxpltcalcmethod.h"

namespace NxConf {

namespace {

const char* const tc_c_texts[] = {"", "Fixed window", "Sliding window"};

const NxTextTable tc_c_table{tc_c_texts, int(sizeof(tc_c_texts) / sizeof(tc_c_texts[0]))};

} // namespace

NxTextTable const* NxPltCalcMethod::textTable()
{
    return &tc_c_table;
}

} // namespace NxConf
