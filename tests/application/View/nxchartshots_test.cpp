#include "View/Widget/Dial/nxdial.h"
#include "View/Widget/Dial/nxvector.h"
#include "View/Widget/Harmonic/nxharmbarchart.h"
#include "View/Widget/Harmonic/nxharmtopchart.h"
#include "View/Widget/Harmonic/nxharmviewer.h"
#include "View/Widget/Msv/nxmsvbarchart.h"
#include "View/Widget/Msv/nxmsvbarchartmax.h"
#include "View/Widget/Msv/nxmsvviewer.h"
#include "View/Widget/Trend/nxtrendbarchart.h"
#include "View/Widget/Trend/nxtrendcurveviewer.h"
#include "View/Widget/Waveform/nxwaveformviewer.h"
#include "View/Widget/nxcurve.h"
#include "nxcharttestsupport.h"

#include <qwt_plot_curve.h>

#include <QDateTime>

#include <cmath>
#include <memory>
#include <vector>

namespace NxW = NxView::NxWidget;

namespace {

class NxChartShotsTest : public NxViewTest::NxThemeFixture, public ::testing::WithParamInterface<bool> {
protected:
    void SetUp() override
    {
        NxViewTest::NxThemeFixture::SetUp();
        setNight(GetParam());
    }

    QString shotName(const char* chart) const
    {
        return QString::fromLatin1(chart) + (GetParam() ? QStringLiteral("_night") : QStringLiteral("_day"));
    }

    // The screen around the chart, the frame of its drawing area and the area itself
    // take the colours of the theme.
    void expectThemed(QImage const& shot, QwtPlot& plot) const
    {
        const NxView::NxUiColors& colours = Nx::NxLocator<NxView::NxUiColors>::get();
        const QPoint canvas = plot.canvas()->mapTo(plot.window(), QPoint(0, 0));
        EXPECT_EQ(shot.pixelColor(2, 2), colours.getDispBackground());
        EXPECT_EQ(shot.pixelColor(canvas + QPoint(0, 100)), colours.getDispText());
        EXPECT_EQ(shot.pixelColor(canvas + QPoint(1, 100)), colours.getDispText());
        EXPECT_EQ(shot.pixelColor(canvas + QPoint(4, 4)), colours.getDispBackground());
    }

    static QColor channel(int i)
    {
        static const QColor colours[] = {NxView::RED, NxView::BLUE, QColor(0, 160, 0), NxView::ORANGE};
        return colours[i % 4];
    }
};

const double tc_c_chartShotsPi = std::acos(-1.0);

// Reaches the template curve and the second frequency marker, as the concrete viewer does.
class NxChartShotsMsv : public NxW::NxMsvViewer {
public:
    using NxW::NxMsvViewer::NxMsvViewer;
    void showLimits()
    {
        templateCurve()->setSamples(QVector<QPointF>{{0, 9}, {125, 9}, {250, 5}, {500, 3}, {750, 3}});
        setMonitoringTemplate(true);
        msv2Marker()->setVisible(true);
    }
};

} // namespace

TEST_P(NxChartShotsTest, WaveformViewer)
{
    NxChartTest::NxChartScreen screen;
    auto* viewer = new NxW::NxWaveformViewer(512, 280, &screen);
    viewer->move(10, 60);
    for (int phase = 0; phase < 3; ++phase) {
        auto* voltage = new NxW::NxCurve(viewer, QwtPlot::xTop, QwtPlot::yLeft, 512, false);
        auto* current = new NxW::NxCurve(viewer, QwtPlot::xTop, QwtPlot::yRight, 512, false);
        for (int i = 0; i < 512; ++i) {
            const double a = 2.0 * tc_c_chartShotsPi * i / 256.0 - phase * 2.0 * tc_c_chartShotsPi / 3.0;
            voltage->setData(i, 325.0 * std::sin(a), 0);
            current->setData(i, 12.0 * std::sin(a - 0.5), 0);
        }
        voltage->setColor(channel(phase));
        current->setColor(channel(phase).darker(150));
        voltage->updateCurve(-1);
        current->updateCurve(-1);
    }
    viewer->setFirstExtrema({-325.0, 325.0}, 16.0, QStringLiteral("V"), NxW::NxWaveformViewer::SYMMETRIC);
    viewer->displaySecondScale(true);
    viewer->setSecondExtrema({-12.0, 12.0}, 2.0, QStringLiteral("A"), NxW::NxWaveformViewer::SYMMETRIC);
    viewer->setCursorPos(200);
    viewer->showHourglass(true);
    viewer->replot();
    const QImage shot = grab(screen);
    NxChartTest::keepShot(shot, shotName("waveform"));
    expectThemed(shot, *viewer);
}

TEST_P(NxChartShotsTest, PhasorDial)
{
    NxChartTest::NxChartScreen screen;
    const QColor text = Nx::NxLocator<NxView::NxUiColors>::get().getDispText();
    auto* dial = new NxW::NxDial(&screen);
    dial->setGeometry(20, 60, 375, 375);
    NxW::NxScaleRound& round = dial->scaleRound();
    round.setColorCircle(text);
    round.setColorLabel(text);
    for (NxW::NxScaleType t : {NxW::SCALE_MINOR, NxW::SCALE_MEDIUM, NxW::SCALE_MAJOR})
        round.setColorScales(t, text);
    round.setScales(NxW::SCALE_MINOR, {15, 45, 75, 105, 135, 165, 195, 225, 255, 285, 315, 345});
    round.setScales(NxW::SCALE_MAJOR, {0, 30, 60, 90, 120, 150, 180, 210, 240, 270, 300, 330});
    round.setScalesLabel({"0", "30", "60", "90", "120", "150", "180", "-150", "-120", "-90", "-60", "-30"});
    round.setHideLabel(false);
    dial->scaleDiameterHor().setColorDiameter(text);
    dial->scaleDiameterVer().setColorDiameter(text);
    const struct {
        const char* label;
        double angle, magnitude;
        int colour;
    } phasors[] = {{"V1", 0, 0.95, 0},   {"V2", -120, 0.95, 1}, {"V3", 120, 0.95, 2}, {"A1", -25, 0.6, 0},
                   {"A2", -145, 0.6, 1}, {"A3", 95, 0.6, 2},    {"VN", 3, 0.05, 3},   {"AN", 178, 0.1, 3}};
    std::vector<std::unique_ptr<NxW::NxVector>> vectors;
    for (const auto& p : phasors) {
        vectors.push_back(std::make_unique<NxW::NxVector>());
        NxW::NxVector& v = *vectors.back();
        v.setLabel(QString::fromLatin1(p.label));
        v.setAngle(p.angle);
        v.setMagnitude(p.magnitude);
        v.setColor(channel(p.colour));
        v.setLineWidth(p.label[0] == 'V' ? 2 : 1);
        v.setHide(false);
        v.setHideLabel(false);
        dial->addVector(&v);
    }
    const QImage shot = grab(screen);
    NxChartTest::keepShot(shot, shotName("dial"));
    EXPECT_EQ(shot.pixelColor(2, 2), Nx::NxLocator<NxView::NxUiColors>::get().getDispBackground());
    // The circle in the text colour at the top, the first vector along the horizontal.
    QImage img(375, 375, QImage::Format_RGB32);
    QPainter painter(&img);
    const double r = dial->updateSize(&painter);
    EXPECT_GT(NxChartTest::countColour(shot, QRect(20 + 187 - 2, 60 + int(187.5 - r) - 2, 5, 5), text), 0);
    EXPECT_GT(NxChartTest::countColour(shot, QRect(20 + 200, 60 + 186, 100, 3), channel(0)), 50);
}

TEST_P(NxChartShotsTest, HarmonicBarChart)
{
    NxChartTest::NxChartScreen screen;
    auto* viewer = new NxW::NxHarmViewer(645, 220, &screen);
    viewer->move(10, 80);
    auto* bars = new NxW::NxHarmBarChart(viewer, NxW::BAR_CHART_THREE);
    auto* caps = new NxW::NxHarmTopChart(viewer, NxW::TOP_CHART_THREE);
    bars->setColor(channel(0), channel(1), channel(2));
    bars->setDataRange(0, 31);
    caps->setDataRange(0, 31);
    QVector<QwtSetSample> values;
    QVector<QwtSetSample> maxima;
    for (int rank = 0; rank < 32; ++rank) {
        const double base = rank == 1 ? 100.0 : (rank % 2 ? 40.0 / rank : 1.5);
        values.append(QwtSetSample(rank, {base, base * 0.8, base * 0.6}));
        maxima.append(QwtSetSample(rank, {base * 1.2, base, base * 0.9}));
    }
    values[3].set = {130.0, 30.0, 20.0};
    bars->setSamples(values);
    caps->setSamples(maxima);
    viewer->setYAxisRange(0, 50);
    viewer->setCursor(5);
    const QImage shot = grab(screen);
    NxChartTest::keepShot(shot, shotName("harmonic"));
    expectThemed(shot, *viewer);
}

TEST_P(NxChartShotsTest, MainsSignallingBarChart)
{
    NxChartTest::NxChartScreen screen;
    auto* viewer = new NxChartShotsMsv(601, 220, &screen);
    viewer->move(10, 80);
    viewer->setYAxisRange(0, 10);
    auto* bars = new NxW::NxMsvBarChart(viewer);
    auto* maxima = new NxW::NxMsvBarChartMax(viewer);
    bars->setColor(channel(0));
    maxima->setColor(channel(1));
    QVector<QPointF> levels;
    QVector<QPointF> peaks;
    for (int bin = 0; bin < 750; bin += 5) {
        const double v = 0.5 + 0.4 * std::sin(bin / 30.0) + (bin == 45 ? 6.0 : 0.0);
        levels.append({double(bin), v});
        peaks.append({double(bin), v * 1.3});
    }
    bars->setSamples(levels);
    maxima->setSamples(peaks);
    maxima->setMsvPosition(9, 100);
    viewer->setMsv1Marker(45);
    viewer->setMsv2Marker(500);
    viewer->showLimits();
    viewer->setCursor(45);
    const QImage shot = grab(screen);
    NxChartTest::keepShot(shot, shotName("msv"));
    expectThemed(shot, *viewer);
}

TEST_P(NxChartShotsTest, TrendCurveViewer)
{
    NxChartTest::NxChartScreen screen;
    auto* viewer = new NxW::NxTrendCurveViewer(601, 220, &screen);
    viewer->move(10, 80);
    QString minutes = QStringLiteral("min");
    QString volts = QStringLiteral("V");
    const QDateTime start(QDate(2025, 3, 5), QTime(10, 0), Qt::UTC);
    viewer->setXScaleProperties(static_cast<unsigned long long>(start.toSecsSinceEpoch()) * 1000000000ull, 60.0f,
                                minutes, 4);
    viewer->setYScaleProperties(volts, false, true);
    viewer->setYScale(200.0f, 260.0f);
    auto* bars = new NxW::NxTrendBarChart(viewer);
    bars->setColor(channel(0), channel(2));
    bars->setDataRange(0, 119);
    bars->setSelectionRange(40, 60);
    QVector<QPointF> points;
    for (int i = 0; i < 120; ++i)
        points.append({double(i), i == 70 ? std::nan("") : 230.0 + 15.0 * std::sin(i / 12.0)});
    bars->setSamples(points);
    viewer->setCursor(50);
    const QImage shot = grab(screen);
    NxChartTest::keepShot(shot, shotName("trend"));
    expectThemed(shot, *viewer);
}

INSTANTIATE_TEST_SUITE_P(DayAndNight, NxChartShotsTest, ::testing::Values(false, true),
                         [](const ::testing::TestParamInfo<bool>& info) { return info.param ? "Night" : "Day"; });
