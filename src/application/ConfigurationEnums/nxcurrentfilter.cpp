/*
 * Supplies the stored texts of the current filter by enum value, so CURRENT_FILTER_AN, value 4, is
 * written as "AN".
 */
#include "ConfigurationEnums/nxcurrentfilter.h"

namespace NxConf {

namespace {

const char* const tc_c_currentFilterTexts[] = {"", "A1", "A2", "A3", "AN"};

const NxTextTable tc_c_currentFilterTable{tc_c_currentFilterTexts, int(sizeof(tc_c_currentFilterTexts) / sizeof(tc_c_currentFilterTexts[0]))};

} // namespace

NxTextTable const* NxCurrentFilter::textTable()
{
    return &tc_c_currentFilterTable;
}

} // namespace NxConf
