#include "tools/RawSamples/nxrawsamples.h"

#include <cmath>
#include <initializer_list>
#include <limits>

namespace NxTools::NxRawSamples {

namespace {

constexpr int tc_c_rawSamplesBlock = 512;

void scanFloatValues(float const* values, int id, int start, int count, NxInrushExtremaDesc& desc, double* sum)
{
    for (int i = 0; i < count; ++i) {
        const float x = values[start + i];
        if (std::isnan(x))
            continue;
        const auto index = int16_t(start + i);
        if (sum)
            *sum += double(x);
        if (x < desc.minimum) {
            desc.minimum = x;
            desc.minimumPoint.id = int16_t(id);
            desc.minimumPoint.index = index;
            if (x > desc.maximum) {
                desc.maximum = x;
                desc.maximumPoint.id = int16_t(id);
                desc.maximumPoint.index = index;
            }
        } else if (x > desc.maximum) {
            desc.maximum = x;
            desc.maximumPoint.id = int16_t(id);
            desc.maximumPoint.index = index;
        }
    }
}

// Group minima (Max false) or maxima (Max true) of scaled samples, blocks of 512.
template <bool Max>
NxExtrema<double> groupExtremaToSample(short const* raw, float const* factors, double* out, int count, int start,
                                       int groupSize)
{
    NxExtrema<double> result;
    if (count <= 0 || start < 0)
        return result;
    const int group = groupSize < 1 ? 1 : groupSize;
    int sample = start;
    for (int i = 0; i < count; ++i) {
        double best = Max ? -std::numeric_limits<double>::max() : std::numeric_limits<double>::max();
        for (int k = 0; k < group; ++k, ++sample) {
            const double v = double(float(raw[sample]) * factors[sample / tc_c_rawSamplesBlock]);
            if (Max ? v > best : v < best)
                best = v;
        }
        out[i] = best;
        if (best < result.minimum)
            result.minimum = best;
        if (best > result.maximum)
            result.maximum = best;
    }
    return result;
}

} // namespace

NxInrushExtremaDesc::NxInrushExtremaDesc()
{
    resetLimits();
}

void NxInrushExtremaDesc::resetLimits()
{
    minimum = std::numeric_limits<float>::max();
    maximum = -std::numeric_limits<float>::max();
    resetIds(0xFF);
}

void NxInrushExtremaDesc::raz()
{
    minimum = 0.0f;
    maximum = 0.0f;
    resetIds(0xFF);
}

void NxInrushExtremaDesc::resetIds(unsigned char b)
{
    const auto word = int16_t(uint16_t(b) | uint16_t(b) << 8);
    for (NxExtremaPoint* point : {&minimumPoint, &maximumPoint, &lastCrossing})
        *point = NxExtremaPoint{word, word, word, word};
}

int16_t NxInrushExtremaDesc::greaterId() const
{
    if (minimumPoint.index == maximumPoint.index)
        return lastCrossing.index;
    return minimumPoint.index > maximumPoint.index ? minimumPoint.index : maximumPoint.index;
}

int16_t NxInrushExtremaDesc::lowerId() const
{
    if (minimumPoint.index == maximumPoint.index)
        return lastCrossing.index;
    return minimumPoint.index < maximumPoint.index ? minimumPoint.index : maximumPoint.index;
}

double NxInrushExtremaDesc::olderMeasure(unsigned short* index) const
{
    const bool minimumFirst = minimumPoint.index < maximumPoint.index;
    if (index)
        *index = static_cast<unsigned short>(minimumFirst ? minimumPoint.index : maximumPoint.index);
    return minimumFirst ? minimum : maximum;
}

double NxInrushExtremaDesc::newerMeasure(unsigned short* index) const
{
    const bool minimumFirst = minimumPoint.index < maximumPoint.index;
    if (index)
        *index = static_cast<unsigned short>(minimumFirst ? maximumPoint.index : minimumPoint.index);
    return minimumFirst ? maximum : minimum;
}

void findExtrema(float* values, int id, int start, int count, NxInrushExtremaDesc& desc)
{
    scanFloatValues(values, id, start, count, desc, nullptr);
}

void findExtrema(float* values, int id, int start, int count, NxInrushHzExtremaDesc& desc)
{
    scanFloatValues(values, id, start, count, desc.extrema, &desc.sum);
}

void findExtrema(short* raw, float* factors, int id, int start, int count, NxInrushExtremaDesc& desc)
{
    // An empty run reads nothing, not even its first sample.
    if (!factors || count <= 0)
        return;
    auto scaled = [&](int j) { return float(raw[j]) * factors[j / tc_c_rawSamplesBlock]; };
    bool positive = scaled(start) > 0.0f;
    for (int j = start; j < start + count; ++j) {
        const float v = scaled(j);
        if ((positive && v < 0.0f) || (!positive && v > 0.0f)) {
            desc.lastCrossing.id = int16_t(id);
            desc.lastCrossing.index = int16_t(j);
            positive = !positive;
        }
        const NxExtremaPoint here{int16_t(id), int16_t(j), desc.lastCrossing.id, desc.lastCrossing.index};
        const bool newMinimum = v < desc.minimum;
        const bool newMaximum = v > desc.maximum;
        if (newMinimum) {
            desc.minimum = v;
            desc.minimumPoint = here;
        }
        if (newMaximum) {
            desc.maximum = v;
            desc.maximumPoint = here;
        }
    }
}

void findExtrema(short* raw, float* factors, int start, int count, NxExtrema<double>& extrema)
{
    if (!factors || count <= 0)
        return;
    for (int j = start; j < start + count; ++j) {
        const double v = double(raw[j]) * double(factors[j / tc_c_rawSamplesBlock]);
        if (v < extrema.minimum)
            extrema.minimum = v;
        if (v > extrema.maximum)
            extrema.maximum = v;
    }
}

NxExtrema<double> rawtoSample(short const* raw, float const* factors, double* out, int count, int start, int step,
                              unsigned int blockSize)
{
    NxExtrema<double> result;
    if (blockSize == 0 || count <= 0 || start < 0 || step < 0)
        return result;
    int sample = start;
    unsigned int block = unsigned(start) / blockSize;
    unsigned int position = unsigned(start) % blockSize;
    for (int i = 0; i < count; ++i) {
        const double v = double(float(raw[sample]) * factors[block]);
        out[i] = v;
        if (v < result.minimum)
            result.minimum = v;
        if (v > result.maximum)
            result.maximum = v;
        sample += step;
        position += unsigned(step);
        // A step longer than a block would otherwise scale by a factor of the wrong block.
        while (position >= blockSize) {
            ++block;
            position -= blockSize;
        }
    }
    return result;
}

NxExtrema<double> rawMintoSample(short* raw, float* factors, double* out, int count, int start, int groupSize)
{
    return groupExtremaToSample<false>(raw, factors, out, count, start, groupSize);
}

NxExtrema<double> rawMaxtoSample(short* raw, float* factors, double* out, int count, int start, int groupSize)
{
    return groupExtremaToSample<true>(raw, factors, out, count, start, groupSize);
}

} // namespace NxTools::NxRawSamples
