/*
 * Times equality and ordering of two stamps that share their first value, then the text form of
 * one stamp; all values are built before the loops, so construction is not in the figures.
 */
#include "Common/nxadvancedtimestamp.h"

#include <benchmark/benchmark.h>

// Frame stamps are compared on the frame path: keep it cheap.
static void BM_AdvancedCompare(benchmark::State& state)
{
    const Nx::NxAdvancedTimeSpec a(1000, 0, 1000);
    Nx::NxAdvancedTimeSpec b(1000, 500, 0);
    for (auto _ : state) {
        benchmark::DoNotOptimize(a == b);
        benchmark::DoNotOptimize(a < b);
    }
}
BENCHMARK(BM_AdvancedCompare);

static void BM_TextForm(benchmark::State& state)
{
    const Nx::NxAdvancedTimeSpec t(1614834367, 123, 0);
    for (auto _ : state)
        benchmark::DoNotOptimize(t.toString(QString(), false));
}
BENCHMARK(BM_TextForm);

BENCHMARK_MAIN();
