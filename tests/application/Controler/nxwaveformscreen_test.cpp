#include "nxconfiguration.h"
#include "nxcontextfpga.h"
#include "nxcontextmgr.h"
#include "nxcontextstatemachines.h"
#include "nxcontextwaveform.h"
#include "nxcore.h"
#include "nxcoreacquisition.h"
#include "nxcoreservices.h"
#include "nxcurve.h"
#include "nxdispwavecurves.h"
#include "nxdispwavermsthdcf.h"
#include "nxdispwavevalue.h"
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
static void initWaveE2EImages()
{
    Q_INIT_RESOURCE(nxuiimages);
}

namespace {

using namespace NxControler;

constexpr int64_t WAVE_E2E_TICK_NS = 200000000LL;
// Past a 2-hour boundary, as the acquisition test starts.
constexpr int64_t WAVE_E2E_BASE_NS = 7200LL * 300000 * 1000000000LL;

class WaveE2EServices : public NxCoreServices {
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

// The label class has no meta-object of its own: found by its C++ type.
NxMeasureLabel* measureLabelOf(QWidget& pane)
{
    for (QLabel* label : pane.findChildren<QLabel*>()) {
        if (auto* measure = dynamic_cast<NxMeasureLabel*>(label))
            return measure;
    }
    return nullptr;
}

template <typename Done> bool waveE2EWaitFor(Done done, int ms = 10000)
{
    QDeadlineTimer deadline(ms);
    while (!done() && !deadline.hasExpired())
        QCoreApplication::processEvents(QEventLoop::AllEvents, 20);
    return done();
}

// The core's acquisition on the simulated board feeding the main window's live displays,
// with the board's clock in the test's hands.
class NxWaveformScreenTest : public NxTest::InstrumentRootTest {
protected:
    void SetUp() override
    {
        initWaveE2EImages();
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
        m_core = std::make_unique<NxCore>(ERROR_NONE, std::make_unique<WaveE2EServices>());
        m_clock = std::make_shared<NxSim::ManualSocClock>(WAVE_E2E_BASE_NS);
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

TEST_F(NxWaveformScreenTest, TheFirstScreenShowsTheInstallationsSineCurvesAndRmsValues)
{
    m_window = std::make_unique<NxView::NxMainWindow>(m_mgr.get(), nullptr, &m_screen, &m_signal, nullptr);
    m_mgr->setMainWindow(m_window.get());
    m_mgr->contextWaveform()->activate();
    m_mgr->sendNewDisplay();
    m_window->show();
    auto* screen = dynamic_cast<NxView::NxDisp::NxDispWaveRmsThdCf*>(m_window->display());
    ASSERT_NE(screen, nullptr) << "the waveform screen is the first one";

    NxCtx::NxContextFpga fpga(nullptr);
    m_acquisition = std::make_unique<NxCoreAcquisition>();
    ASSERT_EQ(m_acquisition->start(*m_core, &fpga, m_mgr.get(), &m_screen, &m_signal), 0);
    ASSERT_TRUE(waveE2EWaitFor([] { return (NxSim::Fpga::current()->peek(0x106) & 0x2) != 0; }));
    m_window->enableDisplayUpdate();

    // Three phases, five wires: the first filter is "3U"; down once gives "4V".
    emit m_keyboard->downKeyReleased();
    ASSERT_EQ(screen->filterMode(), Nx::FILTER_4V);

    auto v1Text = [screen] { return measureLabelOf(*screen->valuePane(NxContainer::V1))->text(); };
    bool shown = false;
    for (int tick = 0; tick < 25 && !shown; ++tick) {
        ASSERT_TRUE(m_clock->settle(10000));
        m_clock->advance(WAVE_E2E_TICK_NS);
        ASSERT_TRUE(m_clock->settle(10000));
        shown = waveE2EWaitFor([&] { return v1Text().endsWith(QStringLiteral(" V")) && !v1Text().startsWith("----"); },
                               600);
    }
    ASSERT_TRUE(shown) << v1Text().toStdString();
    // The scenario's 230 V class.
    const double rms = v1Text().trimmed().section(' ', 0, 0).toDouble();
    EXPECT_GT(rms, 200.0) << v1Text().toStdString();
    EXPECT_LT(rms, 260.0) << v1Text().toStdString();
    EXPECT_TRUE(screen->valuePane(NxContainer::A1)->isHidden());

    // V1's curve is a sine: both signs, a peak near the RMS times root 2.
    const auto& points = screen->curves()->curve(0)->yValues();
    const auto [low, high] = std::minmax_element(points.begin(), points.end());
    EXPECT_LT(*low, -rms);
    EXPECT_GT(*high, rms);
    EXPECT_NEAR(*high, rms * std::sqrt(2.0), rms * 0.2);

    EXPECT_EQ(screen->geometry(), QRect(0, 37, 800, 405)) << "under the header and the status line";
    const QImage shot = m_window->grab(QRect(0, 0, 800, 480)).toImage();
    ASSERT_EQ(shot.size(), QSize(800, 480));
    const QString path = QDir::tempPath() + QStringLiteral("/nx_waveform_screen.png");
    EXPECT_TRUE(shot.save(path));
    std::printf("screenshot: %s\n", qPrintable(path));
}

} // namespace
