/*
 * Gives each brand value its text by position; values 0 and 2 share one, so text cannot separate
 * them.
 */
#include "Context/Device/nxbrand.h"

namespace NxCtx {

namespace {

const char* const tc_c_brandTexts[] = {"KX", "BRELCO", "KX"};

const NxConf::NxTextTable tc_c_brandTable{tc_c_brandTexts, int(sizeof(tc_c_brandTexts) / sizeof(tc_c_brandTexts[0]))};

} // namespace

NxConf::NxTextTable const* NxBrand::textTable()
{
    return &tc_c_brandTable;
}

} // namespace NxCtx
