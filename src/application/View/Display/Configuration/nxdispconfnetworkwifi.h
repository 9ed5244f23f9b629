#pragma once

#include "View/Display/Configuration/nxdispconfnetwork.h"
#include "tools/Network/nxipconfig.h"

#include <QStringList>

namespace NxView {
namespace NxWidget {
class NxNetList;
}
namespace NxDisp {

// Display 36, the instrument as a Wi-Fi client: the network name and its pass phrase (always
// masked), the DHCP check mark and the address rows, and "SSID" (row 7) opening the list of
// the networks a scan found. The list's rows come from the context alone while it is open.
class NxDispConfNetworkWifi : public NxDispConfNetwork {
    Q_OBJECT
public:
    static constexpr uint8_t ROW_SSID = 1;
    static constexpr uint8_t ROW_PASSPHRASE = 2;
    static constexpr uint8_t ROW_DHCP = 3;
    static constexpr uint8_t ROW_LIST = 7;

    NxDispConfNetworkWifi(NxCtx::NxContextMgr* manager, NxMTab::NxMenu* menu, NxDisplayId id);

public slots:
    void updateMenuButtons() override;
    int16_t updateWarnings() override;
    void manageEditionMode(bool on = false, bool accept = false) override;
    void updateIpConfig(bool enabled, bool dhcp, NxTools::NxIpStatus status, QString address, QString netmask,
                        QString gateway);
    void updateWifiConfig(QString ssid, QString passphrase, QString path);
    void manageEditionBackgroundWork(bool busy);
    void updatePageSelectedPopup();
    void updateRowSelectedPopup(int row);
    void updateRowContentPopup(int row, QStringList const& fields);

protected slots:
    void updateFocus(uint8_t row = 0, uint8_t column = 0) override;

private:
    void buildUI();
    void updateEditorsEnable(bool enabled, bool dhcp);
    void updateIpConfigLabel(bool dhcp, NxTools::NxIpStatus status, QString const& address, QString const& netmask,
                             QString const& gateway);
    void openNetworkList(QString const& suffix);
    bool listOpen() const;

    bool m_dhcpShown = false;
    bool m_enabledShown = false;
    NxWidget::NxNetList* m_netList = nullptr;
};

} // namespace NxDisp
} // namespace NxView
