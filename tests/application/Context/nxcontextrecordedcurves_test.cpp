#include "Context/Recording/nxcontextinrush.h"

#include <QSignalSpy>

#include <gtest/gtest.h>

#include <cmath>
#include <cstring>

using namespace NxCtx;

namespace {

Nx::NxTimeSpec recordedCurvesStamp(long long ns)
{
    return Nx::NxTimeSpec(unsigned(ns / 1000000000LL), unsigned(ns % 1000000000LL));
}

} // namespace

TEST(NxContextInrushCurves, SizesSignificantValuesAndTimeFromTheTrigger)
{
    NxContextInrush inrush(nullptr);
    EXPECT_EQ(inrush.measuresSize(), 0);
    EXPECT_EQ(inrush.diffTimeFromTrigger(), 0);
    QVector<QVector<double>> m(25, QVector<double>(514, 1.0));
    m[13][512] = -340.0;
    m[13][513] = 325.0;
    m[1][512] = -80.0;
    m[1][513] = 90.0;
    for (int i = 0; i < 512; ++i) {
        const Nx::NxTimeSpec t = recordedCurvesStamp(1000000000000LL + i * 1000000LL);
        std::memcpy(&m[24][i], &t, sizeof t);
    }
    inrush.setGraphicMode(NxContextInrush::WAVEFORM_MODE);
    inrush.setFilters({{0, Nx::FILTER_L1}}, 0);
    inrush.setMeasures(m, 600);
    EXPECT_EQ(inrush.measuresSize(), 512);
    QVector<double> values;
    inrush.significantValues(values);
    EXPECT_EQ(values, (QVector<double>{340.0, 90.0}));
    inrush.setTrigger(1, 1000000000000ULL + 20000000ULL);
    inrush.setCursorPosition(5);
    EXPECT_EQ(inrush.diffTimeFromTrigger(), -15000000LL);
    inrush.setTrigger(1, NxContextInrush::NO_TIME);
    EXPECT_EQ(inrush.diffTimeFromTrigger(), NxContextInrush::NO_DIFFERENCE);
    // Short buffers are padded: nothing past them is read as a number.
    inrush.setMeasures({QVector<double>(10, 2.0)}, 10);
    EXPECT_TRUE(std::isnan(inrush.measures()[0][100]));
    inrush.setMeasures({}, -1);
    EXPECT_EQ(inrush.measuresSize(), 0);
    EXPECT_FALSE(inrush.tubeCurvesHidden());
    inrush.setDecimationStep(129);
    EXPECT_TRUE(inrush.tubeCurvesHidden());
}

