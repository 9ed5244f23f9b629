/*
 * Keeps the running minima and maxima of a trend campaign, each beside a time stamp, in one packed
 * byte buffer, and converts the layout of that buffer to and from JSON. init copies the
 * configuration and lays out consecutive blocks in m_measures, from which the getters, rankAt,
 * fold and write take their offsets. setMeasureMinMax then receives trend records, locates their
 * values through an NxFrameTrend layout and folds them in, with foldRanks handling the per-rank
 * arrays. A null m_buffer makes the next record the first one, so init has to come before any
 * record and a new init discards the extremes gathered so far. read ends in the same init, so a
 * description and a configuration lead to the same offsets.
 */
#include "Configuration/Trend/nxframetrendminmax.h"

#include "Configuration/Trend/nxtoolsmeastrend.h"
#include "tools/MinMax/nxminmax.h"

#include <QJsonValue>

#include <algorithm>
#include <cstring>

namespace NxTools {
namespace NxTrend {

namespace {

// Lets the loops below walk measure identifiers as plain integers and still call interfaces that
// take NxGlobalType.
NxConf::NxGlobalType minMaxMeas(int value)
{
    return NxConf::NxGlobalType(static_cast<NxConf::GlobalType>(value));
}

// Upper bound shared by init and read. Both must stop at the same measure, otherwise read could
// select measures for which init lays out no block.
const int tc_c_minMaxLastMeas = 76;

// A range test: it relies on the harmonic families being contiguous in the enumeration, so an
// enumerator inserted between GT_A_h and GT_V_ih would be sized by ranks as well.
bool minMaxIsHarmonicFamily(int g)
{
    return g >= NxConf::GT_A_h && g <= NxConf::GT_V_ih;
}

// These families hold 3 floats per rank, 12 bytes; the others in the harmonic range hold 4, 16
// bytes.
bool minMaxIsThreeChannelFamily(int g)
{
    return g == NxConf::GT_U_h || g == NxConf::GT_U_ih;
}

// Records are packed byte images: values are moved through copies, never through pointers.
float minMaxFloatAt(unsigned char const* at)
{
    float value;
    std::memcpy(&value, at, sizeof value);
    return value;
}

// A stamp takes 8 bytes in the record: seconds in the first 4, nanoseconds in the next 4, in the
// machine's own byte order. minMaxPutStamp writes the same form.
Nx::NxTimeSpec minMaxStampAt(unsigned char const* at)
{
    Nx::NxTimeSpec stamp;
    std::memcpy(&stamp.seconds, at, 4);
    std::memcpy(&stamp.nanoseconds, at + 4, 4);
    return stamp;
}

void minMaxPutStamp(unsigned char* at, Nx::NxTimeSpec const& stamp)
{
    std::memcpy(at, &stamp.seconds, 4);
    std::memcpy(at + 4, &stamp.nanoseconds, 4);
}

} // namespace

// The extremes have the shape of the measure itself, so the size is that of its entry 0 in the
// measure table.
int NxToolsTrendTypeMinMax::GetSizeMeasureMinTrend(NxConf::NxGlobalType meas) const
{
    return NxToolsMeasTrend::GetInstance()->getSize(meas, 0);
}

int NxToolsTrendTypeMinMax::GetSizeMeasureMaxTrend(NxConf::NxGlobalType meas) const
{
    return NxToolsMeasTrend::GetInstance()->getSize(meas, 0);
}

// Each 4-byte float has an 8-byte stamp, hence the factor 2: a 12-byte group of three values needs
// 24 bytes of stamps.
int NxToolsTrendTypeMinMax::GetSizeMeasureUTCMinTrend(NxConf::NxGlobalType meas) const
{
    return 2 * GetSizeMeasureMinTrend(meas);
}

int NxToolsTrendTypeMinMax::GetSizeMeasureUTCMaxTrend(NxConf::NxGlobalType meas) const
{
    return 2 * GetSizeMeasureMaxTrend(meas);
}

// The four companion names are the measure's own entry 0 name with a suffix: MIN, MINUTC, MAX or
// MAXUTC.
QString NxToolsTrendTypeMinMax::GetNameMinMeasureTrend(NxConf::NxGlobalType meas) const
{
    return NxToolsMeasTrend::GetInstance()->getName(meas, 0) + QStringLiteral("MIN");
}

QString NxToolsTrendTypeMinMax::GetNameMinUtcTrend(NxConf::NxGlobalType meas) const
{
    return NxToolsMeasTrend::GetInstance()->getName(meas, 0) + QStringLiteral("MINUTC");
}

QString NxToolsTrendTypeMinMax::GetNameMaxMeasureTrend(NxConf::NxGlobalType meas) const
{
    return NxToolsMeasTrend::GetInstance()->getName(meas, 0) + QStringLiteral("MAX");
}

QString NxToolsTrendTypeMinMax::GetNameMaxUtcTrend(NxConf::NxGlobalType meas) const
{
    return NxToolsMeasTrend::GetInstance()->getName(meas, 0) + QStringLiteral("MAXUTC");
}

QString NxToolsTrendTypeMinMax::GetTypeMeasureTrend(NxConf::NxGlobalType meas) const
{
    return NxToolsMeasTrend::GetInstance()->getType(meas, 0);
}

QString NxToolsTrendTypeMinMax::GetUnitMeasureTrend(NxConf::NxGlobalType meas) const
{
    return NxToolsMeasTrend::GetInstance()->getUnit(meas, 0);
}

// Replaces the configuration only. The blocks and m_sizeFrame still describe the previous one
// until init lays them out again.
void NxFrameTrendMinMax::initAllReg(NxConf::NxConfTrend* configuration)
{
    m_confTrend = *configuration;
}

void NxFrameTrendMinMax::init(NxConf::NxConfTrend* configuration)
{
    m_measures.clear();
    // The old buffer was sized for the old layout. Dropping it also makes the next
    // setMeasureMinMax start afresh instead of comparing with values at offsets that have moved.
    desalloctByteArrayInternal();
    initAllReg(configuration);
    // This record has no header, unlike a trend record, so the first block starts at byte 0.
    int offset = 0;
    // Blocks follow ascending measure order, which fixes the offsets. Starting at GT_Hz leaves
    // GT_Utc without a block; it serves only as the source of the stamps in fold.
    for (int g = NxConf::GT_Hz; g <= tc_c_minMaxLastMeas; ++g) {
        const NxConf::NxGlobalType meas = minMaxMeas(g);
        if (!m_confTrend.getSelectedMeas(meas))
            continue;
        NxStructMeasureTrendMinMax block;
        block.globalType = meas;
        if (minMaxIsHarmonicFamily(g)) {
            // Harmonic sizes depend on the configured ranks, not on the measure table. With 25
            // ranks, a three-channel family takes 300 bytes of minima, 600 of stamps, 300 of
            // maxima and 600 of stamps, 1800 in all.
            const int ranks = m_confTrend.getSizeHarmonic(meas, nullptr);
            const int perRank = minMaxIsThreeChannelFamily(g) ? 12 : 16;
            block.sizeMin = block.sizeMax = ranks * perRank;
            block.sizeMinUtc = block.sizeMaxUtc = ranks * perRank * 2;
        } else {
            block.sizeMin = m_tools.GetSizeMeasureMinTrend(meas);
            block.sizeMax = m_tools.GetSizeMeasureMaxTrend(meas);
            block.sizeMinUtc = m_tools.GetSizeMeasureUTCMinTrend(meas);
            block.sizeMaxUtc = m_tools.GetSizeMeasureUTCMaxTrend(meas);
        }
        block.offset = offset;
        block.size = block.sizeMin + block.sizeMinUtc + block.sizeMax + block.sizeMaxUtc;
        offset += block.size;
        m_measures.append(block);
    }
    m_sizeFrame = static_cast<unsigned int>(offset);
}

// Asks the configuration, whereas getStatusMeasure asks the layout. A selected measure outside the
// range walked by init gives true here and false there.
bool NxFrameTrendMinMax::getFlagMeasure(NxConf::NxGlobalType meas) const
{
    return m_confTrend.getSelectedMeas(meas);
}

unsigned char NxFrameTrendMinMax::getSizeHarmonic(NxConf::NxGlobalType meas, unsigned char* angleCount) const
{
    return m_confTrend.getSizeHarmonic(meas, angleCount);
}

// Linear search through the blocks; -1 means that the measure has none.
int NxFrameTrendMinMax::getMeasureIndex(NxConf::NxGlobalType meas) const
{
    for (int i = 0; i < m_measures.size(); ++i)
        if (m_measures[i].globalType == meas)
            return i;
    return -1;
}

bool NxFrameTrendMinMax::getStatusMeasure(NxConf::NxGlobalType meas) const
{
    return getMeasureIndex(meas) >= 0;
}

// The pointer refers to an element of m_measures, so it must not be kept across an init or a
// successful read.
NxStructMeasureTrendMinMax const* NxFrameTrendMinMax::blockOf(NxConf::NxGlobalType meas) const
{
    const int index = getMeasureIndex(meas);
    return index < 0 ? nullptr : &m_measures[index];
}

// Expands to a getter that returns false and leaves out untouched when the measure has no block.
#define NX_MINMAX_GETTER(function, expression)                                                                 \
    bool NxFrameTrendMinMax::function(NxConf::NxGlobalType meas, int* out) const                               \
    {                                                                                                          \
        NxStructMeasureTrendMinMax const* b = blockOf(meas);                                                   \
        if (!b)                                                                                                \
            return false;                                                                                      \
        *out = (expression);                                                                                   \
        return true;                                                                                           \
    }

// The offsets add up the parts in storage order. For a block at 100 with 12-byte values, minima
// are at 100, their stamps at 112, maxima at 136, their stamps at 148, and the block ends at 172.
NX_MINMAX_GETTER(getSizeMin, b->sizeMin)
NX_MINMAX_GETTER(getSizeMax, b->sizeMax)
NX_MINMAX_GETTER(getSizeMinUTC, b->sizeMinUtc)
NX_MINMAX_GETTER(getSizeMaxUTC, b->sizeMaxUtc)
NX_MINMAX_GETTER(getOffsetMin, b->offset)
NX_MINMAX_GETTER(getOffsetMinUtc, b->offset + b->sizeMin)
NX_MINMAX_GETTER(getOffsetMax, b->offset + b->sizeMin + b->sizeMinUtc)
NX_MINMAX_GETTER(getOffsetMaxUtc, b->offset + b->sizeMin + b->sizeMinUtc + b->sizeMax)

#undef NX_MINMAX_GETTER

bool NxFrameTrendMinMax::rankAt(NxConf::NxGlobalType meas, unsigned char rank, int channels, bool max,
                                float* values, Nx::NxTimeSpec* stamps, QByteArray const* data) const
{
    // Without caller data the running record is read; before the first record there is none, and
    // the call returns false.
    QByteArray const* bytes = data ? data : m_buffer.get();
    NxStructMeasureTrendMinMax const* b = blockOf(meas);
    if (!bytes || !b)
        return false;
    // rank is a zero-based position among the recorded ranks, not a harmonic number. channels has
    // to be the family's own count, 3 for GT_U_h and GT_U_ih and 4 for the other harmonic
    // families, because it determines how far the reads reach.
    const int ranks = m_confTrend.getSizeHarmonic(meas, nullptr);
    if (rank >= ranks)
        return false;
    const int valueAt = b->offset + (max ? b->sizeMin + b->sizeMinUtc : 0);
    // sizeMin serves for the maxima too, since init gives both halves equal sizes.
    const int stampAt = valueAt + b->sizeMin;
    // The last channel lies farthest into the group, so checking its end covers the other
    // channels. With 25 ranks, rank 3 and 4 channels, the last value ends (75 + 3) * 4 + 4 = 316
    // bytes after valueAt.
    const int lastValue = valueAt + ((channels - 1) * ranks + rank) * 4 + 4;
    const int lastStamp = stampAt + ((channels - 1) * ranks + rank) * 8 + 8;
    if (lastValue > bytes->size() || lastStamp > bytes->size())
        return false;
    auto const* base = reinterpret_cast<unsigned char const*>(bytes->constData());
    for (int c = 0; c < channels; ++c) {
        // Values are stored channel after channel, so one rank is spread over the group. With 25
        // ranks, rank 3 of channel 2 is element 53: its value is 212 bytes into the values and its
        // stamp 424 bytes into the stamps.
        values[c] = minMaxFloatAt(base + valueAt + (c * ranks + rank) * 4);
        stamps[c] = minMaxStampAt(base + stampAt + (c * ranks + rank) * 8);
    }
    return true;
}

// The overload chosen by the caller's value type sets the channel count passed to rankAt. Results
// go through local arrays, so values and stamps stay untouched when the call returns false.
bool NxFrameTrendMinMax::getMeasRankMin(NxConf::NxGlobalType meas, unsigned char rank,
                                        NxFrameRaw::NxFrameL123NValue<float>* values,
                                        NxFrameRaw::NxFrameL123NValue<Nx::NxTimeSpec>* stamps, QByteArray* data) const
{
    float v[4];
    Nx::NxTimeSpec t[4];
    if (!rankAt(meas, rank, 4, false, v, t, data))
        return false;
    std::memcpy(values, v, sizeof v);
    std::memcpy(static_cast<void*>(stamps), t, sizeof t);
    return true;
}

bool NxFrameTrendMinMax::getMeasRankMin(NxConf::NxGlobalType meas, unsigned char rank,
                                        NxFrameRaw::NxFrameL123Value<float>* values,
                                        NxFrameRaw::NxFrameL123Value<Nx::NxTimeSpec>* stamps, QByteArray* data) const
{
    float v[3];
    Nx::NxTimeSpec t[3];
    if (!rankAt(meas, rank, 3, false, v, t, data))
        return false;
    std::memcpy(values, v, sizeof v);
    std::memcpy(static_cast<void*>(stamps), t, sizeof t);
    return true;
}

// Same path as getMeasRankMin, with the flag that moves rankAt past the minima and their stamps.
bool NxFrameTrendMinMax::getMeasRankMax(NxConf::NxGlobalType meas, unsigned char rank,
                                        NxFrameRaw::NxFrameL123NValue<float>* values,
                                        NxFrameRaw::NxFrameL123NValue<Nx::NxTimeSpec>* stamps, QByteArray* data) const
{
    float v[4];
    Nx::NxTimeSpec t[4];
    if (!rankAt(meas, rank, 4, true, v, t, data))
        return false;
    std::memcpy(values, v, sizeof v);
    std::memcpy(static_cast<void*>(stamps), t, sizeof t);
    return true;
}

bool NxFrameTrendMinMax::getMeasRankMax(NxConf::NxGlobalType meas, unsigned char rank,
                                        NxFrameRaw::NxFrameL123Value<float>* values,
                                        NxFrameRaw::NxFrameL123Value<Nx::NxTimeSpec>* stamps, QByteArray* data) const
{
    float v[3];
    Nx::NxTimeSpec t[3];
    if (!rankAt(meas, rank, 3, true, v, t, data))
        return false;
    std::memcpy(values, v, sizeof v);
    std::memcpy(static_cast<void*>(stamps), t, sizeof t);
    return true;
}

void NxFrameTrendMinMax::allocateByteArrayInternal()
{
    // An existing buffer is kept with its contents. A new one is zero-filled and takes its size
    // from m_sizeFrame, so the layout must be set before this call.
    if (!m_buffer)
        m_buffer = std::make_unique<QByteArray>(static_cast<int>(m_sizeFrame), '\0');
}

void NxFrameTrendMinMax::desalloctByteArrayInternal()
{
    m_buffer.reset();
}

void NxFrameTrendMinMax::setMeasureMinMax(NxFrameTrend& layout, unsigned char* record)
{
    // The presence of the buffer is the only record of whether folding has begun; allocating it
    // elsewhere beforehand would make the first record an update of zeros.
    if (!m_buffer) {
        allocateByteArrayInternal();
        initMeasureMinMax(layout, record);
    } else {
        _setMeasureMinMax(layout, record);
    }
}

// Needs the buffer to exist already, as fold returns at once without one; setMeasureMinMax
// allocates it just before.
void NxFrameTrendMinMax::initMeasureMinMax(NxFrameTrend& layout, unsigned char* record)
{
    fold(layout, record, true);
}

void NxFrameTrendMinMax::_setMeasureMinMax(NxFrameTrend& layout, unsigned char* record)
{
    fold(layout, record, false);
}

void NxFrameTrendMinMax::fold(NxFrameTrend& layout, unsigned char const* record, bool first)
{
    int utcEndAt = 0;
    // Entry 1 of GT_Utc gives the one stamp used for all values of this record. A layout without
    // it leaves the extremes unchanged.
    if (!m_buffer || !layout.getOffset(NxConf::NxGlobalType(NxConf::GT_Utc), &utcEndAt, 1))
        return;
    const Nx::NxTimeSpec t = minMaxStampAt(record + utcEndAt);
    auto* out = reinterpret_cast<unsigned char*>(m_buffer->data());
    const int bufferSize = m_buffer->size();
    for (NxStructMeasureTrendMinMax const& b : m_measures) {
        const int g = b.globalType.value();
        // For these three measures the minimum is folded from entry 1 and the maximum from entry
        // 3. The others have a single source, entry 0, for both.
        const bool extremesOfPeriod = g == NxConf::GT_Arms || g == NxConf::GT_Urms || g == NxConf::GT_Vrms;
        // For these two measures, updates go through the variants of the comparison that consider
        // valid values only.
        const bool validOnly = g == NxConf::GT_Pst || g == NxConf::GT_Plt;
        int minSource = 0;
        int maxSource = 0;
        int minSourceSize = 0;
        int maxSourceSize = 0;
        // A measure that the layout does not hold is skipped, and its block keeps what it had.
        if (!layout.getOffset(b.globalType, &minSource, extremesOfPeriod ? 1 : 0) ||
            !layout.getOffset(b.globalType, &maxSource, extremesOfPeriod ? 3 : 0) ||
            !layout.getSize(b.globalType, &minSourceSize, extremesOfPeriod ? 1 : 0) ||
            !layout.getSize(b.globalType, &maxSourceSize, extremesOfPeriod ? 3 : 0))
            continue;
        // A layout from another configuration could hold fewer values than the block:
        // only what both have, and never past either record.
        const int values = std::min({b.sizeMin, minSourceSize, maxSourceSize}) / 4;
        // values counts floats, so its end in the record is values * 4 bytes past the source. The
        // farther of the two sources is tested, which covers the nearer one.
        if (b.offset + b.size > bufferSize ||
            std::max(minSource, maxSource) + values * 4 > static_cast<int>(layout.m_sizeFrame))
            continue;
        const bool fourChannelRanks = g == NxConf::GT_A_h || g == NxConf::GT_V_h || g == NxConf::GT_A_ih ||
                                      g == NxConf::GT_V_ih;
        const bool threeChannelRanks = g == NxConf::GT_U_h || g == NxConf::GT_U_ih || g == NxConf::GT_UBIN ||
                                       g == NxConf::GT_UBINX;
        // GT_UBIN and GT_UBINX are folded as three-channel arrays beside the harmonic families.
        // The count passed on is per channel: 75 values over 3 channels give 25.
        if (fourChannelRanks || threeChannelRanks) {
            foldRanks(out + b.offset, b.sizeMin, b.sizeMinUtc, record + minSource, record + maxSource, t,
                      values / (fourChannelRanks ? 4 : 3), fourChannelRanks, first);
            continue;
        }
        unsigned char* minAt = out + b.offset;
        unsigned char* minUtcAt = minAt + b.sizeMin;
        unsigned char* maxAt = minUtcAt + b.sizeMinUtc;
        unsigned char* maxUtcAt = maxAt + b.sizeMax;
        for (int i = 0; i < values; ++i) {
            const float newMin = minMaxFloatAt(record + minSource + i * 4);
            const float newMax = minMaxFloatAt(record + maxSource + i * 4);
            // There is nothing to compare with yet, so the values are taken as they are and both
            // extremes get this record's stamp.
            if (first) {
                std::memcpy(minAt + i * 4, &newMin, 4);
                std::memcpy(maxAt + i * 4, &newMax, 4);
                minMaxPutStamp(minUtcAt + i * 8, t);
                minMaxPutStamp(maxUtcAt + i * 8, t);
                continue;
            }
            // The held value and its stamp are copied out, passed by address so that the
            // comparison can change both, and written back below. Stamps advance by 8 bytes where
            // values advance by 4.
            float heldMin = minMaxFloatAt(minAt + i * 4);
            float heldMax = minMaxFloatAt(maxAt + i * 4);
            Nx::NxTimeSpec minUtc = minMaxStampAt(minUtcAt + i * 8);
            Nx::NxTimeSpec maxUtc = minMaxStampAt(maxUtcAt + i * 8);
            if (validOnly) {
                NxMinMax::nxMinUtcOnValidValues(&heldMin, &newMin, &minUtc, &t);
                NxMinMax::nxMaxUtcOnValidValues(&heldMax, &newMax, &maxUtc, &t);
            } else {
                NxMinMax::nxMinUtc(&heldMin, &newMin, &minUtc, &t);
                NxMinMax::nxMaxUtc(&heldMax, &newMax, &maxUtc, &t);
            }
            std::memcpy(minAt + i * 4, &heldMin, 4);
            std::memcpy(maxAt + i * 4, &heldMax, 4);
            minMaxPutStamp(minUtcAt + i * 8, minUtc);
            minMaxPutStamp(maxUtcAt + i * 8, maxUtc);
        }
    }
}

void NxFrameTrendMinMax::foldRanks(unsigned char* block, int sizeMin, int sizeMinUtc, unsigned char const* minSource,
                                   unsigned char const* maxSource, Nx::NxTimeSpec const& t, int n, bool fourChannels,
                                   bool first)
{
    using NArray = NxFrameRaw::NxFrameL123NArray<float, 1>;
    using NStamps = NxFrameRaw::NxFrameL123NArray<Nx::NxTimeSpec, 1>;
    using Array = NxFrameRaw::NxFrameL123Array<float, 1>;
    using Stamps = NxFrameRaw::NxFrameL123Array<Nx::NxTimeSpec, 1>;
    // The block is split in the order used by init. sizeMin also gives the length of the maxima,
    // so the two sizes must stay equal.
    unsigned char* minAt = block;
    unsigned char* minUtcAt = minAt + sizeMin;
    unsigned char* maxAt = minUtcAt + sizeMinUtc;
    unsigned char* maxUtcAt = maxAt + sizeMin;
    // A local copy, because the stamp-filling helpers take a pointer to non-const.
    Nx::NxTimeSpec stamp = t;
    if (first) {
        if (fourChannels) {
            // 16 bytes are four floats, one per channel. A negative n is raised to 0 first, since
            // converting it to size_t would give a huge length.
            std::memcpy(minAt, minSource, 16 * std::size_t(std::max(n, 0)));
            std::memcpy(maxAt, maxSource, 16 * std::size_t(std::max(n, 0)));
            setFrameL123NArray(reinterpret_cast<NStamps*>(minUtcAt), &stamp, n);
            setFrameL123NArray(reinterpret_cast<NStamps*>(maxUtcAt), &stamp, n);
        } else {
            // The array types only carry the element type here; the real length is n per channel,
            // and the helper itself ignores n of 0 or less.
            copyFrameL123Array(reinterpret_cast<Array const*>(minSource), reinterpret_cast<Array*>(minAt), n);
            copyFrameL123Array(reinterpret_cast<Array const*>(maxSource), reinterpret_cast<Array*>(maxAt), n);
            setFrameL123Array(reinterpret_cast<Stamps*>(minUtcAt), &stamp, n);
            setFrameL123Array(reinterpret_cast<Stamps*>(maxUtcAt), &stamp, n);
        }
        return;
    }
    if (fourChannels) {
        minUtcFrameL123NArray(reinterpret_cast<NArray*>(minAt), reinterpret_cast<NArray const*>(minSource),
                              reinterpret_cast<NStamps*>(minUtcAt), &stamp, n);
        maxUtcFrameL123NArray(reinterpret_cast<NArray*>(maxAt), reinterpret_cast<NArray const*>(maxSource),
                              reinterpret_cast<NStamps*>(maxUtcAt), &stamp, n);
    } else if (n > 0) {
        // All channels are folded as one run of 3 * n values; the last argument selects minima
        // (false) or maxima (true). The four-channel helpers check n themselves, so this branch
        // needs its own test.
        NxFrameRaw::foldChannelsUtc(minAt, minSource, minUtcAt, &stamp, 3 * n, false);
        NxFrameRaw::foldChannelsUtc(maxAt, maxSource, maxUtcAt, &stamp, 3 * n, true);
    }
}

int NxFrameTrendMinMax::read(QJsonObject const& json)
{
    // Filled apart from m_confTrend, so a description that fails leaves the current configuration
    // untouched.
    NxConf::NxConfTrend configuration;
    NxToolsMeasTrend const* table = NxToolsMeasTrend::GetInstance();
    int result = 0;
    auto missing = [](QJsonValue const& v) { return v.isUndefined() || v.isNull(); };
    for (int g = NxConf::GT_Utc; g <= tc_c_minMaxLastMeas; ++g) {
        const NxConf::NxGlobalType meas = minMaxMeas(g);
        const QString name = table->getName(meas, 0);
        const QJsonValue value = json.value(name);
        // A measure counts as selected when its entry 0 name is a key with a non-null value.
        // Identifiers without a name are never looked up as present.
        const bool present = !name.isEmpty() && !missing(value);
        configuration.setSelectedMeas(meas, present);
        // After a first failure no further ranges are read, as the result is already decided.
        if (!present || !minMaxIsHarmonicFamily(g) || result != 0)
            continue;
        // The harmonic range sits under the measure's name twice, then under L1; a missing level
        // yields an empty object, which the test below reports as 5.
        const QJsonObject leaf =
            value.toObject().value(name).toObject().value(QStringLiteral("L1")).toObject();
        const QJsonValue firstRank = leaf.value(QStringLiteral("FirstHarm"));
        const QJsonValue lastRank = leaf.value(QStringLiteral("LastHarm"));
        const QJsonValue odd = leaf.value(QStringLiteral("Odd"));
        if (missing(firstRank) || missing(lastRank) || missing(odd)) {
            result = 5;
            continue;
        }
        // Ranks this instrument does not record describe no layout it wrote.
        if (configuration.setHarmonicRange(meas, firstRank.toInt(), lastRank.toInt()) != 0) {
            result = 5;
            continue;
        }
        configuration.setOddHarmonicsOnly(meas, static_cast<quint8>(odd.toInt()));
    }
    if (result != 0)
        return result;
    // The layout is first built in a separate object, because init on this one would drop the
    // running record before the description has been checked.
    NxFrameTrendMinMax candidate;
    candidate.init(&configuration);
    for (NxStructMeasureTrendMinMax const& block : candidate.m_measures) {
        int offset = 0;
        // Only blocks for which the description gives an offset are compared. If a first block of
        // 1800 bytes is followed by one described at 1944, the ranks and the offsets disagree and
        // the result is 5.
        if (trendJsonFirstOffset(block.globalType, json, &offset) && offset != block.offset)
            return 5;
    }
    init(&configuration);
    return 0;
}

void NxFrameTrendMinMax::write(QJsonObject& json) const
{
    NxToolsMeasTrend const* table = NxToolsMeasTrend::GetInstance();
    // Only measures with a block are written, so read finds the others missing and leaves them
    // unselected.
    for (NxStructMeasureTrendMinMax const& block : m_measures) {
        const NxConf::NxGlobalType meas = block.globalType;
        const int g = meas.value();
        // Measures outside the harmonic families pass these defaults: no ranks, a range of 0 to 0
        // and odd at 1.
        int count = 0, first = 0, last = 0, odd = 1;
        if (minMaxIsHarmonicFamily(g)) {
            count = m_confTrend.getSizeHarmonic(meas, nullptr);
            first = m_confTrend.getFirstHarmonic(meas);
            last = m_confTrend.getLastHarmonic(meas);
            odd = m_confTrend.getOddHarmonicsOnly(meas) ? 1 : 0;
        }
        table->toJsonObject(meas, json, block.offset, count, first, last, odd, 0);
    }
}

} // namespace NxTrend
} // namespace NxTools
