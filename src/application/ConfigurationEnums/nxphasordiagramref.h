/*
 * Declares the choice between current and voltage as phasor reference, with a wrapper that a
 * QVariant can hold; the enum numbers are the positions in the text table.
 */
#pragma once

#include "ConfigurationEnums/nxenumtools.h"

namespace NxConf {

enum PhasorDiagramRef : int32_t {
    PHASOR_DIAGRAM_REF_NONE = 0,
    PHASOR_DIAGRAM_REF_CURRENT = 1,
    PHASOR_DIAGRAM_REF_VOLTAGE = 2
};

// Which phasor the phasor diagram is drawn against.
class NxPhasorDiagramRef : public NxEnumTools<NxPhasorDiagramRef, PhasorDiagramRef> {
public:
    NxPhasorDiagramRef(PhasorDiagramRef value = PHASOR_DIAGRAM_REF_NONE) : NxEnumTools(value) {}

    static NxTextTable const* textTable();
};

} // namespace NxConf

Q_DECLARE_METATYPE(NxConf::NxPhasorDiagramRef)
