// A capture's recorded curves through the inrush context: the first page holds the whole
// capture with the cursor on the trigger, zoom steps, paging to the capture's ends, the
// channel choices of each view, the value pane and the failures the screen shows.
#include "Context/Screen/nxcontexthelp.h"
#include "nxinrushcontextfixture.h"

#include <QDir>
#include <QFile>
#include <QSignalSpy>

#include <gtest/gtest.h>

#include <cmath>
#include <limits>

namespace {

using namespace NxCtx;
using NxTest::InrushContextTest;

class NxContextInrushCurvesTest : public InrushContextTest {
protected:
    // RMS values 0 … count − 1 in whole payloads of 20, the trigger at value trigger.
    static Capture rmsCapture(int count, int trigger, std::function<float(int)> amps = {})
    {
        Capture c;
        c.payloads = (count + RMS_VALUES - 1) / RMS_VALUES;
        const int last = count - 1;
        c.at = Positions{
            0, 0, last / RMS_VALUES, int16_t(last % RMS_VALUES), trigger / RMS_VALUES, int16_t(trigger % RMS_VALUES),
            1};
        c.amps = amps ? amps : [trigger](int v) { return v < trigger ? 10.0f : 60.0f - 0.01f * float(v - trigger); };
        return c;
    }
    void openOne(Capture const& c, NxConf::DistributionSystem system = NxConf::DISTRIBUTION_3P_5W,
                 bool waveforms = false, int key = 5)
    {
        m_dir = writeCampaign(0, true, system, {c}, waveforms);
        open();
        openCaptures();
        openCurves(key);
    }
    NxCamp::NxInrushCurvesParams const& page() const { return inrush()->curvesParams(); }
    long long positionAt(int point) const
    {
        NxCamp::NxInrushPagePoint const& p = page().pageTable[point];
        return static_cast<long long>(p.payload) * RMS_VALUES + p.index;
    }
    int cursor() const { return int(inrush()->cursor()->position()); }
    int step() const { return page().step; }
    QVector<double> values() const
    {
        QVector<double> out;
        inrush()->significantValues(out);
        return out;
    }
    std::vector<Nx::FilterMode> map() const
    {
        std::vector<Nx::FilterMode> out;
        for (Nx::FilterMode m : inrush()->filterMap())
            out.push_back(m);
        return out;
    }
    void repeatRight(int times)
    {
        for (int i = 0; i < times; ++i)
            emit keyboard->rightKeyRepeated();
    }

    // The card's file of the capture now claims more payloads than the instrument reads;
    // with tooMany false, its own count again.
    bool claimTooManyPayloads(Capture const& c, bool tooMany = true)
    {
        QVector<QByteArray> list;
        for (int p = 0; p < c.payloads; ++p)
            list << rmsPayload(p, c.amps);
        const unsigned size = rmsLayout.getAllSize();
        QFile f(m_dir + "/0001/RMS.icd");
        return f.open(QIODevice::WriteOnly) &&
               f.write(inrushFile(".icd", c.at, list, size,
                                  tooMany ? unsigned(NxCamp::NxCampaignExtractorInrush::MAX_PAYLOAD_BYTES / size + 1)
                                          : 0u)) > 0;
    }

    QString m_dir;
};

TEST_F(NxContextInrushCurvesTest, WholeCaptureOnTheFirstPageThenZoomSteps)
{
    openOne(rmsCapture(2400, 1200));
    EXPECT_EQ(inrush()->displayId(), NxView::NxDisp::DISPLAY_INRUSH_CURVES);
    EXPECT_EQ(inrush()->graphicMode(), NxContextInrush::RMS_MODE);
    EXPECT_EQ(step(), 8);
    EXPECT_EQ(page().maxStep, 8);
    EXPECT_EQ(inrush()->measuresSize(), 300);
    EXPECT_EQ(positionAt(cursor()), 1200) << "cursor on the trigger";
    EXPECT_EQ(inrush()->diffTimeFromTrigger(), 0);
    int first = -1, last = -1, count = -1;
    inrush()->curvesPageParams(first, last, count);
    EXPECT_EQ(first, 0);
    EXPECT_EQ(last, 2392);
    EXPECT_EQ(count, 2400);
    EXPECT_TRUE(inrush()->zoomInEnabled());
    EXPECT_FALSE(inrush()->zoomOutEnabled());

    for (int expected : {4, 2, 1}) {
        soft(8);
        ASSERT_TRUE(loaded());
        EXPECT_EQ(step(), expected);
        EXPECT_EQ(inrush()->measuresSize(), 512);
        EXPECT_EQ(positionAt(cursor()), 1200) << "the point under the cursor stays centred";
    }
    EXPECT_FALSE(inrush()->zoomInEnabled());
    soft(8);
    EXPECT_EQ(step(), 1);
    for (int expected : {2, 4, 8}) {
        soft(7);
        ASSERT_TRUE(loaded());
        EXPECT_EQ(step(), expected);
    }
    EXPECT_FALSE(inrush()->zoomOutEnabled());
    soft(7);
    EXPECT_EQ(step(), 8) << "zoom out stops at the whole capture";
    EXPECT_GT(inrush()->measuresSize(), 0);
}

TEST_F(NxContextInrushCurvesTest, ShortCaptureOpensOneValueAPoint)
{
    openOne(rmsCapture(512, 100));
    EXPECT_EQ(step(), 1);
    EXPECT_EQ(inrush()->measuresSize(), 512);
    EXPECT_FALSE(inrush()->zoomInEnabled());
    EXPECT_FALSE(inrush()->zoomOutEnabled());
    EXPECT_EQ(cursor(), 100);

    // Right to the last sample: no page after it.
    repeatRight(30);
    ASSERT_EQ(cursor(), 511);
    EXPECT_EQ(positionAt(511), 511);
    QSignalSpy data(inrush(), &NxContextInrush::newGraphicData);
    right();
    EXPECT_EQ(inrush()->measuresSize(), 512) << "nothing fetched";
    QCoreApplication::processEvents();
    EXPECT_EQ(data.count(), 0);
    EXPECT_EQ(cursor(), 511);
}

TEST_F(NxContextInrushCurvesTest, ZoomNearTheTriggerCentresOnIt)
{
    // The trigger between two points of the first page.
    openOne(rmsCapture(2400, 1203));
    ASSERT_EQ(step(), 8);
    ASSERT_EQ(positionAt(cursor()), 1200);
    soft(8);
    ASSERT_TRUE(loaded());
    EXPECT_EQ(positionAt(cursor()), 1203);
    EXPECT_EQ(inrush()->diffTimeFromTrigger(), 0);
}

// The A1 maximum searched (soft key 4 under L1) at every zoom, wherever it lies: beside the
// trigger, near either end of the capture or between: the cursor lands on the maximum's own
// sample and reads the value the capture's characteristics give.
TEST_F(NxContextInrushCurvesTest, TheMaximumSearchedAtEveryZoomReadsTheMaximum)
{
    constexpr int TRIGGER = 1200;
    for (int peak : {1203, 1700, 5, 2395, 1201}) {
        SCOPED_TRACE("peak at value " + std::to_string(peak));
        openOne(rmsCapture(2400, TRIGGER, [peak](int v) {
            return v == peak ? 70.32f : v < TRIGGER ? 6.721f : 30.0f + 0.001f * float(v % 7);
        }));
        ASSERT_EQ(map().at(3), Nx::FILTER_L1);
        for (int i = 0; i < 3; ++i)
            down();
        ASSERT_EQ(inrush()->selectedFilterMode(), Nx::FILTER_L1);
        ASSERT_EQ(values().at(1), double(70.32f)) << "the characteristics' A1 maximum";
        for (int expected : {8, 4, 2, 1}) {
            SCOPED_TRACE("step " + std::to_string(expected));
            ASSERT_EQ(step(), expected);
            soft(4);
            ASSERT_TRUE(loaded());
            EXPECT_EQ(positionAt(cursor()), peak);
            EXPECT_EQ(inrush()->cursor()->position(), double(cursor())) << "on a point";
            EXPECT_EQ(inrush()->measures().at(0)[cursor()], double(70.32f));
            soft(8);
            ASSERT_TRUE(loaded());
        }
        TearDown();
        QDir(m_dir).removeRecursively();
        SetUp();
    }
}

TEST_F(NxContextInrushCurvesTest, PagesRunToTheLastSampleAndStopThere)
{
    openOne(rmsCapture(2400, 1200));
    for (int i = 0; i < 3; ++i) {
        soft(8);
        ASSERT_TRUE(loaded());
    }
    ASSERT_EQ(step(), 1);
    int pages = 0;
    while (positionAt(inrush()->measuresSize() - 1) != 2399 && pages < 10) {
        repeatRight(26);
        right();
        ASSERT_TRUE(loaded());
        ++pages;
    }
    ASSERT_LT(pages, 10);
    EXPECT_EQ(inrush()->measuresSize(), 512);
    EXPECT_EQ(positionAt(0), 2399 - 511) << "moved back so that it ends on the last sample";
    repeatRight(30);
    ASSERT_EQ(positionAt(cursor()), 2399);
    right();
    EXPECT_EQ(inrush()->measuresSize(), 512) << "nothing after the last sample";
    EXPECT_EQ(positionAt(511), 2399);

    // And back to the first sample.
    pages = 0;
    while (positionAt(0) != 0 && pages < 10) {
        for (int i = 0; i < 26; ++i)
            emit keyboard->leftKeyRepeated();
        left();
        ASSERT_TRUE(loaded());
        ++pages;
    }
    EXPECT_EQ(positionAt(0), 0);
}

TEST_F(NxContextInrushCurvesTest, ChannelChoicesOfEachView)
{
    Capture c = rmsCapture(80, 40);
    c.waveforms = true;
    openOne(c, NxConf::DISTRIBUTION_3P_3W, true);
    EXPECT_EQ(map(), (std::vector<Nx::FilterMode>{Nx::FILTER_3U, Nx::FILTER_3A, Nx::FILTER_HZ}));
    soft(6);
    ASSERT_EQ(subMode(), NxInrushSubMode::Curves);
    ASSERT_TRUE(loaded());
    EXPECT_EQ(inrush()->graphicMode(), NxContextInrush::WAVEFORM_MODE);
    EXPECT_EQ(map(), (std::vector<Nx::FilterMode>{Nx::FILTER_3U, Nx::FILTER_3A}));
    EXPECT_TRUE(inrush()->tubeCurvesHidden() == (step() > 128));
    // Down cycles through the map and back to its first entry.
    down();
    EXPECT_EQ(inrush()->selectedFilterMode(), Nx::FILTER_3A);
    down();
    EXPECT_EQ(inrush()->selectedFilterMode(), Nx::FILTER_3U);
    up();
    EXPECT_EQ(inrush()->selectedFilterMode(), Nx::FILTER_3A);
}

TEST_F(NxContextInrushCurvesTest, TwoCurrentsValuesOfEachView)
{
    Capture c = rmsCapture(80, 40);
    c.waveforms = true;
    openOne(c, NxConf::DISTRIBUTION_1P_3W, true, 6);
    ASSERT_EQ(map(), (std::vector<Nx::FilterMode>{Nx::FILTER_2V, Nx::FILTER_2A, Nx::FILTER_L1, Nx::FILTER_N}));
    down();
    ASSERT_EQ(inrush()->selectedFilterMode(), Nx::FILTER_2A);
    auto* campaign = qobject_cast<NxCamp::NxCampaignInrush*>(inrush()->getCampaign(-1));
    ASSERT_NE(campaign, nullptr);
    NxCamp::NxInrushExtremaTable* x = campaign->extremaDesc(inrush()->captureId());
    ASSERT_NE(x, nullptr);
    auto peak = [](NxTools::NxRawSamples::NxInrushExtremaDesc const& r) {
        return std::max(std::fabs(double(r.minimum)), std::fabs(double(r.maximum)));
    };
    // Single phase, three wires: A1, then the neutral.
    EXPECT_EQ(values(), (QVector<double>{peak(x->wave[2]), peak(x->wave[0])}));
    EXPECT_GT(values().at(0), 0.0);

    // The RMS view offers "2A" from split phases on: max A1, max A2.
    TearDown();
    QDir(m_dir).removeRecursively();
    SetUp();
    c.waveforms = false;
    openOne(c, NxConf::DISTRIBUTION_SPLIT_3W);
    ASSERT_EQ(map().at(2), Nx::FILTER_2A);
    down();
    down();
    EXPECT_EQ(values(), (QVector<double>{60.0, 1.0}));
}

TEST_F(NxContextInrushCurvesTest, CaptureWithoutAnyA1ValueShowsNoCurve)
{
    openOne(rmsCapture(80, 40, [](int) { return std::numeric_limits<float>::quiet_NaN(); }));
    EXPECT_EQ(inrush()->measuresSize(), -1);
    EXPECT_FALSE(inrush()->zoomInEnabled());
    EXPECT_FALSE(inrush()->zoomOutEnabled());
    EXPECT_EQ(cursor(), 0);
    QSignalSpy left(inrush(), &NxContextInrush::cursorLeftSelected);
    emit keyboard->rightKeyPressed();
    emit keyboard->leftKeyPressed();
    EXPECT_EQ(left.count(), 0);
}

TEST_F(NxContextInrushCurvesTest, NaNValuesTakeThePreviousOne)
{
    openOne(rmsCapture(80, 40,
                       [](int v) { return v < 3 || v == 50 ? std::numeric_limits<float>::quiet_NaN() : float(v); }));
    ASSERT_EQ(inrush()->measuresSize(), 80);
    double const* a1 = inrush()->measures()[0];
    EXPECT_EQ(a1[0], 3.0) << "leading gaps take the first value";
    EXPECT_EQ(a1[50], 49.0);
    EXPECT_EQ(a1[51], 51.0);
}

TEST_F(NxContextInrushCurvesTest, ExtractionErrorKeepsThePreviousCurves)
{
    openOne(rmsCapture(2400, 1200));
    const double before = inrush()->measures()[0][150];
    ASSERT_TRUE(claimTooManyPayloads(rmsCapture(2400, 1200)));
    QSignalSpy warned(inrush(), &NxContext::newWarnings);
    soft(8);
    ASSERT_TRUE(waitFor([&] { return inrush()->getWarnings()->contains(801); }));
    EXPECT_EQ(inrush()->measures()[0][150], before);
    EXPECT_FALSE(warned.isEmpty());
}

TEST_F(NxContextInrushCurvesTest, RefusedFileClosingLaterKeepsThePreviousCurves)
{
    openOne(rmsCapture(2400, 1200));
    const QVector<double> before(inrush()->measures()[0], inrush()->measures()[0] + 300);
    ASSERT_TRUE(claimTooManyPayloads(rmsCapture(2400, 1200)));
    // The error is told as the file is refused; its close completes only afterwards, held
    // back here until the screen has read the error, and ends nothing more.
    NxTest::CompletionHold hold(NxWriterReaderStorage::CLOSE_READ);
    hold.watch(QCoreApplication::instance());
    soft(8);
    QSignalSpy data(inrush(), &NxContextInrush::newGraphicData);
    ASSERT_TRUE(waitFor([&] { return hold.held() == 1; }));
    EXPECT_TRUE(inrush()->getWarnings()->contains(801));
    hold.release();
    QCoreApplication::sendPostedEvents();
    EXPECT_TRUE(data.isEmpty());
    ASSERT_EQ(inrush()->measures().size(), NxCamp::NxCampaignExtractorInrush::BUFFERS);
    EXPECT_EQ(QVector<double>(inrush()->measures()[0], inrush()->measures()[0] + 300), before);
    EXPECT_TRUE(inrush()->getWarnings()->contains(801));

    // The card mended, zooming out reads the page again.
    ASSERT_TRUE(claimTooManyPayloads(rmsCapture(2400, 1200), false));
    soft(7);
    EXPECT_TRUE(waitFor([&] { return inrush()->measuresSize() == 300; }));
    EXPECT_EQ(step(), 8);
}

TEST_F(NxContextInrushCurvesTest, HelpPageAndBackShowTheCurvesAgain)
{
    openOne(rmsCapture(2400, 1200));
    ASSERT_EQ(inrush()->measuresSize(), 300);
    mgr->manageHelpKeyPressed();
    mgr->manageHelpKeyReleased();
    ASSERT_EQ(mgr->getCurrentHistoryItem()->getContext(), static_cast<NxContext*>(mgr->contextHelp()));
    QSignalSpy data(inrush(), &NxContextInrush::newGraphicData);
    mgr->previousDisplayContext();
    ASSERT_EQ(mgr->getCurrentHistoryItem()->getContext(), static_cast<NxContext*>(inrush()));
    EXPECT_EQ(subMode(), NxInrushSubMode::Curves);
    EXPECT_EQ(inrush()->measuresSize(), 300);
    EXPECT_FALSE(data.isEmpty());

    // Back returns to the characteristics; another function releases the curves.
    back();
    EXPECT_EQ(subMode(), NxInrushSubMode::CaptureData);
    mgr->switchDisplayContext(mgr->contextAlarm(), QVariant(), 0, false);
    EXPECT_EQ(inrush()->measuresSize(), 0);
}

} // namespace
