#include "Controler/nxcore.h"

#include "Acquisition/nxacqconfig.h"
#include "Common/nxeventcore.h"
#include "Common/nxlocator.h"
#include "Common/nxlog.h"
#include "Common/nxwatchdogfeed.h"
#include "Configuration/Sections/nxconfdatetime.h"
#include "Configuration/nxconfiguration.h"
#include "Container/nxlivedisplay.h"
#include "Context/Device/nxcontextdevice.h"
#include "Context/Profile/nxcontextprofile.h"
#include "Context/nxcontextmgr.h"
#include "Controler/nxcoreservices.h"
#include "Controler/nxinterruptmanager.h"
#include "Controler/nxstartup.h"
#include "DateTime/nxdatetimemgr.h"
#include "FileSystem/nxfilesystem.h"
#include "Keyboard/nxkeyboardmgr.h"
#include "StateMachines/nxcontextstatemachines.h"
#include "SystemLog/nxsystemloglib.h"
#include "SystemLog/nxsystemlogmanager.h"
#include "SystemLog/nxsystemlogthread.h"
#include "View/nxbatterywindow.h"
#include "View/nxmainwindow.h"
#include "View/nxstarterrwindow.h"
#include "WriterReaderStorage/Storage/nxstoragemanager.h"
#include "WriterReaderStorage/Storage/nxstoragemanagerthread.h"
#include "controlpanel/nxcontrolpanel.h"
#include "nxframebuffer.h"
#include "nxhostpath.h"

#include <QCommandLineParser>
#include <QCoreApplication>
#include <QDateTime>
#include <QGuiApplication>
#include <QThread>
#include <QTimer>

namespace NxControler {

namespace {
const auto coreLogger = NX_LOGGER("NxCore");

// The manual stop type.
constexpr int STOP_TYPE_MANUAL = 2;
constexpr uint16_t MODEL_MIDDLE = 0x6103;

const char* const tc_c_messages[] = {
    "Recording in progress or on standby.Are you sure you want to turn OFF the instrument ?",
    "Low battery.Instrument will soon turn OFF",
    "Instrument automatically turned OFF.Low battery : ", "Instrument suddenly turned OFF.Mains supply loss"};

QString messageText(int id)
{
    return QString::fromLatin1(tc_c_messages[id]);
}

bool normal(StatusCore s)
{
    return s == STATUS_CORE_STANDARD || s == STATUS_CORE_DOWNGRADED_STANDARD;
}
bool lowEnergy(StatusCore s)
{
    return s == STATUS_CORE_LOW_ENERGY || s == STATUS_CORE_DOWNGRADED_LOW_ENERGY;
}

QTimer* makeTimer(QObject* parent, int ms)
{
    auto* timer = new QTimer(parent);
    timer->setSingleShot(true);
    timer->setInterval(ms);
    return timer;
}
} // namespace

NxCore::NxCore(NxErrorStart error, QObject* parent) : NxCore(error, std::make_unique<NxCoreServices>(), parent) {}

NxCore::NxCore(NxErrorStart error, std::unique_ptr<NxCoreServices> services, QObject* parent)
    : QObject(parent), m_error(error), m_services(std::move(services))
{
    m_shutdownStatus.set(NxShutdownType(SHUTDOWN_SUDDEN), Nx::NxAdvancedTimeSpec(), 0);
    // The storage thread and the file system's walks feed the FPGA's watchdog through it.
    Nx::NxWatchdogFeed::install(&NxAcquisition::NxAcqConfig::feedWatchdog);
    setCoreStatus(NxStatusCore(STATUS_CORE_INITIALISATION));
    m_autoShutdownTimer = makeTimer(this, AUTO_SHUTDOWN_MS);
    m_inactivityTimer = makeTimer(this, INACTIVITY_MS);
    m_batteryTimer = makeTimer(this, BATTERY_MS);
    connect(m_autoShutdownTimer, &QTimer::timeout, this, &NxCore::okShutdownAuto);
    connect(m_inactivityTimer, &QTimer::timeout, this, &NxCore::slotInactivity);
    connect(m_batteryTimer, &QTimer::timeout, this, &NxCore::okShutdownBat);
}

NxCore::~NxCore()
{
    shutdown();
}

NxStatusCore NxCore::coreStatus()
{
    return Nx::NxLocatorMt<NxCtx::NxContextStateMachines>::get()->coreState()->status();
}

void NxCore::setCoreStatus(NxStatusCore status)
{
    Nx::NxLocatorMt<NxCtx::NxContextStateMachines>::get()->coreState()->setStatus(status);
}

bool NxCore::autoShutdownTimerActive() const
{
    return m_autoShutdownTimer && m_autoShutdownTimer->isActive();
}
bool NxCore::inactivityTimerActive() const
{
    return m_inactivityTimer && m_inactivityTimer->isActive();
}
bool NxCore::batteryTimerActive() const
{
    return m_batteryTimer && m_batteryTimer->isActive();
}

NxCtx::BatteryStatus NxCore::readBattery(bool* charging)
{
    NxCtx::BatteryStatus status = NxCtx::CHARGER_ON_NO_BAT;
    bool flag = false;
    m_services->batteryStatus(status, flag);
    if (charging)
        *charging = flag;
    return status;
}

// ---- start-up ----

bool NxCore::initialize(QCoreApplication* application)
{
    QCoreApplication::setOrganizationName(QStringLiteral("Tervane"));
    QCoreApplication::setApplicationName(QStringLiteral("Lumetra"));

    if (readBattery() == NxCtx::CHARGER_OFF_BAT_PRWT) {
        NX_WARN(coreLogger, "battery at its pre-warning level without charger: power-off");
        m_services->powerOff(false);
        return false;
    }

    readShutdownStatus();
    // What the last run's writes left half made there goes before anything of this run writes.
    const int left = NxFileSystem::NxFileSystem::removeLeftTemporaries(
        NxFileSystem::NxFileSystem::mountDir(NxFileSystem::USER_PART));
    if (left > 0)
        NX_INFO(coreLogger, "left half written by the last run, removed from the user partition: {} files", left);

    m_application = application;
    m_keyboardMgr = new NxKeyboard::NxKeyboardMgr(this);
    m_dateTimeMgr = new NxTimeApp::NxDateTimeMgr();
    m_contextMgr = new NxCtx::NxContextMgr(application, m_keyboardMgr, m_dateTimeMgr);
    m_services->setContextManager(m_contextMgr);
    connect(m_contextMgr->contextProfile(), &NxCtx::NxContextProfile::endLoadProfile, this,
            &NxCore::startThreadAcqAndCp, Qt::QueuedConnection);

    initPowerSupply();
    initShutdown();

    startStorage();
    startSystemLog();

    // A failure of the FPGA's link with the processor system: recordings stop, then a reboot.
    NxInterruptManager::Options options;
    NxCtx::NxContextMgr* manager = m_contextMgr;
    options.hpsFailure = [manager] { manager->hpsFailure(); };
    m_interruptMgr = new NxInterruptManager(m_contextMgr, m_keyboardMgr, std::move(options));
    m_liveDisplay1 = new NxContainer::NxLiveDisplay();
    m_liveDisplay2 = new NxContainer::NxLiveDisplay();
    return true;
}

NxView::NxMainWindow* NxCore::buildUI()
{
    // The window shows the context manager's screens: none without one.
    if (m_contextMgr) {
        m_mainWindow = new NxView::NxMainWindow(m_contextMgr, m_dateTimeMgr, m_liveDisplay1, m_liveDisplay2, nullptr);
        // On the board Qt draws into the frame buffer itself. Elsewhere the picture is copied
        // into the instrument root's stand-in, never into a host's own "/dev/fb0".
        if (QGuiApplication::platformName() != QLatin1String("linuxfb") && !NxPlatform::hostRoot().empty())
            m_mainWindow->mirrorToFrameBuffer(NxPlatform::hostPath(QString::fromLatin1(NxFrameBuffer::DEVICE)));
        m_contextMgr->setMainWindow(m_mainWindow);
        m_mainWindow->show();
    }
    m_batteryWindow = new NxView::NxBatteryWindow(m_contextMgr);
    m_startErrWindow = new NxView::NxStartErrWindow(m_error);
    connect(m_startErrWindow, &NxView::NxStartErrWindow::pressed, this, &NxCore::closeErrWin);
    // 30 s from now, not from when the error window is shown.
    QTimer::singleShot(ERROR_WINDOW_MS, Qt::CoarseTimer, this, &NxCore::closeErrWin);
    return m_mainWindow;
}

void NxCore::start()
{
    if (!m_contextMgr)
        return;
    // The load ends with endLoadProfile, queued to startThreadAcqAndCp.
    m_contextMgr->startProfil();
}

void NxCore::startThreadAcqAndCp()
{
    if (m_contextMgr) {
        disconnect(m_contextMgr->contextProfile(), &NxCtx::NxContextProfile::endLoadProfile, this,
                   &NxCore::startThreadAcqAndCp);
        m_contextMgr->startOtherContexts();
    }
    if (coreStatus() != STATUS_CORE_INITIALISATION)
        return;

    QCommandLineParser parser;
    parser.setApplicationDescription(QStringLiteral("parse and check crc from file input"));
    parser.addHelpOption();
    parser.addPositionalArgument(QStringLiteral("source"), QStringLiteral("file to parse"));
    if (!parser.parse(QCoreApplication::arguments()))
        qWarning("%s", qPrintable(parser.errorText()));
    else
        startAcquisition(m_liveDisplay1, m_liveDisplay2, nullptr);
    startControlPanel();

    const int startupType = m_services->startupType();
    if (m_mainWindow)
        m_mainWindow->enableDisplayUpdate();

    bool charging = false;
    const NxCtx::BatteryStatus battery = readBattery(&charging);
    const bool onCharger = battery == NxCtx::CHARGER_ON_NO_BAT ||
                           (battery >= NxCtx::CHARGER_ON_BAT_INF_20 && battery <= NxCtx::CHARGER_ON_BAT_FULL);
    if (onCharger && startupType == 0 && m_shutdownStatus.recordingsMask() == 0) {
        enterBatteryMode();
    } else {
        exitBatteryMode();
        switch (m_shutdownStatus.type().value()) {
        case SHUTDOWN_SUDDEN:
            m_services->showMessage(MESSAGE_SUDDEN_OFF, messageText(MESSAGE_SUDDEN_OFF));
            break;
        case SHUTDOWN_MANUAL:
            restartRecordings();
            break;
        case SHUTDOWN_AUTOMATIC_USER_AWARE:
        case SHUTDOWN_AUTOMATIC_USER_NOT_AWARE: {
            QString zone;
            bool daylight = false;
            {
                auto conf = Nx::NxLocatorMt<NxConf::NxConfiguration>::get();
                zone = conf->dateTime(false)->timeZone();
                daylight = conf->dateTime(false)->daylightSavingTime();
            }
            QDateTime local;
            m_shutdownStatus.powerOffTime().getQDateTime(local, zone, daylight);
            m_services->showMessage(MESSAGE_AUTOMATIC_OFF, messageText(MESSAGE_AUTOMATIC_OFF) +
                                                               local.toString(QStringLiteral("yyyy-MM-dd hh:mm:ss")));
            restartRecordings();
            break;
        }
        default:
            break;
        }
    }
    NX_INFO(coreLogger, "start-up done, core status {} ({})", int(coreStatus().value()), coreStatus().toText());
    if (m_error != ERROR_NONE) {
        // Said in words in the log and in the system log, now that the system log runs.
        const std::string line = fmt::format("start-up error {}: {}", int(m_error), startErrorMeaning(m_error));
        NX_ERROR(coreLogger, "{}", line);
        NxSystemLog::NxSystemLogLib(NxSystemLog::SYSTEM_LOG_ERROR, line);
        const QString why = m_error == ERROR_IDENTITY ? boardManagerUnreachable() : QString();
        if (!why.isEmpty()) {
            const std::string reason = fmt::format("board manager not reachable on the system bus: {}", why);
            NX_ERROR(coreLogger, "{}", reason);
            NxSystemLog::NxSystemLogLib(NxSystemLog::SYSTEM_LOG_ERROR, reason);
        }
    }
    if (m_error != ERROR_NONE && m_startErrWindow) {
        showBatteryWindow(false);
        showMainWindow(false);
        m_startErrWindow->show();
    }
    if (m_terminationPending) {
        m_terminationPending = false;
        prevShutdown(NxShutdownType(SHUTDOWN_MANUAL), true);
    }
}

void NxCore::startControlPanel()
{
    if (m_controlPanel != nullptr)
        return;
    m_controlPanel = new NxControlPanel::NxControlPanelThread(m_contextMgr, this);
    m_controlPanel->setObjectName(QStringLiteral("nxControlPanelThread"));
    m_controlPanel->start(QThread::InheritPriority);
    NxControlPanel::g_semSyncControlPanel.acquire();
}

bool NxCore::stopControlPanel()
{
    if (!m_controlPanel)
        return true;
    m_controlPanel->endWork();
    if (!m_controlPanel->wait(REMOTE_END_MS)) {
        // Whatever holds it, the power-off goes on: the thread is left to the process's end,
        // with all it may still reach.
        const std::string line =
            fmt::format("the remote-control interpreter did not end within {} ms: left running", REMOTE_END_MS);
        NX_ERROR(coreLogger, "{}", line);
        NxSystemLog::NxSystemLogLib(NxSystemLog::SYSTEM_LOG_ERROR, line);
        m_controlPanel->setParent(nullptr);
        m_controlPanel = nullptr;
        m_remoteLeftRunning = true;
        return false;
    }
    delete m_controlPanel;
    m_controlPanel = nullptr;
    return true;
}

void NxCore::closeErrWin()
{
    if (!m_startErrWindow || !m_startErrWindow->isVisible())
        return;
    m_startErrWindow->hide();
    if (coreStatus() == STATUS_CORE_BATTERY_CHARGING)
        showBatteryWindow(true);
    else
        showMainWindow(true);
}

void NxCore::readShutdownStatus()
{
    m_shutdownStatus.load();
}

// ---- core events ----

bool NxCore::event(QEvent* event)
{
    if (event->type() == Nx::NxEventCore::TYPE)
        return handleCoreEvent(event);
    return QObject::event(event);
}

bool NxCore::handleCoreEvent(QEvent* event)
{
    auto* core = static_cast<Nx::NxEventCore*>(event);
    const StatusCore status = coreStatus().value();
    const bool hardware = core->kind() == Nx::NxEventCore::KIND_QT_KEY;
    if (normal(status)) {
        if (hardware && core->qtKey() == Qt::Key_Q && core->released())
            emit newAskShutdown();
        else if (hardware && core->qtKey() == Qt::Key_S)
            prevShutdown(NxShutdownType(SHUTDOWN_MANUAL), true);
        else
            m_inactivityTimer->start();
    } else if (lowEnergy(status)) {
        if (!hardware || core->released())
            exitLowPowerMode();
    } else if (status == STATUS_CORE_BATTERY_CHARGING) {
        const bool batteryButton = core->kind() == Nx::NxEventCore::KIND_FRONT_KEY &&
                                   core->key() == NxKeyboard::KEY_BATTERY && core->released();
        if (batteryButton || core->kind() == Nx::NxEventCore::KIND_ACTIVITY) {
            exitBatteryMode();
            restartRecordings();
        } else if (hardware && core->qtKey() == Qt::Key_Q && core->released()) {
            exitBatteryMode();
        }
    } else if (m_inactivityTimer) {
        m_inactivityTimer->start();
    }
    return true;
}

// ---- power supply ----

void NxCore::initPowerSupply()
{
    connect(m_services.get(), &NxCoreServices::newBatteryStatus, this, &NxCore::slotBatteryStatus,
            Qt::UniqueConnection);
    // The device context reports the board manager's battery news and the wall plug.
    if (m_contextMgr && m_contextMgr->contextDevice())
        connect(m_contextMgr->contextDevice(), &NxCtx::NxContextDevice::newBatteryStatus, this,
                &NxCore::slotBatteryStatus, Qt::UniqueConnection);
}

void NxCore::slotBatteryStatus(NxCtx::BatteryStatus battery, bool charging)
{
    const StatusCore status = coreStatus().value();
    if ((status == STATUS_CORE_STANDARD || status == STATUS_CORE_LOW_ENERGY) && battery == NxCtx::CHARGER_OFF_BAT_PRWT)
        standartOpToDowngradedOp();
    else if ((status == STATUS_CORE_DOWNGRADED_STANDARD || status == STATUS_CORE_DOWNGRADED_LOW_ENERGY) &&
             battery != NxCtx::CHARGER_OFF_BAT_PRWT)
        DowngradedOpToStandartOp();
    else if (status == STATUS_CORE_BATTERY_CHARGING && !charging && !m_batteryTimer->isActive())
        m_batteryTimer->start();
}

void NxCore::standartOpToDowngradedOp()
{
    const StatusCore status = coreStatus().value();
    if (status == STATUS_CORE_STANDARD)
        setCoreStatus(NxStatusCore(STATUS_CORE_DOWNGRADED_STANDARD));
    else if (status == STATUS_CORE_LOW_ENERGY)
        setCoreStatus(NxStatusCore(STATUS_CORE_DOWNGRADED_LOW_ENERGY));
    else
        return;
    m_autoShutdownCount = 0;
    m_autoShutdownTimer->start();
    m_batteryTimer->stop();
    m_services->showMessage(MESSAGE_LOW_BATTERY, messageText(MESSAGE_LOW_BATTERY));
    m_shutdownStatus.setType(NxShutdownType(SHUTDOWN_AUTOMATIC_USER_NOT_AWARE));
}

void NxCore::DowngradedOpToStandartOp()
{
    const StatusCore status = coreStatus().value();
    if (status == STATUS_CORE_DOWNGRADED_STANDARD)
        setCoreStatus(NxStatusCore(STATUS_CORE_STANDARD));
    else if (status == STATUS_CORE_DOWNGRADED_LOW_ENERGY)
        setCoreStatus(NxStatusCore(STATUS_CORE_LOW_ENERGY));
    else
        return;
    m_autoShutdownTimer->stop();
    m_batteryTimer->stop();
    m_services->deleteMessages(MESSAGE_LOW_BATTERY);
}

void NxCore::okPowerFailure()
{
    m_shutdownStatus.setType(NxShutdownType(SHUTDOWN_AUTOMATIC_USER_AWARE));
}

void NxCore::okShutdownAuto()
{
    const StatusCore status = coreStatus().value();
    if (status != STATUS_CORE_DOWNGRADED_STANDARD && status != STATUS_CORE_DOWNGRADED_LOW_ENERGY)
        return;
    if (m_autoShutdownCount >= AUTO_SHUTDOWN_TICKS) {
        prevShutdown(m_shutdownStatus.type(), false);
        return;
    }
    ++m_autoShutdownCount;
    m_autoShutdownTimer->start();
    if (m_shutdownStatus.type() == SHUTDOWN_AUTOMATIC_USER_AWARE) {
        m_services->showMessage(MESSAGE_LOW_BATTERY, messageText(MESSAGE_LOW_BATTERY));
        m_shutdownStatus.setType(NxShutdownType(SHUTDOWN_AUTOMATIC_USER_NOT_AWARE));
    }
}

void NxCore::slotInactivity()
{
    if (!normal(coreStatus().value()))
        return;
    const bool automatic = Nx::NxLocatorMt<NxConf::NxConfiguration>::get()->lcd(false)->automaticShutDownState();
    if (automatic)
        enterLowPowerMode();
    else
        m_inactivityTimer->start();
}

void NxCore::enterLowPowerMode()
{
    m_inactivityTimer->stop();
    m_batteryTimer->stop();
    lockKeyboard(true);
    m_services->enableBackLight(false);
    setCoreStatus(NxStatusCore(readBattery() == NxCtx::CHARGER_OFF_BAT_PRWT ? STATUS_CORE_DOWNGRADED_LOW_ENERGY
                                                                            : STATUS_CORE_LOW_ENERGY));
}

void NxCore::exitLowPowerMode()
{
    m_batteryTimer->stop();
    m_inactivityTimer->start();
    m_services->enableBackLight(true);
    setCoreStatus(NxStatusCore(readBattery() == NxCtx::CHARGER_OFF_BAT_PRWT ? STATUS_CORE_DOWNGRADED_STANDARD
                                                                            : STATUS_CORE_STANDARD));
    lockKeyboard(false);
}

void NxCore::enterBatteryMode()
{
    lockKeyboard(true);
    stopTimers();
    setCoreStatus(NxStatusCore(STATUS_CORE_BATTERY_CHARGING));
    const int mask = Nx::NxLocatorMt<NxCtx::NxContextStateMachines>::get()->getRecInProgress();
    m_shutdownStatus.set(m_shutdownStatus.type(), m_shutdownStatus.powerOffTime(), mask);
    // Through the recording controllers, as a stop by hand: each kind goes "stopping" and ends
    // with its stop document, and the statuses say what stopped.
    if (mask & NxShutdownStatus::REC_MONITOR) {
        m_services->stopRecording(NxShutdownStatus::REC_MONITOR, STOP_TYPE_MANUAL);
    } else {
        for (int kind : {int(NxShutdownStatus::REC_ALARM), int(NxShutdownStatus::REC_INRUSH),
                         int(NxShutdownStatus::REC_TRANSIENT), int(NxShutdownStatus::REC_TREND)})
            if (mask & kind)
                m_services->stopRecording(kind, STOP_TYPE_MANUAL);
    }
    showMainWindow(false);
    showBatteryWindow(true);
}

void NxCore::exitBatteryMode()
{
    m_batteryTimer->stop();
    m_inactivityTimer->start();
    setCoreStatus(NxStatusCore(readBattery() == NxCtx::CHARGER_OFF_BAT_PRWT ? STATUS_CORE_DOWNGRADED_STANDARD
                                                                            : STATUS_CORE_STANDARD));
    showBatteryWindow(false);
    showMainWindow(true);
    lockKeyboard(false);
}

void NxCore::okShutdownBat()
{
    if (coreStatus() == STATUS_CORE_BATTERY_CHARGING)
        prevShutdown(NxShutdownType(SHUTDOWN_MANUAL), false);
}

void NxCore::restartRecordings()
{
    const int mask = m_shutdownStatus.recordingsMask();
    if (mask & NxShutdownStatus::REC_MONITOR) {
        m_services->restartRecording(NxShutdownStatus::REC_MONITOR);
        return;
    }
    for (int kind : {int(NxShutdownStatus::REC_ALARM), int(NxShutdownStatus::REC_INRUSH),
                     int(NxShutdownStatus::REC_TRANSIENT), int(NxShutdownStatus::REC_TREND)}) {
        if (mask & kind)
            m_services->restartRecording(kind);
    }
}

void NxCore::lockKeyboard(bool locked)
{
    m_keyboardLocked = locked;
    if (m_keyboardMgr)
        m_keyboardMgr->setlocked(locked);
}

void NxCore::showMainWindow(bool visible)
{
    if (m_mainWindow)
        m_mainWindow->setVisible(visible);
}

void NxCore::showBatteryWindow(bool visible)
{
    m_batteryScreenShown = visible;
    if (m_batteryWindow)
        m_batteryWindow->setVisible(visible);
}

void NxCore::stopTimers()
{
    m_inactivityTimer->stop();
    m_autoShutdownTimer->stop();
    m_batteryTimer->stop();
}

// ---- storage and system-log threads ----

void NxCore::startStorage()
{
    using NxWriterReaderStorage::NxStorageManager;
    m_storageThread = NxStorageManager::start();
    connect(this, &NxCore::newWaitAskStorage, &Nx::NxLocator<NxStorageManager>::get(),
            &NxStorageManager::askWaitEndStorage);
}

// Until every file request queued so far has been handled.
void NxCore::waitStorageEnd()
{
    if (!m_storageThread)
        return;
    emit newWaitAskStorage();
    g_semSyncStorage.acquire();
}

// The log writers' closing requests, queued while the log stopped, still run.
void NxCore::stopStorage()
{
    if (!m_storageThread)
        return;
    waitStorageEnd();
    m_storageThread->quit();
    m_storageThread->wait();
    delete m_storageThread;
    m_storageThread = nullptr;
}

void NxCore::startSystemLog()
{
    auto* manager = new NxSystemLog::NxSystemLogManager(m_contextMgr, this, nullptr);
    NxSystemLog::setSystemLogManager(manager);
    m_systemLogThread = new NxSystemLog::NxSystemLogThread(nullptr);
    m_systemLogThread->setObjectName(QStringLiteral("nxSystemLogThread"));
    manager->moveToThread(m_systemLogThread);
    connect(this, &NxCore::quitLogs, manager, &NxSystemLog::NxSystemLogManager::quitLog);
    g_semSyncLog.acquire();
}

// The writers flush and close their files; the manager goes with the thread.
void NxCore::stopSystemLog()
{
    if (!m_systemLogThread || !NxSystemLog::systemLogManager())
        return;
    emit quitLogs(m_systemLogThread);
    m_systemLogThread->wait();
    delete m_systemLogThread;
    m_systemLogThread = nullptr;
}

// ---- acquisition and measurement threads ----

int NxCore::startAcquisition(NxContainer::NxLiveDisplayWrite* screen, NxContainer::NxLiveDisplayWrite* signal, char*)
{
    return m_services->startAcquisition(*this, screen, signal);
}

void NxCore::stopAcqAcquisition()
{
    m_services->stopAcqAcquisition(*this, m_shutdownStatus.type());
}

// ---- shutdown ----

void NxCore::initShutdown()
{
    // The context manager asks about running recordings; without one it is granted at once.
    if (!m_contextMgr) {
        connect(this, &NxCore::newAskShutdown, this, &NxCore::okShutdown, Qt::UniqueConnection);
    } else {
        connect(this, &NxCore::newAskShutdown, m_contextMgr, &NxCtx::NxContextMgr::askShutdown, Qt::UniqueConnection);
        connect(m_contextMgr, &NxCtx::NxContextMgr::okShutdown, this, &NxCore::okShutdown, Qt::UniqueConnection);
        connect(m_contextMgr, &NxCtx::NxContextMgr::okPowerFailure, this, &NxCore::okPowerFailure,
                Qt::UniqueConnection);
        connect(m_contextMgr, &NxCtx::NxContextMgr::okReboot, this, &NxCore::okReboot, Qt::UniqueConnection);
    }
}

void NxCore::askShutdown()
{
    const StatusCore status = coreStatus().value();
    if (normal(status))
        emit newAskShutdown();
    else if (status == STATUS_CORE_BATTERY_CHARGING)
        exitBatteryMode();
}

void NxCore::okShutdown()
{
    prevShutdown(NxShutdownType(SHUTDOWN_MANUAL), false);
}

void NxCore::okReboot()
{
    prevShutdown(NxShutdownType(SHUTDOWN_REBOOT), false);
}

void NxCore::terminationRequested()
{
    NX_INFO(coreLogger, "termination requested: manual shutdown");
    const StatusCore status = coreStatus().value();
    if (status >= STATUS_CORE_STANDARD && status <= STATUS_CORE_BATTERY_CHARGING)
        prevShutdown(NxShutdownType(SHUTDOWN_MANUAL), true);
    else if (status == STATUS_CORE_INITIALISATION && m_contextMgr)
        m_terminationPending = true; // the power-off runs as soon as the start-up has ended
    else
        m_services->quitEventLoop();
}

void NxCore::prevShutdown(NxShutdownType type, bool forced)
{
    const StatusCore status = coreStatus().value();
    if (status < STATUS_CORE_STANDARD || status > STATUS_CORE_BATTERY_CHARGING)
        return;
    // Only a request the charger may turn aside asks the board: a forced one waits on nothing
    // outside the program before the recordings close.
    if (!forced) {
        bool charging = false;
        readBattery(&charging);
        if (charging) {
            if (m_services->model() == MODEL_MIDDLE)
                enterBatteryMode();
            return;
        }
    }
    const NxConf::NxProfileId profile =
        Nx::NxLocatorMt<NxConf::NxConfiguration>::get()->profile(false)->currentProfile();
    bool profileBusy = false;
    int recordings = 0;
    {
        auto machines = Nx::NxLocatorMt<NxCtx::NxContextStateMachines>::get();
        profileBusy = machines->profileState()->status() != 0;
        recordings = machines->getRecInProgress();
    }
    // A recording of the previous power-off still waiting for the card is running as far as
    // the next start is concerned.
    const int pending = m_services->restartsPending();
    recordings = ((recordings | pending) & NxShutdownStatus::REC_MONITOR) ? int(NxShutdownStatus::REC_MONITOR)
                                                                          : (recordings | pending);

    if (!profileBusy)
        m_services->saveCurrentConfigToProfile(profile);
    // Told to the board manager, not waited for.
    m_services->blinkLedsForShutdown();
    m_services->enableBackLight(false);
    lockKeyboard(true);
    stopTimers();
    setCoreStatus(NxStatusCore(STATUS_CORE_SHUTDOWN));

    const bool keepsRecordings =
        type == SHUTDOWN_MANUAL || type == SHUTDOWN_AUTOMATIC_USER_AWARE || type == SHUTDOWN_AUTOMATIC_USER_NOT_AWARE;
    QDateTime now = QDateTime::currentDateTime();
    m_shutdownStatus.set(type, Nx::NxAdvancedTimeSpec(now, 0), keepsRecordings ? recordings : 0);
    m_shutdownStatus.save();
    m_services->quitEventLoop();
}

int NxCore::read(QJsonObject const& json)
{
    return m_shutdownStatus.read(json);
}

void NxCore::write(QJsonObject& json) const
{
    m_shutdownStatus.write(json);
}

bool NxCore::notifyToShutdown()
{
    return m_services->notifyToShutdown();
}

void NxCore::shutdown()
{
    if (m_shutDown)
        return;
    m_shutDown = true;
    // The recordings close first, whatever a remote peer does: the remote side is only told
    // to end its work here (an answer cut, a request handed over taken back), and is awaited
    // once every recording has its stop documents and the card its last writes.
    if (m_controlPanel)
        m_controlPanel->endWork();
    stopAcqAcquisition();
    waitStorageEnd();
    // It hands requests to the context manager and posts keys to the keyboard: it ends
    // before the managers go. Left running, it keeps what it may reach until the process ends.
    const bool remoteEnded = stopControlPanel();
    const std::string line =
        fmt::format("func {},thread ID {}", Q_FUNC_INFO, reinterpret_cast<quintptr>(QThread::currentThreadId()));
    NX_DEBUG(coreLogger, "{}", line);
    NxSystemLog::NxSystemLogLib(NxSystemLog::SYSTEM_LOG_DEBUG, line);

    delete m_autoShutdownTimer;
    delete m_inactivityTimer;
    delete m_batteryTimer;
    m_autoShutdownTimer = m_inactivityTimer = m_batteryTimer = nullptr;

    // The poller posts to the keyboard and context managers, and the log writers post
    // their failures to the context manager: both end before the managers go.
    delete m_interruptMgr;
    m_interruptMgr = nullptr;
    stopSystemLog();
    m_services->setContextManager(nullptr);
    if (remoteEnded) {
        delete m_startErrWindow;
        delete m_batteryWindow;
        // A save in progress ends before the window it reads from goes.
        if (m_contextMgr)
            m_contextMgr->setMainWindow(nullptr);
        delete m_mainWindow;
        delete m_contextMgr;
        delete m_keyboardMgr;
        delete m_dateTimeMgr;
    }
    m_startErrWindow = nullptr;
    m_batteryWindow = nullptr;
    m_mainWindow = nullptr;
    m_contextMgr = nullptr;
    m_keyboardMgr = nullptr;
    m_dateTimeMgr = nullptr;

    stopStorage();

    delete m_liveDisplay1;
    delete m_liveDisplay2;
    m_liveDisplay1 = m_liveDisplay2 = nullptr;

    notifyToShutdown();
    m_services->powerOff(m_shutdownStatus.type() == SHUTDOWN_REBOOT);
}

} // namespace NxControler
