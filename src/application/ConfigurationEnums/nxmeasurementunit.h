#pragma once

#include "ConfigurationEnums/nxenumtools.h"

namespace NxConf {

enum MeasurementUnit : int32_t {
    MEASUREMENT_UNIT_NONE = 0,
    MEASUREMENT_UNIT_MA = 1,
    MEASUREMENT_UNIT_A = 2,
    MEASUREMENT_UNIT_KA = 3,
    MEASUREMENT_UNIT_V = 4,
    MEASUREMENT_UNIT_KV = 5,
    MEASUREMENT_UNIT_MV = 6
};

// Unit and prefix of a threshold; " A" and " V" keep their leading space.
class NxMeasurementUnit : public NxEnumTools<NxMeasurementUnit, MeasurementUnit> {
public:
    NxMeasurementUnit(MeasurementUnit value = MEASUREMENT_UNIT_NONE) : NxEnumTools(value) {}

    static NxTextTable const* textTable();
};

} // namespace NxConf

Q_DECLARE_METATYPE(NxConf::NxMeasurementUnit)
