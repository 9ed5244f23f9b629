#include "Configuration/Sections/nxconfdatetime.h"
#include "Configuration/Sections/nxconfrtvalues.h"
#include "View/Widget/nxchannelindicator.h"
#include "View/Widget/nxmeasurelabel.h"
#include "View/Widget/nxtimelabel.h"
#include "nxdisptrendtestsupport.h"

#include <QLabel>

using namespace NxRecordedCurveTest;

namespace {

class NxDispTrendCursorValuesTest : public TrendFixture {
protected:
    NxView::NxDisp::NxDispTrendCursorValues& pane() { return *m_screen->cursorValues(); }
    NxView::NxDisp::NxDispTrendValues& values() { return *m_screen->valuesPane(); }
};

NxCtx::NxTrendPlotData trendCursorPage()
{
    return trendPage(120, [](int p, int line) -> std::array<double, 3> {
        const double m = 230.0 + line + 0.1 * p;
        return {m, m - 1.6, m + 1.2};
    });
}

} // namespace

TEST_F(NxDispTrendCursorValuesTest, VrmsOnL1ShowsMinimumMeanAndMaximum)
{
    show(5, Nx::FILTER_L1, 1, trendCursorPage(), QStringLiteral("Vrms"));
    place(11.0);
    EXPECT_EQ(pane().currentPage(), 1);
    auto* rms = pane().rmsMinMaxPane();
    EXPECT_EQ(rms->label(0)->text(), QStringLiteral("  229.4 V"));
    EXPECT_EQ(rms->label(1)->text(), QStringLiteral("  231.0 V"));
    EXPECT_EQ(rms->label(2)->text(), QStringLiteral("  232.2 V"));
    EXPECT_GT(rms->label(1)->font().weight(), rms->label(0)->font().weight());
    EXPECT_EQ(values().measureLabel()->text(), QStringLiteral("Vrms"));
    EXPECT_TRUE(values().rightLabel()->isHidden());
}

TEST_F(NxDispTrendCursorValuesTest, VrmsOnThreeLinesShowsTheChannelPageWithoutNeutral)
{
    show(5, Nx::FILTER_3L, 1, trendCursorPage(), QStringLiteral("Vrms"));
    place(1.0);
    EXPECT_EQ(pane().currentPage(), 0);
    auto* channel = pane().channelPane();
    for (int k = 0; k < 3; ++k) {
        EXPECT_FALSE(channel->label(k)->isHidden()) << k;
        EXPECT_EQ(channel->indicator(k)->getColor(), slotColour(uchar(2 * k)));
        EXPECT_EQ(channel->label(k)->text(), QStringLiteral("  %1 V").arg(230.0 + k, 0, 'f', 1));
    }
    EXPECT_TRUE(channel->label(3)->isHidden());
    EXPECT_TRUE(channel->indicator(3)->isHidden());
    EXPECT_EQ(channel->indicator(3)->getText(), QStringLiteral("N"));
}

TEST_F(NxDispTrendCursorValuesTest, NoPointAtTheCursorShowsDashesNotZero)
{
    show(5, Nx::FILTER_L1, 1, trendCursorPage());
    place(11.0);
    place(11.5);
    for (int i = 0; i < 3; ++i) {
        EXPECT_EQ(pane().rmsMinMaxPane()->label(i)->text(), QStringLiteral("---- V")) << i;
        EXPECT_TRUE(pane().rmsMinMaxPane()->label(i)->property("Error").toBool());
    }
    // Pst has no unit.
    show(16, Nx::FILTER_L2, 1, trendCursorPage());
    place(11.5);
    EXPECT_EQ(pane().currentPage(), 2);
    EXPECT_EQ(pane().singlePane()->label()->text(), QStringLiteral("---- "));
    place(3.0);
    EXPECT_EQ(pane().singlePane()->label()->text(), QStringLiteral("  231.2 "));
    // The channel page keeps what it showed.
    show(5, Nx::FILTER_2L, 1, trendCursorPage());
    const QString before = pane().channelPane()->label(1)->text();
    place(3.5);
    EXPECT_EQ(pane().channelPane()->label(1)->text(), before);
}

TEST_F(NxDispTrendCursorValuesTest, RmsPageShowsZerosForAFilterOfNoLine)
{
    show(5, Nx::FILTER_ANY, 1, trendCursorPage());
    place(1.0);
    EXPECT_EQ(pane().currentPage(), 1);
    for (int i = 0; i < 3; ++i)
        EXPECT_EQ(pane().rmsMinMaxPane()->label(i)->text(), QStringLiteral("  0.000 V"));
}

TEST_F(NxDispTrendCursorValuesTest, EnergyModeShowsTheEnergyAndBothCursorTimes)
{
    // 3,600 W a second: one watt-hour a point. The range starts where the cursor stood
    // (the middle of the page, 13:01:00) and ends with the point under the cursor.
    const auto watts = trendPage(120, [](int, int) -> std::array<double, 3> { return {3600, 3600, 3600}; });
    show(37, Nx::FILTER_L1, 3, watts, QStringLiteral("P"), NxConf::AGGREGATION_1S);
    place(69.0);
    EXPECT_NEAR(m_trend->energyValue(), 10.0, 1e-6);
    EXPECT_EQ(pane().currentPage(), 2);
    EXPECT_EQ(pane().singlePane()->label()->text(), QStringLiteral("  10.00 Wh"));
    EXPECT_EQ(values().measureLabel()->text(), QStringLiteral("Ph"));
    EXPECT_FALSE(values().rightLabel()->isHidden());
    EXPECT_EQ(values().leftLabel()->time()->text(), QStringLiteral("17/12/26 13:01:00.0"));
    EXPECT_EQ(values().rightLabel()->time()->text(), QStringLiteral("17/12/26 13:01:10.0"));
    // Another power quantity counts in VAh.
    show(42, Nx::FILTER_L1, 3, watts, QStringLiteral("S"), NxConf::AGGREGATION_1S);
    place(69.0);
    EXPECT_EQ(pane().singlePane()->label()->text(), QStringLiteral("  10.00 VAh"));
}

TEST_F(NxDispTrendCursorValuesTest, PowerFactorTakesTheConfiguredSymbol)
{
    {
        auto configuration = Nx::NxLocatorMt<NxConf::NxConfiguration>::get();
        ASSERT_EQ(configuration->rtValues(false)->setPowerFactorSymbol(
                      NxConf::NxPowerFactorSymbol(NxConf::PowerFactorSymbol(2))),
                  0);
    }
    show(44, Nx::FILTER_L1, 1, trendCursorPage(), QStringLiteral("PF1"));
    EXPECT_EQ(values().measureLabel()->text(), QStringLiteral("DPF"));
}

TEST_F(NxDispTrendCursorValuesTest, CursorTimesWithoutATimeAndInTwelveHourMode)
{
    show(5, Nx::FILTER_L1, 1, trendCursorPage());
    EXPECT_EQ(values().cursorToString(~0ULL), QStringLiteral("––/––/–– ––:––:––.–"));
    const unsigned long long t = 1797465600000000000ULL + (14ULL * 3600 + 3 * 60 + 7) * 1000000000ULL + 250000000ULL;
    EXPECT_EQ(values().cursorToString(t), QStringLiteral("17/12/26 14:03:07.2"));
    {
        auto configuration = Nx::NxLocatorMt<NxConf::NxConfiguration>::get();
        ASSERT_EQ(configuration->dateTime(false)->setTimeFormat(NxConf::NxTimeFormat(NxConf::TIME_FORMAT_AM_PM)), 0);
    }
    // The am/pm marker stays; two digits of the milliseconds go.
    EXPECT_EQ(values().cursorToString(t), QStringLiteral("17/12/26 02:03:07.2 pm"));
}
