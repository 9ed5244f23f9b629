#include "nxbrand.h"

namespace NxCtx {

namespace {

const char* const tc_c_texts[] = {"KX", "BRELCO", "KX"};

const NxConf::NxTextTable tc_c_table{tc_c_texts, int(sizeof(tc_c_texts) / sizeof(tc_c_texts[0]))};

} // namespace

NxConf::NxTextTable const* NxBrand::textTable()
{
    return &tc_c_table;
}

} // namespace NxCtx
