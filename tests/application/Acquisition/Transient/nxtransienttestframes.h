#pragma once

#include "Acquisition/nxprocessorsrcbase.h"
#include "FrameRaw/nxframe.h"
#include "FrameRaw/nxframeraw0x.h"
#include "FrameRaw/nxframeraw13.h"
#include "FrameRaw/nxframeraw14.h"
#include "FrameRaw/nxframeraw15.h"

#include <algorithm>
#include <cstdlib>
#include <cstring>
#include <map>

// Capture frames as the FPGA writes them, for the transient and surge tests.
namespace NxTransientTest {

using NxAcquisition::NxFrame;

// Counts the holds and releases of each buffer reported to it.
class CountingSource : public NxAcquisition::NxProcessorSrcBase {
public:
    void useFrame(NxFrame& frame) override { ++held[frame.data()]; }
    void unuseFrame(NxFrame& frame) override { --held[frame.data()]; }
    int total() const
    {
        int n = 0;
        for (auto const& h : held)
            n += h.second;
        return n;
    }
    std::map<void*, int> held;
};

template <typename T> inline void put(NxFrame const& f, unsigned offset, T value)
{
    std::memcpy(static_cast<unsigned char*>(f.data()) + offset, &value, sizeof value);
}
template <typename T> inline T get(QByteArray const& bytes, int offset)
{
    T value{};
    std::memcpy(&value, bytes.constData() + offset, sizeof value);
    return value;
}

// A sample value that tells which frame (tag) and sample it came from.
inline int16_t sampleValue(int tag, int role, int n)
{
    return int16_t((tag * 1000 + role * 7 + n) % 32000);
}

inline NxFrame allocFrame(NxFrameRaw::NxFrameType type, size_t size)
{
    void* data = std::calloc(size, 1);
    return NxFrame(type, data, [](void* p) { std::free(p); });
}

// Sample frame of type 0 to 3 numbered `number`; samples tagged with `tag`; cycle c starts
// at `startNs` + c × 20 ms (50 Hz); no trigger unless `trigger()` marks it.
inline NxFrame sampleFrame(int type, uint16_t number, int tag, long long startNs = 1709647630LL * 1000000000LL)
{
    const bool neutral = type == 3;
    NxFrame f = allocFrame(NxFrameRaw::NxFrameType(type),
                           neutral ? sizeof(NxFrameRaw::NxFrameRaw0D) : sizeof(NxFrameRaw::NxFrameRaw0A));
    put<uint16_t>(f, 2, number);
    const int roles = neutral ? 2 : 3;
    for (int r = 0; r < roles; ++r) {
        const unsigned block = 24u + 37008u * unsigned(r);
        for (int n = 0; n < 6144; ++n)
            for (unsigned seq : {0u, 12336u, 24672u})
                put<int16_t>(f, block + seq + 2u * unsigned(n), sampleValue(tag, r, n));
        for (int c = 0; c < 12; ++c)
            for (unsigned seq : {12288u, 24624u, 36960u})
                put<float>(f, block + seq + 4u * unsigned(c), float(tag * 100 + c));
        put<uint16_t>(f, (neutral ? 74040u : 111048u) + 2u * unsigned(r), uint16_t(0));
    }
    const unsigned utc = neutral ? 74044u : 111056u;
    for (int c = 0; c < 12; ++c) {
        const long long t = startNs + c * 20000000LL;
        put<uint32_t>(f, utc + 8u * unsigned(c), uint32_t(t / 1000000000LL));
        put<uint32_t>(f, utc + 8u * unsigned(c) + 4, uint32_t(t % 1000000000LL));
        put<uint32_t>(f, utc + 96u + 8u * unsigned(c), 0);
        put<uint32_t>(f, utc + 96u + 8u * unsigned(c) + 4, 39062);
    }
    const unsigned words = neutral ? 74240u : 111252u;
    for (int i = 0; i < (neutral ? 9 : 12); ++i)
        put<uint32_t>(f, words + 4u * unsigned(i), 0xFFFFFFFFu);
    return f;
}

inline void setZeroCrossing(NxFrame const& f, int role, uint16_t z)
{
    put<uint16_t>(f, (f.frameType() == NxFrameRaw::FRAME_0D ? 74040u : 111048u) + 2u * unsigned(role), z);
}

// Marks a sample frame: capture `capture` in `slot`, trigger sample `index` for `role`.
inline void trigger(NxFrame const& f, int slot, int32_t capture, int role, int32_t index)
{
    const bool neutral = f.frameType() == NxFrameRaw::FRAME_0D;
    const int roles = neutral ? 2 : 3;
    const unsigned words = neutral ? 74240u : 111252u;
    put<uint32_t>(f, neutral ? 74236u : 111248u, 1);
    put<int32_t>(f, words + 4u * unsigned(3 * roles + slot), capture);
    put<int32_t>(f, words + 4u * unsigned(slot * roles + role), index);
}

// "Frame13" of a capture: trigger mask and a recognisable measure block.
inline NxFrame frame13(uint16_t capture, uint32_t mask)
{
    NxFrame f = allocFrame(NxFrameRaw::FRAME_13, sizeof(NxFrameRaw::NxFrameRaw13));
    for (unsigned i = 4; i < 1212; ++i)
        static_cast<unsigned char*>(f.data())[i] = uint8_t(i * 13);
    put<uint16_t>(f, 2, capture);
    put<uint32_t>(f, 24, mask);
    return f;
}

// "Frame14" and "Frame15" of a surge capture announcing `count` surges.
inline NxFrame frame14(uint16_t capture, uint32_t count)
{
    NxFrame f = allocFrame(NxFrameRaw::FRAME_14, sizeof(NxFrameRaw::NxFrameRaw14));
    for (unsigned i = 4; i < 460; ++i)
        static_cast<unsigned char*>(f.data())[i] = uint8_t(i * 7);
    put<uint16_t>(f, 2, capture);
    put<uint32_t>(f, 24, count);
    for (unsigned b = 0; b < 4; ++b) {
        const unsigned at = 28 + 108 * b;
        put<uint32_t>(f, at, 0x1); // first triggered channel V1E
        put<uint32_t>(f, at + 4, 0x1);
        put<uint32_t>(f, at + 28, 100); // V1E: trigger time, peak value, peak 4.5 us later
        put<uint32_t>(f, at + 32, 0);
        put<float>(f, at + 36, 10000.0f);
        put<uint32_t>(f, at + 40, 100);
        put<uint32_t>(f, at + 44, 4500);
    }
    return f;
}

// Pulse of block b on V1E: from the trigger at 511 a rise over `rise` samples to `peak`,
// then a decay to half after `half` samples; zero before.
inline NxFrame frame15(uint16_t capture, uint32_t count, int16_t peak = 20000, int rise = 10, int half = 100)
{
    NxFrame f = allocFrame(NxFrameRaw::FRAME_15, sizeof(NxFrameRaw::NxFrameRaw15));
    put<uint16_t>(f, 2, capture);
    put<uint32_t>(f, 24, count);
    for (unsigned b = 0; b < 4; ++b) {
        const unsigned at = 28 + 16416 * b;
        for (int n = 0; n < 2048; ++n) {
            double v = 0;
            if (n >= 511 && n < 511 + rise)
                v = peak * double(n - 511 + 1) / rise;
            else if (n >= 511 + rise)
                v = peak * std::max(0.0, 1.0 - 0.5 * double(n - 511 - rise) / half);
            put<int16_t>(f, at + 2u * unsigned(n), int16_t(v));
        }
        put<float>(f, at + 4096, 0.5f);
        for (unsigned c = 1; c < 4; ++c)
            put<float>(f, at + 4100 * c + 4096, 1.0f);
    }
    return f;
}

} // namespace NxTransientTest
