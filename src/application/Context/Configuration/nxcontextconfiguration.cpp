/*
 * Routes keys, touches, display choice and warnings of the configuration screens to whichever page
 * is current. The manager's history item is the source of that page, and currentPage reads it anew
 * for each event. Key slots call dispatchKey, which looks the page and key up in tc_c_keyTable and
 * calls a pressed handler, a released handler or a forwarding check. The constructor's connections
 * last as long as the object, while those of activate end with deactivate. The pages share one set
 * of selection, pop-up and edition fields.
 */
#include "Context/Configuration/nxcontextconfiguration.h"

#include "Campaign/nxcampaignparser.h"
#include "Campaign/nxcampaignreader.h"
#include "Common/nxlocator.h"
#include "Common/nxlog.h"
#include "Configuration/Sections/nxconfcolors.h"
#include "Configuration/Sections/nxconfhookup.h"
#include "Configuration/Sections/nxconfhrx.h"
#include "Configuration/Sections/nxconflanguage.h"
#include "Configuration/Sections/nxconfsensorsratios.h"
#include "Configuration/Sections/nxconfsystem.h"
#include "Configuration/nxconfiguration.h"
#include "Context/Configuration/nxcontexttimer.h"
#include "Context/Configuration/nxnightmodeswitch.h"
#include "Context/Configuration/nxpopupvalue.h"
#include "Context/Device/nxcontextdevice.h"
#include "Context/Network/nxcontextnetworkethernet.h"
#include "Context/Network/nxcontextnetworkwifi.h"
#include "Context/nxcontexthistoryitem.h"
#include "Context/nxcontextmgr.h"
#include "Context/nxsoftkeyhighlighter.h"
#include "DateTime/nxdatetimemgr.h"
#include "FileSystem/nxfilesystem.h"
#include "Keyboard/nxkeyboardmgr.h"
#include "StateMachines/nxcontextstatemachines.h"

namespace NxCtx {

namespace {

using NxKeyboard::NxKey;

constexpr int AUTO_REPEAT_INTERVAL_MS = 100;

// What a key slot does on a page: A its pressed handler (pressed slot) or released handler
// (released slot), F the page's forwarding check with the slot's action, - nothing. Columns:
// arrows pressed, arrows released, enter pressed, enter released, back pressed, back released,
// soft keys 1 to 8, touch (T: the page's touch handler).
constexpr const char* tc_c_keyTable[20] = {
    nullptr,
    /*  1 General       */ "AAAAAAAAAAA-AAT",
    /*  2 About         */ "----AAAAAAA----",
    /*  3 Alarm         */ "FFFFAAFFFFF-FFT",
    /*  4 Calcul        */ "AAAAAAAAAAA-A-T",
    /*  5 Hookup        */ "AA--AA---------",
    /*  6 DateTime      */ "AAAAAAAAAAA-AAT",
    /*  7 Display       */ "AAAAAAAAAA--A-T",
    /*  8 Energy        */ "AAAAAAAAAA--AAT",
    /*  9 Inrush        */ "FFFFAAFFFFF-FFT",
    /* 10 Language      */ "-A-A-A--------T",
    /* 11 Memory        */ "AAAAAAAAAAAAAAT",
    /* 12 Monitor       */ "FFFFFFFFFFFFFFT",
    /* 13 Motor         */ "AAAAAAAAAAA-AAT",
    /* 14 Network       */ "AAAAAAAAAAA-AAT",
    /* 15 SensorsRatios */ "AAAAAAAAAA----T",
    /* 16 TimeZone      */ "AAAAAAAAAAAAAAT",
    /* 17 Transient     */ "FFFFAAFFFFF-FFT",
    /* 18 Trend         */ "FFFFAAFFFFFFFFT",
    /* 19 Update        */ "-----AA-------T",
};

// The column of a key in the table; 14 for a touch.
int keyColumn(NxKey key, NxKeyAction action)
{
    // A key without a column gives -1, which dispatchKey drops. Touches do not come through here:
    // manageObjectPressed reads column 14 itself.
    const bool released = action == KEY_ACTION_RELEASED;
    switch (key) {
    case NxKeyboard::KEY_UP:
    case NxKeyboard::KEY_DOWN:
    case NxKeyboard::KEY_LEFT:
    case NxKeyboard::KEY_RIGHT:
        return released ? 1 : 0;
    case NxKeyboard::KEY_ENTER:
        return released ? 3 : 2;
    case NxKeyboard::KEY_BACK:
        return released ? 5 : 4;
    default:
        // The eight soft keys must be consecutive in the enumeration: KEY_MENU_3 gives 6 + 2 = 8.
        // Press and release share the column, so the action decides later which handler runs.
        if (key >= NxKeyboard::KEY_MENU_1 && key <= NxKeyboard::KEY_MENU_8)
            return 6 + (key - NxKeyboard::KEY_MENU_1);
        return -1;
    }
}

// Arrows, enter and touches: the keys the configuration lock holds back.
bool lockable(NxKey key)
{
    // Relies on the enumeration order: the arrows and enter must lie between KEY_UP and KEY_ENTER.
    // Back is excluded by name, so a locked page can still be left with it.
    return key >= NxKeyboard::KEY_UP && key <= NxKeyboard::KEY_ENTER && key != NxKeyboard::KEY_BACK;
}

} // namespace

NxContextConfiguration::NxContextConfiguration(NxContextMgr* manager)
    : NxContext(manager), m_logger(NX_LOGGER("NxCtxCfg"))
{
    // Queued signal calls carry copies of their arguments, so Qt must know these types before such
    // a call is posted.
    qRegisterMetaType<NxCtx::NxConfigSubMode>("NxCtx::NxConfigSubMode");
    qRegisterMetaType<NxConf::NxRatiosConfig>("NxConf::NxRatiosConfig");
    qRegisterMetaType<NxConf::NxDistributionSystem>("NxConf::NxDistributionSystem");
    qRegisterMetaType<NxTools::NxIpStatus>("NxTools::NxIpStatus");
    m_valid = true;

    // Both timers are made once and reused. The repeat timer gets its fixed period here; the date
    // and time timer is wired to manageTimeout but has no interval set at this point, and it stays
    // connected after deactivate.
    m_autoRepeatTimer = NxContextTimer::create(this);
    m_autoRepeatTimer->setInterval(AUTO_REPEAT_INTERVAL_MS);
    m_dateTimeTimer = NxContextTimer::create(this);
    connect(m_dateTimeTimer, &NxContextTimer::timeout, this, &NxContextConfiguration::manageTimeout);

    if (manager != nullptr && manager->dateTime() != nullptr)
        connect(manager->dateTime(), &NxTimeApp::NxDateTimeMgr::newSyncStatus, this,
                &NxContextConfiguration::manageDateTimeSyncStatus);

    // Optional services are looked up once: one that is provided only after construction gets no
    // connection from here. These connections also stay while another context is on screen, so the
    // four progress slots ask currentPage first and leave the selection alone when their page is
    // not the current one.
    if (Nx::NxLocatorMt<NxContextStateMachines>::isProvided()) {
        auto machines = Nx::NxLocatorMt<NxContextStateMachines>::get();
        connect(machines.get(), &NxContextStateMachines::newCountingInProgress, this,
                &NxContextConfiguration::manageEnergyInProgress);
        connect(machines.get(), &NxContextStateMachines::newCountingOrecordingOrProfileInProgress, this,
                &NxContextConfiguration::manageCountingOrEnergyInProgress);
        connect(machines.get(), &NxContextStateMachines::newRecordingInProgress, this,
                &NxContextConfiguration::manageAlarmOrTrendOrMonitoringInProgress);
        connect(machines.get(), &NxContextStateMachines::newCountingOrRecordingInProgress, this,
                &NxContextConfiguration::manageCountingOrRecordingInProgress);
    }
    if (Nx::NxLocatorMt<NxConf::NxConfiguration>::isProvided()) {
        auto conf = Nx::NxLocatorMt<NxConf::NxConfiguration>::get();
        // The sections emit under the configuration lock and both slots take it: queued.
        NxConf::NxConfSensorsRatios* ratios = conf->sensorsRatios(false);
        connect(ratios, &NxConf::NxConfSensorsRatios::newRatiosVConfig, this,
                &NxContextConfiguration::updateRatiosConfig, Qt::QueuedConnection);
        connect(ratios, &NxConf::NxConfSensorsRatios::newRatiosUConfig, this,
                &NxContextConfiguration::updateRatiosConfig, Qt::QueuedConnection);
        connect(ratios, &NxConf::NxConfSensorsRatios::newRatiosAConfig, this,
                &NxContextConfiguration::updateRatiosConfig, Qt::QueuedConnection);
        connect(conf->hookUp(false), &NxConf::NxConfHookUp::newDistributionSystem, this,
                &NxContextConfiguration::updateSimulatedSensor, Qt::QueuedConnection);
        // The colour and icon services belong to the GUI thread: a remote set-up switches the
        // mode from the interpreter's, and that switch is queued, still ahead of the restyle
        // newAppColors asks for after it. One made here (the colour page, a profile loaded)
        // is taken at once, so that a screen a key builds next is built in the new theme.
        // Either installs the mode the settings were last switched to, kept as they switch
        // it: a queued remote switch taken after one made here since does not undo it.
        NxConf::NxConfColors* colors = conf->colors(false);
        // Read once so that m_nightModeWanted holds a mode before the first switch is signalled.
        m_nightModeWanted = colors->nightModeActivated();
        // Direct, so the wanted mode is stored in the emitting thread at the moment of the switch,
        // without waiting for the event loop.
        connect(
            colors, &NxConf::NxConfColors::newNightModeActivated, this, [this](bool on) { m_nightModeWanted = on; },
            Qt::DirectConnection);
        // Must be connected after the lambda above: Qt calls slots in the order of connection, so
        // a switch made in this thread already finds the new m_nightModeWanted when
        // updateNightModeActivated runs.
        connect(colors, &NxConf::NxConfColors::newNightModeActivated, this,
                &NxContextConfiguration::updateNightModeActivated, Qt::AutoConnection);
        // No connection type is given from here to the package signal, so Qt decides at each
        // emission: direct in this object's thread, queued from another.
        connect(conf->language(false), &NxConf::NxConfLanguage::newLanguage, this,
                &NxContextConfiguration::languageChangedSlot);
        connect(conf->system(false), &NxConf::NxConfSystem::passwordChangedSignal, this,
                &NxContextConfiguration::passwordChangedSlot);
        connect(conf->updating(false), &NxConf::NxConfUpdate::newPackageAvailable, this,
                &NxContextConfiguration::updateAvailable);
        connect(conf->hrx(false), &NxConf::NxConfHrx::newEnableState, this, &NxContextConfiguration::newEnableStateSlot,
                Qt::QueuedConnection);
        // The signals connected above report changes only, so the starting state is read here. Any
        // non-empty password starts the pages locked.
        m_updatePackage = conf->updating(false)->packageAvailable();
        m_configurationLocked = !conf->system(false)->getPassword().isEmpty();
    }
    // Created whether or not the configuration is provided. The parser and the remover are given
    // no parent and are deleted in the destructor, while m_campaignReader is not created here and
    // may still be null.
    m_campaignParser = new NxCamp::NxCampaignParser(NxFileSystem::NxFileSystem::mountDir(STORAGE_SD));
    m_campaignParser->setRootDir(QStringLiteral("/"));
    m_campaignRemover = new NxCamp::NxCampaignRemover();
    m_popUpValue = new NxPopUpValue();
}

NxContextConfiguration::~NxContextConfiguration()
{
    // A copy still running stops at its next file and ends before its context goes.
    m_copyRunning.store(false);
    // The wait has to come before the deletes and after the flag is cleared: waiting first would
    // block until the whole copy is done.
    m_copyTask.waitForFinished();
    delete m_campaignReader;
    delete m_campaignParser;
    delete m_campaignRemover;
}

void NxContextConfiguration::init()
{
    // Puts the shared cursors back to their start without emitting anything. Rows, columns and
    // pages count from 1, so 1 is the first one, while the progress slots below use 0 for no
    // selection.
    m_subPage = 1;
    m_trendConfigurationId = 1;
    m_selectedColumn = 1;
    m_selectedRow = 1;
    m_selectedObjColumn = 1;
    m_selectedObjRow = 1;
    m_popupSelectedPage = 1;
    m_popupSelectedRow = 1;
    m_popupMinPage = 0;
    m_popupMaxPage = 0;
    m_popupFirstRow = 0;
    m_popupRowCount = 0;
    m_editionMode = false;
    m_currentPage = 0;
}

void NxContextConfiguration::setEditionMode(bool on)
{
    // The signals go out while the pop-up fields still hold their old values, so a slot called
    // directly on leaving sees the last pop-up position, not zeros. Entering edition mode leaves
    // those fields untouched.
    m_editionMode = on;
    emit editionModeSelected(on, false);
    emit newMenuButtons();
    if (!on) {
        m_popupSelectedPage = 0;
        m_popupMinPage = 0;
        m_popupMaxPage = 0;
        m_popupSelectedRow = 0;
        m_popupFirstRow = 0;
        m_popupRowCount = 0;
    }
}

// Clears the same six pop-up fields as setEditionMode(false), but emits nothing and leaves
// m_editionMode as it is. Keep the two lists in step when a field is added.
void NxContextConfiguration::clearPopupSelection()
{
    m_popupSelectedPage = 0;
    m_popupMinPage = 0;
    m_popupMaxPage = 0;
    m_popupSelectedRow = 0;
    m_popupFirstRow = 0;
    m_popupRowCount = 0;
}

void NxContextConfiguration::setHrxConnectionState(NxHrxConnectionState state)
{
    // Stored before the signal, so that a slot which recomputes the warnings reads the new state.
    m_hrxConnectionState.store(state);
    emit newWarnings();
}

void NxContextConfiguration::highlight(uint8_t button, bool on)
{
    emit newMenuButtonHighlighting(button, on);
}

// ---- life cycle ----

void NxContextConfiguration::activate()
{
    // Refreshes m_warnings first so that receivers of newWarnings find the current page's list;
    // checkWarnings uses neither argument.
    checkWarnings(NxKey(32), true);
    emit newWarnings();
    emit newMenuButtons();
    if (m_contextMgr == nullptr)
        return;
    using NxKeyboard::NxKeyboardMgr;
    if (NxKeyboardMgr* k = m_contextMgr->keyboard()) {
        // Each connection is remembered for deactivate. Calls of activate and deactivate must
        // alternate: Qt accepts duplicate connections, so a second activate in a row would make
        // each key press run its slot twice.
        auto keep = [this](QMetaObject::Connection c) { m_activeConnections.append(c); };
        using C = NxContextConfiguration;
        keep(connect(k, &NxKeyboardMgr::leftKeyPressed, this, &C::manageLeftKeyPressed));
        keep(connect(k, &NxKeyboardMgr::rightKeyPressed, this, &C::manageRightKeyPressed));
        keep(connect(k, &NxKeyboardMgr::leftKeyReleased, this, &C::manageLeftKeyReleased));
        keep(connect(k, &NxKeyboardMgr::rightKeyReleased, this, &C::manageRightKeyReleased));
        keep(connect(k, &NxKeyboardMgr::upKeyPressed, this, &C::manageUpKeyPressed));
        keep(connect(k, &NxKeyboardMgr::downKeyPressed, this, &C::manageDownKeyPressed));
        keep(connect(k, &NxKeyboardMgr::upKeyReleased, this, &C::manageUpKeyReleased));
        keep(connect(k, &NxKeyboardMgr::downKeyReleased, this, &C::manageDownKeyReleased));
        keep(connect(k, &NxKeyboardMgr::menu1KeyPressed, this, &C::manageMenu1KeyPressed));
        keep(connect(k, &NxKeyboardMgr::menu2KeyPressed, this, &C::manageMenu2KeyPressed));
        keep(connect(k, &NxKeyboardMgr::menu3KeyPressed, this, &C::manageMenu3KeyPressed));
        keep(connect(k, &NxKeyboardMgr::menu4KeyPressed, this, &C::manageMenu4KeyPressed));
        keep(connect(k, &NxKeyboardMgr::menu5KeyPressed, this, &C::manageMenu5KeyPressed));
        keep(connect(k, &NxKeyboardMgr::menu6KeyPressed, this, &C::manageMenu6KeyPressed));
        keep(connect(k, &NxKeyboardMgr::menu7KeyPressed, this, &C::manageMenu7KeyPressed));
        keep(connect(k, &NxKeyboardMgr::menu8KeyPressed, this, &C::manageMenu8KeyPressed));
        keep(connect(k, &NxKeyboardMgr::menu1KeyReleased, this, &C::manageMenu1KeyReleased));
        keep(connect(k, &NxKeyboardMgr::menu2KeyReleased, this, &C::manageMenu2KeyReleased));
        keep(connect(k, &NxKeyboardMgr::menu3KeyReleased, this, &C::manageMenu3KeyReleased));
        keep(connect(k, &NxKeyboardMgr::menu4KeyReleased, this, &C::manageMenu4KeyReleased));
        keep(connect(k, &NxKeyboardMgr::menu5KeyReleased, this, &C::manageMenu5KeyReleased));
        keep(connect(k, &NxKeyboardMgr::menu6KeyReleased, this, &C::manageMenu6KeyReleased));
        keep(connect(k, &NxKeyboardMgr::menu7KeyReleased, this, &C::manageMenu7KeyReleased));
        keep(connect(k, &NxKeyboardMgr::menu8KeyReleased, this, &C::manageMenu8KeyReleased));
        keep(connect(k, &NxKeyboardMgr::enterKeyPressed, this, &C::manageEnterKeyPressed));
        keep(connect(k, &NxKeyboardMgr::enterKeyReleased, this, &C::manageEnterKeyReleased));
        keep(connect(k, &NxKeyboardMgr::backKeyPressed, this, &C::manageBackKeyPressed));
        keep(connect(k, &NxKeyboardMgr::backKeyReleased, this, &C::manageBackKeyReleased));
        keep(connect(k, &NxKeyboardMgr::objectPressed, this, &C::manageObjectPressed));
    }
    if (NxContextNetworkWifi* wifi = m_contextMgr->contextWifi()) {
        m_activeConnections.append(connect(wifi, &NxContextNetworkWifi::newWifiScanStatus, this,
                                           &NxContextConfiguration::manageWifiScanStatus));
        // Queued, so the slot runs from this object's event loop and not inside the network code
        // that emitted the signal. Wi-Fi and Ethernet inherit the signal from one base and share
        // the slot.
        m_activeConnections.append(connect(wifi, &NxContextNetworkTcpIp::newIpAutoConfig, this,
                                           &NxContextConfiguration::manageNewIpAutoConfig, Qt::QueuedConnection));
    }
    if (NxContextNetworkEthernet* ethernet = m_contextMgr->contextEthernet())
        m_activeConnections.append(connect(ethernet, &NxContextNetworkTcpIp::newIpAutoConfig, this,
                                           &NxContextConfiguration::manageNewIpAutoConfig, Qt::QueuedConnection));
    m_activeConnections.append(connect(m_campaignRemover, &NxCamp::NxCampaignRemover::stateChangedSignal, this,
                                       &NxContextConfiguration::removeCompleted));
    if (NxContextDevice* device = m_contextMgr->contextDevice()) {
        m_activeConnections.append(connect(device, &NxContextDevice::setSdCardMounted, this,
                                           &NxContextConfiguration::manageSdCardStatus, Qt::QueuedConnection));
        m_activeConnections.append(connect(device, &NxContextDevice::setUsbKeyMounted, this,
                                           &NxContextConfiguration::manageUsbKeyStatus, Qt::QueuedConnection));
    }
}

void NxContextConfiguration::deactivate()
{
    for (QMetaObject::Connection const& c : qAsConst(m_activeConnections))
        disconnect(c);
    m_activeConnections.clear();
    // Dropped separately: the null signal and slot match every connection from the reader to this
    // object, however it was made.
    if (m_campaignReader != nullptr)
        disconnect(m_campaignReader, nullptr, this, nullptr);
    // A key held while the page goes (a message taking the screen) never sends its release:
    // the repeat would go on stepping the live settings.
    stopAutoRepeatSilently();
    // The stopped repeat also forgets what it was stepping and how far it had got, so the next
    // held key starts from zero.
    m_autoRepeatStep = nullptr;
    m_autoRepeatCount = 0;
}

// ---- dispatch ----

bool NxContextConfiguration::currentPage(NxConfigSubMode* subMode, uint8_t* subMenu) const
{
    // False when there is no manager, no history item or an item that gives no sub-mode for this
    // context. The outputs are then untouched, so callers keep the CONFIG_SUBMODE_GENERAL they
    // started with.
    NxContextHistoryItem* item = m_contextMgr != nullptr ? m_contextMgr->getCurrentHistoryItem() : nullptr;
    NxConfigSubMode mode = CONFIG_SUBMODE_GENERAL;
    if (item == nullptr || !item->subModeOf(this, mode))
        return false;
    // Compared as an int, because the value may lie outside the enumeration. Passing this test is
    // what lets callers index the 20-entry tables: 1 to 19 are pages and entry 0 is null.
    const int number = mode;
    if (number < CONFIG_SUBMODE_GENERAL || number > CONFIG_SUBMODE_UPDATE)
        return false;
    *subMode = NxConfigSubMode(number);
    if (subMenu != nullptr)
        *subMenu = item->getSubMenu();
    return true;
}

uint8_t NxContextConfiguration::currentSubMenu() const
{
    // Returns 0 both for sub-menu 0 and when another context is current, so a caller that must
    // tell them apart needs currentPage.
    NxContextHistoryItem* item = m_contextMgr != nullptr ? m_contextMgr->getCurrentHistoryItem() : nullptr;
    return item != nullptr && item->getContext() == this ? item->getSubMenu() : 0;
}

bool NxContextConfiguration::passesLock(NxConfigSubMode subMode) const
{
    if (!m_configurationLocked)
        return true;
    // While locked, the Memory page passes whole, General passes except in sub-menu 7, and the
    // rest is held back: a touch on the Language page, for example, is dropped.
    if (subMode == CONFIG_SUBMODE_MEMORY)
        return true;
    return subMode == CONFIG_SUBMODE_GENERAL && currentSubMenu() != 7;
}

void NxContextConfiguration::dispatchKey(NxKey key, NxKeyAction action)
{
    // Four tests in turn: is one of these pages current, does the key have a column, does the lock
    // let it through, and what does the table say. On the unlocked Hookup page an arrow press
    // reads column 0, an A, and calls manageKeyPressedHookup; enter reads column 2, a dash, and
    // does nothing.
    NxConfigSubMode subMode = CONFIG_SUBMODE_GENERAL;
    if (!currentPage(&subMode))
        return;
    const int column = keyColumn(key, action);
    if (column < 0)
        return;
    // Soft keys and back skip this test, so they reach a page even while it is locked.
    if (lockable(key) && !passesLock(subMode))
        return;
    // The row is 1 to 19 after currentPage and the column 0 to 13 after keyColumn, so the null row
    // 0 is never read.
    switch (tc_c_keyTable[subMode][column]) {
    case 'A':
        if (action == KEY_ACTION_PRESSED)
            pressedHandler(subMode, key);
        else
            releasedHandler(subMode, key);
        break;
    case 'F':
        forwardingCheck(subMode, key, action);
        break;
    default:
        break;
    }
}

void NxContextConfiguration::pressedHandler(NxConfigSubMode subMode, NxKey key)
{
    // Indexed by the page number, so the order must match the sub-mode enumeration and the rows of
    // tc_c_keyTable; a swapped pair would send keys to the wrong page without an error.
    static const KeyHandler handlers[20] = {nullptr,
                                            &NxContextConfiguration::manageKeyPressedGeneral,
                                            &NxContextConfiguration::manageKeyPressedAbout,
                                            &NxContextConfiguration::manageKeyPressedAlarm,
                                            &NxContextConfiguration::manageKeyPressedCalcul,
                                            &NxContextConfiguration::manageKeyPressedHookup,
                                            &NxContextConfiguration::manageKeyPressedDateTime,
                                            &NxContextConfiguration::manageKeyPressedDisplay,
                                            &NxContextConfiguration::manageKeyPressedEnergy,
                                            &NxContextConfiguration::manageKeyPressedInrush,
                                            &NxContextConfiguration::manageKeyPressedLanguage,
                                            &NxContextConfiguration::manageKeyPressedMemory,
                                            &NxContextConfiguration::manageKeyPressedMonitor,
                                            &NxContextConfiguration::manageKeyPressedMotor,
                                            &NxContextConfiguration::manageKeyPressedNetwork,
                                            &NxContextConfiguration::manageKeyPressedSensorsRatios,
                                            &NxContextConfiguration::manageKeyPressedTimeZone,
                                            &NxContextConfiguration::manageKeyPressedTransient,
                                            &NxContextConfiguration::manageKeyPressedTrend,
                                            &NxContextConfiguration::manageKeyPressedUpdate};
    // Entry 0 is a null member pointer, and calling through it is undefined, so the range is
    // tested again here.
    const int page = int(subMode);
    if (page >= CONFIG_SUBMODE_GENERAL && page <= CONFIG_SUBMODE_UPDATE)
        (this->*handlers[page])(key);
}

void NxContextConfiguration::releasedHandler(NxConfigSubMode subMode, NxKey key)
{
    // A second table in the same page order. A new page has to be added to both, to tc_c_keyTable
    // and to the switches below that concern it.
    static const KeyHandler handlers[20] = {nullptr,
                                            &NxContextConfiguration::manageKeyReleasedGeneral,
                                            &NxContextConfiguration::manageKeyReleasedAbout,
                                            &NxContextConfiguration::manageKeyReleasedAlarm,
                                            &NxContextConfiguration::manageKeyReleasedCalcul,
                                            &NxContextConfiguration::manageKeyReleasedHookup,
                                            &NxContextConfiguration::manageKeyReleasedDateTime,
                                            &NxContextConfiguration::manageKeyReleasedDisplay,
                                            &NxContextConfiguration::manageKeyReleasedEnergy,
                                            &NxContextConfiguration::manageKeyReleasedInrush,
                                            &NxContextConfiguration::manageKeyReleasedLanguage,
                                            &NxContextConfiguration::manageKeyReleasedMemory,
                                            &NxContextConfiguration::manageKeyReleasedMonitor,
                                            &NxContextConfiguration::manageKeyReleasedMotor,
                                            &NxContextConfiguration::manageKeyReleasedNetwork,
                                            &NxContextConfiguration::manageKeyReleasedSensorsRatios,
                                            &NxContextConfiguration::manageKeyReleasedTimeZone,
                                            &NxContextConfiguration::manageKeyReleasedTransient,
                                            &NxContextConfiguration::manageKeyReleasedTrend,
                                            &NxContextConfiguration::manageKeyReleasedUpdate};
    const int page = int(subMode);
    if (page >= CONFIG_SUBMODE_GENERAL && page <= CONFIG_SUBMODE_UPDATE)
        (this->*handlers[page])(key);
}

void NxContextConfiguration::forwardingCheck(NxConfigSubMode subMode, NxKey key, NxKeyAction action)
{
    // The five cases are the pages whose rows in tc_c_keyTable contain an F. An F in another row
    // would end in the default, and the key would be lost silently. The action goes along because
    // one check serves both presses and releases.
    switch (subMode) {
    case CONFIG_SUBMODE_ALARM:
        alarmKeyForwardingCheck(key, action);
        break;
    case CONFIG_SUBMODE_INRUSH:
        inrushKeyForwardingCheck(key, action);
        break;
    case CONFIG_SUBMODE_MONITORING:
        monitorKeyForwardingCheck(key, action);
        break;
    case CONFIG_SUBMODE_TRANSIENT:
        transientKeyForwardingCheck(key, action);
        break;
    case CONFIG_SUBMODE_TREND:
        trendKeyForwardingCheck(key, action);
        break;
    default:
        break;
    }
}

void NxContextConfiguration::manageObjectPressed(uint8_t row, uint8_t column)
{
    NxConfigSubMode subMode = CONFIG_SUBMODE_GENERAL;
    // Touches are always subject to the lock, unlike soft keys. Only About and Hookup have no T in
    // column 14, so their touches stop here and they need no case below.
    if (!currentPage(&subMode) || tc_c_keyTable[subMode][14] != 'T' || !passesLock(subMode))
        return;
    switch (subMode) {
    case CONFIG_SUBMODE_GENERAL:
        manageObjectPressedGeneral(row, column);
        break;
    case CONFIG_SUBMODE_ALARM:
        manageObjectPressedAlarm(row, column);
        break;
    case CONFIG_SUBMODE_CALCULATION:
        manageObjectPressedCalcul(row, column);
        break;
    case CONFIG_SUBMODE_DATE_TIME:
        manageObjectPressedDateTime(row, column);
        break;
    case CONFIG_SUBMODE_DISPLAY:
        manageObjectPressedDisplay(row, column);
        break;
    case CONFIG_SUBMODE_ENERGY:
        manageObjectPressedEnergy(row, column);
        break;
    case CONFIG_SUBMODE_INRUSH:
        manageObjectPressedInrush(row, column);
        break;
    case CONFIG_SUBMODE_LANGUAGE:
        manageObjectPressedLanguage(row, column);
        break;
    case CONFIG_SUBMODE_MEMORY:
        manageObjectPressedMemory(row, column);
        break;
    case CONFIG_SUBMODE_MONITORING:
        manageObjectPressedMonitor(row, column);
        break;
    case CONFIG_SUBMODE_MOTOR:
        manageObjectPressedMotor(row, column);
        break;
    case CONFIG_SUBMODE_NETWORK:
        manageObjectPressedNetwork(row, column);
        break;
    case CONFIG_SUBMODE_SENSORS_RATIOS:
        manageObjectPressedSensorsRatios(row, column);
        break;
    case CONFIG_SUBMODE_TIME_ZONE:
        manageObjectPressedTimeZone(row);
        break;
    case CONFIG_SUBMODE_TRANSIENT:
        manageObjectPressedTransient(row, column);
        break;
    case CONFIG_SUBMODE_TREND:
        manageObjectPressedTrend(row, column);
        break;
    case CONFIG_SUBMODE_UPDATE:
        manageObjectPressedUpdate(row, column);
        break;
    default:
        break;
    }
}

NxView::NxDisp::NxDisplayId NxContextConfiguration::displayId()
{
    // When the current history item belongs elsewhere, the answer is the General page's display,
    // so a caller always gets an identifier.
    NxConfigSubMode subMode = CONFIG_SUBMODE_GENERAL;
    if (!currentPage(&subMode))
        return displayIdGeneral();
    switch (subMode) {
    case CONFIG_SUBMODE_ABOUT:
        return displayIdAbout();
    case CONFIG_SUBMODE_ALARM:
        return displayIdAlarm();
    case CONFIG_SUBMODE_CALCULATION:
        return displayIdCalcul();
    case CONFIG_SUBMODE_HOOK_UP:
        return displayIdHookup();
    case CONFIG_SUBMODE_DATE_TIME:
        return displayIdDateTime();
    case CONFIG_SUBMODE_DISPLAY:
        return displayIdDisplay();
    case CONFIG_SUBMODE_ENERGY:
        return displayIdEnergy();
    case CONFIG_SUBMODE_INRUSH:
        return displayIdInrush();
    case CONFIG_SUBMODE_LANGUAGE:
        return displayIdLanguage();
    case CONFIG_SUBMODE_MEMORY:
        return displayIdMemory();
    case CONFIG_SUBMODE_MONITORING:
        return displayIdMonitor();
    case CONFIG_SUBMODE_MOTOR:
        return displayIdMotor();
    case CONFIG_SUBMODE_NETWORK:
        return displayIdNetwork();
    case CONFIG_SUBMODE_SENSORS_RATIOS:
        return displayIdSensorsRatios();
    case CONFIG_SUBMODE_TIME_ZONE:
        return displayIdTimeZone();
    case CONFIG_SUBMODE_TRANSIENT:
        return displayIdTransient();
    case CONFIG_SUBMODE_TREND:
        return displayIdTrend();
    case CONFIG_SUBMODE_UPDATE:
        return displayIdUpdate();
    default:
        return displayIdGeneral();
    }
}

QVector<short> NxContextConfiguration::checkWarnings(NxKey key, bool flag)
{
    // Two different fallbacks: with no manager or no history the result is an empty list, but when
    // another context is current the last list computed is returned unchanged.
    Q_UNUSED(key)
    Q_UNUSED(flag)
    if (m_contextMgr == nullptr || m_contextMgr->getCurrentHistoryItem() == nullptr)
        return QVector<short>();
    NxConfigSubMode subMode = CONFIG_SUBMODE_GENERAL;
    if (!currentPage(&subMode))
        return m_warnings;
    switch (subMode) {
    case CONFIG_SUBMODE_GENERAL:
        checkWarningsGeneral();
        break;
    case CONFIG_SUBMODE_ABOUT:
        checkWarningsAbout();
        break;
    case CONFIG_SUBMODE_ALARM:
        checkWarningsAlarm();
        break;
    case CONFIG_SUBMODE_CALCULATION:
        checkWarningsCalcul();
        break;
    case CONFIG_SUBMODE_HOOK_UP:
        checkWarningsHookup();
        break;
    case CONFIG_SUBMODE_DATE_TIME:
        checkWarningsDateTime();
        break;
    case CONFIG_SUBMODE_DISPLAY:
        checkWarningsDisplay();
        break;
    case CONFIG_SUBMODE_ENERGY:
        checkWarningsEnergy();
        break;
    case CONFIG_SUBMODE_INRUSH:
        checkWarningsInrush();
        break;
    case CONFIG_SUBMODE_LANGUAGE:
        checkWarningsLanguage();
        break;
    case CONFIG_SUBMODE_MEMORY:
        checkWarningsMemory();
        break;
    case CONFIG_SUBMODE_MONITORING:
        checkWarningsMonitor();
        break;
    case CONFIG_SUBMODE_NETWORK:
        checkWarningsNetwork();
        break;
    case CONFIG_SUBMODE_SENSORS_RATIOS:
        checkWarningsSensorsRatios();
        break;
    case CONFIG_SUBMODE_TIME_ZONE:
        checkWarningsTimeZone();
        break;
    case CONFIG_SUBMODE_TRANSIENT:
        checkWarningsTransient();
        break;
    case CONFIG_SUBMODE_TREND:
        checkWarningsTrend();
        break;
    case CONFIG_SUBMODE_UPDATE:
        checkWarningsUpdate();
        break;
    default: // the motor page keeps the list it finds
        break;
    }
    return m_warnings;
}

// The slots from here down to manageMenu8KeyReleased only turn one keyboard signal into a key and
// an action. Page, lock and table are left to dispatchKey, so a rule for a key belongs there and
// not in its slot.
void NxContextConfiguration::manageUpKeyPressed()
{
    dispatchKey(NxKeyboard::KEY_UP, KEY_ACTION_PRESSED);
}
// The page is looked up again on release: if the press changed the page, the release is handled by
// the new one.
void NxContextConfiguration::manageUpKeyReleased()
{
    dispatchKey(NxKeyboard::KEY_UP, KEY_ACTION_RELEASED);
}
void NxContextConfiguration::manageDownKeyPressed()
{
    dispatchKey(NxKeyboard::KEY_DOWN, KEY_ACTION_PRESSED);
}
void NxContextConfiguration::manageDownKeyReleased()
{
    dispatchKey(NxKeyboard::KEY_DOWN, KEY_ACTION_RELEASED);
}
void NxContextConfiguration::manageLeftKeyPressed()
{
    dispatchKey(NxKeyboard::KEY_LEFT, KEY_ACTION_PRESSED);
}
void NxContextConfiguration::manageLeftKeyReleased()
{
    dispatchKey(NxKeyboard::KEY_LEFT, KEY_ACTION_RELEASED);
}
void NxContextConfiguration::manageRightKeyPressed()
{
    dispatchKey(NxKeyboard::KEY_RIGHT, KEY_ACTION_PRESSED);
}
void NxContextConfiguration::manageRightKeyReleased()
{
    dispatchKey(NxKeyboard::KEY_RIGHT, KEY_ACTION_RELEASED);
}
// Enter has separate columns for press and release: on the Language page only the release, an A,
// does anything.
void NxContextConfiguration::manageEnterKeyPressed()
{
    dispatchKey(NxKeyboard::KEY_ENTER, KEY_ACTION_PRESSED);
}
void NxContextConfiguration::manageEnterKeyReleased()
{
    dispatchKey(NxKeyboard::KEY_ENTER, KEY_ACTION_RELEASED);
}
// On the Alarm page back runs the page's own handlers, an A, while arrows and enter go to the
// forwarding check, an F.
void NxContextConfiguration::manageBackKeyPressed()
{
    dispatchKey(NxKeyboard::KEY_BACK, KEY_ACTION_PRESSED);
}
void NxContextConfiguration::manageBackKeyReleased()
{
    dispatchKey(NxKeyboard::KEY_BACK, KEY_ACTION_RELEASED);
}
// Soft key 1 reads column 6 both here and on release; on the Update page that A calls
// manageKeyPressedUpdate now and manageKeyReleasedUpdate later.
void NxContextConfiguration::manageMenu1KeyPressed()
{
    dispatchKey(NxKeyboard::KEY_MENU_1, KEY_ACTION_PRESSED);
}
void NxContextConfiguration::manageMenu2KeyPressed()
{
    dispatchKey(NxKeyboard::KEY_MENU_2, KEY_ACTION_PRESSED);
}
void NxContextConfiguration::manageMenu3KeyPressed()
{
    dispatchKey(NxKeyboard::KEY_MENU_3, KEY_ACTION_PRESSED);
}
void NxContextConfiguration::manageMenu4KeyPressed()
{
    dispatchKey(NxKeyboard::KEY_MENU_4, KEY_ACTION_PRESSED);
}
void NxContextConfiguration::manageMenu5KeyPressed()
{
    dispatchKey(NxKeyboard::KEY_MENU_5, KEY_ACTION_PRESSED);
}
void NxContextConfiguration::manageMenu6KeyPressed()
{
    dispatchKey(NxKeyboard::KEY_MENU_6, KEY_ACTION_PRESSED);
}
void NxContextConfiguration::manageMenu7KeyPressed()
{
    dispatchKey(NxKeyboard::KEY_MENU_7, KEY_ACTION_PRESSED);
}
void NxContextConfiguration::manageMenu8KeyPressed()
{
    dispatchKey(NxKeyboard::KEY_MENU_8, KEY_ACTION_PRESSED);
}
void NxContextConfiguration::manageMenu1KeyReleased()
{
    dispatchKey(NxKeyboard::KEY_MENU_1, KEY_ACTION_RELEASED);
}
void NxContextConfiguration::manageMenu2KeyReleased()
{
    dispatchKey(NxKeyboard::KEY_MENU_2, KEY_ACTION_RELEASED);
}
void NxContextConfiguration::manageMenu3KeyReleased()
{
    dispatchKey(NxKeyboard::KEY_MENU_3, KEY_ACTION_RELEASED);
}
void NxContextConfiguration::manageMenu4KeyReleased()
{
    dispatchKey(NxKeyboard::KEY_MENU_4, KEY_ACTION_RELEASED);
}
void NxContextConfiguration::manageMenu5KeyReleased()
{
    dispatchKey(NxKeyboard::KEY_MENU_5, KEY_ACTION_RELEASED);
}
void NxContextConfiguration::manageMenu6KeyReleased()
{
    dispatchKey(NxKeyboard::KEY_MENU_6, KEY_ACTION_RELEASED);
}
void NxContextConfiguration::manageMenu7KeyReleased()
{
    dispatchKey(NxKeyboard::KEY_MENU_7, KEY_ACTION_RELEASED);
}
// Soft key 8 reads column 13, the last one before the touch column; on the Trend page it is an F,
// so the release goes to trendKeyForwardingCheck.
void NxContextConfiguration::manageMenu8KeyReleased()
{
    dispatchKey(NxKeyboard::KEY_MENU_8, KEY_ACTION_RELEASED);
}

void NxContextConfiguration::manageTimeout()
{
    // The timer's connection outlives deactivate, so it can fire while another screen is shown;
    // the page test picks between the date and time page's own handling and the clean-up.
    NxConfigSubMode subMode = CONFIG_SUBMODE_GENERAL;
    if (currentPage(&subMode) && subMode == CONFIG_SUBMODE_DATE_TIME) {
        manageTimeoutDateTime();
    } else if (m_dateTimeSetPending) {
        // Another screen took over during the wait: the keys must not stay released.
        m_dateTimeSetPending = false;
        // The flag is cleared first, so a further timeout does not grab the keyboard again.
        if (m_contextMgr != nullptr && m_contextMgr->keyboard() != nullptr)
            m_contextMgr->keyboard()->grab();
    }
}

void NxContextConfiguration::manageDateTimeSyncStatus(bool first, bool synchronised, NxConf::NxDateTimeSource source,
                                                      bool last)
{
    NxConfigSubMode subMode = CONFIG_SUBMODE_GENERAL;
    if (currentPage(&subMode) && subMode == CONFIG_SUBMODE_DATE_TIME)
        manageDateTimeSyncStatusDateTime(first, synchronised, source, last);
}

// ---- progress of the state machines ----

void NxContextConfiguration::manageCountingOrRecordingInProgress(bool on)
{
    NxConfigSubMode subMode = CONFIG_SUBMODE_GENERAL;
    if (!currentPage(&subMode) || subMode != CONFIG_SUBMODE_DATE_TIME)
        return;
    // Rows 1 to 3 lose the cursor when counting or recording starts: from row 2 it jumps to column
    // 1 of row 4, while a cursor on row 4 or beyond stays. At the end of the activity it is not
    // moved back.
    if (on && m_selectedObjRow < 4) {
        m_selectedObjColumn = 1;
        m_selectedObjRow = 4;
    }
    // Emitted for a stop as well. The zeros are not the position: the selection lies in
    // m_selectedObjRow and m_selectedObjColumn, which are set before the signal.
    emit newObjectSelected(0, 0);
}

void NxContextConfiguration::manageEnergyInProgress(bool on)
{
    NxConfigSubMode subMode = CONFIG_SUBMODE_GENERAL;
    uint8_t subMenu = 0;
    if (!currentPage(&subMode, &subMenu) || subMode != CONFIG_SUBMODE_ENERGY)
        return;
    // The condition is the whole "or": row 1 when on is true or in sub-menu 0, else 0. With on
    // false in sub-menu 1 the row becomes 0, no selection; the column is kept.
    m_selectedObjRow = on || subMenu == 0 ? 1 : 0;
    emit newObjectSelected(0, 0);
}

void NxContextConfiguration::manageAlarmOrTrendOrMonitoringInProgress(bool on)
{
    NxConfigSubMode subMode = CONFIG_SUBMODE_GENERAL;
    uint8_t subMenu = 0;
    if (!currentPage(&subMode, &subMenu) || subMode != CONFIG_SUBMODE_CALCULATION)
        return;
    // A start clears the cursor in sub-menu 1 only. In sub-menu 2 a start changes nothing, yet a
    // stop puts the cursor on row 1, column 1 in either.
    if (on && subMenu == 1) {
        m_selectedObjColumn = 0;
        m_selectedObjRow = 0;
        emit newObjectSelected(0, 0);
    } else if (!on && (subMenu == 1 || subMenu == 2)) {
        m_selectedObjColumn = 1;
        m_selectedObjRow = 1;
        emit newObjectSelected(0, 0);
    }
}

void NxContextConfiguration::manageCountingOrEnergyInProgress(bool on)
{
    NxConfigSubMode subMode = CONFIG_SUBMODE_GENERAL;
    uint8_t subMenu = 0;
    if (!currentPage(&subMode, &subMenu))
        return;
    // The Sensors page gives up its cursor while the activity runs. On the stop the new position
    // is chosen by selectFirstEditableSensor instead of being fixed at row 1.
    if (subMode == CONFIG_SUBMODE_SENSORS_RATIOS) {
        if (on) {
            m_selectedObjColumn = 0;
            m_selectedObjRow = 0;
            emit newObjectSelected(0, 0);
        } else {
            selectFirstEditableSensor();
        }
        return;
    }
    if (subMode != CONFIG_SUBMODE_CALCULATION)
        return;
    if (on && subMenu == 0) {
        m_selectedObjColumn = 0;
        m_selectedObjRow = 0;
        emit newObjectSelected(0, 0);
    } else if (on && subMenu == 1 && m_selectedObjRow == 2) {
        // In sub-menu 1 only a cursor on row 2 has to move. If a recording starts too,
        // manageAlarmOrTrendOrMonitoringInProgress sets row and column to 0; in either order of
        // the two signals the cursor ends at 0, because row 0 fails the row 2 test.
        m_selectedObjColumn = 1;
        m_selectedObjRow = 1;
        emit newObjectSelected(0, 0);
    } else if (!on && subMenu == 0) {
        m_selectedObjColumn = 1;
        m_selectedObjRow = 1;
        emit newObjectSelected(0, 0);
    }
}

// ---- shared helpers of the pages ----

void NxContextConfiguration::showPage(NxConfigSubMode subMode, uint8_t subMenu)
{
    if (m_contextMgr == nullptr)
        return;
    // currentPage finds the page through the history, so the item has to be appended before the
    // display is sent; in the other order the old page would still be the current one. The cursor
    // fields are not reset here.
    m_contextMgr->appendToHistory(this, QVariant::fromValue(subMode), subMenu, false);
    m_contextMgr->sendNewDisplay();
}

void NxContextConfiguration::leavePageOnBack(NxKey key)
{
    if (key == NxKeyboard::KEY_BACK && m_contextMgr != nullptr)
        m_contextMgr->previousDisplayContext();
}

bool NxContextConfiguration::getAlarmRecordingStatus() const
{
    // This getter and the four after it differ just in the campaign number, 1 to 5. Any state
    // ranked above RECORDING_IDLE counts as recording, so the order of that enumeration matters;
    // without a manager the answer is false.
    return m_contextMgr != nullptr && m_contextMgr->getRecordingStatus(NxCamp::NxCampaignType(1)) > RECORDING_IDLE;
}

bool NxContextConfiguration::getInrushRecordingStatus() const
{
    return m_contextMgr != nullptr && m_contextMgr->getRecordingStatus(NxCamp::NxCampaignType(2)) > RECORDING_IDLE;
}

bool NxContextConfiguration::getMonitorRecordingStatus() const
{
    return m_contextMgr != nullptr && m_contextMgr->getRecordingStatus(NxCamp::NxCampaignType(3)) > RECORDING_IDLE;
}

bool NxContextConfiguration::getTransientRecordingStatus() const
{
    return m_contextMgr != nullptr && m_contextMgr->getRecordingStatus(NxCamp::NxCampaignType(4)) > RECORDING_IDLE;
}

bool NxContextConfiguration::getTrendRecordingStatus() const
{
    return m_contextMgr != nullptr && m_contextMgr->getRecordingStatus(NxCamp::NxCampaignType(5)) > RECORDING_IDLE;
}

void NxContextConfiguration::updateNightModeActivated()
{
    // Applies m_nightModeWanted and not the value the signal carried: with a remote switch to on
    // still queued and a switch to off made here since, both calls install off. Without a provided
    // service nothing is applied.
    if (Nx::NxLocator<NxNightModeSwitch>::isProvided())
        Nx::NxLocator<NxNightModeSwitch>::get().applyNightMode(m_nightModeWanted);
}

} // namespace NxCtx
