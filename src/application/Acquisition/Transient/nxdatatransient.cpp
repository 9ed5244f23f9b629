/*
 * Cuts a fixed-length window of samples around a trigger out of three successive frames, and
 * copies the measures of the matching frame 13 into a record. buildData drives the work: it fills
 * the measure record, has readTrig find the trigger's channel and index, has window split the
 * wanted samples over the before, trigger and after frames, and then runs buildWave for each
 * channel in the mask. Every channel gets the same split, so their records cover the same samples.
 * The records are laid out by the binary layouts set up in the constructor, and frame offsets come
 * from a cache shared by the whole process.
 */
#include "Acquisition/Transient/nxdatatransient.h"

#include "FrameRaw/nxframeraw0x.h"

#include "Acquisition/Transient/nxtransientframe.h"
#include "Common/nxlog.h"
#include "Configuration/Trend/nxmeastoframeoffset.h"

#include <algorithm>
#include <cstring>
#include <map>
#include <mutex>
#include <tuple>
#include <utility>
#include <vector>

namespace NxAcquisition {

namespace {

const auto dataTransientLogger = NX_LOGGER("NxDataTransient");

constexpr int tc_c_dataTransientCycle = NxTransientFrame::SAMPLES_PER_CYCLE;
constexpr unsigned tc_c_dataTransientHead = 20;

// Byte offset of a measure in a raw frame, for a channel (1 to 4), at 10/12 cycles. The
// layout of the frames is fixed: each answer is looked up once per process, not once per
// capture.
bool dataTransientOffset(NxConf::NxGlobalType measure, int channel, NxConf::NxNominalFreq const& frequency,
                         NxConf::NxDistributionSystem const& system, uint32_t* offset)
{
    using Key = std::tuple<int, int, int, int>;
    static std::mutex mutex;
    static std::map<Key, std::pair<bool, uint32_t>> known;
    // The key holds each argument that varies between calls. The period, harmonic reference and
    // ratio passed below are constants; if one became variable, it would have to join the key.
    const Key key{int(measure.value()), channel, int(frequency.value()), int(system.value())};
    {
        std::lock_guard<std::mutex> lock(mutex);
        const auto it = known.find(key);
        if (it != known.end()) {
            *offset = it->second.second;
            return it->second.first;
        }
    }
    // The lock is not held during the lookup, so two threads may work out the same key at once.
    // They reach the same answer, and emplace keeps the one stored first.
    NxFrameRaw::NxFrameType type = NxFrameRaw::FRAME_NONE;
    NxAcquisition::NxFrameSomType som{};
    uint32_t found = 0;
    NxTools::NxTrend::MeasToFrameOffset(measure, NxConf::NxChannel(static_cast<NxConf::Channel>(channel)),
                                        NxConf::NxPeriod(NxConf::PERIOD_10_12C), frequency, 0,
                                        NxConf::NxHarmRatiosRef(NxConf::HARM_RATIOS_REF_FUNDAMENTAL), system, &type,
                                        &found, &som, NxConf::HARMONIC_RAPPORT_RATIO, nullptr, nullptr, nullptr);
    // A measure with no place in a frame is cached as well, so its failed lookup is not repeated
    // either.
    const bool located = type != NxFrameRaw::FRAME_NONE;
    std::lock_guard<std::mutex> lock(mutex);
    known.emplace(key, std::make_pair(located, found));
    *offset = found;
    return located;
}

// Role of a channel in its sample frame: 0 V, 1 A, 2 U.
int dataTransientRole(NxContainer::ChannelIndex channel)
{
    switch (channel) {
    case NxContainer::A1:
    case NxContainer::A2:
    case NxContainer::A3:
    case NxContainer::AN:
        return 1;
    case NxContainer::U1:
    case NxContainer::U2:
    case NxContainer::U3:
        return 2;
    default:
        return 0;
    }
}

unsigned char const* dataTransientBytes(NxFrame const& frame)
{
    return static_cast<unsigned char const*>(frame.data());
}

} // namespace

void NxDataTransient::clearUnfilled(unsigned char* record, unsigned size,
                                    std::vector<std::pair<unsigned, unsigned>>& filled)
{
    // The walk below needs the ranges in ascending order; the caller's vector is left sorted.
    std::sort(filled.begin(), filled.end());
    unsigned cursor = 0;
    for (auto const& range : filled) {
        const unsigned from = std::min(range.first, size);
        if (from > cursor)
            std::memset(record + cursor, 0, from - cursor);
        // Taking the maximum copes with overlapping ranges. With size 100 and ranges [20,40) and
        // [30,60), bytes 0 to 19 and 60 to 99 are cleared; the clamp to size keeps writes inside
        // the record.
        cursor = std::max(cursor, std::min(range.second, size));
    }
    if (size > cursor)
        std::memset(record + cursor, 0, size - cursor);
}

NxDataTransient::NxDataTransient(NxConf::NxDistributionSystem const& system, NxConf::NxNominalFreq const& frequency,
                                 int cyclesBefore)
    : m_system(system), m_frequency(frequency), m_cyclesBefore(std::clamp(cyclesBefore, 1, 4))
{
    using namespace NxTools::NxBinaryFiles;
    m_meas.init(TransientMeasure, m_system);
    m_wave.init(TransientWaveform, m_system);
    m_waveNeutral.init(TransientWaveformNeutral, m_system);
    int count = 0;
    // The window length follows the waveform layout, so the samples cut always match the room in
    // the record; 6656 is used only when the layout gives no count.
    m_windowSamples = m_wave.getSizeArray(NxConf::NxGlobalType(NxConf::GT_AxRawSamples), &count) ? count : 6656;
    m_samplesBefore = m_cyclesBefore * tc_c_dataTransientCycle;
    // One frame spans 10 cycles at 50 Hz and 12 otherwise, which is 512 samples per cycle in both
    // cases.
    m_frameSamples = m_frequency.value() == NxConf::NOMINAL_FREQ_50HZ ? 5120 : 6144;
}

// Splits a window of t samples over three frames of f samples, for a trigger at index j, a zero
// crossing z and b cycles of lead. It needs t to be no more than 2 * f and no less than the lead
// taken from the frame before. The start falls on a cycle boundary as long as f and t are whole
// cycles, which buildWave relies on when it divides by the cycle length.
NxTransientWindow NxDataTransient::window(int j, int z, int b, int f, int t)
{
    NxTransientWindow w;
    // Index of the first sample of the cycle holding the trigger.
    const int k = j - j % tc_c_dataTransientCycle;
    // A trigger that comes before the zero crossing within its cycle gets one more cycle of lead.
    const int l = b * tc_c_dataTransientCycle + (j % tc_c_dataTransientCycle < z ? tc_c_dataTransientCycle : 0);
    // The lead reaches back past the trigger frame. With 512 samples per cycle, j = 300, z = 400,
    // b = 1, f = 5120 and t = 6656, k is 0 and l is 1024: 1024 samples come from the frame before,
    // 5120 from the trigger frame and 512 from the one after, and position is 1324.
    if (l > k) {
        w.before = l - k;
        w.fromTrigger = std::min(t - w.before, f);
        w.after = t - w.fromTrigger - w.before;
        w.first = 0;
    } else {
        // The frame after holds f samples: a window that would run past them starts earlier.
        w.first = std::min(k - l, 2 * f - t);
        w.fromTrigger = std::min(f - w.first, t);
        w.after = t - w.fromTrigger;
    }
    w.position = j - w.first + w.before;
    return w;
}

bool NxDataTransient::readTrig(NxFrameAndContainer& frame13, std::array<NxTransientRebuildedFrame, 4>& frames,
                               NxContainer::ChannelIndex* channel, int* trigIndex, int* zeroCross, int* zeroCross2,
                               NxFrameRaw::NxFrameType* frameType)
{
    using namespace NxContainer;
    // In these two systems the low three trigger bits stand for the line voltages U1 to U3 instead
    // of V1 to V3.
    const bool delta =
        m_system.value() == NxConf::DISTRIBUTION_SPLIT_2W || m_system.value() == NxConf::DISTRIBUTION_3P_3W;
    ChannelIndex c = AN;
    NxFrameRaw::NxFrameType type = NxFrameRaw::FRAME_0D;
    // Only a mask with a single known bit picks a channel; a combination such as 3 keeps the AN
    // and FRAME_0D defaults.
    switch (NxTransientFrame::triggerMask(frame13.frame)) {
    case 1:
        c = delta ? U1 : V1, type = NxFrameRaw::FRAME_0A;
        break;
    case 2:
        c = delta ? U2 : V2, type = NxFrameRaw::FRAME_0B;
        break;
    case 4:
        c = delta ? U3 : V3, type = NxFrameRaw::FRAME_0C;
        break;
    case 8:
        c = VN, type = NxFrameRaw::FRAME_0D;
        break;
    case 16:
        c = A1, type = NxFrameRaw::FRAME_0A;
        break;
    case 32:
        c = A2, type = NxFrameRaw::FRAME_0B;
        break;
    case 64:
        c = A3, type = NxFrameRaw::FRAME_0C;
        break;
    default:
        break;
    }
    *channel = c;
    *frameType = type;
    NxTransientRebuildedFrame const* entry = nullptr;
    for (NxTransientRebuildedFrame const& e : frames)
        if (!e.before.isNull() && e.before.frameType() == type) {
            entry = &e;
            break;
        }
    if (!entry || entry->trigger.isNull()) {
        NxTransientFrame::logError(dataTransientLogger,
                                   fmt::format("func {},thread ID {} ERROR Trigger frame {}", Q_FUNC_INFO,
                                               NxTransientFrame::threadId(), int(type)));
        return false;
    }
    const int capture = NxTransientFrame::number(frame13.frame);
    // The trigger frame is searched for the capture number of frame 13 in slots 0 and 1; 2 means
    // that neither matched.
    int slot = 2;
    for (int s = 0; s < 2; ++s)
        if (NxTransientFrame::captureNumber(entry->trigger, s) == capture) {
            slot = s;
            break;
        }
    const int role = dataTransientRole(c);
    int index = NxTransientFrame::triggerIndex(entry->trigger, slot, role);
    int zero = NxTransientFrame::zeroCrossing(entry->trigger, role);
    if (index == 65535)
        index = 0;
    // With a zero crossing of 0, window never adds its extra cycle, since no position in a cycle
    // is below 0.
    if (zero == 65535)
        zero = 0;
    *trigIndex = index;
    *zeroCross = zero;
    *zeroCross2 = zero;
    return true;
}

bool NxDataTransient::buildData(NxFrameAndContainer& frame13, std::array<NxTransientRebuildedFrame, 4>& frames,
                                int mask, bool measuresOnly)
{
    const unsigned size = m_meas.getAllSize();
    frame13.buffer.deAllocData();
    frame13.buffer.allocData(size);
    frame13.buffer.setSizeToRead(size);
    unsigned char* record = frame13.buffer.getData();
    unsigned char const* raw = dataTransientBytes(frame13.frame);
    // The head is copied as one block, from byte 4 of the raw frame to the start of the record.
    std::memcpy(record, raw + 4, tc_c_dataTransientHead);
    for (NxTools::NxBinaryFiles::NxStructMeasureBinary const& m : m_meas.measures()) {
        uint32_t offset = 0;
        int bytes = 0;
        if (!m_meas.getSize(m.measure, &bytes) || !dataTransientOffset(m.measure, 1, m_frequency, m_system, &offset))
            continue;
        // Both ends are checked: the source must lie within frame 13 and the target within the
        // record. A measure that fails is skipped without an error.
        if (offset + unsigned(bytes) <= sizeof(NxFrameRaw::NxFrameRaw13) && m.offset + bytes <= int(size))
            std::memcpy(record + m.offset, raw + offset, size_t(bytes));
    }
    if (measuresOnly)
        return true;

    NxContainer::ChannelIndex channel = NxContainer::V1;
    int trig = -1, zero = 0, zero2 = 0;
    NxFrameRaw::NxFrameType trigType = NxFrameRaw::FRAME_NONE;
    // The measure record is already complete here, so a missing trigger loses the waveforms but
    // not the measures.
    if (!readTrig(frame13, frames, &channel, &trig, &zero, &zero2, &trigType)) {
        NxTransientFrame::logError(dataTransientLogger, fmt::format("func {},thread ID {} ERROR Trigger not found",
                                                                    Q_FUNC_INFO, NxTransientFrame::threadId()));
        return false;
    }
    // A trigger index outside the frame is no trigger either.
    if (trig < 0 || trig >= m_frameSamples) {
        NxTransientFrame::logError(dataTransientLogger,
                                   fmt::format("func {},thread ID {} DEFAULT_VAL_NO_TRIG_TRANSIENT", Q_FUNC_INFO,
                                               NxTransientFrame::threadId()));
        return false;
    }
    const NxTransientWindow w = window(trig, zero, m_cyclesBefore, m_frameSamples, m_windowSamples);
    bool result = true;
    // Bit k selects frames[k], so a mask of 5 builds channels 0 and 2. buildWave stands to the
    // left of && so that a failure in one channel does not stop the next from being built.
    for (int k = 0; k < 4; ++k)
        if (mask & (1 << k))
            result = buildWave(frames[size_t(k)], k, w, channel, trigType) && result;
    return result;
}

bool NxDataTransient::buildWave(NxTransientRebuildedFrame& entry, int type, NxTransientWindow const& w,
                                NxContainer::ChannelIndex trigChannel, NxFrameRaw::NxFrameType trigType)
{
    using namespace NxConf;
    NxTools::NxBinaryFiles::NxFrameBinary const& layout = type == 3 ? m_waveNeutral : m_wave;
    // A channel without a usable layout or with an incomplete set of frames is skipped with its
    // buffer untouched, and this does not count as a failure.
    if (!layout.getStatusInit() || !entry.isComplete())
        return true;
    const unsigned size = layout.getAllSize();
    entry.buffer.deAllocData();
    // Most of the record is samples copied below: only the bytes no measure writes are
    // cleared afterwards, instead of the whole record first.
    entry.buffer.allocData(size, false);
    entry.buffer.setSizeToRead(size);
    unsigned char* record = entry.buffer.getData();
    std::vector<std::pair<unsigned, unsigned>> filled; // [from, to) of each measure's bytes written
    filled.reserve(size_t(layout.measures().size()));
    unsigned char const* before = dataTransientBytes(entry.before);
    unsigned char const* trigger = dataTransientBytes(entry.trigger);
    unsigned char const* after = dataTransientBytes(entry.after);
    const unsigned frameBytes =
        type == 3 ? unsigned(sizeof(NxFrameRaw::NxFrameRaw0D)) : unsigned(sizeof(NxFrameRaw::NxFrameRaw0A));
    const int role = dataTransientRole(trigChannel);
    // Compares the enum value with the channel index, so FRAME_0A to FRAME_0D must keep the values
    // 0 to 3.
    const bool holdsTrigger = int(trigType) == type;
    bool result = true;

    for (NxTools::NxBinaryFiles::NxStructMeasureBinary const& m : layout.measures()) {
        const int g = m.measure.value();
        int bytes = 0;
        layout.getSize(m.measure, &bytes);
        unsigned char* out = record + m.offset;
        if (g == GT_TransFirstSampleVx || g == GT_TransFirstSampleAx || g == GT_TransFirstSampleUx) {
            // Needs the Vx, Ax and Ux enumerators to be consecutive, in the order of the roles
            // from dataTransientRole. For a trigger on A2, only the Ax field of channel index 1
            // gets the position; the other first-sample fields get -1.
            const int wanted = g - GT_TransFirstSampleVx;
            const int32_t position = holdsTrigger && role == wanted ? w.position : -1;
            std::memcpy(out, &position, sizeof position);
            filled.emplace_back(unsigned(m.offset), unsigned(m.offset) + unsigned(sizeof position));
            continue;
        }
        uint32_t offset = 0;
        const bool located = dataTransientOffset(m.measure, type + 1, m_frequency, m_system, &offset);
        // Element size and how many samples one element covers.
        int element = 0, unit = 0;
        switch (g) {
        case GT_VxRawSamples:
        case GT_VxRawSamplesMax:
        case GT_VxRawSamplesMin:
        case GT_AxRawSamples:
        case GT_AxRawSamplesMax:
        case GT_AxRawSamplesMin:
        case GT_UxRawSamples:
        case GT_UxRawSamplesMax:
        case GT_UxRawSamplesMin:
            // Raw samples take 2 bytes each, whereas a scale (4 bytes) or a time value (8 bytes)
            // covers a whole cycle.
            element = 2, unit = 1;
            break;
        case GT_VxScaleSamples:
        case GT_VxScaleSamplesMax:
        case GT_VxScaleSamplesMin:
        case GT_AxScaleSamples:
        case GT_AxScaleSamplesMax:
        case GT_AxScaleSamplesMin:
        case GT_UxScaleSamples:
        case GT_UxScaleSamplesMax:
        case GT_UxScaleSamplesMin:
            element = 4, unit = tc_c_dataTransientCycle;
            break;
        case GT_LxUtcSamples:
        case GT_LxUtcStepSamples:
            element = 8, unit = tc_c_dataTransientCycle;
            break;
        case GT_VxZeroCrossingSamples:
        case GT_AxZeroCrossingSamples:
        case GT_UxZeroCrossingSamples:
            if (located && offset + 2 <= frameBytes) {
                // A single 16-bit value, taken from the frame in which the window starts.
                std::memcpy(out, (w.before > 0 ? before : trigger) + offset, 2);
                filled.emplace_back(unsigned(m.offset), unsigned(m.offset) + 2);
            }
            continue;
        default:
            NxTransientFrame::logError(dataTransientLogger,
                                       fmt::format("func {},thread ID {} Measurement:{} not managed", Q_FUNC_INFO,
                                                   NxTransientFrame::threadId(), g));
            // An unknown measure makes the call return false, but the remaining ones are still
            // copied and its own bytes end up zero.
            result = false;
            continue;
        }
        if (!located)
            continue;
        // The frame before gives its last samples, the trigger frame those from w.first on, and
        // the frame after its first ones. With 512 samples per cycle, before = 1024 and 5120
        // samples per frame, raw samples start at 4096 and take 2048 bytes, while scales start at
        // element 8 and take 8 bytes.
        const struct {
            unsigned char const* frame;
            int from;
            int count;
        } parts[] = {{before, w.first == 0 && w.before > 0 ? m_frameSamples - w.before : 0, w.before},
                     {trigger, w.first, w.fromTrigger},
                     {after, 0, w.after}};
        unsigned written = 0;
        for (auto const& part : parts) {
            const unsigned n = unsigned(part.count / unit) * unsigned(element);
            const unsigned from = offset + unsigned(part.from / unit) * unsigned(element);
            // Drops a part that is empty, would read past the frame or would overrun the measure's
            // room in the record.
            if (n == 0 || from + n > frameBytes || written + n > unsigned(bytes))
                continue;
            std::memcpy(out + written, part.frame + from, n);
            written += n;
        }
        // Only the bytes really copied are noted, so a measure filled in part has its tail zeroed.
        filled.emplace_back(unsigned(m.offset), unsigned(m.offset) + written);
    }
    // Has to come after the loop: the buffer was allocated uncleared, and any range not yet noted
    // would be wiped.
    clearUnfilled(record, size, filled);
    return result;
}

} // namespace NxAcquisition
