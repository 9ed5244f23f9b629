#include "nxcurrenthysteresis.h"

namespace NxConf {

namespace {

const char* const tc_c_texts[] = {"", "0%", "1%", "2%", "5%", "10%", "20%", "50%", "100%"};

const NxTextTable tc_c_table{tc_c_texts, int(sizeof(tc_c_texts) / sizeof(tc_c_texts[0]))};

} // namespace

NxTextTable const* NxCurrentHysteresis::textTable()
{
    return &tc_c_table;
}

} // namespace NxConf
