/*
 * Runs the Wi-Fi client page, from its rows to the keyboards and popups opened on them. buildUI
 * creates the editors and loads the stored values; afterwards queued configuration signals update
 * the name, pass phrase and address rows. The context holds the selected row and column, and
 * updateFocus, manageEditionMode and updateMenuButtons read them from there. manageEditionMode
 * opens a keyboard, an address popup or the network list according to that selection, and on
 * closing uses it again to choose the setting to store. The network list is filled by context
 * signals, which are ignored unless the list is open.
 */
#include "View/Display/Configuration/nxdispconfnetworkwifi.h"

#include "Configuration/Sections/nxconfwifi.h"
#include "Configuration/nxconfiguration.h"
#include "Context/Configuration/nxcontextconfiguration.h"
#include "Context/Configuration/nxpopupvalue.h"
#include "Context/Network/nxcontextnetworkwifi.h"
#include "Context/nxcontextmgr.h"
#include "View/Widget/nxbutton.h"
#include "View/Widget/nxeditpopup.h"
#include "View/Widget/nxiconbutton.h"
#include "View/Widget/nxlineeditor.h"
#include "View/Widget/nxmultifieldslineeditor.h"
#include "View/Widget/nxnetlist.h"
#include "View/Widget/nxtitle.h"
#include "View/nxmenu.h"

#include <QGridLayout>
#include <QVBoxLayout>

namespace NxView {
namespace NxDisp {

namespace {

using NxWifiLive = Nx::NxLocatorMt<NxConf::NxConfiguration>;

constexpr int WIFI_ROW_HEIGHT = 46;
// Rows 4, 5 and 6 hold address, netmask and gateway. They are counted from 1, so their editors sit
// at indexes 3 to 5.
constexpr int WIFI_FIRST_ADDRESS_ROW = 4;
constexpr int WIFI_LAST_ADDRESS_ROW = 6;
constexpr NxIconId WIFI_ICON_HOURGLASS = 111;
// Soft keys are counted from 0, so 6 is the seventh key.
constexpr uint8_t WIFI_SOFT_KEY_SCAN = 6;
const QString tc_c_wifiUnset = QStringLiteral("--------");
const QString tc_c_wifiNoAddress = QStringLiteral("0.0.0.0");

} // namespace

NxDispConfNetworkWifi::NxDispConfNetworkWifi(NxCtx::NxContextMgr* manager, NxMTab::NxMenu* menu, NxDisplayId id)
    : NxDispConfNetwork(manager, menu, id, QObject::tr("WIFI"), 271)
{
    setObjectName(QStringLiteral("NxDispConfNetworkWifi"));
    NxCtx::NxContextConfiguration* context = configurationContext();
    // Row 1 has no label: its value is what can be selected.
    if (context && context->selectedObjRow() == ROW_SSID)
        context->setSelectedObjColumn(COLUMN_LINE_EDITOR);
    // The column has to be right before this call: if an edition is under way, buildUI opens its
    // keyboard again, and for row 1 that happens only with the column on the line editor.
    buildUI();
    updateFocus(0, 0);
    updateAppColors();
    updateWarnings();
    wireRowTouches();
    if (context)
        connect(context, &NxCtx::NxContextConfiguration::editionBackgroundWork, this,
                &NxDispConfNetworkWifi::manageEditionBackgroundWork);
    // The IP status travels through a queued connection, which has to copy it, so the type is
    // registered before the signal is connected.
    qRegisterMetaType<NxTools::NxIpStatus>("NxTools::NxIpStatus");
    {
        auto conf = NxWifiLive::get();
        NxConf::NxConfWifi* wifi = conf->wifi(false);
        connect(wifi, &NxConf::NxConfWifi::newWifiConfig, this, &NxDispConfNetworkWifi::updateWifiConfig,
                Qt::QueuedConnection);
        // The signal is declared by the TCP/IP base class but connected on the Wi-Fi section, so
        // another interface's changes do not arrive here.
        connect(wifi, &NxConf::NxConfTcpIp::newIpConfig, this, &NxDispConfNetworkWifi::updateIpConfig,
                Qt::QueuedConnection);
    }
    updateMenuButtons();
}

// Builds two lists of different length: seven editors but six buttons, the first of them null.
// Code that walks the editors must therefore check both the index and the pointer before it uses a
// button.
void NxDispConfNetworkWifi::buildUI()
{
    auto* grid = new QGridLayout();
    grid->setVerticalSpacing(16);
    grid->setHorizontalSpacing(20);
    grid->setContentsMargins(0, 0, 0, 0);
    const QString labels[] = {QString(),
                              QObject::tr("Passphrase"),
                              QStringLiteral("DHCP"),
                              QObject::tr("IP address"),
                              QObject::tr("Netmask"),
                              QObject::tr("Gateway")};
    for (int i = 0; i < 6; ++i) {
        // Row 1 gets no label here; its cell in column 0 is left free for the list opener added
        // below.
        NxWidget::NxButton* label = i == 0 ? nullptr : newRowLabel(labels[i], WIFI_ROW_HEIGHT, body());
        auto* editor = i + 1 == ROW_DHCP
                           ? new NxWidget::NxLineEditor(NxWidget::LINE_EDITOR_CHECKBOX, NxIconId(0), NxIconId(0))
                           : new NxWidget::NxLineEditor(NxWidget::LINE_EDITOR_ENTER, QString(), 0);
        buttons.append(label);
        lineEditors.append(editor);
        if (label)
            grid->addWidget(label, i, 0, Qt::AlignRight);
        grid->addWidget(editor, i, 1, Qt::AlignLeft);
    }
    // Masked from the start, before any text is set.
    lineEditors.at(ROW_PASSPHRASE - 1)->setMasked(true);
    auto* opener = new NxWidget::NxLineEditor(NxWidget::LINE_EDITOR_ENTER, QStringLiteral("SSID"), 0);
    opener->releaseLeftAndRightButtonSpacing();
    // Appended last so that it lands at index 6, which is ROW_LIST - 1, although on screen it
    // stands in front of the SSID value.
    lineEditors.append(opener);
    grid->addWidget(opener, 0, 0, Qt::AlignRight);

    auto* layout = new QVBoxLayout(body());
    layout->setContentsMargins(0, 0, 0, 0);
    layout->setSpacing(0);
    layout->addStretch(1);
    layout->addLayout(grid);
    layout->addStretch(1);
    layout->addLayout(newStopInterfaceRow());

    // Left until the lists are complete: manageEditionMode reads the opener's text at index 6, and
    // the row labels, to title what it opens.
    NxCtx::NxContext* context = getContext();
    if (context && context->editionMode())
        manageEditionMode(true, false);
    auto conf = NxWifiLive::get();
    NxConf::NxConfWifi const* wifi = conf->wifi(false);
    // These calls also set m_enabledShown and m_dhcpShown, which the constructor's updateFocus and
    // updateMenuButtons then rely on.
    updateEditorsEnable(wifi->enable(), wifi->dhcp());
    updateIpConfigLabel(wifi->dhcp(), wifi->ipStatus(), wifi->ipAddr(), wifi->netmask(), wifi->gateway());
    updateWifiConfig(wifi->ssid(), wifi->passphrase(), wifi->path());
}

void NxDispConfNetworkWifi::updateWifiConfig(QString ssid, QString passphrase, QString path)
{
    Q_UNUSED(path)
    lineEditors.at(ROW_SSID - 1)->setText(ssid.isEmpty() ? tc_c_wifiUnset : ssid, 0);
    // Masked: "********", or "--------" when there is none; the characters never reach the page.
    NxWidget::NxLineEditor* secret = lineEditors.at(ROW_PASSPHRASE - 1);
    // Set before the text, so the pass phrase is not drawn in clear even for a moment.
    secret->setMasked(true);
    secret->setText(passphrase, 0);
}

// An enabled interface disables all rows. Otherwise rows 1 to 3 are open, the address rows are
// open only without DHCP, and the opener only while no interface holds the link. Example: disabled
// interface, DHCP on, link free gives rows 1, 2, 3 and 7 usable and rows 4 to 6 disabled.
void NxDispConfNetworkWifi::updateEditorsEnable(bool enabled, bool dhcp)
{
    // Kept for updateMenuButtons, which has to judge the opener again without being told the
    // interface's state.
    m_enabledShown = enabled;
    const bool linkHeld = NxCtx::NxContextNetworkTcpIp::interfaceInUse() != NxCtx::INTERFACE_NONE;
    for (int i = 0; i < lineEditors.size(); ++i) {
        const int row = i + 1;
        bool disabled = enabled;
        if (!enabled && row >= WIFI_FIRST_ADDRESS_ROW && row <= WIFI_LAST_ADDRESS_ROW)
            disabled = dhcp;
        else if (!enabled && row == ROW_LIST)
            disabled = linkHeld;
        lineEditors.at(i)->setDisabled(disabled);
        // Row 7 has no entry in buttons, and the entry of row 1 is null.
        if (i < buttons.size() && buttons.at(i))
            buttons.at(i)->setDisabled(disabled);
    }
}

void NxDispConfNetworkWifi::updateIpConfigLabel(bool dhcp, NxTools::NxIpStatus status, QString const& address,
                                                QString const& netmask, QString const& gateway)
{
    // updateFocus reads this to keep the highlight off the address rows, so it has to be set
    // before the focus is refreshed.
    m_dhcpShown = dhcp;
    lineEditors.at(ROW_DHCP - 1)->setChecked(dhcp);
    const QString values[] = {address, netmask, gateway};
    for (int i = 0; i < 3; ++i) {
        NxWidget::NxLineEditor* editor = lineEditors.at(WIFI_FIRST_ADDRESS_ROW - 1 + i);
        // With DHCP on, a pending request shows the hourglass and any other state short of
        // configured shows 15 blanks, the length of 255.255.255.255. With DHCP off the status does
        // not matter: an empty gateway, for example, is shown as 0.0.0.0.
        if (dhcp && status == NxTools::IpPending)
            editor->setIcon(WIFI_ICON_HOURGLASS);
        else if (dhcp && status != NxTools::IpConfigured)
            editor->setText(QString(15, QLatin1Char(' ')), 0);
        else
            editor->setText(values[i].isEmpty() ? tc_c_wifiNoAddress : values[i], 0);
    }
}

void NxDispConfNetworkWifi::updateIpConfig(bool enabled, bool dhcp, NxTools::NxIpStatus status, QString address,
                                           QString netmask, QString gateway)
{
    NxCtx::NxContextConfiguration* context = configurationContext();
    // Closing a keyboard stores its text according to the selected row. The selection must not
    // move during an edition, or the text could go to another setting or be dropped, so the page
    // is left alone until then.
    if (!context || context->editionMode())
        return;
    updateEditorsEnable(enabled, dhcp);
    updateIpConfigLabel(dhcp, status, address, netmask, gateway);
    // An enabled interface parks the selection on row 0. With it off, DHCP on brings the selection
    // to row 3, as does a parked selection. With DHCP off, a selection on row 5, for example,
    // stays there.
    if (enabled) {
        context->setSelectedObjRow(0);
        updateFocus(0, 0);
    } else if (dhcp || context->selectedObjRow() == 0) {
        context->setSelectedObjRow(ROW_DHCP);
        updateFocus(0, 0);
    }
    updateMenuButtons();
}

// The arguments are ignored: the selection comes from the context, so any call redraws the whole
// page correctly from the current state.
void NxDispConfNetworkWifi::updateFocus(uint8_t row, uint8_t column)
{
    Q_UNUSED(row)
    Q_UNUSED(column)
    NxCtx::NxContext* context = getContext();
    const int selectedRow = context ? context->selectedObjRow() : 0;
    const int selectedColumn = context ? context->selectedObjColumn() : 0;
    for (int i = 0; i < lineEditors.size(); ++i) {
        const int r = i + 1;
        // A row lights up when it is selected and the configuration is not locked. Row 1 also
        // needs the column on its value, and rows 4 to 6 need DHCP off. A disabled widget stays
        // dark even then, so disabled states must be set before this runs.
        bool on = !configurationLocked && r == selectedRow;
        if (r == ROW_SSID)
            on = on && selectedColumn == COLUMN_LINE_EDITOR;
        if (r >= WIFI_FIRST_ADDRESS_ROW && r <= WIFI_LAST_ADDRESS_ROW)
            on = on && !m_dhcpShown;
        NxWidget::NxLineEditor* editor = lineEditors.at(i);
        NxWidget::NxButton* label = i < buttons.size() ? buttons.at(i) : nullptr;
        editor->setHighlight(on && !editor->isDisabled());
        editor->showButtons(on && !editor->isDisabled());
        if (label)
            label->setHighlight(on && !label->isDisabled(), false);
    }
    // In an address popup the selected column is the field being edited, so the highlight there
    // follows it too.
    NxCtx::NxPopUpValue* value = context ? context->popUpValue() : nullptr;
    if (context && context->editionMode() && editPopup && editPopup->insidePopupWidget() && value)
        editPopup->insidePopupWidget()->setFieldHighlighted(uint8_t(value->selectedColumn()));
}

// An address popup also sets editPopup, so that pointer alone does not tell that the list is
// showing; the popup's content must be the list itself.
bool NxDispConfNetworkWifi::listOpen() const
{
    return editPopup && m_netList && editPopup->insidePopupWidget() == m_netList;
}

// Opening acts on the selected row; closing with accept true is what lets a typed text be stored.
// The keyboard is handled before editPopup, so one call closes one thing.
void NxDispConfNetworkWifi::manageEditionMode(bool on, bool accept)
{
    NxCtx::NxContext* context = getContext();
    const int row = context ? context->selectedObjRow() : 0;
    const int column = context ? context->selectedObjColumn() : 0;
    if (!on) {
        if (keyboardWidget) {
            // Two rows share the keyboard. Row 1 picks the SSID message and setter, row 2 those of
            // the pass phrase.
            const bool ssid = row == ROW_SSID && column == COLUMN_LINE_EDITOR;
            if (keepRefusedKeyboardText(accept, ssid ? QObject::tr("Not taken: an SSID holds 1 to 32 bytes")
                                                     : QObject::tr("Not taken: 8 to 63 characters, or 64 "
                                                                   "hexadecimal digits")))
                return;
            QString typed;
            // Stored only when confirmed and acceptable; a keyboard left untouched stores nothing.
            if (closeVirtualKeyboard(accept, &typed)) {
                auto conf = NxWifiLive::get();
                if (row == ROW_SSID && column == COLUMN_LINE_EDITOR)
                    conf->wifi(false)->setSsid(typed);
                else if (row == ROW_PASSPHRASE)
                    conf->wifi(false)->setPassphrase(typed);
            }
        } else if (editPopup) {
            closeEditPopup();
            // Cleared together with the popup, so that listOpen turns false and a late row or page
            // signal does not touch the old list.
            m_netList = nullptr;
        }
        return;
    }
    // One popup at a time: a second request while one is open changes nothing.
    if (editPopup)
        return;
    // Rows 1 and 7 both take the opener's text, "SSID", since row 1 has no label. Row 5 takes the
    // label at index 4, "Netmask". Row 0 gives an empty suffix.
    const QString suffix = row == ROW_SSID || row == ROW_LIST ? lineEditors.at(ROW_LIST - 1)->text()
                           : row >= 1 && row <= buttons.size() && buttons.at(row - 1) ? buttons.at(row - 1)->text()
                                                                                      : QString();
    // The DHCP row matches none of the branches: it is a check mark with nothing to open.
    if (row == ROW_LIST && column == COLUMN_LINE_EDITOR) {
        openNetworkList(suffix);
    } else if (row == ROW_SSID && column == COLUMN_LINE_EDITOR) {
        QString ssid;
        {
            // The name is copied out so that conf is gone before the keyboard is opened.
            auto conf = NxWifiLive::get();
            ssid = conf->wifi(false)->ssid();
        }
        openVirtualKeyboard(*title(), suffix, ssid);
        keyboardWidget->setRule(&NxConf::NxConfWifi::takesSsid);
        keyboardWidget->setPage(NxWidget::KEYBOARD_LOWERCASE);
        updateMenuButtons();
    } else if (row == ROW_PASSPHRASE) {
        // Typed masked on an empty line; what the setting takes is what the keyboard takes.
        openVirtualKeyboard(*title(), suffix, QString());
        keyboardWidget->setRule(&NxConf::NxConfWifi::takesPassphrase);
        keyboardWidget->setMasked(true);
        keyboardWidget->setPage(NxWidget::KEYBOARD_LOWERCASE);
        updateMenuButtons();
    } else if (row >= WIFI_FIRST_ADDRESS_ROW && row <= WIFI_LAST_ADDRESS_ROW) {
        // Without an editor no popup is opened.
        if (NxWidget::NxMultiFieldsLineEditor* editor = newAddressEditor())
            openEditPopup(editor, newPopupTitle(suffix));
    }
}

void NxDispConfNetworkWifi::openNetworkList(QString const& suffix)
{
    // m_netList is what listOpen compares with the popup's content, so both pointers are set
    // before any context signal is connected.
    m_netList = new NxWidget::NxNetList(NxWidget::NETWORK_TYPE_WIFI);
    editPopup = new NxWidget::NxEditPopup(m_netList, newPopupTitle(suffix), this, NxWidget::EDIT_POPUP_PAGE_INDEX, 0);
    editPopup->show();
    // The ten connections live exactly as long as the list: closing it drops them with it.
    NxCtx::NxContextConfiguration* context = configurationContext();
    NxWidget::NxButton* back = editPopup->backButton();
    NxWidget::NxButton* enter = editPopup->enterButton();
    // Without a context the list still opens, and its Back and Enter buttons still send their
    // keys, but nothing fills it.
    if (context) {
        popupConnections.append(connect(context, &NxCtx::NxContextConfiguration::newPageSelectedPopup, this,
                                        &NxDispConfNetworkWifi::updatePageSelectedPopup));
        popupConnections.append(connect(context, &NxCtx::NxContextConfiguration::newRowSelectedPopup, this,
                                        &NxDispConfNetworkWifi::updateRowSelectedPopup));
        popupConnections.append(connect(context, &NxCtx::NxContextConfiguration::newRowContentPopup, this,
                                        &NxDispConfNetworkWifi::updateRowContentPopup));
        popupConnections.append(
            connect(context, &NxCtx::NxContext::enterKeySelected, enter, &NxWidget::NxButton::setHighlight));
        popupConnections.append(
            connect(context, &NxCtx::NxContext::backKeySelected, back, &NxWidget::NxButton::setHighlight));
    }
    // Touching Back or Enter goes out as the key of that name, so the list is left the same way by
    // touch and by key.
    popupConnections.append(
        connect(back, &NxWidget::NxButton::pressed, this, [this] { emit tsKeyPressed(NxKeyboard::KEY_BACK); }));
    popupConnections.append(
        connect(back, &NxWidget::NxButton::released, this, [this] { emit tsKeyReleased(NxKeyboard::KEY_BACK); }));
    popupConnections.append(
        connect(enter, &NxWidget::NxButton::pressed, this, [this] { emit tsKeyPressed(NxKeyboard::KEY_ENTER); }));
    popupConnections.append(
        connect(enter, &NxWidget::NxButton::released, this, [this] { emit tsKeyReleased(NxKeyboard::KEY_ENTER); }));
    popupConnections.append(connect(m_netList, &NxWidget::NxNetList::tsObjectPressed, this,
                                    &NxDispConfNetworkWifi::managePopupObjectPressed));
    // Empty until the context fills it.
    for (int i = 0; i < NxWidget::NxNetList::ROWS; ++i)
        m_netList->deleteRowContent(i);
    // Called once by hand so that the page counter is right at once, without waiting for the first
    // page signal.
    updatePageSelectedPopup();
}

void NxDispConfNetworkWifi::updatePageSelectedPopup()
{
    NxCtx::NxContextConfiguration* context = configurationContext();
    if (listOpen() && context)
        editPopup->setPageIndex(context->popupSelectedPage(), context->popupMaxPage());
}

void NxDispConfNetworkWifi::updateRowSelectedPopup(int row)
{
    if (listOpen())
        m_netList->updateRowSelected(row);
}

void NxDispConfNetworkWifi::updateRowContentPopup(int row, QStringList const& fields)
{
    if (!listOpen())
        return;
    // An empty field list erases the row. A shorter one than three is accepted, since
    // QStringList::value gives an empty string past the end: two fields leave the third text
    // empty.
    if (fields.isEmpty())
        m_netList->deleteRowContent(row);
    else
        m_netList->updateRowContent(row, fields.value(0), fields.value(1), fields.value(2));
}

// Covers the address popups as well as the list, as it asks only for an open popup. Without one
// the signal has no effect.
void NxDispConfNetworkWifi::manageEditionBackgroundWork(bool busy)
{
    if (!editPopup)
        return;
    if (busy)
        editPopup->displaySandGlass();
    else
        editPopup->displayEdition();
}

void NxDispConfNetworkWifi::updateMenuButtons()
{
    createMenuButtonsLayout();
    NxMTab::NxMenu* keys = menu();
    NxCtx::NxContext* context = getContext();
    // Past this point both pointers are used unchecked.
    if (!keys || !context)
        return;
    const bool linkHeld = NxCtx::NxContextNetworkTcpIp::interfaceInUse() != NxCtx::INTERFACE_NONE;
    if (!context->editionMode()) {
        // The opener follows the link's holder, which changes without a settings signal here.
        if (!m_enabledShown && lineEditors.size() >= ROW_LIST) {
            // The size test above keeps index 6 within the list. updateFocus follows because a
            // changed disabled state can switch the opener's highlight on or off.
            lineEditors.at(ROW_LIST - 1)->setDisabled(linkHeld);
            updateFocus(0, 0);
        }
        showConnectionKey(SOFT_KEY_WIFI, wifiController());
        // Stays pressable while a link is held: the context answers with warning 308.
        keys->setButtonIcon(WIFI_SOFT_KEY_SCAN, linkHeld ? 249 : 248);
        keys->setButtonDisabled(WIFI_SOFT_KEY_SCAN, false);
        keys->setButtonHighlighting(WIFI_SOFT_KEY_SCAN, false);
        return;
    }
    // In edition the keys depend on what is open: the list gets its own keys and a scan key, a
    // keyboard gets the keyboard keys, and an address popup gets nothing further here.
    const int row = context->selectedObjRow();
    if (row == ROW_LIST && listOpen()) {
        auto* wifi = qobject_cast<NxCtx::NxContextNetworkWifi*>(wifiController());
        // With no Wi-Fi context, or a scan that has found nothing, keys 0 and 1 are shown but
        // disabled. The scan key stays enabled, so a scan can be asked for from an empty list.
        const bool none = !wifi || wifi->getNetworkScanCount() == 0;
        keys->setButtonIcon(0, 160);
        keys->setButtonDisabled(0, none);
        keys->setButtonIcon(1, 158);
        keys->setButtonDisabled(1, none);
        keys->setButtonIcon(WIFI_SOFT_KEY_SCAN, 248);
        keys->setButtonDisabled(WIFI_SOFT_KEY_SCAN, false);
    } else if ((row == ROW_SSID || row == ROW_PASSPHRASE) && keyboardWidget) {
        showKeyboardKeys();
    }
}

int16_t NxDispConfNetworkWifi::updateWarnings()
{
    // 308 is the warning the scan key leads to while a link is held. It goes in the second list,
    // apart from the others.
    return showWarnings(wifiController(), {300, 301, 306, 307, 311, 502}, {308});
}

} // namespace NxDisp
} // namespace NxView
