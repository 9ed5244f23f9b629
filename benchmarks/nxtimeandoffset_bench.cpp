#include "Monitor/Tools/nxdatapoint.h"
#include "Monitor/Tools/nxtimeandoffset.h"

#include <QVector>

#include <benchmark/benchmark.h>

// An instant is built for every datapoint of a trend level: its construction (and the
// logger registration in it) should cost no more than twice a plain struct of its fields.
namespace {

struct PlainTime {
    quint64 seconds;
    quint32 nanoseconds;
    qint32 offset;
    bool rounded;
};

void BM_PlainStructConstruct(benchmark::State& state)
{
    for (auto _ : state) {
        PlainTime t{0, 0, 0, false};
        benchmark::DoNotOptimize(t);
        benchmark::ClobberMemory();
    }
}
BENCHMARK(BM_PlainStructConstruct);

void BM_TimeAndOffsetConstruct(benchmark::State& state)
{
    for (auto _ : state) {
        NxMonit::NxTimeAndOffset t;
        benchmark::DoNotOptimize(t);
        benchmark::ClobberMemory();
    }
}
BENCHMARK(BM_TimeAndOffsetConstruct);

// A trend level of one day at 10 s: 8640 datapoints, each with its stamp.
void BM_DataPointVector(benchmark::State& state)
{
    for (auto _ : state) {
        QVector<NxMonit::NxDataPoint> points;
        points.reserve(8640);
        for (int i = 0; i < 8640; ++i)
            points.append(NxMonit::NxDataPoint(QVariant(float(i)), NxMonit::NxTimeAndOffset()));
        benchmark::DoNotOptimize(points.data());
    }
}
BENCHMARK(BM_DataPointVector);

} // namespace

BENCHMARK_MAIN();
