/*
 * Declares the selectable detections, with a wrapper for their texts and for QVariant use.
 */
#pragma once

#include "ConfigurationEnums/nxenumtools.h"

namespace NxConf {

// The values also combine as bits, since surge 1 and transient 2 give 3 for both.
enum TransientOrSurgeDetection : int32_t {
    DETECTION_NONE = 0,
    DETECTION_SURGE = 1,
    DETECTION_TRANSIENT = 2,
    DETECTION_SURGE_AND_TRANSIENT = 3
};

// Which detections a transient recording runs.
class NxTransientOrSurgeDetection : public NxEnumTools<NxTransientOrSurgeDetection, TransientOrSurgeDetection> {
public:
    NxTransientOrSurgeDetection(TransientOrSurgeDetection value = DETECTION_NONE) : NxEnumTools(value) {}

    static NxTextTable const* textTable();
};

} // namespace NxConf

Q_DECLARE_METATYPE(NxConf::NxTransientOrSurgeDetection)
