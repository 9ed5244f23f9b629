/*
 * Compares building the complete trend measures page with building a bare grid of 48 check boxes.
 * Setup creates one manager and one menu, moves the manager's context to the trend configuration,
 * and leaves both in a global that the page benchmark reads. Setup must therefore precede the runs
 * and teardown follow them, both while the QApplication exists.
 */
#include "Common/nxlocator.h"
#include "Configuration/nxconfiguration.h"
#include "Context/Configuration/nxcontextconfiguration.h"
#include "Context/nxcontextmgr.h"
#include "StateMachines/nxcontextstatemachines.h"
#include "View/Display/nxdisplay.h"
#include "View/Display/nxdisplayfactory.h"
#include "View/Widget/nxcheckboxlabel.h"
#include "View/nxmenu.h"
#include "View/nxuidaycolors.h"
#include "View/nxuidayicons.h"

#include <QApplication>
#include <QFrame>
#include <QGridLayout>
#include <QTemporaryDir>

#include <benchmark/benchmark.h>

#include <memory>

// A change of sub-page on the trend measures page builds a new page of 48 check boxes: the
// whole page against the 48 bare boxes it holds.
namespace nx_setuppagesbench {

// Members are destroyed in reverse order: the menu first, then the manager it points to, and last
// the directory behind NX_ROOT.
struct Instrument {
    QTemporaryDir root;
    std::unique_ptr<NxCtx::NxContextMgr> manager;
    std::unique_ptr<NxView::NxMTab::NxMenu> menu;
};
Instrument* l_g_instrument = nullptr;

void setUp()
{
    l_g_instrument = new Instrument;
    // Set before the configuration and the manager are constructed, so that they start with the
    // temporary root in place.
    qputenv("NX_ROOT", l_g_instrument->root.path().toLocal8Bit());
    Nx::NxLocatorMt<NxCtx::NxContextStateMachines>::provide(std::make_unique<NxCtx::NxContextStateMachines>());
    Nx::NxLocatorMt<NxConf::NxConfiguration>::provide(std::make_unique<NxConf::NxConfiguration>());
    Nx::NxLocator<NxView::NxUiColors>::provide(std::make_unique<NxView::NxUiDayColors>());
    Nx::NxLocator<NxView::NxUiIcons>::provide(std::make_unique<NxView::NxUiDayIcons>());
    l_g_instrument->manager = std::make_unique<NxCtx::NxContextMgr>(QCoreApplication::instance(), nullptr, nullptr);
    l_g_instrument->menu = std::make_unique<NxView::NxMTab::NxMenu>(l_g_instrument->manager.get());
    NxCtx::NxContextMgr* manager = l_g_instrument->manager.get();
    // These steps bring the context to the trend configuration's sub-page 1 before the factory
    // builds a page with this manager.
    manager->manageSetupKeyReleased();
    manager->appendToHistory(manager->contextConfiguration(), QVariant::fromValue(NxCtx::CONFIG_SUBMODE_TREND), 0,
                             false);
    manager->contextConfiguration()->setSubPage(1);
    manager->contextConfiguration()->setTrendConfigurationId(1);
}

// The instrument goes first, while the services are still registered; they are then withdrawn in
// the reverse of the order they were provided.
void tearDown()
{
    delete l_g_instrument;
    l_g_instrument = nullptr;
    Nx::NxLocatorMt<NxConf::NxConfiguration>::provide(nullptr);
    Nx::NxLocatorMt<NxCtx::NxContextStateMachines>::provide(nullptr);
    qunsetenv("NX_ROOT");
}

void BM_TrendMeasPageBuild(benchmark::State& state)
{
    NxView::NxDisp::NxDisplayFactory factory(NxCtx::MODEL_MIDDLE);
    for (auto _ : state) {
        // A new page is built in each pass and destroyed at its end, so the time includes
        // construction, showing, the events pending after it, and destruction.
        std::unique_ptr<NxView::NxDisp::NxDisplay> page(factory.getNewFactory(
            NxView::NxDisp::DISPLAY_CONF_TREND_MEASURES, l_g_instrument->manager.get(), l_g_instrument->menu.get(),
            nullptr));
        page->show();
        QCoreApplication::processEvents();
        benchmark::DoNotOptimize(page.get());
    }
}
BENCHMARK(BM_TrendMeasPageBuild)->Unit(benchmark::kMillisecond);

void BM_CheckboxGridBuild(benchmark::State& state)
{
    for (auto _ : state) {
        QFrame frame;
        frame.resize(800, 323);
        // The frame owns the layout and, through it, the boxes, so all are freed when the frame
        // leaves scope, within the timed pass.
        auto* grid = new QGridLayout(&frame);
        // Fills 6 rows of 8: box 10 lands in row 1, column 2.
        for (int i = 0; i < 48; ++i)
            grid->addWidget(new NxView::NxWidget::NxCheckboxLabel(QStringLiteral("Urms"), true, 32, 32), i / 8, i % 8);
        frame.show();
        QCoreApplication::processEvents();
        benchmark::DoNotOptimize(&frame);
    }
}
BENCHMARK(BM_CheckboxGridBuild)->Unit(benchmark::kMillisecond);

} // namespace nx_setuppagesbench

int main(int argc, char** argv)
{
    if (qEnvironmentVariableIsEmpty("QT_QPA_PLATFORM"))
        qputenv("QT_QPA_PLATFORM", "offscreen");
    QApplication app(argc, argv);
    // Registers the compiled-in images before any widget is built. The macro has to be used
    // outside a namespace, so it stands here and not in setUp.
    Q_INIT_RESOURCE(nxuiimages);
    nx_setuppagesbench::setUp();
    benchmark::Initialize(&argc, argv);
    benchmark::RunSpecifiedBenchmarks();
    benchmark::Shutdown();
    nx_setuppagesbench::tearDown();
    return 0;
}
