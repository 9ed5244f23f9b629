/*
 * Runs the energy screen on a simulated board and checks its meters against power worked out
 * separately from the signal model. Each tick advances the board clock by one window, waits until
 * frames are delivered, then refreshes the main window. Key presses start, pause and reset the
 * counting, and the cell texts are read back as numbers. The expected energy is the modelled power
 * times the span between the first and last dates of the displayed container, so it does not
 * depend on how many ticks the run took.
 */
#include "Context/Device/nxcontextfpga.h"
#include "Context/Screen/nxcontextenergy.h"
#include "Context/Screen/nxcontextenergycount.h"
#include "View/Display/Energy/nxdispenergy.h"
#include "View/Display/Energy/nxenergystate.h"
#include "View/Widget/nxmeasurelabel.h"
#include "View/Widget/nxresetbutton.h"
#include "View/nxmenu.h"
#include "nxsimfpga.h"
#include "nxsimscenario.h"
#include "nxsimscreenfixture.h"
#include "nxsimsignal.h"

#include <QLabel>

#include <cmath>

namespace {

// At 0.2 s of board time a tick, 150 ticks make 30 s of counting.
constexpr int ENERGY_ALIVE_TICKS = 150;

// Active power of one phase as the board's FPGA measures the scenario: the sum over the
// orders of Vh Ih cos(phase difference).
double energyAlivePhasePower(int phase)
{
    const NxSim::Scenario scenario = NxSim::ScenarioFile::current();
    NxSim::SignalModel model;
    NxSim::SignalWindow window;
    const double msv[2] = {0, 0};
    // A single window, one tick after the base time, stands for the whole run, so the comparison
    // holds only for a scenario whose power stays steady.
    model.window(scenario, NxTest::SIM_SCREEN_BASE_NS + NxTest::SIM_SCREEN_TICK_NS,
                 NxSim::ScenarioFile::brand() == 1 ? 12 : 10, msv, window);
    const int v = NxSim::FC_V1 + phase;
    const int a = NxSim::FC_A1 + phase;
    const NxSim::SignalValues& s = window.values;
    // The DC product has no angle, so it seeds the sum and the loop starts at order 1. With 230 V
    // and 10 A at 60 degrees apart, an order adds 230 * 10 * 0.5 = 1150 W.
    double p = s.dc[v] * s.dc[a];
    for (int h = 1; h < NxSim::SIG_HARMONICS; ++h)
        p += s.harm[v][h] * s.harm[a][h] * std::cos(s.harmRad[v][h] - s.harmRad[a][h]);
    return p;
}

// A shown meter: the digits of the value cell times the prefix of its neighbour.
double energyAliveShown(NxView::NxDisp::NxDispEnergy* screen, int row, int column)
{
    // "12.5" beside "k" gives 12500. Text that is not a number, such as the dashes, converts to 0,
    // and an unlisted prefix scales by 1.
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
    // Pending events are handled first so that the grab shows the latest state; the image is
    // written only when NX_VIEW_SHOTS names a directory.
    QCoreApplication::processEvents();
    const QImage image = window.grab().toImage().copy(0, 0, 800, 480);
    const QByteArray dir = qgetenv("NX_VIEW_SHOTS");
    if (!dir.isEmpty())
        image.save(QString::fromLocal8Bit(dir) + QLatin1Char('/') + name);
}

// The energy function on the simulated board, with the board clock driven by the test: the
// real acquisition and measurement threads, context manager, main window and screen.
class NxCoreEnergyAliveTest : public NxTest::SimScreenFixture {
protected:
    void SetUp() override
    {
        NxTest::SimScreenFixture::SetUp();
        // A fatal failure in the base SetUp returns only from that function, so it has to be
        // tested here before m_mgr is used.
        if (HasFatalFailure())
            return;
        m_mgr->contextEnergyCount()->activate();
        m_window = std::make_unique<NxView::NxMainWindow>(m_mgr.get(), nullptr, &m_screen, &m_signal);
        m_mgr->associateNxMenu(m_window->menuFrame());
        m_window->show();
    }
    static long long delivered()
    {
        const NxSim::SocCounts c = NxSim::Soc::localCounts();
        return c.total(c.delivered);
    }
    // One window of board time, its frames through the graph, then the 200 ms refresh.
    bool tick()
    {
        // Read before the clock moves: the count is cumulative, and a frame delivered early would
        // otherwise be taken as old and the wait would run out.
        const long long before = delivered();
        if (!advanceBoard())
            return false;
        if (!NxTest::waitFor([&] { return delivered() > before; }, 20000))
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
        // Null when the window displays something other than the energy screen.
        return qobject_cast<NxView::NxDisp::NxDispEnergy*>(m_window->display());
    }
};

TEST_F(NxCoreEnergyAliveTest, CountedMetersArePowerTimesTimeAndResetClearsThem)
{
    ASSERT_NO_FATAL_FAILURE(startAcquisition());

    m_mgr->manageEnergyKeyReleased();
    ASSERT_NE(screen(), nullptr);
    tap(NxKeyboard::KEY_MENU_8);
    ASSERT_EQ(m_mgr->contextEnergy()->countingStatus(), NxCtx::COUNTING_RUNNING);
    for (int i = 0; i < ENERGY_ALIVE_TICKS; ++i)
        ASSERT_TRUE(tick()) << i;
    // Ticking inside the condition keeps board time moving while the dashes remain, so the run may
    // last longer than 150 ticks.
    ASSERT_TRUE(NxTest::waitFor(
        [&] {
            tick();
            return screen()->valueCell(0, 0)->text().trimmed() != QLatin1String("----");
        },
        20000));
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
    // The container is handed back only after both dates are read, since energy points into it.
    m_window->giveBackDisplayedContainer(shown);
    // The lower bound is 150 * 0.2 * 0.9 = 27 s.
    EXPECT_GT(seconds, ENERGY_ALIVE_TICKS * 0.2 * 0.9) << seconds;
    for (int phase = 0; phase < 3; ++phase) {
        // Watt-seconds over 3600 give watt-hours: 1150 W for 30 s is about 9.58 Wh, with a
        // tolerance of about 0.096.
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
    // The question alone is not enough: idle is expected once ENTER follows MENU_7.
    tap(NxKeyboard::KEY_ENTER);
    EXPECT_EQ(m_mgr->contextEnergy()->countingStatus(), NxCtx::COUNTING_IDLE);
    EXPECT_FALSE(screen()->energyState()->isVisible());
    ASSERT_TRUE(NxTest::waitFor(
        [&] {
            // The zeros reach the cells through later refreshes, so the board has to keep ticking
            // after the reset.
            tick();
            return std::fabs(energyAliveShown(screen(), 0, 0)) < 1e-6;
        },
        20000))
        << screen()->valueCell(0, 0)->text().toStdString();
}

} // namespace
