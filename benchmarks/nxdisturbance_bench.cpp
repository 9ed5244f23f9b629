// Half-cycle and 10/12-cycle frame pairs through the voltage-disturbance detector, beside a
// loop that only reads the same values and stamps. Five pairs make one acquired second.
#include "Acquisition/Flagging/nxprocessordisturbance.h"
#include "Acquisition/nxprocessorsinkbase.h"
#include "Acquisition/nxprocessorsrcbase.h"
#include "Common/nxlocator.h"
#include "Configuration/nxconfiguration.h"
#include "FrameRaw/nxframe.h"
#include "FrameRaw/nxframeraw1a.h"
#include "FrameRaw/nxframeraw1b.h"

#include <benchmark/benchmark.h>

#include <array>
#include <cstring>
#include <memory>
#include <vector>

namespace {

using namespace NxAcquisition;

// At 50 Hz a half-cycle lasts 10 ms, so one frame covers 200 ms and five frames cover 100
// half-cycles.
constexpr int tc_c_benchHalfCycles = 20;
// The LL suffixes matter: the product, 7,200 s in nanoseconds, does not fit in 32 bits.
constexpr long long tc_c_benchBaseNs = 7200LL * 1000000000LL;

// End of the chain: accepts each frame the detector passes on and keeps the compiler from dropping
// the work.
class BenchDisturbanceSink : public NxProcessorSinkBase {
public:
    BenchDisturbanceSink() : NxProcessorSinkBase(nullptr) {}
    bool process(NxFrame& frame) override
    {
        benchmark::DoNotOptimize(frame.data());
        return true;
    }
};

// Frame n at 230 V on every channel, V1 given by level(g) for half-cycle g.
template <typename Level> std::unique_ptr<NxFrameRaw::NxFrameRaw1b> benchHalfCycle(int n, Level level)
{
    auto raw = std::make_unique<NxFrameRaw::NxFrameRaw1b>();
    raw->header.numFrame = 0;
    for (int k = 0; k < tc_c_benchHalfCycles; ++k) {
        // Half-cycles are numbered across frames: frame 10, position 3 is number 203.
        const long long g = (long long)n * tc_c_benchHalfCycles + k;
        // Stamps mark the end of a half-cycle, hence g + 1. The last stamp of a frame therefore
        // equals its UtcEnd: for frame 0 both lie 200 ms after the base.
        const Nx::NxTimeSpec t(tc_c_benchBaseNs + (g + 1) * 10000000LL);
        raw->Vrms.L1[k] = level(g);
        raw->Vrms.L2[k] = 230;
        raw->Vrms.L3[k] = 230;
        raw->VUtc.L1[k] = t;
        raw->VUtc.L2[k] = t;
        raw->VUtc.L3[k] = t;
    }
    raw->UtcEnd = Nx::NxTimeSpec(tc_c_benchBaseNs + (long long)(n + 1) * tc_c_benchHalfCycles * 10000000LL);
    return raw;
}

std::unique_ptr<NxFrameRaw::NxFrameRaw1a> benchTenCycle()
{
    auto raw = std::make_unique<NxFrameRaw::NxFrameRaw1a>();
    raw->values.VMSV1.L1 = raw->values.VMSV1.L2 = raw->values.VMSV1.L3 = 1;
    raw->values.VMSV2.L1 = raw->values.VMSV2.L2 = raw->values.VMSV2.L3 = 1;
    raw->UtcStart = Nx::NxTimeSpec(tc_c_benchBaseNs);
    raw->UtcEnd = Nx::NxTimeSpec(tc_c_benchBaseNs + 200000000LL);
    return raw;
}

// One second of V1 after the change: 240 V with one 243 V half-cycle, so that every steady
// test of the change in progress walks part of its 100 values and fails.
float benchRvcLevel(long long g)
{
    // Frames 0 to 4 stay at 230 V; the step to 240 V comes with frame 5.
    if (g < 100)
        return 230;
    // The pattern repeats every 100 half-cycles, so a ring of five frames can be replayed without
    // a jump in level. In the ring the 243 V value is number 237, position 17 of frame 11.
    return g % 100 == 37 ? 243.0f : 240.0f;
}

} // namespace

static void BM_DisturbancePairs(benchmark::State& state)
{
    Nx::NxLocatorMt<NxConf::NxConfiguration>::provide(std::make_unique<NxConf::NxConfiguration>());
    NxProcessorSrcBase root;
    // Declared before the detector, so it is destroyed after it.
    BenchDisturbanceSink sink;
    NxProcessorDisturbance detector(&root, nullptr);
    detector.setDistributionSystem(NxConf::DISTRIBUTION_3P_4W);
    detector.setNominalFreq(NxConf::NOMINAL_FREQ_50HZ);
    detector.setUDinPtoN(230);
    // With 230 V nominal, dips begin below 207 V and swells above 253 V. The levels used stay
    // between them, while the 10 V step, about 4.3 percent, exceeds the 3 percent for a rapid
    // change.
    detector.setThresholdDip(90);
    detector.setHystDip(2);
    detector.setThresholdSwell(110);
    detector.setHystSwell(2);
    detector.setThresholdInterrupt(5);
    detector.setHystInterrupt(2);
    detector.setThresholdRvc(3);
    detector.setHystRvc(1);
    detector.setThresholdMsv(3);
    detector.link(NxFrameRaw::FRAME_1B, sink);

    // Ten frames to start the change and reach its steady tests, then a one-second ring.
    std::vector<std::unique_ptr<NxFrameRaw::NxFrameRaw1b>> warmUp, ring;
    for (int n = 0; n < 10; ++n)
        warmUp.push_back(benchHalfCycle(n, benchRvcLevel));
    for (int n = 10; n < 15; ++n)
        ring.push_back(benchHalfCycle(n, benchRvcLevel));
    auto tenCycle = benchTenCycle();
    for (auto& raw : warmUp) {
        // The frame only borrows the buffer: the vector's unique_ptr owns it, and nofree keeps the
        // frame from releasing it too.
        NxFrame frame(NxFrameRaw::FRAME_1B, raw.get(), &NxFrame::nofree);
        detector.process(frame);
    }
    // Checked before and after the loop, so a result counts only if the change was in progress at
    // both ends. An error set here also makes the timed loop run no iteration.
    if (detector.disturbanceVRvcInProgress().voices[0].state != 1)
        state.SkipWithError("no rapid voltage change in progress");

    size_t i = 0;
    for (auto _ : state) {
        NxFrame half(NxFrameRaw::FRAME_1B, ring[i].get(), &NxFrame::nofree);
        benchmark::DoNotOptimize(detector.process(half));
        NxFrame ten(NxFrameRaw::FRAME_1A, tenCycle.get(), &NxFrame::nofree);
        benchmark::DoNotOptimize(detector.process(ten));
        // Steps through the ring and returns to 0 after its last frame, without a division.
        i = i + 1 == ring.size() ? 0 : i + 1;
    }
    if (detector.disturbanceVRvcInProgress().voices[0].state != 1)
        state.SkipWithError("the rapid voltage change ended");
    state.SetItemsProcessed(state.iterations());
    // Acquired seconds per second.
    state.counters["realtime"] = benchmark::Counter(double(state.iterations()) / 5, benchmark::Counter::kIsRate);
    // Detaches the sink while it and the detector both still exist.
    detector.unlinkAll();
    Nx::NxLocatorMt<NxConf::NxConfiguration>::provide(nullptr);
}
BENCHMARK(BM_DisturbancePairs);

// The least any detector does: the 60 values and stamps of a pair read against one threshold.
static void BM_DisturbanceBaselineRead(benchmark::State& state)
{
    auto raw = benchHalfCycle(10, benchRvcLevel);
    auto tenCycle = benchTenCycle();
    const auto* bytes = reinterpret_cast<const unsigned char*>(raw.get());
    // The fields are read by byte offset, so the loop depends on the layout of the frame type.
    const size_t values = offsetof(NxFrameRaw::NxFrameRaw1b, Vrms), stamps = offsetof(NxFrameRaw::NxFrameRaw1b, VUtc);
    for (auto _ : state) {
        int below = 0;
        for (int c = 0; c < 3; ++c) {
            for (int k = 0; k < tc_c_benchHalfCycles; ++k) {
                float v;
                Nx::NxTimeSpec t;
                // Each channel has 24 slots, of which the first 20 are filled: the second
                // channel's first value is float 24, at byte 96. The stride must match the arrays
                // in the frame.
                std::memcpy(&v, bytes + values + (c * 24 + k) * sizeof(float), sizeof v);
                std::memcpy(static_cast<void*>(&t), bytes + stamps + (c * 24 + k) * sizeof t, sizeof t);
                // 207 V is 90 percent of 230 V, the detector's dip limit. No value in this frame
                // lies below it, so the sum stays 0.
                below += t.isValid() && v < 207.0f;
            }
        }
        benchmark::DoNotOptimize(below);
        benchmark::DoNotOptimize(tenCycle.get());
    }
    // Counted in pairs like the detector's run, so both rates compare directly.
    state.SetItemsProcessed(state.iterations());
    state.counters["realtime"] = benchmark::Counter(double(state.iterations()) / 5, benchmark::Counter::kIsRate);
}
BENCHMARK(BM_DisturbanceBaselineRead);

// Supplies main. No Qt application object is created, so nothing in these benchmarks may rely on
// an event loop.
BENCHMARK_MAIN();
