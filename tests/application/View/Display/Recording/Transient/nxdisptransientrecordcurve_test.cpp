/*
 * Drives the classic and surge curve screens of the transient context over simulated captures and
 * checks what they show. Usually a simulated run is loaded as a capture, a screen is opened on it,
 * and filters, zoom, cursor or warnings are then changed through m_transient. The results are read
 * back from the screen, its values pane, the soft keys or the header. Screens take their starting
 * state from the context and the history when they are built, so a test sets those up first and
 * drops the old screen before opening another. The fixture's screens, menu and context are shared
 * by the helpers within one test.
 */
#include "../../Transient/nxdisptransienttestsupport.h"
#include "View/Widget/nxchannelindicator.h"
#include "View/Widget/nxcurve.h"
#include "View/Widget/nxfilterwidget.h"

using namespace NxRecordedCurveTest;

namespace NxDispTransientRecordCurveTest {

// Enabled and disabled keys have icons of their own, so the key checks below compare both the icon
// number and the enabled flag.
constexpr NxView::NxIconId ICON_PAGE_PREV_DISABLED = 161;
constexpr NxView::NxIconId ICON_PAGE_NEXT_DISABLED = 159;
constexpr NxView::NxIconId ICON_TUBE = 244;
constexpr NxView::NxIconId ICON_TUBE_DISABLED = 245;
constexpr NxView::NxIconId ICON_ZOOM_OUT = 283;
constexpr NxView::NxIconId ICON_ZOOM_OUT_DISABLED = 284;
constexpr NxView::NxIconId ICON_ZOOM_IN = 285;
constexpr NxView::NxIconId ICON_ZOOM_IN_DISABLED = 286;

class NxDispTransientRecordCurveTest : public TransientFixture {
protected:
    static SimRun const& transientRun()
    {
        // Simulated at the first call and kept for the rest of the process, so the tests share one
        // run. It is handed out as const because a change would reach the tests that come later.
        static const SimRun run = simulate("transient start=0.09 peak=600 decay=0.0004 phases=1", 2);
        return run;
    }
    static SimRun const& surgeRun()
    {
        static const SimRun run = simulate("surge start=0.02 peak=800 decay=0.0002 phases=12", 1);
        return run;
    }
    // Builds the screen directly, without showClassic(), so a test can see which state the
    // constructor itself picks up. The caller owns the result.
    std::unique_ptr<NxView::NxDisp::NxDispTransientRecordCurveClassic> classicScreen()
    {
        return std::make_unique<NxView::NxDisp::NxDispTransientRecordCurveClassic>(
            m_mgr.get(), m_menu.get(), NxView::NxDisp::DISPLAY_TRANSIENT_RECORD_CURVE, m_header.get());
    }
    // The help key there and back, as the front panel does it.
    void helpAndBack()
    {
        // The first press must lead away from the transient context and the second back to it; the
        // two assertions make sure the trip really took place. Drop the screen before calling
        // this, then build a new one to see what it restores.
        m_mgr->manageHelpKeyPressed();
        m_mgr->manageHelpKeyReleased();
        ASSERT_NE(m_mgr->getCurrentHistoryItem()->getContext(), m_transient);
        m_mgr->manageHelpKeyPressed();
        m_mgr->manageHelpKeyReleased();
        ASSERT_EQ(m_mgr->getCurrentHistoryItem()->getContext(), m_transient);
    }
    // An all-zero stamp is how the getters answer when they have no time to give.
    static bool isZero(Nx::NxTimeSpec const& t) { return t.seconds == 0 && t.nanoseconds == 0; }
};

// No capture is loaded here, so both screens have to be built and queried without campaign data.
// Pointers come back null, states and stamps zero, and wiring and frequency keep their defaults.
TEST_F(NxDispTransientRecordCurveTest, WithoutACaptureTheGettersGiveNothingAndTheRatiosStayTheDefaults)
{
    ASSERT_EQ(m_transient->getCampaignData(), nullptr);
    auto classic = classicScreen();
    NxView::NxDisp::NxDispTransientRecordCurveSurge surge(
        m_mgr.get(), m_menu.get(), NxView::NxDisp::DISPLAY_TRANSIENT_RECORD_CURVE_SURGE, nullptr);
    // The channel is an unsigned char, which a stream would print as a character; hence the int()
    // in the failure messages.
    for (unsigned char channel : {0, 3, 10, 11}) {
        EXPECT_EQ(classic->getRawSample(channel), nullptr) << int(channel);
        EXPECT_EQ(classic->getScaleSample(channel), nullptr) << int(channel);
        EXPECT_EQ(classic->getRawMinSample(channel), nullptr) << int(channel);
        EXPECT_EQ(classic->getScaleMinSample(channel), nullptr) << int(channel);
        EXPECT_EQ(classic->getRawMaxSample(channel), nullptr) << int(channel);
        EXPECT_EQ(classic->getScaleMaxSample(channel), nullptr) << int(channel);
        EXPECT_EQ(classic->getSamplesState(channel), 0) << int(channel);
        EXPECT_TRUE(isZero(classic->getUtcStepSample(channel, 0))) << int(channel);
        EXPECT_TRUE(isZero(classic->getUtcSample(channel, 0))) << int(channel);
        EXPECT_TRUE(isZero(surge.getUtcStepSample(channel, 0))) << int(channel);
        EXPECT_TRUE(isZero(surge.getUtcSample(channel, 0))) << int(channel);
    }
    // The list type is spelled out because the two pointers have different classes and no common
    // type would be deduced from them.
    for (NxView::NxDisp::NxDispTransientRecordCurveBase* screen :
         std::initializer_list<NxView::NxDisp::NxDispTransientRecordCurveBase*>{classic.get(), &surge}) {
        ASSERT_NE(screen->sensorsRatios(), nullptr);
        // Compared with ratios built from nullptr, so the test follows the default instead of
        // repeating its value.
        EXPECT_EQ(screen->sensorsRatios()->fRatioA(0), NxConf::NxConfSensorsRatios(nullptr).fRatioA(0));
        EXPECT_EQ(int(screen->distributionSystem().value()), 1);
    }
    EXPECT_EQ(int(classic->nominalfreq().value()), 1);
    // Four voltage-to-earth channels, none past them.
    EXPECT_NE(surge.getSample(3), nullptr);
    EXPECT_EQ(surge.getSample(4), nullptr);
    EXPECT_EQ(surge.getSample(-1), nullptr);
    // The tube cannot be drawn around a trigger the context does not know: it stays off.
    classic->inTubeModeSelected(true);
    EXPECT_FALSE(classic->plot()->tube()->isVisible());
    EXPECT_TRUE(keyIs(4, ICON_TUBE_DISABLED, false, false));
}

TEST_F(NxDispTransientRecordCurveTest, TheCampaignGivesWiringFrequencyAndTimeStamps)
{
    // Set before loadCapture(), so that the campaign is made with it and the screen can read it
    // back.
    m_frequency = NxConf::NOMINAL_FREQ_60HZ;
    loadCapture(transientRun(), 0, 8192, 2304, 2, NxContainer::V1);
    ASSERT_NO_FATAL_FAILURE(showClassic(Nx::FILTER_L1, NxConf::DISTRIBUTION_SPLIT_4W));
    EXPECT_EQ(int(m_classic->nominalfreq().value()), int(NxConf::NOMINAL_FREQ_60HZ));
    // The cast gives null both for no campaign and for one of another type, so the assertion below
    // covers the two cases.
    auto* campaign = dynamic_cast<NxCamp::NxCampaignTransient*>(m_transient->getCampaign(-1));
    ASSERT_NE(campaign, nullptr);
    EXPECT_EQ(m_classic->sensorsRatios()->fRatioV(0), campaign->sensorRatios().fRatioV(0));
    // Block 1 of L1's stamps: sample 1023 of the capture; none past the written blocks.
    NxCamp::NxTransientChannelData const& v1 = m_transient->getCampaignData()[NxContainer::V1];
    // Guards the reads of utc[1] below, which need at least two stamps.
    ASSERT_GT(v1.utc.count(), 1);
    const Nx::NxTimeSpec t = m_classic->getUtcSample(NxContainer::V1, 1);
    EXPECT_EQ(t.seconds, v1.utc[1].seconds);
    EXPECT_EQ(t.nanoseconds, v1.utc[1].nanoseconds);
    // Needed beside the two comparisons above, which would also hold if both stamps were zero.
    EXPECT_FALSE(isZero(t));
    // A step of 39062 ns is about 25600 samples a second, as 1000000000 / 25600 = 39062.5, cut to
    // whole nanoseconds.
    EXPECT_EQ(m_classic->getUtcStepSample(NxContainer::V1, 0).nanoseconds, 39062u);
    EXPECT_TRUE(isZero(m_classic->getUtcSample(NxContainer::V1, 255)));
    EXPECT_NE(m_classic->getSamplesState(NxContainer::V1), 0);
}

TEST_F(NxDispTransientRecordCurveTest, SurgeInformationFollowsTheChannelOfTheFilter)
{
    // Trigger on V1 or V2; the block shows the peak when the filter's channel is the trigger's.
    const struct {
        // The rows for FILTER_3U show that a filter of several curves still answers to one channel
        // here: the block is hidden for a trigger on V1 and shown for one on V2.
        int trigger;
        Nx::FilterMode filter;
        bool shown;
    } cases[] = {
        {NxContainer::V1, Nx::FILTER_V1E, true},  {NxContainer::V1, Nx::FILTER_V2E, false},
        {NxContainer::V1, Nx::FILTER_4V, true},   {NxContainer::V1, Nx::FILTER_3U, false},
        {NxContainer::V1, Nx::FILTER_V3E, false}, {NxContainer::V1, Nx::FILTER_VNE, false},
        {NxContainer::V2, Nx::FILTER_V2E, true},  {NxContainer::V2, Nx::FILTER_3U, true},
        {NxContainer::V2, Nx::FILTER_V1E, false}, {NxContainer::V2, Nx::FILTER_2V, true},
    };
    // Matches no trigger, so the first row loads a capture. The rows are grouped by trigger, which
    // keeps it to two loads: one for the six V1 rows and one for the four V2 rows. Keep new rows
    // in their group.
    int loaded = -1;
    for (auto const& c : cases) {
        if (c.trigger != loaded) {
            // The screen goes before the capture it displays is replaced.
            m_surge.reset();
            loadCapture(surgeRun(), 0, 2048, 511, 1, c.trigger, 800.0f);
            ASSERT_NO_FATAL_FAILURE(showSurge(Nx::FILTER_V1E, NxConf::DISTRIBUTION_3P_5W));
            loaded = c.trigger;
        }
        // The second argument picks entry 1 of the map, the filter under test. The screen is
        // already open, so it has to follow the change by itself.
        m_transient->setFilters({{0, Nx::FILTER_L1}, {1, c.filter}}, 1);
        EXPECT_EQ(m_surge->filterMode(), c.filter);
        auto* pane = m_surge->valuesPane();
        // isHidden() reports the frame's own state, whether or not the window around it is on
        // screen.
        EXPECT_EQ(!pane->surgeFrame()->isHidden(), c.shown) << c.trigger << " " << c.filter;
        if (c.shown) {
            EXPECT_EQ(pane->peakLabel()->text(), QStringLiteral("+ 800.0 V")) << c.trigger << " " << c.filter;
        }
        // Never a time stamp of its own.
        EXPECT_TRUE(isZero(m_surge->getUtcSample(0, 0)));
        EXPECT_TRUE(isZero(m_surge->getUtcStepSample(0, 0)));
    }
    // The surge samples of the capture, four channels.
    ASSERT_NE(m_surge->getSample(1), nullptr);
    EXPECT_FALSE(m_surge->getSample(1)->samples.isEmpty());
    EXPECT_EQ(m_surge->getSample(4), nullptr);
}

// Checks the keys at both ends of the zoom range, level 0 being the narrowest view and level 2 the
// widest for this capture. At 0 zooming in is disabled, at 2 zooming out.
TEST_F(NxDispTransientRecordCurveTest, ClassicKeysOfOneCaptureAndTheZoomEnds)
{
    loadCapture(transientRun(), 0, 8192, 2304, 2, NxContainer::V1);
    const struct {
        int zoom;
        NxView::NxIconId out, in;
    } cases[] = {{0, ICON_ZOOM_OUT, ICON_ZOOM_IN_DISABLED}, {2, ICON_ZOOM_OUT_DISABLED, ICON_ZOOM_IN}};
    for (auto const& c : cases) {
        // A new screen for each case; the first one relies on showClassic() leaving level 0, which
        // the zoom assertion below confirms.
        m_classic.reset();
        ASSERT_NO_FATAL_FAILURE(showClassic(Nx::FILTER_L1, NxConf::DISTRIBUTION_3P_4W));
        // Soft key 7 widens the view up to its end.
        while (m_transient->zoom() < unsigned(c.zoom)) {
            // The key handlers count from 1 and the key checks from 0, so this key is index 6, the
            // one with the zoom-out icon.
            m_transient->manageMenu7KeyPressed();
            m_transient->manageMenu7KeyReleased();
        }
        ASSERT_EQ(m_transient->zoom(), unsigned(c.zoom));
        // With a single capture there is nothing to page to, so the previous and next keys below
        // are disabled.
        EXPECT_EQ(m_transient->captureCount(), 1u);
        EXPECT_TRUE(textKeyIs(0, QStringLiteral("> t=-T <"))) << c.zoom;
        EXPECT_TRUE(textKeyIs(1, QStringLiteral("> t=0 <"))) << c.zoom;
        EXPECT_TRUE(keyIs(2, ICON_PAGE_PREV_DISABLED, false)) << c.zoom;
        EXPECT_TRUE(keyIs(3, ICON_PAGE_NEXT_DISABLED, false)) << c.zoom;
        EXPECT_TRUE(keyIs(5, 0, false)) << c.zoom;
        EXPECT_TRUE(keyIs(6, c.out, c.out == ICON_ZOOM_OUT)) << c.zoom;
        EXPECT_TRUE(keyIs(7, c.in, c.in == ICON_ZOOM_IN)) << c.zoom;
    }
    // The trigger is on the filter's line: the tube is offered.
    EXPECT_TRUE(keyIs(4, ICON_TUBE, true, false));
}

// The surge view runs from level 3 to level 5, not from 0 to 2 as the classic one does above, and
// the same two keys swap their states at its ends.
TEST_F(NxDispTransientRecordCurveTest, SurgeKeysAndTheZoomEnds)
{
    loadCapture(surgeRun(), 0, 2048, 511, 1, NxContainer::V1, 800.0f);
    ASSERT_NO_FATAL_FAILURE(showSurge(Nx::FILTER_V1E, NxConf::DISTRIBUTION_3P_5W));
    // The fixture leaves the narrowest view, level 3.
    ASSERT_EQ(m_transient->zoom(), 3u);
    EXPECT_TRUE(keyIs(0, 128));
    EXPECT_TRUE(textKeyIs(1, QStringLiteral("> t=0 <")));
    EXPECT_TRUE(keyIs(2, ICON_PAGE_PREV_DISABLED, false));
    EXPECT_TRUE(keyIs(3, ICON_PAGE_NEXT_DISABLED, false));
    EXPECT_TRUE(keyIs(4, 0, true));
    EXPECT_TRUE(keyIs(5, 0, true));
    EXPECT_TRUE(keyIs(6, ICON_ZOOM_OUT, true));
    EXPECT_TRUE(keyIs(7, ICON_ZOOM_IN_DISABLED, false));
    // Starts at 3, so the view widens by two levels before the keys are checked again.
    while (m_transient->zoom() < 5u) {
        m_transient->manageMenu7KeyPressed();
        m_transient->manageMenu7KeyReleased();
    }
    EXPECT_TRUE(keyIs(6, ICON_ZOOM_OUT_DISABLED, false));
    EXPECT_TRUE(keyIs(7, ICON_ZOOM_IN, true));
}

TEST_F(NxDispTransientRecordCurveTest, DamagedCaptureLightsTheHeaderWhileTheWarningIsHeld)
{
    // Made before the screen, which is given the header when it is built.
    makeHeader();
    loadCapture(transientRun(), 0, 8192, 2304, 2, NxContainer::V1);
    ASSERT_NO_FATAL_FAILURE(showClassic(Nx::FILTER_L1, NxConf::DISTRIBUTION_3P_4W));
    // Both warnings must light the header on their own, and each is removed again before the next,
    // so the check at the top of the loop starts from an unlit header.
    for (short warning : {1100, 1101}) {
        EXPECT_FALSE(headerWarns()) << warning;
        m_transient->addWarning(warning);
        // The test sends the signal itself after each change to the warnings, and the header is
        // read right after it.
        emit m_transient->newWarnings();
        EXPECT_TRUE(headerWarns()) << warning;
        m_transient->removeWarning(warning);
        emit m_transient->newWarnings();
        EXPECT_FALSE(headerWarns()) << warning;
    }
    // Another warning of the context leaves it off.
    m_transient->addWarning(1102);
    emit m_transient->newWarnings();
    EXPECT_FALSE(headerWarns());
}

// clearConnections() has to cut the screen's own links to the context. Disconnecting the context's
// signals wholesale would pass the filter check at the end but silence the receiver counted here.
TEST_F(NxDispTransientRecordCurveTest, ClearingTheScreensConnectionsLeavesTheContextsOtherReceivers)
{
    loadCapture(transientRun(), 0, 8192, 2304, 2, NxContainer::V1);
    int heard = 0;
    // Connected before the screen exists, so it stands for a receiver the screen knows nothing of.
    // As the context object of the connection, it also ends that connection when it is destroyed.
    QObject before;
    QObject::connect(m_transient, &NxCtx::NxContextTransient::newGraphToDisplay, &before, [&heard] { ++heard; });
    ASSERT_NO_FATAL_FAILURE(showClassic(Nx::FILTER_L1, NxConf::DISTRIBUTION_3P_4W));
    m_classic->clearConnections();
    // Opening the screen may have sent the signal already, so the count starts again and the
    // single emit below must give exactly 1.
    heard = 0;
    emit m_transient->newGraphToDisplay();
    EXPECT_EQ(heard, 1);
    // The screen no longer follows the context.
    const Nx::FilterMode shown = m_classic->filterMode();
    m_transient->setFilters({{0, Nx::FILTER_L1}, {1, Nx::FILTER_3A}}, 1);
    EXPECT_EQ(m_classic->filterMode(), shown);
}

TEST_F(NxDispTransientRecordCurveTest, ANewClassicScreenShowsTheFirstFilterAndBackFromHelpTheSelectedOne)
{
    loadCapture(transientRun(), 0, 8192, 2304, 2, NxContainer::V1);
    ASSERT_NO_FATAL_FAILURE(showClassic(Nx::FILTER_L1, NxConf::DISTRIBUTION_3P_4W, 1, 0, true));
    const Nx::NxFilterMap_t map = m_transient->filterMap();
    // These checks keep the two outcomes apart: the map's first filter must differ from the
    // selected L1, or a screen that picked the wrong one would still pass.
    ASSERT_GT(map.size(), 1);
    ASSERT_NE(map.value(0), Nx::FILTER_L1);
    ASSERT_EQ(m_transient->selectedFilterMode(), Nx::FILTER_L1);
    cursorTo(200);
    // Read from the context while the first screen is still there, as the value the screen built
    // after the help trip has to show.
    const double position = m_transient->getCursorPositionInPage();
    m_classic.reset();

    // Opened anew: the map's first filter.
    auto fresh = classicScreen();
    EXPECT_EQ(fresh->filterMode(), map.value(0));
    // Opening and closing this screen must leave the context's selection alone, since the one
    // built after help is expected to find L1 still selected.
    fresh.reset();

    ASSERT_NO_FATAL_FAILURE(helpAndBack());
    // The id kept from the help trip is that of the classic screen, the one opened next. That trip
    // is what separates this opening from the fresh one above.
    ASSERT_EQ(m_mgr->previousDisplayHelpId(), NxView::NxDisp::DISPLAY_TRANSIENT_RECORD_CURVE);
    ASSERT_TRUE(m_transient->tubeSelected());
    auto back = classicScreen();
    EXPECT_EQ(back->filterMode(), Nx::FILTER_L1);
    EXPECT_EQ(back->cursorValues()->getCursorPosition(), position);
    EXPECT_TRUE(back->plot()->tube()->isVisible());
    // The tube key lit after the keys were set.
    EXPECT_TRUE(keyIs(4, ICON_TUBE, true, true));
}

TEST_F(NxDispTransientRecordCurveTest, SurgeBackFromHelpKeepsItsFilterAndCursor)
{
    loadCapture(surgeRun(), 0, 2048, 511, 1, NxContainer::V2, 800.0f);
    ASSERT_NO_FATAL_FAILURE(showSurge(Nx::FILTER_V2E, NxConf::DISTRIBUTION_3P_5W));
    // As in the classic test, the selected filter must not be the map's first, or keeping it could
    // not be told from starting anew.
    ASSERT_NE(m_transient->filterMap().value(0), Nx::FILTER_V2E);
    cursorTo(300);
    m_surge.reset();
    ASSERT_NO_FATAL_FAILURE(helpAndBack());
    ASSERT_EQ(m_mgr->previousDisplayHelpId(), NxView::NxDisp::DISPLAY_TRANSIENT_RECORD_CURVE_SURGE);
    NxView::NxDisp::NxDispTransientRecordCurveSurge back(m_mgr.get(), m_menu.get(),
                                                         NxView::NxDisp::DISPLAY_TRANSIENT_RECORD_CURVE_SURGE, nullptr);
    EXPECT_EQ(back.filterMode(), Nx::FILTER_V2E);
    EXPECT_EQ(back.cursorValues()->getCursorPosition(), 300.0);
    // The capture's trigger is on V2 and the restored filter is V2E, so the peak block has to be
    // there from the start.
    EXPECT_FALSE(back.valuesPane()->surgeFrame()->isHidden());
    EXPECT_TRUE(keyIs(0, 128));
}

TEST_F(NxDispTransientRecordCurveTest, BothScreensFollowAColourChangeWhileShown)
{
    loadCapture(transientRun(), 0, 8192, 2304, 2, NxContainer::V1);
    ASSERT_NO_FATAL_FAILURE(showClassic(Nx::FILTER_L1, NxConf::DISTRIBUTION_3P_4W));
    // Picks a colour other than the present one, 4 if it is 3 and 3 otherwise, so the change can
    // be seen whatever the configuration starts with.
    const unsigned char number = m_classic->color(uchar(0)) == 3 ? 4 : 3;
    {
        // The inner block lets go of the configuration before the events are processed, so it is
        // not held here while the screen reacts.
        auto configuration = Nx::NxLocatorMt<NxConf::NxConfiguration>::get();
        configuration->colors(false)->setDayColor(NxConf::NxColorIndex(0), number);
    }
    // Lets a queued notice of the change arrive before the screen is read.
    QCoreApplication::processEvents();
    EXPECT_EQ(m_classic->color(uchar(0)), number);
    // The curve's pen and the tag in the values pane keep colours of their own, so each must be
    // updated as well as the number the screen returns.
    EXPECT_EQ(m_classic->plot()->curve(0)->pen().color(), NxConf::paletteColor(number));
    EXPECT_EQ(m_classic->valuesPane()->tag(0)->getColor(), NxConf::paletteColor(number));
}

} // namespace NxDispTransientRecordCurveTest
