#include "tools/Duration/nxduration.h"
#include "tools/Value/nxvalue.h"

#include <benchmark/benchmark.h>

// Every displayed value is formatted at each 200 ms refresh: a screen shows up to a
// few hundred of them, so one format must stay in the low microseconds.
static void BM_Value4DigitsAuto(benchmark::State& state)
{
    const NxTools::NxValue v(1234.5f, false, true, QStringLiteral("V"));
    for (auto _ : state)
        benchmark::DoNotOptimize(v.toString4Digits());
}
BENCHMARK(BM_Value4DigitsAuto);

static void BM_Value3DigitsPlain(benchmark::State& state)
{
    const NxTools::NxValue v(-230.456f, true, false, QStringLiteral("A"));
    for (auto _ : state)
        benchmark::DoNotOptimize(v.toString3Digits());
}
BENCHMARK(BM_Value3DigitsPlain);

static void BM_Value7DigitsWithOutArgs(benchmark::State& state)
{
    const NxTools::NxValue v(0.0123f, false, true, QStringLiteral("A"));
    float shown = 0.0f;
    int prefix = 0;
    for (auto _ : state) {
        benchmark::DoNotOptimize(v.toString7Digits(&shown, &prefix));
        benchmark::DoNotOptimize(shown);
    }
}
BENCHMARK(BM_Value7DigitsWithOutArgs);

static void BM_ValueFixedPoint(benchmark::State& state)
{
    const NxTools::NxValue v(49.996f, false, false, QStringLiteral("Hz"));
    float shown = 0.0f;
    for (auto _ : state)
        benchmark::DoNotOptimize(v.toStringFixedPoint(3, &shown));
}
BENCHMARK(BM_ValueFixedPoint);

static void BM_ValueMoney(benchmark::State& state)
{
    const NxTools::NxValue v(2500000.0f, false, false, QStringLiteral("EUR"));
    for (auto _ : state)
        benchmark::DoNotOptimize(v.toMoneyString());
}
BENCHMARK(BM_ValueMoney);

// A refresh of a full table of values, constructed as the screens do.
static void BM_ValueScreenOf200(benchmark::State& state)
{
    for (auto _ : state) {
        for (int i = 0; i < 200; ++i) {
            const NxTools::NxValue v(float(i) * 12.345f - 500.0f, false, true, QStringLiteral("V"));
            benchmark::DoNotOptimize(v.toString4Digits());
        }
    }
}
BENCHMARK(BM_ValueScreenOf200);

static void BM_FormatSize(benchmark::State& state)
{
    for (auto _ : state)
        benchmark::DoNotOptimize(NxTools::NxValue::formatSize(3LL * 1024 * 1024 * 1024 + 12345));
}
BENCHMARK(BM_FormatSize);

static void BM_DurationText(benchmark::State& state)
{
    const NxTools::NxDuration d(5ull * 3600 * 1000000000ull + 7ull * 60 * 1000000000ull);
    for (auto _ : state)
        benchmark::DoNotOptimize(d.toString());
}
BENCHMARK(BM_DurationText);

BENCHMARK_MAIN();
