#pragma once

#include "../../../Campaign/nxtrendcampaignwriter.h"
#include "Campaign/Trend/nxcampaignextractortrend.h"
#include "Common/nxevent.h"
#include "Configuration/Sections/nxconfhookup.h"
#include "Context/nxcontexthistoryitem.h"
#include "View/Display/Recording/Trend/nxdisptrendrecordcurve.h"
#include "View/Display/Trend/nxdisptrendcursorvalues.h"
#include "View/Display/Trend/nxdisptrendcurveviewer.h"
#include "View/Display/Trend/nxdisptrendvalues.h"
#include "View/Widget/nxcurve.h"
#include "WriterReaderStorage/Storage/nxstoragemanager.h"
#include "WriterReaderStorage/Storage/nxstoragemanagerthread.h"
#include "nxrecordedcurvetestsupport.h"
#include "nxtestwait.h"

#include <algorithm>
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

// The trend curve screen on a campaign put on the card as the recording writes it: each
// point of the page one record, one period after the page's start (so point p sits at
// x = p + 1), its lines' mean, minimum and maximum the page's three values; then the
// campaign is opened from the record list and its measure from the record data.
class TrendFixture : public Fixture {
protected:
    static constexpr long long SECOND = 1000000000LL;
    // 2026-12-17 13:00:00 UTC.
    static constexpr long long START_S = 1797465600LL + 13 * 3600;

    void SetUp() override
    {
        Fixture::SetUp();
        m_trend = m_mgr->contextTrend();
        m_storage = NxWriterReaderStorage::NxStorageManager::start();
        auto configuration = Nx::NxLocatorMt<NxConf::NxConfiguration>::get();
        configuration->hookUp(false)->setDistributionSystem(NxConf::NxDistributionSystem(NxConf::DISTRIBUTION_3P_4W));
    }
    void TearDown() override
    {
        releaseScreens();
        NxWriterReaderStorage::NxStorageManager::stop(m_storage);
        Nx::NxLocatorMt<NxWriterReaderStorage::NxStorageManager>::provide(nullptr);
        Fixture::TearDown();
    }
    void releaseScreens() override { m_screen.reset(); }
    void show(int quantity, Nx::FilterMode filter, int mode, NxCtx::NxTrendPlotData data, QString name = QString(),
              NxConf::AggregationPeriod period = NxConf::AGGREGATION_200MS)
    {
        Q_UNUSED(name)
        m_screen.reset();
        ASSERT_NO_FATAL_FAILURE(load(quantity, period, data));
        m_trend->setFilters({{0, filter}}, 0);
        if (mode == 3) {
            // The sum between the cursors is entered from the energy cursor.
            m_trend->setGraphicMode(NxCtx::EnergyCursor);
            m_trend->switchGraphicMode(NxCtx::EnergyRange);
        } else
            m_trend->setGraphicMode(NxCtx::NxTrendGraphicMode(mode));
        m_screen = std::make_unique<NxView::NxDisp::NxDispTrendRecordCurve>(
            m_mgr.get(), m_menu.get(), NxView::NxDisp::DISPLAY_TREND_RECORD_WAVE, m_header.get());
        m_screen->updateComponents();
        m_screen->updateValues();
    }
    // The cursor on a point of the page, as the arrow keys leave it.
    void place(double position)
    {
        m_trend->cursor()->setPosition(position);
        m_trend->updateTimeValue();
        emit m_trend->newCursorPosition(m_trend->cursor()->position());
    }
    unsigned long long pointTime(int point) const
    {
        return static_cast<unsigned long long>((m_startS * SECOND) + point * m_stepNs);
    }
    NxView::NxDisp::NxDispTrendCurveViewer& viewer() { return *m_screen->viewer(); }
    double yMin() { return viewer().axisScaleDiv(QwtPlot::yLeft).lowerBound(); }
    double yMax() { return viewer().axisScaleDiv(QwtPlot::yLeft).upperBound(); }

    NxCtx::NxContextTrend* m_trend = nullptr;
    NxCamp::NxCampaignTrend* m_campaign = nullptr;
    std::unique_ptr<NxView::NxDisp::NxDispTrendRecordCurve> m_screen;

private:
    void load(int quantity, NxConf::AggregationPeriod period, NxCtx::NxTrendPlotData const& data)
    {
        // Each page its own campaign, a day after the one before.
        m_startS = START_S + 86400LL * m_shown++;
        m_stepNs = static_cast<long long>(NxCtx::NxContextTrend::periodNs(period));
        NxConf::NxConfTrend setup;
        NxTest::TrendCampaignWriter::only(setup, {quantity});
        NxTest::TrendCampaignWriter w(m_root.host(QStringLiteral("/tmp/SD")), setup);
        w.begin(m_startS, period);
        QVector<QByteArray> records;
        for (int p = 0; p < data.size(); ++p)
            records << w.record(m_startS * SECOND + (p + 1) * m_stepNs, [&](QByteArray& r) {
                float v[3][4] = {};
                for (int line = 0; line < std::min(4, data[p].size()); ++line)
                    for (int k = 0; k < std::min(3, data[p][line].size()); ++k)
                        v[k][line] = float(data[p][line][k].y());
                w.putFloats(r, quantity, 0, {v[0][0], v[0][1], v[0][2], v[0][3]});
                w.putFloats(r, quantity, 1, {v[1][0], v[1][1], v[1][2], v[1][3]});
                w.putFloats(r, quantity, 3, {v[2][0], v[2][1], v[2][2], v[2][3]});
            });
        if (!records.isEmpty()) {
            w.data(period, records);
            w.stop(m_startS + (data.size() + 2) * m_stepNs / SECOND + 1);
        } else {
            // No point yet: a campaign this instrument has just started.
            Nx::NxEvent started(m_root.host(QStringLiteral("/tmp/SD/6103/Trend/")) +
                                    NxTest::TrendCampaignWriter::directoryName(m_startS),
                                Nx::MODE_TREND, Nx::SUBMODE_FILE_DONE, 2, 0, nullptr, Nx::NxTimeSpec());
            m_trend->receiveNewAcquisitionEvent(&started);
        }

        if (m_mgr->getCurrentHistoryItem() == nullptr || m_mgr->getCurrentHistoryItem()->getContext() != m_trend)
            m_mgr->switchDisplayContext(m_trend, QVariant::fromValue(NxCtx::NxTrendSubMode::RecordList), 0, false);
        while (m_trend->displayId() != NxView::NxDisp::DISPLAY_TREND_RECORD_LIST)
            m_mgr->previousDisplayContext();
        m_trend->init();
        auto idle = [this] { return !m_trend->isCampaignReading(); };
        ASSERT_TRUE(NxTest::waitFor(idle));
        m_trend->startCampaignScan(true, true);
        ASSERT_TRUE(NxTest::waitFor([&] { return idle() && m_trend->readingFinished(); }));
        ASSERT_EQ(m_trend->recordList().size(), std::min(m_shown, 6));
        while (m_trend->selectedRecord() < m_trend->recordList().size())
            m_trend->manageDownKeyReleased();
        m_trend->manageEnterKeyReleased();
        ASSERT_TRUE(NxTest::waitFor(idle));
        m_trend->updateRecordData();
        m_trend->manageMenu1KeyPressed();
        m_trend->manageMenu1KeyReleased();
        ASSERT_EQ(m_trend->displayId(), NxView::NxDisp::DISPLAY_TREND_RECORD_WAVE);
        ASSERT_TRUE(
            NxTest::waitFor([&] { return m_trend->extractor()->status(false) == NxCamp::NxCampaignExtractor::Idle; }));
        QCoreApplication::processEvents();
        m_campaign = qobject_cast<NxCamp::NxCampaignTrend*>(m_trend->getCampaign(-1));
        ASSERT_NE(m_campaign, nullptr);
    }

    NxWriterReaderStorage::NxStorageManagerThread* m_storage = nullptr;
    int m_shown = 0;
    long long m_startS = START_S;
    long long m_stepNs = 200000000LL;
};

} // namespace NxRecordedCurveTest
