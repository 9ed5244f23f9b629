#include "nxconfiguration.h"
#include "nxcontextfpga.h"
#include "nxcontextmgr.h"
#include "nxcontextstatemachines.h"
#include "nxcontextwaveform.h"
#include "nxcore.h"
#include "nxcoreacquisition.h"
#include "nxcoreservices.h"
#include "nxdispfresnelvalues.h"
#include "nxdispwavefresnel.h"
#include "nxdispwaveminmax.h"
#include "nxdispwavesummary.h"
#include "nxdispwavetable.h"
#include "nxfakeboardmanager.h"
#include "nxfilesystem.h"
#include "nxkeyboardmgr.h"
#include "nxlivedisplay.h"
#include "nxlocator.h"
#include "nxmainwindow.h"
#include "nxmeasurelabel.h"
#include "nxsimfpga.h"
#include "nxsimsoc.h"
#include "nxtestbus.h"
#include "nxtestroot.h"
#include "nxuidaycolors.h"
#include "nxuidayicons.h"

#include <QCoreApplication>
#include <QDeadlineTimer>
#include <QDir>
#include <QImage>
#include <QLabel>
#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>
#include <memory>

// The images of the view library, registered from the global namespace.
static void initWaveTablesImages()
{
    Q_INIT_RESOURCE(nxuiimages);
}

namespace {

using namespace NxControler;

constexpr int64_t WAVE_TABLES_TICK_NS = 200000000LL;
// Past a 2-hour boundary, as the acquisition test starts.
constexpr int64_t WAVE_TABLES_BASE_NS = 7200LL * 300000 * 1000000000LL;

class WaveTablesServices : public NxCoreServices {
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

template <typename Done> bool waveTablesWaitFor(Done done, int ms = 10000)
{
    QDeadlineTimer deadline(ms);
    while (!done() && !deadline.hasExpired())
        QCoreApplication::processEvents(QEventLoop::AllEvents, 20);
    return done();
}

// The core's acquisition on the simulated board feeding the main window's live displays,
// with the board's clock in the test's hands.
class NxWaveTableScreensTest : public NxTest::InstrumentRootTest {
protected:
    void SetUp() override
    {
        initWaveTablesImages();
        ASSERT_TRUE(m_bus.isRunning());
        m_fake = std::make_unique<NxTest::FakeBoardManager>();
        ASSERT_TRUE(m_fake->ready());
        Nx::NxLocator<NxView::NxUiColors>::provide(std::make_unique<NxView::NxUiDayColors>());
        Nx::NxLocator<NxView::NxUiIcons>::provide(std::make_unique<NxView::NxUiDayIcons>());
        m_root.makeDir("/tmp/User_part");
        m_root.makeDir("/tmp/SD");
        NxFileSystem::NxFileSystem::setMountDir(NxFileSystem::USER_PART, m_root.host("/tmp/User_part"));
        NxFileSystem::NxFileSystem::setMountDir(NxFileSystem::SD_CARD, m_root.host("/tmp/SD"));
        Nx::NxLocatorMt<NxConf::NxConfiguration>::provide(std::make_unique<NxConf::NxConfiguration>());
        Nx::NxLocatorMt<NxCtx::NxContextStateMachines>::provide(std::make_unique<NxCtx::NxContextStateMachines>());
        m_core = std::make_unique<NxCore>(ERROR_NONE, std::make_unique<WaveTablesServices>());
        m_clock = std::make_shared<NxSim::ManualSocClock>(WAVE_TABLES_BASE_NS);
        NxSim::Soc::setClock(m_clock);
        m_keyboard = std::make_unique<NxKeyboard::NxKeyboardMgr>(nullptr);
        m_mgr = std::make_unique<NxCtx::NxContextMgr>(QCoreApplication::instance(), m_keyboard.get(), nullptr);
    }
    void TearDown() override
    {
        if (m_acquisition) {
            NxCore* core = m_core.get();
            m_acquisition->stop([core](QThread* t) { emit core->quitAcqMeasure(t, NxShutdownType(SHUTDOWN_MANUAL)); });
        }
        m_acquisition.reset();
        m_window.reset();
        m_mgr.reset();
        m_keyboard.reset();
        m_core.reset();
        NxSim::Soc::setClock(nullptr);
        Nx::NxLocatorMt<NxCtx::NxContextStateMachines>::provide(nullptr);
        Nx::NxLocatorMt<NxConf::NxConfiguration>::provide(nullptr);
        m_fake.reset();
    }

    void tick()
    {
        ASSERT_TRUE(m_clock->settle(10000));
        m_clock->advance(WAVE_TABLES_TICK_NS);
        ASSERT_TRUE(m_clock->settle(10000));
    }
    // Runs the board until the text is a value.
    template <typename Text> bool waitForValue(Text text)
    {
        for (int i = 0; i < 25; ++i) {
            tick();
            if (waveTablesWaitFor([&] { return !text().isEmpty() && !text().startsWith(QStringLiteral("----")); }, 600))
                return true;
        }
        return false;
    }
    void softKey(void (NxKeyboard::NxKeyboardMgr::*pressed)(), void (NxKeyboard::NxKeyboardMgr::*released)())
    {
        emit(m_keyboard.get()->*pressed)();
        emit(m_keyboard.get()->*released)();
        QCoreApplication::processEvents();
    }
    void shoot(const char* name)
    {
        const QImage shot = m_window->grab(QRect(0, 0, 800, 480)).toImage();
        ASSERT_EQ(shot.size(), QSize(800, 480));
        const QString path = QDir::tempPath() + QStringLiteral("/nx_") + QLatin1String(name) + QStringLiteral(".png");
        EXPECT_TRUE(shot.save(path));
        std::printf("screenshot: %s\n", qPrintable(path));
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
    std::unique_ptr<NxCoreAcquisition> m_acquisition;
};

TEST_F(NxWaveTableScreensTest, PhasorsMinMaxAndSummaryOfTheSimulatedInstallation)
{
    using namespace NxView::NxDisp;
    m_window = std::make_unique<NxView::NxMainWindow>(m_mgr.get(), nullptr, &m_screen, &m_signal, nullptr);
    m_mgr->setMainWindow(m_window.get());
    m_mgr->contextWaveform()->activate();
    m_mgr->sendNewDisplay();
    m_window->show();
    NxCtx::NxContextFpga fpga(nullptr);
    m_acquisition = std::make_unique<NxCoreAcquisition>();
    ASSERT_EQ(m_acquisition->start(*m_core, &fpga, m_mgr.get(), &m_screen, &m_signal), 0);
    ASSERT_TRUE(waveTablesWaitFor([] { return (NxSim::Fpga::current()->peek(0x106) & 0x2) != 0; }));
    m_window->enableDisplayUpdate();

    using K = NxKeyboard::NxKeyboardMgr;
    softKey(&K::menu6KeyPressed, &K::menu6KeyReleased);
    auto* phasors = dynamic_cast<NxDispWaveFresnel*>(m_window->display());
    ASSERT_NE(phasors, nullptr);
    // Three phases, five wires: "3U" first, then "3V".
    emit m_keyboard->downKeyReleased();
    ASSERT_EQ(phasors->filterMode(), Nx::FILTER_3V);
    NxDispFresnelValues* table = phasors->values();
    ASSERT_TRUE(waitForValue([table] { return table->value(0)->text(); }));
    EXPECT_EQ(table->name(0)->text(), QStringLiteral("Vf1"));
    const double vf1 = table->value(0)->text().trimmed().toDouble();
    EXPECT_NEAR(vf1, 230.0, 1.0) << table->value(0)->text().toStdString();
    EXPECT_EQ(table->unit(0)->text(), QStringLiteral("V"));
    EXPECT_EQ(table->value(3)->text(), QStringLiteral("+ 120.0")) << table->value(3)->text().toStdString();
    EXPECT_EQ(table->value(6)->text().trimmed(), QStringLiteral("0.00")) << table->value(6)->text().toStdString();
    shoot("waveform_phasors_3v");
    // "3A", then "L1".
    emit m_keyboard->downKeyReleased();
    emit m_keyboard->downKeyReleased();
    ASSERT_EQ(phasors->filterMode(), Nx::FILTER_L1);
    tick();
    ASSERT_TRUE(waitForValue([table] { return table->value(3)->text(); }));
    // The current lags the voltage by the load angle.
    EXPECT_EQ(table->name(3)->text(), QStringLiteral("phi_VA"));
    EXPECT_TRUE(table->value(3)->text().startsWith(QStringLiteral("+ "))) << table->value(3)->text().toStdString();
    shoot("waveform_phasors_l1");

    softKey(&K::menu4KeyPressed, &K::menu4KeyReleased);
    auto* minMax = dynamic_cast<NxDispWaveMinMax*>(m_window->display());
    ASSERT_NE(minMax, nullptr);
    NxDispWaveTable* cells = minMax->table();
    ASSERT_TRUE(waitForValue([cells] { return cells->value(1, 0)->text(); }));
    const double rms = cells->value(1, 0)->text().trimmed().toDouble();
    EXPECT_GT(rms, 200.0);
    EXPECT_LT(rms, 260.0);
    const double peak = cells->value(3, 0)->text().mid(2).toDouble();
    EXPECT_NEAR(peak, rms * std::sqrt(2.0), rms * 0.2) << cells->value(3, 0)->text().toStdString();
    shoot("waveform_minmax");

    softKey(&K::menu5KeyPressed, &K::menu5KeyReleased);
    auto* summary = dynamic_cast<NxDispWaveSummary*>(m_window->display());
    ASSERT_NE(summary, nullptr);
    cells = summary->table();
    ASSERT_TRUE(waitForValue([cells] { return cells->value(0, 0)->text(); }));
    ASSERT_TRUE(waitForValue([cells] { return cells->value(4, 0)->text(); }));
    const double crest = cells->value(4, 0)->text().trimmed().toDouble();
    EXPECT_NEAR(crest, std::sqrt(2.0), 0.1) << cells->value(4, 0)->text().toStdString();
    EXPECT_EQ(cells->unit(2, 0)->text(), QStringLiteral("%f"));
    shoot("waveform_summary");
}

} // namespace
