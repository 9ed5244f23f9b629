/*
 * Checks the texts around the inrush curves: the cursor pane, with its values and its time from
 * the trigger, and the values pane, with its titles, maxima, peaks and trigger time of day. A test
 * loads a capture with a known trigger, selects a filter and a view through show(), moves the
 * cursor if needed, and reads the labels back. Expected numbers are either taken from the
 * context's buffers and formatted by NxValue, or written out where the capture makes them exact.
 */
#include "Configuration/Sections/nxconfdatetime.h"
#include "View/Widget/nxchannelindicator.h"
#include "View/Widget/nxmeasurelabel.h"
#include "View/Widget/nxtimelabel.h"
#include "nxdispinrushtestsupport.h"

#include <QLabel>

using namespace NxRecordedCurveTest;

namespace {

class NxDispInrushValuesTest : public InrushFixture {
protected:
    // A three-phase capture with 64 samples a waveform point, trigger at RMS value 10.
    void loadWaveform(NxConf::DistributionSystem system = NxConf::DISTRIBUTION_3P_4W)
    {
        Shape shape;
        shape.system = system;
        // 4 payloads of 5120 samples at 64 samples a point give 320 points, so a cursor at 40 lies
        // inside the curve.
        shape.wavePayloads = 4;
        load(shape, true);
    }
    // 200 half-cycle values, one a point, the trigger on value 40.
    void loadRms()
    {
        Shape shape;
        shape.rmsValues = 200;
        shape.trigger = 40;
        load(shape, false);
    }
};

} // namespace

TEST_F(NxDispInrushValuesTest, LineOneInTheWaveformViewShowsEnvelopeAndPeaks)
{
    loadWaveform();
    show(Nx::FILTER_L1, 0);
    cursorAt(40);
    for (int k = 0; k < 2; ++k) {
        EXPECT_FALSE(cursorPane().valueLabel(k)->isHidden());
        EXPECT_FALSE(cursorPane().highestLabel(k)->isHidden());
        EXPECT_FALSE(cursorPane().lowestLabel(k)->isHidden());
    }
    EXPECT_TRUE(cursorPane().tag(2)->isHidden());
    EXPECT_EQ(cursorPane().tag(0)->getText(), QStringLiteral("V"));
    EXPECT_EQ(cursorPane().tag(1)->getText(), QStringLiteral("A"));
    const QVector<double*> m = m_inrush->measures();
    // Buffer 21 is the upper envelope of the voltage and buffer 5 the lower envelope of the
    // current, the measures of slots 4 and 3 for this filter.
    NxTools::NxValue expected(float(m[21][40]), true, true, QStringLiteral("V"));
    EXPECT_EQ(cursorPane().highestLabel(0)->text(), expected.toString4Digits());
    expected.setValue(float(m[5][40]), true, true, QStringLiteral("A"));
    EXPECT_EQ(cursorPane().lowestLabel(1)->text(), expected.toString4Digits());

    EXPECT_EQ(valuePane().upperTitle()->text(), QStringLiteral("MAX"));
    EXPECT_EQ(valuePane().lowerTitle()->text(), QStringLiteral("PEAK"));
    // The voltage samples written to the card are 20 times the current ones, with peaks near 8000
    // against 400, and the voltage tag alone is expected to report saturation.
    EXPECT_TRUE(valuePane().tag(0)->getSaturated());
    EXPECT_FALSE(valuePane().tag(1)->getSaturated());
    // Entries 512 and 513 hold the two extremes of the A1 buffer. The peak is the larger
    // magnitude, so extremes of -4 and 3 would give 4.
    const double peak = std::max(std::fabs(m[1][512]), std::fabs(m[1][513]));
    expected.setValue(float(peak), false, true, QStringLiteral("A"));
    EXPECT_EQ(valuePane().valueLabel(1)->text(), expected.toString4Digits());
    EXPECT_TRUE(valuePane().valueLabel(2)->isHidden());
}

TEST_F(NxDispInrushValuesTest, LineOneInTheRmsViewShowsOnlyTheMiddleValues)
{
    loadRms();
    show(Nx::FILTER_L1, 4);
    for (int k = 0; k < 2; ++k) {
        EXPECT_FALSE(cursorPane().valueLabel(k)->isHidden());
        EXPECT_TRUE(cursorPane().highestLabel(k)->isHidden());
        EXPECT_TRUE(cursorPane().lowestLabel(k)->isHidden());
    }
    // The titles depend on the view: MAX above PEAK for waveforms, RMS above MAX here.
    EXPECT_EQ(valuePane().upperTitle()->text(), QStringLiteral("RMS"));
    EXPECT_EQ(valuePane().lowerTitle()->text(), QStringLiteral("MAX"));
}

TEST_F(NxDispInrushValuesTest, TagsFollowTheWiring)
{
    loadWaveform(NxConf::DISTRIBUTION_SPLIT_2W);
    show(Nx::FILTER_ANY, 0, NxConf::DISTRIBUTION_SPLIT_2W);
    // The two panes name the same channel differently on this wiring.
    EXPECT_EQ(valuePane().tag(0)->getText(), QStringLiteral("U"));
    EXPECT_EQ(cursorPane().tag(0)->getText(), QStringLiteral("V"));
    // A new screen has to be built for the next campaign, because show() reuses an existing one.
    m_screen.reset();
    loadWaveform(NxConf::DISTRIBUTION_1P_3W);
    show(Nx::FILTER_2A, 0, NxConf::DISTRIBUTION_1P_3W);
    for (NxView::NxWidget::NxChannelIndicator* tag : {valuePane().tag(1), cursorPane().tag(1)}) {
        EXPECT_EQ(tag->getText(), QStringLiteral("N"));
        EXPECT_EQ(tag->getColor(), slotColour(7));
    }
}

TEST_F(NxDispInrushValuesTest, FrequencyViewPutsMinimumAverageAndMaximumInTheTitle)
{
    Shape shape;
    shape.rmsValues = 3;
    // The default trigger, value 10, would lie past the end of a capture of three values.
    shape.trigger = 1;
    // The mean of these three is 50.00, which the title prints as 50, without trailing zeros.
    const float hz[3] = {49.98f, 50.02f, 50.0f};
    shape.hertz = [hz](int v) { return hz[v % 3]; };
    load(shape, false);
    show(Nx::FILTER_HZ, 4);
    EXPECT_EQ(valuePane().upperTitle()->text(), QStringLiteral("     MIN  49.98 Hz     AVG  50 Hz     MAX  50.02 Hz"));
    EXPECT_EQ(valuePane().upperTitle()->width(), 580);
    EXPECT_TRUE(valuePane().lowerTitle()->isHidden());
    for (int k = 0; k < 4; ++k)
        EXPECT_TRUE(valuePane().tag(k)->isHidden());
}

TEST_F(NxDispInrushValuesTest, FrequencyOfAnInvalidCaptureIsDashes)
{
    Shape shape;
    shape.rmsValues = 3;
    shape.trigger = 1;
    // The currents are invalid on all channels while the frequency keeps its default of 50 Hz. The
    // capture then counts as invalid as a whole, so even the sound frequencies are shown as
    // dashes.
    shape.amps = [](int, int) { return std::nanf(""); };
    load(shape, false);
    ASSERT_EQ(m_inrush->measuresSize(), -1);
    show(Nx::FILTER_HZ, 4);
    EXPECT_EQ(valuePane().upperTitle()->text(), QStringLiteral("     MIN  ----          AVG  ----          MAX  ----"));
}

TEST_F(NxDispInrushValuesTest, TimeFromTheTriggerRightAlignedOnSevenCharacters)
{
    loadRms();
    show(Nx::FILTER_L1, 4);
    // Value v is stamped (v + 1) x 10 ms after the capture's start; the trigger is value 40.
    const struct {
        // The time is (cursor - 40) x 10 ms: cursor 52 gives 0.120 s, cursor 0 gives -0.400 s and
        // cursor 199 gives 1.590 s.
        int cursor;
        const char* text;
    } cases[] = {{40, "  0.000 s"}, {0, " -0.400 s"}, {52, "  0.120 s"}, {199, "  1.590 s"}};
    for (auto const& c : cases) {
        cursorAt(c.cursor);
        EXPECT_EQ(cursorPane().timeLabel()->text(), QString::fromLatin1(c.text)) << c.cursor;
    }
    // Curves released: no time to show.
    m_inrush->releaseMemory();
    // Moving the cursor announces a new position, which makes the pane refresh its time label.
    cursorAt(3);
    EXPECT_EQ(cursorPane().timeLabel()->text(), QStringLiteral("----"));
}

TEST_F(NxDispInrushValuesTest, TriggerTimeOfDayInTwelveHourMode)
{
    {
        // The handle on the live settings is confined to this block, because loading a capture
        // takes the same settings again.
        auto configuration = Nx::NxLocatorMt<NxConf::NxConfiguration>::get();
        ASSERT_EQ(configuration->dateTime(false)->setTimeFormat(NxConf::NxTimeFormat(NxConf::TIME_FORMAT_AM_PM)), 0);
    }
    loadRms();
    show(Nx::FILTER_L1, 4);
    // 14:07:10 UTC, then 41 half-cycles.
    EXPECT_EQ(valuePane().triggerLabel()->time()->text(), QStringLiteral("02:07:10.410 pm"));
    // A time with all bits set stands for no trigger time.
    valuePane().setTriggerDateTime(~0ULL);
    EXPECT_EQ(valuePane().triggerLabel()->time()->text(), QStringLiteral("      ----      "));
}
