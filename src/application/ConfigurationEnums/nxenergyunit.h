/*
 * Declares the energy units and their text wrapper.
 */
#pragma once

#include "ConfigurationEnums/nxenumtools.h"

namespace NxConf {

enum EnergyUnit : int32_t {
    ENERGY_UNIT_NONE = 0,
    ENERGY_UNIT_WH = 1,
    ENERGY_UNIT_J = 2,
    ENERGY_UNIT_TOE_NUCLEAR = 3,
    ENERGY_UNIT_TOE_NON_NUCLEAR = 4,
    ENERGY_UNIT_BTU = 5,
    ENERGY_UNIT_VAH = 6,
    ENERGY_UNIT_VARH = 7
};

// Unit in which energies are shown.
class NxEnergyUnit : public NxEnumTools<NxEnergyUnit, EnergyUnit> {
public:
    // The default is a real unit, watt-hours, not the empty value 0, so a wrapper built without an
    // argument has a text to show.
    NxEnergyUnit(EnergyUnit value = ENERGY_UNIT_WH) : NxEnumTools(value) {}

    static NxTextTable const* textTable();
};

} // namespace NxConf

Q_DECLARE_METATYPE(NxConf::NxEnergyUnit)
