/*
 * Checks the texts, tags and drawn positions in the two value panes beside the transient and surge
 * curves. Each test lays a capture through the shared fixture, opens its screen, moves the cursor
 * with the context's steps and reads the labels. Numeric texts are compared with the screen's own
 * cursor values put through the same formatter, while dates and surge times are compared with
 * fixed strings that follow from the written stamps. The drawing tests load the font and show the
 * screen before they measure, and save pictures when a folder is given in the environment.
 */
#include "View/Widget/nxchannelindicator.h"
#include "View/Widget/nxmeasurelabel.h"
#include "View/Widget/nxtimelabel.h"
#include "nxdisptransienttestsupport.h"
#include "nxtextroomtestsupport.h"

#include <QFrame>
#include <QLabel>
#include <QRegularExpression>

#include <cmath>

using namespace NxRecordedCurveTest;

namespace {

class NxDispTransientValuesTest : public TransientFixture {
protected:
    static SimRun const& run()
    {
        static const SimRun r = simulate("transient start=0.09 peak=600 decay=0.0004 phases=123", 2);
        return r;
    }
    // Takes the classic screen if there is one, otherwise the surge screen, so one of the two must
    // be open. In a test that opened both, the classic one would be used.
    NxView::NxDisp::NxDispTransientCursorValues& cursorPane()
    {
        return m_classic ? *m_classic->cursorValues() : *m_surge->cursorValues();
    }
};

} // namespace

TEST_F(NxDispTransientValuesTest, LineOneShowsSampleLowestAndHighest)
{
    loadCapture(run(), 0, 8192, 2304, 2, NxContainer::V1);
    ASSERT_NO_FATAL_FAILURE(showClassic(Nx::FILTER_L1, NxConf::DISTRIBUTION_3P_4W, 1, 0));
    cursorTo(37);
    // Each column gives three values: the sample, the lowest and the highest. The voltage has
    // indexes 0 to 2 and the current 3 to 5, so v[5] is the highest current, shown at the top of
    // column 1.
    const QVector<double> v = m_classic->getCursorValue(37);
    ASSERT_EQ(v.size(), 6);
    // Narrowed to float before formatting; the same conversion on both sides keeps the last digit
    // from differing.
    NxTools::NxValue expected(float(v[0]), true, true, QStringLiteral("V"), NxTools::NxValue::PREFIX_NONE);
    EXPECT_EQ(cursorPane().middleLabel(0)->text(), expected.toString4Digits());
    expected.setValue(float(v[1]), true, true, QStringLiteral("V"), NxTools::NxValue::PREFIX_NONE);
    EXPECT_EQ(cursorPane().bottomLabel(0)->text(), expected.toString4Digits());
    expected.setValue(float(v[5]), true, true, QStringLiteral("A"), NxTools::NxValue::PREFIX_NONE);
    EXPECT_EQ(cursorPane().topLabel(1)->text(), expected.toString4Digits());
    EXPECT_FALSE(cursorPane().topLabel(0)->isHidden());
    EXPECT_TRUE(cursorPane().tag(2)->isHidden());
    EXPECT_EQ(cursorPane().tag(1)->getText(), QStringLiteral("A"));
    // Time from the trigger in milliseconds, with its sign.
    EXPECT_TRUE(cursorPane().timeLabel()->text().endsWith(QStringLiteral(" ms")));
    // The saturated tag marks the channel that triggered, here V1 in column 0.
    EXPECT_TRUE(m_classic->valuesPane()->tag(0)->getSaturated());
}

TEST_F(NxDispTransientValuesTest, ThreeVoltagesOnThreePhasesThreeWiresFillThreeColumns)
{
    // Without a neutral the phase-to-phase voltages are recorded and trigger.
    loadCapture(run(), 0, 8192, 2304, 2, NxContainer::U2);
    ASSERT_NO_FATAL_FAILURE(showClassic(Nx::FILTER_3U, NxConf::DISTRIBUTION_3P_3W, 1, 0));
    cursorTo(100);
    const QVector<double> v = m_classic->getCursorValue(100);
    ASSERT_EQ(v.size(), 3);
    for (int k = 0; k < 3; ++k) {
        EXPECT_FALSE(cursorPane().middleLabel(k)->isHidden()) << k;
        EXPECT_EQ(cursorPane().middleLabel(k)->text(),
                  NxTools::NxValue(float(v[k]), true, true, QStringLiteral("V"), NxTools::NxValue::PREFIX_NONE)
                      .toString4Digits());
    }
    EXPECT_TRUE(cursorPane().middleLabel(3)->isHidden());
    EXPECT_TRUE(cursorPane().tag(3)->isHidden());
    // U2 triggered, so the mark moves to column 1. The neutral's column stays hidden because this
    // filter has three channels.
    EXPECT_TRUE(m_classic->valuesPane()->tag(1)->getSaturated());
    EXPECT_TRUE(m_classic->valuesPane()->tag(3)->isHidden());
}

TEST_F(NxDispTransientValuesTest, TubeOnAnA2TriggerShowsTheCurrentAlone)
{
    loadCapture(run(), 0, 8192, 2304, 2, NxContainer::A2);
    ASSERT_NO_FATAL_FAILURE(showClassic(Nx::FILTER_L2, NxConf::DISTRIBUTION_3P_4W, 1, 0, true));
    cursorTo(20);
    // With the tube on, the pane keeps the triggering channel alone: the voltage column goes and
    // the current loses its lowest and highest values, leaving the sample in the middle.
    EXPECT_TRUE(cursorPane().middleLabel(0)->isHidden());
    EXPECT_FALSE(cursorPane().middleLabel(1)->isHidden());
    EXPECT_TRUE(cursorPane().topLabel(1)->isHidden());
    EXPECT_TRUE(cursorPane().middleLabel(1)->text().endsWith(QStringLiteral("A")));
    auto* pane = m_classic->valuesPane();
    EXPECT_TRUE(pane->tag(0)->isHidden());
    EXPECT_FALSE(pane->tag(1)->isHidden());
    EXPECT_TRUE(pane->tag(1)->getSaturated());
}

TEST_F(NxDispTransientValuesTest, SurgeTimesInMicrosecondsFromTheTriggerSample)
{
    loadCapture(simulate("surge start=0.02 peak=800 decay=0.0002 phases=1", 1), 0, 2048, 511, 1, NxContainer::V1,
                800.0f);
    ASSERT_NO_FATAL_FAILURE(showSurge(Nx::FILTER_V1E, NxConf::DISTRIBUTION_3P_5W));
    // The trigger was laid at sample 511, so this point is time zero. It has no sign, and two
    // spaces hold its place.
    cursorTo(511);
    EXPECT_EQ(cursorPane().timeLabel()->text(), QStringLiteral("  0.000 µs"));
    cursorTo(411);
    // 100 sample periods of 39.062 µs before the trigger.
    EXPECT_EQ(cursorPane().timeLabel()->text(), QStringLiteral("- 3906 µs"));
}

TEST_F(NxDispTransientValuesTest, SurgeBlockFollowsTheChannelOfTheFilter)
{
    loadCapture(simulate("surge start=0.02 peak=800 decay=0.0002 phases=1", 1), 0, 2048, 511, 1, NxContainer::V1,
                800.0f);
    ASSERT_NO_FATAL_FAILURE(showSurge(Nx::FILTER_V1E, NxConf::DISTRIBUTION_3P_5W));
    auto* pane = m_surge->valuesPane();
    EXPECT_EQ(pane->surgeTag()->getText(), QStringLiteral("1"));
    EXPECT_TRUE(pane->surgeTag()->getSaturated());
    EXPECT_EQ(pane->surgeTag()->getColor(), pane->tag(0)->getColor());
    EXPECT_EQ(pane->surgeTag()->getColor(), slotColour(0));
    EXPECT_TRUE(pane->surgeFrame()->styleSheet().contains(slotColour(0).name()));
    EXPECT_FALSE(pane->surgeFrame()->isHidden());
    EXPECT_EQ(pane->peakLabel()->text(), QStringLiteral("+ 800.0 V"));
    EXPECT_EQ(pane->tLabel()->text(), QStringLiteral("  1.200 µs"));
    EXPECT_EQ(pane->twLabel()->text(), QStringLiteral("  50.00 µs"));
    // The surge was recorded on V1, so with V2 on screen its peak and times would describe a curve
    // that is not shown.
    m_transient->setFilters({{0, Nx::FILTER_V2E}}, 0);
    EXPECT_TRUE(pane->surgeFrame()->isHidden());
}

TEST_F(NxDispTransientValuesTest, TriggerDateAndTimeInTheCampaignZone)
{
    // Both fields are read while the files are written, so they precede showClassic. Noon UTC
    // becomes 13:00 in this zone, and 123456000 ns reads as .123.456.
    m_timeZone = QStringLiteral("(GMT+01:00) Brussels, Copenhagen, Madrid, Paris");
    m_triggerSubSecondNs = 123456000;
    loadCapture(run(), 0, 8192, 0, 2, NxContainer::V1);
    ASSERT_NO_FATAL_FAILURE(showClassic(Nx::FILTER_L1, NxConf::DISTRIBUTION_3P_4W));
    EXPECT_EQ(m_classic->valuesPane()->timeLabel()->time()->text(), QStringLiteral("17/12/26 13:00:00.123.456"));
    // Without a capture the label must return to its dashes and not keep the previous date.
    m_classic->valuesPane()->setTriggerInfos(qobject_cast<NxCamp::NxCampaignTransient*>(m_transient->getCampaign(-1)),
                                             nullptr);
    EXPECT_EQ(m_classic->valuesPane()->timeLabel()->time()->text(), QStringLiteral("--/--/-- --:--:--.---.---"));
}

// A capture file cut short on the card is never read: its curves still show, with no trigger
// date (not the clock's zero) and no cursor time taken from it.
TEST_F(NxDispTransientValuesTest, ACaptureFileCutShortGivesNoTriggerTime)
{
    // 0 keeps the file whole and serves as the control; 200 leaves its first 200 bytes.
    for (int keep : {0, 200}) {
        SCOPED_TRACE(keep);
        // Drops the previous pass's screen before its files are removed and the context opens the
        // new capture.
        m_classic.reset();
        m_keepCaptureFile = keep;
        loadCapture(run(), 0, 8192, 2304, 2, NxContainer::V1);
        ASSERT_NO_FATAL_FAILURE(showClassic(Nx::FILTER_L1, NxConf::DISTRIBUTION_3P_4W));
        const QString date = m_classic->valuesPane()->timeLabel()->time()->text();
        const QString cursor = cursorPane().timeLabel()->text();
        if (keep == 0) {
            // Trigger sample 2304 at 25600 samples per second is 90 ms after noon.
            EXPECT_EQ(date, QStringLiteral("17/12/26 12:00:00.090.000"));
            EXPECT_TRUE(cursor.endsWith(QStringLiteral(" ms"))) << cursor.toStdString();
            EXPECT_LT(std::abs(m_transient->getTimeReferenceTrigger()), 1.0);
        } else {
            EXPECT_EQ(date, QStringLiteral("--/--/-- --:--:--.---.---"));
            // Looks for digits rather than for one exact placeholder, so a time counted from zero
            // is caught as well.
            EXPECT_FALSE(cursor.contains(QRegularExpression(QStringLiteral("[0-9]")))) << cursor.toStdString();
        }
        // Names the folder for the pictures. When it is unset nothing is saved, and the checks do
        // not depend on it.
        const QByteArray shots = qgetenv("NX_VIEW_SHOTS");
        if (!shots.isEmpty()) {
            m_classic->resize(800, 405);
            m_classic->grab().save(QString::fromLocal8Bit(shots) + QStringLiteral("/transient_capture_file_%1.png").arg(keep));
        }
    }
}

TEST_F(NxDispTransientValuesTest, SurgeBlockDrawsTheWidestValuesWholeAndApart)
{
    // Created before the screen and kept to the end of the test, because the measured widths
    // depend on the font in use.
    NxViewTest::ShippedFont font;
    loadCapture(simulate("surge start=0.02 peak=900 decay=0.00005 phases=2", 1), 0, 2048, 511, 1, NxContainer::V2,
                900.0f);
    ASSERT_NO_FATAL_FAILURE(showSurge(Nx::FILTER_V2E, NxConf::DISTRIBUTION_3P_5W));
    m_surge->show();
    auto* pane = m_surge->valuesPane();
    // Peaks and times from the plain unit to the kilo and milli prefixes, either sign.
    const struct {
        float peak;
        unsigned tNs;
        unsigned twNs;
    } cases[] = {{900.0f, 1200, 35500},
                 {-900.0f, 35500, 35500},
                 {6000.0f, 9999, 123400},
                 {-12340.0f, 1234000, 12340000},
                 {-999.9f, 88880000, 99990000}};
    QList<QLabel*> captions;
    // The captions have no accessor, so they are found as the labels in the frame that are not
    // values. The count of 3 below fails if a label is added or lost.
    for (QLabel* label : pane->surgeFrame()->findChildren<QLabel*>())
        if (label != pane->peakLabel() && label != pane->tLabel() && label != pane->twLabel())
            captions << label;
    ASSERT_EQ(captions.size(), 3);
    for (auto const& c : cases) {
        // Sets the values directly on the open pane, which spares laying a new capture for each
        // case.
        pane->setSurgeInfos(c.peak, Nx::NxTimeSpec(0, c.tNs), Nx::NxTimeSpec(0, c.twNs));
        // Lets pending layout and paint events run, so the rectangles measured below belong to the
        // new texts.
        QCoreApplication::processEvents();
        ASSERT_FALSE(pane->surgeFrame()->isHidden());
        std::vector<QLabel const*> labels{pane->peakLabel(), pane->tLabel(), pane->twLabel()};
        for (QLabel* caption : captions)
            labels.push_back(caption);
        const std::string what = pane->peakLabel()->text().toStdString() + " " + pane->twLabel()->text().toStdString();
        NxViewTest::expectWholeAndApart(labels, pane->surgeFrame(), 3, what);
        // Within the frame's rounded border.
        for (QLabel const* label : labels) {
            const QRect drawn = NxViewTest::drawnTextRect(*label, pane->surgeFrame());
            EXPECT_GE(drawn.left(), 3) << what;
            // QRect::right() is the last pixel inside, so width - 4 leaves three pixels free: in a
            // frame 100 wide the text may reach 96, and 97 to 99 stay clear.
            EXPECT_LE(drawn.right(), pane->surgeFrame()->width() - 4) << what;
        }
    }
    const QByteArray dir = qgetenv("NX_VIEW_SHOTS");
    if (!dir.isEmpty())
        pane->grab().save(QString::fromLocal8Bit(dir) + QStringLiteral("/surge_values.png"));
}

TEST_F(NxDispTransientValuesTest, TransientBandDrawsTheTriggerTimeWhole)
{
    NxViewTest::ShippedFont font;
    m_triggerSubSecondNs = 123456000;
    loadCapture(run(), 0, 8192, 0, 2, NxContainer::V1);
    ASSERT_NO_FATAL_FAILURE(showClassic(Nx::FILTER_L1, NxConf::DISTRIBUTION_3P_4W));
    m_classic->show();
    auto* pane = m_classic->valuesPane();
    QCoreApplication::processEvents();
    QLabel const* time = pane->timeLabel()->time();
    ASSERT_FALSE(time->text().isEmpty());
    NxViewTest::expectWholeAndApart({time}, pane, 0, time->text().toStdString());
    const QRect drawn = NxViewTest::drawnTextRect(*time, pane);
    // The time stands to the left of the tags. Hidden tags are skipped, since their geometry says
    // nothing about what is drawn.
    for (int k = 0; k < 4; ++k)
        if (pane->tag(k)->isVisibleTo(pane)) {
            EXPECT_LT(drawn.right(), pane->tag(k)->geometry().left()) << k;
        }
    const QByteArray dir = qgetenv("NX_VIEW_SHOTS");
    if (!dir.isEmpty())
        pane->grab().save(QString::fromLocal8Bit(dir) + QStringLiteral("/transient_values.png"));
}

// Either side of the trigger the cursor's time reads with its own sign, whole within its label.
TEST_F(NxDispTransientValuesTest, CursorTimeIsDrawnWholeWithItsSignEitherSideOfTheTrigger)
{
    NxViewTest::ShippedFont font;
    const QByteArray dir = qgetenv("NX_VIEW_SHOTS");
    // The trigger half way through the first page.
    loadCapture(run(), 0, 8192, 256, 2, NxContainer::V1);
    ASSERT_NO_FATAL_FAILURE(showClassic(Nx::FILTER_L1, NxConf::DISTRIBUTION_3P_4W));
    m_classic->show();
    NxMeasureLabel const* time = cursorPane().timeLabel();
    // Readings are counted by sign, not tied to fixed points: the page starts at a zero crossing,
    // so trigger sample 256 need not fall on point 256. A reading without a sign counts for
    // neither side.
    int seen[2] = {0, 0};
    // The points include both ends of the page and close neighbours of its middle, which covers
    // long and short times.
    for (double point : {0.0, 100.0, 255.0, 256.0, 257.0, 300.0, 400.0, 511.0}) {
        cursorTo(point);
        QCoreApplication::processEvents();
        const QString text = time->text();
        const std::string what = text.toStdString();
        NxViewTest::expectWholeAndApart({time}, &cursorPane(), 0, what);
        if (text.startsWith(QStringLiteral("- ")))
            ++seen[0];
        else if (text.startsWith(QStringLiteral("+ ")))
            ++seen[1];
        // Two pictures are enough, one for each end of the page.
        if (!dir.isEmpty() && (point == 0.0 || point == 511.0))
            m_classic->grab().save(QString::fromLocal8Bit(dir) + QStringLiteral("/transient_cursor_%1.png").arg(point));
    }
    // Without these two counts the loop could pass with every reading on the same side of the
    // trigger.
    EXPECT_GT(seen[0], 0) << "times before the trigger";
    EXPECT_GT(seen[1], 0) << "times after the trigger";
}
