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
    void loadWaveform()
    {
        static const SimRun run = simulate("inrush start=0.1 duration=3 peak=60 decay=0.4 phases=123", 30);
        m_inrush->setDecimationStep(50);
        m_inrush->setMeasures(inrushWaveformMeasures(run, 50), 512);
    }
    void loadRms()
    {
        static const SimRun run = simulate("inrush start=0.1 duration=3 peak=60 decay=0.4 phases=123", 10);
        m_inrush->setMeasures(inrushRmsMeasures(run, 200), 200);
    }
};

} // namespace

TEST_F(NxDispInrushValuesTest, LineOneInTheWaveformViewShowsEnvelopeAndPeaks)
{
    m_inrush->setTrigger(1, tc_c_inrushCaptureStartNs + 100000000LL);
    loadWaveform();
    show(Nx::FILTER_L1, 0);
    m_inrush->setCursorPosition(40);
    for (int k = 0; k < 2; ++k) {
        EXPECT_FALSE(cursorPane().valueLabel(k)->isHidden());
        EXPECT_FALSE(cursorPane().highestLabel(k)->isHidden());
        EXPECT_FALSE(cursorPane().lowestLabel(k)->isHidden());
    }
    EXPECT_TRUE(cursorPane().tag(2)->isHidden());
    EXPECT_EQ(cursorPane().tag(0)->getText(), QStringLiteral("V"));
    EXPECT_EQ(cursorPane().tag(1)->getText(), QStringLiteral("A"));
    const QVector<double*> m = m_inrush->measures();
    NxTools::NxValue expected(float(m[21][40]), true, true, QStringLiteral("V"));
    EXPECT_EQ(cursorPane().highestLabel(0)->text(), expected.toString4Digits());
    expected.setValue(float(m[5][40]), true, true, QStringLiteral("A"));
    EXPECT_EQ(cursorPane().lowestLabel(1)->text(), expected.toString4Digits());

    EXPECT_EQ(valuePane().upperTitle()->text(), QStringLiteral("MAX"));
    EXPECT_EQ(valuePane().lowerTitle()->text(), QStringLiteral("PEAK"));
    EXPECT_TRUE(valuePane().tag(0)->getSaturated());
    EXPECT_FALSE(valuePane().tag(1)->getSaturated());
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
    EXPECT_EQ(valuePane().upperTitle()->text(), QStringLiteral("RMS"));
    EXPECT_EQ(valuePane().lowerTitle()->text(), QStringLiteral("MAX"));
}

TEST_F(NxDispInrushValuesTest, TagsFollowTheWiring)
{
    loadWaveform();
    show(Nx::FILTER_ANY, 0, NxConf::DISTRIBUTION_SPLIT_2W);
    EXPECT_EQ(valuePane().tag(0)->getText(), QStringLiteral("U"));
    EXPECT_EQ(cursorPane().tag(0)->getText(), QStringLiteral("V"));
    show(Nx::FILTER_2A, 0, NxConf::DISTRIBUTION_1P_3W);
    for (NxView::NxWidget::NxChannelIndicator* tag : {valuePane().tag(1), cursorPane().tag(1)}) {
        EXPECT_EQ(tag->getText(), QStringLiteral("N"));
        EXPECT_EQ(tag->getColor(), slotColour(7));
    }
}

TEST_F(NxDispInrushValuesTest, FrequencyViewPutsMinimumAverageAndMaximumInTheTitle)
{
    QVector<QVector<double>> m(12, QVector<double>(514, 50.0));
    m[9][0] = 49.98;
    m[9][1] = 50.02;
    m[9][512] = 49.98;
    m[9][513] = 50.02;
    m_inrush->setMeasures(m, 3);
    show(Nx::FILTER_HZ, 4);
    EXPECT_EQ(valuePane().upperTitle()->text(), QStringLiteral("     MIN  49.98 Hz     AVG  50 Hz     MAX  50.02 Hz"));
    EXPECT_EQ(valuePane().upperTitle()->width(), 580);
    EXPECT_TRUE(valuePane().lowerTitle()->isHidden());
    for (int k = 0; k < 4; ++k)
        EXPECT_TRUE(valuePane().tag(k)->isHidden());
    // A capture marked invalid: dashes.
    m_inrush->setMeasures(m, -1);
    EXPECT_EQ(valuePane().upperTitle()->text(), QStringLiteral("     MIN  ----          AVG  ----          MAX  ----"));
}

TEST_F(NxDispInrushValuesTest, TimeFromTheTriggerRightAlignedOnSevenCharacters)
{
    loadRms();
    show(Nx::FILTER_L1, 4);
    const struct {
        long long triggerOffsetNs;
        int cursor;
        const char* text;
    } cases[] = {{-125000000LL, 0, "  0.125 s"}, {200000000LL, 18, " -0.020 s"}, {-12320000000LL, 18, " 12.500 s"}};
    for (auto const& c : cases) {
        m_inrush->setTrigger(1, (unsigned long long)(tc_c_inrushCaptureStartNs + c.triggerOffsetNs));
        m_inrush->setCursorPosition(c.cursor);
        EXPECT_EQ(cursorPane().timeLabel()->text(), QString::fromLatin1(c.text));
    }
    m_inrush->setTrigger(1, NxCtx::NxContextInrush::NO_TIME);
    m_inrush->setCursorPosition(3);
    EXPECT_EQ(cursorPane().timeLabel()->text(), QStringLiteral("----"));
}

TEST_F(NxDispInrushValuesTest, TriggerTimeOfDayInTwelveHourMode)
{
    {
        auto configuration = Nx::NxLocatorMt<NxConf::NxConfiguration>::get();
        ASSERT_EQ(configuration->dateTime(false)->setTimeFormat(NxConf::NxTimeFormat(NxConf::TIME_FORMAT_AM_PM)), 0);
    }
    m_inrush->setTrigger(1, 1797465600000000000ULL + (14ULL * 3600 + 3 * 60 + 7) * 1000000000ULL + 250000000ULL);
    loadRms();
    show(Nx::FILTER_L1, 4);
    EXPECT_EQ(valuePane().triggerLabel()->time()->text(), QStringLiteral("02:03:07.250 pm"));
    valuePane().setTriggerDateTime(~0ULL);
    EXPECT_EQ(valuePane().triggerLabel()->time()->text(), QStringLiteral("      ----      "));
}
