#pragma once

#include "tools/RawSamples/nxextrema.h"

#include <cstdint>

namespace NxTools::NxRawSamples {

// Where an extreme lies: block id and sample index, then the last zero crossing before it.
// -1 means none.
struct NxExtremaPoint {
    int16_t id = -1;
    int16_t index = -1;
    int16_t crossingId = -1;
    int16_t crossingIndex = -1;
};

// Extremes of a capture scanned in several runs (one per payload) and where they lie.
struct NxInrushExtremaDesc {
    float minimum;
    float maximum;
    NxExtremaPoint minimumPoint;
    NxExtremaPoint maximumPoint;
    // Most recent zero crossing seen; only id and index are used.
    NxExtremaPoint lastCrossing;

    NxInrushExtremaDesc();
    // Limits ready for a new scan: minimum the largest float, maximum its negative.
    void resetLimits();
    // Both extremes 0.
    void raz();
    // Every byte of the three points set to b.
    void resetIds(unsigned char b);
    int16_t greaterId() const;
    int16_t lowerId() const;
    // The extreme seen first (older) or last (newer), with its sample index when asked.
    double olderMeasure(unsigned short* index) const;
    double newerMeasure(unsigned short* index) const;
};

// Frequency values: the sum for a mean, and the extremes.
struct NxInrushHzExtremaDesc {
    double sum = 0.0;
    NxInrushExtremaDesc extrema;
};

// Scans values[start] .. values[start + count - 1]; values that are not numbers are skipped.
void findExtrema(float* values, int id, int start, int count, NxInrushExtremaDesc& desc);
void findExtrema(float* values, int id, int start, int count, NxInrushHzExtremaDesc& desc);
// Scans scaled raw samples (one factor per 512) and records the last zero crossing before
// each new extreme.
void findExtrema(short* raw, float* factors, int id, int start, int count, NxInrushExtremaDesc& desc);
// Scaled extremes only, in double.
void findExtrema(short* raw, float* factors, int start, int count, NxExtrema<double>& extrema);

// out[i] = raw[start + i * step] * its block's factor; the returned extremes include 0.
NxExtrema<double> rawtoSample(short const* raw, float const* factors, double* out, int count, int start, int step,
                              unsigned int blockSize);
// One output per group of groupSize samples: the group's smallest (largest) scaled value.
NxExtrema<double> rawMintoSample(short* raw, float* factors, double* out, int count, int start, int groupSize);
NxExtrema<double> rawMaxtoSample(short* raw, float* factors, double* out, int count, int start, int groupSize);

} // namespace NxTools::NxRawSamples
