#include "nxfiltertransient.h"

namespace NxConf {

namespace {

const char* const tc_c_texts[] = {"", "V1+V2+V3+VN", "3V+VN", "4V", "U1+U2+U3", "3U", "A1+A2+A3+AN", "3A+AN", "4A"};

const NxTextTable tc_c_table{tc_c_texts, int(sizeof(tc_c_texts) / sizeof(tc_c_texts[0]))};

} // namespace

NxTextTable const* NxFilterTransient::textTable()
{
    return &tc_c_table;
}

} // namespace NxConf
