/*
 * Detects voltage events per channel. Half-cycle values of a Frame1b feed dips, swells,
 * interruptions and rapid voltage changes; levels of a Frame1a feed mains signalling. For each
 * measure and kind a working event holds the channel states, while a manager merges their notices
 * into an aggregate. The find methods fill the start, end and finished lists, which emitLists then
 * sends out. The latest Frame1b stays held, so that a following frame that overlaps it can resume
 * at the right half-cycle.
 */
#include "Acquisition/Flagging/nxprocessordisturbance.h"

#include "Acquisition/Flagging/nxdisturbancefloat.h"
#include "Acquisition/Tools/nxframerawtools.h"
#include "Common/nxlocator.h"
#include "Common/nxlog.h"
#include "Configuration/nxconfiguration.h"
#include "FrameRaw/nxframeraw1a.h"
#include "FrameRaw/nxframeraw1b.h"
#include "SystemLog/nxsystemloglib.h"

#include <QThread>

#include <cfloat>
#include <cmath>
#include <cstddef>
#include <cstring>
#include <string>

namespace NxAcquisition {

namespace {

const auto processorDisturbanceLogger = NX_LOGGER("NxProcessorDisturbance");

// Indexed by the KIND_ slots, and the measures by the MEASURE_ slots, so the entries must stay in
// the order of those constants.
constexpr NxDisturbanceType tc_c_disturbanceKinds[] = {DISTURBANCE_DIP,  DISTURBANCE_SWELL, DISTURBANCE_INTERRUPT,
                                                       DISTURBANCE_RVC,  DISTURBANCE_MSV1,  DISTURBANCE_MSV2};
constexpr NxMeasureType tc_c_disturbanceMeasures[] = {MEASURE_PHASE_TO_NEUTRAL, MEASURE_PHASE_TO_PHASE};

// Byte offsets of the analysed channels in the half-cycle frame: V1, V2, V3, VN and U1 to U3.
constexpr size_t tc_c_disturbanceHalfCycleBytes = NxFrameRaw::NxFrameRaw1b::HALF_CYCLES * sizeof(float);
constexpr size_t tc_c_disturbanceHalfCycleStampBytes = NxFrameRaw::NxFrameRaw1b::HALF_CYCLES * sizeof(Nx::NxTimeSpec);
constexpr size_t tc_c_disturbanceValueOffsets[2] = {offsetof(NxFrameRaw::NxFrameRaw1b, Vrms),
                                                    offsetof(NxFrameRaw::NxFrameRaw1b, Urms)};
constexpr size_t tc_c_disturbanceStampOffsets[2] = {offsetof(NxFrameRaw::NxFrameRaw1b, VUtc),
                                                    offsetof(NxFrameRaw::NxFrameRaw1b, UUtc)};
constexpr int tc_c_disturbanceChannelsInFrame[2] = {4, 3};
// Signalling levels of the 10/12-cycle frame, per measure (V, U) and frequency.
constexpr size_t tc_c_disturbanceMsvOffsets[2][2] = {
    {offsetof(NxFrameRaw::NxFrameRaw1a, values) + offsetof(NxFrameRaw::NxFrameCycleBlock, VMSV1),
     offsetof(NxFrameRaw::NxFrameRaw1a, values) + offsetof(NxFrameRaw::NxFrameCycleBlock, VMSV2)},
    {offsetof(NxFrameRaw::NxFrameRaw1a, values) + offsetof(NxFrameRaw::NxFrameCycleBlock, UMSV1),
     offsetof(NxFrameRaw::NxFrameRaw1a, values) + offsetof(NxFrameRaw::NxFrameCycleBlock, UMSV2)}};
// The frame words set once the half-cycle frame is analysed.
constexpr size_t tc_c_disturbanceAnalysedWord = 4;
constexpr size_t tc_c_disturbanceSpareWord = 6;

bool isDisturbanceMarker(float value)
{
    // Both patterns are NaN, which equals nothing, itself included, so the bits are compared
    // instead of the float.
    uint32_t bits;
    std::memcpy(&bits, &value, sizeof bits);
    return bits == 0xFFFFFFFFu || bits == 0xFFFFFFFEu;
}

template <typename T> T readDisturbanceField(NxFrame const& frame, size_t offset)
{
    // Copied byte by byte because the offset into the raw frame need not be aligned for T.
    T value;
    std::memcpy(&value, static_cast<const unsigned char*>(frame.data()) + offset, sizeof value);
    return value;
}

uint16_t disturbanceFrameIndex(NxFrame const& frame)
{
    return readDisturbanceField<uint16_t>(frame, offsetof(NxFrameRaw::NxFrameHeaderFull, numFrame));
}

// The measure's values and stamps of a half-cycle frame, channels past the frame's left invalid.
void readHalfCycles(NxFrame const& frame, int slot, float (*values)[24], Nx::NxTimeSpec (*times)[24])
{
    const auto* base = static_cast<const unsigned char*>(frame.data());
    for (int c = 0; c < 4; ++c) {
        if (c < tc_c_disturbanceChannelsInFrame[slot]) {
            std::memcpy(values[c], base + tc_c_disturbanceValueOffsets[slot] + c * tc_c_disturbanceHalfCycleBytes,
                        tc_c_disturbanceHalfCycleBytes);
            std::memcpy(static_cast<void*>(times[c]),
                        base + tc_c_disturbanceStampOffsets[slot] + c * tc_c_disturbanceHalfCycleStampBytes,
                        tc_c_disturbanceHalfCycleStampBytes);
        } else {
            // Bytes of 0xFF form the marker pattern 0xFFFFFFFF, so the detection skips the missing
            // channel just as it skips a marked value.
            std::memset(values[c], 0xFF, tc_c_disturbanceHalfCycleBytes);
            for (int k = 0; k < 24; ++k)
                times[c][k] = Nx::ERROR_TIME;
        }
    }
}

quintptr disturbanceThreadId()
{
    return reinterpret_cast<quintptr>(QThread::currentThreadId());
}

void logDisturbanceError(std::string const& line)
{
    NX_ERROR(processorDisturbanceLogger, "{}", line);
    NxSystemLog::NxSystemLogLib(NxSystemLog::SYSTEM_LOG_ERROR, line);
}

} // namespace

// The kinds are separate members because the rapid voltage change has its own type. Returning the
// base reference lets resetDisturbance loop over them, while the virtual init still empties that
// event's windows. Any index without a case gets msv2.
NxDisturbance& NxProcessorDisturbance::MeasureEvents::working(int kind)
{
    switch (kind) {
    case KIND_DIP:
        return dip;
    case KIND_SWELL:
        return swell;
    case KIND_INTERRUPT:
        return interrupt;
    case KIND_RVC:
        return rvc;
    case KIND_MSV1:
        return msv1;
    default:
        return msv2;
    }
}

NxProcessorDisturbance::NxProcessorDisturbance(NxProcessorSrcBase* source, QObject* parent)
    : QObject(parent), NxProcessorSinkBase(source), m_heldFrame1b(NxFrameRaw::FRAME_1B, nullptr, &NxFrame::nofree),
      m_emptyFrame1b(NxFrameRaw::FRAME_1B, nullptr, &NxFrame::nofree)
{
    setProcessorName("NxProcessorDisturbance");
    {
        auto conf = Nx::NxLocatorMt<NxConf::NxConfiguration>::get();
        setDistributionSystem(conf->hookUp(false)->distributionSystem());
        setNominalFreq(conf->nominal(false)->nominalFreq());
        setUDinPtoN(float(conf->nominal(false)->nominalV()));
        setUDinPtoP(float(conf->nominal(false)->nominalU()));
        NxConf::NxConfFlagging* flagging = conf->flagging(false);
        m_hystDip = flagging->dip()->hysteresis();
        m_thresholdDip = flagging->dip()->threshold();
        m_hystSwell = flagging->swell()->hysteresis();
        m_thresholdSwell = flagging->swell()->threshold();
        m_hystInterrupt = flagging->interrupt()->hysteresis();
        m_thresholdInterrupt = flagging->interrupt()->threshold();
        m_hystRvc = flagging->rvc()->hysteresis();
        m_thresholdRvc = flagging->rvc()->threshold();
        m_durationMsv = Nx::NxTimeSpec(conf->harmonic(false)->getMsvDuration(), 0);
        m_thresholdMsv = conf->harmonic(false)->getMsvThreshold();
        // The settings above were stored directly, without their setters, so one reset here brings
        // all events to idle before the first frame.
        resetDisturbance();
        m_stopped = false;
    }
}

// The held frame is dropped, not released: its owner may already be going.
NxProcessorDisturbance::~NxProcessorDisturbance() = default;

void NxProcessorDisturbance::setUDinPtoN(float const& volts)
{
    // An event in progress was started against the old nominal voltage, so it is dropped and not
    // finished against another one. prepare copies the new value into the events with the next
    // frame; the setters below work the same way.
    resetDisturbance();
    m_uDinPtoN = volts;
}

void NxProcessorDisturbance::setUDinPtoP(float const& volts)
{
    resetDisturbance();
    m_uDinPtoP = volts;
}

void NxProcessorDisturbance::setNominalFreq(NxConf::NxNominalFreq const& frequency)
{
    const bool fifty = frequency == NxConf::NOMINAL_FREQ_50HZ;
    // A Frame1b covers 10 cycles at 50 Hz, thus 20 half-cycles, or 12 cycles and 24 half-cycles
    // otherwise. The windows of 100 or 120 values then span five frames, one second.
    m_halfCycles = fifty ? 20 : 24;
    const uint32_t length = fifty ? 100 : 120;
    for (auto& measure : m_measures)
        for (auto& window : measure.rvc.windows)
            window.setLength(length);
    // Must come after the lengths are changed: setLength leaves the sums alone, and the reset
    // zeroes them through clear().
    resetDisturbance();
}

void NxProcessorDisturbance::setDistributionSystem(NxConf::NxDistributionSystem const& system)
{
    m_distribution = system;
    // A mask has one bit per channel and the count is the number of bits: 7 with 3 stands for
    // channels 0 to 2. Systems listed here enable one of the two measures, and a count of 0 keeps
    // the other from being analysed. Channel 3 is in none of the masks. An unlisted value leaves
    // the previous masks in place.
    switch (system.value()) {
    case NxConf::DISTRIBUTION_1P_2W:
    case NxConf::DISTRIBUTION_1P_3W:
        m_vMask = 1, m_vCount = 1, m_uMask = 0, m_uCount = 0;
        break;
    case NxConf::DISTRIBUTION_SPLIT_2W:
        m_vMask = 0, m_vCount = 0, m_uMask = 1, m_uCount = 1;
        break;
    case NxConf::DISTRIBUTION_SPLIT_3W:
    case NxConf::DISTRIBUTION_SPLIT_4W:
        m_vMask = 3, m_vCount = 2, m_uMask = 0, m_uCount = 0;
        break;
    case NxConf::DISTRIBUTION_3P_3W:
        m_vMask = 0, m_vCount = 0, m_uMask = 7, m_uCount = 3;
        break;
    case NxConf::DISTRIBUTION_3P_4W:
    case NxConf::DISTRIBUTION_3P_5W:
        m_vMask = 7, m_vCount = 3, m_uMask = 0, m_uCount = 0;
        break;
    default:
        break;
    }
    resetDisturbance();
}

// In percent of the nominal voltage, like the other hystereses and the thresholds.
void NxProcessorDisturbance::setHystDip(float value)
{
    resetDisturbance();
    m_hystDip = value;
}

void NxProcessorDisturbance::setThresholdDip(float value)
{
    resetDisturbance();
    m_thresholdDip = value;
}

void NxProcessorDisturbance::setHystSwell(float value)
{
    resetDisturbance();
    m_hystSwell = value;
}

void NxProcessorDisturbance::setThresholdSwell(float value)
{
    resetDisturbance();
    m_thresholdSwell = value;
}

void NxProcessorDisturbance::setHystInterrupt(float value)
{
    resetDisturbance();
    m_hystInterrupt = value;
}

void NxProcessorDisturbance::setThresholdInterrupt(float value)
{
    resetDisturbance();
    m_thresholdInterrupt = value;
}

void NxProcessorDisturbance::setHystRvc(float value)
{
    resetDisturbance();
    m_hystRvc = value;
}

void NxProcessorDisturbance::setThresholdRvc(float value)
{
    resetDisturbance();
    m_thresholdRvc = value;
}

void NxProcessorDisturbance::setThresholdMsv(float value)
{
    resetDisturbance();
    m_thresholdMsv = value;
}

void NxProcessorDisturbance::setDurationMsv(unsigned int seconds)
{
    resetDisturbance();
    m_durationMsv = Nx::NxTimeSpec(seconds, 0);
}

// No reset is needed here, because stopDisturbance has done it and nothing is analysed while
// stopped.
bool NxProcessorDisturbance::startDisturbance()
{
    m_stopped = false;
    return true;
}

// Events in progress are discarded by the reset, so no end notice follows for a start already
// sent.
bool NxProcessorDisturbance::stopDisturbance()
{
    m_stopped = true;
    resetDisturbance();
    return true;
}

void NxProcessorDisturbance::releaseHeldFrame()
{
    // The held frame still owes the unuse for the use taken in process. Emptying the slot
    // afterwards ensures it is given back once, and calling this with nothing held does nothing.
    if (m_heldFrame1b.isNull())
        return;
    emitUnuseFrame(m_heldFrame1b);
    m_heldFrame1b = m_emptyFrame1b;
}

// Brings detection back to the state before the first frame. Working events, aggregates and
// managers have to be reset together: a manager left with old records would merge them into the
// new aggregate. Notices not yet sent are discarded too.
void NxProcessorDisturbance::resetDisturbance()
{
    m_firstFrame = true;
    for (int m = 0; m < MEASURE_SLOTS; ++m) {
        MeasureEvents& events = m_measures[m];
        for (int kind = 0; kind < KIND_SLOTS; ++kind) {
            events.working(kind).init(tc_c_disturbanceKinds[kind], tc_c_disturbanceMeasures[m]);
            events.aggregates[kind].init(tc_c_disturbanceKinds[kind], tc_c_disturbanceMeasures[m]);
            events.managers[kind].reset();
        }
    }
    releaseHeldFrame();
    m_startList.clear();
    m_endList.clear();
    m_finishedList.clear();
}

bool NxProcessorDisturbance::process(NxFrame& frame)
{
    emitUseFrame(frame);
    const NxFrameRaw::NxFrameType type = frame.frameType();
    if (type != NxFrameRaw::FRAME_1B && type != NxFrameRaw::FRAME_1A) {
        emitUnuseFrame(frame);
        logInvalidFrameType(processorDisturbanceLogger, type);
        return false;
    }
    // A frame without data has nothing to analyse nor to forward.
    if (frame.isNull()) {
        emitUnuseFrame(frame);
        return false;
    }
    // While stopped a Frame1a is pushed on as well, whereas processFrame1a analyses and releases
    // it without a push.
    if (m_stopped) {
        releaseHeldFrame();
        push(frame);
        emitUnuseFrame(frame);
        return true;
    }
    if (type == NxFrameRaw::FRAME_1B)
        processFrame1b(frame);
    else
        processFrame1a(frame);
    return true;
}

// Copies the current settings into the event, chosen by its measure and type. A type or measure
// without a branch keeps what the event already holds.
void NxProcessorDisturbance::initDisturbanceWithUdin(NxDisturbance& event)
{
    if (event.measureType == MEASURE_PHASE_TO_NEUTRAL) {
        event.nominalValue = m_uDinPtoN;
        event.channelMask = m_vMask;
        event.channelCount = m_vCount;
    } else if (event.measureType == MEASURE_PHASE_TO_PHASE) {
        event.nominalValue = m_uDinPtoP;
        event.channelMask = m_uMask;
        event.channelCount = m_uCount;
    }
    switch (event.type) {
    case DISTURBANCE_DIP:
        event.hysteresis = m_hystDip;
        event.threshold = m_thresholdDip;
        break;
    case DISTURBANCE_SWELL:
        event.hysteresis = m_hystSwell;
        event.threshold = m_thresholdSwell;
        break;
    case DISTURBANCE_INTERRUPT:
        event.hysteresis = m_hystInterrupt;
        event.threshold = m_thresholdInterrupt;
        break;
    case DISTURBANCE_RVC:
        event.hysteresis = m_hystRvc;
        event.threshold = m_thresholdRvc;
        break;
    case DISTURBANCE_MSV1:
    case DISTURBANCE_MSV2:
        // For signalling the duration is an input: the planned length that findMsv adds to the
        // start.
        event.duration = m_durationMsv;
        event.threshold = m_thresholdMsv;
        break;
    default:
        break;
    }
}

void NxProcessorDisturbance::prepare(int measure, int kind, uint16_t frameIndex)
{
    MeasureEvents& events = m_measures[measure];
    // The aggregate needs the settings as much as the working event: the managers test its
    // channels, and finished events are copies of it, carrying nominal value, threshold and frame
    // index.
    for (NxDisturbance* event : {&events.working(kind), &events.aggregates[kind]}) {
        initDisturbanceWithUdin(*event);
        event->frameIndex = frameIndex;
    }
}

// The signals carry pointers to member lists that are emptied right after, so the contents are
// there only for slots that run during the emit. A slot that needs them later has to copy them.
void NxProcessorDisturbance::emitLists()
{
    if (!m_startList.empty()) {
        m_startList.sort();
        emit newStartDisturbanceVoice(&m_startList);
        m_startList.clear();
    }
    if (!m_endList.empty()) {
        m_endList.sort();
        emit newEndDisturbanceVoice(&m_endList);
        m_endList.clear();
    }
    if (!m_finishedList.empty()) {
        m_finishedList.sort();
        emit newDisturbance(&m_finishedList);
        m_finishedList.clear();
    }
}

void NxProcessorDisturbance::processFrame1b(NxFrame& frame)
{
    NxTools::NxFrameRawTools::FlagArray* flags = nullptr;
    NxTools::NxFrameRawTools::getflagArrayFrame(frame, &flags);
    // The detection ORs its bits into these words, so anything left in them would show up as an
    // event.
    flags->fill(0);

    Nx::NxTimeSpec horizonV = Nx::ERROR_TIME;
    Nx::NxTimeSpec horizonU = Nx::ERROR_TIME;
    if (m_vCount != 0)
        horizonV = analyseMeasure(MEASURE_V, frame, flags->data());
    // With three words per channel, V channels 0, 1 and 2 write words 0, 3 and 6, and U channels
    // write 2, 5 and 8, so the two measures do not overlap.
    if (m_uCount != 0)
        horizonU = analyseMeasure(MEASURE_U, frame, flags->data() + 2);

    const uint16_t analysed = 1, spare = 0;
    auto* bytes = static_cast<unsigned char*>(frame.data());
    // Written after the analysis and before the push, so a frame that is marked has its flags
    // filled in.
    std::memcpy(bytes + tc_c_disturbanceAnalysedWord, &analysed, sizeof analysed);
    std::memcpy(bytes + tc_c_disturbanceSpareWord, &spare, sizeof spare);
    NxTools::NxFrameRawTools::transfertFlagAccordDist(m_distribution, frame);

    const auto frameEnd = readDisturbanceField<Nx::NxTimeSpec>(frame, offsetof(NxFrameRaw::NxFrameRaw1b, UtcEnd));
    Nx::NxTimeSpec timeEnd = frameEnd;
    if (m_vCount == 0 && m_uCount == 0) {
        logDisturbanceError("NxProcessorDisturbance::process:No time end use time end of frame 1B to no stop flagging");
    } else if (horizonV.isValid() && horizonU.isValid()) {
        // Events are complete only up to the slower measure: with horizons of 200 ms for V and 195
        // ms for U, 195 ms is announced. With one valid horizon that one is used, and with none
        // the frame's own end.
        timeEnd = horizonU < horizonV ? horizonU : horizonV;
    } else if (horizonV.isValid()) {
        timeEnd = horizonV;
    } else if (horizonU.isValid()) {
        timeEnd = horizonU;
    }

    // The events go out before the time up to which they are complete, so a receiver of newTimeEnd
    // has already been sent all those before it.
    emitLists();
    emit newTimeEnd(timeEnd);

    push(frame);
    // The previous frame is replaced only now, because startIndices compared this one with it. The
    // new frame's use from process stays open until the next Frame1b, a stop or a reset releases
    // it.
    releaseHeldFrame();
    m_heldFrame1b = frame;
}

Nx::NxTimeSpec NxProcessorDisturbance::analyseMeasure(int measure, NxFrame& frame, unsigned int* flags)
{
    MeasureEvents& events = m_measures[measure];
    const uint16_t frameIndex = disturbanceFrameIndex(frame);
    // Dips come first and must be prepared before anything else, as the channel mask of the dip
    // event also drives the horizon, startIndices and sortChannel.
    prepare(measure, KIND_DIP, frameIndex);

    HalfCycles data;
    readHalfCycles(frame, measure, data.values, data.times);
    float* values[CHANNELS];
    Nx::NxTimeSpec* times[CHANNELS];
    for (int c = 0; c < CHANNELS; ++c) {
        values[c] = data.values[c];
        times[c] = data.times[c];
    }

    NxDisturbance const& dip = events.dip;
    // The horizon is the earliest of the channels' last stamps: with 200, 203 and 198 ms it is 198
    // ms, the time all of them have reached. Invalid stamps are passed over, and it stays invalid
    // when there is no valid one.
    Nx::NxTimeSpec horizon = Nx::ERROR_TIME;
    for (int c = 0; c < CHANNELS; ++c) {
        if (!dip.hasChannel(c))
            continue;
        const Nx::NxTimeSpec last = data.times[c][m_halfCycles - 1];
        if (!horizon.isValid())
            horizon = last;
        else if (last.isValid() && last < horizon)
            horizon = last;
    }

    int starts[CHANNELS] = {0, 0, 0, 0};
    // The starts must be known before the sort, which orders the channels by the stamp at their
    // own start.
    startIndices(measure, frameIndex, data, starts);
    sortChannel(measure, data, starts);

    findSwellDip(values, events.dip, times, flags, starts, events.aggregates[KIND_DIP], events.managers[KIND_DIP],
                 horizon);
    prepare(measure, KIND_SWELL, frameIndex);
    findSwellDip(values, events.swell, times, flags, starts, events.aggregates[KIND_SWELL],
                 events.managers[KIND_SWELL], horizon);
    prepare(measure, KIND_INTERRUPT, frameIndex);
    findInterrup(values, events.interrupt, times, flags, starts, events.aggregates[KIND_INTERRUPT],
                 events.managers[KIND_INTERRUPT], horizon);
    prepare(measure, KIND_RVC, frameIndex);
    findRvc(values, events.rvc, times, flags, starts, events.aggregates[KIND_RVC], events.managers[KIND_RVC], horizon);
    return horizon;
}

// After a resynchronisation the new frame overlaps the held one: each channel resumes at its
// first half-cycle later than the last one analysed, so none is analysed twice.
void NxProcessorDisturbance::startIndices(int measure, uint16_t frameIndex, HalfCycles const& data, int* starts)
{
    for (int c = 0; c < CHANNELS; ++c)
        starts[c] = 0;
    if (m_heldFrame1b.isNull() || m_firstFrame) {
        m_firstFrame = false;
        return;
    }
    NxFrame const& frame = m_heldFrame1b;
    // An index that has not gone down means plain succession, and all channels start at 0. A wrap
    // of the 16-bit index also gets past this test, but if the first stamp is then later than the
    // held one, the search below still gives 0.
    if (!(frameIndex < disturbanceFrameIndex(frame)))
        return;
    NxDisturbance const& dip = m_measures[measure].dip;
    for (int c = 0; c < CHANNELS; ++c) {
        if (!dip.hasChannel(c))
            continue;
        const auto held = readDisturbanceField<Nx::NxTimeSpec>(
            frame, tc_c_disturbanceStampOffsets[measure] + c * tc_c_disturbanceHalfCycleStampBytes +
                       (m_halfCycles - 1) * sizeof(Nx::NxTimeSpec));
        // With a held last stamp of 1.000 s and new stamps of 0.980, 0.990, 1.000 and 1.010 s, the
        // channel resumes at index 3. The comparison is strict, so the half-cycle at 1.000 s is
        // not analysed again.
        int j = 0;
        while (j < m_halfCycles && !(data.times[c][j] > held))
            ++j;
        if (j < m_halfCycles) {
            starts[c] = j;
            continue;
        }
        logDisturbanceError(fmt::format("func {},thread ID {}  Error no find index after synchronisation of "
                                        "aggregation intervals for Class A ",
                                        Q_FUNC_INFO, disturbanceThreadId()));
    }
}

// Insertion sort of the enabled channels by the stamp of their first half-cycle to analyse. First
// stamps of 10, 4 and 7 ms for channels 0 to 2 give the order 1, 2, 0, -1. Equal stamps keep
// channel order.
void NxProcessorDisturbance::sortChannel(int measure, HalfCycles const& data, int const* starts)
{
    const NxMeasureType type = tc_c_disturbanceMeasures[measure];
    // Indexed by the NxMeasureType value, here 0 or 2, and not by the measure slot; the find
    // methods read it the same way.
    int8_t* order = m_channelOrder[type];
    NxDisturbance const& dip = m_measures[measure].dip;
    int n = 0;
    // The -1 entries left behind the sorted channels are where the detection loops stop.
    for (int c = 0; c < CHANNELS; ++c)
        order[c] = -1;
    for (int c = 0; c < CHANNELS; ++c) {
        if (!dip.hasChannel(c))
            continue;
        Nx::NxTimeSpec const& own = data.times[c][starts[c]];
        int pos = n;
        while (pos > 0 && !(data.times[order[pos - 1]][starts[order[pos - 1]]] <= own)) {
            order[pos] = order[pos - 1];
            --pos;
        }
        order[pos] = int8_t(c);
        ++n;
    }
}

// Smallest start among the enabled channels, from which the detection loops begin; channels that
// start later are skipped there until their turn. Without a channel it returns m_halfCycles, so
// those loops do not run.
int NxProcessorDisturbance::firstStart(int measure, int const* starts) const
{
    int first = m_halfCycles;
    for (int8_t c : m_channelOrder[tc_c_disturbanceMeasures[measure]])
        if (c >= 0 && starts[c] < first)
            first = starts[c];
    return first;
}

void NxProcessorDisturbance::findSwellDip(float** values, NxDisturbance& working, Nx::NxTimeSpec** times,
                                          unsigned int* flags, int* starts, NxDisturbance& aggregate,
                                          NxManageDisturbance& manager, Nx::NxTimeSpec const& horizon)
{
    if (working.type != DISTURBANCE_DIP && working.type != DISTURBANCE_SWELL)
        return;
    const bool dip = working.type == DISTURBANCE_DIP;
    const float start = working.nominalValue * working.threshold / 100;
    const double hyst = double(working.nominalValue) * double(working.hysteresis) / 100;
    // The hysteresis moves the end back towards the nominal voltage. At 230 V with 2 %, a dip
    // threshold of 90 % starts below 207 V and ends from 211.6 V; a swell threshold of 110 %
    // starts above 253 V and ends at 248.4 V or less.
    const float end = dip ? float(double(start) + hyst) : float(double(start) - hyst);
    findLevelCrossing(values, working, times, flags, starts, aggregate, manager, horizon, start, end, dip, false);
}

void NxProcessorDisturbance::findInterrup(float** values, NxDisturbance& working, Nx::NxTimeSpec** times,
                                          unsigned int* flags, int* starts, NxDisturbance& aggregate,
                                          NxManageDisturbance& manager, Nx::NxTimeSpec const& horizon)
{
    const float start = working.nominalValue * working.threshold / 100;
    const double hyst = double(working.nominalValue) * double(working.hysteresis) / 100;
    // The last two arguments select the test below the threshold and an open end. At 230 V with a
    // threshold of 5 % and a hysteresis of 2 %, an interruption starts below 11.5 V and ends from
    // 16.1 V.
    findLevelCrossing(values, working, times, flags, starts, aggregate, manager, horizon, start,
                      float(double(start) + hyst), true, true);
}

// Runs one small state machine per channel, taking half-cycles in the outer loop and channels by
// stamp in the inner one, so notices arise roughly in time order. Starts are strict and ends
// inclusive: for a dip with limits of 207 and 211.6 V, 207 V starts nothing, 206 V starts it, 210
// V keeps it running and 212 V ends it.
void NxProcessorDisturbance::findLevelCrossing(float** values, NxDisturbance& working, Nx::NxTimeSpec** times,
                                               unsigned int* flags, int* starts, NxDisturbance& aggregate,
                                               NxManageDisturbance& manager, Nx::NxTimeSpec const& horizon,
                                               float startThreshold, float endThreshold, bool below, bool openEnd)
{
    const NxFloatTest startTest = below ? inffloat : supfloat;
    const NxFloatTest endTest = below ? supEqualfloat : infEqualfloat;
    const NxFloatExtremum extremum = below ? minFloat : maxFloat;
    const int measure = working.measureType == MEASURE_PHASE_TO_PHASE ? MEASURE_U : MEASURE_V;
    int8_t const* order = m_channelOrder[working.measureType];

    for (int k = firstStart(measure, starts); k < m_halfCycles; ++k) {
        for (int i = 0; i < CHANNELS; ++i) {
            const int c = order[i];
            if (c < 0)
                break;
            if (starts[c] > k)
                continue;
            Nx::NxTimeSpec const& t = times[c][k];
            const float v = values[c][k];
            // An unusable half-cycle changes nothing: a running event neither ends nor takes it as
            // an extreme.
            if (!t.isValid() || isDisturbanceMarker(v))
                continue;
            NxDisturbanceVoice& voice = working.voices[c];
            if (voice.state == 1) {
                // The half-cycle that passes the end test gives the end time, but its value is not
                // counted in the extreme.
                if (endTest(v, endThreshold)) {
                    voice.state = 2;
                    voice.endTime = t;
                    // The notice is a copy and has to be made before resetVoice wipes the channel.
                    // After that the next half-cycle can start a new event.
                    const NxDisturbanceSig notice(voice, int8_t(c));
                    m_endList.push_back(notice);
                    manager.push(notice);
                    working.resetVoice(c);
                } else {
                    const float extreme = extremum(voice.resVal, v);
                    // Only a new extreme is reported, and to the manager alone, which overwrites
                    // its record in progress; the start and end lists are not touched.
                    if (extreme != voice.resVal) {
                        voice.resVal = extreme;
                        manager.push(NxDisturbanceSig(voice, int8_t(c)));
                    }
                }
            } else if (voice.state == 0 && startTest(v, startThreshold)) {
                voice.state = 1;
                voice.startTime = t;
                voice.resVal = v;
                // analyseAnd looks for the earliest end among the voices, so a running
                // interruption must not carry the end of an earlier one.
                if (openEnd)
                    voice.endTime = Nx::ERROR_TIME;
                // ORed, because other kinds may already have set their bit for this channel in the
                // same frame.
                flags[3 * c] |= working.type;
                const NxDisturbanceSig notice(voice, int8_t(c));
                m_startList.push_back(notice);
                manager.push(notice);
            }
        }
    }
    // Called even when no notice arose, since the advancing horizon alone can let an event that
    // has already ended be finished.
    manager.disturbanceAnalize(aggregate, m_finishedList, horizon);
}

// Compares each half-cycle with the mean of the window before it. At 230 V with a threshold of 5
// %, thus 11.5 V, and a mean of 230 V, a change starts above 241.5 V or below 218.5 V. It then
// runs for at least one window and ends when all values in the window lie within the hysteresis of
// the mean.
void NxProcessorDisturbance::findRvc(float** values, NxDisturbanceRvc& working, Nx::NxTimeSpec** times,
                                     unsigned int* flags, int* starts, NxDisturbance& aggregate,
                                     NxManageDisturbance& manager, Nx::NxTimeSpec const& horizon)
{
    const float thr = working.nominalValue * working.threshold / 100;
    const float hyst = working.nominalValue * working.hysteresis / 100;
    const int measure = working.measureType == MEASURE_PHASE_TO_PHASE ? MEASURE_U : MEASURE_V;
    int8_t const* order = m_channelOrder[working.measureType];

    for (int k = firstStart(measure, starts); k < m_halfCycles; ++k) {
        for (int i = 0; i < CHANNELS; ++i) {
            const int c = order[i];
            if (c < 0)
                break;
            if (starts[c] > k)
                continue;
            Nx::NxTimeSpec const& t = times[c][k];
            const float v = values[c][k];
            if (!t.isValid() || isDisturbanceMarker(v))
                continue;
            NxRvcWindow& window = working.windows[c];
            // Both are read before add changes them: a value must not shift the mean it is judged
            // against, and that mean counts only if the window was already full. The first 100
            // values at 50 Hz therefore only fill it.
            const float prevMean = window.mean;
            const bool wasFull = window.isFull();
            window.add(v);
            if (!wasFull)
                continue;
            NxDisturbanceVoice& voice = working.voices[c];
            if (voice.state == 0) {
                if (v > prevMean + thr || v < prevMean - thr) {
                    voice.state = 1;
                    voice.startTime = t;
                    voice.resVal = v;
                    voice.settleTime = Nx::ERROR_TIME;
                    // Kept for the whole change, since the window's own mean moves on; both depths
                    // are measured from it at the end.
                    window.startMean = prevMean;
                    window.min = minFloat(FLT_MAX, v);
                    window.max = maxFloat(-FLT_MAX, v);
                    // The starting value is already in the window, so 99 more at 50 Hz push out
                    // everything from before the change. The last of them gives the settle time,
                    // and the steady-state test begins with the next one.
                    window.countdown = int32_t(window.length) - 1;
                    window.lastTime = t;
                    flags[3 * c] |= DISTURBANCE_RVC;
                    const NxDisturbanceSig notice(voice, int8_t(c));
                    m_startList.push_back(notice);
                    manager.push(notice);
                }
                continue;
            }
            if (window.countdown > 0) {
                --window.countdown;
                window.min = minFloat(window.min, v);
                window.max = maxFloat(window.max, v);
                if (window.countdown == 0)
                    voice.settleTime = t;
            } else if (!window.allWithin(prevMean - hyst, prevMean + hyst)) {
                window.min = minFloat(window.min, v);
                window.max = maxFloat(window.max, v);
            } else {
                const float fromMin = std::fabs(window.startMean - window.min);
                const float fromMax = std::fabs(window.startMean - window.max);
                // The larger of the two excursions from the starting mean: from 230 V with a
                // minimum of 210 V and a maximum of 235 V, 20 V beats 5 V. The closing value is
                // not part of these extremes.
                voice.duMax = fromMin >= fromMax ? fromMin : fromMax;
                // The step between the two steady levels: a mean of 230 V before and 221 V now
                // gives 9 V.
                voice.duSs = std::fabs(window.startMean - window.mean);
                voice.state = 2;
                // The change ends at the half-cycle processed before this one, which closes it.
                voice.endTime = window.lastTime;
                // Counted from the settle time, so the first window is left out: a change starting
                // at 0 s, settling at 0.99 s and ending at 3.00 s lasts 2.01 s.
                voice.duration = voice.endTime - voice.settleTime;
                const NxDisturbanceSig notice(voice, int8_t(c));
                m_endList.push_back(notice);
                manager.push(notice);
                // The window is not emptied, so its mean stays usable and a new change can start
                // with the next half-cycle.
                working.resetVoice(c);
            }
            // Updated after the end test, which needs the stamp of the preceding half-cycle.
            window.lastTime = t;
        }
    }
    manager.disturbanceAnalize(aggregate, m_finishedList, horizon);
}

// Looks for both signalling frequencies on each enabled measure. The frame is released at once,
// since nothing later reads it, and is not pushed on.
void NxProcessorDisturbance::processFrame1a(NxFrame& frame)
{
    const uint16_t frameIndex = disturbanceFrameIndex(frame);
    const auto frameStart = readDisturbanceField<Nx::NxTimeSpec>(frame, offsetof(NxFrameRaw::NxFrameRaw1a, UtcStart));
    const auto frameEnd = readDisturbanceField<Nx::NxTimeSpec>(frame, offsetof(NxFrameRaw::NxFrameRaw1a, UtcEnd));
    const uint8_t counts[MEASURE_SLOTS] = {m_vCount, m_uCount};
    for (int m = 0; m < MEASURE_SLOTS; ++m) {
        if (counts[m] == 0)
            continue;
        MeasureEvents& events = m_measures[m];
        prepare(m, KIND_MSV1, frameIndex);
        prepare(m, KIND_MSV2, frameIndex);
        const int kinds[2] = {KIND_MSV1, KIND_MSV2};
        for (int f = 0; f < 2; ++f) {
            float levels[CHANNELS];
            // The U measure has three levels in the frame; the fourth stays at the marker pattern,
            // which findMsv skips.
            std::memset(levels, 0xFF, sizeof levels);
            std::memcpy(levels, static_cast<const unsigned char*>(frame.data()) + tc_c_disturbanceMsvOffsets[m][f],
                        size_t(tc_c_disturbanceChannelsInFrame[m]) * sizeof(float));
            findMsv(levels, events.working(kinds[f]), frameStart, frameEnd, nullptr, events.aggregates[kinds[f]],
                    events.managers[kinds[f]]);
        }
    }
    emitLists();
    emitUnuseFrame(frame);
}

// A level above the threshold starts an event that then runs for the configured duration whatever
// the level does. With a start at 0 s and 120 s planned, the first frame ending at 120 s or later
// closes it, and that frame's end becomes the end time.
void NxProcessorDisturbance::findMsv(float* levels, NxDisturbance& working, Nx::NxTimeSpec const& frameStart,
                                     Nx::NxTimeSpec const& frameEnd, unsigned int* flags, NxDisturbance& aggregate,
                                     NxManageDisturbance& manager)
{
    Q_UNUSED(flags)
    const float thr = working.nominalValue * working.threshold / 100;
    for (int c = 0; c < CHANNELS; ++c) {
        if (!working.hasChannel(c))
            continue;
        const float level = levels[c];
        if (isDisturbanceMarker(level) || !frameStart.isValid() || !frameEnd.isValid())
            continue;
        NxDisturbanceVoice& voice = working.voices[c];
        if (voice.state == 1) {
            // Done before the end test, so the level of the closing frame counts too. The manager
            // learns of the new maximum only with the end notice.
            voice.resVal = maxFloat(voice.resVal, level);
            if (frameEnd >= voice.endTime) {
                voice.state = 2;
                voice.endTime = frameEnd;
                manager.push(NxDisturbanceSig(voice, int8_t(c)));
                working.resetVoice(c);
            }
        } else if (voice.state == 0 && level > thr) {
            voice.state = 1;
            voice.startTime = frameStart;
            voice.resVal = level;
            voice.endTime = frameStart + working.duration;
            NxDisturbanceSig notice(voice, int8_t(c));
            // The voice keeps the planned end for the test above, while the notice must not
            // present it as an end that has been reached. Changing the copy leaves the voice as it
            // is.
            notice.endTime = Nx::DEFAULT_TIME;
            manager.push(notice);
        }
    }
    manager.disturbanceAnalize(aggregate, m_finishedList, frameEnd);
}

} // namespace NxAcquisition
