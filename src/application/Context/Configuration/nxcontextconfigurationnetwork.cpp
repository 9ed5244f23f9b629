// The network page of the configuration context: Ethernet, access point, Wi-Fi station,
// e-mail recipient and relay service. The interfaces come up and down through their
// settings' enable flags (the network contexts follow them); addresses are edited in the
// pop-up value, texts on the screens' keyboard.

#include "Common/nxlocator.h"
#include "Configuration/Sections/nxconfemail.h"
#include "Configuration/Sections/nxconfethernet.h"
#include "Configuration/Sections/nxconfhrx.h"
#include "Configuration/Sections/nxconfwap.h"
#include "Configuration/Sections/nxconfwifi.h"
#include "Configuration/nxconfiguration.h"
#include "Context/Configuration/nxcontextconfiguration.h"
#include "Context/Configuration/nxpopupvalue.h"
#include "Context/Configuration/nxrelaylink.h"
#include "Context/Configuration/nxsetuprowstep.h"
#include "Context/Device/nxcontextdevice.h"
#include "Context/Network/nxcontextnetworkethernet.h"
#include "Context/Network/nxcontextnetworkwap.h"
#include "Context/Network/nxcontextnetworkwifi.h"
#include "Context/Network/nxremotesockets.h"
#include "Context/nxcontextmgr.h"

#include <QPointer>

namespace NxCtx {

namespace {

using NxKeyboard::NxKey;

constexpr uint8_t TAB_ETHERNET = 0;
constexpr uint8_t TAB_WAP = 1;
constexpr uint8_t TAB_WIFI = 2;
constexpr uint8_t TAB_EMAIL = 3;
constexpr uint8_t TAB_RELAY = 4;

constexpr uint8_t VALUE_COLUMN = 2;
constexpr uint8_t WAP_ROW_CHANNEL = 1;
constexpr uint8_t WAP_ROW_SECURITY = 3;
constexpr uint8_t WAP_ROW_PASSPHRASE = 4;
constexpr uint8_t WAP_ROW_WPS = 6;
constexpr uint8_t WIFI_ROW_DHCP = 3;
constexpr uint8_t WIFI_ROW_SCAN = 7;
constexpr uint8_t RELAY_ROW_PASSWORD = 2;
constexpr uint16_t LAST_CHANNEL = 14;
constexpr uint8_t LIST_ROWS = 6;
constexpr uint8_t BUTTON_SCAN = 6;
constexpr uint8_t BUTTON_ACTION = 7;

constexpr short WARNING_RELAY_STOPPING = 300;
constexpr short WARNING_RELAY_CONNECTED = 303;
constexpr short WARNING_RELAY_CONNECTING = 304;
constexpr short WARNING_RELAY_UNREACHABLE = 305;
constexpr short WARNING_CHECK_NETWORK = 307;
constexpr short WARNING_STOP_BEFORE_SCAN = 308;
constexpr short WARNING_MAIL_NOT_SENT = 309;
constexpr short WARNING_UNLOCK_FIRST = 502;

using Live = Nx::NxLocatorMt<NxConf::NxConfiguration>;

// The settings of the interface of a tab (0 Ethernet, 1 access point, 2 Wi-Fi station).
NxConf::NxConfTcpIp* tabSection(NxConf::NxConfiguration& conf, uint8_t tab, bool changed)
{
    switch (tab) {
    case TAB_ETHERNET:
        return conf.ethernet(changed);
    case TAB_WAP:
        return conf.wap(changed);
    case TAB_WIFI:
        return conf.wifi(changed);
    default:
        return nullptr;
    }
}

NxConf::NxConfTcpIp* interfaceSection(NxConf::NxConfiguration& conf, NxInterface interface)
{
    switch (interface) {
    case INTERFACE_ETHERNET:
        return conf.ethernet(true);
    case INTERFACE_WAP:
        return conf.wap(true);
    case INTERFACE_WIFI:
        return conf.wifi(true);
    default:
        return nullptr;
    }
}

// The address, netmask or gateway row of a tab: 0, 1 or 2, -1 for another row.
int addressField(uint8_t tab, uint8_t row)
{
    if (tab == TAB_ETHERNET && row >= 2 && row <= 4)
        return row - 2;
    if (tab == TAB_WIFI && row >= 4 && row <= 6)
        return row - 4;
    return -1;
}

QString addressOf(NxConf::NxConfTcpIp const* section, int field)
{
    return field == 0 ? section->ipAddr() : field == 1 ? section->netmask() : section->gateway();
}

void storeAddress(NxConf::NxConfTcpIp* section, int field, QString const& text)
{
    if (field == 0)
        section->setIpAddr(text);
    else if (field == 1)
        section->setNetmask(text);
    else
        section->setGateway(text);
}

} // namespace

NxView::NxDisp::NxDisplayId NxContextConfiguration::displayIdNetwork()
{
    switch (currentSubMenu()) {
    case TAB_WAP:
        return m_contextMgr != nullptr && m_contextMgr->contextWap()->supported()
                   ? NxView::NxDisp::DISPLAY_CONF_NETWORK_WAP
                   : NxView::NxDisp::DISPLAY_CONF_NETWORK_ETH;
    case TAB_WIFI:
        return m_contextMgr != nullptr && m_contextMgr->contextWifi()->supported()
                   ? NxView::NxDisp::DISPLAY_CONF_NETWORK_WIFI
                   : NxView::NxDisp::DISPLAY_CONF_NETWORK_ETH;
    case TAB_EMAIL:
        return NxView::NxDisp::DISPLAY_CONF_NETWORK_EMAIL;
    case TAB_RELAY:
        return NxView::NxDisp::DISPLAY_CONF_NETWORK_HRX;
    default:
        return NxView::NxDisp::DISPLAY_CONF_NETWORK_ETH;
    }
}

QVector<short> NxContextConfiguration::checkWarningsNetwork()
{
    m_warnings.clear();
    if (currentSubMenu() != TAB_RELAY)
        return m_warnings;
    bool enabled = false;
    {
        auto conf = Live::get();
        enabled = conf->hrx(false)->enable();
    }
    const NxHrxConnectionState state = hrxConnectionState();
    if (enabled) {
        if (state == HRX_CONNECTED)
            m_warnings.append(WARNING_RELAY_CONNECTED);
        else if (state == HRX_CONNECTION_FAILED)
            m_warnings.append(WARNING_RELAY_UNREACHABLE);
        else if (state == HRX_CONNECTING)
            m_warnings.append(WARNING_RELAY_CONNECTING);
    } else if (state == HRX_CONNECTION_FAILED) {
        m_warnings.append(WARNING_RELAY_UNREACHABLE);
    }
    return m_warnings;
}

uint8_t NxContextConfiguration::isEditableNetwork(uint8_t tab)
{
    if (m_contextMgr == nullptr || tab > TAB_WIFI)
        return 0;
    NxContextNetworkTcpIp* const contexts[3] = {m_contextMgr->contextEthernet(), m_contextMgr->contextWap(),
                                                m_contextMgr->contextWifi()};
    if (contexts[tab] == nullptr || !contexts[tab]->supported())
        return 0;
    auto conf = Live::get();
    return tabSection(*conf, tab, false)->enable() ? 0 : 1;
}

void NxContextConfiguration::manageKeyPressedNetwork(NxKey key)
{
    if (!m_warnings.isEmpty())
        m_warnings.clear();
    switch (key) {
    case NxKeyboard::KEY_UP:
        emit upKeySelected(true, false);
        return;
    case NxKeyboard::KEY_DOWN:
        emit downKeySelected(true, false);
        return;
    case NxKeyboard::KEY_LEFT:
        emit leftKeySelected(true, false);
        return;
    case NxKeyboard::KEY_RIGHT:
        emit rightKeySelected(true, false);
        return;
    case NxKeyboard::KEY_BACK:
        emit backKeySelected(true, false);
        return;
    case NxKeyboard::KEY_ENTER:
        emit enterKeySelected(true, false);
        return;
    default:
        break;
    }
    if (key < NxKeyboard::KEY_MENU_1 || key > NxKeyboard::KEY_MENU_8 || m_contextMgr == nullptr)
        return;
    const uint8_t tab = currentSubMenu();
    const uint8_t row = m_selectedObjRow;
    const uint8_t button = uint8_t(key - NxKeyboard::KEY_MENU_1);
    const bool ethernet = m_contextMgr->contextEthernet()->supported();
    const bool wap = m_contextMgr->contextWap()->supported();
    const bool wifi = m_contextMgr->contextWifi()->supported();
    bool lit = false;
    if (!m_editionMode) {
        switch (key) {
        case NxKeyboard::KEY_MENU_1:
            lit = tab != TAB_ETHERNET && ethernet;
            break;
        case NxKeyboard::KEY_MENU_2:
            lit = tab != TAB_WAP && wap;
            break;
        case NxKeyboard::KEY_MENU_3:
            lit = tab != TAB_WIFI && (wifi || wap);
            break;
        case NxKeyboard::KEY_MENU_4:
            lit = tab != TAB_EMAIL;
            break;
        case NxKeyboard::KEY_MENU_5:
            lit = tab != TAB_RELAY;
            break;
        case NxKeyboard::KEY_MENU_7:
            lit = tab == TAB_WIFI && wifi;
            break;
        case NxKeyboard::KEY_MENU_8: {
            lit = tab != TAB_RELAY;
            if (tab == TAB_EMAIL) {
                bool relay = false;
                {
                    auto conf = Live::get();
                    relay = conf->hrx(false)->enable();
                }
                if (!relay)
                    m_warnings.append(WARNING_RELAY_UNREACHABLE);
            }
            break;
        }
        default:
            break;
        }
        // A tab key lights instead of the current tab's.
        if (lit && button < 5)
            highlight(tab, false);
    } else {
        const bool keyboardRow = (tab == TAB_WAP && row == WAP_ROW_PASSPHRASE && wap) ||
                                 (tab == TAB_WIFI && (row == 1 || row == 2)) || tab == TAB_EMAIL;
        const bool scanList = tab == TAB_WIFI && row == WIFI_ROW_SCAN && m_popupRowCount > 0 && wifi;
        switch (key) {
        case NxKeyboard::KEY_MENU_1:
        case NxKeyboard::KEY_MENU_2:
            lit = keyboardRow || scanList || (tab == TAB_RELAY && row == RELAY_ROW_PASSWORD);
            break;
        case NxKeyboard::KEY_MENU_3:
            lit = keyboardRow || tab == TAB_RELAY;
            break;
        case NxKeyboard::KEY_MENU_4:
            lit = keyboardRow || (tab == TAB_RELAY && row == RELAY_ROW_PASSWORD);
            break;
        case NxKeyboard::KEY_MENU_5:
            lit = keyboardRow || (tab == TAB_RELAY && row == 3);
            break;
        case NxKeyboard::KEY_MENU_8:
            lit = tab == TAB_RELAY || (tab == TAB_WAP && wap);
            break;
        default:
            break;
        }
    }
    if (lit)
        highlight(button, true);
    emit newWarnings();
}

void NxContextConfiguration::manageKeyReleasedNetwork(NxKey key)
{
    if (m_contextMgr == nullptr)
        return;
    // Any key but enter answers no to the stop question.
    if (m_stopInterfaceRequest && key != NxKeyboard::KEY_ENTER) {
        m_stopInterfaceRequest = false;
        emit signalStopInterfaceAsked(false);
        highlight(BUTTON_ACTION, false);
        return;
    }
    const uint8_t tab = currentSubMenu();
    NxContextNetworkWifi* const wifiContext = m_contextMgr->contextWifi();
    const bool supported[3] = {m_contextMgr->contextEthernet()->supported(), m_contextMgr->contextWap()->supported(),
                               wifiContext->supported()};
    const bool tabSupported = tab > TAB_WIFI || supported[tab];

    if (m_editionMode) {
        const int field = addressField(tab, m_selectedObjRow);
        const bool scanList = tab == TAB_WIFI && m_selectedObjRow == WIFI_ROW_SCAN && m_popupRowCount > 0;
        switch (key) {
        case NxKeyboard::KEY_UP:
        case NxKeyboard::KEY_DOWN: {
            const bool up = key == NxKeyboard::KEY_UP;
            if (field >= 0) {
                stepPopUpValue(up);
            } else if (scanList) {
                const uint8_t first = qMax<uint8_t>(m_popupFirstRow, 1);
                m_popupSelectedRow = NxSetupRowStep::steppedRow(m_popupSelectedRow, first, m_popupRowCount, up);
                emit newRowSelectedPopup((m_popupSelectedRow - 1) % LIST_ROWS);
                const auto page = uint8_t((m_popupSelectedRow - 1) / LIST_ROWS + 1);
                if (page != m_popupSelectedPage) {
                    m_popupSelectedPage = page;
                    emit newPageSelectedPopup();
                    updateNetListPopup();
                }
            }
            return;
        }
        case NxKeyboard::KEY_LEFT:
        case NxKeyboard::KEY_RIGHT:
            if (field >= 0)
                movePopUpCursor(key == NxKeyboard::KEY_RIGHT);
            return;
        case NxKeyboard::KEY_BACK:
            m_editionMode = false;
            emit backKeySelected(false, false);
            emit editionModeSelected(false, false);
            emit newMenuButtons();
            emit newWarnings();
            clearPopupSelection();
            return;
        case NxKeyboard::KEY_ENTER: {
            QString path;
            QString name;
            const bool pickNetwork = tab == TAB_WIFI && m_selectedObjRow == WIFI_ROW_SCAN && m_popupSelectedRow >= 1 &&
                                     m_popupSelectedRow <= m_popupRowCount;
            if (pickNetwork)
                wifiContext->getNetworkScanProperties(short(m_popupSelectedRow - 1), &path, &name, nullptr, nullptr);
            {
                auto conf = Live::get();
                if (field >= 0) {
                    storeAddress(tabSection(*conf, tab, true), field, m_popUpValue->getIPv4Addr());
                } else if (pickNetwork && !name.isEmpty()) {
                    NxConf::NxConfWifi* wifi = conf->wifi(true);
                    wifi->setSsid(name);
                    wifi->setPath(path);
                }
            }
            m_editionMode = false;
            clearPopupSelection();
            emit editionModeSelected(false, true);
            emit newMenuButtons();
            emit newWarnings();
            emit enterKeySelected(false, false);
            return;
        }
        case NxKeyboard::KEY_MENU_1:
        case NxKeyboard::KEY_MENU_2:
            if (scanList && wifiContext->supported() && m_popupMaxPage >= 1) {
                const uint8_t low = qMax<uint8_t>(m_popupMinPage, 1);
                m_popupSelectedPage =
                    NxSetupRowStep::steppedRow(m_popupSelectedPage, low, m_popupMaxPage, key == NxKeyboard::KEY_MENU_1);
                m_popupSelectedRow = uint8_t((m_popupSelectedPage - 1) * LIST_ROWS + 1);
                emit newRowSelectedPopup(0);
                highlight(uint8_t(key - NxKeyboard::KEY_MENU_1), false);
                emit newPageSelectedPopup();
                updateNetListPopup();
                return;
            }
            emit signalPhysicalKeyboardSoftKey(key);
            emit newMenuButtons();
            return;
        case NxKeyboard::KEY_MENU_3:
            emit signalPhysicalKeyboardSoftKey(key);
            emit newMenuButtons();
            return;
        case NxKeyboard::KEY_MENU_4:
        case NxKeyboard::KEY_MENU_5:
            highlight(uint8_t(key - NxKeyboard::KEY_MENU_1), false);
            emit signalPhysicalKeyboardSoftKey(key);
            return;
        case NxKeyboard::KEY_MENU_8:
            if (tab == TAB_RELAY || (tab == TAB_WAP && supported[TAB_WAP])) {
                // The password a relay section is born with.
                const NxConf::NxConfHrx fresh;
                emit signalSetTextInKeyboardEditLine(fresh.devicePassword());
                highlight(BUTTON_ACTION, false);
            }
            return;
        default:
            return;
        }
    }

    switch (key) {
    case NxKeyboard::KEY_UP:
    case NxKeyboard::KEY_DOWN: {
        if (tab == TAB_EMAIL || !tabSupported)
            return;
        const bool up = key == NxKeyboard::KEY_UP;
        uint8_t row = m_selectedObjRow;
        {
            auto conf = Live::get();
            if (tab == TAB_RELAY) {
                row = conf->hrx(false)->enable() ? 0 : RELAY_ROW_PASSWORD;
            } else if (tab == TAB_WAP) {
                NxConf::NxConfWap const* wap = conf->wap(false);
                const bool wpa2 = wap->security() == NxConf::WAP_WPA2_PSK;
                if (wap->enable())
                    row = WAP_ROW_WPS;
                else if (row == WAP_ROW_CHANNEL)
                    row = up ? (wpa2 ? WAP_ROW_PASSPHRASE : WAP_ROW_SECURITY) : WAP_ROW_SECURITY;
                else if (row == WAP_ROW_SECURITY)
                    row = up ? WAP_ROW_CHANNEL : (wpa2 ? WAP_ROW_PASSPHRASE : WAP_ROW_CHANNEL);
                else if (row == WAP_ROW_PASSPHRASE)
                    row = up ? WAP_ROW_SECURITY : WAP_ROW_CHANNEL;
                else
                    row = WAP_ROW_CHANNEL;
            } else {
                NxConf::NxConfTcpIp const* section = tabSection(*conf, tab, false);
                const uint8_t last = tab == TAB_ETHERNET ? 4 : section->dhcp() ? WIFI_ROW_DHCP : 6;
                if (section->enable())
                    row = 0;
                else if (tab == TAB_ETHERNET && section->dhcp())
                    row = 1;
                else if (tab == TAB_WIFI && row == WIFI_ROW_SCAN)
                    row = up ? last : 2;
                else
                    row = NxSetupRowStep::steppedRow(row, 1, last, up);
            }
        }
        m_selectedObjRow = row;
        m_selectedObjColumn = VALUE_COLUMN;
        emit newObjectSelected(0, 0);
        if (up)
            emit upKeySelected(false, false);
        else
            emit downKeySelected(false, false);
        return;
    }
    case NxKeyboard::KEY_LEFT:
    case NxKeyboard::KEY_RIGHT: {
        const bool right = key == NxKeyboard::KEY_RIGHT;
        if (tab == TAB_WAP && supported[TAB_WAP] &&
            (m_selectedObjRow == WAP_ROW_CHANNEL || m_selectedObjRow == WAP_ROW_SECURITY)) {
            auto conf = Live::get();
            NxConf::NxConfWap* wap = conf->wap(true);
            if (m_selectedObjRow == WAP_ROW_CHANNEL) {
                const uint16_t channel = wap->channel();
                wap->setChannel(uint16_t(NxSetupRowStep::stepped(channel, 1, LAST_CHANNEL, !right)));
            } else {
                wap->setSecurity(wap->security() == NxConf::WAP_OPEN ? NxConf::WAP_WPA2_PSK : NxConf::WAP_OPEN);
            }
        } else if (tab == TAB_WIFI && supported[TAB_WIFI]) {
            if (!right && m_selectedObjRow == 1 && NxContextNetworkTcpIp::interfaceInUse() == INTERFACE_NONE) {
                m_selectedObjRow = WIFI_ROW_SCAN;
                emit newObjectSelected(0, 0);
            } else if (right && m_selectedObjRow == WIFI_ROW_SCAN) {
                m_selectedObjRow = 1;
                emit newObjectSelected(0, 0);
            }
        }
        if (right)
            emit rightKeySelected(false, false);
        else
            emit leftKeySelected(false, false);
        return;
    }
    case NxKeyboard::KEY_BACK:
        m_contextMgr->previousDisplayContext();
        return;
    case NxKeyboard::KEY_ENTER: {
        if (m_stopInterfaceRequest) {
            const NxInterface interfaces[3] = {INTERFACE_ETHERNET, INTERFACE_WAP, INTERFACE_WIFI};
            if (tab <= TAB_WIFI && supported[tab])
                startStopInterface(interfaces[tab]);
        } else if (tabSupported) {
            const uint8_t row = m_selectedObjRow;
            const int field = addressField(tab, row);
            bool scan = false;
            bool loaded = false;
            {
                auto conf = Live::get();
                if (field >= 0) {
                    m_popUpValue->setIPv4Adr(addressOf(tabSection(*conf, tab, false), field));
                    m_editionMode = true;
                    loaded = true;
                } else if ((tab == TAB_ETHERNET && row == 1) || (tab == TAB_WIFI && row == WIFI_ROW_DHCP)) {
                    NxConf::NxConfTcpIp* section = tabSection(*conf, tab, true);
                    section->setDhcp(!section->dhcp());
                } else if ((tab == TAB_WAP && row == WAP_ROW_PASSPHRASE) ||
                           (tab == TAB_WIFI && (row == 1 || row == 2)) || (tab == TAB_EMAIL && row == 1) ||
                           (tab == TAB_RELAY && row == RELAY_ROW_PASSWORD)) {
                    m_editionMode = true;
                } else if (tab == TAB_WIFI && row == WIFI_ROW_SCAN) {
                    const NxInterface inUse = NxContextNetworkTcpIp::interfaceInUse();
                    scan = inUse == INTERFACE_NONE || inUse == INTERFACE_WIFI;
                }
            }
            if (tab == TAB_WAP && row == WAP_ROW_WPS)
                emit signalWpsActive();
            if (loaded)
                emit newPopupValue();
            if (scan) {
                clearPopupSelection();
                emit newPageSelectedPopup();
                m_editionMode = true;
            }
            emit editionModeSelected(m_editionMode, true);
            emit newMenuButtons();
            emit newWarnings();
            // After the screens know the list is open: the first status arrives at once.
            if (scan)
                wifiContext->startNetworkScan();
            emit enterKeySelected(false, false);
            return;
        }
        emit editionModeSelected(m_editionMode, true);
        emit newMenuButtons();
        emit newWarnings();
        emit enterKeySelected(false, false);
        return;
    }
    case NxKeyboard::KEY_MENU_1:
    case NxKeyboard::KEY_MENU_2:
    case NxKeyboard::KEY_MENU_3:
    case NxKeyboard::KEY_MENU_4:
    case NxKeyboard::KEY_MENU_5: {
        const auto target = uint8_t(key - NxKeyboard::KEY_MENU_1);
        const bool stay = target == tab && (target > TAB_WIFI || target == TAB_ETHERNET || supported[target]);
        if (stay)
            return;
        const uint8_t row = target <= TAB_WIFI ? isEditableNetwork(target) : uint8_t(1);
        m_contextMgr->appendToHistory(this, QVariant::fromValue(CONFIG_SUBMODE_NETWORK), target, false);
        m_selectedObjRow = row;
        m_contextMgr->sendNewDisplay();
        return;
    }
    case NxKeyboard::KEY_MENU_7:
        if (tab != TAB_WIFI || !supported[TAB_WIFI])
            return;
        if (NxContextNetworkTcpIp::interfaceInUse() != INTERFACE_NONE) {
            m_warnings.append(WARNING_STOP_BEFORE_SCAN);
            emit newWarnings();
            return;
        }
        m_selectedObjRow = WIFI_ROW_SCAN;
        highlight(BUTTON_SCAN, false);
        clearPopupSelection();
        emit newPageSelectedPopup();
        m_editionMode = true;
        emit editionModeSelected(true, true);
        emit newMenuButtons();
        wifiContext->startNetworkScan();
        return;
    case NxKeyboard::KEY_MENU_8: {
        if (tab <= TAB_WIFI) {
            const NxInterface interfaces[3] = {INTERFACE_ETHERNET, INTERFACE_WAP, INTERFACE_WIFI};
            if (supported[tab])
                startStopInterface(interfaces[tab]);
            return;
        }
        if (tab != TAB_EMAIL)
            return;
        bool relay = false;
        QString recipient;
        {
            auto conf = Live::get();
            relay = conf->hrx(false)->enable();
            recipient = conf->email(false)->recipient();
        }
        if (!relay) {
            m_warnings.append(WARNING_RELAY_UNREACHABLE);
        } else if (recipient.isEmpty()) {
            m_warnings.append(WARNING_MAIL_NOT_SENT);
        } else {
            const QVector<QString> versions = NxContextDevice::GetVersions();
            const QString subject = QStringLiteral("Test email from ") + NxContextDevice::GetBrand().toText() +
                                    versions.value(13) + QStringLiteral(",") + versions.value(15);
            const NxRelayLink link = NxRelayLink::installed();
            // A mail the relay does not take whole is said on the page it was sent from.
            QPointer<NxContextConfiguration> self(this);
            const auto done = [self](bool delivered) {
                if (delivered || !self)
                    return;
                QMetaObject::invokeMethod(
                    self.data(),
                    [self] {
                        if (self && self->displayId() == NxView::NxDisp::DISPLAY_CONF_NETWORK_EMAIL
                            && !self->m_warnings.contains(WARNING_MAIL_NOT_SENT)) {
                            self->m_warnings.append(WARNING_MAIL_NOT_SENT);
                            emit self->newWarnings();
                        }
                    },
                    Qt::QueuedConnection);
            };
            const int sent = link.sendEmail ? link.sendEmail(subject, QStringLiteral("Test OK"), recipient, done) : -1;
            if (sent < 0)
                m_warnings.append(WARNING_MAIL_NOT_SENT);
        }
        emit newWarnings();
        return;
    }
    default:
        return;
    }
}

void NxContextConfiguration::manageObjectPressedNetwork(uint8_t row, uint8_t column)
{
    if (m_stopInterfaceRequest) {
        m_stopInterfaceRequest = false;
        emit signalStopInterfaceAsked(false);
        highlight(BUTTON_ACTION, false);
    }
    const uint8_t tab = currentSubMenu();
    if (m_editionMode) {
        // A line of the scan list's page; an empty line holds no network.
        if (tab != TAB_WIFI || m_selectedObjRow != WIFI_ROW_SCAN || row < 1 || row > LIST_ROWS ||
            m_popupSelectedPage < 1)
            return;
        const int selected = (m_popupSelectedPage - 1) * LIST_ROWS + row;
        if (selected > m_popupRowCount)
            return;
        m_popupSelectedRow = uint8_t(selected);
        emit newRowSelectedPopup(row - 1);
        return;
    }
    m_warnings.clear();
    emit newWarnings();
    bool enabled = false;
    bool openSecurity = false;
    const bool same = row == m_selectedObjRow && column == m_selectedObjColumn;
    bool wps = false;
    {
        auto conf = Live::get();
        NxConf::NxConfTcpIp* section = tabSection(*conf, tab, false);
        enabled = section != nullptr && section->enable();
        openSecurity = conf->wap(false)->security() == NxConf::WAP_OPEN;
        if (same && !enabled && ((tab == TAB_ETHERNET && row == 1) || (tab == TAB_WIFI && row == WIFI_ROW_DHCP))) {
            NxConf::NxConfTcpIp* changed = tabSection(*conf, tab, true);
            changed->setDhcp(!changed->dhcp());
        }
        wps = same && tab == TAB_WAP && row == WAP_ROW_WPS && !openSecurity;
    }
    if (wps)
        emit signalWpsActive();
    if (enabled && tab <= TAB_WIFI) {
        m_selectedObjRow = tab == TAB_WAP ? WAP_ROW_WPS : 0;
        emit newObjectSelected(0, 0);
        return;
    }
    if (!same) {
        m_selectedObjRow = row;
        m_selectedObjColumn = column;
        emit newObjectSelected(0, 0);
    }
}

void NxContextConfiguration::startStopInterface(NxInterface interface)
{
    if (m_configurationLocked) {
        m_warnings.append(WARNING_UNLOCK_FIRST);
        highlight(BUTTON_ACTION, false);
        emit newWarnings();
        return;
    }
    const NxInterface inUse = NxContextNetworkTcpIp::interfaceInUse();
    if (inUse == interface) {
        setHrxConnectionState(HRX_DISCONNECTED);
        m_selectedObjRow = 1;
        highlight(BUTTON_ACTION, false);
        auto conf = Live::get();
        if (NxConf::NxConfTcpIp* section = interfaceSection(*conf, interface))
            section->setEnable(false);
        return;
    }
    if (inUse != INTERFACE_NONE) {
        m_stopInterfaceRequest = !m_stopInterfaceRequest;
        emit signalStopInterfaceAsked(m_stopInterfaceRequest);
        if (m_stopInterfaceRequest)
            return;
        m_selectedObjRow = 0;
        highlight(BUTTON_ACTION, false);
        auto conf = Live::get();
        if (NxConf::NxConfTcpIp* section = interfaceSection(*conf, interface))
            section->setEnable(true);
        return;
    }
    setHrxConnectionState(HRX_DISCONNECTED);
    m_selectedObjRow = 0;
    highlight(BUTTON_ACTION, false);
    auto conf = Live::get();
    if (NxConf::NxConfTcpIp* section = interfaceSection(*conf, interface))
        section->setEnable(true);
}

void NxContextConfiguration::updateNetListPopup()
{
    if (m_contextMgr == nullptr)
        return;
    NxContextNetworkWifi* wifi = m_contextMgr->contextWifi();
    const int first = m_popupSelectedPage >= 1 ? (m_popupSelectedPage - 1) * LIST_ROWS : 0;
    for (int i = first; i < first + LIST_ROWS; ++i) {
        QStringList texts;
        if (i < m_popupRowCount) {
            QString name;
            QString security;
            QString strength;
            wifi->getNetworkScanProperties(short(i), nullptr, &name, &security, &strength);
            texts << name << security << strength;
        }
        emit newRowContentPopup(i % LIST_ROWS, texts);
    }
}

void NxContextConfiguration::manageWifiScanStatus()
{
    NxConfigSubMode subMode = CONFIG_SUBMODE_GENERAL;
    uint8_t tab = 0;
    if (m_contextMgr == nullptr || !currentPage(&subMode, &tab) || subMode != CONFIG_SUBMODE_NETWORK)
        return;
    NxContextNetworkWifi* wifi = m_contextMgr->contextWifi();
    if (!m_editionMode || tab != TAB_WIFI || m_selectedObjRow != WIFI_ROW_SCAN || !wifi->supported())
        return;
    switch (wifi->getNetworkScanStatus()) {
    case NxContextNetworkWifi::SCAN_RUNNING:
        emit editionBackgroundWork(true);
        return;
    case NxContextNetworkWifi::SCAN_FAILED:
        m_warnings.append(WARNING_CHECK_NETWORK);
        emit editionBackgroundWork(false);
        emit newWarnings();
        break;
    case NxContextNetworkWifi::SCAN_RESULT: {
        emit editionBackgroundWork(false);
        // The list bytes hold at most 255 networks.
        const int count = qMin<int>(wifi->getNetworkScanCount(), 255);
        if (count > 0) {
            m_popupRowCount = uint8_t(count);
            m_popupSelectedRow = 1;
            m_popupFirstRow = 1;
            emit newRowSelectedPopup(0);
            m_popupSelectedPage = 1;
            m_popupMinPage = 1;
            m_popupMaxPage = uint8_t((count - 1) / LIST_ROWS + 1);
            emit newPageSelectedPopup();
        }
        break;
    }
    default:
        return;
    }
    emit newMenuButtons();
    updateNetListPopup();
}

void NxContextConfiguration::manageNewIpAutoConfig(NxTools::NxIpStatus status, QString address, QString netmask,
                                                   QString gateway)
{
    Q_UNUSED(address)
    Q_UNUSED(netmask)
    Q_UNUSED(gateway)
    if (status != NxTools::IpIdle)
        return;
    m_warnings.append(WARNING_CHECK_NETWORK);
    emit newWarnings();
}

void NxContextConfiguration::newEnableStateSlot(bool enable, QString devicePassword)
{
    Q_UNUSED(devicePassword)
    bool anyInterface = false;
    {
        auto conf = Live::get();
        anyInterface = conf->ethernet(false)->enable() || conf->wap(false)->enable() || conf->wifi(false)->enable();
    }
    if (enable && anyInterface) {
        m_warnings.removeAll(WARNING_RELAY_STOPPING);
        setHrxConnectionState(HRX_CONNECTING);
        const NxRelayLink link = NxRelayLink::installed();
        if (link.connectToHrxServer) {
            link.connectToHrxServer(this);
        } else {
            // No relay transport: nothing can be reached.
            setHrxConnectionState(HRX_CONNECTION_FAILED);
        }
        return;
    }
    const NxRemoteSockets sockets = NxRemoteSockets::installed();
    if (sockets.disconnectHrxServer)
        sockets.disconnectHrxServer();
}

} // namespace NxCtx
