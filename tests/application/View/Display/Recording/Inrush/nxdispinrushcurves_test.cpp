/*
 * Runs the recorded inrush curves screen against captures built in memory and checks its soft
 * keys, the label that can take the place of the plot, and the header. A typical test fills a
 * Shape, loads it into the shared context m_inrush, then calls show with a filter and a graphic
 * mode before it queries m_screen. The load has to come first, since what the screen displays
 * follows from the state of that context. Tests about what a new screen picks up build m_screen
 * themselves or reset it, and others emit context signals to check that a living screen follows.
 */
#include "../../Inrush/nxdispinrushtestsupport.h"
#include "View/Display/Inrush/nxdispinrushvalues.h"
#include "View/Widget/nxfilterwidget.h"
#include "View/Widget/nxtimelabel.h"

#include <QLabel>
#include <QStackedWidget>

using namespace NxRecordedCurveTest;

namespace NxDispInrushCurvesTest {

// Images are compared by number, and 0 stands for a blank key. The disabled zoom images have
// numbers of their own, so a key's image and its enabled state are checked separately.
constexpr NxView::NxIconId ICON_RMS = 190;
constexpr NxView::NxIconId ICON_WAVE = 269;
constexpr NxView::NxIconId ICON_ZOOM_OUT = 283;
constexpr NxView::NxIconId ICON_ZOOM_OUT_DISABLED = 284;
constexpr NxView::NxIconId ICON_ZOOM_IN = 285;
constexpr NxView::NxIconId ICON_ZOOM_IN_DISABLED = 286;

class NxDispInrushCurvesTest : public InrushFixture {
protected:
    // Returns null when there is no stacked widget or when its current page is not a QLabel, so
    // callers assert on the pointer before reading the text.
    QLabel* shownLabel() const
    {
        auto* pages = m_screen->findChild<QStackedWidget*>();
        return pages != nullptr ? qobject_cast<QLabel*>(pages->currentWidget()) : nullptr;
    }
    void loadWaveform()
    {
        Shape shape;
        shape.wavePayloads = 4;
        load(shape, true);
    }
};

TEST_F(NxDispInrushCurvesTest, ExtremeKeysByFilterMode)
{
    loadWaveform();
    const struct {
        Nx::FilterMode filter;
        // Expected images of keys 0 to 3. A 0 also means the key must be disabled: FILTER_HZ
        // expects 132 and 128 on keys 0 and 1, then two dead keys.
        NxView::NxIconId keys[4];
    } cases[] = {
        {Nx::FILTER_3A, {259, 257, 9, 7}},  {Nx::FILTER_2V, {259, 257, 9, 7}}, {Nx::FILTER_3U, {259, 257, 9, 7}},
        {Nx::FILTER_U, {258, 256, 9, 7}},   {Nx::FILTER_HZ, {132, 128, 0, 0}}, {Nx::FILTER_L1, {258, 256, 8, 6}},
        {Nx::FILTER_ANY, {258, 256, 8, 6}},
    };
    // The same table serves both modes, because the extreme keys depend on the filter and not on
    // the graphic mode.
    for (int mode : {NxCtx::NxContextInrush::RMS_MODE, NxCtx::NxContextInrush::WAVEFORM_MODE}) {
        for (auto const& c : cases) {
            show(c.filter, mode);
            ASSERT_GT(m_inrush->measuresSize(), 0);
            EXPECT_EQ(m_screen->filterMode(), c.filter);
            // A disabled-looking image stays a key one can press; only a blank key is disabled.
            for (int k = 0; k < 4; ++k)
                EXPECT_TRUE(keyIs(k, c.keys[k], c.keys[k] != 0)) << c.filter << " " << k;
            // Keys 4 and 5 form a pair: the last flag is expected on exactly one of them, key 4 in
            // RMS_MODE and key 5 in WAVEFORM_MODE.
            const bool rms = mode == NxCtx::NxContextInrush::RMS_MODE;
            EXPECT_TRUE(keyIs(4, ICON_RMS, true, rms)) << c.filter;
            EXPECT_TRUE(keyIs(5, ICON_WAVE, true, !rms)) << c.filter;
        }
    }
    EXPECT_EQ(m_screen->objectName(), QStringLiteral("DisplayInrushCurves"));
    EXPECT_EQ(m_screen->size(), QSize(800, 405));
}

TEST_F(NxDispInrushCurvesTest, FilterIndexMissingFromTheMapFallsInTheLastRow)
{
    loadWaveform();
    show(Nx::FILTER_3A, NxCtx::NxContextInrush::RMS_MODE);
    // The map holds index 0 only, so index 5 finds no filter and the mode becomes 0. Key 0 then
    // goes from 259 to 258 and key 3 from 7 to 6, as for FILTER_ANY.
    emit m_inrush->newFilterSelected(5);
    EXPECT_EQ(m_screen->filterMode(), Nx::FilterMode(0));
    // The failed lookup must leave the map as it was; one that inserted a default entry for 5
    // would fail here.
    EXPECT_EQ(m_inrush->filterMap(), (Nx::NxFilterMap_t{{0, Nx::FILTER_3A}}));
    EXPECT_TRUE(keyIs(0, 258));
    EXPECT_TRUE(keyIs(3, 6));
}

TEST_F(NxDispInrushCurvesTest, NothingLoadedShowsInProgressAndUpdatesNoPane)
{
    // A context without a capture: nothing loaded yet.
    ASSERT_EQ(m_inrush->measuresSize(), 0);
    m_screen = std::make_unique<NxView::NxDisp::NxDispInrushCurves>(m_mgr.get(), m_menu.get(),
                                                                    NxView::NxDisp::DISPLAY_INRUSH_CURVES, nullptr);
    ASSERT_NE(shownLabel(), nullptr);
    EXPECT_EQ(shownLabel()->text(), QStringLiteral("In progress..."));
    EXPECT_TRUE(m_screen->showsProgress());
    EXPECT_EQ(m_screen->distribution(), 1);
    EXPECT_EQ(m_screen->sensorsRatios(), nullptr);
    // The plot was never filled.
    EXPECT_TRUE(m_screen->valuesAt(3).isEmpty());
}

TEST_F(NxDispInrushCurvesTest, InvalidMeasuresShowTheCurvesWithoutExtremeKeys)
{
    Shape shape;
    shape.wavePayloads = 4;
    // Channel 1 yields only NaN while the other channels stay at 5.0.
    shape.amps = [](int channel, int) { return channel == 1 ? std::nanf("") : 5.0f; };
    load(shape, false);
    show(Nx::FILTER_L1, NxCtx::NxContextInrush::RMS_MODE);
    // -1 differs from 0: 0 means nothing is loaded and the screen keeps waiting, while -1 ends the
    // wait without usable measures.
    ASSERT_EQ(m_inrush->measuresSize(), -1);
    EXPECT_FALSE(m_screen->showsProgress());
    // Only key 5 survives, so the waveform view can still be reached; even the RMS key is blank.
    for (int k = 0; k < 8; ++k)
        EXPECT_TRUE(keyIs(k, k == 5 ? ICON_WAVE : 0, k == 5)) << k;
}

// A capture whose headers give no start: each view ends its wait and shows the curves with
// no value and no trigger instant, not "In progress..." for ever.
TEST_F(NxDispInrushCurvesTest, ACaptureWithoutStartEndsTheWaitOfBothViews)
{
    Shape shape;
    shape.wavePayloads = 4;
    shape.noStart = true;
    load(shape, false);
    for (int mode : {NxCtx::NxContextInrush::RMS_MODE, NxCtx::NxContextInrush::WAVEFORM_MODE}) {
        SCOPED_TRACE(mode);
        show(Nx::FILTER_L1, mode);
        // Makes sure the second pass really examines the waveform view.
        ASSERT_EQ(m_inrush->graphicMode(), mode);
        EXPECT_EQ(m_inrush->measuresSize(), -1);
        EXPECT_FALSE(m_screen->showsProgress());
        EXPECT_TRUE(m_screen->valuesAt(3).isEmpty());
        EXPECT_EQ(m_inrush->triggerTime(), NxCtx::NxContextInrush::NO_TIME);
        // The comparison includes the padding, six spaces on each side of the dashes.
        EXPECT_EQ(valuePane().triggerLabel()->time()->text(), QStringLiteral("      ----      "));
    }
}

TEST_F(NxDispInrushCurvesTest, FileTooLargeReplacesTheCurvesAtConstructionAndAfterNewData)
{
    Shape shape;
    shape.wavePayloads = 4;
    // Only the header claims 1000000 payloads; the shape still asks for four, so the test needs no
    // huge capture.
    shape.header = [](NxTools::NxBinaryFiles::NxHeaderInrushBinaryFile& h) { h.setPayloadNumber(1000000u); };
    load(shape, true);
    EXPECT_TRUE(m_inrush->isWarningPresent(801));
    m_screen = std::make_unique<NxView::NxDisp::NxDispInrushCurves>(m_mgr.get(), m_menu.get(),
                                                                    NxView::NxDisp::DISPLAY_INRUSH_CURVES, nullptr);
    const QString notice = QStringLiteral("File too large! use Zeltor3 to consult this file");
    ASSERT_NE(shownLabel(), nullptr);
    EXPECT_EQ(shownLabel()->text(), notice);
    // New data must not swap the notice for the curves on a screen that already exists.
    emit m_inrush->newGraphicData();
    ASSERT_NE(shownLabel(), nullptr);
    EXPECT_EQ(shownLabel()->text(), notice);
    // The warning alone, without a file the reader refused, tells nothing of the file shown.
    m_screen.reset();
    // An acceptable capture replaces the refused one before warning 801 is added by hand, which
    // separates the warning from the refusal.
    loadWaveform();
    m_inrush->addWarning(801);
    show(Nx::FILTER_L1, NxCtx::NxContextInrush::WAVEFORM_MODE);
    EXPECT_FALSE(m_screen->showsProgress());
}

TEST_F(NxDispInrushCurvesTest, WithoutWaveformsTheWaveKeyIsBlank)
{
    Shape shape;
    load(shape, false);
    show(Nx::FILTER_L1, NxCtx::NxContextInrush::RMS_MODE);
    ASSERT_FALSE(m_inrush->waveform());
    EXPECT_TRUE(keyIs(4, ICON_RMS, true, true));
    EXPECT_TRUE(keyIs(5, 0, false, false));
    // Soft key 6 asks for the waveforms the campaign does not have: the view stays.
    m_card->view(true);
    EXPECT_EQ(m_inrush->graphicMode(), NxCtx::NxContextInrush::RMS_MODE);
    // Keys are numbered from 0 here, so soft key 6 is index 5.
    EXPECT_TRUE(keyIs(5, 0, false, false));
}

TEST_F(NxDispInrushCurvesTest, ZoomKeysShowTheirDisabledImagesYetStayEnabled)
{
    loadWaveform();
    show(Nx::FILTER_L1, NxCtx::NxContextInrush::WAVEFORM_MODE);
    const bool out = m_inrush->zoomOutEnabled();
    const bool in = m_inrush->zoomInEnabled();
    // The two states must differ so that one enabled and one disabled image are both exercised.
    // With out false and in true, key 6 shows 284 and key 7 shows 285, and both can still be
    // pressed.
    ASSERT_NE(out, in) << "one end of the zoom";
    EXPECT_TRUE(keyIs(6, out ? ICON_ZOOM_OUT : ICON_ZOOM_OUT_DISABLED, true));
    EXPECT_TRUE(keyIs(7, in ? ICON_ZOOM_IN : ICON_ZOOM_IN_DISABLED, true));
}

TEST_F(NxDispInrushCurvesTest, DamagedDataBlanksEveryKeyAndLightsTheHeader)
{
    makeHeader();
    loadWaveform();
    show(Nx::FILTER_L1, NxCtx::NxContextInrush::RMS_MODE);
    m_screen.reset();
    EXPECT_FALSE(headerWarns());
    // The warning is raised while no screen exists, so the next one has to find it in the context
    // when it is shown.
    m_inrush->addWarning(800);
    show(Nx::FILTER_L1, NxCtx::NxContextInrush::RMS_MODE);
    EXPECT_TRUE(allKeysBlank());
    EXPECT_TRUE(headerWarns());
    m_inrush->removeWarning(800);
    // The signal alone must bring the keys back and clear the header, without rebuilding the
    // screen.
    emit m_inrush->newMenuButtons();
    EXPECT_FALSE(headerWarns());
    EXPECT_TRUE(keyIs(4, ICON_RMS, true, true));
}

} // namespace NxDispInrushCurvesTest
