#pragma once

#include "View/Display/Trend/nxdisptrendcursorvalues.h"
#include "View/Display/Trend/nxdisptrendcurveviewer.h"
#include "View/Display/Trend/nxdisptrendvalues.h"
#include "View/Display/nxdisptrendrecordcurve.h"
#include "View/Widget/nxcurve.h"
#include "nxrecordedcurvetestsupport.h"

#include <array>
#include <functional>

namespace NxRecordedCurveTest {

// A trend page of n points at x = 1 .. n; the function gives mean, minimum and maximum.
inline NxCtx::NxTrendPlotData trendPage(int n, std::function<std::array<double, 3>(int point, int line)> value)
{
    NxCtx::NxTrendPlotData data(n);
    for (int p = 0; p < n; ++p) {
        data[p].resize(4);
        for (int line = 0; line < 4; ++line) {
            const std::array<double, 3> v = value(p, line);
            data[p][line] = {QPointF(p + 1, v[0]), QPointF(p + 1, v[1]), QPointF(p + 1, v[2])};
        }
    }
    return data;
}

// A trend page of the simulated installation: each point one window of 10 cycles, its RMS as
// the mean and its lowest and highest half-cycle RMS as the envelope; dips and swells on L1.
inline NxCtx::NxTrendPlotData simulatedTrendPage()
{
    static const NxSim::FrameChannel lines[4] = {NxSim::FC_V1, NxSim::FC_V2, NxSim::FC_V3, NxSim::FC_VN};
    NxSim::Scenario scenario = NxSim::Scenario::defaults(0);
    scenario.drift = 0.05;
    std::string error;
    scenario.addEvent("dip start=4.3 duration=0.06 depth=30 phases=1", 0, &error);
    scenario.addEvent("swell start=12.1 duration=0.08 depth=12 phases=12", 0, &error);
    scenario.addEvent("dip start=17.9 duration=0.04 depth=60 phases=1", 0, &error);
    NxSim::SignalModel model;
    const double msv[2] = {0, 0};
    NxCtx::NxTrendPlotData data(120);
    for (int p = 0; p < 120; ++p) {
        NxSim::SignalWindow w;
        model.window(scenario, int64_t(p + 1) * 200000000LL, 10, msv, w);
        data[p].resize(4);
        for (int line = 0; line < 4; ++line) {
            const int c = lines[line];
            const double* half = w.halfRms[c];
            const double lo = *std::min_element(half, half + 2 * w.cycles);
            const double hi = *std::max_element(half, half + 2 * w.cycles);
            data[p][line] = {QPointF(p + 1, w.values.rms[c]), QPointF(p + 1, lo), QPointF(p + 1, hi)};
        }
    }
    return data;
}

class TrendFixture : public Fixture {
protected:
    void SetUp() override
    {
        Fixture::SetUp();
        m_trend = m_mgr->contextTrend();
        m_campaign = std::make_shared<NxCamp::NxCampaignTrend>();
        m_campaign->setReference(QStringLiteral("TREND1"));
        m_campaign->setDirectory(QStringLiteral("/tmp/t"));
        m_campaign->setStart(QDateTime(QDate(2026, 12, 17), QTime(12, 0, 0), Qt::UTC));
        m_campaign->setDistributionSystem(NxConf::NxDistributionSystem(NxConf::DISTRIBUTION_3P_4W));
        m_trend->setOpenCampaign(m_campaign);
        m_trend->setYAxis(QStringLiteral("V"), false, true);
    }
    void releaseScreens() override { m_screen.reset(); }
    void show(int quantity, Nx::FilterMode filter, int mode, NxCtx::NxTrendPlotData data, QString name = QString())
    {
        m_screen.reset();
        m_trend->setMeasure({NxConf::NxGlobalType(NxConf::GlobalType(quantity)), name});
        m_trend->setFilters({{0, filter}}, 0);
        m_trend->setGraphicMode(mode);
        m_trend->setPlotData(std::move(data));
        m_screen = std::make_unique<NxView::NxDisp::NxDispTrendRecordCurve>(
            m_mgr.get(), m_menu.get(), NxView::NxDisp::DISPLAY_TREND_RECORD_WAVE, nullptr);
        m_screen->updateComponents();
        m_screen->updateValues();
    }
    NxView::NxDisp::NxDispTrendCurveViewer& viewer() { return *m_screen->viewer(); }
    double yMin() { return viewer().axisScaleDiv(QwtPlot::yLeft).lowerBound(); }
    double yMax() { return viewer().axisScaleDiv(QwtPlot::yLeft).upperBound(); }

    NxCtx::NxContextTrend* m_trend = nullptr;
    std::shared_ptr<NxCamp::NxCampaignTrend> m_campaign;
    std::unique_ptr<NxView::NxDisp::NxDispTrendRecordCurve> m_screen;
};

} // namespace NxRecordedCurveTest
