#include "nxmeasurementunit.h"

namespace NxConf {

namespace {

const char* const tc_c_texts[] = {"", "mA", " A", "kA", " V", "kV", "MV"};

const NxTextTable tc_c_table{tc_c_texts, int(sizeof(tc_c_texts) / sizeof(tc_c_texts[0]))};

} // namespace

NxTextTable const* NxMeasurementUnit::textTable()
{
    return &tc_c_table;
}

} // namespace NxConf
