/*
 * Turns a simulated mains signal into binary measurement frames. advanceTo() moves the shared
 * state to one instant: it loads the scenario, reads the programmed registers, computes the signal
 * window, feeds the trend and the aggregation levels, and selects transient and surge captures.
 * fill() then encodes that state for one frame type, and eventFrameDue() tells whether a trend or
 * capture frame has anything to report. The three take the same mutex, but separately, so a caller
 * has to advance to an instant before asking for its frames, and a later advance replaces what
 * they are built from.
 */
#include "nxsimframes.h"

#include "nxsimcrc16.h"
#include "nxsimfpga.h"
#include "nxsimtrend.h"
#include "nxsimvalues.h"
#include "nxsocframelayout.h"

#include <algorithm>
#include <cmath>
#include <cstring>
#include <utility>
#include <vector>

namespace NxSim {

namespace FrmLayout = FrameLayout;

namespace {

constexpr int64_t FRM_SECOND = 1000000000LL;

// Registers the measurement side obeys.
constexpr uint16_t FRM_REG_WAVEFORM = 0x500; // FK coefficients q (bits 0-4, x10) and e (bits 5-8, x100)
constexpr uint16_t FRM_REG_MSV1 = 0x502, FRM_REG_MSV2 = 0x503; // mains-signalling frequencies (float)
constexpr uint16_t FRM_REG_CONNECTION = 0x504;                 // the hook-up (Wiring)
constexpr uint16_t FRM_REG_NOMINAL_FREQ = 0x505;               // bit 0: 50 Hz (10 cycles a window)
constexpr uint16_t FRM_REG_TRANS_THRESHOLD = 0xA00;            // V1-VN, U1-U3, A1-AN (float)
constexpr uint16_t FRM_REG_TRANS_START = 0xA0C, FRM_REG_TRANS_STOP = 0xA0D; // programmed period (s)
constexpr uint16_t FRM_REG_TRANS_COMMAND = Reg::TRANSIENT_COMMAND;
constexpr uint16_t FRM_REG_TRANS_STATUS = Reg::TRANSIENT_STATUS;
constexpr uint16_t FRM_REG_SURGE_ON = Reg::SURGE_ON;
constexpr uint16_t FRM_REG_SURGE_THRESHOLD = 0xA17;            // V1-VN (float)

// Input ranges (peak): beyond them a channel's flag word shows saturation.
constexpr double FRM_RANGE_V = 1700, FRM_RANGE_U = 3000, FRM_RANGE_A = 15000;

constexpr int FRM_SURGE_SAMPLES = NxSocFrameLayout::SURGE_SAMPLES,
              FRM_SURGE_PRETRIGGER = NxSocFrameLayout::SURGE_TRIGGER_SAMPLE, FRM_SURGE_BLOCKS = 4;
constexpr int64_t FRM_SURGE_STEP_NS = NxSocFrameLayout::SURGE_STEP_NS;

// The sample frames of phases 1-3 (V, A, U) and of the neutral (V, A).
const int tc_c_frmSampleChannels[4][3] = {
    {FC_V1, FC_A1, FC_U1}, {FC_V2, FC_A2, FC_U2}, {FC_V3, FC_A3, FC_U3}, {FC_VN, FC_AN, -1}};
// Transient blocks: V1, V2, V3, VN, A1, A2, A3, AN; threshold registers 0xA00 + index.
const int tc_c_frmTransChannels[8] = {FC_V1, FC_V2, FC_V3, FC_VN, FC_A1, FC_A2, FC_A3, FC_AN};
// Offsets 4 to 6 are the thresholds of U1-U3, which have no transient block, hence the jump from 3
// to 7: A1 is compared with register 0xA07.
const int tc_c_frmTransThreshold[8] = {0, 1, 2, 3, 7, 8, 9, 10};

// Reads the register's bits as a float, using memcpy because a pointer cast would break the
// aliasing rules. A missing FPGA, a NaN or an infinity gives 0, which the threshold tests in
// advanceTo() take as switched off.
float frmRegFloat(Fpga* fpga, uint16_t address)
{
    const uint32_t bits = fpga ? fpga->peek(address) : 0;
    float f = 0;
    std::memcpy(&f, &bits, sizeof f);
    return std::isfinite(f) ? f : 0.0f;
}
// One aggregation interval in two halves: a running part that add() extends, and the last
// completed interval in the closed members. Frames read only the closed half, so they show a whole
// interval while the next one is being collected.
struct FrmLevel {
    SignalAggregate aggregate;
    SignalValues closed;
    int64_t startNs = -1, endNs = -1;
    int64_t closedStart = 0, closedEnd = 0;
    bool closing = false; // the last instant was this level's boundary: start afresh
    bool valid = false;
    // Marking and flag words of the interval: those of its parts ORed.
    uint32_t saturation = 0, closedSaturation = 0;
    uint32_t flags[FC_COUNT] = {}, closedFlags[FC_COUNT] = {};

    void add(const SignalValues& v, int64_t from, int64_t to, uint32_t partSaturation,
             const uint32_t partFlags[FC_COUNT])
    {
        // Clearing waits until the first part of the next interval arrives; close() itself leaves
        // the running members alone.
        if (closing) {
            aggregate.clear();
            startNs = -1;
            closing = false;
            saturation = 0;
            std::fill(std::begin(flags), std::end(flags), 0u);
        }
        aggregate.add(v);
        saturation |= partSaturation;
        for (int k = 0; k < FC_COUNT; ++k)
            flags[k] |= partFlags[k];
        // The start comes from the first part and the end from the latest one. A level that begins
        // between two boundaries therefore closes with a shorter span and fewer parts.
        if (startNs < 0)
            startNs = from;
        endNs = to;
    }
    void close()
    {
        closed = aggregate.result();
        closedStart = startNs;
        closedEnd = endNs;
        closedSaturation = saturation;
        std::copy(std::begin(flags), std::end(flags), std::begin(closedFlags));
        closing = true;
        valid = true;
    }
};

} // namespace

// Everything that has to survive from one instant to the next, or from advanceTo() to fill().
// reset() swaps in a new object, which restarts the frame counters, capture numbers, aggregates
// and trend together.
struct FrameProducer::State {
    SignalModel model;
    SignalWindow window;
    Scenario scenario;
    int64_t instantNs = -1;
    int64_t previousNs = -1;
    FrmLevel level3s, level10s, level10min, level2h;
    // Indexed by type, which is socType - 1. The capture types 16 to 18 send a capture number
    // instead and leave their counters alone.
    uint16_t numFrame[27] = {};
    uint32_t flags[FC_COUNT] = {}; // disturbance bits of the events the window overlaps
    uint32_t saturation = 0;       // first marking word: bit i for flag channel i out of range
    ValueOptions options;          // FK coefficients and flicker of the last instant
    // Event captures of the last instant.
    const ScenarioEvent* transient = nullptr;
    unsigned transientChannels = 0; // bit per transient block
    // Sample index within the window where the transient begins, per channel; advanceTo() sets -1
    // for channels it did not touch.
    int transientFirst[FC_COUNT];
    // Up to four surges of the last window, one per surge block, in the order they began.
    const ScenarioEvent* surges[FRM_SURGE_BLOCKS] = {};
    unsigned surgeChannels[FRM_SURGE_BLOCKS] = {}; // bit 0 L1E ... bit 3 LNE
    int surgeCount = 0;
    // Capture numbers: one counter for transients and surges; those of the last instant.
    uint16_t nextCapture = 0;
    uint16_t transientCapture = 0, surgeCapture = 0;
    uint32_t sensorWord = 0;
    TrendRecorder trend;
};

FrameProducer& FrameProducer::instance()
{
    // Deliberately never destroyed, so threads that are still producing during exit do not lose
    // it.
    static FrameProducer* producer = new FrameProducer; // used by producer threads until exit
    return *producer;
}

FrameProducer::FrameProducer() : m_s(std::make_unique<State>()) {}

void FrameProducer::reset()
{
    std::lock_guard<std::mutex> lock(m_mutex);
    m_s = std::make_unique<State>();
}

// The steps build on each other: registers give the options, the wiring among them shapes the
// window, and the window's saturation and flags must be known before the trend and the levels take
// it in. A second call for the same instant changes nothing, which keeps several drivers from
// adding a window twice.
void FrameProducer::advanceTo(int64_t instantNs)
{
    std::lock_guard<std::mutex> lock(m_mutex);
    State& s = *m_s;
    // One FPGA for every frame driver of the process: an instant is measured once.
    if (instantNs == s.instantNs)
        return;
    s.scenario = ScenarioFile::current();
    Fpga* fpga = Fpga::current();
    // The scenario's current sensors are plugged in (once per change of the scenario's word,
    // so that nxsim sensor still changes one input).
    if (fpga && s.sensorWord != s.scenario.sensorWord) {
        s.sensorWord = s.scenario.sensorWord;
        // Inputs that already hold the word are skipped, since each setSensorWord() call also
        // signals a sensor event.
        for (unsigned i = 0; i < 4; ++i)
            if (fpga->peek(uint16_t(Reg::SENSOR_IDENT + i)) != s.sensorWord)
                fpga->setSensorWord(i, s.sensorWord);
    }
    const uint32_t nominal = fpga ? fpga->peek(FRM_REG_NOMINAL_FREQ) : 1;
    // Ten cycles at 50 Hz and twelve at 60 Hz both last 200 ms. Without an FPGA the defaults here
    // and below apply: 10 cycles, q = 1.7, e = 0.1 and hook-up code 0.
    const int cycles = (nominal & 0x1) ? 10 : 12;
    const uint32_t wave = fpga ? fpga->peek(FRM_REG_WAVEFORM) : 0;
    // A field of 0 selects the default. For example 0x151 has 17 in bits 0-4 and 10 in bits 5-8,
    // which gives q = 1.7 and e = 0.10.
    s.options.fkQ = (wave & 0x1F) ? (wave & 0x1F) / 10.0 : 1.7;
    s.options.fkE = ((wave >> 5) & 0xF) ? ((wave >> 5) & 0xF) / 100.0 : 0.1;
    s.options.pinst = steadyPinst(s.scenario.pst);
    s.options.wiring = Wiring::fromCode(fpga ? fpga->peek(FRM_REG_CONNECTION) : 0);
    const double msv[2] = {frmRegFloat(fpga, FRM_REG_MSV1), frmRegFloat(fpga, FRM_REG_MSV2)};

    // Saved before it is overwritten, because the capture search below starts from the previous
    // instant.
    s.previousNs = s.instantNs;
    s.instantNs = instantNs;
    const int rebuilt = s.options.wiring.rebuilt;
    s.model.window(s.scenario, instantNs, cycles, msv, s.window, rebuilt);
    // The model has filled the window by now; the powers depend on the hook-up as well, so they
    // are added in a second step.
    s.window.values.powers = signalPowers(s.window.values, s.options.wiring);
    const SignalWindow& w = s.window;
    s.saturation = 0;
    for (int i = 0; i < FC_COUNT; ++i) {
        const int k = FrmLayout::FLAG_CHANNELS[i];
        // The range follows from the order of the channel numbers: currents up to FC_AN, then
        // phase-to-phase voltages up to FC_U3, then the other voltages. Renumbering the channels
        // would silently pick the wrong range. A negative peak counts too: -1750 on V1 exceeds
        // 1700 and sets its bit.
        const double range = k <= FC_AN ? FRM_RANGE_A : k <= FC_U3 ? FRM_RANGE_U : FRM_RANGE_V;
        // The bit is the position i in FLAG_CHANNELS, not the channel number k, whereas the flags
        // array below is indexed by channel.
        if (std::max(std::fabs(w.values.peakPos[k]), std::fabs(w.values.peakNeg[k])) > range)
            s.saturation |= 1u << i;
    }
    // The voltage events of the window, on the voltages of the phases they touch (a rebuilt
    // voltage shows those of the phases it is made of).
    std::fill(std::begin(s.flags), std::end(s.flags), 0u);
    for (const ScenarioEvent& e : s.scenario.events)
        if (e.disturbanceBit() && e.overlaps(w.startNs, w.endNs))
            for (int k : {FC_V1, FC_V2, FC_V3, FC_VN})
                if (e.phases & channelPhases(k, rebuilt))
                    s.flags[k] |= e.disturbanceBit();

    // One snapshot of the trend registers serves both the recorder and the status word, so the two
    // agree even if another process writes the registers meanwhile.
    const TrendRegisters trendRegisters = TrendRegisters::read(fpga);
    s.trend.advance(trendRegisters, s.scenario, w, s.flags, s.saturation, s.options, instantNs);
    // The application stops the trend on its date once this word says the end is reached.
    TrendRegisters::writeStatus(fpga, trendRegisters.status(instantNs));

    // Aggregates: 3 s and 10 s of windows; 10 min and 2 h of the 3 s values.
    s.level3s.add(w.values, w.startNs, w.endNs, s.saturation, s.flags);
    s.level10s.add(w.values, w.startNs, w.endNs, s.saturation, s.flags);
    // The order matters where boundaries coincide. At 600 s the 3 s level closes first and hands
    // its value to the 10 min level, which closes only afterwards and so includes it: 200 values
    // of 3 s. Closing the longer level first would push that value into the next interval. An
    // interval closes only when an instant is an exact multiple of its length.
    if (instantNs % (3 * FRM_SECOND) == 0) {
        s.level3s.close();
        const FrmLevel& l3 = s.level3s;
        s.level10min.add(l3.closed, l3.closedStart, l3.closedEnd, l3.closedSaturation, l3.closedFlags);
        s.level2h.add(l3.closed, l3.closedStart, l3.closedEnd, l3.closedSaturation, l3.closedFlags);
    }
    if (instantNs % (10 * FRM_SECOND) == 0)
        s.level10s.close();
    if (instantNs % (600 * FRM_SECOND) == 0)
        s.level10min.close();
    if (instantNs % (7200 * FRM_SECOND) == 0)
        s.level2h.close();

    // Captures: an event that starts in this window and exceeds a programmed threshold.
    s.transient = nullptr;
    s.transientChannels = 0;
    s.surgeCount = 0;
    std::fill(std::begin(s.transientFirst), std::end(s.transientFirst), -1);
    const bool transientArmed = fpga && fpga->peek(FRM_REG_TRANS_COMMAND) == 1;
    const bool surgeOn = fpga && fpga->peek(FRM_REG_SURGE_ON) == 1;
    // Both detections keep to the programmed period; each reports 1 before it, 2 within it
    // and 3 once it is over (no stop programmed: it runs until disarmed).
    const int64_t periodStart = fpga ? int64_t(fpga->peek(FRM_REG_TRANS_START)) * FRM_SECOND : 0;
    const int64_t periodStop = fpga ? int64_t(fpga->peek(FRM_REG_TRANS_STOP)) * FRM_SECOND : 0;
    // A stop that is not later than the start counts as not programmed.
    const bool stopSet = periodStop > periodStart;
    // With start 100 s and stop 160 s, an instant before 100 s gives 1, 100 s itself gives 2 and
    // 160 s gives 3: the start belongs to the period, the stop does not.
    const uint32_t phase = instantNs < periodStart ? 1 : stopSet && instantNs >= periodStop ? 3 : 2;
    // Both detections share the word, so it is written in one go; a detection that is off reports
    // 0. With both running within the period it reads 0x22.
    if (fpga)
        fpga->poke(FRM_REG_TRANS_STATUS, (transientArmed ? phase : 0) | (surgeOn ? phase << 4 : 0));
    // Windows may overlap, so the search begins at the previous instant where that is later than
    // the window's start. An event is then captured by one instant only. On the first instant the
    // whole window is searched.
    const int64_t from = std::max(w.startNs, s.previousNs >= 0 ? s.previousNs : w.startNs);
    const double step = w.sampleStepNs() / 1e9;
    std::vector<std::pair<const ScenarioEvent*, unsigned>> surges;
    for (const ScenarioEvent& e : s.scenario.events) {
        // Start times are tested against half-open ranges, so an event exactly on the window's end
        // is left to the next one.
        if (e.startNs < from || e.startNs >= w.endNs || e.startNs < periodStart || (stopSet && e.startNs >= periodStop))
            continue;
        // One transient is captured per instant: the first in scenario order that exceeds a
        // threshold. Surges qualify here too, so the same event can yield a transient capture and
        // a surge capture.
        if (transientArmed && !s.transient &&
            (e.kind == ScenarioEventKind::Transient || e.kind == ScenarioEventKind::Surge)) {
            for (int b = 0; b < 8; ++b) {
                const bool voltage = b < 4;
                // Equality means a mismatch: a voltage block with a current event, or a current
                // block with a voltage event. Blocks whose phase is not touched or whose channel
                // is not wired are skipped as well.
                if (voltage == e.current || !(e.phases & channelPhases(tc_c_frmTransChannels[b], rebuilt)) ||
                    !s.options.wiring.wired(tc_c_frmTransChannels[b]))
                    continue;
                const double threshold =
                    frmRegFloat(fpga, uint16_t(FRM_REG_TRANS_THRESHOLD + tc_c_frmTransThreshold[b]));
                if (threshold > 0 && e.peak > threshold) {
                    s.transientChannels |= 1u << b;
                    const int k = tc_c_frmTransChannels[b];
                    // Rounds to the nearest sample, with ties going to the earlier one: an offset
                    // of 2.5 steps gives ceil(2.0) = 2, one of 2.6 steps gives ceil(2.1) = 3.
                    s.transientFirst[k] = int(std::ceil(double(e.startNs - w.startNs) / 1e9 / step - 0.5));
                }
            }
            // The mask is still 0 for an event that missed every threshold, so bits of different
            // events never mix.
            if (s.transientChannels)
                s.transient = &e;
        }
        if (surgeOn && e.kind == ScenarioEventKind::Surge && !e.current) {
            unsigned channels = 0;
            for (int c = 0; c < 4; ++c) {
                const double threshold = frmRegFloat(fpga, uint16_t(FRM_REG_SURGE_THRESHOLD + c));
                // A voltage input left out sees no surge.
                if ((e.phases & (1u << c)) && SRC_V1 + c != rebuilt && threshold > 0 && e.peak > threshold)
                    channels |= 1u << c;
            }
            if (channels)
                surges.emplace_back(&e, channels);
        }
    }
    // The scenario need not list its events in time order. A stable sort keeps the listed order
    // for surges that start together, and it decides which ones remain when there are more than
    // four: the latest are dropped below.
    std::stable_sort(surges.begin(), surges.end(),
                     [](const auto& x, const auto& y) { return x.first->startNs < y.first->startNs; });
    for (const auto& [event, channels] : surges) {
        if (s.surgeCount == FRM_SURGE_BLOCKS)
            break;
        s.surges[s.surgeCount] = event;
        s.surgeChannels[s.surgeCount++] = channels;
    }
    // Transients draw from the shared counter first. If it stands at 5 and both kinds occur, the
    // transient gets 5, the surges together get 6, and the next capture gets 7. Being 16 bits
    // wide, it continues with 0 after 65535.
    if (s.transient)
        s.transientCapture = s.nextCapture++;
    if (s.surgeCount > 0)
        s.surgeCapture = s.nextCapture++;
}

bool FrameProducer::eventFrameDue(int socType)
{
    // socType is one above the type used in fill(), so 9 to 16 are the trend's types 8 to 15. Both
    // surge frames are due together, as they describe the same capture. Other types are not event
    // frames and give false.
    std::lock_guard<std::mutex> lock(m_mutex);
    if (socType >= 9 && socType <= 16)
        return m_s->trend.due(socType - 1);
    if (socType == 17)
        return m_s->transient != nullptr;
    if (socType == 18 || socType == 19)
        return m_s->surgeCount > 0;
    return false;
}

// Encodes the state of the last advanceTo() into b. An unknown type, or a size below the 24-byte
// header plus 12-byte trailer, leaves the buffer untouched. Otherwise size must be the full length
// of that frame type, because the branches write at fixed offsets. A float whose bytes stay 0xFF
// reads as NaN, so a branch has to write only the values it really has.
void FrameProducer::fill(int socType, unsigned char* b, unsigned size)
{
    std::lock_guard<std::mutex> lock(m_mutex);
    State& s = *m_s;
    const SignalWindow& w = s.window;
    const int type = socType - 1;
    if (size < 24 + 12 || type < 0 || type > 23)
        return;
    // Constructed state: every measured value invalid, header, times and trailer 0.
    std::memset(b, 0xFF, size);
    // Types 0 to 3 and 16 to 18 have a short 24-byte header with the marking word at offset 4. The
    // others clear 80 bytes, put that word at 8 and add eleven channel words from 16 on.
    const bool full = !(type <= 3 || (type >= 16 && type <= 18));
    std::memset(b, 0, full ? 80 : 24);
    // Capture frames carry their capture's number where the others count themselves.
    putValue<uint16_t>(b, 2,
                       type == 16                 ? s.transientCapture
                       : type == 17 || type == 18 ? s.surgeCapture
                                                  : s.numFrame[type]++);
    // The aggregated frames carry the words of their whole interval, the others the window's.
    const FrmLevel* level = type == 6 || type == 7 || type == 23 ? &s.level3s
                            : type == 22                         ? &s.level10s
                            : type == 20                         ? &s.level10min
                            : type == 21                         ? &s.level2h
                                                                 : nullptr;
    putValue<uint32_t>(b, full ? 8 : 4, level ? level->closedSaturation : s.saturation);
    if (full)
        for (int i = 0; i < 11; ++i) {
            const int k = FrmLayout::FLAG_CHANNELS[i];
            putValue<uint32_t>(b, 16 + unsigned(4 * i), level ? level->closedFlags[k] : s.flags[k]);
        }
    const unsigned utcEnd = 8;

    if (type <= 3) {
        const int count = w.cycles * SIG_SAMPLES_PER_CYCLE;
        const int blocks = type == 3 ? 2 : 3;
        const bool neutral = type == 3;
        // Samples are cleared to 0 here, since leftover 0xFF bytes would read as the value -1. The
        // last 12 bytes are left out.
        std::memset(b + 24, 0, size - 24 - 12);
        for (int blk = 0; blk < blocks; ++blk) {
            const int k = tc_c_frmSampleChannels[type][blk];
            const std::vector<float>& x = w.samples[k];
            const unsigned at = FrmLayout::SAMPLE_BLOCK[blk];
            const unsigned crossingAt =
                (neutral ? NxSocFrameLayout::NEUTRAL_ZERO_CROSSING : NxSocFrameLayout::PHASE_ZERO_CROSSING) +
                unsigned(2 * blk);
            // An input the hook-up leaves unconnected: no signal, samples 0.
            if (!s.options.wiring.wired(k)) {
                // A scale of 1 keeps the zero samples at zero and is still a usable factor.
                for (int c = 0; c < SIG_MAX_CYCLES; ++c)
                    for (unsigned seq :
                         {FrmLayout::SAMPLE_SCALE, FrmLayout::SAMPLE_SCALE_MAX, FrmLayout::SAMPLE_SCALE_MIN})
                        putValue<float>(b, at + seq + unsigned(4 * c), 1.0f);
                putValue<uint16_t>(b, crossingAt, NxSocFrameLayout::NO_ZERO_CROSSING);
                continue;
            }
            // Runs over all cycle slots, not just the measured ones: slots past w.cycles find no
            // peak, get the scale 1 and keep their zero samples.
            for (int c = 0; c < SIG_MAX_CYCLES; ++c) {
                float peak = 0;
                for (int n = c * SIG_SAMPLES_PER_CYCLE; c < w.cycles && n < (c + 1) * SIG_SAMPLES_PER_CYCLE; ++n)
                    peak = std::max(peak, std::fabs(x[size_t(n)]));
                // Each cycle has its own scale, which maps its peak to 32000 counts. A peak of 320
                // gives 0.01 per count, so a sample of 160 is stored as 16000. A flat cycle uses 1
                // to avoid dividing by zero.
                const float scale = peak > 0 ? peak / 32000.0f : 1.0f;
                for (unsigned seq : {FrmLayout::SAMPLE_SCALE, FrmLayout::SAMPLE_SCALE_MAX, FrmLayout::SAMPLE_SCALE_MIN})
                    putValue<float>(b, at + seq + unsigned(4 * c), scale);
                if (c >= w.cycles)
                    continue;
                for (int n = c * SIG_SAMPLES_PER_CYCLE; n < (c + 1) * SIG_SAMPLES_PER_CYCLE; ++n) {
                    // The extremes over the sample's interval: the signal runs half-way to
                    // each neighbour in it.
                    const float here = x[size_t(n)];
                    float high = here, low = here;
                    for (int m : {n - 1, n + 1})
                        if (m >= 0 && m < count) {
                            // For a sample of 100 between neighbours 90 and 104 the half-way
                            // values are 95 and 102, so low is 95 and high is 102. At either end
                            // of the window only one neighbour exists.
                            const float half = (here + x[size_t(m)]) / 2;
                            high = std::max(high, half);
                            low = std::min(low, half);
                        }
                    // The clamp is needed because a neighbour can belong to the next cycle and
                    // exceed this cycle's peak: with peak 100 and a neighbour of 120, the half-way
                    // value 110 would be 35200 counts, beyond int16_t.
                    const auto raw = [scale](float value) {
                        return int16_t(std::max(-32767L, std::min(32767L, std::lround(value / scale))));
                    };
                    putValue<int16_t>(b, at + unsigned(2 * n), raw(here));
                    putValue<int16_t>(b, at + FrmLayout::SAMPLE_MAX + unsigned(2 * n), raw(high));
                    putValue<int16_t>(b, at + FrmLayout::SAMPLE_MIN + unsigned(2 * n), raw(low));
                }
            }
            // The first upward zero crossing of the first cycle (the sample before the
            // window taken as the cycle's last).
            uint16_t crossing = NxSocFrameLayout::NO_ZERO_CROSSING;
            // A sample of exactly 0 after a negative one counts as the crossing. A signal that
            // never changes from negative to non-negative keeps NO_ZERO_CROSSING.
            for (int n = 0; count > 0 && n < SIG_SAMPLES_PER_CYCLE; ++n)
                if (x[size_t(n > 0 ? n - 1 : SIG_SAMPLES_PER_CYCLE - 1)] < 0 && x[size_t(n)] >= 0) {
                    crossing = uint16_t(n);
                    break;
                }
            putValue<uint16_t>(b, crossingAt, crossing);
        }
        // The trigger block: slot 0 holds a captured transient's first samples and capture
        // number; the other slots stay empty.
        const unsigned first = neutral ? NxSocFrameLayout::NEUTRAL_TRANS_FIRST : NxSocFrameLayout::PHASE_TRANS_FIRST;
        const unsigned roles = neutral ? NxSocFrameLayout::NEUTRAL_ROLES : NxSocFrameLayout::PHASE_ROLES;
        const unsigned transWords = neutral ? 9 : 12;
        // Every word starts as TRANS_NONE; what follows overwrites only the entries of slot 0 that
        // apply.
        for (unsigned i = 0; i < transWords; ++i)
            putValue<uint32_t>(b, first + 4 * i, NxSocFrameLayout::TRANS_NONE);
        for (unsigned role = 0; role < unsigned(blocks); ++role) {
            const int k = tc_c_frmSampleChannels[type][role];
            // Phase-to-phase channels are not among the transient blocks, so their role in a phase
            // frame keeps TRANS_NONE.
            if (s.transientFirst[k] >= 0)
                putValue<uint32_t>(b, NxSocFrameLayout::transTriggerIndexAt(first, roles, 0, role),
                                   uint32_t(s.transientFirst[k]));
        }
        // Depends on the capture, not on this frame's own channels, so all sample frames of the
        // instant carry the number that the transient frame has and can be matched to it.
        if (s.transient) {
            putValue<uint32_t>(b,
                               neutral ? NxSocFrameLayout::NEUTRAL_TRANS_MARKER : NxSocFrameLayout::PHASE_TRANS_MARKER,
                               NxSocFrameLayout::TRANS_MARKED);
            putValue<uint32_t>(b, NxSocFrameLayout::transCaptureNumberAt(first, roles, 0), s.transientCapture);
        }
        const double period = w.sampleStepNs() * SIG_SAMPLES_PER_CYCLE;
        // Each block is stamped with the time of its last sample (511): sample n of the window
        // is taken at its start + n steps.
        for (int c = 0; c < w.cycles; ++c) {
            // For a 20 ms cycle of 512 samples the step is 39062.5 ns, so the first block is
            // stamped 19960938 ns after the window's start.
            putTime(b, (neutral ? FrmLayout::NEUTRAL_UTC : FrmLayout::PHASE_UTC) + unsigned(8 * c),
                    w.startNs + int64_t(std::llround((c + 1) * period - w.sampleStepNs())));
            putTime(b, (neutral ? FrmLayout::NEUTRAL_STEP : FrmLayout::PHASE_STEP) + unsigned(8 * c),
                    int64_t(std::llround(period / SIG_SAMPLES_PER_CYCLE)));
        }
    } else if (type == 19) {
        const int halves = 2 * w.cycles;
        const double half = w.sampleStepNs() * SIG_SAMPLES_PER_CYCLE / 2;
        // Times are cleared for all 24 half-cycle slots (24 x 8 = 192 bytes), because 10 cycles
        // fill only 20 of them. Values in the unused slots stay invalid.
        std::memset(b + FrmLayout::HALF_UTC_HZ, 0, 192);
        std::memset(b + FrmLayout::HALF_UTC, 0, FrmLayout::HALF_UTC_START + 16 - FrmLayout::HALF_UTC);
        for (int i = 0; i < halves; ++i) {
            const int64_t endHalf = w.startNs + int64_t(std::llround((i + 1) * half));
            putFloat(b, FrmLayout::HALF_HZ + unsigned(4 * i), w.frequency);
            putTime(b, FrmLayout::HALF_UTC_HZ + unsigned(8 * i), endHalf);
            for (int k = 0; k < FC_COUNT; ++k) {
                // Each channel owns 24 consecutive floats: channel 2, half-cycle 3 lies at 4 * (48
                // + 3) = 204 bytes from the start of its table.
                const unsigned o = unsigned(4 * (k * 24 + i));
                if (s.options.wiring.wired(k)) {
                    putFloat(b, FrmLayout::HALF_RMS + o, w.halfRms[k][i]);
                    putFloat(b, FrmLayout::HALF_PK_POS + o, w.halfPeakPos[k][i]);
                    putFloat(b, FrmLayout::HALF_PK_NEG + o, w.halfPeakNeg[k][i]);
                } else {
                    putIncompatible(b, FrmLayout::HALF_RMS + o);
                    putIncompatible(b, FrmLayout::HALF_PK_POS + o);
                    putIncompatible(b, FrmLayout::HALF_PK_NEG + o);
                }
                putTime(b, FrmLayout::HALF_UTC + unsigned(8 * (k * 24 + i)), endHalf);
            }
        }
        putFloat(b, FrmLayout::HALF_WINDOW_HZ, w.frequency);
        putTime(b, FrmLayout::HALF_UTC_START, w.startNs);
        putTime(b, FrmLayout::HALF_UTC_START + utcEnd, w.endNs);
    } else if (type == 4) {
        writeValueBlock(b, 0, 0, w.values, s.options, 750);
        putTime(b, FrmLayout::V_UTC_START, w.startNs);
        putTime(b, FrmLayout::V_UTC_START + utcEnd, w.endNs);
    } else if (type == 5) {
        writeEnergy(b, FrmLayout::F2_ENERGY, w.values, s.options.wiring);
        putTime(b, FrmLayout::F2_UTC_START, w.startNs);
        putTime(b, FrmLayout::F2_UTC_START + utcEnd, w.endNs);
    } else if (type == 6 || type == 7 || type == 23) {
        // These types show the last closed 3 s interval, whatever instant they are filled at, so
        // their values repeat until the next boundary.
        const FrmLevel& l = s.level3s;
        if (type == 6) {
            // The same value block as type 4, moved by the two shifts; the times must be moved by
            // the same amount.
            writeValueBlock(b, FrmLayout::F3_SHIFT_HEAD, FrmLayout::F3_SHIFT, l.closed, s.options, 750);
            putTime(b, FrmLayout::V_UTC_START + FrmLayout::F3_SHIFT, l.closedStart);
            putTime(b, FrmLayout::V_UTC_START + FrmLayout::F3_SHIFT + utcEnd, l.closedEnd);
        } else if (type == 7) {
            writeEnergy(b, FrmLayout::F4_ENERGY, l.closed, s.options.wiring);
            writeSpectra(b, FrmLayout::F4_BIN, l.closed, s.options.wiring);
            putTime(b, FrmLayout::F4_UTC_START, l.closedStart);
            putTime(b, FrmLayout::F4_UTC_START + utcEnd, l.closedEnd);
        } else {
            putFloat(b, FrmLayout::FREQ_VALUE, l.closed.frequency);
            putTime(b, FrmLayout::FREQ_UTC_START, l.closedStart);
            putTime(b, FrmLayout::FREQ_UTC_START + utcEnd, l.closedEnd);
        }
    } else if (type == 22) {
        putFloat(b, FrmLayout::FREQ_VALUE, s.level10s.closed.frequency);
        putTime(b, FrmLayout::FREQ_UTC_START, s.level10s.closedStart);
        putTime(b, FrmLayout::FREQ_UTC_START + utcEnd, s.level10s.closedEnd);
    } else if (type == 20 || type == 21) {
        const FrmLevel& l = type == 20 ? s.level10min : s.level2h;
        putValue<uint32_t>(b, FrmLayout::LONG_WORDS, 0);
        putValue<uint32_t>(b, FrmLayout::LONG_WORDS + 4, 0);
        writeValueBlock(b, FrmLayout::F3_SHIFT_HEAD, FrmLayout::F3_SHIFT, l.closed, s.options, 750);
        // Flicker is taken straight from the scenario rather than from the aggregate. A phase
        // whose voltage the hook-up does not provide is marked incompatible instead of merely
        // invalid.
        for (int p = 0; p < 3; ++p) {
            if (!s.options.wiring.phaseVoltage(p)) {
                putIncompatible(b, FrmLayout::F3_PST + unsigned(4 * p));
                putIncompatible(b, FrmLayout::F3_PLT + unsigned(4 * p));
                continue;
            }
            putFloat(b, FrmLayout::F3_PST + unsigned(4 * p), s.scenario.pst);
            putFloat(b, FrmLayout::F3_PLT + unsigned(4 * p), s.scenario.plt);
        }
        putTime(b, FrmLayout::LONG_UTC_START, l.closedStart);
        putTime(b, FrmLayout::LONG_UTC_START + utcEnd, l.closedEnd);
        writeEnergy(b, FrmLayout::LONG_ENERGY, l.closed, s.options.wiring);
        writeSpectra(b, FrmLayout::LONG_BIN, l.closed, s.options.wiring);
        // The frame has a second pair of times for its energy and spectra part; both pairs must
        // name the same interval.
        putTime(b, FrmLayout::LONG_UTC_START2, l.closedStart);
        putTime(b, FrmLayout::LONG_UTC_START2 + utcEnd, l.closedEnd);
    } else if (type == 16) {
        std::memset(b + FrmLayout::TRANS_TRIG, 0, 4);
        for (int blk = 0; blk < 8; ++blk) {
            const unsigned at = FrmLayout::TRANS_BLOCK + unsigned(FrmLayout::TRANS_BLOCK_SIZE * blk);
            putValue<uint32_t>(b, at, 0);
            // Each block holds six 24-byte records with times at offsets 0 and 16. Both are
            // cleared, while the two floats between them stay invalid; only record 0 is ever
            // filled in.
            for (int i = 0; i < 6; ++i) {
                putTime(b, at + 4 + unsigned(24 * i), 0);
                putTime(b, at + 4 + unsigned(24 * i) + 16, 0);
            }
            if (!s.transient || !(s.transientChannels & (1u << blk)))
                continue;
            const int k = tc_c_frmTransChannels[blk];
            // Blocks are visited in ascending order and the word is set only while it is still 0,
            // so it names the lowest triggered block: with blocks 1 and 2 hit, it becomes 2.
            if (!(b[FrmLayout::TRANS_TRIG] | b[FrmLayout::TRANS_TRIG + 1]))
                putValue<uint32_t>(b, FrmLayout::TRANS_TRIG, 1u << blk);
            putValue<uint32_t>(b, at, 1);
            // The largest excursion of the channel from the transient's start on.
            const std::vector<float>& x = w.samples[k];
            const double step = w.sampleStepNs();
            int first = std::max(0, s.transientFirst[k]), peakAt = first;
            // The strict comparison keeps the earliest of equally large samples.
            for (int n = first; n < int(x.size()); ++n)
                if (std::fabs(x[size_t(n)]) > std::fabs(x[size_t(peakAt)]))
                    peakAt = n;
            // The start is the event's exact time, whereas the peak's time below falls on the
            // sample grid.
            putTime(b, at + 4, s.transient->startNs);
            putFloat(b, at + 12, x.empty() ? 0.0 : x[size_t(peakAt)]);
            putFloat(b, at + 16, w.values.rms[k]);
            putTime(b, at + 20, w.startNs + int64_t(std::llround(peakAt * step)));
        }
    } else if (type == 17 || type == 18) {
        // The surge count of the capture, in both frames.
        putValue<uint32_t>(b, NxSocFrameLayout::SURGE_COUNT, uint32_t(s.surgeCount));
        if (type == 17) {
            for (int blk = 0; blk < FRM_SURGE_BLOCKS; ++blk) {
                const unsigned at = FrmLayout::SURGE_BLOCK + unsigned(FrmLayout::SURGE_BLOCK_SIZE * blk);
                std::memset(b + at, 0, 24);
                for (int c = 0; c < 4; ++c) {
                    const unsigned part = at + 28 + unsigned(20 * c);
                    putTime(b, part, 0);
                    putTime(b, part + 12, 0);
                }
                // Blocks without a surge keep the cleared words and times, with their peak values
                // left invalid.
                if (blk >= s.surgeCount)
                    continue;
                const ScenarioEvent* e = s.surges[blk];
                const unsigned channels = s.surgeChannels[blk];
                // Every channel of a surge triggers at its start: the first is the lowest.
                unsigned firstBit = 0;
                for (int c = 0; c < 4; ++c)
                    if (!firstBit && (channels & (1u << c)))
                        firstBit = NxSocFrameLayout::surgeTrigChannelBit(c);
                // The peak is placed a tenth of the decay time after the start: a decay of 50
                // microseconds puts it 5000 ns later.
                const int64_t peakNs = e->startNs + int64_t(std::llround(e->decay * 1e9 / 10));
                putValue<uint32_t>(b, at, firstBit);
                putValue<uint32_t>(b, at + 4, channels);
                putTime(b, at + 8, e->startNs);
                putTime(b, at + 16, peakNs);
                putFloat(b, at + 24, e->peak);
                for (int c = 0; c < 4; ++c) {
                    if (!(channels & (1u << c)))
                        continue;
                    const unsigned part = at + 28 + unsigned(20 * c);
                    putTime(b, part, e->startNs);
                    putFloat(b, part + 8, e->peak);
                    putTime(b, part + 12, peakNs);
                }
            }
        } else {
            for (int blk = 0; blk < FRM_SURGE_BLOCKS; ++blk) {
                // A block of 16416 bytes is four channels of 4100 (4096 bytes of samples and a
                // 4-byte scale) followed by two 8-byte times at 16400 and 16408.
                const unsigned at = FrmLayout::SURGE_RAW + unsigned(16416 * blk);
                std::memset(b + at, 0, 16416);
                const ScenarioEvent* e = blk < s.surgeCount ? s.surges[blk] : nullptr;
                const unsigned channels = e ? s.surgeChannels[blk] : 0;
                for (int c = 0; c < 4; ++c) {
                    const unsigned ch = at + unsigned(4100 * c);
                    const bool hit = (channels & (1u << c)) != 0;
                    // The peak maps to 32000 counts, as in the sample frames; a channel that was
                    // not hit gets the scale 1 with zero samples.
                    const double scale = hit ? e->peak / 32000.0 : 1.0;
                    putFloat(b, ch + 4096, scale);
                    if (!hit)
                        continue;
                    // Samples before the trigger stay 0. From there the surge decays
                    // exponentially: 32000 counts at the trigger and 11772 once t equals the decay
                    // time.
                    for (int n = FRM_SURGE_PRETRIGGER; n < FRM_SURGE_SAMPLES; ++n) {
                        const double t = double((n - FRM_SURGE_PRETRIGGER) * FRM_SURGE_STEP_NS) / 1e9;
                        putValue<int16_t>(b, ch + unsigned(2 * n),
                                          int16_t(std::lround(e->peak * std::exp(-t / e->decay) / scale)));
                    }
                }
                putTime(b, at + 16400, e ? FRM_SURGE_STEP_NS : 0);
                // This is the time of sample 0, set back by the pretrigger so that the trigger
                // sample falls exactly on the surge's start.
                putTime(b, at + 16408, e ? e->startNs - FRM_SURGE_PRETRIGGER * FRM_SURGE_STEP_NS : 0);
            }
        }
    } else {
        // Only types 8 to 15 get here, the trend frames that eventFrameDue() asks the same
        // recorder about.
        s.trend.fill(type, b, size);
    }
    sealFrame(b, size);
}

} // namespace NxSim
