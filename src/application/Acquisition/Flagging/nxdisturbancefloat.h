#pragma once

namespace NxAcquisition {

// Start and end tests and extremum of the voltage-event detection, chosen per kind.
inline bool supfloat(float a, float b) { return a > b; }
inline bool inffloat(float a, float b) { return a < b; }
inline bool supEqualfloat(float a, float b) { return a >= b; }
inline bool infEqualfloat(float a, float b) { return a <= b; }
inline float maxFloat(float a, float b) { return a < b ? b : a; }
inline float minFloat(float a, float b) { return a < b ? a : b; }

using NxFloatTest = bool (*)(float, float);
using NxFloatExtremum = float (*)(float, float);

} // namespace NxAcquisition
