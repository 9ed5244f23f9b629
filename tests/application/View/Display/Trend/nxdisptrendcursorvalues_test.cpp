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
    m_trend->setCursorPosition(11.0);
    show(5, Nx::FILTER_L1, 1, trendCursorPage(), QStringLiteral("Vrms"));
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
    m_trend->setCursorPosition(1.0);
    show(5, Nx::FILTER_3L, 1, trendCursorPage(), QStringLiteral("Vrms"));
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
    m_trend->setCursorPosition(11.0);
    show(5, Nx::FILTER_L1, 1, trendCursorPage());
    m_trend->setCursorPosition(11.5);
    for (int i = 0; i < 3; ++i) {
        EXPECT_EQ(pane().rmsMinMaxPane()->label(i)->text(), QStringLiteral("---- V")) << i;
        EXPECT_TRUE(pane().rmsMinMaxPane()->label(i)->property("Error").toBool());
    }
    show(16, Nx::FILTER_L2, 1, trendCursorPage());
    EXPECT_EQ(pane().currentPage(), 2);
    EXPECT_EQ(pane().singlePane()->label()->text(), QStringLiteral("---- V"));
    m_trend->setCursorPosition(3.0);
    EXPECT_EQ(pane().singlePane()->label()->text(), QStringLiteral("  231.2 V"));
    // The channel page keeps what it showed.
    show(5, Nx::FILTER_2L, 1, trendCursorPage());
    const QString before = pane().channelPane()->label(1)->text();
    m_trend->setCursorPosition(3.5);
    EXPECT_EQ(pane().channelPane()->label(1)->text(), before);
}

TEST_F(NxDispTrendCursorValuesTest, RmsPageShowsZerosForAFilterOfNoLine)
{
    m_trend->setCursorPosition(1.0);
    show(5, Nx::FILTER_ANY, 1, trendCursorPage());
    EXPECT_EQ(pane().currentPage(), 1);
    for (int i = 0; i < 3; ++i)
        EXPECT_EQ(pane().rmsMinMaxPane()->label(i)->text(), QStringLiteral("  0.000 V"));
}

TEST_F(NxDispTrendCursorValuesTest, EnergyModeShowsTheEnergyAndBothCursorTimes)
{
    m_trend->setYAxis(QStringLiteral("W"), true, true);
    m_trend->setEnergy(12345.0, NxConf::NxEnergyUnit(NxConf::ENERGY_UNIT_WH));
    const unsigned long long t0 = 1797465600000000000ULL + 13ULL * 3600ULL * 1000000000ULL;
    m_trend->setCursorTimes(t0, t0 + 90ULL * 1000000000ULL + 250000000ULL);
    show(37, Nx::FILTER_L1, 3, trendCursorPage(), QStringLiteral("P"));
    EXPECT_EQ(pane().currentPage(), 2);
    EXPECT_EQ(pane().singlePane()->label()->text(), QStringLiteral("  12.35 kWh"));
    EXPECT_EQ(values().measureLabel()->text(), QStringLiteral("Ph"));
    EXPECT_FALSE(values().rightLabel()->isHidden());
    EXPECT_EQ(values().leftLabel()->time()->text(), QStringLiteral("17/12/26 13:00:00.0"));
    EXPECT_EQ(values().rightLabel()->time()->text(), QStringLiteral("17/12/26 13:01:30.2"));
    // Another power quantity counts in VAh.
    show(42, Nx::FILTER_L1, 3, trendCursorPage(), QStringLiteral("S"));
    EXPECT_EQ(pane().singlePane()->label()->text(), QStringLiteral("  12.35 kVAh"));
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
