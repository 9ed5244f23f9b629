#include "nxcontextmgr.h"

#include "nxconfiguration.h"
#include "nxconflanguage.h"
#include "nxcontext.h"
#include "nxcontextalarm.h"
#include "nxcontextalarmrecording.h"
#include "nxcontextdevice.h"
#include "nxcontextenergy.h"
#include "nxcontextenergycount.h"
#include "nxcontextfpga.h"
#include "nxcontextharmonic.h"
#include "nxcontexthelp.h"
#include "nxcontexthistoryitem.h"
#include "nxcontexthome.h"
#include "nxcontextinrush.h"
#include "nxcontextinrushrecording.h"
#include "nxcontextmessages.h"
#include "nxcontextmonitor.h"
#include "nxcontextmonitoroutcome.h"
#include "nxcontextmonitorrecording.h"
#include "nxcontextnetworkethernet.h"
#include "nxcontextnetworkwap.h"
#include "nxcontextnetworkwifi.h"
#include "nxcontextphoto.h"
#include "nxcontextpower.h"
#include "nxcontextprofile.h"
#include "nxcontexttransient.h"
#include "nxcontexttransientrecording.h"
#include "nxcontexttrend.h"
#include "nxcontexttrendrecording.h"
#include "nxcontextwaveform.h"
#include "nxdatetimemgr.h"
#include "nxkeyboardmgr.h"
#include "nxlocator.h"
#include "nxlog.h"
#include "nxscreenshotmanager.h"
#include "nxtransientorsurgedetection.h"

#include <QCoreApplication>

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

    m_trendPollTimer = new QTimer(this);
    m_trendPollTimer->setInterval(POLL_INTERVAL_MS);
    m_transientPollTimer = new QTimer(this);
    m_transientPollTimer->setInterval(POLL_INTERVAL_MS);
    m_emailTimer.setSingleShot(true);

    connect(&m_emailTimer, &QTimer::timeout, this, &NxContextMgr::emailTimeoutSlot, Qt::QueuedConnection);
    if (m_dateTime != nullptr)
        connect(m_dateTime, &NxTimeApp::NxDateTimeMgr::criticalError, this, &NxContextMgr::dateTimeErrorSlot,
                Qt::QueuedConnection);
    connect(m_fpga, &NxContextFpga::sensorStatusSignal, this, &NxContextMgr::sensorStatusSlot);
}

NxContextMgr::~NxContextMgr()
{
    // History steps never deactivate here: the contexts go with them.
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
    // The screenshot manager only keeps the main window's pointer; it is not ours to delete.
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
}

void NxContextMgr::setMainWindow(NxView::NxMainWindow* window)
{
    m_screenshotManager = new NxScreenshotManager(window);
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
    NxContextHistoryItem* current = getCurrentHistoryItem();
    if (current != nullptr && current->getContext() != nullptr) {
        current->getContext()->activate();
        emit newDisplayContextActivated(current->getContext()->type());
    }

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
}

void NxContextMgr::connectKeys()
{
    using NxKeyboard::NxKeyboardMgr;
    if (m_keyboard != nullptr) {
        NxKeyboardMgr* k = m_keyboard;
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
    }

    connect(m_alarm, &NxContextAlarm::setupShortcutRequest, this, &NxContextMgr::manageSetupShortcutRequest);
    connect(m_energy, &NxContextEnergy::setupShortcutRequest, this, &NxContextMgr::manageSetupShortcutRequest);
    connect(m_trend, &NxContextTrend::setupShortcutRequest, this, &NxContextMgr::manageSetupShortcutRequest);
    connect(m_inrush, &NxContextInrush::setupShortcutRequest, this, &NxContextMgr::manageSetupShortcutRequest);
    connect(m_monitor, &NxContextMonitor::setupShortcutRequest, this, &NxContextMgr::manageSetupShortcutRequest);
    connect(m_power, &NxContextPower::setupShortcutRequest, this, &NxContextMgr::manageSetupShortcutRequest);
    connect(m_transient, &NxContextTransient::setupShortcutRequest, this, &NxContextMgr::manageSetupShortcutRequest);
    if (m_screenshotManager != nullptr)
        connect(m_screenshotManager, &NxScreenshotManager::signalAllFilesWrited, this,
                &NxContextMgr::slotSnapshotEnding);
    connect(m_configuration, &NxContextConfiguration::scanSensorsSignal, this, &NxContextMgr::scanSensorsSlot);
}

void NxContextMgr::associateNxMenu(NxView::NxMTab::NxMenu* menu)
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
    if (context != nullptr && context->isValid())
        context->deactivate();
    delete item;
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
        bool differs = true;
        NxContextHistoryItem* current = getCurrentHistoryItem();
        if (current != nullptr) {
            if (current->getContext() != nullptr)
                current->getContext()->deactivate();
            differs = current->getContext() != context;
        }
        appendToHistory(context, std::move(subMode), subMenu, false);
        if (differs)
            context->activate();
    } else {
        removeFromHistory();
        NxContextHistoryItem* current = getCurrentHistoryItem();
        if (current != nullptr && current->getContext() != nullptr)
            current->getContext()->activate();
        else
            NX_WARN(m_logger, "went back past the first step: no context is current");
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

// The campaign lists are re-read with the media and recording requests.
void NxContextMgr::startCampaignScan() {}

// Function keys, the network default set-up, the snapshot end, the sensor scan and status,
// the recording polls, the e-mail timer and the clock error: connected here; their actions
// arrive with the function keys, the remote requests, the snapshots and e-mails and the
// recording requests.
void NxContextMgr::manageHomeKeyPressed() {}
void NxContextMgr::manageHomeKeyReleased() {}
void NxContextMgr::manageBackKeyPressed() {}
void NxContextMgr::manageBackKeyReleased() {}
void NxContextMgr::manageSetupKeyPressed() {}
void NxContextMgr::manageSetupKeyReleased() {}
void NxContextMgr::manageHelpKeyPressed() {}
void NxContextMgr::manageHelpKeyReleased() {}
void NxContextMgr::managePhotoKeyPressed() {}
void NxContextMgr::managePhotoKeyReleased() {}
void NxContextMgr::managePhotoKeyFromHeaderPressed() {}
void NxContextMgr::managePhotoKeyFromHeaderReleased() {}
void NxContextMgr::manageAlarmKeyPressed() {}
void NxContextMgr::manageAlarmKeyReleased() {}
void NxContextMgr::manageWaveformKeyPressed() {}
void NxContextMgr::manageWaveformKeyReleased() {}
void NxContextMgr::managePowerKeyPressed() {}
void NxContextMgr::managePowerKeyReleased() {}
void NxContextMgr::manageEnergyKeyPressed() {}
void NxContextMgr::manageEnergyKeyReleased() {}
void NxContextMgr::manageTrendKeyPressed() {}
void NxContextMgr::manageTrendKeyReleased() {}
void NxContextMgr::manageTransientKeyPressed() {}
void NxContextMgr::manageTransientKeyReleased() {}
void NxContextMgr::manageInrushKeyPressed() {}
void NxContextMgr::manageInrushKeyReleased() {}
void NxContextMgr::manageMonitoringKeyPressed() {}
void NxContextMgr::manageMonitoringKeyReleased() {}
void NxContextMgr::manageHarmonicKeyPressed() {}
void NxContextMgr::manageHarmonicKeyReleased() {}
void NxContextMgr::manageQuickStartTrendKeyReleased() {}
void NxContextMgr::manageSetupShortcutRequest(NxCtx::NxConfigSubMode subMode)
{
    Q_UNUSED(subMode)
}
void NxContextMgr::networkDefaultSetupSlot() {}
void NxContextMgr::slotSnapshotEnding() {}
void NxContextMgr::scanSensorsSlot() {}
void NxContextMgr::pollTrendStatusSlot() {}
void NxContextMgr::pollTransientStatusSlot() {}
void NxContextMgr::emailTimeoutSlot() {}
void NxContextMgr::dateTimeErrorSlot() {}
void NxContextMgr::sensorStatusSlot(bool ok)
{
    Q_UNUSED(ok)
}

} // namespace NxCtx
