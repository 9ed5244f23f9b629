// One simulated second of the board's FPGA side (default scenario: five windows and the
// frames of each, the 3 s frames a third of the time; with argument 1 also a trend of every
// measure) next to a memset of the same bytes.
// "simulated_s" is simulated seconds per CPU second; the goal is at least 20.
#include "nxsimfpga.h"
#include "nxsimframes.h"
#include "nxsimsoc.h"

#include <benchmark/benchmark.h>
#include <cstdlib>
#include <cstring>
#include <string>
#include <vector>

namespace {

constexpr int64_t SIMB_TICK = 200000000LL;
// SoC types written every window, and every 3 s.
const int tc_c_simbFast[] = {1, 2, 3, 4, 20, 5, 6};
const int tc_c_simbSlow[] = {7, 8, 24};

// The board lives in a folder of its own for the run.
void simbBoard()
{
    static const bool made = [] {
        char dir[] = "/tmp/nxsimbench.XXXXXX";
        if (::mkdtemp(dir))
            ::setenv("NX_SIM_DIR", dir, 1);
        return true;
    }();
    (void)made;
}

std::vector<std::vector<unsigned char>>& simbBuffers()
{
    static std::vector<std::vector<unsigned char>> buffers(25);
    for (int t = 1; t < 25; ++t)
        buffers[size_t(t)].resize(NxSim::Soc::frameSize(t));
    return buffers;
}

size_t simbBytesPerSecond()
{
    size_t bytes = 0;
    for (int t : tc_c_simbFast)
        bytes += 5 * NxSim::Soc::frameSize(t);
    for (int t : tc_c_simbSlow)
        bytes += NxSim::Soc::frameSize(t) / 3;
    return bytes;
}

// The trend registers: every measure but the spectra, all harmonic ranks, frame 8 every
// second with frames 10 to 15 at their periods; or none.
void simbTrend(bool on)
{
    NxSim::Fpga* fpga = NxSim::Fpga::current();
    const uint32_t words[4] = {0x3FDFFFFF, 0x5B7FFFFF, 0x8001FFFF, 0xC0000000};
    for (uint16_t i = 0; i < 4; ++i)
        fpga->poke(uint16_t(0x900 + i), words[i]);
    for (uint16_t i = 0; i < 3; ++i)
        fpga->poke(uint16_t(0x904 + i), 0x80000000u | (62u << 23) | 0x8000u | (63u << 7));
    fpga->poke(0x907, 0x000100FD);
    fpga->poke(0x90A, on ? 1 : 2);
}

void BM_SimBoardSecond(benchmark::State& state)
{
    simbBoard();
    const bool trend = state.range(0) != 0;
    simbTrend(trend);
    auto& buffers = simbBuffers();
    NxSim::FrameProducer& fpga = NxSim::FrameProducer::instance();
    int64_t instant = 7200LL * 100000 * 1000000000LL;
    double simulated = 0;
    for (auto _ : state) {
        for (int w = 0; w < 5; ++w) {
            instant += SIMB_TICK;
            fpga.advanceTo(instant);
            for (int t : tc_c_simbFast)
                fpga.fill(t, buffers[size_t(t)].data(), unsigned(buffers[size_t(t)].size()));
            if (instant % 3000000000LL == 0)
                for (int t : tc_c_simbSlow)
                    fpga.fill(t, buffers[size_t(t)].data(), unsigned(buffers[size_t(t)].size()));
            for (int t = 9; trend && t <= 16; ++t)
                if (fpga.eventFrameDue(t))
                    fpga.fill(t, buffers[size_t(t)].data(), unsigned(buffers[size_t(t)].size()));
        }
        simulated += 1;
        benchmark::ClobberMemory();
    }
    state.counters["simulated_s"] = benchmark::Counter(simulated, benchmark::Counter::kIsRate);
    state.SetBytesProcessed(int64_t(state.iterations()) * int64_t(simbBytesPerSecond()));
}

void BM_MemsetSameBytes(benchmark::State& state)
{
    std::vector<unsigned char> buffer(simbBytesPerSecond());
    double simulated = 0;
    unsigned char value = 0;
    for (auto _ : state) {
        std::memset(buffer.data(), value++, buffer.size());
        benchmark::DoNotOptimize(buffer.data());
        benchmark::ClobberMemory();
        simulated += 1;
    }
    state.counters["simulated_s"] = benchmark::Counter(simulated, benchmark::Counter::kIsRate);
    state.SetBytesProcessed(int64_t(state.iterations()) * int64_t(buffer.size()));
}

} // namespace

// Argument 1: with a trend of every measure running.
BENCHMARK(BM_SimBoardSecond)->Arg(0)->Arg(1)->Unit(benchmark::kMillisecond);
BENCHMARK(BM_MemsetSameBytes)->Unit(benchmark::kMillisecond);

BENCHMARK_MAIN();
