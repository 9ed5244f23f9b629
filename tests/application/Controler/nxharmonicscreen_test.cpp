/*
 * Drives the harmonic screen of a simulated instrument by its keys and compares what it draws with
 * the spectrum of the scenario: 100 % at rank 1, 3 % at rank 3 and 2 % at rank 5. Values arrive
 * from the measurement side some time after a key, so the test waits for them with runUntil before
 * it checks them. Its steps build on each other, from currents to voltages to a single phase with
 * inter-harmonics and zoom, and cannot be reordered freely.
 */
#include "Context/Device/nxcontextfpga.h"
#include "Context/Screen/nxcontextharmonic.h"
#include "Context/Screen/nxcontextwaveform.h"
#include "View/Display/Harmonic/nxdispharmcursmeasgroup.h"
#include "View/Display/Harmonic/nxdispharmcursorvalues.h"
#include "View/Display/Harmonic/nxdispharmonic.h"
#include "View/Display/Harmonic/nxdispharmonicviewer.h"
#include "View/Display/Harmonic/nxdispharmvalue.h"
#include "nxsimfpga.h"
#include "nxsimscreenfixture.h"

#include <QImage>
#include <QLabel>
#include <qwt_plot_multi_barchart.h>

#include <cmath>
#include <memory>

namespace {

// Leading number of a pane text such as "3.000 %f".
double harmE2ENumber(QLabel const* label)
{
    // Text that does not start with a number gives NaN. Comparisons with NaN are false, so a wait
    // goes on and an EXPECT_NEAR fails, where a default of 0 could pass for a measurement.
    bool ok = false;
    const double value = label->text().trimmed().section(' ', 0, 0).toDouble(&ok);
    return ok ? value : std::nan("");
}

class NxHarmonicScreenTest : public NxTest::SimScreenFixture {
protected:
    NxView::NxDisp::NxDispHarmonic* screen() const
    {
        // Null while another display is shown. bars() uses the result unchecked, so a test must
        // first assert that the harmonic screen is up.
        return dynamic_cast<NxView::NxDisp::NxDispHarmonic*>(m_window->display());
    }
    // Bar values of a rank (the bars lie above the maximum strip).
    QVector<double> bars(int rank) const
    {
        QwtPlotMultiBarChart* chart = nullptr;
        for (QwtPlotItem* item : screen()->viewer()->itemList(QwtPlotItem::Rtti_PlotMultiBarChart)) {
            if (chart == nullptr || item->z() > chart->z())
                chart = static_cast<QwtPlotMultiBarChart*>(item);
        }
        // No chart yet, or a rank beyond the data, gives an empty vector, so callers test its size
        // before they read a bar.
        return chart != nullptr && rank < int(chart->dataSize()) ? chart->sample(rank).set : QVector<double>();
    }
};

TEST_F(NxHarmonicScreenTest, TheHarmonicKeyShowsTheScenariosSpectrum)
{
    ASSERT_NO_FATAL_FAILURE(startOnFirstScreen());

    // The measurement thread follows the display the key announces.
    m_mgr->manageHarmonicKeyPressed();
    m_mgr->manageHarmonicKeyReleased();
    ASSERT_NE(screen(), nullptr) << "the harmonic key shows display 51";
    EXPECT_EQ(m_mgr->contextHarmonic()->currentSubMode(), NxCtx::HARMONIC_SUBMODE_A);

    // The threshold of 50 only tells that a spectrum has arrived; the exact values are checked
    // afterwards.
    const auto rankOne = [this] {
        const QVector<double> set = bars(1);
        return !set.isEmpty() && set[0] > 50.0;
    };
    ASSERT_TRUE(runUntil(rankOne)) << "no spectrum " << (screen()->container() != nullptr) << " "
                                   << screen()->valuePane(NxContainer::A1)->thdLabel()->text().toStdString() << " "
                                   << bars(1).size() << " " << (bars(1).isEmpty() ? -1.0 : bars(1)[0]);
    for (int rank : {1, 3, 5}) {
        const QVector<double> set = bars(rank);
        ASSERT_EQ(set.size(), 3);
        // The tolerance below is 0.1 % of the value plus 0.005, which makes 0.105 at rank 1, 0.008
        // at rank 3 and 0.007 at rank 5.
        const double expected = rank == 1 ? 100.0 : rank == 3 ? 3.0 : 2.0;
        for (double v : set)
            EXPECT_NEAR(v, expected, expected * 0.001 + 0.005) << "rank " << rank;
    }
    auto* thd = screen()->valuePane(NxContainer::A1)->thdLabel();
    EXPECT_TRUE(thd->text().endsWith(QStringLiteral("%f"))) << thd->text().toStdString();
    // The distortion is the root of the summed squares of the ranks above 1: 3² + 2² = 13, so
    // about 3.606 %.
    EXPECT_NEAR(harmE2ENumber(thd), std::sqrt(13.0), 0.01) << thd->text().toStdString();
    // Rank 1 under the cursor: 100 %f.
    NxView::NxWidget::NxDispHarmCursMeasGroup* a1 = screen()->cursorValues()->group(NxContainer::A1);
    EXPECT_EQ(screen()->cursorValues()->rankLabel()->text(), QStringLiteral("A-h001"));
    EXPECT_NEAR(harmE2ENumber(a1->ratioLabel()), 100.0, 0.1) << a1->ratioLabel()->text().toStdString();
    keepShot(QStringLiteral("harmonic_currents"));

    // Two presses with a single release move the cursor two ranks, from h001 to h003.
    emit m_keyboard->rightKeyPressed();
    emit m_keyboard->rightKeyPressed();
    emit m_keyboard->rightKeyReleased();
    ASSERT_EQ(screen()->cursorValues()->rankLabel()->text(), QStringLiteral("A-h003"));
    ASSERT_TRUE(runUntil([&] { return std::abs(harmE2ENumber(a1->ratioLabel()) - 3.0) < 0.003; }))
        << a1->ratioLabel()->text().toStdString();

    // Soft key 1: voltages.
    emit m_keyboard->menu1KeyReleased();
    ASSERT_EQ(m_mgr->contextHarmonic()->currentSubMode(), NxCtx::HARMONIC_SUBMODE_V);
    // The voltages have the same distortion as the currents, so the number alone would not show
    // the change; the V1 pane must be visible too.
    ASSERT_TRUE(runUntil([&] {
        return screen()->valuePane(NxContainer::V1)->isVisibleTo(screen()) &&
               std::abs(harmE2ENumber(screen()->valuePane(NxContainer::V1)->thdLabel()) - std::sqrt(13.0)) < 0.01;
    }));
    keepShot(QStringLiteral("harmonic_voltages"));

    // "L1" with inter-harmonics, then zoom 3.
    while (screen()->filterMode() != Nx::FILTER_L1)
        emit m_keyboard->downKeyReleased();
    emit m_keyboard->menu8KeyReleased();
    ASSERT_TRUE(
        NxTest::waitFor([&] { return screen()->harmonicDisplay() == NxConf::HARMONIC_DISP_HARMONICS_AND_INTER; }));
    // Three bars per rank become two under this filter, which shows that the chart has been
    // refilled since the key.
    ASSERT_TRUE(runUntil([&] { return bars(3).size() == 2; }));
    keepShot(QStringLiteral("harmonic_l1_interharmonics"));
    for (int i = 0; i < 3; ++i)
        emit m_keyboard->menu6KeyReleased();
    // At this zoom the axis ends at 10, so the ranks of 3 % and 2 % can be read while a bar of 100
    // % runs past the top.
    EXPECT_EQ(screen()->viewer()->axisScaleDiv(QwtPlot::yLeft).upperBound(), 10.0);
    ASSERT_TRUE(runUntil([] { return true; }));
    keepShot(QStringLiteral("harmonic_zoom3"));
}

} // namespace
