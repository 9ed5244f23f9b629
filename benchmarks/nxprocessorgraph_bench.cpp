#include "Acquisition/nxprocessorsinkbase.h"
#include "Acquisition/nxprocessorsrcbase.h"
#include "FrameRaw/nxframe.h"

#include <benchmark/benchmark.h>
#include <vector>

namespace {
class Sink : public NxAcquisition::NxProcessorSinkBase {
public:
    Sink() : NxProcessorSinkBase(nullptr) {}
    bool process(NxAcquisition::NxFrame& frame) override
    {
        benchmark::DoNotOptimize(frame.data());
        return true;
    }
};
} // namespace

// Every acquired buffer is pushed through the graph once; range(0) sinks listen to its type.
static void BM_FramePush(benchmark::State& state)
{
    NxAcquisition::NxProcessorSrcBase src;
    std::vector<Sink> sinks(size_t(state.range(0)));
    for (Sink& s : sinks)
        src.link(NxFrameRaw::FRAME_1A, s);
    static char buffer[64];
    for (auto _ : state) {
        NxAcquisition::NxFrame frame(NxFrameRaw::FRAME_1A, buffer, &NxAcquisition::NxFrame::nofree);
        benchmark::DoNotOptimize(src.push(frame));
    }
}
BENCHMARK(BM_FramePush)->Arg(1)->Arg(4)->Arg(16);

BENCHMARK_MAIN();
