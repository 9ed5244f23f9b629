/*
 * Times equality and ordering of two stamps that share their first value, the text form of one
 * stamp, and the CRC-32 of a buffer whose size is the benchmark's argument, reported as bytes per
 * second as well.
 */
#include "nxadvancedtimespec.h"
#include "nxcrc32.h"

#include <benchmark/benchmark.h>
#include <vector>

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

// Recording files are checksummed as they are written.
static void BM_Crc32(benchmark::State& state)
{
    // The lookup table is filled before the timed loop, so only the checksum itself is measured.
    NxTools::NxCrc::NxCrc32::initTable();
    std::vector<unsigned char> data(size_t(state.range(0)), 0x5A);
    for (auto _ : state)
        benchmark::DoNotOptimize(NxTools::NxCrc::NxCrc32::calculate(data.data(), int(data.size()), 0));
    state.SetBytesProcessed(int64_t(state.iterations()) * state.range(0));
}
BENCHMARK(BM_Crc32)->Arg(204800);

BENCHMARK_MAIN();
