/*
 * Tests the spectrum plot alone, reading positions and samples from its Qwt items and, for
 * colours, pixels from a grab. Three paths lead into the viewer: updateValues() brings bars,
 * markers and the bin step, context signals bring zoom, cursor and template, and the settings
 * bring colours and the template curve. The horizontal axis counts bins, so frequencies are
 * divided by the container's step before they are placed. Zoom, cursor and template react at once,
 * whereas a new bar colour waits for the next updateValues().
 */
#include "Configuration/Sections/nxconfcolors.h"
#include "Configuration/Sections/nxconfharmonic.h"
#include "View/Display/Harmonic/nxdispmsvviewer.h"
#include "nxmsvtestsupport.h"

#include <qwt_plot_barchart.h>
#include <qwt_plot_curve.h>
#include <qwt_plot_marker.h>
#include <qwt_scale_div.h>

#include <QImage>

#include <vector>

using NxView::NxDisp::NxDispMsvViewer;

namespace {

class NxDispMsvViewerTest : public NxMsvTest::MsvFixture {
protected:
    // Plot items of a kind by their stacking height.
    static QwtPlotItem* itemAt(QwtPlot& plot, int rtti, double z)
    {
        // The kind alone is not enough, because the plot holds two bar charts and several markers;
        // the height separates them. If none matches, the result is null.
        for (QwtPlotItem* item : plot.itemList(rtti))
            if (item->z() == z)
                return item;
        return nullptr;
    }
    static QwtPlotBarChart* bars(QwtPlot& plot)
    {
        // A static cast is enough here and in the helpers below, because itemList() has already
        // filtered by the item's type.
        return static_cast<QwtPlotBarChart*>(itemAt(plot, QwtPlotItem::Rtti_PlotBarChart, 35));
    }
    static QwtPlotBarChart* maxima(QwtPlot& plot)
    {
        // Qwt draws lower heights first, so the maxima at 20 lie behind the live bars at 35.
        return static_cast<QwtPlotBarChart*>(itemAt(plot, QwtPlotItem::Rtti_PlotBarChart, 20));
    }
    static QwtPlotMarker* marker(QwtPlot& plot, double z)
    {
        return static_cast<QwtPlotMarker*>(itemAt(plot, QwtPlotItem::Rtti_PlotMarker, z));
    }
    static QwtPlotCurve* templateCurve(QwtPlot& plot)
    {
        // At 40 the curve lies over the bars and under the cursor marker at 45.
        return static_cast<QwtPlotCurve*>(itemAt(plot, QwtPlotItem::Rtti_PlotCurve, 40));
    }
    static std::vector<QPointF> points(QwtPlotCurve* curve)
    {
        // Copied into a vector so that a whole curve can be compared in one expectation, which
        // also covers the number of points.
        std::vector<QPointF> out;
        for (size_t i = 0; i < curve->dataSize(); ++i)
            out.push_back(curve->sample(int(i)));
        return out;
    }
    // Pixels of a colour in the column of a bin, from the grab of the viewer.
    static int colourAtBin(NxDispMsvViewer& viewer, int bin, QColor const& colour)
    {
        const QImage shot = viewer.grab().toImage();
        // The strip is four pixels wide, from x - 1 to x + 2, so that a narrow bar is still hit
        // when its position is rounded. It runs over the full height, so the count grows with the
        // height of the bar.
        const int x = NxChartTest::plotX(viewer, QwtPlot::xBottom, bin);
        return NxChartTest::countColour(shot, QRect(x - 1, 0, 4, shot.height()), colour);
    }
};

TEST_F(NxDispMsvViewerTest, MarkersSitOneBinAboveTheirFrequency)
{
    NxDispMsvViewer viewer(m_harm);
    EXPECT_EQ(viewer.size(), QSize(viewer.minimumSizeHint()));
    struct Case {
        float step;
        unsigned int msv1;
        unsigned int msv2;
        int bin1;
        int bin2;
        bool secondShown;
    };
    // The marker bin is the whole number of steps plus one: 217 / 5 = 43.4 gives 43 and then 44,
    // and 175 / 6 = 29.2 gives 29 and then 30. A frequency of 0 puts a marker at bin 1. That hides
    // the second marker, while the first stays visible.
    const Case cases[] = {
        {5.0f, 175, 0, 36, 1, false},
        {5.0f, 217, 3000, 44, 601, true},
        {6.0f, 175, 200, 30, 34, true},
        {5.0f, 0, 0, 1, 1, false},
    };
    for (Case const& c : cases) {
        m_msv->setBinStepFrequency(c.step);
        viewer.updateValues(NxCtx::HARMONIC_SUBMODE_V, m_msv.get(), Nx::FILTER_L1, c.msv1, c.msv2);
        EXPECT_EQ(marker(viewer, 25)->xValue(), c.bin1) << c.msv1;
        EXPECT_TRUE(marker(viewer, 25)->isVisible()) << c.msv1;
        EXPECT_EQ(marker(viewer, 30)->xValue(), c.bin2) << c.msv2;
        EXPECT_EQ(marker(viewer, 30)->isVisible(), c.secondShown) << c.msv2;
        // The frequency axis labels bins at the container's step.
        EXPECT_EQ(NxChartTest::axisLabel(viewer, QwtPlot::xBottom, 250).trimmed(),
                  c.step == 5.0f ? QStringLiteral("1.25 kHz") : QStringLiteral("1.50 kHz"));
    }
}

TEST_F(NxDispMsvViewerTest, ZoomAndCursorFollowTheContext)
{
    NxDispMsvViewer viewer(m_harm);
    const double tops[] = {250.0, 125.0, 50.0, 25.0, 15.0, 5.0};
    EXPECT_EQ(viewer.axisScaleDiv(QwtPlot::yLeft).upperBound(), tops[0]);
    for (int zoom = 1; zoom <= 5; ++zoom) {
        // The key changes the zoom in the context, and the viewer follows from there without a
        // container or a refresh.
        emit m_keyboard->menu6KeyReleased();
        EXPECT_EQ(viewer.axisScaleDiv(QwtPlot::yLeft).lowerBound(), 0.0);
        EXPECT_EQ(viewer.axisScaleDiv(QwtPlot::yLeft).upperBound(), tops[zoom]) << zoom;
    }
    // An index outside the six levels falls back to the full range. This goes to the viewer
    // directly, so the zoom kept by the context is still the last one.
    viewer.slotUpdateZoom(9);
    EXPECT_EQ(viewer.axisScaleDiv(QwtPlot::yLeft).upperBound(), 250.0);

    const double start = m_harm->cursorMsv()->position();
    EXPECT_EQ(marker(viewer, 45)->xValue(), start);
    // Three presses with a single release still move three bins, as with a key held down.
    for (int i = 0; i < 3; ++i)
        emit m_keyboard->rightKeyPressed();
    emit m_keyboard->rightKeyReleased();
    EXPECT_EQ(marker(viewer, 45)->xValue(), start + 3.0);
    // A viewer built later starts where the context's cursor is.
    NxDispMsvViewer later(m_harm);
    EXPECT_EQ(marker(later, 45)->xValue(), start + 3.0);
    // The new viewer takes its zoom from the context, which is still at the fifth step. The 250
    // set by hand above concerned the first viewer alone.
    EXPECT_EQ(later.axisScaleDiv(QwtPlot::yLeft).upperBound(), 5.0);
}

TEST_F(NxDispMsvViewerTest, En50160TemplateInBins)
{
    NxDispMsvViewer viewer(m_harm);
    // The curve needs a bin step before it can be placed, so a container comes first.
    viewer.updateValues(NxCtx::HARMONIC_SUBMODE_V, m_msv.get(), Nx::FILTER_L1, 175, 0);
    EXPECT_FALSE(templateCurve(viewer)->isVisible());
    viewer.slotTemplateCurveType(1);
    EXPECT_TRUE(templateCurve(viewer)->isVisible());
    // Taken as bins of 5 Hz, these x values are 100, 500, 950, 9500 and 95000 Hz.
    const std::vector<QPointF> expected{{20, 20}, {100, 20}, {190, 11}, {1900, 11}, {19000, 2}};
    EXPECT_EQ(points(templateCurve(viewer)), expected);
    viewer.slotTemplateCurveType(0);
    EXPECT_FALSE(templateCurve(viewer)->isVisible());
}

TEST_F(NxDispMsvViewerTest, TemplateIsDrawnAtOnceWithoutANewStep)
{
    NxDispMsvViewer viewer(m_harm);
    // On before any container: nothing to place it on yet.
    emit m_keyboard->menu8KeyReleased();
    ASSERT_EQ(m_harm->monitoringStandard(), NxCtx::NxContextHarmonic::STANDARD_TEMPLATE);
    // The context already has the template selected, but without a step there are no bins to draw
    // it in. The choice is remembered and takes effect with the first container below.
    EXPECT_FALSE(templateCurve(viewer)->isVisible());
    viewer.updateValues(NxCtx::HARMONIC_SUBMODE_V, m_msv.get(), Nx::FILTER_L1, 175, 0);
    EXPECT_TRUE(templateCurve(viewer)->isVisible());
    // The settings' default curve: 0, 125, 1525, 3000, 5000 Hz; 230, 230, 55, 20, 20 V.
    const std::vector<QPointF> defaults{{0, 230}, {25, 230}, {305, 55}, {600, 20}, {1000, 20}};
    EXPECT_EQ(points(templateCurve(viewer)), defaults);

    // Off, then on again with the step unchanged: drawn at the key, not at a new step.
    emit m_keyboard->menu8KeyReleased();
    EXPECT_FALSE(templateCurve(viewer)->isVisible());
    emit m_keyboard->menu8KeyReleased();
    EXPECT_TRUE(templateCurve(viewer)->isVisible());
    EXPECT_EQ(points(templateCurve(viewer)), defaults);

    // A new configured curve is drawn as soon as the settings announce it.
    NxConf::NxMsvTemplateCurve curve;
    const uint32_t frequencies[5] = {0, 500, 1000, 2000, 5000};
    const uint32_t volts[5] = {100, 100, 40, 10, 10};
    // The curve structure holds plain arrays, which cannot be assigned as a whole, so the five
    // values are copied one by one.
    std::copy(std::begin(frequencies), std::end(frequencies), curve.frequency);
    std::copy(std::begin(volts), std::end(volts), curve.voltage);
    {
        auto configuration = Nx::NxLocatorMt<NxConf::NxConfiguration>::get();
        ASSERT_EQ(configuration->harmonic(true)->setMsvTemplateCurve(curve), 0);
    }
    // The announcement travels through the event loop. No updateValues() follows, so the new
    // points must come from the settings change itself.
    QCoreApplication::processEvents();
    const std::vector<QPointF> configured{{0, 100}, {100, 100}, {200, 40}, {400, 10}, {1000, 10}};
    EXPECT_EQ(points(templateCurve(viewer)), configured);
    EXPECT_TRUE(templateCurve(viewer)->isVisible());

    // A new step moves the points.
    m_msv->setBinStepFrequency(10.0f);
    viewer.updateValues(NxCtx::HARMONIC_SUBMODE_V, m_msv.get(), Nx::FILTER_L1, 175, 0);
    // At 10 Hz per bin the second point, 500 Hz, moves from bin 100 to bin 50 and keeps its 100 V.
    EXPECT_EQ(points(templateCurve(viewer))[1], QPointF(50, 100));
}

TEST_F(NxDispMsvViewerTest, BarsOfTheFilteredRecordWithMarkersAsZero)
{
    NxDispMsvViewer viewer(m_harm);
    m_msv->vbin(NxContainer::ChannelIndex(0))->bin[10] = 3.0f;
    m_msv->vbin(NxContainer::ChannelIndex(0))->bin[11] = NxMsvTest::errorMarker();
    m_msv->vbin(NxContainer::ChannelIndex(0))->binMax[11] = 4.0f;
    m_msv->vbin(NxContainer::ChannelIndex(0))->binMax[12] = NxMsvTest::errorMarker();
    m_msv->ubin(NxContainer::ChannelIndex(2))->bin[100] = 120.0f;
    m_msv->ubin(NxContainer::ChannelIndex(2))->binMax[100] = 200.0f;
    struct Case {
        NxCtx::NxHarmonicSubMode mode;
        Nx::FilterMode filter;
        int bin;
        double bar;
        double maximum;
    };
    // Level and maximum are judged separately: bin 11 has no valid level but keeps its maximum of
    // 4, and bin 12 has an invalid maximum that becomes 0. The values at bin 100 belong to U3, so
    // V on L3 and U on L2 must both read 0 there.
    const Case cases[] = {
        {NxCtx::HARMONIC_SUBMODE_V, Nx::FILTER_L1, 10, 3.0, 0.0},
        {NxCtx::HARMONIC_SUBMODE_V, Nx::FILTER_L1, 11, 0.0, 4.0},
        {NxCtx::HARMONIC_SUBMODE_V, Nx::FILTER_L1, 12, 0.0, 0.0},
        {NxCtx::HARMONIC_SUBMODE_V, Nx::FILTER_L3, 100, 0.0, 0.0},
        {NxCtx::HARMONIC_SUBMODE_U, Nx::FILTER_L3, 100, 120.0, 200.0},
        {NxCtx::HARMONIC_SUBMODE_U, Nx::FILTER_L2, 100, 0.0, 0.0},
    };
    for (Case const& c : cases) {
        viewer.updateValues(c.mode, m_msv.get(), c.filter, 175, 0);
        // The charts hold a sample for every bin, empty ones included, so the sample index can be
        // used as the bin number.
        ASSERT_EQ(bars(viewer)->dataSize(), size_t(NxContainer::NxBin_t::BIN_COUNT));
        ASSERT_EQ(maxima(viewer)->dataSize(), size_t(NxContainer::NxBin_t::BIN_COUNT));
        EXPECT_EQ(bars(viewer)->sample(c.bin), QPointF(c.bin, c.bar)) << c.filter << " " << c.bin;
        EXPECT_EQ(maxima(viewer)->sample(c.bin), QPointF(c.bin, c.maximum)) << c.filter << " " << c.bin;
    }
    // U3 in the colour of V3 (the default colours tell the phases apart).
    const QColor v3 = slotColour(4);
    // If two of these colours were equal, counting pixels could not tell which phase was drawn.
    ASSERT_NE(v3, slotColour(0));
    ASSERT_NE(v3, slotColour(2));
    viewer.updateValues(NxCtx::HARMONIC_SUBMODE_U, m_msv.get(), Nx::FILTER_L3, 175, 0);
    // A bar of 120 on an axis to 250 takes up nearly half of the plot height, far more than stray
    // pixels of the same colour would.
    EXPECT_GT(colourAtBin(viewer, 100, v3), 20);
    EXPECT_EQ(colourAtBin(viewer, 100, slotColour(0)), 0);
}

TEST_F(NxDispMsvViewerTest, AColourChangeShowsAtTheNextRefresh)
{
    NxDispMsvViewer viewer(m_harm);
    m_msv->vbin(NxContainer::ChannelIndex(0))->bin[200] = 200.0f;
    viewer.updateValues(NxCtx::HARMONIC_SUBMODE_V, m_msv.get(), Nx::FILTER_L1, 175, 0);
    const QColor before = slotColour(0);
    ASSERT_GT(colourAtBin(viewer, 200, before), 20);

    unsigned char other = 0;
    // Picks the first palette entry that differs from the present bar colour and from the colour
    // in slot 2, so that finding it later can only mean the bar was repainted.
    while (NxConf::COLOR_MAP[other] == before || NxConf::COLOR_MAP[other] == slotColour(2))
        ++other;
    {
        auto configuration = Nx::NxLocatorMt<NxConf::NxConfiguration>::get();
        ASSERT_EQ(configuration->colors(true)->setDayColor(NxConf::NxColorIndex(0), other), 0);
    }
    QCoreApplication::processEvents();
    // The explicit replot rules out that the old colour is merely a picture not yet redrawn: the
    // bars really keep it until updateValues() runs.
    viewer.replot();
    EXPECT_GT(colourAtBin(viewer, 200, before), 20) << "recoloured before the refresh";
    viewer.updateValues(NxCtx::HARMONIC_SUBMODE_V, m_msv.get(), Nx::FILTER_L1, 175, 0);
    EXPECT_EQ(colourAtBin(viewer, 200, before), 0);
    EXPECT_GT(colourAtBin(viewer, 200, NxConf::COLOR_MAP[other]), 20);
}

TEST_F(NxDispMsvViewerTest, NoContainerOrNoStepChangesNothing)
{
    NxDispMsvViewer viewer(m_harm);
    viewer.updateValues(NxCtx::HARMONIC_SUBMODE_V, nullptr, Nx::FILTER_L1, 175, 3000);
    // Nothing has been drawn yet, so the chart is empty and the marker stands at 0. Had the
    // frequency been used, it would be at 36.
    EXPECT_EQ(bars(viewer)->dataSize(), 0u);
    EXPECT_EQ(marker(viewer, 25)->xValue(), 0.0);
    viewer.updateValues(NxCtx::HARMONIC_SUBMODE_V, m_msv.get(), Nx::FILTER_L1, 175, 3000);
    // A step the board did not measure: bars drawn, markers and axis where they were.
    m_msv->setBinStepFrequency(NxMsvTest::errorMarker());
    m_msv->vbin(NxContainer::ChannelIndex(0))->bin[3] = 1.0f;
    // With a valid step, 200 Hz would move the first marker to 200 / 5 + 1 = 41 and the 0 would
    // hide the second. Both keep the places from the call before, 36 and 601, and so does the axis
    // label, while the new level at bin 3 is still taken over.
    viewer.updateValues(NxCtx::HARMONIC_SUBMODE_V, m_msv.get(), Nx::FILTER_L1, 200, 0);
    EXPECT_EQ(marker(viewer, 25)->xValue(), 36.0);
    EXPECT_EQ(marker(viewer, 30)->xValue(), 601.0);
    EXPECT_EQ(bars(viewer)->sample(3), QPointF(3, 1.0));
    EXPECT_EQ(NxChartTest::axisLabel(viewer, QwtPlot::xBottom, 250).trimmed(), QStringLiteral("1.25 kHz"));
}

} // namespace
