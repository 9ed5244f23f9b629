/*
 * Declares the selectable hysteresis steps and the wrapper that converts them to and from text.
 */
#pragma once

#include "ConfigurationEnums/nxenumtools.h"

namespace NxConf {

// The number in a name is the percentage, the assigned value its table position:
// CURRENT_HYSTERESIS_50 is 7, so never calculate with the value itself.
enum CurrentHysteresis : int32_t {
    CURRENT_HYSTERESIS_NONE = 0,
    CURRENT_HYSTERESIS_0 = 1,
    CURRENT_HYSTERESIS_1 = 2,
    CURRENT_HYSTERESIS_2 = 3,
    CURRENT_HYSTERESIS_5 = 4,
    CURRENT_HYSTERESIS_10 = 5,
    CURRENT_HYSTERESIS_20 = 6,
    CURRENT_HYSTERESIS_50 = 7,
    CURRENT_HYSTERESIS_100 = 8
};

// Hysteresis of the inrush current threshold.
class NxCurrentHysteresis : public NxEnumTools<NxCurrentHysteresis, CurrentHysteresis> {
public:
    NxCurrentHysteresis(CurrentHysteresis value = CURRENT_HYSTERESIS_NONE) : NxEnumTools(value) {}

    static NxTextTable const* textTable();
};

} // namespace NxConf

Q_DECLARE_METATYPE(NxConf::NxCurrentHysteresis)
