#pragma once

#include "ConfigurationEnums/nxenumtools.h"

namespace NxConf {

enum PhaseCount : int32_t {
    PHASE_COUNT_NONE = 0,
    PHASE_COUNT_1 = 1,
    PHASE_COUNT_2 = 2,
    PHASE_COUNT_3 = 3
};

// Number of phases of the wiring (no texts).
class NxPhaseCount : public NxEnumTools<NxPhaseCount, PhaseCount> {
public:
    NxPhaseCount(PhaseCount value = PhaseCount(0)) : NxEnumTools(value) {}

    static NxTextTable const* textTable();
};

} // namespace NxConf

Q_DECLARE_METATYPE(NxConf::NxPhaseCount)
