/*
 * Checks the trend set-up pages: a grid of measurements spread over sub-pages, and a quick start.
 * Tests place the cursor, tap keys and compare the result with the stored trend settings.
 * Sub-page, line and column together name a quantity, and that quantity picks the selection flag
 * or harmonic range a key changes. Configuration numbers on the page start at 1 while trend() is
 * indexed from 0. A running trend recording blocks editing, so the fixture sets it to idle first.
 */
#include "Configuration/Sections/nxconftrend.h"
#include "Configuration/Sections/nxconftrendquickstart.h"
#include "Context/Configuration/nxpopupvalue.h"
#include "Context/Configuration/nxtrendmeastables.h"
#include "Context/Recording/nxcontexttrend.h"
#include "nxsetuppagefixture.h"

using namespace NxCtx;

namespace trendpages {

class TrendPage : public NxTest::SetupPageTest {
protected:
    TrendPage() { m_mgr->contextTrend()->updateRecordingStatus(RECORDING_IDLE); }

    void openMeasures(uint8_t subPage, uint8_t row, uint8_t column, uint8_t configuration = 1)
    {
        // The sub-page and configuration are applied after open(), over whatever opening the page
        // left. A call without the last argument goes back to configuration 1, which is trend(0),
        // even if the test was on another one before.
        open(CONFIG_SUBMODE_TREND, 0, column, row);
        m_conf->setSubPage(subPage);
        m_conf->setTrendConfigurationId(configuration);
    }
    static NxConf::NxConfTrend* trend(int index) { return conf()->trend(static_cast<signed char>(index), false); }
    static bool selected(int index, NxConf::GlobalType meas)
    {
        return trend(index)->getSelectedMeas(NxConf::NxGlobalType(meas));
    }
    int column() const { return m_conf->selectedObjColumn(); }
};

TEST_F(TrendPage, CellsNameTheirQuantities)
{
    struct Case {
        uint8_t subPage, line, column;
        NxConf::GlobalType expected;
    } const cases[] = {
        {1, 5, 3, NxConf::GT_tan_phi}, {1, 1, 1, NxConf::GT_Urms}, {1, 6, 8, NxConf::GT_FK},
        {1, 5, 5, NxConf::GT_Hz},      {1, 5, 4, NxConf::GT_NONE}, {1, 6, 6, NxConf::GT_NONE},
        {2, 1, 1, NxConf::GT_U_h},     {2, 3, 2, NxConf::GT_A_h},  {3, 1, 1, NxConf::GT_U_ih},
        {3, 3, 1, NxConf::GT_A_ih},    {4, 2, 2, NxConf::GT_Vrms}, {4, 6, 1, NxConf::GT_Vrms},
    };
    for (Case const& c : cases) {
        m_conf->setSubPage(c.subPage);
        EXPECT_EQ(m_conf->lineColumnToMeasId(c.line, c.column).value(), c.expected)
            << int(c.subPage) << " " << int(c.line) << " " << int(c.column);
    }
    EXPECT_STREQ(NxTrendStandardMeas::tpc_i_titles[47][0], "FK");
    EXPECT_STREQ(NxTrendStandardMeas::tpc_i_titles[33][1], "DPF");
    EXPECT_STREQ(NxTrendStandardMeas::tpc_i_titles[36][2], "Hz");
    EXPECT_STREQ(NxTrendInterHarmonicMeas::tpc_i_titles[0], "U-ih");
    EXPECT_EQ(te_l_trendIconId[4], 235);
}

// The cursor jumps over empty cells and wraps at the edges: DOWN from (4, 4) passes the hole at
// (5, 4) and stops at (6, 4). The frequency cell (5, 5) names a quantity but is skipped too, so
// LEFT from (5, 7) goes to (5, 3) and DOWN from (4, 5) wraps to (1, 5).
TEST_F(TrendPage, NavigationSkipsTheHoles)
{
    struct Case {
        uint8_t row, column;
        Key key;
        uint8_t expectedRow, expectedColumn;
    } const cases[] = {
        {4, 5, DOWN, 1, 5},  {4, 4, DOWN, 6, 4}, {4, 1, DOWN, 5, 1}, {6, 3, DOWN, 1, 3}, {1, 6, UP, 4, 6},
        {1, 1, UP, 6, 1},    {6, 4, UP, 4, 4},   {6, 7, UP, 5, 7},   {5, 7, LEFT, 5, 3}, {6, 7, LEFT, 6, 4},
        {5, 3, RIGHT, 5, 7}, {6, 4, RIGHT, 6, 7}, {1, 8, RIGHT, 1, 1}, {1, 1, LEFT, 1, 8},
    };
    for (Case const& c : cases) {
        openMeasures(1, c.row, c.column);
        tap(c.key);
        EXPECT_EQ(row(), c.expectedRow) << int(c.row) << "," << int(c.column) << " key " << c.key;
        EXPECT_EQ(column(), c.expectedColumn) << int(c.row) << "," << int(c.column) << " key " << c.key;
    }
    openMeasures(3, 1, 2);
    tap(RIGHT);
    EXPECT_EQ(column(), 1) << "two columns on the inter-harmonic sub-page";
}

TEST_F(TrendPage, SelectionsAndRanges)
{
    openMeasures(1, 1, 1, 2);
    const bool before = selected(1, NxConf::GT_Urms);
    tap(ENTER);
    EXPECT_NE(selected(1, NxConf::GT_Urms), before) << "configuration 2 is trend(1)";
    // Soft key 8 clears the sub-page but the frequency.
    tap(SOFT8);
    // The identifier table includes the holes, so GT_NONE entries are passed over. The frequency
    // must read as selected after the clear, and all the others as not selected.
    for (NxConf::GlobalType meas : NxTrendStandardMeas::to_i_identifiers) {
        if (meas != NxConf::GT_NONE) {
            EXPECT_EQ(selected(1, meas), meas == NxConf::GT_Hz) << int(meas);
        }
    }
    tap(SOFT7);
    EXPECT_TRUE(selected(1, NxConf::GT_FK));

    // A range typed as 25..7 is stored as 25..25.
    openMeasures(2, 2, 2);
    tap(ENTER);
    ASSERT_TRUE(m_conf->editionMode());
    ASSERT_EQ(m_conf->popUpValue()->kind(), POPUP_KIND_HARMONIC_ORDER);
    // Field 1 holds the first rank and field 3 the last, as three-digit text. Since 7 is below 25,
    // ENTER raises the last rank to 25 and keeps the first.
    m_conf->popUpValue()->replace(1, QStringLiteral("025"), true);
    m_conf->popUpValue()->replace(3, QStringLiteral("007"), true);
    tap(ENTER);
    EXPECT_FALSE(m_conf->editionMode());
    EXPECT_EQ(trend(0)->getFirstHarmonic(NxConf::NxGlobalType(NxConf::GT_V_h)), 25);
    EXPECT_EQ(trend(0)->getLastHarmonic(NxConf::NxGlobalType(NxConf::GT_V_h)), 25);
    // Odd harmonics only, column 3.
    m_conf->setSelectedObjColumn(3);
    // A single ENTER in this column flips the flag, so the old value is read first and the new one
    // only has to differ.
    const bool odd = trend(0)->getOddHarmonicsOnly(NxConf::NxGlobalType(NxConf::GT_V_h));
    tap(ENTER);
    EXPECT_NE(trend(0)->getOddHarmonicsOnly(NxConf::NxGlobalType(NxConf::GT_V_h)), odd);
}

// The page sets both ends at once: a range moved past its old last rank is taken whole. Its
// steppers wrap within the ranks the set-up records, so it never offers one it would refuse.
TEST_F(TrendPage, RangesMoveWholeAndTheSteppersStayWithinTheRecordedRanks)
{
    const NxConf::NxGlobalType vh(NxConf::GT_V_h);
    // The new first rank, 40, lies above the old last rank, 5. Writing the first end alone would
    // pass through 40..5.
    ASSERT_EQ(trend(0)->setHarmonicRange(vh, 2, 5), 0);
    openMeasures(2, 2, 2);
    tap(ENTER);
    ASSERT_EQ(m_conf->popUpValue()->kind(), POPUP_KIND_HARMONIC_ORDER);
    m_conf->popUpValue()->replace(1, QStringLiteral("040"), true);
    m_conf->popUpValue()->replace(3, QStringLiteral("050"), true);
    tap(ENTER);
    EXPECT_EQ(trend(0)->getFirstHarmonic(vh), 40);
    EXPECT_EQ(trend(0)->getLastHarmonic(vh), 50);

    for (uint8_t subPage : {uint8_t(2), uint8_t(3)}) {
        openMeasures(subPage, 2, 2);
        // Read after openMeasures(), because the quantity at (2, 2) depends on the sub-page just
        // set.
        const NxConf::NxGlobalType q = m_conf->lineColumnToMeasId(2, 2);
        ASSERT_EQ(trend(0)->setHarmonicRange(q, 0, 0), 0) << int(subPage);
        tap(ENTER);
        ASSERT_EQ(m_conf->popUpValue()->kind(), POPUP_KIND_HARMONIC_ORDER);
        // Down from 0 wraps to the highest rank offered: the set-up takes it.
        m_conf->popUpValue()->setSelectedColumn(3);
        m_conf->popUpValue()->decreaseHarmonicOrder();
        // The highest rank is taken from the pop-up, not from a constant, so the same steps serve
        // both sub-pages whatever their limits are.
        const unsigned top = m_conf->popUpValue()->getOrder().last().toUInt();
        tap(ENTER);
        EXPECT_EQ(trend(0)->getLastHarmonic(q), top) << int(subPage);
        // One more is above what the set-up records: refused there, and the stepper wraps to 0.
        EXPECT_EQ(trend(0)->setHarmonicRange(q, 0, int(top) + 1), 2) << int(subPage);
        // The refused call must leave 0..top stored: the pop-up opens on it again, and one step up
        // from top has to give 0.
        tap(ENTER);
        m_conf->popUpValue()->setSelectedColumn(3);
        m_conf->popUpValue()->increaseHarmonicOrder();
        EXPECT_EQ(m_conf->popUpValue()->getOrder().last().toUInt(), 0u) << int(subPage);
        // Closes the pop-up, so the next sub-page does not start in the middle of an edition.
        tap(ENTER);
    }
}

// Configurations wrap over 4 and sub-pages over 3: SOFT6 from 4 gives 1, and SOFT3 from 1 gives 3.
// Starting at row 3, column 4 makes the cursor's return to (1, 1) visible.
TEST_F(TrendPage, SubPagesAndConfigurationsWrap)
{
    openMeasures(1, 3, 4, 4);
    tap(SOFT6);
    EXPECT_EQ(m_conf->trendConfigurationId(), 1);
    EXPECT_EQ(row(), 1);
    EXPECT_EQ(column(), 1);
    tap(SOFT5);
    EXPECT_EQ(m_conf->trendConfigurationId(), 4);
    tap(SOFT3);
    EXPECT_EQ(m_conf->subPage(), 3);
    tap(SOFT4);
    EXPECT_EQ(m_conf->subPage(), 1);
    tap(SOFT2);
    EXPECT_EQ(subMenu(), 1);
}

TEST_F(TrendPage, RunningTrendTakesSoftKeysTwoToSixOnly)
{
    m_mgr->contextTrend()->updateRecordingStatus(RECORDING_IN_PROGRESS);
    openMeasures(1, 1, 1);
    const bool before = selected(0, NxConf::GT_Urms);
    tap(ENTER);
    EXPECT_EQ(selected(0, NxConf::GT_Urms), before);
    tap(DOWN);
    EXPECT_EQ(row(), 1);
    tap(SOFT8);
    EXPECT_EQ(selected(0, NxConf::GT_Urms), before);
    // Moving around stays possible during the recording: sub-page 1 goes to 2, then configuration
    // 1 goes to 2.
    tap(SOFT4);
    EXPECT_EQ(m_conf->subPage(), 2);
    tap(SOFT6);
    EXPECT_EQ(m_conf->trendConfigurationId(), 2);
    tap(SOFT2);
    ASSERT_EQ(subMenu(), 1);
    // The quick start takes soft key 1 only.
    m_conf->setSelectedObjRow(2);
    // Row 2 chooses the configuration, and RIGHT changes it when idle, as QuickStartRows shows. An
    // unchanged value therefore proves the lock.
    const uint8_t used = conf()->trendQuickstart(false)->configUsed();
    tap(RIGHT);
    EXPECT_EQ(conf()->trendQuickstart(false)->configUsed(), used);
    tap(SOFT1);
    EXPECT_EQ(subMenu(), 0);
}

TEST_F(TrendPage, QuickStartRows)
{
    open(CONFIG_SUBMODE_TREND, 1, 1, 2);
    ASSERT_EQ(conf()->trendQuickstart(false)->setConfigUsed(4), 0);
    tap(RIGHT);
    EXPECT_EQ(conf()->trendQuickstart(false)->configUsed(), 1);
    tap(LEFT);
    EXPECT_EQ(conf()->trendQuickstart(false)->configUsed(), 4);
    tap(DOWN);
    // DOWN has moved the cursor to row 3, the aggregation period. Seeding it with 1, the low end,
    // makes one LEFT wrap to 19.
    ASSERT_EQ(conf()->trendQuickstart(false)->setAggregationPeriod(NxConf::NxAggregationPeriod(NxConf::AggregationPeriod(1))), 0);
    tap(LEFT);
    EXPECT_EQ(int(conf()->trendQuickstart(false)->aggregationPeriod().value()), 19);
    // Three UPs go 3, 2, 1 and wrap to 4; DOWN then wraps back to 1.
    tap(UP);
    tap(UP);
    tap(UP);
    EXPECT_EQ(row(), 4);
    tap(DOWN);
    EXPECT_EQ(row(), 1);
}

} // namespace trendpages
