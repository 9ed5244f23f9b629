/*
 * Supplies the rotation direction texts, indexed by enum value: 0 is empty, 1 is Clockwise and 2
 * is CounterClockwise, written as one word.
 */
#include "ConfigurationEnums/nxphasordiagramdirection.h"

namespace NxConf {

namespace {

const char* const tc_c_phasorDiagramDirectionTexts[] = {"", "Clockwise", "CounterClockwise"};

const NxTextTable tc_c_phasorDiagramDirectionTable{tc_c_phasorDiagramDirectionTexts, int(sizeof(tc_c_phasorDiagramDirectionTexts) / sizeof(tc_c_phasorDiagramDirectionTexts[0]))};

} // namespace

NxTextTable const* NxPhasorDiagramDirection::textTable()
{
    return &tc_c_phasorDiagramDirectionTable;
}

} // namespace NxConf
