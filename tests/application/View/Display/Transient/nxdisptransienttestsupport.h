#pragma once

#include "View/Display/Transient/Widget/nxdispsurgevalues.h"
#include "View/Display/Transient/Widget/nxdisptransientcursorvalues.h"
#include "View/Display/Transient/Widget/nxdisptransientcurvesclassic.h"
#include "View/Display/Transient/Widget/nxdisptransientcurvessurge.h"
#include "View/Display/Transient/Widget/nxdisptransientvalues.h"
#include "View/Display/nxdisptransientrecordcurveclassic.h"
#include "View/Display/nxdisptransientrecordcurvesurge.h"
#include "nxrecordedcurvetestsupport.h"

namespace NxRecordedCurveTest {

constexpr long long tc_c_transientStartNs = 1797465600000000000LL + 12LL * 3600 * 1000000000LL;

class TransientFixture : public Fixture {
protected:
    void SetUp() override
    {
        Fixture::SetUp();
        m_transient = m_mgr->contextTransient();
        m_campaign = std::make_shared<NxCamp::NxCampaignTransient>();
        m_campaign->setReference(QStringLiteral("TRANS1"));
        m_campaign->setDirectory(QStringLiteral("/tmp/transient"));
        const float v[4] = {10, 11, 12, 13}, u[3] = {18, 19, 20}, a[4] = {1, 2, 3, 4};
        for (unsigned char i = 0; i < 4; ++i) {
            m_campaign->setThresholdV(v[i], i);
            m_campaign->setThresholdA(a[i], i);
        }
        for (unsigned char i = 0; i < 3; ++i)
            m_campaign->setThresholdU(u[i], i);
        m_transient->setOpenCampaign(m_campaign);
    }
    void releaseScreens() override
    {
        m_classic.reset();
        m_surge.reset();
    }
    // A capture of the simulated installation: `samples` per channel from `from`, the trigger
    // at `trigger` (capture sample), stamps per block of 512.
    void loadCapture(SimRun const& run, size_t from, size_t samples, uint32_t trigger, int kind, int channel,
                     float peak = 0.0f)
    {
        NxCtx::NxTransientCaptureData data;
        for (int c = 0; c < NxContainer::CHANNEL_COUNT; ++c) {
            fillChannel(data[c], run.samples[frameChannel(NxContainer::ChannelIndex(c))], from, samples);
            data[c].triggerIndex = trigger;
            const size_t blocks = data[c].scale.size();
            for (size_t b = 0; b < blocks; ++b) {
                const long long last = tc_c_transientStartNs + (long long)((b * 512 + 511) * 1e9 / 25600.0);
                data[c].utcSample.push_back(stampOfNs(last));
                data[c].utcStep.push_back(stampOfNs(39062));
            }
        }
        m_data = data;
        m_transient->setCampaignData(std::move(data));
        NxCamp::NxTransientCaptureParamsStruct capture;
        capture.detectionType = NxConf::NxTransientOrSurgeDetection(NxConf::TransientOrSurgeDetection(kind));
        capture.triggerChannel = uint8_t(channel);
        capture.characteristics.triggerTime =
            stampOfNs(tc_c_transientStartNs + (long long)(double(trigger) * 1e9 / 25600.0));
        capture.characteristics.peakValue = peak;
        capture.characteristics.surgeT = kind == 1 ? stampOfNs(1200) : Nx::NxTimeSpec(0xFFFFFFFFu, 0xFFFFFFFFu);
        capture.characteristics.surgeTw = kind == 1 ? stampOfNs(50000) : Nx::NxTimeSpec(0xFFFFFFFFu, 0xFFFFFFFFu);
        m_transient->setCaptureParams({capture}, 0);
        m_transient->setSurgeSamplePeriod(39062);
    }
    void showClassic(Nx::FilterMode filter, int distribution, int page = 1, int zoom = 0, bool tube = false)
    {
        m_transient->setSubMode(NxCtx::TRANSIENT_SUBMODE_CAPTURE_CURVE);
        m_transient->setZoom(zoom);
        m_transient->setTubeSelected(tube);
        m_transient->setFilters({{0, filter}}, 0);
        m_classic.reset();
        m_classic = std::make_unique<NxView::NxDisp::NxDispTransientRecordCurveClassic>(
            m_mgr.get(), m_menu.get(), NxView::NxDisp::DISPLAY_TRANSIENT_RECORD_CURVE, nullptr);
        m_classic->setCampaignWiring(NxConf::NxDistributionSystem(NxConf::DistributionSystem(distribution)), nullptr);
        m_transient->setCurvePage(page, 20);
    }
    void showSurge(Nx::FilterMode filter, int distribution, int page = 1)
    {
        m_transient->setSubMode(NxCtx::TRANSIENT_SUBMODE_SURGE_CURVE);
        m_transient->setZoom(0);
        m_transient->setTubeSelected(false);
        m_transient->setFilters({{0, filter}}, 0);
        m_surge.reset();
        m_surge = std::make_unique<NxView::NxDisp::NxDispTransientRecordCurveSurge>(
            m_mgr.get(), m_menu.get(), NxView::NxDisp::DISPLAY_TRANSIENT_RECORD_CURVE_SURGE, nullptr);
        m_surge->setCampaignWiring(NxConf::NxDistributionSystem(NxConf::DistributionSystem(distribution)), nullptr);
        m_transient->setCurvePage(page, 20);
    }
    // Physical value of capture sample k of a channel as the plot computes it.
    double sample(int channel, size_t k) const
    {
        auto const& d = m_data[size_t(channel)];
        return double(d.raw[k]) * double(d.scale[k / 512]);
    }

    NxCtx::NxContextTransient* m_transient = nullptr;
    std::shared_ptr<NxCamp::NxCampaignTransient> m_campaign;
    NxCtx::NxTransientCaptureData m_data;
    std::unique_ptr<NxView::NxDisp::NxDispTransientRecordCurveClassic> m_classic;
    std::unique_ptr<NxView::NxDisp::NxDispTransientRecordCurveSurge> m_surge;
};

} // namespace NxRecordedCurveTest
