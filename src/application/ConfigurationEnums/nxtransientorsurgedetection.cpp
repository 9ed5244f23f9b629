/*
 * Holds the detection texts, indexed by enum value. The combined choice has a text of its own at 3
 * and is not assembled from the other two.
 */
#include "ConfigurationEnums/nxtransientorsurgedetection.h"

namespace NxConf {

namespace {

const char* const tc_c_transientOrSurgeDetectionTexts[] = {"", "Surge", "Transient", "Surge & Transient"};

const NxTextTable tc_c_transientOrSurgeDetectionTable{tc_c_transientOrSurgeDetectionTexts, int(sizeof(tc_c_transientOrSurgeDetectionTexts) / sizeof(tc_c_transientOrSurgeDetectionTexts[0]))};

} // namespace

NxTextTable const* NxTransientOrSurgeDetection::textTable()
{
    return &tc_c_transientOrSurgeDetectionTable;
}

} // namespace NxConf
