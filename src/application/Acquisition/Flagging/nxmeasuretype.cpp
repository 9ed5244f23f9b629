/*
 * Maps a measure to a string literal, so the caller must not free it.
 */
#include "Acquisition/Flagging/nxmeasuretype.h"

const char* measureTypeText(NxMeasureType type)
{
    switch (type) {
    case MEASURE_PHASE_TO_NEUTRAL:
        return "Phase to neutral";
    case MEASURE_CURRENT:
        return "Current";
    case MEASURE_PHASE_TO_PHASE:
        return "Phase to phase";
    }
    return "";
}
