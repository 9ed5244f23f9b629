#pragma once

#include "View/Display/Inrush/nxdispinrushcursorvalues.h"
#include "View/Display/Inrush/nxdispinrushcurveviewer.h"
#include "View/Display/Inrush/nxdispinrushvalues.h"
#include "View/Display/nxdispinrushcurves.h"
#include "nxrecordedcurvetestsupport.h"

namespace NxRecordedCurveTest {

constexpr long long tc_c_inrushCaptureStartNs = 1797465600000000000LL + 13LL * 3600 * 1000000000LL;
constexpr double tc_c_inrushSamplePeriodNs = 1e9 / (512.0 * 50.0);

// The capture's lowest and highest value behind the page.
inline void inrushExtremes(QVector<double>& buffer, std::vector<float> const& x)
{
    buffer[512] = *std::min_element(x.begin(), x.end());
    buffer[513] = *std::max_element(x.begin(), x.end());
}

// The waveform view of a simulated capture, every `step` samples from the first.
inline QVector<QVector<double>> inrushWaveformMeasures(SimRun const& run, int step, int points = 512)
{
    using namespace NxSim;
    const FrameChannel currents[4] = {FC_AN, FC_A1, FC_A2, FC_A3};
    const FrameChannel voltages[4] = {FC_VN, FC_V1, FC_V2, FC_V3};
    QVector<QVector<double>> m(25, QVector<double>(514, std::nan("")));
    for (int k = 0; k < 4; ++k) {
        for (int group = 0; group < 2; ++group) {
            const std::vector<float>& x = run.samples[group == 0 ? currents[k] : voltages[k]];
            const int base = group == 0 ? 0 : 12;
            for (int i = 0; i < points; ++i) {
                const size_t from = size_t(i) * size_t(step);
                if (from >= x.size())
                    break;
                const size_t to = std::min(x.size(), from + size_t(step));
                m[base + k][i] = x[from];
                m[base + 4 + k][i] = *std::min_element(x.begin() + long(from), x.begin() + long(to));
                m[base + 8 + k][i] = *std::max_element(x.begin() + long(from), x.begin() + long(to));
            }
            for (int b : {0, 4, 8})
                inrushExtremes(m[base + b + k], x);
        }
    }
    for (int i = 0; i < points; ++i)
        m[24][i] = stampAsDouble(
            stampOfNs(tc_c_inrushCaptureStartNs + (long long)(double(i) * step * tc_c_inrushSamplePeriodNs)));
    return m;
}

// The half-cycle RMS view of a simulated capture.
inline QVector<QVector<double>> inrushRmsMeasures(SimRun const& run, int points)
{
    using namespace NxSim;
    const FrameChannel order[9] = {FC_A1, FC_A2, FC_A3, FC_U1, FC_U2, FC_U3, FC_V1, FC_V2, FC_V3};
    QVector<QVector<double>> m(12, QVector<double>(514, std::nan("")));
    for (int k = 0; k < 9; ++k) {
        std::vector<float> all(run.halfRms[order[k]].begin(), run.halfRms[order[k]].begin() + points);
        for (int i = 0; i < points; ++i)
            m[k][i] = all[size_t(i)];
        inrushExtremes(m[k], all);
    }
    std::vector<float> hz(run.frequency.begin(), run.frequency.begin() + points);
    for (int i = 0; i < points; ++i) {
        m[9][i] = hz[size_t(i)];
        m[10][i] = m[11][i] = stampAsDouble(stampOfNs(tc_c_inrushCaptureStartNs + (long long)i * 10000000LL));
    }
    inrushExtremes(m[9], hz);
    return m;
}

class InrushFixture : public Fixture {
protected:
    void SetUp() override
    {
        Fixture::SetUp();
        m_inrush = m_mgr->contextInrush();
    }
    void releaseScreens() override { m_screen.reset(); }
    // Filter and mode first; the screen follows the context's announcements.
    void show(Nx::FilterMode filter, int mode, int distribution = NxConf::DISTRIBUTION_3P_4W)
    {
        m_inrush->setGraphicMode(mode);
        m_inrush->setDistribution(distribution);
        m_inrush->setFilters({{0, filter}}, 0);
        if (!m_screen)
            m_screen = std::make_unique<NxView::NxDisp::NxDispInrushCurves>(m_mgr.get(), m_menu.get(),
                                                                            NxView::NxDisp::DISPLAY_INRUSH_CURVES);
        m_screen->setCampaignWiring(distribution, &m_ratios);
        m_screen->updateComponents();
    }
    NxView::NxDisp::NxDispInrushCurveViewer& viewer() { return *m_screen->viewer(); }
    NxView::NxDisp::NxDispInrushCursorValues& cursorPane() { return *m_screen->cursorValues(); }
    NxView::NxDisp::NxDispInrushValues& valuePane() { return *m_screen->valuesPane(); }

    NxCtx::NxContextInrush* m_inrush = nullptr;
    NxConf::NxConfSensorsRatios m_ratios{nullptr};
    std::unique_ptr<NxView::NxDisp::NxDispInrushCurves> m_screen;
};

} // namespace NxRecordedCurveTest
