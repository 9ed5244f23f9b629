// The network page of the configuration context (Ethernet, access point, Wi-Fi, e-mail, relay): its
// keys are still to come; meanwhile it shows its screen, has no warning and leaves on back.

#include "Common/nxlocator.h"
#include "Configuration/Sections/nxconfethernet.h"
#include "Configuration/Sections/nxconfwap.h"
#include "Configuration/Sections/nxconfwifi.h"
#include "Configuration/nxconfiguration.h"
#include "Context/Configuration/nxcontextconfiguration.h"
#include "Context/Network/nxcontextnetworkethernet.h"
#include "Context/Network/nxcontextnetworkwap.h"
#include "Context/Network/nxcontextnetworkwifi.h"
#include "Context/nxcontextmgr.h"

namespace NxCtx {

NxView::NxDisp::NxDisplayId NxContextConfiguration::displayIdNetwork()
{
    switch (currentSubMenu()) {
    case 1:
        return m_contextMgr != nullptr && m_contextMgr->contextWap()->supported()
                   ? NxView::NxDisp::DISPLAY_CONF_NETWORK_WAP
                   : NxView::NxDisp::DISPLAY_CONF_NETWORK_ETH;
    case 2:
        return m_contextMgr != nullptr && m_contextMgr->contextWifi()->supported()
                   ? NxView::NxDisp::DISPLAY_CONF_NETWORK_WIFI
                   : NxView::NxDisp::DISPLAY_CONF_NETWORK_ETH;
    case 3:
        return NxView::NxDisp::DISPLAY_CONF_NETWORK_EMAIL;
    case 4:
        return NxView::NxDisp::DISPLAY_CONF_NETWORK_HRX;
    default:
        return NxView::NxDisp::DISPLAY_CONF_NETWORK_ETH;
    }
}

QVector<short> NxContextConfiguration::checkWarningsNetwork()
{
    m_warnings.clear();
    return m_warnings;
}

void NxContextConfiguration::manageKeyPressedNetwork(NxKeyboard::NxKey key)
{
    Q_UNUSED(key)
}

void NxContextConfiguration::manageKeyReleasedNetwork(NxKeyboard::NxKey key)
{
    leavePageOnBack(key);
}

void NxContextConfiguration::manageObjectPressedNetwork(uint8_t row, uint8_t column)
{
    Q_UNUSED(row)
    Q_UNUSED(column)
}

uint8_t NxContextConfiguration::isEditableNetwork(uint8_t tab)
{
    if (m_contextMgr == nullptr || tab > 2)
        return 0;
    NxContextNetworkTcpIp* const contexts[3] = {m_contextMgr->contextEthernet(), m_contextMgr->contextWap(),
                                                m_contextMgr->contextWifi()};
    if (contexts[tab] == nullptr || !contexts[tab]->supported())
        return 0;
    auto conf = Nx::NxLocatorMt<NxConf::NxConfiguration>::get();
    const bool enabled = tab == 0   ? conf->ethernet(false)->enable()
                         : tab == 1 ? conf->wap(false)->enable()
                                    : conf->wifi(false)->enable();
    return enabled ? 0 : 1;
}

void NxContextConfiguration::manageWifiScanStatus() {}

void NxContextConfiguration::manageNewIpAutoConfig(NxTools::NxIpStatus status, QString address, QString netmask,
                                                   QString gateway)
{
    Q_UNUSED(status)
    Q_UNUSED(address)
    Q_UNUSED(netmask)
    Q_UNUSED(gateway)
}

void NxContextConfiguration::newEnableStateSlot(bool enable, QString devicePassword)
{
    Q_UNUSED(enable)
    Q_UNUSED(devicePassword)
}

} // namespace NxCtx
