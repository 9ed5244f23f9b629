/*
 * Holds the latest copy of each frame kind and gives readers single measures, converted samples or
 * a full copy of the store. Writers go through setFrameData() and readers through getFrameData()
 * or copyData(), both resolving a kind to a record in copyData(). The caller takes the store's own
 * lock with access() or lockWithin(), as the data methods do not lock. A separate mutex guards the
 * shared pointer through which the current store is found.
 */
#include "Acquisition/Snapshot/nxsnapshotdata.h"

#include "Common/nxadvancedtimestamp.h"
#include "Common/nxlocator.h"
#include "Configuration/nxconfiguration.h"
#include "tools/RawSamples/nxrawsamples.h"

#include <QJsonObject>
#include <QVariantList>

#include <cmath>
#include <cstring>
#include <mutex>
#include <utility>

namespace NxAcquisition {

namespace {
// Protects the pointer alone; the contents of the store are under its m_mutex.
std::mutex l_g_snapshotMutex;
// Under l_g_snapshotMutex.
std::shared_ptr<NxSnapshotData> o_l_snapshotData;

// The values follow the order of the sample types in getFrameData(), which computes the family as
// type minus base: 188 is A, 189 is U, 190 is V.
enum SnapshotSampleFamily { SNAPSHOT_FAMILY_A = 0, SNAPSHOT_FAMILY_U = 1, SNAPSHOT_FAMILY_V = 2 };
enum SnapshotSampleSequence { SNAPSHOT_SEQ_SAMPLES, SNAPSHOT_SEQ_MAXIMA, SNAPSHOT_SEQ_MINIMA };

bool snapshotIn(int type, int low, int high)
{
    // Both bounds belong to the range.
    return type >= low && type <= high;
}

// `count` floats at p of the copy, null when one is not a number.
QVariant snapshotFloats(unsigned char const* p, unsigned count)
{
    QVariantList list;
    list.reserve(int(count));
    for (unsigned i = 0; i < count; ++i) {
        float v;
        // The offset need not be a multiple of four, so the float is copied out rather than read
        // through a cast pointer.
        std::memcpy(&v, p + 4 * i, sizeof v);
        if (std::isnan(v))
            return QVariant();
        list.append(v);
    }
    return list;
}

QVariant snapshotFloat(unsigned char const* p)
{
    float v;
    std::memcpy(&v, p, sizeof v);
    return std::isnan(v) ? QVariant() : QVariant(v);
}

QVariant snapshotSequence(NxFrameRaw::NxFrameSample const& s, SnapshotSampleSequence seq, unsigned cycles)
{
    const unsigned count = cycles * NxFrameRaw::NxFrameSample::SAMPLES_PER_CYCLE;
    std::vector<double> out(count);
    // The raw values and the scale factors must come from the same sequence; the two choices have
    // to stay in step.
    short const* raw = seq == SNAPSHOT_SEQ_SAMPLES ? s.RawSamples
                       : seq == SNAPSHOT_SEQ_MAXIMA ? s.RawSamplesMax
                                                    : s.RawSamplesMin;
    float const* factors = seq == SNAPSHOT_SEQ_SAMPLES ? s.ScaleSamples
                           : seq == SNAPSHOT_SEQ_MAXIMA ? s.ScaleSamplesMax
                                                        : s.ScaleSamplesMin;
    NxTools::NxRawSamples::rawtoSample(raw, factors, out.data(), int(count), 0, 1,
                                       NxFrameRaw::NxFrameSample::SAMPLES_PER_CYCLE);
    QVariantList list;
    list.reserve(int(count));
    for (double v : out) {
        // One NaN discards the whole list, as in snapshotFloats(), so a reader never gets a
        // sequence with gaps.
        if (std::isnan(v))
            return QVariant();
        list.append(v);
    }
    return list;
}

void snapshotConvert(NxFrameRaw::NxFrameSample const& s, st_L123NSamples::Channel& out)
{
    // The full capacity is converted whatever the nominal frequency; the dump limits the number of
    // values it writes through its descriptors.
    const int count = int(NxFrameRaw::NxFrameSample::SAMPLES);
    const unsigned block = NxFrameRaw::NxFrameSample::SAMPLES_PER_CYCLE;
    NxTools::NxRawSamples::rawtoSample(s.RawSamples, s.ScaleSamples, out.samples, count, 0, 1, block);
    NxTools::NxRawSamples::rawtoSample(s.RawSamplesMin, s.ScaleSamplesMin, out.minima, count, 0, 1, block);
    NxTools::NxRawSamples::rawtoSample(s.RawSamplesMax, s.ScaleSamplesMax, out.maxima, count, 0, 1, block);
}
} // namespace

NxSnapshotData::NxSnapshotData() = default;

NxSnapshotData::~NxSnapshotData() = default;

bool NxSnapshotData::access(accessRequest request)
{
    switch (request) {
    case ACCESS_TRY_LOCK:
        // A successful try-lock must be matched by ACCESS_UNLOCK. QMutex is not recursive, so a
        // thread that already holds it must not ask again with ACCESS_LOCK.
        return m_mutex.tryLock();
    case ACCESS_LOCK:
        m_mutex.lock();
        return true;
    case ACCESS_UNLOCK:
        m_mutex.unlock();
        return true;
    }
    return true;
}

bool NxSnapshotData::lockWithin(std::chrono::milliseconds wait)
{
    // Release with access(ACCESS_UNLOCK) when this returns true. A negative wait makes QMutex wait
    // without limit.
    return m_mutex.tryLock(int(wait.count()));
}

unsigned char* NxSnapshotData::copyOf(NxSnapshotFrame kind, unsigned* size)
{
    unsigned const char* data = copyData(kind, size);
    // Casting const away is allowed because this method is not const, so the record belongs to a
    // store that may be modified.
    return const_cast<unsigned char*>(data);
}

unsigned char const* NxSnapshotData::copyData(NxSnapshotFrame kind, unsigned* size) const
{
    // The size is that of the stored record. The pointer leads into the store itself: it lasts as
    // long as the store, and its bytes can change once the lock is released.
    auto as = [size](auto const& record) {
        *size = unsigned(sizeof record);
        return reinterpret_cast<unsigned char const*>(&record);
    };
    switch (kind) {
    case SNAPSHOT_ENERGY:
        return as(m_energy);
    case SNAPSHOT_HALF_CYCLES:
        return as(m_valuesHalf);
    case SNAPSHOT_1012_CYCLES:
        return as(m_values1012);
    case SNAPSHOT_150180_CYCLES:
        return as(m_values150180);
    case SNAPSHOT_3_SECONDS:
        return as(m_values3s);
    case SNAPSHOT_FRAME_1A:
        return as(m_frame1a);
    case SNAPSHOT_FRAME_2:
        return as(m_frame2);
    case SNAPSHOT_FRAME_3:
        return as(m_frame3);
    case SNAPSHOT_FRAME_4:
        return as(m_frame4);
    case SNAPSHOT_FRAME_0A:
        return as(m_frame0A);
    case SNAPSHOT_FRAME_0B:
        return as(m_frame0B);
    case SNAPSHOT_FRAME_0C:
        return as(m_frame0C);
    case SNAPSHOT_FRAME_0D:
        return as(m_frame0D);
    case SNAPSHOT_FRAME_1B:
        return as(m_frame1b);
    case SNAPSHOT_FRAME_10MIN:
        return as(m_frame10min);
    case SNAPSHOT_FRAME_2H:
        return as(m_frame2h);
    case SNAPSHOT_FRAME_10S:
        return as(m_frame10s);
    case SNAPSHOT_FRAME_150180C:
        return as(m_frame150180C);
    default:
        break;
    }
    *size = 0;
    return nullptr;
}

void NxSnapshotData::setFrameData(NxSnapshotFrame kind, void const* data)
{
    // The number of bytes comes from the destination record, so `data` must offer at least that
    // many. Null data or a kind without a record leaves the store as it was.
    unsigned size = 0;
    unsigned char* copy = copyOf(kind, &size);
    if (copy && data)
        std::memcpy(copy, data, size);
}

void NxSnapshotData::copyFramesTo(NxSnapshotData& into) const
{
    // Kinds without a record yield null and are passed over. The cycle count is not copied;
    // getFrameData() refreshes it before use.
    for (int kind = 0; kind < SNAPSHOT_COUNT; ++kind) {
        unsigned size = 0;
        unsigned char const* data = copyData(NxSnapshotFrame(kind), &size);
        into.setFrameData(NxSnapshotFrame(kind), data);
    }
}

NxFrameRaw::NxFrameSample const* NxSnapshotData::sampleOf(NxSnapshotFrame kind, int family) const
{
    auto pick = [family](auto const& frame) -> NxFrameRaw::NxFrameSample const* {
        // A family other than A or V selects U. The neutral frame has no U member, so it cannot go
        // through this lambda and is handled apart below.
        return family == SNAPSHOT_FAMILY_A ? &frame.A : family == SNAPSHOT_FAMILY_V ? &frame.V : &frame.U;
    };
    switch (kind) {
    case SNAPSHOT_FRAME_0A:
        return pick(m_frame0A);
    case SNAPSHOT_FRAME_0B:
        return pick(m_frame0B);
    case SNAPSHOT_FRAME_0C:
        return pick(m_frame0C);
    case SNAPSHOT_FRAME_0D:
        // The neutral has no phase-to-phase voltage.
        if (family == SNAPSHOT_FAMILY_U)
            return nullptr;
        return family == SNAPSHOT_FAMILY_A ? &m_frame0D.A : &m_frame0D.V;
    default:
        return nullptr;
    }
}

QVariant NxSnapshotData::getFrameData(NxSnapshotFrame kind, NxConf::NxGlobalType globalType, unsigned offset,
                                      bool reduced)
{
    unsigned size = 0;
    unsigned char const* copy = copyData(kind, &size);
    const int type = int(globalType.value());
    if (!copy || type < 2 || type > 255)
        return QVariant();

    // Offsets come from tables keyed by remote input: never read past the copy.
    auto fits = [offset, size](unsigned bytes) { return offset <= size && bytes <= size - offset; };
    unsigned char const* p = copy + offset;
    auto floats = [&](unsigned count) { return fits(4 * count) ? snapshotFloats(p, count) : QVariant(); };

    if (snapshotIn(type, 3, 11) || type == 95) {
        if (kind == SNAPSHOT_FRAME_1B) {
            // In this frame kind these types hold one value per half cycle. The count must be
            // current first: 10 cycles give 20 floats, 12 give 24. Other kinds hold a single
            // float.
            updateCyclesNb();
            return floats(2 * m_cycles);
        }
        return fits(4) ? snapshotFloat(p) : QVariant();
    }
    if (type == 2 || snapshotIn(type, 12, 45) || snapshotIn(type, 52, 74) || snapshotIn(type, 77, 94) ||
        snapshotIn(type, 181, 186) || snapshotIn(type, 203, 208) || snapshotIn(type, 212, 220) ||
        snapshotIn(type, 236, 247))
        return fits(4) ? snapshotFloat(p) : QVariant();
    if (snapshotIn(type, 46, 48))
        return floats(reduced ? 64 : 128);
    if (snapshotIn(type, 49, 51))
        return floats(reduced ? 63 : 127);
    // The array length depends on the frame kind, not on `reduced`. A wrong length would read into
    // the next field or cut the list short.
    if (type == 75 || type == 221)
        return floats(kind == SNAPSHOT_FRAME_4 ? 752 : 750);
    if (type == 187 || type == 223)
        return floats(kind == SNAPSHOT_3_SECONDS ? 752 : 750);
    if (snapshotIn(type, 178, 180))
        return floats(62);
    if (snapshotIn(type, 125, 127)) {
        if (!fits(2))
            return QVariant();
        uint16_t word;
        std::memcpy(&word, p, sizeof word);
        return QVariant(unsigned(word));
    }
    if (snapshotIn(type, 188, 190) || snapshotIn(type, 248, 253)) {
        // The base and the sequence must change together. Type 249 gives base 248, maxima and
        // family 1 (U); type 253 gives base 251, minima and family 2 (V). The offset plays no
        // part, as sampleOf() finds the samples by kind and family.
        const int base = type <= 190 ? 188 : type <= 250 ? 248 : 251;
        const SnapshotSampleSequence seq = type <= 190   ? SNAPSHOT_SEQ_SAMPLES
                                           : type <= 250 ? SNAPSHOT_SEQ_MAXIMA
                                                         : SNAPSHOT_SEQ_MINIMA;
        NxFrameRaw::NxFrameSample const* sample = sampleOf(kind, type - base);
        if (!sample)
            return QVariant();
        updateCyclesNb();
        return snapshotSequence(*sample, seq, m_cycles);
    }
    if (type == 254 || type == 255) {
        if (!fits(sizeof(Nx::NxTimeSpec)))
            return QVariant();
        Nx::NxTimeSpec time;
        std::memcpy(&time, p, sizeof time);
        // DEFAULT_TIME marks a time stamp that was never set, which is reported as null rather
        // than as a date.
        if (time == Nx::DEFAULT_TIME)
            return QVariant();
        QJsonObject json;
        Nx::NxAdvancedTimeSpec(time, 0).write(json);
        return json.value("Value").toString();
    }
    // Types outside the ranges above, such as 96, have no reading here.
    return QVariant();
}

void NxSnapshotData::rawAxToSample(st_L123NSamples& out) const
{
    snapshotConvert(m_frame0A.A, out.channel[0]);
    snapshotConvert(m_frame0B.A, out.channel[1]);
    snapshotConvert(m_frame0C.A, out.channel[2]);
    snapshotConvert(m_frame0D.A, out.channel[3]);
}

void NxSnapshotData::rawVxToSample(st_L123NSamples& out) const
{
    snapshotConvert(m_frame0A.V, out.channel[0]);
    snapshotConvert(m_frame0B.V, out.channel[1]);
    snapshotConvert(m_frame0C.V, out.channel[2]);
    snapshotConvert(m_frame0D.V, out.channel[3]);
}

void NxSnapshotData::rawUxToSample(st_L123NSamples& out) const
{
    // Channel 3 is left untouched, so in a reused buffer it keeps the neutral of the previous
    // conversion; use three channels only.
    snapshotConvert(m_frame0A.U, out.channel[0]);
    snapshotConvert(m_frame0B.U, out.channel[1]);
    snapshotConvert(m_frame0C.U, out.channel[2]);
}

int NxSnapshotData::getCyclesNb() const
{
    auto conf = Nx::NxLocatorMt<NxConf::NxConfiguration>::get();
    // The window is 10 cycles at 50 Hz and 12 otherwise. The setting is read anew at each call, so
    // the count follows a configuration change.
    return conf->nominal(false)->nominalFreq() == NxConf::NOMINAL_FREQ_50HZ ? 10 : 12;
}

void NxSnapshotData::updateCyclesNb()
{
    m_cycles = unsigned(getCyclesNb());
}

int NxSnapshotData::read(QJsonObject const&)
{
    return 0;
}

int read(QJsonObject const&)
{
    return 0;
}

std::shared_ptr<NxSnapshotData> snapshotData()
{
    // The shared pointer is copied under the mutex, so the caller owns a share before
    // provideSnapshotData() can drop the old one. The result must be tested for null.
    std::lock_guard<std::mutex> lock(l_g_snapshotMutex);
    return o_l_snapshotData;
}

void provideSnapshotData(std::shared_ptr<NxSnapshotData> store)
{
    // Declared outside the locked scope so that it outlives the lock guard and a last release does
    // not run under the mutex.
    std::shared_ptr<NxSnapshotData> previous;
    {
        std::lock_guard<std::mutex> lock(l_g_snapshotMutex);
        previous = std::exchange(o_l_snapshotData, std::move(store));
    }
    // A store no reader holds any more goes here, outside the lock.
}

} // namespace NxAcquisition
