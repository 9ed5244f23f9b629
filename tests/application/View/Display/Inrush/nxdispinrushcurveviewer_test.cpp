/*
 * Drives the inrush curve screen with made-up captures and checks what its plot draws: which
 * measures a filter selects, their unit, colours, axes and visibility, and what is left once the
 * data is invalid or released. A test loads a capture, then calls show(), which picks the view (4
 * for RMS, 0 for waveforms) and the filter, and builds the screen if there is none. Expected
 * values come from the context's own buffers, indexed by measure number, while the viewer is
 * addressed by curve slot. The first test ties these two numberings together.
 */
#include "View/Widget/Waveform/nxwaveformleftscaledraw.h"
#include "View/Widget/nxcurve.h"
#include "nxdispinrushtestsupport.h"

#include <qwt_scale_div.h>

using namespace NxRecordedCurveTest;

namespace {

class NxDispInrushCurveViewerTest : public InrushFixture {
protected:
    // A three-phase capture with waveforms: 20 payloads give 256 samples a point, 4 give 64.
    void loadWaveform(int payloads, NxConf::DistributionSystem system = NxConf::DISTRIBUTION_3P_4W)
    {
        Shape shape;
        shape.system = system;
        shape.wavePayloads = payloads;
        load(shape, true);
    }
    // Counts the points held by the curve in a slot, whether or not that curve is visible. The
    // cast allows a comparison with measuresSize(), which is signed and can be -1.
    int drawn(int slot) { return int(viewer().curve(slot)->dataSize()); }
};

} // namespace

// The order of the indices matters, since it decides which buffer feeds which slot: FILTER_L1 in
// the waveform view gives 13, 1, 17, 5, 21, 9, so slot 0 draws buffer 13 and slot 1 draws buffer
// 1. Filters that mix volts and amperes report V, the unit of their first slot.
TEST_F(NxDispInrushCurveViewerTest, MeasureIndicesAndUnitPerFilterModeAndWiring)
{
    const int D2 = NxConf::DISTRIBUTION_1P_3W;
    const int D5 = NxConf::DISTRIBUTION_SPLIT_4W;
    const int D7 = NxConf::DISTRIBUTION_3P_4W;
    const struct {
        Nx::FilterMode filter;
        int mode;
        int distribution;
        QVector<unsigned char> indices;
        const char* unit;
    } cases[] = {
        {Nx::FILTER_2A, 4, D2, {0, 1}, "A"},
        {Nx::FILTER_2A, 0, D2, {1, 0}, "A"},
        {Nx::FILTER_2A, 0, D7, {1, 2}, "A"},
        {Nx::FILTER_3A, 4, D5, {0, 1, 2}, "A"},
        {Nx::FILTER_3A, 0, D5, {1, 2, 0}, "A"},
        {Nx::FILTER_3A, 0, D7, {1, 2, 3}, "A"},
        {Nx::FILTER_4A, 0, D7, {1, 2, 3, 0}, "A"},
        {Nx::FILTER_2V, 4, D2, {6, 7}, "V"},
        {Nx::FILTER_2V, 0, D2, {13, 12}, "V"},
        {Nx::FILTER_2V, 0, D7, {13, 14}, "V"},
        {Nx::FILTER_3V, 0, D5, {13, 14, 12}, "V"},
        {Nx::FILTER_3V, 0, D7, {13, 14, 15}, "V"},
        {Nx::FILTER_4V, 0, D7, {13, 14, 15, 12}, "V"},
        {Nx::FILTER_U, 4, D7, {3}, "V"},
        {Nx::FILTER_3U, 4, D7, {3, 4, 5}, "V"},
        {Nx::FILTER_3U, 0, D7, {13, 14, 15}, "V"},
        {Nx::FILTER_L2, 4, D7, {7, 1}, "V"},
        {Nx::FILTER_L2, 0, D7, {14, 2, 18, 6, 22, 10}, "V"},
        {Nx::FILTER_L3, 0, D7, {15, 3, 19, 7, 23, 11}, "V"},
        {Nx::FILTER_N, 0, D7, {12, 0, 16, 4, 20, 8}, "V"},
        {Nx::FILTER_HZ, 4, D7, {9}, "Hz"},
        {Nx::FILTER_L1, 4, D7, {6, 0}, "V"},
        {Nx::FILTER_L1, 0, D7, {13, 1, 17, 5, 21, 9}, "V"},
        {Nx::FILTER_ANY, 0, D7, {13, 1, 17, 5, 21, 9}, "V"},
    };
    // One campaign per wiring; the RMS view first, then the waveform view of the same capture.
    for (int system : {D2, D5, D7}) {
        // show() keeps a screen that already exists, so dropping it here makes the next one be
        // built on the new campaign's wiring.
        m_screen.reset();
        loadWaveform(4, NxConf::DistributionSystem(system));
        for (int mode : {4, 0}) {
            for (auto const& c : cases) {
                // Rows for another wiring are skipped because show() asserts that the loaded
                // campaign has the distribution it is given.
                if (c.mode != mode || c.distribution != system)
                    continue;
                show(c.filter, c.mode, c.distribution);
                // The call below fills this vector and returns the unit. A new one for each case
                // keeps indices from being carried over.
                QVector<unsigned char> indices;
                EXPECT_EQ(viewer().getMeasuresId(indices), QString::fromLatin1(c.unit)) << c.filter << " " << c.mode;
                EXPECT_EQ(indices, c.indices) << c.filter << " " << c.mode << " " << c.distribution;
            }
        }
    }
}

TEST_F(NxDispInrushCurveViewerTest, LineOneAtStep256DrawsTwoCurvesAndStillGivesSixValues)
{
    loadWaveform(20);
    show(Nx::FILTER_L1, 0);
    // 20 payloads of 5120 samples make 102400 samples, and at 256 samples a point that is the 400
    // points expected below. The rest of the test holds for this step alone, so a different one
    // stops it here.
    ASSERT_EQ(m_inrush->curvesParams().step, 256);
    EXPECT_TRUE(m_inrush->tubeCurvesHidden());
    EXPECT_TRUE(viewer().curve(0)->isVisible());
    EXPECT_TRUE(viewer().curve(1)->isVisible());
    for (int slot = 2; slot < 6; ++slot)
        EXPECT_FALSE(viewer().curve(slot)->isVisible()) << slot;
    EXPECT_EQ(viewer().curve(0)->yAxis(), QwtPlot::yLeft);
    EXPECT_EQ(viewer().curve(1)->yAxis(), QwtPlot::yRight);
    EXPECT_TRUE(viewer().secondScaleDisplayed());
    EXPECT_EQ(viewer().curve(0)->pen().color(), slotColour(0));
    EXPECT_EQ(viewer().curve(1)->pen().color(), slotColour(1));
    // Hiding the four envelope curves must not shorten the column of values, which the cursor pane
    // still needs.
    EXPECT_EQ(m_screen->valuesAt(10).size(), 6);
    EXPECT_EQ(drawn(0), m_inrush->measuresSize());
    EXPECT_EQ(drawn(0), 400);
}

TEST_F(NxDispInrushCurveViewerTest, EnvelopeCurvesAreGreyAndThinBelow129SamplesPerPoint)
{
    loadWaveform(4);
    show(Nx::FILTER_L1, 0);
    // 4 payloads make 20480 samples, or 320 points of 64 samples.
    ASSERT_EQ(m_inrush->curvesParams().step, 64);
    for (int slot = 0; slot < 6; ++slot) {
        EXPECT_TRUE(viewer().curve(slot)->isVisible()) << slot;
        // Slots alternate between voltage and current, so even ones use the left scale and odd
        // ones the right. Slots 0 and 1 are the main curves and have the wider pen.
        EXPECT_EQ(viewer().curve(slot)->yAxis(), slot % 2 ? QwtPlot::yRight : QwtPlot::yLeft);
        EXPECT_EQ(viewer().curve(slot)->pen().widthF(), slot < 2 ? 2.0 : 1.0);
        if (slot >= 2) {
            EXPECT_EQ(viewer().curve(slot)->pen().color(), QColor(Qt::gray));
        }
    }
    // The scales cover the whole capture: the inrush peak lies beyond the first page.
    const QVector<double*> m = m_inrush->measures();
    // Entry 513 lies past the 320 points of this capture: it holds an extreme of the A1 buffer,
    // not a point of the curve.
    EXPECT_GE(viewer().axisScaleDiv(QwtPlot::yRight).upperBound(), m[1][513]);
}

TEST_F(NxDispInrushCurveViewerTest, NeutralCurrentReplacesA2OnSinglePhaseThreeWiresInTheWaveformView)
{
    loadWaveform(4, NxConf::DISTRIBUTION_1P_3W);
    show(Nx::FILTER_2A, 0, NxConf::DISTRIBUTION_1P_3W);
    EXPECT_EQ(viewer().curve(1)->pen().color(), slotColour(7));
    EXPECT_FALSE(viewer().secondScaleDisplayed());
    const QVector<double*> m = m_inrush->measures();
    // Slot 1 reads buffer 0 here, where the three-phase wiring would give it buffer 2.
    EXPECT_DOUBLE_EQ(viewer().curve(1)->yValues()[7], m[0][7]);
    show(Nx::FILTER_2A, 4, NxConf::DISTRIBUTION_1P_3W);
    EXPECT_EQ(viewer().curve(1)->pen().color(), slotColour(3));
}

TEST_F(NxDispInrushCurveViewerTest, FrequencyViewIsOneCurveInTheNeutralCurrentColour)
{
    Shape shape;
    shape.rmsValues = 60;
    // Cycles through 50.00, 50.01 and 50.02 Hz, so the curve is not flat.
    shape.hertz = [](int v) { return 50.0f + 0.01f * float(v % 3); };
    load(shape, false);
    show(Nx::FILTER_HZ, 4);
    EXPECT_TRUE(viewer().curve(0)->isVisible());
    for (int slot = 1; slot < 6; ++slot)
        EXPECT_FALSE(viewer().curve(slot)->isVisible());
    EXPECT_EQ(viewer().curve(0)->pen().color(), slotColour(7));
    EXPECT_FALSE(viewer().secondScaleDisplayed());
    EXPECT_EQ(drawn(0), 60);
}

TEST_F(NxDispInrushCurveViewerTest, InvalidCaptureDrawsNothingAndHasNoValues)
{
    // No valid A1 value in the whole RMS curve; the waveforms are sound.
    Shape shape;
    shape.wavePayloads = 4;
    // This function feeds the RMS file alone. The waveform samples are computed without it, which
    // is why the waveform view below still has its six values.
    shape.amps = [](int channel, int) { return channel == 1 ? std::nanf("") : 5.0f; };
    load(shape, true);
    show(Nx::FILTER_L1, 0);
    ASSERT_EQ(m_screen->valuesAt(3).size(), 6);
    // A size of -1 read as unsigned would hand out the stale buffers for every column.
    show(Nx::FILTER_L1, 4);
    // The size is -1 for an invalid capture, as distinct from 0, on which the card helper's view()
    // keeps waiting.
    ASSERT_EQ(m_inrush->measuresSize(), -1);
    for (int slot = 0; slot < 6; ++slot)
        EXPECT_EQ(drawn(slot), 0) << slot;
    EXPECT_TRUE(m_screen->valuesAt(3).isEmpty());
    EXPECT_TRUE(m_screen->valuesAt(511).isEmpty());
    EXPECT_FALSE(viewer().secondScaleDisplayed());
    NxChartTest::NxChartScreen frame;
    // The viewer is painted inside a temporary parent. A Qt parent deletes its children, so the
    // viewer has to be detached again before the frame goes out of scope.
    viewer().setParent(&frame);
    frame.show();
    const QImage shot = grab(viewer());
    const QColor text = Nx::NxLocator<NxView::NxUiColors>::get().getDispText();
    // No first-scale label and no zero label left of the canvas.
    const QRect left(0, viewer().canvas()->y(), viewer().canvas()->x() - 3, viewer().canvas()->height());
    EXPECT_EQ(NxChartTest::countColour(shot, left, text), 0);
    viewer().setParent(nullptr);
    // A valid view afterwards restores curves and scales.
    show(Nx::FILTER_L1, 0);
    EXPECT_EQ(drawn(0), m_inrush->measuresSize());
    EXPECT_GT(drawn(0), 0);
    EXPECT_TRUE(viewer().secondScaleDisplayed());
    // The column of values is empty once the context has released its buffers, even though a valid
    // view was on screen just before.
    m_inrush->releaseMemory();
    EXPECT_TRUE(m_screen->valuesAt(3).isEmpty());
}

TEST_F(NxDispInrushCurveViewerTest, CurvesKeepTheirOwnCopyWhenTheContextFreesItsBuffers)
{
    loadWaveform(4);
    show(Nx::FILTER_L1, 0);
    EXPECT_EQ(drawn(0), m_inrush->measuresSize());
    const double before = viewer().curve(0)->sample(123).y();
    // Buffer 13 feeds slot 0 for this filter, and point 123 is well inside the 320 points.
    EXPECT_DOUBLE_EQ(before, m_inrush->measures()[13][123]);
    // The context drops its capture without telling the plot: the plot must not read it.
    m_inrush->releaseMemory();
    EXPECT_DOUBLE_EQ(viewer().curve(0)->sample(123).y(), before);
    NxChartTest::NxChartScreen frame;
    viewer().setParent(&frame);
    frame.show();
    const QImage shot = grab(viewer());
    // More than 50 pixels in the curve's colour show that a line is really painted from the copied
    // points.
    EXPECT_GT(NxChartTest::countColour(shot, shot.rect(), slotColour(0)), 50);
    viewer().setParent(nullptr);
}
