#include "View/Display/Configuration/nxdispconfnetwork.h"

#include "Context/Configuration/nxcontextconfiguration.h"
#include "Context/Configuration/nxpopupvalue.h"
#include "Context/Network/nxcontextnetworkethernet.h"
#include "Context/Network/nxcontextnetworkwap.h"
#include "Context/Network/nxcontextnetworkwifi.h"
#include "Context/nxcontextmgr.h"
#include "View/Display/Configuration/nxdispconfpagekit.h"
#include "View/Widget/nxbutton.h"
#include "View/Widget/nxeditpopup.h"
#include "View/Widget/nxiconbutton.h"
#include "View/Widget/nxlineeditor.h"
#include "View/Widget/nxmultifieldslineeditor.h"
#include "View/Widget/nxresetbutton.h"
#include "View/Widget/nxtitle.h"
#include "View/Widget/nxwarningbar.h"
#include "View/nxmenu.h"
#include "View/nxuiicons.h"

#include <QHBoxLayout>
#include <QPixmap>

#include <algorithm>

namespace NxView {
namespace NxDisp {

namespace {

// One field per digit, a wider one for each dot.
const QVector<unsigned short> tc_c_networkAddressWidths = {20, 20, 20, 35, 20, 20, 20, 35, 20, 20, 20, 35, 20, 20, 20};

struct NxNetworkFamilyKey {
    uint8_t index;
    NxIconId icon;
};

constexpr NxIconId NETWORK_ICON_START = 207;
constexpr NxIconId NETWORK_ICON_STOP = 162;

} // namespace

NxDispConfNetwork::NxDispConfNetwork(NxCtx::NxContextMgr* manager, NxMTab::NxMenu* menu, NxDisplayId id, QString title,
                                     NxIconId titleIcon)
    : NxDispConf(manager, menu, id, std::move(title), titleIcon, nullptr)
{
    qRegisterMetaType<NxCtx::NxConnectionState>("NxCtx::NxConnectionState");
    if (NxCtx::NxContextConfiguration* context = configurationContext())
        connect(context, &NxCtx::NxContextConfiguration::signalStopInterfaceAsked, this,
                &NxDispConfNetwork::slotStopInterfaceAsked);
    for (NxCtx::NxContextNetworkTcpIp* controller : {ethernetController(), wapController(), wifiController()})
        if (controller)
            connect(controller, &NxCtx::NxContextNetworkTcpIp::signalConnectionStateChanged, this,
                    &NxDispConfNetwork::slotConnectionStateChanged);
}

NxCtx::NxContextNetworkTcpIp* NxDispConfNetwork::ethernetController() const
{
    return contextMgr() ? contextMgr()->contextEthernet() : nullptr;
}

NxCtx::NxContextNetworkTcpIp* NxDispConfNetwork::wapController() const
{
    return contextMgr() ? contextMgr()->contextWap() : nullptr;
}

NxCtx::NxContextNetworkTcpIp* NxDispConfNetwork::wifiController() const
{
    return contextMgr() ? contextMgr()->contextWifi() : nullptr;
}

QFont NxDispConfNetwork::rowFont()
{
    QFont font = NxDispConfPageKit::rowFont();
    return font;
}

NxWidget::NxButton* NxDispConfNetwork::newRowLabel(QString const& text, int height, QWidget* parent)
{
    auto* label = new NxWidget::NxButton(text, 360, parent);
    label->setFont(rowFont());
    label->setFixedWidth(360);
    label->setFixedHeight(height);
    label->setAlignment(Qt::AlignRight | Qt::AlignVCenter);
    return label;
}

void NxDispConfNetwork::slotConnectionStateChanged(NxCtx::NxConnectionState state)
{
    Q_UNUSED(state)
    updateMenuButtons();
    updateWarnings();
}

void NxDispConfNetwork::dropStopConnections()
{
    for (QMetaObject::Connection const& c : qAsConst(m_stopConnections))
        disconnect(c);
    m_stopConnections.clear();
}

void NxDispConfNetwork::slotStopInterfaceAsked(bool asked)
{
    if (!m_stopButton)
        return;
    const NxCtx::NxInterface holder = NxCtx::NxContextNetworkTcpIp::interfaceInUse();
    // Dropped with no holder as well: a later question connects afresh, so one touch is
    // always exactly one enter.
    dropStopConnections();
    if (holder == NxCtx::INTERFACE_NONE) {
        m_stopButton->hide();
        return;
    }
    const NxIconId icon = holder == NxCtx::INTERFACE_ETHERNET ? 79 : holder == NxCtx::INTERFACE_WAP ? 266 : 272;
    m_stopButton->setPixmap(QPixmap(Nx::NxLocator<NxUiIcons>::get().getIcon(icon, Header)));
    m_stopButton->setVisible(asked);
    if (!asked)
        return;
    if (NxCtx::NxContextConfiguration* context = configurationContext())
        m_stopConnections.append(
            connect(context, &NxCtx::NxContext::enterKeySelected, m_stopButton, &NxWidget::NxButton::setHighlight));
    m_stopConnections.append(connect(m_stopButton, &NxWidget::NxButton::pressed, this,
                                     [this] { emit tsKeyPressed(NxKeyboard::KEY_ENTER); }));
    m_stopConnections.append(connect(m_stopButton, &NxWidget::NxButton::released, this,
                                     [this] { emit tsKeyReleased(NxKeyboard::KEY_ENTER); }));
}

QHBoxLayout* NxDispConfNetwork::newStopInterfaceRow()
{
    m_stopButton = new NxWidget::NxResetButton(this);
    m_stopButton->setFixedWidth(BODY_WIDTH / 8);
    QSizePolicy policy(QSizePolicy::Fixed, QSizePolicy::Fixed);
    policy.setRetainSizeWhenHidden(true);
    m_stopButton->setSizePolicy(policy);
    m_stopButton->hide();
    auto* row = new QHBoxLayout();
    row->setSpacing(0);
    row->setContentsMargins(0, 0, 0, 0);
    row->addSpacing(BODY_WIDTH * 7 / 8);
    row->addWidget(m_stopButton);
    return row;
}

void NxDispConfNetwork::wireRowTouches()
{
    for (NxWidget::NxButton* label : qAsConst(buttons)) {
        if (!label)
            continue;
        connect(label, &NxWidget::NxButton::pressed, this, &NxDispConfNetwork::manageObjectPressed);
        connect(label, &NxWidget::NxButton::released, this, &NxDispConfNetwork::manageObjectReleased);
    }
    NxCtx::NxContextConfiguration* context = configurationContext();
    for (NxWidget::NxLineEditor* editor : qAsConst(lineEditors)) {
        if (!editor)
            continue;
        connect(editor->label(), &NxWidget::NxButton::pressed, this, &NxDispConfNetwork::manageObjectPressed);
        connect(editor->label(), &NxWidget::NxButton::released, this, &NxDispConfNetwork::manageObjectReleased);
        NxWidget::NxIconButton* enter = editor->enterButton();
        if (!enter)
            continue;
        connect(enter, &NxWidget::NxButton::pressed, this, [this] { emit tsKeyPressed(NxKeyboard::KEY_ENTER); });
        connect(enter, &NxWidget::NxButton::released, this, [this] { emit tsKeyReleased(NxKeyboard::KEY_ENTER); });
        if (context)
            connect(context, &NxCtx::NxContext::enterKeySelected, enter, &NxWidget::NxButton::setHighlight);
    }
}

void NxDispConfNetwork::createMenuButtonsLayout()
{
    NxMTab::NxMenu* keys = menu();
    if (!keys)
        return;
    for (uchar i = 0; i < NxMTab::NxMenu::BUTTON_COUNT; ++i) {
        keys->setButtonIcon(i, 0);
        keys->setButtonDisabled(i, true);
        keys->setButtonHighlighting(i, false);
    }
    NxCtx::NxContext* context = getContext();
    if (context && context->editionMode())
        return;
    NxCtx::NxContextNetworkTcpIp* ethernet = ethernetController();
    NxCtx::NxContextNetworkTcpIp* wap = wapController();
    NxCtx::NxContextNetworkTcpIp* wifi = wifiController();
    const struct {
        bool present;
        NxNetworkFamilyKey key;
    } family[] = {{ethernet && ethernet->supported(), {SOFT_KEY_ETHERNET, 76}},
                  {wap && wap->supported(), {SOFT_KEY_WAP, 263}},
                  {wifi && wifi->supported(), {SOFT_KEY_WIFI, 271}},
                  {true, {3, 127}},
                  {true, {4, 118}}};
    for (auto const& f : family) {
        if (!f.present)
            continue;
        keys->setButtonIcon(f.key.index, f.key.icon);
        keys->setButtonDisabled(f.key.index, false);
    }
    updateWarnings();
}

void NxDispConfNetwork::showConnectionKey(uint8_t familyKey, NxCtx::NxContextNetworkTcpIp const* controller)
{
    NxMTab::NxMenu* keys = menu();
    if (!keys)
        return;
    keys->setButtonHighlighting(familyKey, true);
    NxIconId icon = 0;
    switch (controller ? controller->connectionState() : NxCtx::CONNECTION_DISCONNECTED) {
    case NxCtx::CONNECTION_DISCONNECTED:
    case NxCtx::CONNECTION_CONNECTING:
        icon = NETWORK_ICON_START;
        break;
    case NxCtx::CONNECTION_CONNECTED:
    case NxCtx::CONNECTION_DISCONNECTING:
        icon = NETWORK_ICON_STOP;
        break;
    }
    keys->setButtonIcon(SOFT_KEY_CONNECTION, icon);
    keys->setButtonDisabled(SOFT_KEY_CONNECTION, false);
    keys->setButtonHighlighting(SOFT_KEY_CONNECTION, false);
}

void NxDispConfNetwork::showKeyboardKeys()
{
    NxMTab::NxMenu* keys = menu();
    if (!keys)
        return;
    const NxWidget::NxKeyboardPage page = keyboardWidget ? keyboardWidget->page() : NxWidget::KEYBOARD_LOWERCASE;
    const struct {
        uint8_t index;
        NxIconId icon;
        bool lit;
    } keyboardKeys[] = {{0, 124, page == NxWidget::KEYBOARD_LOWERCASE},
                        {1, 123, page == NxWidget::KEYBOARD_UPPERCASE},
                        {2, 213, page == NxWidget::KEYBOARD_SYMBOLS},
                        {3, 183, false},
                        {4, 10, false}};
    for (auto const& k : keyboardKeys) {
        keys->setButtonIcon(k.index, k.icon);
        keys->setButtonDisabled(k.index, false);
        keys->setButtonHighlighting(k.index, k.lit);
    }
}

int16_t NxDispConfNetwork::showWarnings(NxCtx::NxContextNetworkTcpIp* controller, std::initializer_list<short> slot7,
                                        std::initializer_list<short> slot6)
{
    NxWidget::NxWarningBar* bar = warningBar();
    QVector<short> codes;
    if (NxCtx::NxContext* context = getContext())
        codes += *context->getWarnings();
    if (controller)
        codes += *controller->getWarnings();
    bar->resetAllWarnings();
    const auto in = [](std::initializer_list<short> set, short code) {
        return std::find(set.begin(), set.end(), code) != set.end();
    };
    for (short code : qAsConst(codes)) {
        NxIconId icon = 0;
        warningMessage(code, nullptr, &icon, nullptr);
        if (in(slot7, code))
            bar->setWarning(7, true, icon);
        else if (in(slot6, code))
            bar->setWarning(6, true, icon);
    }
    return int16_t(codes.size());
}

QString NxDispConfNetwork::selectedRowLabel() const
{
    NxCtx::NxContext* context = getContext();
    const int row = context ? context->selectedObjRow() : 0;
    if (row < 1 || row > buttons.size() || !buttons.at(row - 1))
        return QString();
    return buttons.at(row - 1)->text();
}

NxWidget::NxMultiFieldsLineEditor* NxDispConfNetwork::newAddressEditor() const
{
    NxCtx::NxContext* context = getContext();
    NxCtx::NxPopUpValue* value = context ? context->popUpValue() : nullptr;
    if (!value)
        return nullptr;
    return new NxWidget::NxMultiFieldsLineEditor(value->value(), value->editableValue(), tc_c_networkAddressWidths);
}

NxWidget::NxTitle* NxDispConfNetwork::newPopupTitle(QString const& suffix) const
{
    return new NxWidget::NxTitle(*title(), suffix);
}

void NxDispConfNetwork::manageEditionMode(bool on, bool accept)
{
    Q_UNUSED(accept)
    if (!on) {
        closeEditPopup();
        return;
    }
    NxCtx::NxContext* context = getContext();
    const int row = context ? context->selectedObjRow() : 0;
    if (editPopup || row < 2 || row > 4)
        return;
    if (NxWidget::NxMultiFieldsLineEditor* editor = newAddressEditor())
        openEditPopup(editor, newPopupTitle(selectedRowLabel()));
}

void NxDispConfNetwork::updateAppColors()
{
    NxDispConf::updateAppColors();
    if (m_stopButton)
        m_stopButton->updateAppColors();
    update();
}

} // namespace NxDisp
} // namespace NxView
