/*
 * Drives the recorded trend curve screen from its context and checks what the user sees: filter
 * mode, soft keys, curve colours and measure texts. Each test starts with show, which puts one
 * page of ramp data on a new screen, then changes the context or the configuration and reads the
 * screen back. Signals emitted by hand stand for the context telling the screen to read its state
 * again. Configuration changes reach the screen through the event loop, so events must run before
 * the result is read.
 */
#include "../../Trend/nxdisptrendtestsupport.h"

#include "View/Widget/nxchannelindicator.h"
#include "View/Widget/nxfilterwidget.h"
#include "View/Widget/nxmeasurelabel.h"

using namespace NxRecordedCurveTest;

namespace NxDispTrendRecordCurveTest {

constexpr NxView::NxIconId ICON_SUM = 210;
constexpr NxView::NxIconId ICON_MIN = 132;
constexpr NxView::NxIconId ICON_MIN_DISABLED = 133;
constexpr NxView::NxIconId ICON_MAX = 128;
constexpr NxView::NxIconId ICON_MAX_DISABLED = 129;

NxCtx::NxTrendPlotData rampPage()
{
    return trendPage(120, [](int p, int line) -> std::array<double, 3> {
        const double m = 230.0 + line + 0.1 * p;
        return {m, m - 1.5, m + 1.5};
    });
}

class NxDispTrendRecordCurveTest : public TrendFixture {};

TEST_F(NxDispTrendRecordCurveTest, FilterIndexMissingFromTheMapGivesModeZeroAndLeavesTheMap)
{
    show(5, Nx::FILTER_L1, 1, rampPage());
    EXPECT_EQ(m_screen->filterMode(), Nx::FILTER_L1);
    EXPECT_EQ(m_screen->objectName(), QStringLiteral("DisplayTrendRecordCurve"));
    EXPECT_EQ(m_screen->size(), QSize(800, 405));
    ASSERT_NE(m_screen->filterWidget(), nullptr);
    EXPECT_EQ(m_screen->filterWidget()->parentWidget(), m_screen.get());
    // Index 3 is not a key of the map. A lookup that inserts missing keys, as operator[] does,
    // would still give mode 0 but would add an entry, which the comparison of the whole map
    // catches.
    emit m_trend->newFilterSelected(3);
    EXPECT_EQ(m_screen->filterMode(), Nx::FilterMode(0));
    EXPECT_EQ(m_trend->filterMap(), (Nx::NxFilterMap_t{{0, Nx::FILTER_L1}}));
    // A known index again: its mode.
    m_trend->setFilters({{0, Nx::FILTER_L1}, {1, Nx::FILTER_3L}}, 1);
    EXPECT_EQ(m_screen->filterMode(), Nx::FILTER_3L);
}

TEST_F(NxDispTrendRecordCurveTest, DamagedDataBlanksEveryKeyAndLightsTheHeaderUntilTheWarningGoes)
{
    // The header has to exist before the first warning, since headerWarns is asked in every pass
    // of the loop.
    makeHeader();
    for (int mode : {1, 2, 3}) {
        show(5, Nx::FILTER_L1, mode, rampPage());
        EXPECT_FALSE(headerWarns()) << mode;
        m_trend->addWarning(1201);
        // Adding or removing the warning is followed by this signal, which makes the keys and the
        // header follow the new state.
        emit m_trend->newMenuButtons();
        EXPECT_TRUE(allKeysBlank()) << mode;
        EXPECT_TRUE(headerWarns()) << mode;
        m_trend->removeWarning(1201);
        emit m_trend->newMenuButtons();
        EXPECT_FALSE(headerWarns()) << mode;
        // The stopped campaign offers its extremes in modes 1 and 2.
        EXPECT_TRUE(keyIs(4, mode == 3 ? ICON_MIN_DISABLED : ICON_MIN, mode != 3)) << mode;
        EXPECT_TRUE(keyIs(5, mode == 3 ? ICON_MAX_DISABLED : ICON_MAX, mode != 3)) << mode;
    }
}

TEST_F(NxDispTrendRecordCurveTest, SumKeyFollowsTheGraphicMode)
{
    // Mode 1 leaves key 3 blank, mode 2 offers the sum, and mode 3 shows it highlighted as already
    // chosen.
    const struct {
        int mode;
        NxView::NxIconId icon;
        bool enabled, highlighted;
    } cases[] = {{1, 0, false, false}, {2, ICON_SUM, true, false}, {3, ICON_SUM, true, true}};
    for (auto const& c : cases) {
        show(5, Nx::FILTER_L1, c.mode, rampPage());
        for (int k = 0; k < 3; ++k)
            EXPECT_TRUE(keyIs(k, 0, false)) << c.mode;
        EXPECT_TRUE(keyIs(3, c.icon, c.enabled, c.highlighted)) << c.mode;
        // The context's own mode change reaches the keys through its signal.
        m_trend->setGraphicMode(NxCtx::CurveOnly);
        emit m_trend->newMenuButtons();
        EXPECT_TRUE(keyIs(3, 0, false)) << c.mode;
    }
}

TEST_F(NxDispTrendRecordCurveTest, ZoomKeysFollowTheContext)
{
    show(5, Nx::FILTER_L1, 1, rampPage());
    // The zoom-out key is compared with the context's own answer, so either state passes as long
    // as icon and enabling agree with it.
    EXPECT_TRUE(keyIs(6, m_trend->isAvailableZoomMinus() ? 283 : 284, m_trend->isAvailableZoomMinus()));
    EXPECT_TRUE(keyIs(7, m_trend->isAvailableZoomPlus() ? 285 : 286, m_trend->isAvailableZoomPlus()));
    // The campaign's own period (200 ms) is the finest: no zoom in.
    EXPECT_FALSE(m_trend->isAvailableZoomPlus());
}

TEST_F(NxDispTrendRecordCurveTest, TotalHarmonicDistortionsOfVoltagesGetOneDecimalAndOfCurrentsFourDigits)
{
    show(5, Nx::FILTER_L1, 1, rampPage());
    // Quantities 29, 30, 32 and 33 round 3.14159 to one decimal, 3.1. The others, the plain
    // quantity 5 among them, keep four significant digits, 3.142.
    const struct {
        int quantity;
        const char* shown;
    } cases[] = {{28, "3.142"}, {31, "3.142"}, {29, "3.1"}, {30, "3.1"}, {32, "3.1"}, {33, "3.1"},
                 {43, "3.142"}, {44, "3.142"}, {5, "3.142"}};
    for (auto const& c : cases) {
        // A new label for each case, so that no format set for the quantity before is carried
        // over.
        NxMeasureLabel label(QString(), true, nullptr);
        label.value.setValue(3.14159f, false, false, QString());
        m_screen->formatMeasure(NxConf::NxGlobalType(NxConf::GlobalType(c.quantity)), &label);
        EXPECT_EQ(label.text().trimmed(), QString::fromLatin1(c.shown)) << c.quantity;
    }
}

TEST_F(NxDispTrendRecordCurveTest, BackFromItsHelpPageTheSelectedFilterIsAppliedBeforeTheKeys)
{
    show(5, Nx::FILTER_L1, 1, rampPage());
    m_trend->setFilters({{0, Nx::FILTER_L1}, {1, Nx::FILTER_3L}}, 1);
    // The old screen goes before the help key changes context, so the one built below can take its
    // filter from nowhere but the context.
    m_screen.reset();
    // The help key there and back, as the front panel does it.
    m_mgr->manageHelpKeyPressed();
    m_mgr->manageHelpKeyReleased();
    // Proves that help was really entered; otherwise the second key press would open it instead of
    // coming back.
    ASSERT_NE(m_mgr->getCurrentHistoryItem()->getContext(), m_trend);
    m_mgr->manageHelpKeyPressed();
    m_mgr->manageHelpKeyReleased();
    ASSERT_EQ(m_mgr->previousDisplayHelpId(), NxView::NxDisp::DISPLAY_TREND_RECORD_WAVE);
    ASSERT_EQ(m_trend->displayId(), NxView::NxDisp::DISPLAY_TREND_RECORD_WAVE);
    m_screen = std::make_unique<NxView::NxDisp::NxDispTrendRecordCurve>(
        m_mgr.get(), m_menu.get(), NxView::NxDisp::DISPLAY_TREND_RECORD_WAVE, nullptr);
    // Read before any event runs, so the constructor itself must have applied filter index 1.
    EXPECT_EQ(m_screen->filterMode(), Nx::FILTER_3L);
    // Three lines offer no extremes.
    EXPECT_TRUE(keyIs(4, ICON_MIN_DISABLED, false));
    // The page the context reads again on the way back reaches the screen.
    ASSERT_TRUE(
        NxTest::waitFor([&] { return m_trend->extractor()->status(false) == NxCamp::NxCampaignExtractor::Idle; }));
    QCoreApplication::processEvents();
    EXPECT_EQ(m_screen->filterMode(), Nx::FILTER_3L);
    // Three lines drawn, in the voltage colours.
    for (short k = 0; k < 3; ++k) {
        EXPECT_TRUE(viewer().getCurves(k)->isVisible()) << k;
        EXPECT_EQ(viewer().getCurves(k)->pen().color(), slotColour(uchar(2 * k))) << k;
    }
    EXPECT_TRUE(keyIs(3, 0, false));
    EXPECT_TRUE(keyIs(5, ICON_MAX_DISABLED, false));
}

TEST_F(NxDispTrendRecordCurveTest, ColourChangeReachesThePlotAndTheCursorPaneWithoutARebuild)
{
    show(5, Nx::FILTER_3L, 1, rampPage());
    place(10.0);
    NxView::NxDisp::NxDispTrendRecordCurve* before = m_screen.get();
    const unsigned char old = m_screen->color(uchar(0));
    // Picks a palette number that differs from the current one, whichever that is, so that the
    // change can be seen.
    const unsigned char number = old == 3 ? 4 : 3;
    {
        // The configuration is held for this block alone and let go before events run and the
        // screen reads the new colour.
        auto configuration = Nx::NxLocatorMt<NxConf::NxConfiguration>::get();
        configuration->colors(false)->setDayColor(NxConf::NxColorIndex(0), number);
    }
    QCoreApplication::processEvents();
    // The same object must still be there: the colour is changed in place, not by building a new
    // screen.
    ASSERT_EQ(m_screen.get(), before);
    EXPECT_EQ(m_screen->color(uchar(0)), number);
    EXPECT_EQ(viewer().getCurves(0)->pen().color(), NxConf::paletteColor(number));
    EXPECT_EQ(m_screen->cursorValues()->channelPane()->indicator(0)->getColor(), NxConf::paletteColor(number));
}

} // namespace NxDispTrendRecordCurveTest
