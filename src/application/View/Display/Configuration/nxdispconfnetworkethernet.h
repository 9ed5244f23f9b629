#pragma once

#include "View/Display/Configuration/nxdispconfnetwork.h"
#include "tools/Network/nxipconfig.h"

namespace NxView {
namespace NxDisp {

// Display 33, the wired link: DHCP check mark on row 1, address, netmask and gateway on rows
// 2 to 4. Everything is read-only while the link is enabled; with DHCP on the three address
// rows show what the link obtained (an hourglass while it is asked for).
class NxDispConfNetworkEthernet : public NxDispConfNetwork {
    Q_OBJECT
public:
    NxDispConfNetworkEthernet(NxCtx::NxContextMgr* manager, NxMTab::NxMenu* menu, NxDisplayId id);

public slots:
    void updateMenuButtons() override;
    int16_t updateWarnings() override;
    void updateIpConfig(bool enabled, bool dhcp, NxTools::NxIpStatus status, QString address, QString netmask,
                        QString gateway);

protected slots:
    void updateFocus(uint8_t row = 0, uint8_t column = 0) override;

private:
    void buildUI();
    void updateEditorsEnable(bool enabled, bool dhcp);
    void updateIpConfigLabel(bool dhcp, NxTools::NxIpStatus status, QString const& address, QString const& netmask,
                             QString const& gateway);

    bool m_dhcpShown = false;
};

} // namespace NxDisp
} // namespace NxView
