/*
 * Models the rotation direction as an enum plus a value class that takes its texts from a static
 * table.
 */
#pragma once

#include "ConfigurationEnums/nxenumtools.h"

namespace NxConf {

enum PhasorDiagramDirection : int32_t {
    PHASOR_DIAGRAM_DIRECTION_NONE = 0,
    PHASOR_DIAGRAM_DIRECTION_CLOCKWISE = 1,
    PHASOR_DIAGRAM_DIRECTION_COUNTER_CLOCKWISE = 2
};

// Direction of rotation of the phasor diagram.
class NxPhasorDiagramDirection : public NxEnumTools<NxPhasorDiagramDirection, PhasorDiagramDirection> {
public:
    // Not explicit, so a bare enumerator converts to the wrapper.
    NxPhasorDiagramDirection(PhasorDiagramDirection value = PHASOR_DIAGRAM_DIRECTION_NONE) : NxEnumTools(value) {}

    static NxTextTable const* textTable();
};

} // namespace NxConf

Q_DECLARE_METATYPE(NxConf::NxPhasorDiagramDirection)
