#include "Context/nxcontextmgr.h"

#include "Acquisition/nxrecordingcampaign.h"
#include "Common/nxlocator.h"
#include "Common/nxlog.h"
#include "Configuration/Sections/nxconflanguage.h"
#include "Configuration/nxconfiguration.h"
#include "Configuration/nxconfssi.h"
#include "ConfigurationEnums/nxtransientorsurgedetection.h"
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
#include "Context/Services/nxglobalwarnings.h"
#include "Context/Services/nxrequestrouter.h"
#include "Context/nxcontext.h"
#include "Context/nxcontexthistoryitem.h"
#include "Context/nxcontextrecording.h"
#include "Context/nxfunctionkeyrouter.h"
#include "DateTime/nxdatetimemgr.h"
#include "Keyboard/nxkeyboardmgr.h"
#include "StateMachines/nxcontextstatemachines.h"
#include "SystemLog/nxsystemloglib.h"

#include "Configuration/Sections/nxconfalarm.h"
#include "Configuration/Sections/nxconfemail.h"
#include "Configuration/Sections/nxconfsensorsratios.h"
#include "Context/Configuration/nxrelaylink.h"
#include "Context/Screen/nxscreensource.h"
#include "FileSystem/nxfilesystem.h"

#include <QCoreApplication>
#include <QThread>

namespace NxCtx {

namespace {
constexpr int POLL_INTERVAL_MS = 1000;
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
        const int lines = body.count(QLatin1Char('\n')) + 1;
        // A mail the relay did not take whole is no silent loss: the system log keeps it.
        const auto done = [lines](bool sent) {
            if (!sent)
                NxSystemLog::NxSystemLogLib(NxSystemLog::SYSTEM_LOG_WARN,
                                            fmt::format("Alarm mail of {} line(s) not sent by the relay", lines));
        };
        if (!relay.sendEmail || relay.sendEmail(subject, body, recipient, done) < 0)
            NX_WARN(m_logger, "relay not connected: {} alarm line(s) not mailed", lines);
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

bool NxContextMgr::removeLeftReservations()
{
    bool recording = false;
    {
        auto machines = Nx::NxLocatorMt<NxContextStateMachines>::get();
        for (NxRecordingState* state : {machines->alarmState(), machines->inrushState(), machines->monitorState(),
                                        machines->transientState(), machines->trendState()})
            recording = recording || (state->status() != RECORDING_NOT_READY && state->status() != RECORDING_IDLE);
    }
    if (recording)
        return false;
    if (m_device->sdcardIsWriteProtected())
        return true;
    QString model;
    {
        auto configuration = Nx::NxLocatorMt<NxConf::NxConfiguration>::get();
        model = QString::number(unsigned(configuration->ssi(false)->instrumentModel()), 16);
    }
    const QString card = NxFileSystem::NxFileSystem::mountDir(NxFileSystem::SD_CARD);
    const int halfWritten = NxFileSystem::NxFileSystem::removeLeftTemporaries(card);
    if (halfWritten > 0)
        NX_INFO(m_logger, "left half written by a cut or a power-off, removed from the card: {} files", halfWritten);
    const int removed = NxAcquisition::NxRecordingCampaign::removeLeftReservations(card + QLatin1Char('/') + model);
    if (removed > 0)
        NX_INFO(m_logger,
                "left by a cut (stop-document reservations, sessions never started), removed from the card: {} entries",
                removed);
    return true;
}

void NxContextMgr::sweepIfOwed()
{
    if (m_sweepOwed)
        m_sweepOwed = !removeLeftReservations();
}

void NxContextMgr::sdCardMountedSlot(bool mounted)
{
    // Before the card is listed and any campaign starts on it.
    m_sweepOwed = mounted;
    sweepIfOwed();
    for (bool& flag : m_pendingRescan)
        flag = true;
    startCampaignScan();

    m_deviceWarnings->sdCard(mounted);
    if (!mounted) {
        recordingsLostTheCard();
        return;
    }

    // A kind that waits or records on this card keeps its status: a start taken while the card
    // settled runs on it, and set idle it would let a kind it excludes start beside it. One
    // still ending (the removal stopped it) keeps it until its end is reported: set idle, it
    // would take a start whose recording that late end then sets idle, and the owed sweep
    // would run while it still writes.
    auto machines = Nx::NxLocatorMt<NxContextStateMachines>::get();
    for (NxRecordingState* state : {machines->alarmState(), machines->inrushState(), machines->monitorState(),
                                    machines->transientState(), machines->trendState()}) {
        const NxRecordingStatus status = state->status();
        if (status != RECORDING_STANDBY && status != RECORDING_IN_PROGRESS && status != RECORDING_STOPPING)
            state->setStatus(RECORDING_IDLE);
    }
}

void NxContextMgr::recordingsLostTheCard()
{
    // Every kind holds files on the card from its start's acceptance on (a waiting one its
    // rooms, a recording one its data files too), and a kind that writes only now and then
    // would learn of the loss from a write long after, if ever: the card that comes back may
    // be another one. Each ends now, as on a write error: the documents of a campaign stopped
    // on an error are not written, and what it held is given back once the card is back.
    bool onTheCard = false;
    {
        auto machines = Nx::NxLocatorMt<NxContextStateMachines>::get();
        for (NxRecordingState* state : {machines->alarmState(), machines->inrushState(), machines->monitorState(),
                                        machines->transientState(), machines->trendState()})
            onTheCard = onTheCard || state->status() == RECORDING_STANDBY || state->status() == RECORDING_IN_PROGRESS;
    }
    if (!onTheCard)
        return;
    NX_ERROR(m_logger, "the card was removed while recordings waited or recorded on it: they are stopped");
    addGlobalWarning(WARNING_SD_CARD_ERROR);
    stopAllRecordings(NxConf::NxStopType(NxConf::STOP_TYPE_ERROR));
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

bool NxContextMgr::cardRoomAgain()
{
    if (!m_deviceWarnings->sdCardRoomAgain())
        return false;
    return Nx::NxLocatorMt<NxContextStateMachines>::get()->recordAllowed();
}

bool NxContextMgr::cardHoldsStart()
{
    return m_deviceWarnings->sdCardHoldsStart();
}

void NxContextMgr::removeGlobalWarning(short code)
{
    if (!m_globalWarnings.remove(code))
        return;
    emit newGlobalWarning();
    if (m_globalWarnings.removeAllowsRecord())
        Nx::NxLocatorMt<NxContextStateMachines>::get()->enableRecord(true);
}

} // namespace NxCtx
