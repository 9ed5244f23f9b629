#include "nxphasordiagramdirection.h"

namespace NxConf {

namespace {

const char* const tp_l_text[] = {"", "Clockwise", "CounterClockwise"};

const NxTextTable tc_c_table{tp_l_text, int(sizeof(tp_l_text) / sizeof(tp_l_text[0]))};

} // namespace

NxTextTable const* NxPhasorDiagramDirection::textTable()
{
    return &tc_c_table;
}

} // namespace NxConf
