/*
 * Draws recorded trend, inrush and transient screens from prepared data and checks the pictures by
 * counting pixels of an expected colour on the plot's canvas. A test loads its data, shows the
 * screen, places the cursor, and only then hands the screen to a RecordedCurveShot, which frames
 * it for grabbing and gives it back when destroyed. The counts are lower bounds, so a curve may
 * shift slightly but may not vanish. Each image is also kept under a name of its own, and most
 * tests end by checking soft keys.
 */
#include "../Inrush/nxdispinrushtestsupport.h"
#include "../Transient/nxdisptransienttestsupport.h"
#include "../Trend/nxdisptrendtestsupport.h"

#include <QLabel>
#include <QVBoxLayout>

using namespace NxRecordedCurveTest;

namespace {

// The 800 x 480 screen: a title band, then the recorded screen in its 800 x 405 frame.
class RecordedCurveShot {
public:
    // Borrows the screen, which must outlive this object. Setting a parent hides a widget and
    // makes its position relative to that parent, hence the geometry and the show() after it. The
    // band takes rows 0 to 34 and the screen rows 35 to 439.
    RecordedCurveShot(QWidget& screen, QString const& title)
    {
        auto* band = new QLabel(title, &m_frame);
        band->setGeometry(0, 0, 800, 35);
        band->setAlignment(Qt::AlignCenter);
        screen.setParent(&m_frame);
        screen.setGeometry(0, 35, 800, 405);
        screen.show();
        m_frame.show();
        m_screen = &screen;
    }
    // Runs before m_frame is destroyed. A Qt parent deletes its children, so without this the
    // frame would delete a screen it only borrowed. The band stays behind and is deleted with the
    // frame.
    ~RecordedCurveShot() { m_screen->setParent(nullptr); }
    // A fixed pixel format gives the colour counts the same layout whatever the platform grabs.
    QImage grab() { return m_frame.grab().toImage().convertToFormat(QImage::Format_RGB32); }

private:
    NxChartTest::NxChartScreen m_frame;
    QWidget* m_screen = nullptr;
};

// Pixels of a colour inside the plot's canvas.
int recordedShotCount(QImage const& shot, QwtPlot& plot, QColor const& colour)
{
    // The origin is taken relative to the top-level window, which is the shot's frame while the
    // RecordedCurveShot lives. Call this before the shot is destroyed, or the rectangle no longer
    // matches the image.
    const QPoint origin = plot.canvas()->mapTo(plot.window(), QPoint(0, 0));
    return NxChartTest::countColour(shot, QRect(origin, plot.canvas()->size()), colour);
}

// The empty subclasses give these tests suite names of their own, apart from other tests on the
// same fixtures.
class RecordedTrendShot : public TrendFixture {};
class RecordedInrushShot : public InrushFixture {};
class RecordedTransientShot : public TransientFixture {};

} // namespace

TEST_F(RecordedTrendShot, VrmsPageWithItsMinMaxTube)
{
    makeHeader();
    show(5, Nx::FILTER_L1, 1, simulatedTrendPage(), QStringLiteral("Vrms"));
    place(41.0);
    RecordedCurveShot shot(*m_screen, QStringLiteral("Trend - Vrms L1"));
    const QImage image = shot.grab();
    NxChartTest::keepShot(image, QStringLiteral("recorded_trend_vrms_l1"));
    EXPECT_GT(recordedShotCount(image, viewer(), slotColour(0)), 200);
    EXPECT_GT(recordedShotCount(image, viewer(), Nx::NxLocator<NxView::NxUiColors>::get().getHeaderMenusBackground()),
              100);
    EXPECT_EQ(image.size(), QSize(800, 480));
    // With the header band, the filter column of the voltage views and the soft keys:
    // extremes offered.
    m_trend->setFilters({{0, Nx::FILTER_3L}, {1, Nx::FILTER_L1}, {2, Nx::FILTER_L2}, {3, Nx::FILTER_L3}}, 1);
    // The 1 passed to setFilters selects the entry {1, FILTER_L1}, which the screen must now
    // report as its filter.
    EXPECT_EQ(m_screen->filterMode(), Nx::FILTER_L1);
    const QImage screen = screenShot(*m_screen, QStringLiteral("recorded_trend_vrms_l1_keys"));
    EXPECT_TRUE(keyIs(4, 132));
    EXPECT_TRUE(keyIs(5, 128));
    EXPECT_EQ(screen.size(), QSize(800, 480));
}

TEST_F(RecordedTrendShot, VrmsOfThreeLines)
{
    show(5, Nx::FILTER_3L, 1, simulatedTrendPage(), QStringLiteral("Vrms"));
    place(80.0);
    RecordedCurveShot shot(*m_screen, QStringLiteral("Trend - Vrms 3L"));
    const QImage image = shot.grab();
    NxChartTest::keepShot(image, QStringLiteral("recorded_trend_vrms_3l"));
    // Each slot is counted separately, so one missing curve cannot be made up for by the pixels of
    // the other two.
    for (unsigned char slot : {0, 2, 4})
        EXPECT_GT(recordedShotCount(image, viewer(), slotColour(slot)), 100) << int(slot);
}

TEST_F(RecordedInrushShot, InrushWaveformOfLineOne)
{
    Shape shape;
    shape.wavePayloads = 4;
    load(shape, true);
    show(Nx::FILTER_L1, 0);
    cursorAt(150);
    RecordedCurveShot shot(*m_screen, QStringLiteral("Inrush - L1"));
    const QImage image = shot.grab();
    NxChartTest::keepShot(image, QStringLiteral("recorded_inrush_l1_waveform"));
    EXPECT_GT(recordedShotCount(image, viewer(), slotColour(1)), 200);
    EXPECT_GT(recordedShotCount(image, viewer(), QColor(Qt::gray)), 100);
    screenShot(*m_screen, QStringLiteral("recorded_inrush_l1_waveform_keys"));
    // The waveform view is the highlighted key.
    EXPECT_TRUE(keyIs(5, 269, true, true));
}

TEST_F(RecordedInrushShot, InrushHalfCycleRmsOfThreeCurrents)
{
    Shape shape;
    shape.rmsValues = 300;
    // Matches the v < 10 in the lambda below, so change both together. The current is 2 up to
    // index 9, jumps to 60 at index 10, then decays: about 23.3 at index 70. The phase argument is
    // ignored, which makes the three curves identical.
    shape.trigger = 10;
    // The three phases rise alike and decay: A3, drawn last, covers the others.
    shape.amps = [](int, int v) { return v < 10 ? 2.0f : 2.0f + 58.0f * std::exp(-float(v - 10) / 60.0f); };
    load(shape, false);
    show(Nx::FILTER_3A, 4);
    cursorAt(40);
    RecordedCurveShot shot(*m_screen, QStringLiteral("Inrush - 3A RMS"));
    const QImage image = shot.grab();
    NxChartTest::keepShot(image, QStringLiteral("recorded_inrush_3a_rms"));
    // Only slot 5 is counted, since the curves underneath it are hidden.
    EXPECT_GT(recordedShotCount(image, viewer(), slotColour(5)), 100);
    screenShot(*m_screen, QStringLiteral("recorded_inrush_3a_rms_keys"));
    EXPECT_TRUE(keyIs(4, 190, true, true));
}

TEST_F(RecordedTransientShot, TransientOfLineOneAndItsTube)
{
    // Static, so the simulation runs once per process even if the test is repeated.
    static const SimRun run = simulate("transient start=0.092 peak=600 decay=0.0004 phases=1", 2);
    m_timeZone = QStringLiteral("(GMT+01:00) Brussels, Copenhagen, Madrid, Paris");
    // The voltage and current thresholds have four entries, the U thresholds only three, hence the
    // separate loop below.
    for (unsigned char i = 0; i < 4; ++i) {
        m_thresholdV[i] = 40;
        m_thresholdA[i] = 2;
    }
    for (unsigned char i = 0; i < 3; ++i)
        m_thresholdU[i] = 60;
    loadCapture(run, 0, 8192, 2355, 2, NxContainer::V1);
    // A fatal assertion inside a helper only leaves that helper. The wrapper ends the test here,
    // before m_classic is used.
    ASSERT_NO_FATAL_FAILURE(showClassic(Nx::FILTER_L1, NxConf::DISTRIBUTION_3P_4W, 9, 0));
    cursorTo(200);
    {
        // The block ends this shot before the next one is made, so the screen has left the first
        // frame when the second takes it and shows it again.
        RecordedCurveShot shot(*m_classic, QStringLiteral("Transient - L1"));
        const QImage image = shot.grab();
        NxChartTest::keepShot(image, QStringLiteral("recorded_transient_l1"));
        EXPECT_GT(recordedShotCount(image, *m_classic->plot(), slotColour(0)), 200);
    }
    // Soft key 5: the tube, on the trigger's page.
    m_transient->manageMenu5KeyReleased();
    // Confirms that the key took effect before the redraw; otherwise a low grey count would not
    // tell a lost selection from a drawing error.
    ASSERT_TRUE(m_transient->tubeSelected());
    m_classic->updateCurve();
    RecordedCurveShot shot(*m_classic, QStringLiteral("Transient - L1 tube"));
    const QImage image = shot.grab();
    NxChartTest::keepShot(image, QStringLiteral("recorded_transient_l1_tube"));
    EXPECT_GT(recordedShotCount(image, *m_classic->plot(), QColor(Qt::gray)), 200);
    screenShot(*m_classic, QStringLiteral("recorded_transient_l1_tube_keys"));
    EXPECT_TRUE(textKeyIs(0, QStringLiteral("> t=-T <")));
    // Slots count from zero, so soft key 5 is slot 4 here.
    EXPECT_TRUE(keyIs(4, 244, true, true));
}

TEST_F(RecordedTransientShot, SurgeOnV2WithItsLevelLines)
{
    static const SimRun run = simulate("surge start=0.0105 peak=900 decay=0.0003 phases=2", 1);
    loadCapture(run, 0, 2048, 511, 1, NxContainer::V2, 1180.0f);
    ASSERT_NO_FATAL_FAILURE(showSurge(Nx::FILTER_V2E, NxConf::DISTRIBUTION_3P_5W));
    cursorTo(300);
    RecordedCurveShot shot(*m_surge, QStringLiteral("Surge - V2E"));
    const QImage image = shot.grab();
    NxChartTest::keepShot(image, QStringLiteral("recorded_surge_v2e"));
    // Counted in the colour of slot 2, the same slot the three-line trend test checks as its
    // second curve.
    EXPECT_GT(recordedShotCount(image, *m_surge->plot(), slotColour(2)), 100);
    screenShot(*m_surge, QStringLiteral("recorded_surge_v2e_keys"));
    EXPECT_TRUE(keyIs(0, 128));
    EXPECT_TRUE(textKeyIs(1, QStringLiteral("> t=0 <")));
}
