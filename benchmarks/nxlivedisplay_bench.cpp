/*
 * Times the container swaps of NxLiveDisplay: one benchmark fills, swaps and reads back a
 * container in each iteration, the other adds two writer containers up front and then repeats the
 * writer swap alone, with no reader taking part.
 */
#include "Container/nxcontainer.h"
#include "Container/nxlivedisplay.h"

#include <benchmark/benchmark.h>

// One writer and one reader exchange per refresh: both swaps stay on the frame path.
static void BM_LiveDisplaySwapPair(benchmark::State& state)
{
    NxContainer::NxLiveDisplay live;
    unsigned int n = 0;
    for (auto _ : state) {
        // A container is added only when there is none to write to.
        NxContainer::NxContainer* c = live.GetWriteContainer();
        if (!c)
            c = live.AddWriterContainer(NxView::NxDisp::DISPLAY_HARMONIC);
        c->setTimestamp(Nx::NxTimeSpec(++n, 0));
        live.SwapWriterContainer();
        live.SwapReaderContainer();
        if (NxContainer::NxContainer* r = live.GetReaderContainer())
            r->setAlreadyDisplayed();
    }
}
BENCHMARK(BM_LiveDisplaySwapPair);

static void BM_LiveDisplayWriterSwap(benchmark::State& state)
{
    NxContainer::NxLiveDisplay live;
    live.AddWriterContainer(NxView::NxDisp::DISPLAY_POWER);
    live.SwapWriterContainer();
    live.AddWriterContainer(NxView::NxDisp::DISPLAY_POWER);
    for (auto _ : state)
        live.SwapWriterContainer();
}
BENCHMARK(BM_LiveDisplayWriterSwap);

BENCHMARK_MAIN();
