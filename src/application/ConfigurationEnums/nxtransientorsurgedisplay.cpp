/*
 * Provides a table with a single empty text, so its count is 1 and the pointer is not null
 * although no view is named.
 */
#include "ConfigurationEnums/nxtransientorsurgedisplay.h"

namespace NxConf {

namespace {

const char* const tc_c_transientOrSurgeDisplayTexts[] = {""};

const NxTextTable tc_c_transientOrSurgeDisplayTable{tc_c_transientOrSurgeDisplayTexts, int(sizeof(tc_c_transientOrSurgeDisplayTexts) / sizeof(tc_c_transientOrSurgeDisplayTexts[0]))};

} // namespace

NxTextTable const* NxTransientOrSurgeDisplay::textTable()
{
    return &tc_c_transientOrSurgeDisplayTable;
}

} // namespace NxConf
