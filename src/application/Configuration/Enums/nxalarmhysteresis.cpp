#include "nxalarmhysteresis.h"

namespace NxConf {

namespace {

const char* const tc_c_texts[] = {"", "1%", "2%", "5%", "10%"};

const NxTextTable tc_c_table{tc_c_texts, int(sizeof(tc_c_texts) / sizeof(tc_c_texts[0]))};

} // namespace

NxTextTable const* NxAlarmHysteresis::textTable()
{
    return &tc_c_table;
}

} // namespace NxConf
