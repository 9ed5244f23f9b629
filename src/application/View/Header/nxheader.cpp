#include "View/Header/nxheader.h"

#include "Configuration/Sections/nxconfalimentation.h"
#include "Configuration/Sections/nxconfdatetime.h"
#include "Configuration/Sections/nxconfsystem.h"
#include "Configuration/Sections/nxconfupdate.h"
#include "Configuration/nxconfiguration.h"
#include "Context/Device/nxcontextdevice.h"
#include "Context/Network/nxcontextnetworkethernet.h"
#include "Context/Network/nxcontextnetworkwap.h"
#include "Context/Network/nxcontextnetworkwifi.h"
#include "Context/Recording/nxcontextalarm.h"
#include "Context/Recording/nxcontextinrush.h"
#include "Context/Recording/nxcontextmonitor.h"
#include "Context/Recording/nxcontexttransient.h"
#include "Context/Recording/nxcontexttrend.h"
#include "Context/nxcontextmgr.h"
#include "DateTime/nxdatetimemgr.h"
#include "Keyboard/nxkeyboardmgr.h"
#include "StateMachines/nxcontextstatemachines.h"
#include "View/Header/nxheaderbattery.h"
#include "View/Header/nxheaderconfigurationlocked.h"
#include "View/Header/nxheaderfreqpb.h"
#include "View/Header/nxheaderhelp.h"
#include "View/Header/nxheaderhome.h"
#include "View/Header/nxheaderlocalconnect.h"
#include "View/Header/nxheadermenu.h"
#include "View/Header/nxheaderphoto.h"
#include "View/Header/nxheaderrecordstatus.h"
#include "View/Header/nxheaderremoteconnect.h"
#include "View/Header/nxheadertime.h"
#include "View/Header/nxheaderusbkey.h"
#include "View/nxuicolors.h"

#include <QHBoxLayout>

namespace NxView {
namespace NxHead {

NxHeader::NxHeader(NxCtx::NxContextMgr* manager, NxTimeApp::NxDateTimeMgr* dateTime, Clock clock)
    : QFrame(nullptr), m_manager(manager), m_dateTime(dateTime), m_clock(std::move(clock))
{
    if (!m_clock)
        m_clock = [] { return QDateTime::currentDateTimeUtc(); };
    setFixedHeight(34);
    setObjectName(QStringLiteral("Header"));
    applyStyle();

    m_blinkTimer.setInterval(557);
    connect(&m_blinkTimer, &QTimer::timeout, this, &NxHeader::updateBlinkingIcons);
    m_blinkTimer.start();
    m_clockTimer.setInterval(30000);
    connect(&m_clockTimer, &QTimer::timeout, this, &NxHeader::updateTime);
    m_clockTimer.start();

    buildUI();
    connectItems();
}

NxHeader::~NxHeader() = default;

void NxHeader::applyStyle()
{
    const NxUiColors& colors = Nx::NxLocator<NxUiColors>::get();
    setStyleSheet(QStringLiteral("QFrame#Header { background-color: %1 }QLabel { background-color: %1; color: %2}")
                      .arg(colors.getHeaderMenusBackground().name(), colors.getHeaderMenusText().name()));
}

void NxHeader::buildUI()
{
    m_home = new NxHeaderHome();
    m_menu = new NxHeaderMenu();
    m_help = new NxHeaderHelp();
    m_photo = new NxHeaderPhoto();
    m_recordStatus = new NxHeaderRecordStatus();
    m_freqPb = new NxHeaderFreqPb(m_manager, m_clock);
    m_time = new NxHeaderTime(m_clock);
    m_locked = new NxHeaderConfigurationLocked();
    m_usbKey = new NxHeaderUsbKey();
    m_localConnect = new NxHeaderLocalConnect();
    m_remoteConnect = new NxHeaderRemoteConnect();
    m_battery = new NxHeaderBattery();

    auto* layout = new QHBoxLayout(this);
    layout->setSpacing(0);
    layout->setContentsMargins(0, 0, 0, 0);
    layout->addWidget(m_home);
    layout->addWidget(m_menu);
    layout->addStretch(1);
    layout->addWidget(m_help);
    layout->addWidget(m_photo);
    layout->addStretch(1);
    layout->addWidget(m_recordStatus);
    layout->addStretch(1);
    layout->addWidget(m_freqPb);
    layout->addStretch(1);
    layout->addWidget(m_time);
    layout->addStretch(1);
    layout->addWidget(m_locked);
    layout->addWidget(m_usbKey);
    layout->addWidget(m_localConnect);
    layout->addWidget(m_remoteConnect);
    layout->addStretch(1);
    layout->addWidget(m_battery);

    updateTime();
    update();
}

void NxHeader::connectItems()
{
    if (m_dateTime != nullptr)
        connect(m_dateTime, &NxTimeApp::NxDateTimeMgr::newSyncStatus, m_time, &NxHeaderTime::newSyncStatus);

    const auto bind = [this](NxWidget::NxButton* button, NxKeyboard::NxKey key) {
        connect(button, &NxWidget::NxButton::pressed, this, [this, key] { emit tsKeyPressed(key); });
        connect(button, &NxWidget::NxButton::released, this, [this, key] { emit tsKeyReleased(key); });
    };
    bind(m_home, NxKeyboard::NxKey(0));
    bind(m_menu, NxKeyboard::NxKey(19));
    bind(m_help, NxKeyboard::NxKey(14));
    bind(m_photo, NxKeyboard::NxKey(12));
    if (NxKeyboard::NxKeyboardMgr* keyboard = m_manager->keyboard()) {
        connect(this, &NxHeader::tsKeyPressed, keyboard, &NxKeyboard::NxKeyboardMgr::managePressedKeyEvent);
        connect(this, &NxHeader::tsKeyReleased, keyboard, &NxKeyboard::NxKeyboardMgr::manageReleasedKeyEvent);
    }

    NxCtx::NxContextMgr* mgr = m_manager;
    connect(mgr, &NxCtx::NxContextMgr::homeBtnSelected, m_home, &NxHeaderHome::setFocusActivated);
    connect(mgr, &NxCtx::NxContextMgr::backBtnSelected, m_menu, &NxHeaderMenu::setFocusActivated);
    connect(mgr, &NxCtx::NxContextMgr::newDisplayContextActivated, m_menu, &NxHeaderMenu::setContextId);
    connect(mgr, &NxCtx::NxContextMgr::helpBtnSelected, m_help, &NxHeaderHelp::setFocusActivated);
    connect(mgr, &NxCtx::NxContextMgr::newDisplayContextActivated, m_help, &NxHeaderHelp::setContextId);
    connect(mgr, &NxCtx::NxContextMgr::newGlobalWarning, this, &NxHeader::updateGlobalWarning);
    // A warning raised before the header existed shows at once.
    updateGlobalWarning();
    connect(mgr, &NxCtx::NxContextMgr::photoBtnState, m_photo, &NxHeaderPhoto::setPhotoState);
    connect(mgr, &NxCtx::NxContextMgr::newDisplayContextActivated, m_photo, &NxHeaderPhoto::setContextId);
    connect(mgr, &NxCtx::NxContextMgr::newDisplayContextActivated, m_freqPb, &NxHeaderFreqPb::updateValue);
    connect(mgr, &NxCtx::NxContextMgr::newDisplay, m_freqPb, &NxHeaderFreqPb::updateValue);
    connect(mgr, &NxCtx::NxContextMgr::UpdateHeaderBarGraph, m_freqPb, &NxHeaderFreqPb::updateProgressBar);
    connect(mgr->contextAlarm(), &NxCtx::NxContext::newRecordData, m_freqPb, &NxHeaderFreqPb::updateValue);
    connect(mgr->contextAlarm(), &NxCtx::NxContextAlarm::newStopProgrammed, m_freqPb, &NxHeaderFreqPb::updateValue);
    connect(mgr->contextInrush(), &NxCtx::NxContextInrush::newGraphicData, m_freqPb, &NxHeaderFreqPb::updateValue);
    connect(mgr->contextInrush(), &NxCtx::NxContextInrush::newStopProgrammed, m_freqPb, &NxHeaderFreqPb::updateValue);
    connect(mgr->contextTransient(), &NxCtx::NxContextTransient::newGraphicData, m_freqPb,
            &NxHeaderFreqPb::updateValue);
    connect(mgr->contextTransient(), &NxCtx::NxContextTransient::newStopProgrammed, m_freqPb,
            &NxHeaderFreqPb::updateValue);
    connect(mgr->contextTrend(), &NxCtx::NxContextTrend::newGraphicData, m_freqPb, &NxHeaderFreqPb::updateValue);
    connect(mgr->contextTrend(), &NxCtx::NxContextTrend::newStopProgrammed, m_freqPb, &NxHeaderFreqPb::updateValue);
    connect(mgr->contextMonitor(), &NxCtx::NxContextMonitor::newStopProgrammed, m_freqPb, &NxHeaderFreqPb::updateValue);

    // Lock order: the state machines, then the configuration.
    auto machines = Nx::NxLocatorMt<NxCtx::NxContextStateMachines>::get();
    for (NxCtx::NxRecordingState* state : {machines->alarmState(), machines->trendState(), machines->transientState(),
                                           machines->inrushState(), machines->monitorState()})
        // Queued: the slot reads the states once the change and its followers are over.
        connect(state, &NxCtx::NxRecordingState::newStatus, m_freqPb, &NxHeaderFreqPb::updateValue,
                Qt::QueuedConnection);
    NxCtx::NxContextDevice* device = mgr->contextDevice();
    connect(device, &NxCtx::NxContextDevice::setSdCardMounted, m_freqPb,
            &NxHeaderFreqPb::setProgressBarWithSdcardCapacitySlot, Qt::QueuedConnection);
    connect(mgr->contextEthernet(), &NxCtx::NxContextNetworkTcpIp::newConnectedState, m_remoteConnect,
            &NxHeaderRemoteConnect::enetConnectedSlot);
    connect(mgr->contextWifi(), &NxCtx::NxContextNetworkTcpIp::newConnectedState, m_remoteConnect,
            &NxHeaderRemoteConnect::wifiConnectedSlot);
    connect(mgr->contextWifi(), &NxCtx::NxContextNetworkWifi::wifiEmissionLevelSignal, m_remoteConnect,
            &NxHeaderRemoteConnect::wifiEmissionLevelSlot);
    connect(mgr->contextWap(), &NxCtx::NxContextNetworkTcpIp::newConnectedState, m_remoteConnect,
            &NxHeaderRemoteConnect::wapConnectedSlot);
    connect(mgr->contextWifi(), &NxCtx::NxContextNetworkTcpIp::signalConnectionStateChanged, m_remoteConnect,
            &NxHeaderRemoteConnect::wifiConnectionStateSlot);
    connect(mgr->contextWap(), &NxCtx::NxContextNetworkTcpIp::signalConnectionStateChanged, m_remoteConnect,
            &NxHeaderRemoteConnect::wapConnectionStateSlot);
    connect(device, &NxCtx::NxContextDevice::setUsbKeyMounted, m_usbKey, &NxHeaderUsbKey::usbKeyMountSlot);

    auto configuration = Nx::NxLocatorMt<NxConf::NxConfiguration>::get();
    connect(configuration->updating(false), &NxConf::NxConfUpdate::newPackageAvailable, m_home,
            &NxHeaderHome::setNewPackageAvailable, Qt::QueuedConnection);
    connect(configuration.get(), &NxConf::NxConfigurationWithoutMonitorMgnt::usbConnectedSignal, m_localConnect,
            &NxHeaderLocalConnect::usbConnectedSlot, Qt::QueuedConnection);
    connect(configuration->system(false), &NxConf::NxConfSystem::passwordChangedSignal, m_locked,
            &NxHeaderConfigurationLocked::passwordChangedSlot, Qt::QueuedConnection);
    connect(configuration->alimentation(false), &NxConf::NxConfAlimentation::newBatteryFlashState, m_battery,
            &NxHeaderBattery::setBatteryFlash, Qt::QueuedConnection);
    connect(configuration->alimentation(false), &NxConf::NxConfAlimentation::newBatteryLevel, m_battery,
            &NxHeaderBattery::setBatteryLevel, Qt::QueuedConnection);
    connect(configuration->dateTime(false), &NxConf::NxConfDateTime::newDateTime, this, &NxHeader::updateTime,
            Qt::QueuedConnection);
}

void NxHeader::updateAppColors()
{
    applyStyle();
    m_home->updateAppColors();
    m_menu->updateAppColors();
    m_help->updateAppColors();
    m_photo->updateAppColors();
    m_recordStatus->updateAppColors();
    m_freqPb->updateAppColors();
    m_time->updateAppColors();
    m_locked->updateAppColors();
    m_localConnect->updateAppColors();
    m_remoteConnect->updateAppColors();
    m_battery->updateAppColors();
}

void NxHeader::updateFrequency(double hz)
{
    m_freqPb->updateFrequency(float(hz));
}

void NxHeader::enableHeaderWarning(bool on)
{
    m_screenWarning = on;
    m_help->enableBlinkWarning(on ? true : m_globalWarning);
}

void NxHeader::updateGlobalWarning()
{
    m_globalWarning = !m_manager->getGlobalWarnings().isEmpty();
    m_help->enableBlinkWarning(m_globalWarning || m_screenWarning);
}

void NxHeader::updateTime()
{
    const QDateTime now = m_clock();
    const qint64 ms = now.toMSecsSinceEpoch();
    // One second after the next change of minute.
    m_clockTimer.start(int(61000 - ms % 60000));
    m_time->updateDateTime(now);
}

void NxHeader::updateBlinkingIcons()
{
    m_recordStatus->updateBlinkingImage();
    m_battery->updateBlinkingImage();
    m_help->updateBlinkingImage();
    m_freqPb->updateProgressBar();
}

} // namespace NxHead
} // namespace NxView
