/*
 * Holds the unit texts of MeasurementUnit, placed so that the enum value is the index: 3 is kA, 6
 * is MV.
 */
#include "ConfigurationEnums/nxmeasurementunit.h"

namespace NxConf {

namespace {

const char* const tc_c_measurementUnitTexts[] = {"", "mA", " A", "kA", " V", "kV", "MV"};

const NxTextTable tc_c_measurementUnitTable{tc_c_measurementUnitTexts, int(sizeof(tc_c_measurementUnitTexts) / sizeof(tc_c_measurementUnitTexts[0]))};

} // namespace

NxTextTable const* NxMeasurementUnit::textTable()
{
    return &tc_c_measurementUnitTable;
}

} // namespace NxConf
