#include "Campaign/Transient/nxcampaigntransient.h"
#include "Campaign/Trend/nxcampaigntrend.h"
#include "Context/Recording/nxcontextinrush.h"
#include "Context/Recording/nxcontexttransient.h"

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

// One capture channel of n samples, sample k = k, factor 0.5 per block.
NxTransientChannelData recordedCurvesChannel(size_t n, uint16_t zero, uint32_t trigger)
{
    NxTransientChannelData d;
    d.raw.resize(n);
    for (size_t k = 0; k < n; ++k)
        d.raw[k] = int16_t(k % 30000);
    d.scale.assign((n + 511) / 512, 0.5f);
    d.zeroCrossings = {zero};
    d.triggerIndex = trigger;
    return d;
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

TEST(NxContextTransientCurves, ZoomStepsPageStartAndReferencePeriod)
{
    NxContextTransient transient(nullptr);
    auto campaign = std::make_shared<NxCamp::NxCampaignTransient>();
    campaign->setReference(QStringLiteral("C"));
    campaign->setDirectory(QStringLiteral("/c"));
    transient.setOpenCampaign(campaign);
    const int steps50[6] = {1, 2, 10, 1, 2, 4};
    for (int zoom = 0; zoom < 6; ++zoom) {
        transient.setZoom(zoom);
        EXPECT_EQ(transient.getZoomSampling(), steps50[zoom]) << zoom;
    }
    campaign->setNominalFreq(NxConf::NOMINAL_FREQ_60HZ);
    transient.setZoom(2);
    EXPECT_EQ(transient.getZoomSampling(), 12);

    NxTransientCaptureData data;
    data[NxContainer::V2] = recordedCurvesChannel(4096, 37, 2100);
    transient.setCampaignData(data);
    NxCamp::NxTransientCaptureParamsStruct capture;
    capture.detectionType = NxConf::DETECTION_TRANSIENT;
    capture.triggerChannel = NxContainer::V2;
    transient.setCaptureParams({capture}, 0);
    // 2100 - 37 passes 512: the block of 512 before the trigger's block.
    EXPECT_EQ(transient.getCycleBeforTriggerMemoryLocation(), 37u + 2048u - 512u);
    transient.setSubMode(TRANSIENT_SUBMODE_CAPTURE_CURVE);
    transient.setZoom(0);
    transient.setCurvePage(3, 10);
    EXPECT_EQ(transient.newStartIndexDisplay(), 2u * 256u + 37u);
    transient.setSubMode(TRANSIENT_SUBMODE_SURGE_CURVE);
    EXPECT_EQ(transient.newStartIndexDisplay(), 512u);
    EXPECT_EQ(transient.getZeroCrossing(NxContainer::V2), 0);
    // Only voltages have surge samples; every step from the page start.
    std::vector<double> out(512, -1.0);
    NxTools::NxExtrema<double> r = transient.curveSurgeToGraphic(NxContainer::V2, out.data(), 512);
    EXPECT_DOUBLE_EQ(out[0], 256.0);
    EXPECT_DOUBLE_EQ(r.maximum, (512 + 511) * 0.5);
    r = transient.curveSurgeToGraphic(NxContainer::A2, out.data(), 512);
    EXPECT_GT(r.minimum, r.maximum);
    // The page ends with the data: the rest of the output stays as it was.
    transient.setCurvePage(16, 16);
    std::fill(out.begin(), out.end(), -1.0);
    transient.curveSurgeToGraphic(NxContainer::V2, out.data(), 512);
    EXPECT_NE(out[4096 - 15 * 256 - 1], -1.0);
    EXPECT_EQ(out[4096 - 15 * 256], -1.0);
}

TEST(NxContextTransientCurves, SurgeInformationAndTimeFromTheTrigger)
{
    NxContextTransient transient(nullptr);
    EXPECT_TRUE(std::isnan(transient.getTimeReferenceTrigger()));
    auto campaign = std::make_shared<NxCamp::NxCampaignTransient>();
    campaign->setReference(QStringLiteral("C"));
    campaign->setDirectory(QStringLiteral("/c"));
    transient.setOpenCampaign(campaign);
    NxCamp::NxTransientCaptureParamsStruct surge;
    surge.detectionType = NxConf::DETECTION_SURGE;
    surge.triggerChannel = NxContainer::V3;
    surge.characteristics.peakValue = 420.0f;
    surge.characteristics.surgeT = recordedCurvesStamp(1500);
    surge.characteristics.surgeTw = recordedCurvesStamp(48000);
    transient.setCaptureParams({surge}, 0);
    EXPECT_FLOAT_EQ(transient.getSurgePeak(NxContainer::V3), 420.0f);
    EXPECT_FLOAT_EQ(transient.getSurgePeak(NxContainer::V1), 0.0f);
    EXPECT_FALSE(transient.getSurgeT(NxContainer::V1).isValid());
    EXPECT_TRUE(transient.getSurgeTw(NxContainer::V3).isValid());
    EXPECT_EQ(transient.getTrigChannel(), NxContainer::V3);
    transient.setSubMode(TRANSIENT_SUBMODE_SURGE_CURVE);
    transient.setZoom(0);
    transient.setCurvePage(1, 4);
    transient.setCursorPosition(411);
    EXPECT_TRUE(std::isnan(transient.getTimeReferenceTrigger()));
    transient.setSurgeSamplePeriod(1000);
    EXPECT_NEAR(transient.getTimeReferenceTrigger(), -100e-6, 1e-12);
    // A transient: from the stamps of the trigger channel's block.
    NxTransientCaptureData data;
    data[NxContainer::V3] = recordedCurvesChannel(2048, 0, 600);
    data[NxContainer::V3].utcSample = {recordedCurvesStamp(2000000000LL), recordedCurvesStamp(2000512000LL)};
    data[NxContainer::V3].utcStep = {recordedCurvesStamp(1000), recordedCurvesStamp(1000)};
    transient.setCampaignData(data);
    NxCamp::NxTransientCaptureParamsStruct capture;
    capture.detectionType = NxConf::DETECTION_TRANSIENT;
    capture.triggerChannel = NxContainer::V3;
    capture.characteristics.triggerTime = recordedCurvesStamp(2000000000LL);
    transient.setCaptureParams({capture}, 0);
    transient.setSubMode(TRANSIENT_SUBMODE_CAPTURE_CURVE);
    transient.setCursorPosition(511);
    EXPECT_NEAR(transient.getTimeReferenceTrigger(), 0.0, 1e-12);
    transient.setCursorPosition(300);
    EXPECT_NEAR(transient.getTimeReferenceTrigger(), -211e-6, 1e-12);
}
