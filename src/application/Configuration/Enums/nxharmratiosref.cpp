#include "nxharmratiosref.h"

namespace NxConf {

namespace {

const char* const tp_l_text[] = {"", "Fundamental RMS value as reference (%f)", "RMS value as reference (%r)"};

const NxTextTable tc_c_table{tp_l_text, int(sizeof(tp_l_text) / sizeof(tp_l_text[0]))};

} // namespace

NxTextTable const* NxHarmRatiosRef::textTable()
{
    return &tc_c_table;
}

} // namespace NxConf
