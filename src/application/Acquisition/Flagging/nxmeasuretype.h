#pragma once

#include <cstdint>

// Measure a voltage event was detected on. The detector only produces the two voltages.
enum NxMeasureType : int32_t {
    MEASURE_PHASE_TO_NEUTRAL = 0,
    MEASURE_CURRENT = 1,
    MEASURE_PHASE_TO_PHASE = 2
};

// "Phase to neutral", "Current", "Phase to phase"; the empty text for any other value.
const char* measureTypeText(NxMeasureType type);
