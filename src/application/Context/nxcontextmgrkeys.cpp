/*
 * Turns key signals into screen changes, and lets a recording or energy screen jump straight to
 * its set-up page. connectKeys does the wiring; after that the function keys go to m_functionKeys
 * and the photo keys to m_photoKey, while Home, Back, Set-up and Help are decided here. Those four
 * look at the current context, at the screen under a message and at the display history, which the
 * Home and Set-up releases cut back before they switch. Navigation ends in switchDisplayContext or
 * previousDisplayContext, so the history has to be in its final shape before either is called.
 */
#include "Context/nxcontextmgr.h"

#include "Common/nxlocator.h"
#include "Common/nxlog.h"
#include "Configuration/Sections/nxconfethernet.h"
#include "Configuration/Sections/nxconfwap.h"
#include "Configuration/Sections/nxconfwifi.h"
#include "Configuration/nxconfiguration.h"
#include "Context/Device/nxcontextdevice.h"
#include "Context/Recording/nxcontextalarm.h"
#include "Context/Recording/nxcontextinrush.h"
#include "Context/Recording/nxcontextmonitor.h"
#include "Context/Recording/nxcontexttransient.h"
#include "Context/Recording/nxcontexttrend.h"
#include "Context/Screen/nxcontextenergy.h"
#include "Context/Screen/nxcontexthelp.h"
#include "Context/Screen/nxcontexthome.h"
#include "Context/Screen/nxcontextmessages.h"
#include "Context/Screen/nxcontextpower.h"
#include "Context/Screen/nxphotokey.h"
#include "Context/nxcontext.h"
#include "Context/nxcontextrecording.h"
#include "Context/nxfunctionkeyrouter.h"
#include "Keyboard/nxkeyboardmgr.h"
#include "StateMachines/nxcontextstatemachines.h"

// The manager's keys: the keyboard wired to the handlers, the screens' set-up shortcuts and
// the network default key. A press gives feedback only, the release acts. Under a modal
// message no key navigates: the key of the screen under the message is handed to the message.

namespace NxCtx {

// The contexts have to exist before this runs, because they are the senders and receivers of the
// connections. It should run once only: Qt's default connection type adds a second connection for
// a repeated call, and one key release would then act twice.
void NxContextMgr::connectKeys()
{
    using NxKeyboard::NxKeyboardMgr;
    // The keyboard is optional. Without one the key signals are skipped, but the shortcut
    // connections further down are still made.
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
        // Only the release of this key is wired, as it gives no press feedback here.
        connect(k, &NxKeyboardMgr::quickStartTrendKeyReleased, this, &NxContextMgr::manageQuickStartTrendKeyReleased);
        connect(k, &NxKeyboardMgr::networkDefaultSetupSignal, this, &NxContextMgr::networkDefaultSetupSlot);
        // The wall plug signal bypasses the manager and goes directly to the device context.
        connect(k, &NxKeyboardMgr::wallPlugSignal, m_device, &NxContextDevice::slotWallPlug);
        // The keyboard lies below the contexts: the quick-start LED is the device context's to light.
        k->setQuickStartLedAction([] { NxContextDevice::TellLedStatus(LED_WPS, LED_ON); });
    }

    // Seven screens share one slot. The sub-mode carried by the signal, not the sender, decides
    // which set-up page opens.
    connect(m_alarm, &NxContextAlarm::setupShortcutRequest, this, &NxContextMgr::manageSetupShortcutRequest);
    connect(m_energy, &NxContextEnergy::setupShortcutRequest, this, &NxContextMgr::manageSetupShortcutRequest);
    connect(m_trend, &NxContextTrend::setupShortcutRequest, this, &NxContextMgr::manageSetupShortcutRequest);
    connect(m_inrush, &NxContextInrush::setupShortcutRequest, this, &NxContextMgr::manageSetupShortcutRequest);
    connect(m_monitor, &NxContextMonitor::setupShortcutRequest, this, &NxContextMgr::manageSetupShortcutRequest);
    connect(m_power, &NxContextPower::setupShortcutRequest, this, &NxContextMgr::manageSetupShortcutRequest);
    connect(m_transient, &NxContextTransient::setupShortcutRequest, this, &NxContextMgr::manageSetupShortcutRequest);
    connect(m_configuration, &NxContextConfiguration::scanSensorsSignal, this, &NxContextMgr::scanSensorsSlot);
}

// Resets Ethernet, access point and Wi-Fi in the live configuration by assigning a
// default-constructed section over each, then enables the access point alone. The pointers refer
// to the configuration's own sections, so the assignments change the settings in place.
void NxContextMgr::networkDefaultSetupSlot()
{
    auto configuration = Nx::NxLocatorMt<NxConf::NxConfiguration>::get();
    NxConf::NxConfEthernet* ethernet = configuration->ethernet(false);
    // The section is switched off through its setter while it still holds the old settings, and
    // only then overwritten. The two sections below follow the same order.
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
    // This has to come after the defaults are assigned to the access point, because the assignment
    // could overwrite a flag set earlier.
    wap->setEnable(true);
    NX_INFO(m_logger, "network settings back to their defaults, access point on");
}

// Moves a context off a monitoring path and back to the path given in word. A context whose path
// does not contain "Monitoring", matched with its capital M, is left untouched and gets no rescan
// mark, so calling this again after the path was corrected has no effect.
void NxContextMgr::fixRecordingPath(NxContextRecording* context, QString const& word, RescanKind kind)
{
    if (!context->getRecordingPath().contains(QLatin1String("Monitoring")))
        return;
    // The status is copied out in a scope of its own, so the state machines accessor is gone
    // before the context is called.
    NxRecordingStatus monitor = RECORDING_IDLE;
    {
        auto machines = Nx::NxLocatorMt<NxContextStateMachines>::get();
        monitor = machines->monitorState()->status();
    }
    // The schedule display is on only while the monitor is idle; a monitor in standby, for
    // example, turns it off.
    context->setScheduleDisplayStatus(monitor == RECORDING_IDLE);
    context->setRecordingPath(word);
    // Only a mark is left here for this kind; the rescan itself is not run by this method.
    m_pendingRescan[kind] = true;
}

// The function key handlers from here to the harmonic key differ only in the context type they
// pass. Press and release of one key must pass the same type, since that is how the router tells
// which key is meant.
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
    // Under a message the press is also shown on the message, which the release then answers
    // through simulateKeyReleased.
    if (messagesCurrent())
        m_messages->simulateKeyPressed();
    emit homeBtnSelected(true);
}

void NxContextMgr::manageHomeKeyReleased()
{
    // The highlight goes off before the message test, so the early return cannot leave the button
    // lit.
    emit homeBtnSelected(false);
    if (messagesCurrent()) {
        m_messages->simulateKeyReleased();
        return;
    }
    // The history is emptied before the switch, so the screens visited earlier are no longer there
    // for Back to return to.
    clearHistory();
    switchDisplayContext(m_home, QVariant(), 0, true);
}

void NxContextMgr::manageBackKeyPressed()
{
    // On the home screen Back has nowhere to lead, so it gives no button feedback there.
    if (currentType() != CONTEXT_HOME)
        emit backBtnSelected(true);
    if (messagesCurrent())
        m_messages->simulateKeyPressed();
}

// Tries the cases in a fixed order: the set-up screen with its own reasons to stay, then a
// message, then the other screens. Only the last case looks at the length of the history.
void NxContextMgr::manageBackKeyReleased()
{
    emit backBtnSelected(false);
    NxContext* current = currentContext();
    if (current == nullptr)
        return;
    if (current == m_configuration) {
        // Five states of the set-up screen keep it open: an edit, a pending delete, the transfer
        // flip-flop, an unanswered interface question and the campaign list. In any of them the
        // manager does not navigate.
        if (m_configuration->editionMode() || m_configuration->deleteSelected() ||
            m_configuration->getTransfertFlipFlop() || m_configuration->interfaceStopQuestionPending() ||
            m_configuration->memoryCampaignListShown())
            return;
        previousDisplayContext();
        return;
    }
    // The message is handled before the history test below, so a short history cannot stop Back
    // from reaching it.
    if (current == m_messages) {
        m_messages->simulateKeyReleased();
        return;
    }
    // A pending delete is the context's to cancel on this release.
    if (current->editionMode() || current->deleteSelected() || m_history.size() <= 1)
        return;
    // Reached only with two or more history entries. With two, Back goes to the previous screen;
    // with one, the test above has already returned.
    previousDisplayContext();
}

void NxContextMgr::manageSetupKeyPressed()
{
    emit buttonSelectedInHomeView(HOME_BUTTON_SETUP, true);
    // The message gets the press only if it covers the set-up screen. Over another screen the
    // button lights up but the message is not told.
    if (messagesCurrent() && m_contextUnderMessage != nullptr && m_contextUnderMessage->type() == CONTEXT_CONFIGURATION)
        m_messages->simulateKeyPressed();
}

void NxContextMgr::manageSetupKeyReleased()
{
    emit buttonSelectedInHomeView(HOME_BUTTON_SETUP, false);
    if (messagesCurrent()) {
        // The same test as on the press, so the message receives both halves of the key or
        // neither. In both cases the release ends here without navigating.
        if (m_contextUnderMessage != nullptr && m_contextUnderMessage->type() == CONTEXT_CONFIGURATION)
            m_messages->simulateKeyReleased();
        return;
    }
    // The history is cut back to the home screen first, so a chain of screens visited before does
    // not stay between home and set-up. The init call precedes the switch, so the page is reset
    // before it is displayed.
    clearHistoryUntil(m_home, QVariant());
    m_configuration->init();
    switchDisplayContext(m_configuration, QVariant::fromValue(CONFIG_SUBMODE_GENERAL), 0, true);
}

void NxContextMgr::manageHelpKeyPressed()
{
    NxContext* current = currentContext();
    // Editing blocks Help on the press as well as on the release.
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
    // Help works as a toggle: released on the help screen, it returns to the screen before it.
    if (current == m_help) {
        previousDisplayContext();
        return;
    }
    // Over a message Help opens nothing, but its highlight has already been put out above.
    if (current == m_messages)
        return;
    // The display id has to be saved before the switch, while the screen that needs help is still
    // the current one. The sub-mode of its history item is passed on as well.
    m_previousDisplayHelp = current->displayId();
    switchDisplayContext(m_help, getCurrentHistoryItem()->getSubMode(), 0, true);
}

// The four photo key handlers only forward. The same m_photoKey object also decides in
// setNewMessage whether a message has to wait for a snapshot.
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

// Makes one key both start and stop: the value sent to the trend context depends on the trend
// status at the moment of release.
void NxContextMgr::manageQuickStartTrendKeyReleased()
{
    NxRecordingStatus status = RECORDING_IDLE;
    {
        auto machines = Nx::NxLocatorMt<NxContextStateMachines>::get();
        status = machines->trendState()->status();
    }
    // An idle trend sends 2, while any other status, such as standby or in progress, sends 0. The
    // call goes directly to the trend context and not through m_requests.
    m_trend->execControlPanelRequest(0, status == RECORDING_IDLE ? 2 : 0, nullptr);
}

// Sets page, cursor and edition state on the set-up context first and switches last, so the page
// opens with them in place. Unlike the Set-up key, it neither calls init nor trims the history.
void NxContextMgr::manageSetupShortcutRequest(NxCtx::NxConfigSubMode subMode)
{
    unsigned char subMenu = 0;
    // Column and row are set together and editing is turned off, so a shortcut does not land in an
    // edit left over from before.
    auto prepare = [this](uint8_t column, uint8_t row) {
        m_configuration->setSelectedObjColumn(column);
        m_configuration->setSelectedObjRow(row);
        m_configuration->setInEditionMode(false);
    };
    switch (subMode) {
    case CONFIG_SUBMODE_ALARM:
        m_configuration->setSubPage(1);
        // The row is computed by the set-up context after its sub-page has been set, and before
        // prepare moves the cursor.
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
        // Without a provided configuration the listing is skipped and the page still opens.
        prepare(0, 0);
        // As from the set-up menu: the profiles are listed again before the page reads which
        // one it edits, so it follows a programme the schedule changed since the last listing.
        if (Nx::NxLocatorMt<NxConf::NxConfiguration>::isProvided())
            Nx::NxLocatorMt<NxConf::NxConfiguration>::get()->scanMonitorConfigFiles(true);
        break;
    case CONFIG_SUBMODE_TRANSIENT:
        prepare(0, 1);
        // The transient page is the only one here opened with sub-menu 1; the others pass 0.
        subMenu = 1;
        break;
    case CONFIG_SUBMODE_TREND:
        prepare(1, 1);
        m_configuration->setSubPage(1);
        m_configuration->setTrendConfigurationId(1);
        break;
    // A sub-mode not listed still opens its page, with the cursor and edition state left as they
    // were.
    default:
        break;
    }
    switchDisplayContext(m_configuration, QVariant::fromValue(subMode), subMenu, true);
    // Told only after the switch, when the monitoring page is the one displayed.
    if (subMode == CONFIG_SUBMODE_MONITORING)
        m_configuration->tellMonitorProfileShown();
}

} // namespace NxCtx
