#include "nxpowerfactorsymbol.h"

namespace NxConf {

namespace {

const char* const tc_c_texts[] = {"", "cos phi", "DPF", "PF1"};

const NxTextTable tc_c_table{tc_c_texts, int(sizeof(tc_c_texts) / sizeof(tc_c_texts[0]))};

} // namespace

NxTextTable const* NxPowerFactorSymbol::textTable()
{
    return &tc_c_table;
}

} // namespace NxConf
