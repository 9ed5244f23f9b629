#pragma once

#include "Common/nxlocator.h"
#include "Configuration/Sections/nxconfsensorsratios.h"
#include "Configuration/nxconfiguration.h"
#include "ConfigurationEnums/nxstatuscore.h"
#include "Container/nxlivedisplay.h"
#include "Context/Device/nxcontextfpga.h"
#include "Context/Screen/nxcontextwaveform.h"
#include "Context/nxcontextmgr.h"
#include "Controler/nxcore.h"
#include "Controler/nxcoreacquisition.h"
#include "Controler/nxcoreservices.h"
#include "FileSystem/nxfilesystem.h"
#include "Keyboard/nxkeyboardmgr.h"
#include "StateMachines/nxcontextstatemachines.h"
#include "View/nxmainwindow.h"
#include "View/nxuidaycolors.h"
#include "View/nxuidayicons.h"
#include "WriterReaderStorage/Storage/nxstoragemanager.h"
#include "WriterReaderStorage/Storage/nxstoragemanagerthread.h"
#include "nxfakeboardmanager.h"
#include "nxsimfpga.h"
#include "nxsimsoc.h"
#include "nxtestbus.h"
#include "nxtestroot.h"
#include "nxtestwait.h"

#include <QCoreApplication>
#include <QDir>
#include <QImage>
#include <gtest/gtest.h>

#include <cstdint>
#include <cstdio>
#include <functional>
#include <memory>

// The images of the view library, registered from the global namespace.
inline void nxSimScreenImages()
{
    Q_INIT_RESOURCE(nxuiimages);
}

namespace NxTest {

// One window of board time.
constexpr int64_t SIM_SCREEN_TICK_NS = 200000000LL;
// Past a 2-hour boundary, as the acquisition test starts: the windows bring the 200 ms frames
// and the 3 s ones.
constexpr int64_t SIM_SCREEN_BASE_NS = 7200LL * 300000 * 1000000000LL;

// The core's services with nothing behind them: a charged battery, no shutdown, no profile.
class SimScreenServices : public NxControler::NxCoreServices {
public:
    int startAcquisition(NxControler::NxCore&, NxContainer::NxLiveDisplayWrite*,
                         NxContainer::NxLiveDisplayWrite*) override
    {
        return 0;
    }
    void stopAcqAcquisition(NxControler::NxCore&, NxControler::NxShutdownType) override {}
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

// The core's acquisition on the simulated board feeding the main window's live displays,
// with the board's clock in the test's hands: a private bus with the fake board manager, the
// configuration and state machines, the core, the keyboard and the context manager. The test
// makes the window and starts the acquisition; the tear-down stops the acquisition first.
class SimScreenFixture : public InstrumentRootTest {
protected:
    void SetUp() override
    {
        nxSimScreenImages();
        ASSERT_TRUE(m_bus.isRunning());
        m_fake = std::make_unique<FakeBoardManager>();
        ASSERT_TRUE(m_fake->ready());
        Nx::NxLocator<NxView::NxUiColors>::provide(std::make_unique<NxView::NxUiDayColors>());
        Nx::NxLocator<NxView::NxUiIcons>::provide(std::make_unique<NxView::NxUiDayIcons>());
        m_root.makeDir("/tmp/User_part");
        m_root.makeDir("/tmp/SD");
        NxFileSystem::NxFileSystem::setMountDir(NxFileSystem::USER_PART, m_root.host("/tmp/User_part"));
        NxFileSystem::NxFileSystem::setMountDir(NxFileSystem::SD_CARD, m_root.host("/tmp/SD"));
        Nx::NxLocatorMt<NxConf::NxConfiguration>::provide(std::make_unique<NxConf::NxConfiguration>());
        Nx::NxLocatorMt<NxCtx::NxContextStateMachines>::provide(std::make_unique<NxCtx::NxContextStateMachines>());
        m_core = std::make_unique<NxControler::NxCore>(NxControler::ERROR_NONE, std::make_unique<SimScreenServices>());
        m_clock = std::make_shared<NxSim::ManualSocClock>(SIM_SCREEN_BASE_NS);
        NxSim::Soc::setClock(m_clock);
        m_keyboard = std::make_unique<NxKeyboard::NxKeyboardMgr>(nullptr);
        m_mgr = std::make_unique<NxCtx::NxContextMgr>(QCoreApplication::instance(), m_keyboard.get(), nullptr);
    }
    void TearDown() override
    {
        if (m_acquisition) {
            NxControler::NxCore* core = m_core.get();
            m_acquisition->stop([core](QThread* t) {
                emit core->quitAcqMeasure(t, NxControler::NxShutdownType(NxControler::SHUTDOWN_MANUAL));
            });
        }
        m_acquisition.reset();
        m_window.reset();
        m_mgr.reset();
        m_keyboard.reset();
        m_core.reset();
        NxSim::Soc::setClock(nullptr);
        Nx::NxLocatorMt<NxCtx::NxContextStateMachines>::provide(nullptr);
        Nx::NxLocatorMt<NxConf::NxConfiguration>::provide(nullptr);
        NxFileSystem::NxFileSystem::setMountDir(NxFileSystem::USER_PART, QString());
        NxFileSystem::NxFileSystem::setMountDir(NxFileSystem::SD_CARD, QString());
        m_fake.reset();
        if (m_storage) {
            NxWriterReaderStorage::NxStorageManager::stop(m_storage);
            Nx::NxLocator<NxWriterReaderStorage::NxStorageManager>::provide(nullptr);
            m_storage = nullptr;
        }
    }

    // What the recordings need to list and start: the storage thread, the core in its standard
    // state and current sensors on every channel (the inrush and transient starts go through).
    void prepareRecordings()
    {
        m_storage = NxWriterReaderStorage::NxStorageManager::start();
        Nx::NxLocatorMt<NxCtx::NxContextStateMachines>::get()->coreState()->setStatus(
            NxControler::NxStatusCore(NxControler::STATUS_CORE_STANDARD));
        auto live = Nx::NxLocatorMt<NxConf::NxConfiguration>::get();
        for (uint8_t i = 0; i < 4; ++i)
            live->sensorsRatios(false)->setSensorStatus(i, NxConf::NxSensorStatus(3));
    }

    // The acquisition running on the board, up to its first frame request.
    void startAcquisition()
    {
        m_acquisition = std::make_unique<NxControler::NxCoreAcquisition>();
        ASSERT_EQ(m_acquisition->start(*m_core, &m_fpga, m_mgr.get(), &m_screen, &m_signal), 0);
        ASSERT_TRUE(waitFor([] { return (NxSim::Fpga::current()->peek(0x106) & 0x2) != 0; }, 20000));
    }
    // The main window on the first screen, the waveform's, fed by the running acquisition.
    void startOnFirstScreen()
    {
        m_window = std::make_unique<NxView::NxMainWindow>(m_mgr.get(), nullptr, &m_screen, &m_signal, nullptr);
        m_mgr->setMainWindow(m_window.get());
        m_mgr->contextWaveform()->activate();
        m_mgr->sendNewDisplay();
        m_window->show();
        ASSERT_NO_FATAL_FAILURE(startAcquisition());
        m_window->enableDisplayUpdate();
    }
    // One window of board time, everything due before and after it delivered.
    bool advanceBoard()
    {
        if (!m_clock->settle(10000))
            return false;
        m_clock->advance(SIM_SCREEN_TICK_NS);
        return m_clock->settle(10000);
    }
    // Board time goes on, up to 25 windows, until the check holds.
    bool runUntil(std::function<bool()> const& done)
    {
        for (int tick = 0; tick < 25; ++tick) {
            if (!advanceBoard())
                return false;
            if (waitFor(done, 600))
                return true;
        }
        return false;
    }
    // The 800 x 480 window saved as nx_<name>.png in NX_VIEW_SHOTS, or the temporary folder.
    void keepShot(QString const& name)
    {
        QCoreApplication::processEvents();
        const QImage shot = m_window->grab(QRect(0, 0, 800, 480)).toImage();
        ASSERT_EQ(shot.size(), QSize(800, 480));
        const QByteArray folder = qgetenv("NX_VIEW_SHOTS");
        const QString dir = folder.isEmpty() ? QDir::tempPath() : QString::fromLocal8Bit(folder);
        const QString path = dir + QStringLiteral("/nx_") + name + QStringLiteral(".png");
        EXPECT_TRUE(shot.save(path));
        std::printf("screenshot: %s\n", qPrintable(path));
    }

    PrivateSystemBus m_bus;
    std::unique_ptr<FakeBoardManager> m_fake;
    std::unique_ptr<NxControler::NxCore> m_core;
    std::shared_ptr<NxSim::ManualSocClock> m_clock;
    std::unique_ptr<NxKeyboard::NxKeyboardMgr> m_keyboard;
    std::unique_ptr<NxCtx::NxContextMgr> m_mgr;
    NxContainer::NxLiveDisplay m_screen;
    NxContainer::NxLiveDisplay m_signal;
    std::unique_ptr<NxView::NxMainWindow> m_window;
    NxCtx::NxContextFpga m_fpga{nullptr};
    std::unique_ptr<NxControler::NxCoreAcquisition> m_acquisition;
    NxWriterReaderStorage::NxStorageManagerThread* m_storage = nullptr;
};

} // namespace NxTest
