// The outcome screens' common frame: division keys paged by the context's menu shift, the
// lit key of a division, and the verdict icons over the division keys.
#include "View/Display/Monitor/nxdispmonitoroutcome.h"
#include "nxmonitoroutcometestsupport.h"

#include <memory>

namespace NxDispMonitorOutcomeTestCases {

using NxView::NxDisp::NxDispMonitorOutcome;

class DispMonitorOutcomeTest : public NxMonitorOutcomeTest::Fixture {
protected:
    void releaseScreens() override { m_screen.reset(); }
    NxDispMonitorOutcome* screen()
    {
        if (!m_screen)
            m_screen = std::make_unique<NxDispMonitorOutcome>(m_mgr.get(), m_menu.get(),
                                                              NxView::NxDisp::DISPLAY_MONITOR_OUTCOME_DIPS,
                                                              QStringLiteral("DIPS"), 65, nullptr);
        return m_screen.get();
    }
    // The soft key lit among 4 to 7, -1 for none, -2 for more than one.
    int litDivisionKey() const
    {
        int lit = -1;
        for (int k = 4; k < 8; ++k) {
            const int shift = outcome()->getMenuShift();
            const int page = shift == 4 ? 1 : shift == 8 ? 2 : 0;
            const NxView::NxIconId icon = DIVISION_KEYS[page][k - 4];
            if (softKeyShotIs(k, icon, icon != 0, true))
                lit = lit == -1 ? k : -2;
        }
        return lit;
    }
    bool softKeyShotIs(int k, NxView::NxIconId icon, bool enabled, bool highlighted) const
    {
        return grab(*softKeys().at(k)) == referenceKey(k, icon, QString(), enabled, highlighted);
    }

    static constexpr NxView::NxIconId DIVISION_KEYS[3][4] = {{65, 117, 212, 192}, {20, 98, 34, 260}, {87, 11, 98, 0}};
    std::unique_ptr<NxDispMonitorOutcome> m_screen;
};

constexpr NxView::NxIconId DispMonitorOutcomeTest::DIVISION_KEYS[3][4];

TEST_F(DispMonitorOutcomeTest, SoftKeysFollowTheMenuShift)
{
    screen();
    const int shifts[3] = {0, 4, 8};
    for (int page = 0; page < 3; ++page) {
        shiftTo(shifts[page]);
        SCOPED_TRACE(shifts[page]);
        EXPECT_TRUE(keyIs(0, 80));
        EXPECT_TRUE(keyIs(1, 160));
        EXPECT_TRUE(keyIs(2, 158));
        EXPECT_TRUE(keyIs(3, 0, false));
        for (int k = 4; k < 8; ++k) {
            const NxView::NxIconId icon = DIVISION_KEYS[page][k - 4];
            EXPECT_TRUE(keyIs(k, icon, icon != 0)) << "key " << k;
        }
    }
    // A screen built on a shifted context starts on that page.
    shiftTo(8);
    releaseScreens();
    screen();
    EXPECT_TRUE(keyIs(4, 87));
    EXPECT_TRUE(keyIs(7, 0, false));
}

TEST_F(DispMonitorOutcomeTest, ShiftHighlightLightsTheDivisionKeyOnlyOnItsPage)
{
    struct Case {
        int division;
        int shift;
        int litKey;
    };
    const Case cases[] = {{9, 8, 5}, {2, 4, -1}, {0, 0, 4}, {10, 8, 6}, {7, 4, 7}, {8, 0, -1}, {3, 4, -1}};
    for (Case const& c : cases) {
        SCOPED_TRACE(::testing::Message() << "division " << c.division << " shift " << c.shift);
        releaseScreens();
        shiftTo(c.shift);
        screen()->shiftHighlight(uchar(c.division));
        EXPECT_EQ(litDivisionKey(), c.litKey);
    }
    // A new page clears the light.
    shiftTo(8);
    screen()->shiftHighlight(9);
    shiftTo(4);
    EXPECT_EQ(litDivisionKey(), -1);
}

TEST_F(DispMonitorOutcomeTest, VerdictIconsSitOverTheirDivisionKeys)
{
    constexpr NxView::NxIconId OK = 149, KO = 121, HOURGLASS = 111;
    struct Case {
        short code;
        NxView::NxIconId icon;
        int slotAt[3]; // the slot at shift 0, 4 and 8, -1 for none
    };
    const Case cases[] = {
        {941, HOURGLASS, {0, 0, 0}}, {939, OK, {0, 0, 0}},  {931, KO, {4, -1, -1}}, {960, OK, {-1, 7, -1}},
        {927, OK, {-1, -1, 5}},      {944, HOURGLASS, {-1, -1, 6}}, {952, KO, {7, -1, -1}},
        {946, KO, {-1, 5, -1}},      {926, OK, {-1, -1, -1}}, {963, OK, {-1, -1, -1}},
    };
    const int shifts[3] = {0, 4, 8};
    screen();
    for (Case const& c : cases) {
        for (int page = 0; page < 3; ++page) {
            SCOPED_TRACE(::testing::Message() << "code " << c.code << " shift " << shifts[page]);
            shiftTo(shifts[page]);
            *outcome()->getWarnings() = QVector<short>{c.code};
            screen()->updateWarnings();
            const int slot = c.slotAt[page];
            if (slot < 0) {
                EXPECT_TRUE(litSlots(*screen()).empty());
            } else {
                EXPECT_EQ(litSlots(*screen()), std::vector<int>{slot});
                EXPECT_TRUE(slotShows(*screen(), slot, c.icon));
            }
        }
    }
}

TEST_F(DispMonitorOutcomeTest, ANewShiftRedrawsTheWarnings)
{
    screen();
    *outcome()->getWarnings() = QVector<short>{931, 960, 940};
    screen()->updateWarnings();
    EXPECT_EQ(litSlots(*screen()), (std::vector<int>{0, 4}));
    shiftTo(4);
    EXPECT_EQ(litSlots(*screen()), (std::vector<int>{0, 7}));
    EXPECT_TRUE(slotShows(*screen(), 0, 121));
    EXPECT_TRUE(slotShows(*screen(), 7, 149));
}

} // namespace NxDispMonitorOutcomeTestCases
