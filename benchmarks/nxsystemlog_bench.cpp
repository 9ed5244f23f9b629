#include "SystemLog/nxsystemloglib.h"

#include <benchmark/benchmark.h>

#include <string>

// The entry call runs in the measurement and acquisition threads: one formatted line each.
// Without a manager the line is built and then dropped, which is the caller's whole cost
// but for the event allocation.
static void BM_SystemLogLine(benchmark::State& state)
{
    NxSystemLog::setSystemLogManager(nullptr);
    const std::string text = "Measurement: frame 10/12 type 3 late by 2 ms, buffer 7 released to the SoC";
    for (auto _ : state)
        NxSystemLog::NxSystemLogLib(NxSystemLog::SYSTEM_LOG_INFO, text);
}
BENCHMARK(BM_SystemLogLine);

static void BM_SystemLogLineWithSecret(benchmark::State& state)
{
    NxSystemLog::setSystemLogManager(nullptr);
    const std::string text = "Wi-Fi settings changed: SSID=Home, Security=2, PassPhrase=correct horse battery";
    for (auto _ : state)
        NxSystemLog::NxSystemLogLib(NxSystemLog::SYSTEM_LOG_INFO, text);
}
BENCHMARK(BM_SystemLogLineWithSecret);

static void BM_HideSecretsPlainLine(benchmark::State& state)
{
    const std::string text = "Recording trend: 1024 records written to /tmp/SD/6107/Trend/T_001, key=value pairs none";
    for (auto _ : state)
        benchmark::DoNotOptimize(NxSystemLog::hideSecrets(text));
}
BENCHMARK(BM_HideSecretsPlainLine);

BENCHMARK_MAIN();
