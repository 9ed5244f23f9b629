/*
 * Lists the reference texts by enum value, so 1 reads Current and 2 reads Voltage; the count
 * follows the array size.
 */
#include "ConfigurationEnums/nxphasordiagramref.h"

namespace NxConf {

namespace {

const char* const tc_c_phasorDiagramRefTexts[] = {"", "Current", "Voltage"};

const NxTextTable tc_c_phasorDiagramRefTable{tc_c_phasorDiagramRefTexts, int(sizeof(tc_c_phasorDiagramRefTexts) / sizeof(tc_c_phasorDiagramRefTexts[0]))};

} // namespace

NxTextTable const* NxPhasorDiagramRef::textTable()
{
    return &tc_c_phasorDiagramRefTable;
}

} // namespace NxConf
