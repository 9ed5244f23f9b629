#include "nxconfiguration.h"
#include "nxcontextenergy.h"
#include "nxcontextenergycount.h"
#include "nxcontextfpga.h"
#include "nxcontextmgr.h"
#include "nxcontextstatemachines.h"
#include "nxcore.h"
#include "nxcoreacquisition.h"
#include "nxcoreservices.h"
#include "nxdispenergy.h"
#include "nxenergystate.h"
#include "nxfakeboardmanager.h"
#include "nxfilesystem.h"
#include "nxkeyboardmgr.h"
#include "nxlivedisplay.h"
#include "nxlocator.h"
#include "nxmainwindow.h"
#include "nxmeasurelabel.h"
#include "nxresetbutton.h"
#include "nxsimfpga.h"
#include "nxsimscenario.h"
#include "nxsimsignal.h"
#include "nxsimsoc.h"
#include "nxtestbus.h"
#include "nxtestroot.h"
#include "nxuidaycolors.h"
#include "nxuidayicons.h"

#include <QCoreApplication>
#include <QDeadlineTimer>
#include <QLabel>
#include <gtest/gtest.h>

#include <cmath>

// At file scope: the resource's initialiser is declared where it is called.
inline void energyAliveImages()
{
    Q_INIT_RESOURCE(nxuiimages);
}

namespace {

using namespace NxControler;

constexpr int64_t ENERGY_ALIVE_TICK_NS = 200000000LL;
// Past a 2-hour boundary: the windows bring the 200 ms frames and the 3 s ones.
constexpr int64_t ENERGY_ALIVE_BASE_NS = 7200LL * 300000 * 1000000000LL;
constexpr int ENERGY_ALIVE_TICKS = 150;

class EnergyAliveServices : public NxCoreServices {
public:
    int startAcquisition(NxCore&, NxContainer::NxLiveDisplayWrite*, NxContainer::NxLiveDisplayWrite*) override
    {
        return 0;
    }
    void stopAcqAcquisition(NxCore&, NxShutdownType) override {}
    bool batteryStatus(NxCtx::BatteryStatus& status, bool& charging) override
    {
        status = NxCtx::CHARGER_OFF_BAT_INF_80;
        charging = false;
        return true;
    }
    void showMessage(int, QString const&) override {}
    bool notifyToShutdown() override { return true; }
    void powerOff(bool) override {}
    void quitEventLoop() override {}
    void saveCurrentConfigToProfile(NxConf::NxProfileId) override {}
    void blinkLedsForShutdown() override {}
    void enableBackLight(bool) override {}
    int startupType() override { return 1; }
    uint16_t model() override { return 0x6103; }
};

template <typename Done> bool energyAliveWait(Done done)
{
    QDeadlineTimer deadline(20000);
    while (!done() && !deadline.hasExpired())
        QCoreApplication::processEvents(QEventLoop::AllEvents, 10);
    return done();
}

// Active power of one phase as the board's FPGA measures the scenario: the sum over the
// orders of Vh Ih cos(phase difference).
double energyAlivePhasePower(int phase)
{
    const NxSim::Scenario scenario = NxSim::ScenarioFile::current();
    NxSim::SignalModel model;
    NxSim::SignalWindow window;
    const double msv[2] = {0, 0};
    model.window(scenario, ENERGY_ALIVE_BASE_NS + ENERGY_ALIVE_TICK_NS, NxSim::ScenarioFile::brand() == 1 ? 12 : 10,
                 msv, window);
    const int v = NxSim::FC_V1 + phase;
    const int a = NxSim::FC_A1 + phase;
    const NxSim::SignalValues& s = window.values;
    double p = s.dc[v] * s.dc[a];
    for (int h = 1; h < NxSim::SIG_HARMONICS; ++h)
        p += s.harm[v][h] * s.harm[a][h] * std::cos(s.harmRad[v][h] - s.harmRad[a][h]);
    return p;
}

// A shown meter: the digits of the value cell times the prefix of its neighbour.
double energyAliveShown(NxView::NxDisp::NxDispEnergy* screen, int row, int column)
{
    const double digits = screen->valueCell(row, column)->text().trimmed().toDouble();
    const QString prefix = screen->prefixCell(row, column)->text();
    const double scale = prefix == QLatin1String("k")   ? 1e3
                         : prefix == QLatin1String("M") ? 1e6
                         : prefix == QLatin1String("m") ? 1e-3
                                                        : 1.0;
    return digits * scale;
}

void energyAliveKeep(QWidget& window, QString const& name)
{
    QCoreApplication::processEvents();
    const QImage image = window.grab().toImage().copy(0, 0, 800, 480);
    const QByteArray dir = qgetenv("NX_VIEW_SHOTS");
    if (!dir.isEmpty())
        image.save(QString::fromLocal8Bit(dir) + QLatin1Char('/') + name);
}

// The energy function on the simulated board, with the board clock driven by the test: the
// real acquisition and measurement threads, context manager, main window and screen.
class NxCoreEnergyAliveTest : public NxTest::InstrumentRootTest {
protected:
    void SetUp() override
    {
        energyAliveImages();
        ASSERT_TRUE(m_bus.isRunning());
        m_fake = std::make_unique<NxTest::FakeBoardManager>();
        ASSERT_TRUE(m_fake->ready());
        m_root.makeDir("/tmp/User_part");
        m_root.makeDir("/tmp/SD");
        NxFileSystem::NxFileSystem::setMountDir(NxFileSystem::USER_PART, m_root.host("/tmp/User_part"));
        Nx::NxLocator<NxView::NxUiColors>::provide(std::make_unique<NxView::NxUiDayColors>());
        Nx::NxLocator<NxView::NxUiIcons>::provide(std::make_unique<NxView::NxUiDayIcons>());
        Nx::NxLocatorMt<NxConf::NxConfiguration>::provide(std::make_unique<NxConf::NxConfiguration>());
        Nx::NxLocatorMt<NxCtx::NxContextStateMachines>::provide(std::make_unique<NxCtx::NxContextStateMachines>());
        m_core = std::make_unique<NxCore>(ERROR_NONE, std::make_unique<EnergyAliveServices>());
        m_clock = std::make_shared<NxSim::ManualSocClock>(ENERGY_ALIVE_BASE_NS);
        NxSim::Soc::setClock(m_clock);
        m_keyboard = std::make_unique<NxKeyboard::NxKeyboardMgr>(nullptr);
        m_mgr = std::make_unique<NxCtx::NxContextMgr>(QCoreApplication::instance(), m_keyboard.get(), nullptr);
        m_mgr->contextEnergyCount()->activate();
        m_window = std::make_unique<NxView::NxMainWindow>(m_mgr.get(), nullptr, &m_screen, &m_signal);
        m_mgr->associateNxMenu(m_window->menuFrame());
        m_window->show();
    }
    void TearDown() override
    {
        NxCore* core = m_core.get();
        m_acquisition.stop([core](QThread* t) { emit core->quitAcqMeasure(t, NxShutdownType(SHUTDOWN_MANUAL)); });
        m_window.reset();
        m_mgr.reset();
        m_keyboard.reset();
        m_core.reset();
        NxSim::Soc::setClock(nullptr);
        Nx::NxLocatorMt<NxCtx::NxContextStateMachines>::provide(nullptr);
        Nx::NxLocatorMt<NxConf::NxConfiguration>::provide(nullptr);
        NxFileSystem::NxFileSystem::setMountDir(NxFileSystem::USER_PART, QString());
        m_fake.reset();
    }
    static long long delivered()
    {
        const NxSim::SocCounts c = NxSim::Soc::localCounts();
        return c.total(c.delivered);
    }
    // One window of board time, its frames through the graph, then the 200 ms refresh.
    bool tick()
    {
        const long long before = delivered();
        if (!m_clock->settle(10000))
            return false;
        m_clock->advance(ENERGY_ALIVE_TICK_NS);
        if (!m_clock->settle(10000))
            return false;
        if (!energyAliveWait([&] { return delivered() > before; }))
            return false;
        // The measurement thread hands its containers over in its own time.
        QCoreApplication::processEvents();
        QMetaObject::invokeMethod(m_window.get(), "updateDisplayValues");
        return true;
    }
    void tap(NxKeyboard::NxKey key)
    {
        m_keyboard->managePressedKeyEvent(key);
        m_keyboard->manageReleasedKeyEvent(key);
    }
    NxView::NxDisp::NxDispEnergy* screen() const
    {
        return qobject_cast<NxView::NxDisp::NxDispEnergy*>(m_window->display());
    }

    NxTest::PrivateSystemBus m_bus;
    std::unique_ptr<NxTest::FakeBoardManager> m_fake;
    std::unique_ptr<NxCore> m_core;
    std::shared_ptr<NxSim::ManualSocClock> m_clock;
    std::unique_ptr<NxKeyboard::NxKeyboardMgr> m_keyboard;
    std::unique_ptr<NxCtx::NxContextMgr> m_mgr;
    NxContainer::NxLiveDisplay m_screen;
    NxContainer::NxLiveDisplay m_signal;
    std::unique_ptr<NxView::NxMainWindow> m_window;
    NxCtx::NxContextFpga m_fpga{nullptr};
    NxCoreAcquisition m_acquisition;
};

TEST_F(NxCoreEnergyAliveTest, CountedMetersArePowerTimesTimeAndResetClearsThem)
{
    ASSERT_EQ(m_acquisition.start(*m_core, &m_fpga, m_mgr.get(), &m_screen, &m_signal), 0);
    ASSERT_TRUE(energyAliveWait([] { return (NxSim::Fpga::current()->peek(0x106) & 0x2) != 0; }));

    m_mgr->manageEnergyKeyReleased();
    ASSERT_NE(screen(), nullptr);
    tap(NxKeyboard::KEY_MENU_8);
    ASSERT_EQ(m_mgr->contextEnergy()->countingStatus(), NxCtx::COUNTING_RUNNING);
    for (int i = 0; i < ENERGY_ALIVE_TICKS; ++i)
        ASSERT_TRUE(tick()) << i;
    ASSERT_TRUE(energyAliveWait([&] {
        tick();
        return screen()->valueCell(0, 0)->text().trimmed() != QLatin1String("----");
    }));
    EXPECT_TRUE(screen()->energyState()->isVisible());
    EXPECT_FALSE(screen()->energyState()->startTime()->text().isEmpty());
    EXPECT_FALSE(screen()->energyState()->pauseTime()->isVisible());
    energyAliveKeep(*m_window, QStringLiteral("alive_energy_running_3L.png"));

    // Paused: the meters stand still, and the time they counted is the strip's span.
    tap(NxKeyboard::KEY_MENU_8);
    for (int i = 0; i < 5; ++i)
        ASSERT_TRUE(tick());
    ASSERT_EQ(m_mgr->contextEnergy()->countingStatus(), NxCtx::COUNTING_PAUSED);
    EXPECT_TRUE(screen()->energyState()->pauseTime()->isVisible());
    EXPECT_FALSE(screen()->energyState()->pauseTime()->text().isEmpty());
    NxContainer::NxContainer* shown = m_window->displayedContainer();
    ASSERT_NE(shown, nullptr);
    const auto* energy = static_cast<NxContainer::NxContEnergy*>(shown);
    const double seconds = double((energy->lastValDate() - energy->firstValDate()).toMilliSeconds()) / 1000.0;
    m_window->giveBackDisplayedContainer(shown);
    EXPECT_GT(seconds, ENERGY_ALIVE_TICKS * 0.2 * 0.9) << seconds;
    for (int phase = 0; phase < 3; ++phase) {
        const double expected = energyAlivePhasePower(phase) * seconds / 3600.0;
        ASSERT_GT(expected, 0.0);
        EXPECT_NEAR(energyAliveShown(screen(), 0, phase), expected, expected * 0.01)
            << "phase " << phase + 1 << " over " << seconds << " s";
    }
    const QString pausedValue = screen()->valueCell(0, 0)->text();
    ASSERT_TRUE(tick());
    EXPECT_EQ(screen()->valueCell(0, 0)->text(), pausedValue);

    tap(NxKeyboard::KEY_MENU_7);
    EXPECT_TRUE(screen()->resetButton()->isVisible());
    energyAliveKeep(*m_window, QStringLiteral("alive_energy_paused_question.png"));
    tap(NxKeyboard::KEY_MENU_7);
    tap(NxKeyboard::KEY_MENU_5);
    energyAliveKeep(*m_window, QStringLiteral("alive_energy_money.png"));
    tap(NxKeyboard::KEY_MENU_4);

    // Reset: idle, the strip hidden, the meters back to zero.
    tap(NxKeyboard::KEY_MENU_7);
    tap(NxKeyboard::KEY_ENTER);
    EXPECT_EQ(m_mgr->contextEnergy()->countingStatus(), NxCtx::COUNTING_IDLE);
    EXPECT_FALSE(screen()->energyState()->isVisible());
    ASSERT_TRUE(energyAliveWait([&] {
        tick();
        return std::fabs(energyAliveShown(screen(), 0, 0)) < 1e-6;
    })) << screen()->valueCell(0, 0)->text().toStdString();
}

} // namespace
