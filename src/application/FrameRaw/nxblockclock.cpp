/*
 * Turns sample indices into times and back from two raw arrays of stamps and steps, which are not
 * copied and must outlive the clock. The three conversions first ask stepOf for the step as a
 * fraction, so a step of half nanoseconds stays exact and rounding happens once, at the end.
 * Products are formed in 128 bits and narrowed only after a range check.
 */
#include "FrameRaw/nxblockclock.h"

#include <cstring>
#include <limits>

namespace NxFrameRaw {

namespace {

using Wide = __int128;

// Division in C++ truncates toward zero; this rounds down instead, so -7 / 2 gives -4, not -3.
Wide floorDiv(Wide a, Wide b)
{
    const Wide q = a / b;
    return (a % b != 0 && ((a < 0) != (b < 0))) ? q - 1 : q;
}

bool fits(Wide v)
{
    return v >= Wide(std::numeric_limits<long long>::min()) && v <= Wide(std::numeric_limits<long long>::max());
}

Nx::NxTimeSpec readStamp(unsigned char const* bytes, int i)
{
    Nx::NxTimeSpec t;
    std::memcpy(static_cast<void*>(&t), bytes + sizeof(Nx::NxTimeSpec) * unsigned(i), sizeof t);
    return t;
}

} // namespace

NxBlockClock::NxBlockClock(void const* stamps, void const* steps, int blocks)
    : m_stamps(static_cast<unsigned char const*>(stamps)), m_steps(static_cast<unsigned char const*>(steps)),
      m_blocks(stamps && steps && blocks > 0 ? blocks : 0)
{
}

Nx::NxTimeSpec NxBlockClock::stamp(int b) const
{
    return b >= 0 && b < m_blocks ? readStamp(m_stamps, b) : Nx::ERROR_TIME;
}

bool NxBlockClock::stepOf(int b, long long* span, long long* samples) const
{
    if (b < 0 || b >= m_blocks)
        return false;
    const Nx::NxTimeSpec own = readStamp(m_steps, b);
    if (!own.isValid() || !readStamp(m_stamps, b).isValid())
        return false;
    const long long step = own.toNanoSeconds();
    // The span that ends at this block's stamp is its own 512 steps; the first block takes
    // the next one's.
    const int from = b > 0 ? b - 1 : b;
    const int to = b > 0 ? b : b + 1;
    if (to < m_blocks && readStamp(m_stamps, from).isValid() && readStamp(m_stamps, to).isValid()) {
        const Wide between = Wide(readStamp(m_stamps, to).toNanoSeconds()) - readStamp(m_stamps, from).toNanoSeconds();
        // The span is believed when it differs from 512 stored steps by at most 1 ns per sample.
        // At 50 Hz, 20,000,000 - 39,063 x 512 = -256 passes; a gap between blocks does not, and
        // the stored step is used.
        const Wide off = between - Wide(step) * SAMPLES_PER_BLOCK;
        if (between > 0 && off <= SAMPLES_PER_BLOCK && off >= -SAMPLES_PER_BLOCK) {
            *span = (long long)(between);
            *samples = SAMPLES_PER_BLOCK;
            return true;
        }
    }
    if (step <= 0)
        return false;
    *span = step;
    *samples = 1;
    return true;
}

bool NxBlockClock::sampleTime(int b, long long k, Nx::NxTimeSpec* out) const
{
    // Far beyond any record: no time (and the product below stays within 128 bits).
    constexpr long long farthest = 1LL << 40;
    long long span = 0, samples = 1;
    if (k < -farthest || k > farthest || !stepOf(b, &span, &samples))
        return false;
    const Wide back = Wide(SAMPLES_PER_BLOCK - 1) - k;
    // Nearest nanosecond of back x span / samples.
    const Wide offset = floorDiv(2 * back * span + samples, 2 * Wide(samples));
    const Wide at = Wide(readStamp(m_stamps, b).toNanoSeconds()) - offset;
    if (!fits(at) || at < 0)
        return false;
    *out = Nx::NxTimeSpec((long long)(at));
    return true;
}

bool NxBlockClock::nearestSample(int b, Nx::NxTimeSpec const& t, long long* k) const
{
    long long span = 0, samples = 1;
    if (!stepOf(b, &span, &samples) || !t.isValid())
        return false;
    const Wide before = Wide(readStamp(m_stamps, b).toNanoSeconds()) - t.toNanoSeconds();
    // Samples back from sample 511, a half rounded down: the later sample.
    const Wide back = -floorDiv(-2 * before * samples + span, 2 * Wide(span));
    const Wide at = Wide(SAMPLES_PER_BLOCK - 1) - back;
    if (!fits(at))
        return false;
    *k = (long long)(at);
    return true;
}

bool NxBlockClock::halfStep(int b, long long* ns) const
{
    long long span = 0, samples = 1;
    if (!stepOf(b, &span, &samples))
        return false;
    *ns = span / (2 * samples);
    return true;
}

} // namespace NxFrameRaw
