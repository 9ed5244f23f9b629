#include "Common/nxadvancedtimestamp.h"
#include "Common/nxlocator.h"
#include "Common/nxmetatypes.h"
#include "Configuration/nxconfiguration.h"
#include "Configuration/nxdeviceinfosource.h"
#include "Configuration/nxenummetatypes.h"
#include "Configuration/nxinstrumentsource.h"
#include "Configuration/nxmodelsource.h"
#include "Configuration/nxprofileid.h"
#include "Context/Device/nxcontextdevice.h"
#include "Controler/nxcore.h"
#include "Controler/nxcoreservices.h"
#include "Controler/nxlostdisplay.h"
#include "Controler/nxstartup.h"
#include "Controler/nxterminationsignals.h"
#include "FileSystem/nxfilesystem.h"
#include "Monitor/nxmonitor.h"
#include "StateMachines/nxcontextstatemachines.h"
#include "View/nxmainwindow.h"
#include "View/nxmonitordivisionicons.h"
#include "View/nxuidaycolors.h"
#include "View/nxuidayicons.h"
#include "View/nxuitheme.h"
#include "nxhostpath.h"
#include "nxpowerman.h"
#include "tools/Crc/nxcrc32.h"

#include <QApplication>
#include <QPixmap>
#include <QSplashScreen>
#include <QThreadPool>
#include <cstdio>
#include <cstdlib>
#include <log4cplus/configurator.h>
#include <log4cplus/helpers/loglog.h>
#include <log4cplus/initializer.h>
#include <optional>

NxView::NxMainWindow* po_g_mainWindow = nullptr;

namespace {
// The ordered power-off has run. A thread it had to leave running still uses what the program's
// end would tear down (the configuration, the log, the static objects): the process then ends
// here, as the board's power would end it.
void endIfThreadsLeft(NxControler::NxCore& core, int status)
{
    core.shutdown();
    if (!core.remoteLeftRunning())
        return;
    std::fflush(nullptr);
    std::_Exit(status);
}

// A stop from the first instant on is the power key: it is kept until the core can run the
// ordered power-off instead of killing the program half-started. Installed as soon as the
// program's own code runs, before its static objects are built.
__attribute__((constructor(101))) void catchTerminationFromTheStart()
{
    NxControler::NxTerminationSignals::install();
}
} // namespace

int main(int argc, char* argv[])
{
    // The log is the standard output: each line reaches a pipe or the journal when written.
    std::setvbuf(stdout, nullptr, _IOLBF, BUFSIZ);
    if (NxControler::isVersionQuery(argc, argv)) {
        std::printf("%s\n", NxControler::APP_VERSION);
        return 0;
    }

    QThreadPool::globalInstance()->setMaxThreadCount(2);
    NxPowerman().startup();

    QApplication app(argc, argv);
    Q_INIT_RESOURCE(nxsplash);
    Q_INIT_RESOURCE(nxuiimages);

    // The library must exist before the first logger is touched; it is configured below,
    // and until then it stays quiet instead of complaining about missing appenders.
    log4cplus::Initializer logInitializer;
    log4cplus::helpers::LogLog::getLogLog()->setQuietMode(true);

    const QString picture = NxControler::chooseSplashPicture(
        [](QMap<QString, QVariant>& identity) { return NxCtx::NxContextDevice::GetEepromIdentity(identity); },
        [] { return NxCtx::NxContextDevice::GetVersions().at(6); });
    QSplashScreen splash{QPixmap(picture)};
    splash.show();
    app.processEvents();

    // false: the console appender writes to standard output.
    log4cplus::BasicConfigurator(log4cplus::Logger::getDefaultHierarchy(), false).configure();
    log4cplus::helpers::LogLog::getLogLog()->setQuietMode(false);

    NxFileSystem::NxFileSystem::setMountDir(NxFileSystem::SD_CARD, NxPlatform::hostPath(QStringLiteral("/tmp/SD")));
    NxFileSystem::NxFileSystem::setMountDir(NxFileSystem::USB_KEY, NxPlatform::hostPath(QStringLiteral("/tmp/USB")));
    NxFileSystem::NxFileSystem::setMountDir(NxFileSystem::USER_PART,
                                            NxPlatform::hostPath(QStringLiteral("/tmp/User_part")));

    NxTools::NxCrc::NxCrc32::initTable();

    // Before any object that makes queued connections exists.
    qRegisterMetaType<NxConf::NxProfileId>("NxConf::NxProfileId");
    qRegisterMetaType<NxConf::NxProfileId>("NxProfileId");
    Nx::registerCommonMetatypes();
    NxConf::registerEnumMetatypes();
    // Sections with brand-dependent defaults ask the board manager through the device context.
    NxControler::installSettingsIdentity();
    NxConf::NxModelSource::set([] { return NxCtx::NxContextDevice::GetModel(); });
    NxControler::installIdentitySources();
    NxControler::installDeviceSettings();
    NxControler::installRemoteSockets();
    // The access point's default pass phrase is made once per instrument and kept owner-only on
    // the internal memory.
    NxConf::NxInstrumentSource::setPassphraseFile(
        NxPlatform::hostPath(QStringLiteral("/tmp/User_part/wap_default_passphrase")));
    NxConf::NxDeviceInfoSource::set(&NxCtx::NxContextDevice::GetVersions, &NxCtx::NxContextDevice::GetEepromAdjustment);

    Nx::NxLocator<NxView::NxUiColors>::provide(std::make_unique<NxView::NxUiDayColors>());
    Nx::NxLocator<NxView::NxUiIcons>::provide(std::make_unique<NxView::NxUiDayIcons>());
    NxView::installMonitorDivisionIcons();
    Nx::NxLocator<NxCtx::NxNightModeSwitch>::provide(std::make_unique<NxView::NxUiTheme>());
    Nx::NxLocatorMt<NxConf::NxConfiguration>::provide(std::make_unique<NxConf::NxConfiguration>());
    Nx::NxLocatorMt<NxCtx::NxContextStateMachines>::provide(std::make_unique<NxCtx::NxContextStateMachines>());
    Nx::NxLocatorMt<NxMonit::NxMonitor>::provide(std::make_unique<NxMonit::NxMonitor>());

    QFont font = QApplication::font();
    font.setFamily(QStringLiteral("Arial Unicode MS"));
    font.setPointSize(10);
    QApplication::setFont(font);
    app.processEvents();

    qputenv("QT_HARFBUZZ", "old");

    int result = 0;
    {
        // On a PC, stopping the program is pressing the power key. Made before the core so
        // that it outlives the core's ordered power-off: a second signal cannot cut it short.
        NxControler::NxTerminationSignals termination;
        std::optional<NxControler::NxCore> core;
        core.emplace(NxControler::initHpsSsiProfile(), nullptr);
        QObject::connect(&termination, &NxControler::NxTerminationSignals::terminationRequested, &*core,
                         &NxControler::NxCore::terminationRequested);
        // A display lost while the program runs is the power key: the ordered power-off, then
        // the end (the destroyed core has powered the board off), as after the loop below.
        NxControler::NxLostDisplay::install([&core] {
            core->terminationRequested();
            endIfThreadsLeft(*core, 1);
            core.reset();
            po_g_mainWindow = nullptr;
            Nx::NxLocatorMt<NxConf::NxConfiguration>::provide(nullptr);
        });
        if (core->initialize(&app)) {
            po_g_mainWindow = core->buildUI();
            core->start();
        }

        if (po_g_mainWindow)
            splash.finish(po_g_mainWindow);

        // The splash waits for the main window with events running: a stop handled there asked
        // a loop that did not run yet to end, which the loop does on its first pass.
        result = NxControler::NxCoreServices::execEventLoop();
        // The power-off under way below cannot be run a second time from inside itself.
        NxControler::NxLostDisplay::install(nullptr);
        endIfThreadsLeft(*core, result);
    }
    po_g_mainWindow = nullptr;
    // The configuration goes once the core and its screens are gone, while the application and
    // the log still exist: its pool then writes back the monitoring profile being edited.
    Nx::NxLocatorMt<NxConf::NxConfiguration>::provide(nullptr);
    return result;
}
