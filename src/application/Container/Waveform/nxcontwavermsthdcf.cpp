/*
 * Joins cycles from two raw frames into one continuous sample block per channel, keeps scalar
 * figures beside them and writes both to JSON. setSamples checks the frame pair, limits the cycle
 * counts and hands each channel to the copy helpers. samplesMin and samplesMax scan a window of
 * the stored raw words, whereas write first multiplies each raw word by the scale factor of its
 * cycle. Bad channels are logged; the scalar getters then answer the error marker, and the sample
 * accessors fall back to V1.
 */
#include "Container/Waveform/nxcontwavermsthdcf.h"

#include "Common/nxcontainerdescriptors.h"
#include "Common/nxlocator.h"
#include "Common/nxlog.h"
#include "Configuration/nxconfiguration.h"
#include "ConfigurationEnums/nxglobaltype.h"
#include "Container/nxmeasureserializer.h"
#include "Container/nxnumericvalue.h"
#include "FrameRaw/nxframe.h"
#include "FrameRaw/nxframeraw0x.h"

#include <QJsonObject>
#include <cstddef>
#include <cstring>
#include <vector>

namespace NxContainer {

namespace {

using NxSerializer::st_GMP;
using NxSerializer::st_SFP;

float rmsThdCfMarker()
{
    return NxNumericValue(__qerror_value).getFloat();
}

QString rmsThdCfKey(NxConf::GlobalType type)
{
    return NxConf::NxGlobalType(type).toText();
}

// One section of a raw sample frame: 12 cycles of samples, then 12 scale factors.
void rmsThdCfCopyBlock(NxSampleBlock_t& block, const char* firstSection, const char* secondSection,
                       unsigned firstCycles, unsigned secondCycles)
{
    using NxFrameRaw::NxFrameSample;
    // The offsets below are counted in bytes, hence the char pointers. Nothing is checked here:
    // the limits set in setSamples keep the copies inside source and target.
    const std::size_t cycleBytes = NxSampleBlock_t::SAMPLES_PER_CYCLE * sizeof(int16_t);
    char* raw = reinterpret_cast<char*>(block.raw);
    char* scale = reinterpret_cast<char*>(block.scale);
    // The factors follow all raw samples of the section, however few cycles are copied, so this
    // offset depends on the frame's size and not on the cycle counts.
    const std::size_t scaleOffset = NxFrameSample::SAMPLES * sizeof(int16_t);
    std::memcpy(raw, firstSection, firstCycles * cycleBytes);
    // The second part follows the first without a gap: with 5 and 7 cycles it starts at cycle 5 of
    // the block and ends after cycle 11. Cycles are taken from the start of each section.
    std::memcpy(raw + firstCycles * cycleBytes, secondSection, secondCycles * cycleBytes);
    std::memcpy(scale, firstSection + scaleOffset, firstCycles * sizeof(float));
    // Factors must be joined at the same cycle as the samples, because write finds the factor of a
    // sample from its cycle number in the block.
    std::memcpy(scale + firstCycles * sizeof(float), secondSection + scaleOffset, secondCycles * sizeof(float));
}

// The three envelopes of one channel from its sample sequences of both frames.
void rmsThdCfCopyChannel(NxSamples_t& out, NxFrameRaw::NxFrameSample const& first,
                         NxFrameRaw::NxFrameSample const& second, unsigned firstCycles, unsigned secondCycles)
{
    using NxFrameRaw::NxFrameSample;
    // Byte pointers plus offsetof reach the sections inside the frame; the copies then put no
    // demand on the alignment of the source.
    const char* a = reinterpret_cast<const char*>(&first);
    const char* b = reinterpret_cast<const char*>(&second);
    rmsThdCfCopyBlock(out.samples, a + offsetof(NxFrameSample, RawSamples), b + offsetof(NxFrameSample, RawSamples),
                      firstCycles, secondCycles);
    rmsThdCfCopyBlock(out.minSamples, a + offsetof(NxFrameSample, RawSamplesMin),
                      b + offsetof(NxFrameSample, RawSamplesMin), firstCycles, secondCycles);
    rmsThdCfCopyBlock(out.maxSamples, a + offsetof(NxFrameSample, RawSamplesMax),
                      b + offsetof(NxFrameSample, RawSamplesMax), firstCycles, secondCycles);
}

// A template, because the neutral frame and the phase frames are different types whose time
// members share their names.
template <typename Frame>
void rmsThdCfCopyTimes(NxSamples_t& out, Frame const& first, Frame const& second, unsigned firstCycles,
                       unsigned secondCycles)
{
    const char* a = reinterpret_cast<const char*>(&first);
    const char* b = reinterpret_cast<const char*>(&second);
    const std::size_t stamp = sizeof(Nx::NxTimeSpec);
    char* utc = reinterpret_cast<char*>(out.utc);
    char* step = reinterpret_cast<char*>(out.step);
    // One time and one step per cycle, joined like the samples. Entries past firstCycles +
    // secondCycles keep what they held before.
    std::memcpy(utc, a + offsetof(Frame, LxUtcSamples), firstCycles * stamp);
    std::memcpy(utc + firstCycles * stamp, b + offsetof(Frame, LxUtcSamples), secondCycles * stamp);
    std::memcpy(step, a + offsetof(Frame, LxUtcStepSamples), firstCycles * stamp);
    std::memcpy(step + firstCycles * stamp, b + offsetof(Frame, LxUtcStepSamples), secondCycles * stamp);
}

uint16_t rmsThdCfWord(const void* field)
{
    // Copying the bytes works at any address; reading through a cast pointer would need an aligned
    // one.
    uint16_t value;
    std::memcpy(&value, field, sizeof value);
    return value;
}

} // namespace

NxContWaveRmsThdCf::NxContWaveRmsThdCf() : m_logger(NX_LOGGER("NxContWaveRmsThdCf"))
{
    const float marker = rmsThdCfMarker();
    for (float& v : m_rms)
        v = marker;
    for (float& v : m_thdf)
        v = marker;
    for (float& v : m_thdr)
        v = marker;
    for (float& v : m_cf)
        v = marker;
    for (NxSamples_t& s : m_samples) {
        // Stands until setSamples puts a frame's word here; write outputs it as it is.
        s.zeroCrossing = 0xFFFF;
        // The scale factors are cleared with the samples, so a channel without frames is written
        // as a line of 0.0 and not as error markers.
        std::memset(&s.samples, 0, sizeof s.samples);
        std::memset(&s.minSamples, 0, sizeof s.minSamples);
        std::memset(&s.maxSamples, 0, sizeof s.maxSamples);
        for (unsigned c = 0; c < NxSampleBlock_t::CYCLES; ++c) {
            s.utc[c] = Nx::DEFAULT_TIME;
            s.step[c] = Nx::DEFAULT_TIME;
        }
    }
}

NxContWaveRmsThdCf::~NxContWaveRmsThdCf() = default;

int NxContWaveRmsThdCf::read(QJsonObject const& json)
{
    Q_UNUSED(json)
    return 0;
}

void NxContWaveRmsThdCf::setRms(ChannelIndex channel, float value)
{
    if (channel >= CHANNEL_COUNT)
        return reportUnknownIndex(m_logger, "NxContWaveRmsThdCf setRms : Unknown channel", __FILE__, __LINE__);
    m_rms[channel] = value;
}

void NxContWaveRmsThdCf::setThdf(ChannelIndex channel, float value)
{
    // This array has its own length, THDF_COUNT, so the bound differs from that of the other three
    // setters. write takes three values per kind from it and no neutral.
    if (channel >= THDF_COUNT)
        return reportUnknownIndex(m_logger, "NxContWaveRmsThdCf  setThdf: Unknown channel", __FILE__, __LINE__);
    m_thdf[channel] = value;
}

void NxContWaveRmsThdCf::setThdr(ChannelIndex channel, float value)
{
    if (channel >= CHANNEL_COUNT)
        return reportUnknownIndex(m_logger, "NxContWaveRmsThdCf setThdr : Unknown channel", __FILE__, __LINE__);
    m_thdr[channel] = value;
}

void NxContWaveRmsThdCf::setCf(ChannelIndex channel, float value)
{
    if (channel >= CHANNEL_COUNT)
        return reportUnknownIndex(m_logger, "NxContWaveRmsThdCf setCf : Unknown channel", __FILE__, __LINE__);
    m_cf[channel] = value;
}

float NxContWaveRmsThdCf::rms(ChannelIndex channel) const
{
    if (channel >= CHANNEL_COUNT) {
        reportUnknownIndex(m_logger, "NxContWaveRmsThdCf rms : Unknown channel", __FILE__, __LINE__);
        return rmsThdCfMarker();
    }
    return m_rms[channel];
}

float NxContWaveRmsThdCf::thdf(ChannelIndex channel) const
{
    // The bound must match setThdf; CHANNEL_COUNT would be the wrong length for this array.
    if (channel >= THDF_COUNT) {
        reportUnknownIndex(m_logger, "NxContWaveRmsThdCf thdf : Unknown channel", __FILE__, __LINE__);
        return rmsThdCfMarker();
    }
    return m_thdf[channel];
}

float NxContWaveRmsThdCf::thdr(ChannelIndex channel) const
{
    if (channel >= CHANNEL_COUNT) {
        reportUnknownIndex(m_logger, "NxContWaveRmsThdCf thdr : Unknown channel", __FILE__, __LINE__);
        return rmsThdCfMarker();
    }
    return m_thdr[channel];
}

float NxContWaveRmsThdCf::cf(ChannelIndex channel) const
{
    if (channel >= CHANNEL_COUNT) {
        reportUnknownIndex(m_logger, "NxContWaveRmsThdCf  cf: Unknown channel", __FILE__, __LINE__);
        return rmsThdCfMarker();
    }
    return m_cf[channel];
}

NxSamples_t* NxContWaveRmsThdCf::samples(ChannelIndex channel)
{
    if (channel >= CHANNEL_COUNT) {
        reportUnknownIndex(m_logger, "NxContWaveRmsThdCf samples : Unknown channel", __FILE__, __LINE__);
        // The caller gets a writable pointer into the container. After a bad channel it points at
        // V1's real data, so writing through it changes V1.
        return &m_samples[V1];
    }
    return &m_samples[channel];
}

int16_t NxContWaveRmsThdCf::scanExtreme(NxSampleBlock_t const& block, uint16_t first, uint16_t end,
                                        uint16_t* position, bool wantMax) const
{
    // A start past the block has nothing to read.
    if (first >= NxSampleBlock_t::SAMPLES) {
        *position = first;
        return 0;
    }
    // The window is half-open and is cut at the end of the block. If end is not above first, the
    // loop does not run and the sample at first is the answer.
    const unsigned last = end < NxSampleBlock_t::SAMPLES ? end : NxSampleBlock_t::SAMPLES;
    unsigned best = first;
    for (unsigned i = first + 1u; i < last; ++i) {
        // The comparisons are strict, so the earliest of equal samples wins: for 3, 7, 7, 2 with
        // the window 0 to 4, the maximum is 7 at position 1 and the minimum 2 at position 3.
        if (wantMax ? block.raw[i] > block.raw[best] : block.raw[i] < block.raw[best])
            best = i;
    }
    *position = uint16_t(best);
    // The raw word, without the scale factor of its cycle.
    return block.raw[best];
}

int16_t NxContWaveRmsThdCf::samplesMin(ChannelIndex channel, uint16_t first, uint16_t end, uint16_t* position) const
{
    if (channel >= CHANNEL_COUNT) {
        reportUnknownIndex(m_logger, "NxContWaveRmsThdCf sampleMin : Unknown channel", __FILE__, __LINE__);
        *position = 0;
        return first < NxSampleBlock_t::SAMPLES ? m_samples[V1].minSamples.raw[first] : 0;
    }
    // Lows are searched in the minimum envelope, highs in the maximum one. The position is counted
    // from the start of the block, not from first.
    return scanExtreme(m_samples[channel].minSamples, first, end, position, false);
}

int16_t NxContWaveRmsThdCf::samplesMax(ChannelIndex channel, uint16_t first, uint16_t end, uint16_t* position) const
{
    if (channel >= CHANNEL_COUNT) {
        reportUnknownIndex(m_logger, "NxContWaveRmsThdCf sampleMax : Unknown channel", __FILE__, __LINE__);
        *position = 0;
        return first < NxSampleBlock_t::SAMPLES ? m_samples[V1].maxSamples.raw[first] : 0;
    }
    return scanExtreme(m_samples[channel].maxSamples, first, end, position, true);
}

bool NxContWaveRmsThdCf::setSamples(NxAcquisition::NxFrame const& first, NxAcquisition::NxFrame const& second,
                                    unsigned firstCycles, unsigned secondCycles)
{
    // Both frames must have the same type, no higher than FRAME_0D, and hold data. The conversions
    // below rely on this, and a refused pair leaves the stored samples untouched.
    if (first.frameType() > NxFrameRaw::FRAME_0D || second.frameType() != first.frameType() || first.isNull() ||
        second.isNull())
        return false;
    // Counts beyond a frame or the container would copy past them.
    if (firstCycles > NxFrameRaw::NxFrameSample::CYCLES)
        firstCycles = NxFrameRaw::NxFrameSample::CYCLES;
    if (secondCycles > NxFrameRaw::NxFrameSample::CYCLES)
        secondCycles = NxFrameRaw::NxFrameSample::CYCLES;
    // The first frame keeps its cycles and the second gives way: with 12-cycle frames and a
    // 13-cycle block, 12 and 12 become 12 and 1. This has to come after the two limits above,
    // since the unsigned subtraction must not go below zero.
    if (firstCycles + secondCycles > NxSampleBlock_t::CYCLES)
        secondCycles = NxSampleBlock_t::CYCLES - firstCycles;

    int count = 3;
    // Collects the channels filled by this pair. Entry 0 is the one that receives the times from
    // the frames and passes them on at the end.
    ChannelIndex channels[3];
    if (first.frameType() == NxFrameRaw::FRAME_0D) {
        auto const& a = first.convertTo<NxFrameRaw::NxFrameRaw0D>();
        auto const& b = second.convertTo<NxFrameRaw::NxFrameRaw0D>();
        // The neutral frame brings only V and A. The third entry of channels stays unset, and this
        // count keeps the final loop away from it.
        count = 2;
        channels[0] = VN;
        channels[1] = AN;
        rmsThdCfCopyChannel(m_samples[VN], a.V, b.V, firstCycles, secondCycles);
        rmsThdCfCopyChannel(m_samples[AN], a.A, b.A, firstCycles, secondCycles);
        // The crossing word is taken from the first frame alone; the second frame's word is not
        // read.
        m_samples[VN].zeroCrossing = rmsThdCfWord(&a.VxZeroCrossingSamples);
        m_samples[AN].zeroCrossing = rmsThdCfWord(&a.AxZeroCrossingSamples);
        rmsThdCfCopyTimes(m_samples[VN], a, b, firstCycles, secondCycles);
    } else {
        // The three phase frames share one layout.
        auto const& a = *static_cast<NxFrameRaw::NxFrameRaw0A const*>(first.data());
        auto const& b = *static_cast<NxFrameRaw::NxFrameRaw0A const*>(second.data());
        // The type number serves as the phase number, three channels to a phase: type 1 fills
        // channels 3, 4 and 5.
        const int phase = int(first.frameType());
        channels[0] = ChannelIndex(3 * phase);
        channels[1] = ChannelIndex(3 * phase + 1);
        channels[2] = ChannelIndex(3 * phase + 2);
        // V, A, U is the channel order within a phase. The entries of channels, the frame members
        // and the crossing words below must all follow it.
        rmsThdCfCopyChannel(m_samples[channels[0]], a.V, b.V, firstCycles, secondCycles);
        rmsThdCfCopyChannel(m_samples[channels[1]], a.A, b.A, firstCycles, secondCycles);
        rmsThdCfCopyChannel(m_samples[channels[2]], a.U, b.U, firstCycles, secondCycles);
        m_samples[channels[0]].zeroCrossing = rmsThdCfWord(&a.VxZeroCrossingSamples);
        m_samples[channels[1]].zeroCrossing = rmsThdCfWord(&a.AxZeroCrossingSamples);
        m_samples[channels[2]].zeroCrossing = rmsThdCfWord(&a.UxZeroCrossingSamples);
        rmsThdCfCopyTimes(m_samples[channels[0]], a, b, firstCycles, secondCycles);
    }
    // The frames carry one set of times for all their channels, and only the lead channel has it
    // so far. The other channels get the whole arrays, so all channels of the pair agree in every
    // entry.
    NxSamples_t const& lead = m_samples[channels[0]];
    for (int i = 1; i < count; ++i) {
        std::memcpy(m_samples[channels[i]].utc, lead.utc, sizeof lead.utc);
        std::memcpy(m_samples[channels[i]].step, lead.step, sizeof lead.step);
    }
    return true;
}

// Fills one map in three passes, first the scaled samples, then times and zero crossings, then the
// scalar figures and flags, and replaces the caller's object with it.
void NxContWaveRmsThdCf::write(QJsonObject& json) const
{
    // 11 cycles at 50 Hz, 13 otherwise.
    unsigned cycles = NxSampleBlock_t::CYCLES;
    if (Nx::NxLocatorMt<NxConf::NxConfiguration>::isProvided()) {
        auto conf = Nx::NxLocatorMt<NxConf::NxConfiguration>::get();
        // Without a provided configuration this test is skipped and the full block length is
        // written.
        if (conf->nominal(false)->nominalFreq() == NxConf::NOMINAL_FREQ_50HZ)
            cycles = 11;
    }
    const uint16_t sampleCount = uint16_t(cycles * NxSampleBlock_t::SAMPLES_PER_CYCLE);

    // Counts of this write only: the shared tables stay as they are.
    auto aDouble = descriptorCopy(L123N_A_D_rawSamplesSize);
    // Serves both V and U, which share the unit.
    auto vDouble = descriptorCopy(L123N_V_D_rawSamplesSize);
    auto utc = descriptorCopy(L123N_TSPEC_STR_maxNbCycle);
    auto step = descriptorCopy(L123N_TSTEP_STR_maxNbCycle);
    for (auto* table : {&aDouble, &vDouble}) {
        for (st_MP& mp : *table) {
            // The count is what this write outputs, sizeMax the room each channel has. At 50 Hz
            // the count covers 11 cycles while the room stays that of the whole block.
            mp.setNbValue(sampleCount);
            mp.sizeMax = NxSampleBlock_t::SAMPLES;
        }
    }
    for (auto* table : {&utc, &step}) {
        for (st_MP& mp : *table) {
            // One time and one step per cycle, so the count here is in cycles and not in samples.
            mp.setNbValue(uint16_t(cycles));
            mp.sizeMax = NxSampleBlock_t::CYCLES;
        }
    }

    QMap<QString, QVariant> map;
    // Three envelopes of four channels, converted to physical values.
    std::vector<double> work(4u * 3u * NxSampleBlock_t::SAMPLES);
    struct Kind {
        ChannelIndex channels[4];
        int count;
        st_MP const* measures;
        NxConf::GlobalType keys[3];
    };
    // Entry i of a kind uses descriptor i of its table. U has three channels; its repeated U3 only
    // fills the array and is not read, as count is 3.
    const Kind kinds[] = {
        {{A1, A2, A3, AN}, 4, aDouble.data(), {NxConf::GT_ASamples, NxConf::GT_ASamplesMin, NxConf::GT_ASamplesMax}},
        {{V1, V2, V3, VN}, 4, vDouble.data(), {NxConf::GT_VSamples, NxConf::GT_VSamplesMin, NxConf::GT_VSamplesMax}},
        {{U1, U2, U3, U3}, 3, vDouble.data(), {NxConf::GT_USamples, NxConf::GT_USamplesMin, NxConf::GT_USamplesMax}},
    };
    for (Kind const& kind : kinds) {
        for (int i = 0; i < kind.count; ++i) {
            NxSamples_t const& s = m_samples[kind.channels[i]];
            NxSampleBlock_t const* blocks[3] = {&s.samples, &s.minSamples, &s.maxSamples};
            for (int k = 0; k < 3; ++k) {
                // Slot i * 3 + k holds envelope k of channel i. Channel 2 with its maximum
                // envelope is slot 8, and the highest, 3 * 3 + 2 = 11, is the last of the twelve.
                double* out = &work[std::size_t(i * 3 + k) * NxSampleBlock_t::SAMPLES];
                // The integer division gives the cycle of the sample and so its factor. The
                // product is formed in float and then widened, so the double carries no more than
                // float precision.
                for (unsigned n = 0; n < sampleCount; ++n)
                    out[n] = double(float(blocks[k]->raw[n]) * blocks[k]->scale[n / NxSampleBlock_t::SAMPLES_PER_CYCLE]);
            }
        }
        // The JSON is grouped the other way round from the buffer: one family per envelope, with
        // the channels of the kind inside it.
        for (int k = 0; k < 3; ++k) {
            const QByteArray key = rmsThdCfKey(kind.keys[k]).toLatin1();
            // The family holds a bare pointer to the key's bytes, so key must outlive the write
            // call. The inner groups get a null key of their own.
            st_SFP<4> sub{kind.count, key.constData(), {}};
            for (int i = 0; i < kind.count; ++i)
                sub.groups[i] = st_GMP{1, nullptr,
                                       reinterpret_cast<const char*>(&work[std::size_t(i * 3 + k) * NxSampleBlock_t::SAMPLES]),
                                       &kind.measures[i]};
            // The groups point into the work buffer, which the next kind overwrites, so this call
            // has to stay inside the outer loop.
            NxSerializer::jsonSubFamilyWrite<4>(map, &sub);
        }
    }

    // Times and zero crossings per channel kind.
    struct Times {
        const char* utcKey;
        const char* stepKey;
        const char* zeroKey;
        ChannelIndex channels[4];
        int count;
    };
    const Times times[] = {{"AUtc", "AUtcStep", "AZeroCrossing", {A1, A2, A3, AN}, 4},
                           {"UUtc", "UUtcStep", "UZeroCrossing", {U1, U2, U3, U3}, 3},
                           {"VUtc", "VUtcStep", "VZeroCrossing", {V1, V2, V3, VN}, 4}};
    // Descriptors are picked by the position within the kind, not by channel number: utc[1]
    // describes A2, U2 and V2 in turn.
    for (Times const& t : times) {
        st_SFP<4> utcSub{t.count, t.utcKey, {}};
        st_SFP<4> stepSub{t.count, t.stepKey, {}};
        st_SFP<4> zeroSub{t.count, t.zeroKey, {}};
        for (int i = 0; i < t.count; ++i) {
            NxSamples_t const& s = m_samples[t.channels[i]];
            utcSub.groups[i] = st_GMP{1, nullptr, reinterpret_cast<const char*>(s.utc), &utc[std::size_t(i)]};
            stepSub.groups[i] = st_GMP{1, nullptr, reinterpret_cast<const char*>(s.step), &step[std::size_t(i)]};
            // One word per channel, whatever the number of cycles, so the shared table is used
            // without a private copy.
            zeroSub.groups[i] =
                st_GMP{1, nullptr, reinterpret_cast<const char*>(&s.zeroCrossing), &L123N_N_UI16[i]};
        }
        NxSerializer::jsonSubFamilyWrite<4>(map, &utcSub);
        NxSerializer::jsonSubFamilyWrite<4>(map, &stepSub);
        NxSerializer::jsonSubFamilyWrite<4>(map, &zeroSub);
    }

    // Channel-interleaved values, three channels apart.
    uint16_t flags[CHANNEL_COUNT];
    // The qualified call reads the base's words directly; the loop bound already keeps the index
    // in range.
    for (int c = 0; c < CHANNEL_COUNT; ++c)
        flags[c] = NxContainer::flag(ChannelIndex(c));
    struct Values {
        NxConf::GlobalType key;
        const char* literal;
        int count;
        const void* data;
        st_MP const* measures;
    };
    // Each group names the first channel of its kind. From V1, count 4 reads V1, V2, V3 and the
    // neutral, count 3 stops before the neutral. The m_thdf groups all stop at 3, the others only
    // for U.
    const Values values[] = {
        {NxConf::GT_Arms, nullptr, 4, &m_rms[A1], L123N_A_F},
        {NxConf::GT_Urms, nullptr, 3, &m_rms[U1], L123N_V_F},
        {NxConf::GT_Vrms, nullptr, 4, &m_rms[V1], L123N_V_F},
        {NxConf::GT_Athdf, nullptr, 3, &m_thdf[A1], L123N_P_F},
        {NxConf::GT_Uthdf, nullptr, 3, &m_thdf[U1], L123N_P_F},
        {NxConf::GT_Vthdf, nullptr, 3, &m_thdf[V1], L123N_P_F},
        {NxConf::GT_Athdr, nullptr, 4, &m_thdr[A1], L123N_P_F},
        {NxConf::GT_Uthdr, nullptr, 3, &m_thdr[U1], L123N_P_F},
        {NxConf::GT_Vthdr, nullptr, 4, &m_thdr[V1], L123N_P_F},
        {NxConf::GT_Acf, nullptr, 4, &m_cf[A1], L123N_N_F},
        {NxConf::GT_Ucf, nullptr, 3, &m_cf[U1], L123N_N_F},
        {NxConf::GT_Vcf, nullptr, 4, &m_cf[V1], L123N_N_F},
        {NxConf::GT_NONE, "Aflag", 4, &flags[A1], L123N_N_FLAG_16},
        {NxConf::GT_NONE, "Uflag", 3, &flags[U1], L123N_N_FLAG_16},
        {NxConf::GT_NONE, "Vflag", 4, &flags[V1], L123N_N_FLAG_16},
    };
    for (Values const& v : values) {
        // Held in a local because the group takes only a pointer to its bytes.
        const QByteArray key = v.literal ? QByteArray(v.literal) : rmsThdCfKey(v.key).toLatin1();
        NxSerializer::jsonGroupWrite(map, st_GMP{v.count, key.constData(), static_cast<const char*>(v.data), v.measures},
                                     3);
    }
    // Assigned, not merged: what the caller had in the object is lost.
    json = QJsonObject::fromVariantMap(map);
}

} // namespace NxContainer
