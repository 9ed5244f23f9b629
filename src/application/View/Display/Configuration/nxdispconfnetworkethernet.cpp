#include "View/Display/Configuration/nxdispconfnetworkethernet.h"

#include "Configuration/Sections/nxconfethernet.h"
#include "Configuration/nxconfiguration.h"
#include "Context/Configuration/nxcontextconfiguration.h"
#include "View/Display/Configuration/nxdispconfpagekit.h"
#include "View/Widget/nxbutton.h"
#include "View/Widget/nxlineeditor.h"

#include <QGridLayout>
#include <QVBoxLayout>

namespace NxView {
namespace NxDisp {

namespace {

using NxEthernetLive = Nx::NxLocatorMt<NxConf::NxConfiguration>;

constexpr int ETHERNET_ROW_DHCP = 1;
constexpr int ETHERNET_ROW_HEIGHT = 50;
constexpr NxIconId ETHERNET_ICON_HOURGLASS = 111;
const QString tc_c_ethernetNoAddress = QStringLiteral("0.0.0.0");

QString ethernetShown(QString const& value)
{
    return value.isEmpty() ? tc_c_ethernetNoAddress : value;
}

} // namespace

NxDispConfNetworkEthernet::NxDispConfNetworkEthernet(NxCtx::NxContextMgr* manager, NxMTab::NxMenu* menu, NxDisplayId id)
    : NxDispConfNetwork(manager, menu, id, QObject::tr("ETHERNET"), 76)
{
    setObjectName(QStringLiteral("NxDispConfNetworkEthernet"));
    buildUI();
    updateAppColors();
    updateFocus(0, 0);
    updateWarnings();
    wireRowTouches();
    qRegisterMetaType<NxTools::NxIpStatus>("NxTools::NxIpStatus");
    {
        auto conf = NxEthernetLive::get();
        connect(conf->ethernet(false), &NxConf::NxConfTcpIp::newIpConfig, this,
                &NxDispConfNetworkEthernet::updateIpConfig, Qt::QueuedConnection);
    }
    updateMenuButtons();
}

void NxDispConfNetworkEthernet::buildUI()
{
    const QString labels[] = {QStringLiteral("DHCP"), QObject::tr("IP address"), QObject::tr("Netmask"),
                              QObject::tr("Gateway")};
    auto* grid = NxDispConfPageKit::newRowGrid();
    for (int i = 0; i < 4; ++i) {
        NxWidget::NxButton* label = newRowLabel(labels[i], ETHERNET_ROW_HEIGHT, body());
        auto* editor = i == 0 ? new NxWidget::NxLineEditor(NxWidget::LINE_EDITOR_CHECKBOX, NxIconId(0), NxIconId(0))
                              : new NxWidget::NxLineEditor(NxWidget::LINE_EDITOR_ENTER, QString(), 0);
        buttons.append(label);
        lineEditors.append(editor);
        grid->addWidget(label, i, 0, Qt::AlignRight);
        grid->addWidget(editor, i, 1, Qt::AlignLeft);
    }
    auto* layout = new QVBoxLayout(body());
    layout->setContentsMargins(0, 0, 0, 0);
    layout->setSpacing(0);
    layout->addStretch(1);
    layout->addLayout(grid);
    layout->addStretch(1);
    layout->addLayout(newStopInterfaceRow());

    NxCtx::NxContext* context = getContext();
    if (context && context->editionMode())
        manageEditionMode(true, false);
    // Held until the values are shown, so that they are one consistent set.
    auto conf = NxEthernetLive::get();
    NxConf::NxConfEthernet const* ethernet = conf->ethernet(false);
    updateEditorsEnable(ethernet->enable(), ethernet->dhcp());
    updateIpConfigLabel(ethernet->dhcp(), ethernet->ipStatus(), ethernet->ipAddr(), ethernet->netmask(),
                        ethernet->gateway());
}

void NxDispConfNetworkEthernet::updateEditorsEnable(bool enabled, bool dhcp)
{
    for (int i = 0; i < buttons.size() && i < lineEditors.size(); ++i) {
        const int row = i + 1;
        const bool disabled = enabled || (row != ETHERNET_ROW_DHCP && dhcp);
        buttons.at(i)->setDisabled(disabled);
        lineEditors.at(i)->setDisabled(disabled);
    }
}

void NxDispConfNetworkEthernet::updateIpConfigLabel(bool dhcp, NxTools::NxIpStatus status, QString const& address,
                                                    QString const& netmask, QString const& gateway)
{
    m_dhcpShown = dhcp;
    lineEditors.at(0)->setChecked(dhcp);
    const QString values[] = {address, netmask, gateway};
    for (int i = 0; i < 3; ++i) {
        NxWidget::NxLineEditor* editor = lineEditors.at(i + 1);
        if (dhcp && status == NxTools::IpPending)
            editor->setIcon(ETHERNET_ICON_HOURGLASS);
        else if (dhcp && status != NxTools::IpConfigured)
            editor->setText(QString(15, QLatin1Char(' ')), 0);
        else
            editor->setText(ethernetShown(values[i]), 0);
    }
}

void NxDispConfNetworkEthernet::updateIpConfig(bool enabled, bool dhcp, NxTools::NxIpStatus status, QString address,
                                               QString netmask, QString gateway)
{
    NxCtx::NxContextConfiguration* context = configurationContext();
    // The pop-up edits a copy; the next change after it closes shows the settings again.
    if (!context || context->editionMode())
        return;
    updateEditorsEnable(enabled, dhcp);
    updateIpConfigLabel(dhcp, status, address, netmask, gateway);
    if (enabled)
        context->setSelectedObjRow(0);
    else if (dhcp || context->selectedObjRow() == 0)
        context->setSelectedObjRow(ETHERNET_ROW_DHCP);
    updateFocus(0, 0);
    updateMenuButtons();
}

void NxDispConfNetworkEthernet::updateFocus(uint8_t row, uint8_t column)
{
    NxDispConf::updateFocus(row, column);
    if (!m_dhcpShown)
        return;
    for (int i = 1; i < buttons.size() && i < lineEditors.size(); ++i) {
        buttons.at(i)->setHighlight(false, false);
        lineEditors.at(i)->setHighlight(false);
        lineEditors.at(i)->showButtons(false);
    }
}

void NxDispConfNetworkEthernet::updateMenuButtons()
{
    createMenuButtonsLayout();
    NxCtx::NxContext* context = getContext();
    if (context && context->editionMode())
        return;
    showConnectionKey(SOFT_KEY_ETHERNET, ethernetController());
}

int16_t NxDispConfNetworkEthernet::updateWarnings()
{
    return showWarnings(ethernetController(), {300, 301, 302, 306, 307, 502}, {});
}

} // namespace NxDisp
} // namespace NxView
