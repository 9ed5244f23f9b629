#include "nxenergyunit.h"

namespace NxConf {

namespace {

const char* const tc_c_texts[] = {"", "Wh", "J", "toe(nuclear)", "toe(non nuclear)", "BTU", "VAh", "varh"};

const NxTextTable tc_c_table{tc_c_texts, int(sizeof(tc_c_texts) / sizeof(tc_c_texts[0]))};

} // namespace

NxTextTable const* NxEnergyUnit::textTable()
{
    return &tc_c_table;
}

} // namespace NxConf
