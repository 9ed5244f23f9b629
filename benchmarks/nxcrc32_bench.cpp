// The recording CRC over 1 MiB next to zlib's crc32 of the same buffer: another
// polynomial (reflected), the same work per byte, a reference for what a table CRC costs.
#include "tools/Crc/nxcrc32.h"

#include <benchmark/benchmark.h>
#include <vector>
#include <zlib.h>

namespace {

std::vector<unsigned char> const& crcBenchBuffer()
{
    static const std::vector<unsigned char> buffer = [] {
        std::vector<unsigned char> data(1u << 20);
        unsigned int seed = 0x2545F491u;
        for (auto& b : data) {
            seed = seed * 1664525u + 1013904223u;
            b = static_cast<unsigned char>(seed >> 24);
        }
        return data;
    }();
    return buffer;
}

void BM_NxCrc32(benchmark::State& state)
{
    NxTools::NxCrc::NxCrc32::initTable();
    auto const& data = crcBenchBuffer();
    for (auto _ : state)
        benchmark::DoNotOptimize(NxTools::NxCrc::NxCrc32::calculate(data.data(), int(data.size()), 0));
    state.SetBytesProcessed(int64_t(state.iterations()) * int64_t(data.size()));
}

void BM_ZlibCrc32(benchmark::State& state)
{
    auto const& data = crcBenchBuffer();
    for (auto _ : state)
        benchmark::DoNotOptimize(crc32(0L, data.data(), uInt(data.size())));
    state.SetBytesProcessed(int64_t(state.iterations()) * int64_t(data.size()));
}

} // namespace

BENCHMARK(BM_NxCrc32);
BENCHMARK(BM_ZlibCrc32);

BENCHMARK_MAIN();
