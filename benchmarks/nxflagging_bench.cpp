// The flagging chain: one simulated hour of the board's frames (default scenario with a dip
// of V2 every second) through the front stage, the disturbance detector and the frame
// flagger, once with flagging running and once with it stopped. The simulated FPGA writes
// 3 s of frames once; the hour replays them with their time stamps and numbers moved on, so
// that every frame follows the previous one of its type. "realtime_x" is simulated seconds
// per CPU second (goal with flagging: 1,000 or more); "held_peak" is the most frames held at
// once by the chain.
#include "Acquisition/Flagging/nxprocessorcontrollerframe.h"
#include "Acquisition/Flagging/nxprocessordisturbance.h"
#include "Acquisition/Flagging/nxprocessorflagframe.h"
#include "Acquisition/Tools/nxframerawtools.h"
#include "Common/nxlocator.h"
#include "Configuration/nxconfiguration.h"
#include "FrameRaw/nxframe.h"
#include "nxsimfpga.h"
#include "nxsimframes.h"
#include "nxsimscenario.h"
#include "nxsimsoc.h"

#include <QCoreApplication>

#include <benchmark/benchmark.h>
#include <cstdint>
#include <cstdlib>
#include <cstring>
#include <memory>
#include <string>
#include <unistd.h>
#include <vector>

namespace {

constexpr int64_t tc_c_flagBenchTick = 200000000LL;
constexpr int64_t tc_c_flagBenchBase = 7200LL * 100000 * 1000000000LL;
constexpr int tc_c_flagBenchCycle = 15;      // windows of the 3 s that are replayed
constexpr int tc_c_flagBenchHour = 3600 / 3; // cycles in an hour
constexpr unsigned tc_c_flagBenchCycleSeconds = 3;
// SoC types of one instant in the board's order: half cycle, 10/12 cycles, 200 ms, 150/180
// cycles, 3 s, 150/180-cycle frequency; the 10 s, 10 min and 2 h frames come at their turn.
const int tc_c_flagBenchOrder[] = {20, 5, 6, 7, 8, 24};

struct FlagBenchFrame {
    int type; // application type
    std::vector<unsigned char> bytes;
    std::vector<unsigned> stamps; // offsets of the time stamps to move on
    unsigned shifted = 0;         // seconds they were moved on by
};

// Where the time stamps of a frame lie: every stamp of a half-cycle frame, start and end of
// the others.
std::vector<unsigned> flagBenchStamps(int type)
{
    std::vector<unsigned> at;
    switch (type) {
    case NxFrameRaw::FRAME_1B:
        for (unsigned o = 176; o < 368; o += 8)
            at.push_back(o);
        for (unsigned o = 3540; o < 5668; o += 8)
            at.push_back(o);
        break;
    case NxFrameRaw::FRAME_1A:
        at = {32584, 32592};
        break;
    case NxFrameRaw::FRAME_2:
        at = {436, 444};
        break;
    case NxFrameRaw::FRAME_3:
    case NxFrameRaw::FRAME_10MIN:
    case NxFrameRaw::FRAME_2H:
        at = {32616, 32624};
        break;
    case NxFrameRaw::FRAME_4:
        at = {18484, 18492};
        break;
    default:
        at = {84, 92};
        break;
    }
    return at;
}

void flagBenchPutTime(std::vector<unsigned char>& bytes, unsigned at, int64_t ns)
{
    const Nx::NxTimeSpec t(static_cast<long long>(ns));
    std::memcpy(bytes.data() + at, &t, sizeof t);
}

struct FlagBenchFrames {
    std::vector<std::vector<FlagBenchFrame>> cycle; // per window
    FlagBenchFrame tenSeconds, tenMinutes, twoHours;
};

FlagBenchFrames& flagBenchFrames()
{
    static FlagBenchFrames frames = [] {
        char dir[] = "/tmp/nxflagging.XXXXXX";
        if (::mkdtemp(dir))
            ::setenv("NX_SIM_DIR", dir, 1);
        NxSim::FrameProducer& fpga = NxSim::FrameProducer::instance();
        fpga.reset();
        NxSim::Fpga::current()->poke(0x505, 1); // 50 Hz
        NxSim::Scenario scenario = NxSim::Scenario::defaults(0);
        for (int s = 0; s < 10; ++s)
            scenario.addEvent("dip start=" + std::to_string(tc_c_flagBenchBase / 1000000000LL + s) +
                                  ".05 duration=0.1 depth=34.7826 phases=2",
                              tc_c_flagBenchBase);
        NxSim::ScenarioFile::write(scenario);
        FlagBenchFrames out;
        out.cycle.resize(tc_c_flagBenchCycle);
        auto make = [&](int socType) {
            FlagBenchFrame frame{socType - 1, std::vector<unsigned char>(NxSim::Soc::frameSize(socType)),
                                 flagBenchStamps(socType - 1)};
            fpga.fill(socType, frame.bytes.data(), unsigned(frame.bytes.size()));
            return frame;
        };
        for (int w = 1; w <= 50; ++w) {
            const int64_t instant = tc_c_flagBenchBase + w * tc_c_flagBenchTick;
            fpga.advanceTo(instant);
            if (w <= tc_c_flagBenchCycle) {
                for (int t : tc_c_flagBenchOrder) {
                    const int64_t period = NxSim::Soc::periodMs(t) * 1000000LL;
                    if (instant % period == 0)
                        out.cycle[size_t(w - 1)].push_back(make(t));
                }
            }
        }
        out.tenSeconds = make(23);
        out.tenMinutes = make(21);
        out.twoHours = make(22);
        return out;
    }();
    return frames;
}

// The owner of the buffers: how many frames the chain holds at most.
class FlagBenchRoot : public NxAcquisition::NxProcessorSrcBase {
public:
    void useFrame(NxAcquisition::NxFrame&) override
    {
        if (++m_held > m_peak)
            m_peak = m_held;
    }
    void unuseFrame(NxAcquisition::NxFrame&) override { --m_held; }
    int peak() const { return m_peak; }

private:
    int m_held = 0;
    int m_peak = 0;
};

// Moves the stamps of a replayed frame to the cycle that starts that many seconds after the base.
void flagBenchShift(FlagBenchFrame& frame, unsigned seconds)
{
    for (unsigned at : frame.stamps) {
        Nx::NxTimeSpec t;
        std::memcpy(&t, frame.bytes.data() + at, sizeof t);
        if (t.seconds == 0 && t.nanoseconds == 0)
            continue;
        t.seconds += seconds - frame.shifted;
        std::memcpy(frame.bytes.data() + at, &t, sizeof t);
    }
    frame.shifted = seconds;
}

// Counts the 200 ms frames that reach the processors with a flag set.
class FlagBenchProbe : public NxAcquisition::NxProcessorSinkBase {
public:
    FlagBenchProbe() : NxProcessorSinkBase(nullptr) {}
    bool process(NxAcquisition::NxFrame& frame) override
    {
        NxTools::NxFrameRawTools::FlagArray* flags = nullptr;
        if (NxTools::NxFrameRawTools::getflagArrayFrame(frame, &flags) &&
            !NxTools::NxFrameRawTools::testFlagNull(*flags))
            ++flagged;
        return true;
    }
    double flagged = 0;
};

void flagBenchPush(FlagBenchRoot& root, FlagBenchFrame& frame, unsigned short number)
{
    std::memcpy(frame.bytes.data() + 2, &number, sizeof number);
    NxAcquisition::NxFrame f(NxFrameRaw::NxFrameType(frame.type), frame.bytes.data(), &NxAcquisition::NxFrame::nofree);
    root.useFrame(f);
    root.push(f);
    root.unuseFrame(f);
}

// The slower frames start at the base with stamps of their own period.
void flagBenchSlowStamps(FlagBenchFrame& frame, int64_t startNs, int64_t endNs)
{
    flagBenchPutTime(frame.bytes, frame.stamps[0], startNs);
    flagBenchPutTime(frame.bytes, frame.stamps[1], endNs);
}

void BM_FlaggingHour(benchmark::State& state)
{
    const bool flagging = state.range(0) != 0;
    FlagBenchFrames& frames = flagBenchFrames();
    Nx::NxLocatorMt<NxConf::NxConfiguration>::provide(std::make_unique<NxConf::NxConfiguration>());
    double simulated = 0;
    int peak = 0;
    double flagged = 0;
    double errors = 0;
    for (auto _ : state) {
        FlagBenchRoot root;
        // Before the chain: the flagger passes what it holds on when it goes.
        FlagBenchProbe probe;
        NxAcquisition::NxProcessorDisturbance detector(&root, nullptr);
        NxAcquisition::NxProcessorFlagFrame flagger(&root, &detector, nullptr);
        NxAcquisition::NxProcessorControllerFrame controller(&root, &detector, &flagger);
        for (auto t : {NxFrameRaw::FRAME_1A, NxFrameRaw::FRAME_2, NxFrameRaw::FRAME_3, NxFrameRaw::FRAME_4,
                       NxFrameRaw::FRAME_1B})
            root.link(t, controller);
        for (auto t : {NxFrameRaw::FRAME_10MIN, NxFrameRaw::FRAME_2H, NxFrameRaw::FRAME_10S, NxFrameRaw::FRAME_150180C})
            root.link(t, flagger);
        controller.link(NxFrameRaw::FRAME_1B, detector);
        controller.link(NxFrameRaw::FRAME_1A, detector);
        for (auto t : {NxFrameRaw::FRAME_1A, NxFrameRaw::FRAME_2, NxFrameRaw::FRAME_3, NxFrameRaw::FRAME_4})
            controller.link(t, flagger);
        flagger.link(NxFrameRaw::FRAME_2, probe);
        QObject::connect(&flagger, &NxAcquisition::NxProcessorFlagFrame::errorFlagging, [&] { ++errors; });

        unsigned short numbers[NxFrameRaw::FRAME_TYPE_COUNT] = {};
        auto slow = [&](FlagBenchFrame& frame, int64_t seconds, int64_t length) {
            flagBenchSlowStamps(frame, tc_c_flagBenchBase + (seconds - length) * 1000000000LL,
                                tc_c_flagBenchBase + seconds * 1000000000LL);
            flagBenchPush(root, frame, numbers[frame.type]++);
        };
        for (int c = 0; c < tc_c_flagBenchHour; ++c) {
            const unsigned shift = unsigned(c) * tc_c_flagBenchCycleSeconds;
            for (int w = 0; w < tc_c_flagBenchCycle; ++w) {
                if (!flagging && w % 5 == 0)
                    controller.stopFlagging();
                for (FlagBenchFrame& frame : frames.cycle[size_t(w)]) {
                    flagBenchShift(frame, shift);
                    flagBenchPush(root, frame, numbers[frame.type]++);
                }
                // Seconds from the base at the end of this window.
                const int64_t second = shift + (w + 1) / 5;
                if ((w + 1) % 5 == 0 && second % 10 == 0)
                    slow(frames.tenSeconds, second, 10);
                if ((w + 1) % 5 == 0 && second % 600 == 0)
                    slow(frames.tenMinutes, second, 600);
            }
        }
        slow(frames.twoHours, 3600, 7200);
        simulated += 3600;
        peak = std::max(peak, root.peak());
        flagged += probe.flagged;
    }
    state.counters["realtime_x"] = benchmark::Counter(simulated, benchmark::Counter::kIsRate);
    state.counters["held_peak"] = peak;
    // A dip every second: at least 3,600 flagged Frame2 an hour with flagging, none without.
    state.counters["flagged_frame2"] = flagged / double(state.iterations());
    state.counters["continuity_errors"] = errors;
    state.SetLabel(flagging ? "flagging" : "stopped");
    Nx::NxLocatorMt<NxConf::NxConfiguration>::provide(nullptr);
}

} // namespace

// Argument: 1 flagging runs, 0 flagging stopped.
BENCHMARK(BM_FlaggingHour)->Arg(1)->Arg(0)->Iterations(1)->Unit(benchmark::kMillisecond);

int main(int argc, char** argv)
{
    QCoreApplication app(argc, argv);
    benchmark::Initialize(&argc, argv);
    benchmark::RunSpecifiedBenchmarks();
    benchmark::Shutdown();
    return 0;
}
