/*
 * Times the painting of one 756 by 323 dashboard page in four ways: through the list view's
 * viewport, through its delegate alone, and with a hand-written painter loop without and with
 * texts. main creates the application, has setUp fill the locators and give the divisions their
 * states, runs the benchmarks and then calls tearDown. The benchmarks fetch the same division
 * model through the monitor's locator, so they work only between those two calls. They draw into
 * images of equal size and format, which makes their times comparable.
 */
#include "Common/nxlocator.h"
#include "Configuration/nxconfiguration.h"
#include "Monitor/Dashboard/nxmonitordivision.h"
#include "Monitor/nxmonitor.h"
#include "View/Display/Monitor/nxdispmonitordivision.h"
#include "View/Display/Monitor/nxdispmonitordivisionslistview.h"
#include "View/nxmonitordivisionicons.h"
#include "View/nxuidaycolors.h"
#include "View/nxuidayicons.h"

#include <QApplication>
#include <QImage>
#include <QPainter>

#include <benchmark/benchmark.h>

#include <memory>
#include <vector>

// A page of the monitoring dashboard: the eleven judged divisions' grid rendered by the tile
// delegate, against the same eight frames, badges and already scaled pictures drawn with one
// painter.
namespace nx_dashboardbench {

using Status = NxMonit::NxMonitorDivisionStatus;

// The configuration is provided before the monitor is built, and tearDown releases the two in
// reverse, so the configuration outlives the monitor.
void setUp()
{
    Nx::NxLocatorMt<NxConf::NxConfiguration>::provide(std::make_unique<NxConf::NxConfiguration>());
    Nx::NxLocator<NxView::NxUiColors>::provide(std::make_unique<NxView::NxUiDayColors>());
    Nx::NxLocator<NxView::NxUiIcons>::provide(std::make_unique<NxView::NxUiDayIcons>());
    Nx::NxLocatorMt<NxMonit::NxMonitor>::provide(std::make_unique<NxMonit::NxMonitor>());
    NxView::installMonitorDivisionIcons();
    auto model = Nx::NxLocatorMt<NxMonit::NxMonitor>::get();
    // Indexed by division type, one entry for each turn of the loop below; the list and the loop's
    // limit must change together.
    const Status::Status statuses[] = {Status::ISSUES, Status::CLEAN, Status::CLEAN, Status::ISSUES,
                                       Status::CLEAN,  Status::ISSUES, Status::WORKING, Status::CLEAN,
                                       Status::CLEAN,  Status::UNKNOWN, Status::CLEAN};
    for (int t = 0; t < 11; ++t) {
        NxMonit::NxMonitorDivision* d = model->getMonitorDivision(NxMonit::NxMonitorDivisionType(t));
        // Only divisions with issues get a count, their index plus one: types 0, 3 and 5 show 1, 4
        // and 6.
        d->setNbIssues(statuses[t] == Status::ISSUES ? unsigned(t + 1) : 0u);
        d->setStatus(statuses[t]);
    }
}

void tearDown()
{
    Nx::NxLocatorMt<NxMonit::NxMonitor>::provide(nullptr);
    Nx::NxLocatorMt<NxConf::NxConfiguration>::provide(nullptr);
}

void BM_DashboardPaint(benchmark::State& state)
{
    NxMonit::NxMonitorDivisionsModel* divisions = Nx::NxLocatorMt<NxMonit::NxMonitor>::get()->getMonitorDivisionsModel();
    NxView::NxDisp::NxDispMonitorDivisionsListView view(divisions, 4, 2, nullptr);
    view.setFixedSize(756, 323);
    view.show();
    // Showing the view posts events; handling them here keeps that one-off work out of the timed
    // loop.
    QCoreApplication::processEvents();
    QImage page(756, 323, QImage::Format_RGB32);
    for (auto _ : state) {
        view.viewport()->render(&page);
        // Handing over the pixel pointer makes the compiler treat the drawn image as used.
        benchmark::DoNotOptimize(page.bits());
    }
}
BENCHMARK(BM_DashboardPaint)->Unit(benchmark::kMicrosecond);

// The eight tiles through the delegate alone, without the list view's own painting.
void BM_DashboardPaintTiles(benchmark::State& state)
{
    NxMonit::NxMonitorDivisionsModel* divisions = Nx::NxLocatorMt<NxMonit::NxMonitor>::get()->getMonitorDivisionsModel();
    NxView::NxDisp::NxDispMonitorDivisionsListView view(divisions, 4, 2, nullptr);
    view.setFixedSize(756, 323);
    view.show();
    QCoreApplication::processEvents();
    // Borrowed from the view, so it is valid only while the view lives and must not be deleted
    // here.
    QAbstractItemDelegate* delegate = view.itemDelegate();
    QImage page(756, 323, QImage::Format_RGB32);
    for (auto _ : state) {
        // The delegate draws tiles and not the page behind them, so the page is cleared each time,
        // as in the baseline.
        page.fill(Qt::white);
        QPainter painter(&page);
        for (int row = 0; row < 8; ++row) {
            QStyleOptionViewItem option;
            // No view prepares the option here: widget and rectangle are set by hand, and the rest
            // keeps its defaults, so no tile is painted as selected or focused.
            option.widget = &view;
            const QModelIndex index = divisions->index(row, 0);
            option.rect = view.visualRect(index);
            delegate->paint(&painter, option, index);
        }
        // Ends the drawing before the pixels are touched.
        painter.end();
        benchmark::DoNotOptimize(page.bits());
    }
}
BENCHMARK(BM_DashboardPaintTiles)->Unit(benchmark::kMicrosecond);

// Shared body of both baselines; texts adds three strings to each tile.
void paintBaseline(benchmark::State& state, bool texts)
{
    NxMonit::NxMonitorDivisionsModel* divisions = Nx::NxLocatorMt<NxMonit::NxMonitor>::get()->getMonitorDivisionsModel();
    // Loading and scaling happen before the timed loop, so the baseline pays only for drawing.
    // Scaling keeps the proportions: a 200 by 200 picture becomes 130 by 130.
    std::vector<QImage> pictures;
    for (int row = 0; row < 8; ++row) {
        const QString path = divisions->index(row, 0).data(NxMonit::NxMonitorDivisionsModel::IconUrlRole).toString();
        pictures.push_back(QImage(path, "PNG").scaled(157, 130, Qt::KeepAspectRatio, Qt::FastTransformation));
    }
    const QImage ok = QImage(Nx::NxLocator<NxView::NxUiIcons>::get().getIcon(149, NxView::Screen));
    QImage page(756, 323, QImage::Format_RGB32);
    for (auto _ : state) {
        page.fill(Qt::white);
        QPainter painter(&page);
        painter.setRenderHint(QPainter::Antialiasing, true);
        // Frames and badges filled like the tiles'.
        painter.setBrush(QBrush(Qt::white, Qt::SolidPattern));
        for (int row = 0; row < 8; ++row) {
            // Four tiles to a row: index 5 lands in column 1 of the second row, at x 188, y 161.
            // The grid takes 752 by 322 of the page.
            const QRect tile(row % 4 * 188, row / 4 * 161, 188, 161);
            // Asks the real tile for its areas, so the baseline draws in the same places.
            const auto a = NxView::NxDisp::NxDispMonitorDivision::tileAreas(tile, false);
            painter.setPen(QPen(Qt::red, 2));
            painter.drawRoundedRect(a.frame, 10, 10);
            painter.drawRoundedRect(a.badge, 16, 16);
            painter.drawImage(a.badge, ok);
            painter.setOpacity(0.2);
            // Centre minus centre gives the top left corner: in the first tile, centred at 93, 80,
            // a 130 by 130 picture starts at 29, 16.
            painter.drawImage(tile.center() - pictures[size_t(row)].rect().center(), pictures[size_t(row)]);
            // Opacity stays set on the painter; without this the texts and the following tiles
            // would be drawn at 20 percent.
            painter.setOpacity(1.0);
            if (texts) {
                // This is a copy, so each change of size or weight needs another setFont to take
                // effect.
                QFont font = painter.font();
                font.setBold(true);
                font.setPointSize(12);
                painter.setFont(font);
                painter.drawText(a.title, Qt::AlignLeft | Qt::AlignVCenter, QStringLiteral("DIVISION"));
                font.setPointSize(25);
                painter.setFont(font);
                painter.drawText(a.issues, Qt::AlignHCenter | Qt::AlignTop, QString::number(row));
                font.setPointSize(12);
                font.setBold(false);
                painter.setFont(font);
                painter.drawText(a.issues, Qt::AlignHCenter | Qt::AlignBottom, QStringLiteral("issues"));
            }
        }
        painter.end();
        benchmark::DoNotOptimize(page.bits());
    }
}
void BM_DashboardPaintBaseline(benchmark::State& state)
{
    paintBaseline(state, false);
}
BENCHMARK(BM_DashboardPaintBaseline)->Unit(benchmark::kMicrosecond);

// The baseline with the tiles' three texts each: what the texts alone cost.
void BM_DashboardPaintBaselineTexts(benchmark::State& state)
{
    paintBaseline(state, true);
}
BENCHMARK(BM_DashboardPaintBaselineTexts)->Unit(benchmark::kMicrosecond);

} // namespace nx_dashboardbench

int main(int argc, char** argv)
{
    // Qt reads the platform when the application object is built, so this comes first. A value
    // already set in the environment wins.
    if (qEnvironmentVariableIsEmpty("QT_QPA_PLATFORM"))
        qputenv("QT_QPA_PLATFORM", "offscreen");
    QApplication app(argc, argv);
    // Registers the compiled-in images before setUp installs the icons. The macro must stand
    // outside any namespace, hence its place in main.
    Q_INIT_RESOURCE(nxuiimages);
    nx_dashboardbench::setUp();
    benchmark::Initialize(&argc, argv);
    benchmark::RunSpecifiedBenchmarks();
    benchmark::Shutdown();
    nx_dashboardbench::tearDown();
    return 0;
}
