#include "Context/nxcontextmgr.h"

#include "Common/nxlocator.h"
#include "Common/nxlog.h"
#include "Configuration/Enums/nxtransientorsurgedetection.h"
#include "Configuration/Sections/nxconflanguage.h"
#include "Configuration/nxconfiguration.h"
#include "Context/Device/nxcontextdevice.h"
#include "Context/Device/nxcontextfpga.h"
#include "Context/Network/nxcontextnetworkethernet.h"
#include "Context/Network/nxcontextnetworkwap.h"
#include "Context/Network/nxcontextnetworkwifi.h"
#include "Context/Profile/nxcontextprofile.h"
#include "Context/Recording/nxcontextalarm.h"
#include "Context/Recording/nxcontextalarmrecording.h"
#include "Context/Recording/nxcontextinrush.h"
#include "Context/Recording/nxcontextinrushrecording.h"
#include "Context/Recording/nxcontextmonitor.h"
#include "Context/Recording/nxcontextmonitoroutcome.h"
#include "Context/Recording/nxcontextmonitorrecording.h"
#include "Context/Recording/nxcontexttransient.h"
#include "Context/Recording/nxcontexttransientrecording.h"
#include "Context/Recording/nxcontexttrend.h"
#include "Context/Recording/nxcontexttrendrecording.h"
#include "Context/Screen/nxcontextenergy.h"
#include "Context/Screen/nxcontextenergycount.h"
#include "Context/Screen/nxcontextharmonic.h"
#include "Context/Screen/nxcontexthelp.h"
#include "Context/Screen/nxcontexthome.h"
#include "Context/Screen/nxcontextmessages.h"
#include "Context/Screen/nxcontextphoto.h"
#include "Context/Screen/nxcontextpower.h"
#include "Context/Screen/nxcontextwaveform.h"
#include "Context/Screen/nxphotokey.h"
#include "Context/Screen/nxscreenshotmanager.h"
#include "Context/Services/nxdevicewarnings.h"
#include "Context/Services/nxrequestrouter.h"
#include "Context/StateMachine/nxcontextstatemachines.h"
#include "Context/nxcontext.h"
#include "Context/nxcontexthistoryitem.h"
#include "Context/nxcontextrecording.h"
#include "Context/nxfunctionkeyrouter.h"
#include "DateTime/nxdatetimemgr.h"
#include "Keyboard/nxkeyboardmgr.h"
#include "SystemLog/nxsystemloglib.h"

#include "Acquisition/Alarm/nxeventalarm.h"
#include "Acquisition/nxacqconfig.h"
#include "Common/nxevent.h"
#include "Configuration/Sections/nxconfalarm.h"
#include "Configuration/Sections/nxconfemail.h"
#include "Configuration/Sections/nxconfethernet.h"
#include "Configuration/Sections/nxconfrtvalues.h"
#include "Configuration/Sections/nxconfsensorsratios.h"
#include "Configuration/Sections/nxconfwap.h"
#include "Configuration/Sections/nxconfwifi.h"
#include "Context/Configuration/nxrelaylink.h"
#include "Context/Screen/nxscreensource.h"
#include "FileSystem/nxfilesystem.h"
#include "nxfaccess.h"
#include "nxhostpath.h"

#include <QCoreApplication>
#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QImage>
#include <QPixmap>
#include <QThread>

namespace NxCtx {

namespace {
constexpr int POLL_INTERVAL_MS = 1000;
const char* const SPLASH_LINK = "/usr/bin/psplash-img/psplash-img-lnk.bgra";

// Recording status of the transient register: (bits 0-1) x 4 + (bits 4-5).
constexpr NxRecordingStatus to_g_tabRecordStatusTrans[16] = {
    RECORDING_IDLE,        RECORDING_STANDBY,     RECORDING_IN_PROGRESS, RECORDING_STOPPING,
    RECORDING_STANDBY,     RECORDING_STANDBY,     RECORDING_IN_PROGRESS, RECORDING_STANDBY,
    RECORDING_IN_PROGRESS, RECORDING_IN_PROGRESS, RECORDING_IN_PROGRESS, RECORDING_IN_PROGRESS,
    RECORDING_STOPPING,    RECORDING_STANDBY,     RECORDING_IN_PROGRESS, RECORDING_STOPPING};

constexpr unsigned short TREND_STATUS_REGISTER = 155;
constexpr unsigned short TRANSIENT_STATUS_REGISTER = 171;
} // namespace

NxContextMgr::NxContextMgr(QCoreApplication* application, NxKeyboard::NxKeyboardMgr* keyboard,
                           NxTimeApp::NxDateTimeMgr* dateTime)
    : m_application(application), m_keyboard(keyboard), m_dateTime(dateTime), m_logger(NX_LOGGER("NxContextMgr"))
{
    // Queued signals of the transient settings carry the detection type under this name.
    qRegisterMetaType<NxConf::NxTransientOrSurgeDetection>("NxConf::NxDetectionTypeSchedule");
    qRegisterMetaType<NxCtx::NxContextId>("NxCtx::NxContextId");
    qRegisterMetaType<NxCtx::NxConfigSubMode>("NxCtx::NxConfigSubMode");

    createAllContexts();
    m_functionKeys = std::make_unique<NxFunctionKeyRouter>(*this);
    m_requests = std::make_unique<NxRequestRouter>();
    serveControlPanelRequests();

    m_trendPollTimer = new QTimer(this);
    m_trendPollTimer->setInterval(POLL_INTERVAL_MS);
    m_transientPollTimer = new QTimer(this);
    m_transientPollTimer->setInterval(POLL_INTERVAL_MS);
    if (m_dateTime != nullptr)
        connect(m_dateTime, &NxTimeApp::NxDateTimeMgr::criticalError, this, &NxContextMgr::dateTimeErrorSlot,
                Qt::QueuedConnection);
    connect(m_fpga, &NxContextFpga::sensorStatusSignal, this, &NxContextMgr::sensorStatusSlot);
    m_photoKey = std::make_unique<NxPhotoKey>(*this);
    m_deviceWarnings = std::make_unique<NxDeviceWarnings>(*this);
    connect(m_alarmMail.timer(), &QTimer::timeout, this, &NxContextMgr::emailTimeoutSlot, Qt::QueuedConnection);
    m_alarmMail.setSubjectSource([] {
        const QVector<QString> versions = NxContextDevice::GetVersions();
        return NxAlarmMail::makeSubject(NxContextDevice::GetBrand().toText(), versions.at(13), versions.at(15));
    });
    m_alarmMail.setRecipientSource([] {
        auto configuration = Nx::NxLocatorMt<NxConf::NxConfiguration>::get();
        return configuration->email(false)->recipient();
    });
    m_alarmMail.setSender([this](QString const& subject, QString const& body, QString const& recipient) {
        const NxRelayLink relay = NxRelayLink::installed();
        if (!relay.sendEmail || relay.sendEmail(subject, body, recipient) < 0)
            NX_WARN(m_logger, "relay not connected: {} alarm line(s) not mailed", body.count(QLatin1Char('\n')) + 1);
    });
}

NxContextMgr::~NxContextMgr()
{
    // Power-off leaves the shown screen too: its context lets its keys go before anything
    // it reads is deleted.
    leaveActiveContext();
    qDeleteAll(m_history);
    m_history.clear();
    delete m_trendRecording;
    delete m_alarmRecording;
    delete m_inrushRecording;
    delete m_transientRecording;
    delete m_monitorRecording;
    delete m_energyCount;
    delete m_home;
    delete m_waveform;
    delete m_profile;
    delete m_alarm;
    delete m_configuration;
    delete m_energy;
    delete m_harmonic;
    delete m_help;
    delete m_inrush;
    delete m_monitor;
    delete m_monitorOutcome;
    delete m_photo;
    delete m_power;
    delete m_transient;
    delete m_trend;
    delete m_messages;
    delete m_ethernet;
    delete m_wap;
    delete m_wifi;
    delete m_device;
    delete m_fpga;
    // The screenshot manager is a child: it ends any save before the contexts go.
    delete m_screenshotManager;
    m_screenshotManager = nullptr;
}

void NxContextMgr::createAllContexts()
{
    m_trendRecording = new NxContextTrendRecording(this);
    m_alarmRecording = new NxContextAlarmRecording(this);
    m_inrushRecording = new NxContextInrushRecording(this);
    m_transientRecording = new NxContextTransientRecording(this);
    m_monitorRecording = new NxContextMonitorRecording(this);
    m_energyCount = new NxContextEnergyCount(this);
    m_home = new NxContextHome(this);
    m_waveform = new NxContextWaveform(this);
    setInitialContext();
    m_profile = new NxContextProfile(this);
    m_alarm = new NxContextAlarm(this);
    m_configuration = new NxContextConfiguration(this);
    m_energy = new NxContextEnergy(this);
    m_harmonic = new NxContextHarmonic(this);
    m_help = new NxContextHelp(this);
    m_inrush = new NxContextInrush(this);
    m_monitor = new NxContextMonitor(this);
    m_monitorOutcome = new NxContextMonitorOutcome(this);
    m_photo = new NxContextPhoto(this);
    m_power = new NxContextPower(this);
    m_transient = new NxContextTransient(this);
    m_trend = new NxContextTrend(this);
    m_messages = new NxContextMessages(this);
    m_ethernet = new NxContextNetworkEthernet(this);
    m_wap = new NxContextNetworkWap(this);
    m_wifi = new NxContextNetworkWifi(this);
    m_device = new NxContextDevice();
    m_fpga = new NxContextFpga(this);
}

void NxContextMgr::setInitialContext()
{
    appendToHistory(m_home, QVariant(), 0, false);
    appendToHistory(m_waveform, QVariant(), 0, false);
    m_previousDisplayHelp = m_waveform->displayId();
    m_contextUnderMessage = m_waveform;
    // The first screen's context is the one activated at start: leaving it deactivates it,
    // even before the manager activated it itself.
    m_active = m_waveform;
}

NxKeyboard::NxKeyboardMgr* NxContextMgr::keyboard() const
{
    return m_keyboard.data();
}

NxScreenshotManager* NxContextMgr::screenshotManager() const
{
    return m_screenshotManager;
}

void NxContextMgr::setMainWindow(NxScreenSource* window)
{
    // The manager captures from this window: it goes before the window does.
    delete m_screenshotManager;
    m_screenshotManager = nullptr;
    if (window == nullptr)
        return;
    m_screenshotManager = new NxScreenshotManager(window, this);
    connect(m_screenshotManager, &NxScreenshotManager::signalAllFilesWrited, this, &NxContextMgr::slotSnapshotEnding);
}

void NxContextMgr::startProfil()
{
    m_profile->activate();
}

void NxContextMgr::startOtherContexts()
{
    m_fpga->activate();
    m_profile->connectConfigSignals();

    for (NxContext* context :
         std::initializer_list<NxContext*>{m_trendRecording, m_energyCount, m_alarmRecording, m_inrushRecording,
                                           m_transientRecording, m_monitorRecording, m_ethernet, m_wap, m_wifi})
        context->activate();
    // Whatever activated the first screen before, it is activated now afresh, once.
    m_started = true;
    settleActiveContext(true);
    if (NxContext* current = currentContext())
        emit newDisplayContextActivated(current->type());

    connectKeys();
    scanSensorsSlot();

    connect(m_trendPollTimer, &QTimer::timeout, this, &NxContextMgr::pollTrendStatusSlot, Qt::QueuedConnection);
    connect(m_transientPollTimer, &QTimer::timeout, this, &NxContextMgr::pollTransientStatusSlot, Qt::QueuedConnection);

    QString languageName;
    int languageNumber = 0;
    {
        auto configuration = Nx::NxLocatorMt<NxConf::NxConfiguration>::get();
        NxConf::NxConfLanguage* language = configuration->language(false);
        connect(language, &NxConf::NxConfLanguage::newLanguage, this, &NxContextMgr::manageLanguageChange,
                Qt::QueuedConnection);
        languageName = language->getLanguageName();
        languageNumber = language->languageIndex();
    }
    manageLanguageChange(languageName, languageNumber);

    // Media and battery: the state at this moment is applied once, later changes arrive queued.
    connect(m_device, &NxContextDevice::setSdCardMounted, this, &NxContextMgr::sdCardMountedSlot, Qt::QueuedConnection);
    sdCardMountedSlot(m_device->sdcardIsMounted());
    connect(m_device, &NxContextDevice::setUsbKeyMounted, this, &NxContextMgr::usbKeyMountedSlot, Qt::QueuedConnection);
    connect(m_device, &NxContextDevice::newBatteryStatus, this, &NxContextMgr::batteryStatusSlot, Qt::QueuedConnection);
    BatteryStatus battery = CHARGER_OFF_UNKNOWN_BAT;
    bool charging = false;
    NxContextDevice::GetBatteryStatus(battery, charging);
    m_device->batteryStatusChanged(battery);
}

void NxContextMgr::connectKeys()
{
    using NxKeyboard::NxKeyboardMgr;
    if (m_keyboard != nullptr) {
        NxKeyboardMgr* k = m_keyboard.data();
        connect(k, &NxKeyboardMgr::setupKeyPressed, this, &NxContextMgr::manageSetupKeyPressed);
        connect(k, &NxKeyboardMgr::setupKeyReleased, this, &NxContextMgr::manageSetupKeyReleased);
        connect(k, &NxKeyboardMgr::photoKeyPressed, this, &NxContextMgr::managePhotoKeyPressed);
        connect(k, &NxKeyboardMgr::photoKeyFromHeaderPressed, this, &NxContextMgr::managePhotoKeyFromHeaderPressed);
        connect(k, &NxKeyboardMgr::helpKeyPressed, this, &NxContextMgr::manageHelpKeyPressed);
        connect(k, &NxKeyboardMgr::helpKeyReleased, this, &NxContextMgr::manageHelpKeyReleased);
        connect(k, &NxKeyboardMgr::alarmKeyPressed, this, &NxContextMgr::manageAlarmKeyPressed);
        connect(k, &NxKeyboardMgr::alarmKeyReleased, this, &NxContextMgr::manageAlarmKeyReleased);
        connect(k, &NxKeyboardMgr::waveformKeyPressed, this, &NxContextMgr::manageWaveformKeyPressed);
        connect(k, &NxKeyboardMgr::waveformKeyReleased, this, &NxContextMgr::manageWaveformKeyReleased);
        connect(k, &NxKeyboardMgr::powerKeyPressed, this, &NxContextMgr::managePowerKeyPressed);
        connect(k, &NxKeyboardMgr::powerKeyReleased, this, &NxContextMgr::managePowerKeyReleased);
        connect(k, &NxKeyboardMgr::energyKeyPressed, this, &NxContextMgr::manageEnergyKeyPressed);
        connect(k, &NxKeyboardMgr::energyKeyReleased, this, &NxContextMgr::manageEnergyKeyReleased);
        connect(k, &NxKeyboardMgr::trendKeyPressed, this, &NxContextMgr::manageTrendKeyPressed);
        connect(k, &NxKeyboardMgr::trendKeyReleased, this, &NxContextMgr::manageTrendKeyReleased);
        connect(k, &NxKeyboardMgr::transientKeyPressed, this, &NxContextMgr::manageTransientKeyPressed);
        connect(k, &NxKeyboardMgr::transientKeyReleased, this, &NxContextMgr::manageTransientKeyReleased);
        connect(k, &NxKeyboardMgr::inrushKeyPressed, this, &NxContextMgr::manageInrushKeyPressed);
        connect(k, &NxKeyboardMgr::inrushKeyReleased, this, &NxContextMgr::manageInrushKeyReleased);
        connect(k, &NxKeyboardMgr::monitoringKeyPressed, this, &NxContextMgr::manageMonitoringKeyPressed);
        connect(k, &NxKeyboardMgr::monitoringKeyReleased, this, &NxContextMgr::manageMonitoringKeyReleased);
        connect(k, &NxKeyboardMgr::harmonicKeyPressed, this, &NxContextMgr::manageHarmonicKeyPressed);
        connect(k, &NxKeyboardMgr::harmonicKeyReleased, this, &NxContextMgr::manageHarmonicKeyReleased);
        connect(k, &NxKeyboardMgr::homeKeyPressed, this, &NxContextMgr::manageHomeKeyPressed);
        connect(k, &NxKeyboardMgr::homeKeyReleased, this, &NxContextMgr::manageHomeKeyReleased);
        connect(k, &NxKeyboardMgr::backKeyPressed, this, &NxContextMgr::manageBackKeyPressed);
        connect(k, &NxKeyboardMgr::backKeyReleased, this, &NxContextMgr::manageBackKeyReleased);
        connect(k, &NxKeyboardMgr::photoKeyReleased, this, &NxContextMgr::managePhotoKeyReleased);
        connect(k, &NxKeyboardMgr::photoKeyFromHeaderReleased, this, &NxContextMgr::managePhotoKeyFromHeaderReleased);
        connect(k, &NxKeyboardMgr::quickStartTrendKeyReleased, this, &NxContextMgr::manageQuickStartTrendKeyReleased);
        connect(k, &NxKeyboardMgr::networkDefaultSetupSignal, this, &NxContextMgr::networkDefaultSetupSlot);
        connect(k, &NxKeyboardMgr::wallPlugSignal, m_device, &NxContextDevice::slotWallPlug);
        // The keyboard lies below the contexts: the quick-start LED is the device context's to light.
        k->setQuickStartLedAction([] { NxContextDevice::SetLedStatus(LED_WPS, LED_ON); });
    }

    connect(m_alarm, &NxContextAlarm::setupShortcutRequest, this, &NxContextMgr::manageSetupShortcutRequest);
    connect(m_energy, &NxContextEnergy::setupShortcutRequest, this, &NxContextMgr::manageSetupShortcutRequest);
    connect(m_trend, &NxContextTrend::setupShortcutRequest, this, &NxContextMgr::manageSetupShortcutRequest);
    connect(m_inrush, &NxContextInrush::setupShortcutRequest, this, &NxContextMgr::manageSetupShortcutRequest);
    connect(m_monitor, &NxContextMonitor::setupShortcutRequest, this, &NxContextMgr::manageSetupShortcutRequest);
    connect(m_power, &NxContextPower::setupShortcutRequest, this, &NxContextMgr::manageSetupShortcutRequest);
    connect(m_transient, &NxContextTransient::setupShortcutRequest, this, &NxContextMgr::manageSetupShortcutRequest);
    connect(m_configuration, &NxContextConfiguration::scanSensorsSignal, this, &NxContextMgr::scanSensorsSlot);
}

void NxContextMgr::associateNxMenu(NxSoftKeyHighlighter* menu)
{
    for (NxContext* context : std::initializer_list<NxContext*>{
             m_waveform, m_harmonic, m_help, m_home, m_configuration, m_energy, m_power, m_alarm, m_trend, m_messages,
             m_photo, m_inrush, m_transient, m_monitor, m_monitorOutcome})
        context->setMenu(menu);
}

NxContextHistoryItem* NxContextMgr::getCurrentHistoryItem() const
{
    return m_history.isEmpty() ? nullptr : m_history.last();
}

NxContextHistoryItem* NxContextMgr::getPreviousHistoryContext()
{
    return m_history.size() < 2 ? nullptr : m_history.at(m_history.size() - 2);
}

bool NxContextMgr::appendToHistory(NxContext* context, QVariant subMode, unsigned char subMenu, bool compareSubMenu)
{
    auto* item = new NxContextHistoryItem(context, std::move(subMode), subMenu);
    NxContextHistoryItem* current = getCurrentHistoryItem();
    NxContextHistoryItem* previous = getPreviousHistoryContext();

    if (current != nullptr && *item == *current && (!compareSubMenu || item->getSubMenu() == current->getSubMenu())) {
        m_history.removeLast();
        delete current;
        m_history.append(item);
        return true;
    }
    if (previous != nullptr && *item == *previous) {
        // Going to the step before the current one is going back.
        m_history.removeLast();
        delete current;
        delete item;
        return false;
    }
    m_history.append(item);
    return true;
}

void NxContextMgr::removeFromHistory()
{
    if (m_history.isEmpty())
        return;
    NxContextHistoryItem* item = m_history.takeLast();
    NxContext* context = item->getContext();
    delete item;
    // Leaving a context's last shown step leaves the context; a step below of the same context
    // keeps it active.
    if (context != nullptr && context == m_active && currentContext() != context)
        leaveActiveContext();
}

void NxContextMgr::leaveActiveContext()
{
    NxContext* left = m_active.data();
    m_active = nullptr;
    if (left != nullptr)
        left->deactivate();
}

void NxContextMgr::settleActiveContext(bool refresh)
{
    NxContext* current = currentContext();
    if (m_active == current && !refresh)
        return;
    leaveActiveContext();
    m_active = current;
    if (current != nullptr)
        current->activate();
}

void NxContextMgr::clearHistory()
{
    const int count = m_history.size();
    for (int i = 0; i < count; ++i)
        removeFromHistory();
}

void NxContextMgr::clearHistoryUntil(NxContext* context, QVariant const& subMode)
{
    while (!m_history.isEmpty()) {
        NxContextHistoryItem* item = m_history.last();
        if (item->getContext() == context && (!subMode.isValid() || item->getSubMode() == subMode))
            return;
        removeFromHistory();
    }
}

void NxContextMgr::switchDisplayContext(NxContext* context, QVariant subMode, unsigned char subMenu, bool rescan)
{
    if (context != nullptr) {
        // The context shown before is left (deactivated once) unless it stays current.
        appendToHistory(context, std::move(subMode), subMenu, false);
        settleActiveContext(false);
    } else {
        removeFromHistory();
        if (currentContext() == nullptr)
            NX_WARN(m_logger, "went back past the first step: no context is current");
        // The step gone back to is shown afresh, also when it is the same context's.
        settleActiveContext(true);
    }

    sendNewDisplay();

    if (rescan) {
        m_pendingRescan[RESCAN_PHOTO] = true;
        startCampaignScan();
    }

    NxContextHistoryItem* current = getCurrentHistoryItem();
    NxContext* currentContext = current != nullptr ? current->getContext() : nullptr;
    if (currentContext != nullptr)
        emit newDisplayContextActivated(currentContext->type());

    NxContextHistoryItem* previous = getPreviousHistoryContext();
    if (previous != nullptr && previous->getContext() == m_inrush && currentContext != m_help &&
        currentContext != m_inrush)
        m_inrush->releaseMemory();
}

void NxContextMgr::previousDisplayContext()
{
    switchDisplayContext(nullptr, QVariant(), 0, true);
}

void NxContextMgr::sendNewDisplay()
{
    // A context that changed the history itself: the screen announced is the active one's.
    if (m_started)
        settleActiveContext(false);
    if (m_keyboard != nullptr && !m_keyboard->locked())
        m_keyboard->release();
    NxContextHistoryItem* current = getCurrentHistoryItem();
    if (current != nullptr && current->getContext() != nullptr)
        emit newDisplay(current->getContext()->displayId());
}

void NxContextMgr::manageLanguageChange(QString const& languageCode, int number)
{
    Q_UNUSED(number)
    const QString directory = NxConf::NxConfLanguage::catalogueDirectory();
    const QString file = QStringLiteral("nx_") + languageCode + QStringLiteral(".qm");
    QCoreApplication::removeTranslator(&m_translator);
    if (!m_translator.load(file, directory))
        NX_WARN(m_logger, "language catalogue {}/{} not loaded: texts stay untranslated", directory, file);
    QCoreApplication::installTranslator(&m_translator);
    sendNewDisplay();
}

NxView::NxDisp::NxDisplayId NxContextMgr::currentDisplay()
{
    NxContextHistoryItem* current = getCurrentHistoryItem();
    if (current == nullptr || current->getContext() == nullptr)
        return NxView::NxDisp::DISPLAY_NONE;
    return current->getContext()->displayId();
}

NxConf::NxConfAlarm* NxContextMgr::getRelevantConfAlarm(ConfigurationLock& configuration, bool flag)
{
    if (currentDisplay() == NxView::NxDisp::DISPLAY_CONF_MONITOR_ALARM_MEAS)
        return configuration->getEditableConfigMonitor()->alarm(flag);
    return configuration->alarm(flag);
}

NxConf::NxConfTransient* NxContextMgr::getRelevantConfTransient(ConfigurationLock& configuration, bool flag)
{
    switch (currentDisplay()) {
    case NxView::NxDisp::DISPLAY_CONF_MONITOR_TRANSIENT_A:
    case NxView::NxDisp::DISPLAY_CONF_MONITOR_TRANSIENT_SURGE:
    case NxView::NxDisp::DISPLAY_CONF_MONITOR_TRANSIENT_V:
        return configuration->getEditableConfigMonitor()->transient(flag);
    default:
        return configuration->transient(flag);
    }
}

NxConf::NxConfTrend* NxContextMgr::getRelevantConfTrend(ConfigurationLock& configuration, unsigned char index,
                                                        bool flag)
{
    // A monitoring profile has one trend configuration.
    if (currentDisplay() == NxView::NxDisp::DISPLAY_CONF_MONITOR_TREND_MEAS)
        return configuration->getEditableConfigMonitor()->trend(0, flag);
    return configuration->trend(static_cast<signed char>(index), flag);
}

bool NxContextMgr::isRelevantConfWriteProtected()
{
    const int display = currentDisplay();
    if (display < NxView::NxDisp::DISPLAY_CONF_MONITOR_ALARM_MEAS ||
        display > NxView::NxDisp::DISPLAY_CONF_MONITOR_TREND_MEAS ||
        display == NxView::NxDisp::DISPLAY_CONF_MONITOR_QUICK_START)
        return false;
    bool readOnly = true;
    Nx::NxLocatorMt<NxConf::NxConfiguration>::get()->getRoAttrConfigBeingEditable(readOnly);
    return readOnly;
}

NxContext* NxContextMgr::currentContext() const
{
    NxContextHistoryItem* current = getCurrentHistoryItem();
    return current != nullptr ? current->getContext() : nullptr;
}

NxContextId NxContextMgr::currentType() const
{
    NxContext* context = currentContext();
    return context != nullptr ? context->type() : NxContextId(-1);
}

bool NxContextMgr::messagesCurrent() const
{
    return currentContext() == m_messages && m_messages != nullptr;
}

// ---- Campaign rescans and media -------------------------------------------------------

void NxContextMgr::startCampaignScan()
{
    NxContext* current = currentContext();
    if (current == nullptr)
        return;
    if (current == m_trend) {
        m_trend->startCampaignScan(m_pendingRescan[RESCAN_TREND], false);
        m_pendingRescan[RESCAN_TREND] = false;
    } else if (current == m_inrush) {
        m_inrush->startCampaignScan(true);
        m_pendingRescan[RESCAN_INRUSH] = false;
    } else if (current == m_alarm) {
        m_alarm->startCampaignScan(m_pendingRescan[RESCAN_ALARM], false);
        m_pendingRescan[RESCAN_ALARM] = false;
    } else if (current == m_transient) {
        m_transient->startCampaignScan(true, false);
        m_pendingRescan[RESCAN_TRANSIENT] = false;
    } else if (current == m_monitor) {
        m_monitor->startCampaignScan(m_pendingRescan[RESCAN_MONITORING]);
        m_pendingRescan[RESCAN_MONITORING] = false;
    } else if (current == m_photo) {
        m_photo->startCampaignScan(m_pendingRescan[RESCAN_PHOTO]);
        m_pendingRescan[RESCAN_PHOTO] = false;
    }
}

void NxContextMgr::manageRecordDataFlushing(QString path)
{
    static const std::pair<const char*, RescanKind> words[] = {
        {"Monitoring", RESCAN_MONITORING}, {"Alarm", RESCAN_ALARM},         {"Inrush", RESCAN_INRUSH},
        {"Photograph", RESCAN_PHOTO},      {"Transient", RESCAN_TRANSIENT}, {"Trend", RESCAN_TREND}};
    for (auto const& word : words)
        if (path.contains(QLatin1String(word.first), Qt::CaseSensitive)) {
            m_pendingRescan[word.second] = true;
            return;
        }
}

void NxContextMgr::sdCardMountedSlot(bool mounted)
{
    for (bool& flag : m_pendingRescan)
        flag = true;
    startCampaignScan();

    m_deviceWarnings->sdCard(mounted);
    if (!mounted)
        return;

    auto machines = Nx::NxLocatorMt<NxContextStateMachines>::get();
    machines->alarmState()->setStatus(RECORDING_IDLE);
    machines->inrushState()->setStatus(RECORDING_IDLE);
    machines->monitorState()->setStatus(RECORDING_IDLE);
    machines->transientState()->setStatus(RECORDING_IDLE);
    machines->trendState()->setStatus(RECORDING_IDLE);
}

void NxContextMgr::usbKeyMountedSlot(bool mounted)
{
    Q_UNUSED(mounted)
    startCampaignScan();
}

void NxContextMgr::scanSensorsSlot()
{
    NxAcquisition::TSensorsInfos infos[4] = {};
    if (m_fpga != nullptr) {
        QThread::usleep(3000);
        m_fpga->scanSensors(infos);
    }
    m_configuration->updateSensors(infos);
    auto configuration = Nx::NxLocatorMt<NxConf::NxConfiguration>::get();
    NxContextConfiguration::findSimulatedSensor(configuration->hookUp(false), configuration->sensorsRatios(false));
}

void NxContextMgr::sensorStatusSlot(bool ok)
{
    m_deviceWarnings->sensors(ok);
}

void NxContextMgr::batteryStatusSlot(NxCtx::BatteryStatus status)
{
    m_deviceWarnings->battery(status);
}

void NxContextMgr::dateTimeErrorSlot()
{
    m_deviceWarnings->dateTimeError();
}

// ---- Global warnings and the recording gate --------------------------------------------

void NxContextMgr::addGlobalWarning(short code)
{
    if (!m_globalWarnings.add(code))
        return;
    emit newGlobalWarning();
    if (NxGlobalWarnings::addForbidsRecord(code))
        Nx::NxLocatorMt<NxContextStateMachines>::get()->enableRecord(false);
}

void NxContextMgr::removeGlobalWarning(short code)
{
    if (!m_globalWarnings.remove(code))
        return;
    emit newGlobalWarning();
    if (m_globalWarnings.removeAllowsRecord())
        Nx::NxLocatorMt<NxContextStateMachines>::get()->enableRecord(true);
}

// ---- Recording requests and status polls -----------------------------------------------

void NxContextMgr::sendNewAcquisitionRequest(NxCtx::NxAcquisitionRequest request, NxConf::NxStopType stopType)
{
    switch (request) {
    case REQUEST_TREND_START:
        if (m_fpga != nullptr)
            m_fpga->startOfTrend(true);
        break;
    case REQUEST_TREND_STOP:
        // A poll still queued must not bring the stopped recording back.
        m_trendPollTimer->stop();
        if (m_fpga != nullptr)
            m_fpga->startOfTrend(false);
        break;
    case REQUEST_TRANSIENT_START:
        if (m_fpga != nullptr)
            m_fpga->startOfTransient(true);
        break;
    case REQUEST_TRANSIENT_STOP:
        m_transientPollTimer->stop();
        if (m_fpga != nullptr)
            m_fpga->startOfTransient(false);
        break;
    default:
        break;
    }

    emit newAcquisitionRequest(request, stopType);

    if (request == REQUEST_TREND_START || request == REQUEST_TRANSIENT_START) {
        {
            auto machines = Nx::NxLocatorMt<NxContextStateMachines>::get();
            (request == REQUEST_TREND_START ? machines->trendState() : machines->transientState())
                ->setStatus(RECORDING_STANDBY);
        }
        (request == REQUEST_TREND_START ? m_trendPollTimer : m_transientPollTimer)->start();
        NxContext* current = currentContext();
        emit UpdateHeaderBarGraph(current != nullptr ? current->displayId() : NxView::NxDisp::DISPLAY_NONE);
    }
}

void NxContextMgr::pollTrendStatusSlot()
{
    if (!m_trendPollTimer->isActive())
        return;
    unsigned int word = 0;
    NxAcquisition::NxAcqConfig::readRegisterFromFpga(TREND_STATUS_REGISTER, &word);
    switch (word & 0x3u) {
    case 1:
        Nx::NxLocatorMt<NxContextStateMachines>::get()->trendState()->setStatus(RECORDING_STANDBY);
        break;
    case 2:
        Nx::NxLocatorMt<NxContextStateMachines>::get()->trendState()->setStatus(RECORDING_IN_PROGRESS);
        break;
    case 3:
        m_trendPollTimer->stop();
        sendNewAcquisitionRequest(REQUEST_TREND_STOP, NxConf::NxStopType(NxConf::STOP_TYPE_DATE_REACHED));
        break;
    default:
        break;
    }
}

void NxContextMgr::pollTransientStatusSlot()
{
    if (!m_transientPollTimer->isActive())
        return;
    unsigned int word = 0;
    NxAcquisition::NxAcqConfig::readRegisterFromFpga(TRANSIENT_STATUS_REGISTER, &word);
    const NxRecordingStatus status = to_g_tabRecordStatusTrans[(word & 0x3u) * 4 + ((word >> 4) & 0x3u)];
    switch (status) {
    case RECORDING_STANDBY:
    case RECORDING_IN_PROGRESS:
        Nx::NxLocatorMt<NxContextStateMachines>::get()->transientState()->setStatus(status);
        break;
    case RECORDING_STOPPING:
        m_transientPollTimer->stop();
        sendNewAcquisitionRequest(REQUEST_TRANSIENT_STOP, NxConf::NxStopType(NxConf::STOP_TYPE_DATE_REACHED));
        break;
    default:
        break;
    }
}

NxRecordingStatus NxContextMgr::getRecordingStatus(NxCamp::NxCampaignType type) const
{
    switch (type) {
    case NxCamp::NxCampaignType(1):
        return m_alarm->getRecordingStatus();
    case NxCamp::NxCampaignType(2):
        return m_inrush->getRecordingStatus();
    case NxCamp::NxCampaignType(3):
        return m_monitor->getRecordingStatus();
    case NxCamp::NxCampaignType(4):
        return m_transient->getRecordingStatus();
    case NxCamp::NxCampaignType(5):
        return m_trend->getRecordingStatus();
    default:
        return RECORDING_IDLE;
    }
}

bool NxContextMgr::isThisFileBeingWritten(QString text) const
{
    for (NxContext* context : std::initializer_list<NxContext*>{m_alarm, m_trend, m_inrush, m_transient, m_monitor})
        if (context->isThisFileBeingWritten(text))
            return true;
    return false;
}

// The recording controllers stop their recordings with the manual stop type; a kind that
// is not running refuses, which changes nothing.
void NxContextMgr::stopAllRecInprogress()
{
    const NxConf::NxStopType manual(NxConf::STOP_TYPE_MANUAL);
    m_monitorRecording->stopMonitor(manual);
    m_alarmRecording->stopAlarm(manual);
    m_inrushRecording->stopInrush(manual);
    m_transientRecording->stopTransient(manual);
    m_trendRecording->stopTrend(manual);
}

void NxContextMgr::reboot()
{
    stopAllRecInprogress();
    emit okReboot();
}

void NxContextMgr::hpsFailure()
{
    if (m_fpga == nullptr || !m_fpga->hpsStarted()) {
        NX_WARN(m_logger, "HPS link failure before the link was started: no reboot");
        return;
    }
    reboot();
}

// ---- Custom events and remote requests ---------------------------------------------------

bool NxContextMgr::event(QEvent* event)
{
    if (event->type() == Nx::NxEventAlarm::TYPE)
        return receiveNewAlarmEvent(static_cast<Nx::NxEventAlarm*>(event));
    if (event->type() != Nx::NxEvent::TYPE)
        return QObject::event(event);

    auto* generic = static_cast<Nx::NxEvent*>(event);
    if (generic->subMode() == Nx::SUBMODE_FILE_DONE || generic->subMode() == Nx::SUBMODE_TREND_MOVED) {
        NxContext* current = currentContext();
        if (current != nullptr)
            current->receiveNewAcquisitionEvent(generic);
        for (NxContext* context : std::initializer_list<NxContext*>{m_alarm, m_inrush, m_monitor, m_transient, m_trend})
            if (context != current)
                context->receiveNewAcquisitionEvent(generic);
    }

    NxContext* recording = nullptr;
    switch (generic->mode()) {
    case Nx::MODE_MEASURE:
        if (generic->subMode() == Nx::SUBMODE_ERROR && generic->first() != 0)
            addGlobalWarning(WARNING_SD_CARD_ERROR);
        return true;
    case Nx::MODE_ALARM:
        recording = m_alarmRecording;
        break;
    case Nx::MODE_INRUSH:
        recording = m_inrushRecording;
        break;
    case Nx::MODE_MONITOR:
        recording = m_monitorRecording;
        break;
    case Nx::MODE_TRANSIENT_SURGE:
        recording = m_transientRecording;
        break;
    case Nx::MODE_TREND:
        recording = m_trendRecording;
        break;
    case Nx::MODE_SENSORS:
        scanSensorsSlot();
        return true;
    case Nx::MODE_CONTROL_PANEL: {
        const int result =
            dispatchControlPanelRequest(NxControlPanelCommand(generic->first()), generic->second(), generic->pointer());
        if (m_controlPanelAnswer)
            m_controlPanelAnswer(result);
        return true;
    }
    default:
        return QObject::event(event);
    }
    if (generic->subMode() == Nx::SUBMODE_ERROR || generic->subMode() == Nx::SUBMODE_STATUS) {
        recording->receiveNewAcquisitionStatus(generic);
        return true;
    }
    return false;
}

int NxContextMgr::dispatchControlPanelRequest(NxControlPanelCommand command, int value, void* pointer)
{
    return m_requests->dispatch(command, value, pointer);
}

void NxContextMgr::serveControlPanelRequests()
{
    const auto by = [](auto* context) {
        return [context](NxControlPanelCommand command, int value, void* pointer) {
            return context->execControlPanelRequest(command, value, pointer);
        };
    };
    for (NxControlPanelCommand c :
         {CP_FPGA_CALIBRATION, CP_INIT_EEPROM_IDENTITY, CP_INIT_EEPROM_ADJUSTMENT, CP_SET_EEPROM_ADJUSTMENT,
          CP_GET_EEPROM_IDENTITY, CP_GET_EEPROM_ADJUSTMENT, CP_RESET_ROGOWSKI_OFFSET, CP_FPGA_REGISTER_BITS})
        m_requests->serve(c, by(m_fpga));
    m_requests->serve(CP_SET_EEPROM_IDENTITY, [this](NxControlPanelCommand command, int value, void* pointer) {
        const int result = m_fpga->execControlPanelRequest(command, value, pointer);
        // The boot splash follows the identity: its link goes only once the new one is written.
        if (result == SCPI_NO_ERROR) {
            const QString link = NxPlatform::hostPath(QString::fromLatin1(SPLASH_LINK));
            if (QFileInfo(link).isSymLink() || QFileInfo::exists(link))
                QFile::remove(link);
        }
        return result;
    });
    m_requests->serve(CP_ALARM, by(m_alarm));
    m_requests->serve(CP_TREND, by(m_trend));
    m_requests->serve(CP_TRANSIENT, by(m_transient));
    m_requests->serve(CP_ENERGY, by(m_energy));
    m_requests->serve(CP_INRUSH, by(m_inrush));
    m_requests->serve(CP_MONITOR, by(m_monitor));
    m_requests->serve(CP_PROFILE, by(m_profile));
    for (NxControlPanelCommand c : {CP_REFRESH_SENSORS, CP_SCREENSHOT, CP_RESCAN_MONITOR_PROFILES})
        m_requests->serve(c, by(this));
}

QString NxContextMgr::modelFolder() const
{
    return QStringLiteral("%1").arg(NxContextDevice::GetModel(), 4, 16, QLatin1Char('0'));
}

int NxContextMgr::execControlPanelRequest(NxCtx::NxControlPanelCommand command, int value, void* pointer)
{
    Q_UNUSED(value)
    switch (command) {
    case CP_REFRESH_SENSORS: {
        NxAcquisition::TSensorsInfos infos[4] = {};
        {
            auto configuration = Nx::NxLocatorMt<NxConf::NxConfiguration>::get();
            NxConf::NxConfSensorsRatios* sensors = configuration->sensorsRatios(false);
            for (uint8_t i = 0; i < 4; ++i) {
                infos[i].status = qint32(sensors->sensorStatus(i));
                infos[i].type = qint32(sensors->sensorType(i));
            }
        }
        m_configuration->updateSensors(infos);
        return SCPI_NO_ERROR;
    }
    case CP_SCREENSHOT: {
        // Before the main window is built there is nothing to grab: the command does nothing.
        NxScreenSource* source = m_screenshotManager != nullptr ? m_screenshotManager->mainWindow() : nullptr;
        auto* window = source != nullptr ? qobject_cast<QWidget*>(source->screenObject()) : nullptr;
        if (window == nullptr)
            return SCPI_NO_ERROR;
        NxFaccess access;
        if (!access.isMounted(STORAGE_SD))
            return SCPI_EXECUTION_ERROR;
        auto* requested = static_cast<QString*>(pointer);
        QString why = QStringLiteral("no path given");
        const QString path =
            requested != nullptr ? NxRemoteRequestPolicy::screenshotPath(*requested, modelFolder(), &why) : QString();
        if (path.isEmpty()) {
            NX_WARN(m_logger, "remote screenshot \"{}\" refused: {}",
                    requested != nullptr ? requested->toStdString() : std::string(), why.toStdString());
            return SCPI_EXECUTION_ERROR;
        }
        const QImage image = window->grab().toImage().convertToFormat(QImage::Format_RGB16);
        const QString file = NxPlatform::hostPath(path);
        QDir().mkpath(QFileInfo(file).absolutePath());
        return image.save(file, "PNG", 0) ? SCPI_NO_ERROR : SCPI_EXECUTION_ERROR;
    }
    case CP_RESCAN_MONITOR_PROFILES: {
        auto configuration = Nx::NxLocatorMt<NxConf::NxConfiguration>::get();
        configuration->scanMonitorConfigFiles(false);
        return SCPI_NO_ERROR;
    }
    default:
        return SCPI_SYNTAX_ERROR;
    }
}

// ---- Modal messages, shutdown and the network default key --------------------------------

void NxContextMgr::setNewMessage(NxCtx::NxMessages message)
{
    // A snapshot would catch the message: it waits until the snapshot is over.
    if (m_photoKey->hold(message))
        return;
    if (!messagesCurrent()) {
        m_contextUnderMessage = currentContext();
        switchDisplayContext(m_messages, QVariant(), 0, true);
    }
    m_messages->setCurrentMessage(message);
}

void NxContextMgr::askShutdown()
{
    bool busy = false;
    {
        auto machines = Nx::NxLocatorMt<NxContextStateMachines>::get();
        busy = machines->countingOrRecordingInProgress();
    }
    if (!busy) {
        emit okShutdown();
        return;
    }
    if (NxContextDevice::GetModel() == 0x6101)
        return;
    setNewMessage(NxMessages(NxMessageID::ConfirmShutdownRecording));
}

void NxContextMgr::exitContextMessage()
{
    if (messagesCurrent())
        switchDisplayContext(nullptr, QVariant(), 0, true);
}

void NxContextMgr::manageYesAndEnterMessage(NxCtx::NxMessages message)
{
    if (message.messagesId() == NxMessageID::ConfirmShutdownRecording)
        emit okShutdown();
    else if (message.messagesId() == NxMessageID::LowBatteryWarning)
        emit okPowerFailure();
}

void NxContextMgr::networkDefaultSetupSlot()
{
    auto configuration = Nx::NxLocatorMt<NxConf::NxConfiguration>::get();
    NxConf::NxConfEthernet* ethernet = configuration->ethernet(false);
    ethernet->setEnable(false);
    NxConf::NxConfEthernet ethernetDefaults;
    *ethernet = ethernetDefaults;
    NxConf::NxConfWap* wap = configuration->wap(false);
    wap->setEnable(false);
    NxConf::NxConfWap wapDefaults;
    *wap = wapDefaults;
    NxConf::NxConfWifi* wifi = configuration->wifi(false);
    wifi->setEnable(false);
    NxConf::NxConfWifi wifiDefaults;
    *wifi = wifiDefaults;
    wap->setEnable(true);
    NX_INFO(m_logger, "network settings back to their defaults, access point on");
}

// ---- Alarm e-mails and snapshots -----------------------------------------------------------

bool NxContextMgr::receiveNewAlarmEvent(Nx::NxEventAlarm const* event)
{
    const unsigned number = event->alarm().AlarmConfNum;
    NxConf::NxAlarmParameters parameters;
    NxConf::NxPowerFactorSymbol symbol;
    {
        auto configuration = Nx::NxLocatorMt<NxConf::NxConfiguration>::get();
        parameters = configuration->alarm(false)->getAlarmParameters(static_cast<unsigned char>(number));
        symbol = configuration->rtValues(false)->powerFactorSymbol();
    }
    if (!parameters.getSendMailOnAlarm())
        return true;
    pushEmailContent(NxAlarmMail::line(number, parameters, symbol));
    return true;
}

void NxContextMgr::pushEmailContent(QString const& line)
{
    m_alarmMail.push(line);
}

void NxContextMgr::emailTimeoutSlot()
{
    m_alarmMail.flush();
}

int NxContextMgr::heldMessageCount() const
{
    return m_photoKey->heldCount();
}

int32_t NxContextMgr::snapshotState() const
{
    return m_photoKey->state();
}

bool NxContextMgr::snapshotRequest()
{
    return m_photoKey->request();
}

void NxContextMgr::slotSnapshotEnding()
{
    m_photoKey->ending();
}

// ---- Function keys -------------------------------------------------------------------------
// A press gives feedback only, the release acts. Under a modal message no key navigates:
// the key of the screen under the message is handed to the message.

void NxContextMgr::fixRecordingPath(NxContextRecording* context, QString const& word, RescanKind kind)
{
    if (!context->getRecordingPath().contains(QLatin1String("Monitoring")))
        return;
    NxRecordingStatus monitor = RECORDING_IDLE;
    {
        auto machines = Nx::NxLocatorMt<NxContextStateMachines>::get();
        monitor = machines->monitorState()->status();
    }
    context->setScheduleDisplayStatus(monitor == RECORDING_IDLE);
    context->setRecordingPath(word);
    m_pendingRescan[kind] = true;
}

void NxContextMgr::manageAlarmKeyPressed()
{
    m_functionKeys->pressed(CONTEXT_ALARM);
}

void NxContextMgr::manageAlarmKeyReleased()
{
    m_functionKeys->released(CONTEXT_ALARM);
}

void NxContextMgr::manageWaveformKeyPressed()
{
    m_functionKeys->pressed(CONTEXT_WAVEFORM);
}

void NxContextMgr::manageWaveformKeyReleased()
{
    m_functionKeys->released(CONTEXT_WAVEFORM);
}

void NxContextMgr::managePowerKeyPressed()
{
    m_functionKeys->pressed(CONTEXT_POWER);
}

void NxContextMgr::managePowerKeyReleased()
{
    m_functionKeys->released(CONTEXT_POWER);
}

void NxContextMgr::manageEnergyKeyPressed()
{
    m_functionKeys->pressed(CONTEXT_ENERGY);
}

void NxContextMgr::manageEnergyKeyReleased()
{
    m_functionKeys->released(CONTEXT_ENERGY);
}

void NxContextMgr::manageTrendKeyPressed()
{
    m_functionKeys->pressed(CONTEXT_TREND);
}

void NxContextMgr::manageTrendKeyReleased()
{
    m_functionKeys->released(CONTEXT_TREND);
}

void NxContextMgr::manageTransientKeyPressed()
{
    m_functionKeys->pressed(CONTEXT_TRANSIENT);
}

void NxContextMgr::manageTransientKeyReleased()
{
    m_functionKeys->released(CONTEXT_TRANSIENT);
}

void NxContextMgr::manageInrushKeyPressed()
{
    m_functionKeys->pressed(CONTEXT_INRUSH);
}

void NxContextMgr::manageInrushKeyReleased()
{
    m_functionKeys->released(CONTEXT_INRUSH);
}

void NxContextMgr::manageMonitoringKeyPressed()
{
    m_functionKeys->pressed(CONTEXT_MONITOR);
}

void NxContextMgr::manageMonitoringKeyReleased()
{
    m_functionKeys->released(CONTEXT_MONITOR);
}

void NxContextMgr::manageHarmonicKeyPressed()
{
    m_functionKeys->pressed(CONTEXT_HARMONIC);
}

void NxContextMgr::manageHarmonicKeyReleased()
{
    m_functionKeys->released(CONTEXT_HARMONIC);
}

void NxContextMgr::manageHomeKeyPressed()
{
    if (messagesCurrent())
        m_messages->simulateKeyPressed();
    emit homeBtnSelected(true);
}

void NxContextMgr::manageHomeKeyReleased()
{
    emit homeBtnSelected(false);
    if (messagesCurrent()) {
        m_messages->simulateKeyReleased();
        return;
    }
    clearHistory();
    switchDisplayContext(m_home, QVariant(), 0, true);
}

void NxContextMgr::manageBackKeyPressed()
{
    if (currentType() != CONTEXT_HOME)
        emit backBtnSelected(true);
    if (messagesCurrent())
        m_messages->simulateKeyPressed();
}

void NxContextMgr::manageBackKeyReleased()
{
    emit backBtnSelected(false);
    NxContext* current = currentContext();
    if (current == nullptr)
        return;
    if (current == m_configuration) {
        if (m_configuration->editionMode() || m_configuration->deleteSelected() ||
            m_configuration->getTransfertFlipFlop() || m_configuration->interfaceStopQuestionPending() ||
            m_configuration->memoryCampaignListShown())
            return;
        previousDisplayContext();
        return;
    }
    if (current == m_messages) {
        m_messages->simulateKeyReleased();
        return;
    }
    // A pending delete is the context's to cancel on this release.
    if (current->editionMode() || current->deleteSelected() || m_history.size() <= 1)
        return;
    previousDisplayContext();
}

void NxContextMgr::manageSetupKeyPressed()
{
    emit buttonSelectedInHomeView(HOME_BUTTON_SETUP, true);
    if (messagesCurrent() && m_contextUnderMessage != nullptr && m_contextUnderMessage->type() == CONTEXT_CONFIGURATION)
        m_messages->simulateKeyPressed();
}

void NxContextMgr::manageSetupKeyReleased()
{
    emit buttonSelectedInHomeView(HOME_BUTTON_SETUP, false);
    if (messagesCurrent()) {
        if (m_contextUnderMessage != nullptr && m_contextUnderMessage->type() == CONTEXT_CONFIGURATION)
            m_messages->simulateKeyReleased();
        return;
    }
    clearHistoryUntil(m_home, QVariant());
    m_configuration->init();
    switchDisplayContext(m_configuration, QVariant::fromValue(CONFIG_SUBMODE_GENERAL), 0, true);
}

void NxContextMgr::manageHelpKeyPressed()
{
    NxContext* current = currentContext();
    if (current != nullptr && current->editionMode())
        return;
    emit helpBtnSelected(true);
}

void NxContextMgr::manageHelpKeyReleased()
{
    NxContext* current = currentContext();
    if (current == nullptr || current->editionMode())
        return;
    emit helpBtnSelected(false);
    if (current == m_help) {
        previousDisplayContext();
        return;
    }
    if (current == m_messages)
        return;
    m_previousDisplayHelp = current->displayId();
    switchDisplayContext(m_help, getCurrentHistoryItem()->getSubMode(), 0, true);
}

void NxContextMgr::managePhotoKeyPressed()
{
    m_photoKey->pressed();
}

void NxContextMgr::managePhotoKeyReleased()
{
    m_photoKey->released();
}

void NxContextMgr::managePhotoKeyFromHeaderPressed()
{
    m_photoKey->headerPressed();
}

void NxContextMgr::managePhotoKeyFromHeaderReleased()
{
    m_photoKey->headerReleased();
}

void NxContextMgr::manageQuickStartTrendKeyReleased()
{
    NxRecordingStatus status = RECORDING_IDLE;
    {
        auto machines = Nx::NxLocatorMt<NxContextStateMachines>::get();
        status = machines->trendState()->status();
    }
    m_trend->execControlPanelRequest(0, status == RECORDING_IDLE ? 2 : 0, nullptr);
}

void NxContextMgr::manageSetupShortcutRequest(NxCtx::NxConfigSubMode subMode)
{
    unsigned char subMenu = 0;
    auto prepare = [this](uint8_t column, uint8_t row) {
        m_configuration->setSelectedObjColumn(column);
        m_configuration->setSelectedObjRow(row);
        m_configuration->setInEditionMode(false);
    };
    switch (subMode) {
    case CONFIG_SUBMODE_ALARM:
        m_configuration->setSubPage(1);
        prepare(2, m_configuration->nextSelectedObjRowAlarm(2, 0, 16));
        break;
    case CONFIG_SUBMODE_ENERGY:
        prepare(1, 1);
        break;
    case CONFIG_SUBMODE_INRUSH:
    case CONFIG_SUBMODE_MOTOR:
        prepare(0, 1);
        break;
    case CONFIG_SUBMODE_MONITORING:
        prepare(0, 0);
        break;
    case CONFIG_SUBMODE_TRANSIENT:
        prepare(0, 1);
        subMenu = 1;
        break;
    case CONFIG_SUBMODE_TREND:
        prepare(1, 1);
        m_configuration->setSubPage(1);
        m_configuration->setTrendConfigurationId(1);
        break;
    default:
        break;
    }
    switchDisplayContext(m_configuration, QVariant::fromValue(subMode), subMenu, true);
}

} // namespace NxCtx
